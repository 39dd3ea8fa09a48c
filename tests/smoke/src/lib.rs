//! Items that derive `Serialize` and `Deserialize` through the real compiler:
//! every shape of container, generics, lifetimes, where clauses, doc comments
//! and `vorna` helper attributes in each place they may stand.

#![allow(dead_code)]

use vorna_derive::{Deserialize, Serialize};

/// A struct with named fields.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "camelCase")]
pub struct Point {
    /// The horizontal position.
    #[vorna(rename = "X")]
    pub x: i32,
    pub y_pos: i32,
}

#[derive(Serialize, Deserialize)]
pub struct Unit;

#[derive(Serialize, Deserialize)]
pub struct Newtype(pub u64);

#[derive(Serialize, Deserialize)]
pub struct Pair(pub u8, #[vorna(skip)] pub String);

#[derive(Serialize, Deserialize)]
#[vorna(tag = "type")]
pub enum Shape {
    Circle { radius: f64 },
    #[vorna(rename = "rect")]
    Rectangle { width: f64, height: f64 },
    Empty,
}

#[derive(Serialize, Deserialize)]
pub enum Tuple {
    One(u8),
    Two(u8, u16),
}

#[derive(Serialize, Deserialize)]
pub struct Borrowed<'a, T: Clone>
where
    T: Default,
{
    #[vorna(borrow)]
    pub name: &'a str,
    pub items: Vec<T>,
    pub r#type: Option<Vec<T>>,
}

/// Items made by a declarative macro reach the derive with `$crate` paths and
/// fragments wrapped in invisible groups.
#[macro_export]
macro_rules! make_record {
    ($name:ident, $ty:ty) => {
        #[derive($crate::__derive::Serialize, $crate::__derive::Deserialize)]
        pub struct $name {
            pub value: $ty,
            pub point: $crate::Point,
        }
    };
}

#[doc(hidden)]
pub mod __derive {
    pub use vorna_derive::{Deserialize, Serialize};
}

make_record!(Record, Vec<u8>);
