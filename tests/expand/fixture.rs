//! Items for the vorna-expand tests: each one's expected result is in
//! fixture.expected, at the position of its first token or of its error.

/// A plain struct.
#[derive(Serialize)]
pub struct Point {
    x: i32,
    y: i32,
}

pub mod geometry {
    #![allow(dead_code)]

    #[derive(Serialize)]
    pub(crate) enum Shape {
        Circle(f64),
        Square { side: f64 },
        Empty,
    }

    pub fn build() -> usize {
        #[derive(Serialize)]
        #[vorna(rename = "é", rename = "b")]
        struct Local(u8, u16);

        let n = { #[derive(Serialize)] struct Counter; 1 };
        n
    }

    mod bits {
        #[derive(Serialize)]
        union Bits { a: u32, b: f32 }
    }
}

impl Point {
    fn nested(&self) {
        #[derive(Serialize)]
        #[vorna(rename_all = "bogus", deny_unknown_fields)]
        struct Twice {
            #[vorna(nonsense)]
            a: u8,
        }
    }
}

#[derive(Serialize)]
struct Broken { x: }

#[derive(Serialize)]
#[vorna(default)]
struct Unit;

#[derive(Serialize)]
struct Wrapper<T: Fn() -> u8>(T) where T: Clone;

macro_rules! not_expanded {
    () => { struct Hidden; };
}
