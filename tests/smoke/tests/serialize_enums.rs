// Enums in each representation, with every variant shape and the attributes
// that change an arm, whose generated `Serialize` code must compile
// warning-free, without the user's prelude, through the real compiler.
#![deny(warnings)]

use std::collections::BTreeMap;
use vorna_derive::Serialize;

fn is_zero(v: &u8) -> bool {
    *v == 0
}

fn twice<S: vorna::Serializer>(v: &u8, s: S) -> Result<S::Ok, S::Error> {
    s.serialize_u16(u16::from(*v) * 2)
}

fn unit_fn<S: vorna::Serializer>(s: S) -> Result<S::Ok, S::Error> {
    s.serialize_unit()
}

fn pair_fn<S: vorna::Serializer>(a: &u8, b: &u8, s: S) -> Result<S::Ok, S::Error> {
    s.serialize_u8(a.wrapping_add(*b))
}

#[derive(Serialize)]
struct Inner {
    i: u8,
}

// Skipped fields are bound in the arms but named by no statement.
#[derive(Serialize)]
enum External<T> {
    Unit,
    Newtype(T),
    #[vorna(skip_serializing)]
    Hidden(u8),
    SkippedNewtype(#[vorna(skip_serializing)] u8),
    Tuple(u8, #[vorna(skip_serializing)] u8, #[vorna(skip_serializing_if = "is_zero")] u8),
    Struct {
        a: u8,
        #[vorna(skip_serializing)]
        b: u8,
        #[vorna(skip_serializing_if = "is_zero")]
        c: u8,
    },
    With(#[vorna(serialize_with = "twice")] u8),
    #[vorna(serialize_with = "unit_fn")]
    UnitWith,
    #[vorna(serialize_with = "pair_fn")]
    PairWith(u8, u8),
    Flatten {
        #[vorna(flatten)]
        inner: Inner,
        x: u8,
        #[vorna(skip_serializing)]
        y: u8,
    },
    FlattenSkipped {
        #[vorna(flatten, skip_serializing)]
        inner: Inner,
    },
    EmptyTuple(),
    EmptyStruct {},
    #[vorna(untagged)]
    Untagged(u8, u8),
}

#[derive(Serialize)]
#[vorna(tag = "type", rename_all = "snake_case")]
enum Internal<T> {
    UnitOne,
    NewOne(Inner),
    Skipped(#[vorna(skip_serializing)] T),
    StructOne {
        a: u8,
        #[vorna(skip_serializing)]
        b: T,
    },
    Flatten {
        #[vorna(flatten)]
        inner: Inner,
        #[vorna(skip_serializing)]
        y: u8,
    },
    #[vorna(serialize_with = "unit_fn")]
    UnitWith,
    #[vorna(untagged)]
    Untagged(u8),
}

// A const parameter with a default: the hidden helper types declare their
// parameters without it.
#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
enum Adjacent<'x, T: ?Sized, const N: usize = 3> {
    Unit,
    Newtype(&'x T),
    Skipped(#[vorna(skip_serializing)] u8),
    Tuple(u8, #[vorna(skip_serializing)] u8),
    Struct {
        a: u8,
        #[vorna(skip_serializing)]
        b: u8,
    },
    #[vorna(serialize_with = "unit_fn")]
    UnitWith,
    #[vorna(serialize_with = "pair_fn")]
    PairWith(u8, u8),
    Flatten {
        #[vorna(flatten)]
        inner: Inner,
        #[vorna(skip_serializing)]
        y: u8,
    },
    Array([u8; N]),
}

#[derive(Serialize)]
#[vorna(untagged)]
enum Untagged {
    Unit,
    Newtype(u8),
    Skipped(#[vorna(skip_serializing)] u8),
    Tuple(u8, #[vorna(skip_serializing)] u8),
    Struct {
        a: u8,
        #[vorna(skip_serializing)]
        b: u8,
    },
    Flatten {
        #[vorna(flatten)]
        m: BTreeMap<String, u8>,
        #[vorna(skip_serializing)]
        y: u8,
    },
}

#[derive(Serialize)]
enum Empty {}

mod remote {
    pub enum Shape {
        Circle(u8),
        Square { side: u8 },
        Dot,
    }
}

#[derive(Serialize)]
#[vorna(remote = "remote::Shape")]
#[allow(dead_code)]
enum ShapeDef {
    Circle(u8),
    Square { side: u8 },
    #[vorna(skip_serializing)]
    Dot,
}

#[derive(Serialize)]
struct HasShape {
    #[vorna(with = "ShapeDef")]
    shape: remote::Shape,
}

#[allow(unused_qualifications)]
mod no_prelude {
    #![no_implicit_prelude]

    #[derive(::vorna_derive::Serialize)]
    pub enum External {
        U,
        N(u8),
        T(u8, u8),
        S { a: u8, #[vorna(flatten)] m: ::std::collections::BTreeMap<u8, u8> },
    }

    #[derive(::vorna_derive::Serialize)]
    #[vorna(tag = "t")]
    pub enum Internal {
        U,
        N(::std::collections::BTreeMap<u8, u8>),
        S {
            a: u8,
            #[vorna(skip_serializing_if = "::std::option::Option::is_none")]
            b: ::std::option::Option<u8>,
        },
        F { #[vorna(flatten)] m: ::std::collections::BTreeMap<u8, u8> },
    }

    #[derive(::vorna_derive::Serialize)]
    #[vorna(tag = "t", content = "c")]
    pub enum Adjacent {
        U,
        N(u8),
        T(u8, u8),
        S { a: u8 },
    }

    #[derive(::vorna_derive::Serialize)]
    #[vorna(untagged)]
    pub enum Untagged {
        U,
        N(u8),
        T(u8, u8),
        S { a: u8, #[vorna(flatten)] m: ::std::collections::BTreeMap<u8, u8> },
    }
}

fn is_serialize<T: vorna::Serialize + ?Sized>() {}

#[test]
fn enums_implement_serialize() {
    is_serialize::<External<u8>>();
    is_serialize::<Internal<std::rc::Rc<u8>>>();
    is_serialize::<Adjacent<'static, str>>();
    is_serialize::<Untagged>();
    is_serialize::<Empty>();
    is_serialize::<HasShape>();
    is_serialize::<no_prelude::External>();
    is_serialize::<no_prelude::Internal>();
    is_serialize::<no_prelude::Adjacent>();
    is_serialize::<no_prelude::Untagged>();

    // Every variant is constructed, and the fields that are never serialized
    // are read here: they are the user's to read.
    let inner = || Inner { i: 0 };
    let externals = [
        External::Unit,
        External::Newtype(0u8),
        External::Hidden(0),
        External::SkippedNewtype(0),
        External::Tuple(0, 0, 0),
        External::Struct { a: 0, b: 0, c: 0 },
        External::With(0),
        External::UnitWith,
        External::PairWith(0, 0),
        External::Flatten { inner: inner(), x: 0, y: 0 },
        External::FlattenSkipped { inner: inner() },
        External::EmptyTuple(),
        External::EmptyStruct {},
        External::Untagged(0, 0),
    ];
    let internals = [
        Internal::UnitOne,
        Internal::NewOne(inner()),
        Internal::Skipped(0u8),
        Internal::StructOne { a: 0, b: 0 },
        Internal::Flatten { inner: inner(), y: 0 },
        Internal::UnitWith,
        Internal::Untagged(0),
    ];
    let adjacents: [Adjacent<'static, u8>; 9] = [
        Adjacent::Unit,
        Adjacent::Newtype(&0),
        Adjacent::Skipped(0),
        Adjacent::Tuple(0, 0),
        Adjacent::Struct { a: 0, b: 0 },
        Adjacent::UnitWith,
        Adjacent::PairWith(0, 0),
        Adjacent::Flatten { inner: inner(), y: 0 },
        Adjacent::Array([0; 3]),
    ];
    let untaggeds = [
        Untagged::Unit,
        Untagged::Newtype(0),
        Untagged::Skipped(0),
        Untagged::Tuple(0, 0),
        Untagged::Struct { a: 0, b: 0 },
        Untagged::Flatten { m: BTreeMap::new(), y: 0 },
    ];
    let mut unread = 0;
    for e in &externals {
        match e {
            External::Hidden(v) | External::SkippedNewtype(v) | External::Tuple(_, v, _) => unread += v,
            External::Struct { b, .. } | External::Flatten { y: b, .. } => unread += b,
            External::FlattenSkipped { inner } => unread += inner.i,
            _ => {}
        }
    }
    for e in &internals {
        match e {
            Internal::Skipped(v) | Internal::StructOne { b: v, .. } | Internal::Flatten { y: v, .. } => unread += v,
            _ => {}
        }
    }
    for e in &adjacents {
        match e {
            Adjacent::Skipped(v) | Adjacent::Tuple(_, v) | Adjacent::Struct { b: v, .. } | Adjacent::Flatten { y: v, .. } => unread += v,
            _ => {}
        }
    }
    for e in &untaggeds {
        match e {
            Untagged::Skipped(v) | Untagged::Tuple(_, v) | Untagged::Struct { b: v, .. } | Untagged::Flatten { y: v, .. } => unread += v,
            _ => {}
        }
    }
    assert_eq!(unread, 0);
    let _ = [
        no_prelude::External::U,
        no_prelude::External::N(0),
        no_prelude::External::T(0, 0),
        no_prelude::External::S { a: 0, m: BTreeMap::new() },
    ];
    let _ = [
        no_prelude::Internal::U,
        no_prelude::Internal::N(BTreeMap::new()),
        no_prelude::Internal::S { a: 0, b: None },
        no_prelude::Internal::F { m: BTreeMap::new() },
    ];
    let _ = [
        no_prelude::Adjacent::U,
        no_prelude::Adjacent::N(0),
        no_prelude::Adjacent::T(0, 0),
        no_prelude::Adjacent::S { a: 0 },
    ];
    let _ = [
        no_prelude::Untagged::U,
        no_prelude::Untagged::N(0),
        no_prelude::Untagged::T(0, 0),
        no_prelude::Untagged::S { a: 0, m: BTreeMap::new() },
    ];
    let _ = HasShape { shape: remote::Shape::Dot };
    let _ = [remote::Shape::Circle(0), remote::Shape::Square { side: 0 }];
}
