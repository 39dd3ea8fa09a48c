//! Generic containers: the bounds the derive infers and those the user
//! writes, lifetimes, const parameters, the generated helper types of
//! generic enums, and a runtime reached through another path.
//!
//! Many cases here are compile-time checks: a type that does not implement
//! `Serialize` (`Opaque`) as a type argument compiles only when the derive
//! bounds exactly the parameters it must.

#![deny(warnings)]

use std::borrow::Cow;
use std::fmt::Debug;
use std::marker::PhantomData;

use vorna::{Serialize, Serializer};
use vorna_derive::Serialize;
use vorna_test::{assert_ser_tokens, Token};

/// Neither serializable nor clonable.
struct Opaque;

/// Clonable, not serializable.
#[derive(Clone)]
struct CloneOnly;

/// Serializable for every `T`: it writes only its number.
struct Id<T>(u32, PhantomData<T>);

impl<T> Serialize for Id<T> {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_u32(self.0)
    }
}

fn id<T>(n: u32) -> Id<T> {
    Id(n, PhantomData)
}

/// Writes the length of a list, whatever its elements.
fn len_of<T, S: Serializer>(items: &[T], serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u64(items.len() as u64)
}

/// Writes the number of clones it made; needs `T: Clone`.
fn clone_count<T: Clone, S: Serializer>(items: &Vec<T>, serializer: S) -> Result<S::Ok, S::Error> {
    let clones: Vec<T> = items.clone();
    serializer.serialize_u64(clones.len() as u64)
}

trait Tr {
    type Assoc;
}

impl Tr for Opaque {
    type Assoc = u16;
}

#[derive(Serialize)]
struct Plain<T, U> {
    a: Vec<U>,
    b: T,
}

#[derive(Serialize)]
#[allow(dead_code)]
struct OnlySkipped<T> {
    #[vorna(skip_serializing)]
    a: T,
    b: u8,
}

#[derive(Serialize)]
struct OnlyWith<T> {
    #[vorna(serialize_with = "len_of")]
    a: Vec<T>,
}

#[derive(Serialize)]
struct OnlyPhantom<T> {
    a: u8,
    b: PhantomData<T>,
    c: std::marker::PhantomData<fn(T)>,
}

#[derive(Serialize)]
struct Defaulted<T = u8> {
    a: T,
}

#[derive(Serialize)]
struct Associated<T: Tr> {
    a: T::Assoc,
}

#[derive(Serialize)]
#[allow(dead_code)]
enum InEnum<T, U> {
    A(T),
    #[vorna(skip_serializing)]
    B(U),
    C {
        #[vorna(serialize_with = "len_of")]
        items: Vec<U>,
    },
}

#[test]
fn inferred_bounds_cover_the_serialized_fields_only() {
    assert_ser_tokens(
        &Plain {
            a: vec![1u8],
            b: 2u16,
        },
        &[
            Token::Struct {
                name: "Plain",
                len: 2,
            },
            Token::Str("a"),
            Token::Seq { len: Some(1) },
            Token::U8(1),
            Token::SeqEnd,
            Token::Str("b"),
            Token::U16(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &OnlySkipped { a: Opaque, b: 1 },
        &[
            Token::Struct {
                name: "OnlySkipped",
                len: 1,
            },
            Token::Str("b"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &OnlyWith {
            a: vec![Opaque, Opaque],
        },
        &[
            Token::Struct {
                name: "OnlyWith",
                len: 1,
            },
            Token::Str("a"),
            Token::U64(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &OnlyPhantom::<Opaque> {
            a: 1,
            b: PhantomData,
            c: PhantomData,
        },
        &[
            Token::Struct {
                name: "OnlyPhantom",
                len: 3,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::UnitStruct {
                name: "PhantomData",
            },
            Token::Str("c"),
            Token::UnitStruct {
                name: "PhantomData",
            },
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Defaulted { a: 3u8 },
        &[
            Token::Struct {
                name: "Defaulted",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    // Only `T::Assoc` is bounded, not `T`.
    assert_ser_tokens(
        &Associated::<Opaque> { a: 4 },
        &[
            Token::Struct {
                name: "Associated",
                len: 1,
            },
            Token::Str("a"),
            Token::U16(4),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &InEnum::<u8, Opaque>::A(5),
        &[
            Token::NewtypeVariant {
                name: "InEnum",
                variant: "A",
            },
            Token::U8(5),
        ],
    );
    assert_ser_tokens(
        &InEnum::<u8, Opaque>::C {
            items: vec![Opaque],
        },
        &[
            Token::StructVariant {
                name: "InEnum",
                variant: "C",
                len: 1,
            },
            Token::Str("items"),
            Token::U64(1),
            Token::StructVariantEnd,
        ],
    );
}

/// The inferred bound `T: Serialize` would refuse `Opaque`; the container's
/// empty bound replaces it.
#[derive(Serialize)]
#[vorna(bound = "")]
struct NoBound<T> {
    id: Id<T>,
}

/// Both bounds are needed for the impl to compile: the container's for `U`,
/// the field's for the function that clones. Neither is inferred.
#[derive(Serialize)]
#[vorna(bound = "U: vorna::Serialize")]
struct ContainerAndFieldBounds<T, U> {
    #[vorna(serialize_with = "clone_count", bound = "T: Clone")]
    a: Vec<T>,
    b: U,
}

/// A variant's bound is kept beside the inferred ones.
#[derive(Serialize)]
enum VariantBound<T, U> {
    #[vorna(bound(serialize = "T: Clone"))]
    A(#[vorna(serialize_with = "clone_count")] Vec<T>),
    B(U),
}

#[test]
fn written_bounds_replace_or_join_the_inferred_ones() {
    assert_ser_tokens(
        &NoBound::<Opaque> { id: id(7) },
        &[
            Token::Struct {
                name: "NoBound",
                len: 1,
            },
            Token::Str("id"),
            Token::U32(7),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &ContainerAndFieldBounds {
            a: vec![CloneOnly],
            b: 2u8,
        },
        &[
            Token::Struct {
                name: "ContainerAndFieldBounds",
                len: 2,
            },
            Token::Str("a"),
            Token::U64(1),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &VariantBound::<CloneOnly, u8>::A(vec![CloneOnly, CloneOnly]),
        &[
            Token::NewtypeVariant {
                name: "VariantBound",
                variant: "A",
            },
            Token::U64(2),
        ],
    );
    assert_ser_tokens(
        &VariantBound::<CloneOnly, u8>::B(3),
        &[
            Token::NewtypeVariant {
                name: "VariantBound",
                variant: "B",
            },
            Token::U8(3),
        ],
    );
}

#[derive(Serialize)]
struct Borrowed<'a> {
    name: &'a str,
    bytes: &'a [u8],
    #[vorna(borrow)]
    cow: Cow<'a, str>,
    maybe: Option<&'a str>,
}

#[derive(Serialize)]
struct Lifetimes<'a, 'b: 'a, T: ?Sized + 'a>
where
    T: Debug,
{
    a: &'a T,
    b: &'b str,
}

#[derive(Serialize)]
enum BorrowedVariant<'a> {
    #[vorna(borrow)]
    A(Cow<'a, str>),
    B(&'a str),
}

#[test]
fn borrowed_lifetimes() {
    let text = String::from("text");
    assert_ser_tokens(
        &Borrowed {
            name: &text,
            bytes: b"ab",
            cow: Cow::Borrowed(&text[1..]),
            maybe: Some(&text[..2]),
        },
        &[
            Token::Struct {
                name: "Borrowed",
                len: 4,
            },
            Token::Str("name"),
            Token::Str("text"),
            Token::Str("bytes"),
            Token::Seq { len: Some(2) },
            Token::U8(b'a'),
            Token::U8(b'b'),
            Token::SeqEnd,
            Token::Str("cow"),
            Token::Str("ext"),
            Token::Str("maybe"),
            Token::Some,
            Token::Str("te"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Lifetimes::<str> { a: "x", b: "y" },
        &[
            Token::Struct {
                name: "Lifetimes",
                len: 2,
            },
            Token::Str("a"),
            Token::Str("x"),
            Token::Str("b"),
            Token::Str("y"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &BorrowedVariant::A(Cow::Owned(text.clone())),
        &[
            Token::NewtypeVariant {
                name: "BorrowedVariant",
                variant: "A",
            },
            Token::Str("text"),
        ],
    );
    assert_ser_tokens(
        &BorrowedVariant::B(&text),
        &[
            Token::NewtypeVariant {
                name: "BorrowedVariant",
                variant: "B",
            },
            Token::Str("text"),
        ],
    );
}

#[derive(Serialize)]
struct Array<const N: usize> {
    a: [u8; N],
}

#[derive(Serialize)]
struct ArrayWithDefault<T, const N: usize = 2>([T; N], u8);

#[test]
fn const_parameters() {
    assert_ser_tokens(
        &Array { a: [1, 2] },
        &[
            Token::Struct {
                name: "Array",
                len: 1,
            },
            Token::Str("a"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    let value: ArrayWithDefault<u8> = ArrayWithDefault([3, 4], 5);
    assert_ser_tokens(
        &value,
        &[
            Token::TupleStruct {
                name: "ArrayWithDefault",
                len: 2,
            },
            Token::Tuple { len: 2 },
            Token::U8(3),
            Token::U8(4),
            Token::TupleEnd,
            Token::U8(5),
            Token::TupleStructEnd,
        ],
    );
}

/// Writes a referenced number as its decimal text.
fn as_text<T: ToString, S: Serializer>(n: &&T, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(&n.to_string())
}

/// Writes the first of two values.
fn first<A: Serialize, B, S: Serializer>(a: &A, _: &B, serializer: S) -> Result<S::Ok, S::Error> {
    a.serialize(serializer)
}

/// The generated helper types (the adjacently tagged content, the flattened
/// struct variant, the serialize-with wrapper) take the container's lifetime,
/// type and const parameters, defaults and where clauses included.
#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
enum GenericAdjacent<'x, T: Debug, const N: usize = 1>
where
    T: Clone,
{
    Tuple(&'x T, [u8; N]),
    Struct {
        a: T,
    },
    #[vorna(serialize_with = "first")]
    With(T, &'x str),
}

#[derive(Serialize)]
enum GenericFlatten<'x, T, const N: usize = 1> {
    V {
        #[vorna(flatten)]
        inner: &'x T,
        n: [u8; N],
    },
}

#[derive(Serialize)]
struct GenericWith<'x, T: ToString, const N: usize = 1> {
    #[vorna(serialize_with = "as_text")]
    a: &'x T,
    b: [u8; N],
}

#[derive(Serialize)]
struct Entry {
    k: u8,
}

#[test]
fn generic_helper_types() {
    let tag = |variant| Token::UnitVariant {
        name: "GenericAdjacent",
        variant,
    };
    let value: GenericAdjacent<u8> = GenericAdjacent::Tuple(&1, [2]);
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "GenericAdjacent",
                len: 2,
            },
            Token::Str("t"),
            tag("Tuple"),
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::Tuple { len: 1 },
            Token::U8(2),
            Token::TupleEnd,
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    let value: GenericAdjacent<u8> = GenericAdjacent::Struct { a: 3 };
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "GenericAdjacent",
                len: 2,
            },
            Token::Str("t"),
            tag("Struct"),
            Token::Str("c"),
            Token::Struct {
                name: "Struct",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    let value: GenericAdjacent<u8> = GenericAdjacent::With(4, "x");
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "GenericAdjacent",
                len: 2,
            },
            Token::Str("t"),
            tag("With"),
            Token::Str("c"),
            Token::U8(4),
            Token::StructEnd,
        ],
    );

    let value: GenericFlatten<Entry> = GenericFlatten::V {
        inner: &Entry { k: 5 },
        n: [6],
    };
    assert_ser_tokens(
        &value,
        &[
            Token::NewtypeVariant {
                name: "GenericFlatten",
                variant: "V",
            },
            Token::Map { len: None },
            Token::Str("k"),
            Token::U8(5),
            Token::Str("n"),
            Token::Tuple { len: 1 },
            Token::U8(6),
            Token::TupleEnd,
            Token::MapEnd,
        ],
    );

    let value: GenericWith<u32> = GenericWith { a: &7, b: [8] };
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "GenericWith",
                len: 2,
            },
            Token::Str("a"),
            Token::Str("7"),
            Token::Str("b"),
            Token::Tuple { len: 1 },
            Token::U8(8),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
}

/// The runtime under another path.
mod runtime {
    pub use vorna::*;
}

#[derive(Serialize)]
#[vorna(crate = "crate::runtime")]
struct CustomPath {
    a: u8,
}

#[derive(Serialize)]
#[vorna(crate = "runtime", tag = "t", content = "c")]
enum CustomPathEnum {
    A(u8, u8),
}

#[test]
fn runtime_under_another_path() {
    assert_ser_tokens(
        &CustomPath { a: 1 },
        &[
            Token::Struct {
                name: "CustomPath",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &CustomPathEnum::A(1, 2),
        &[
            Token::Struct {
                name: "CustomPathEnum",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "CustomPathEnum",
                variant: "A",
            },
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
}

/// `Self` in field types and bounds names the container.
#[derive(Serialize)]
struct Node<T>
where
    Self: Sized,
{
    value: T,
    children: Vec<Self>,
}

#[test]
fn self_in_the_item() {
    let tree = Node {
        value: 1u8,
        children: vec![Node {
            value: 2,
            children: vec![],
        }],
    };
    assert_ser_tokens(
        &tree,
        &[
            Token::Struct {
                name: "Node",
                len: 2,
            },
            Token::Str("value"),
            Token::U8(1),
            Token::Str("children"),
            Token::Seq { len: Some(1) },
            Token::Struct {
                name: "Node",
                len: 2,
            },
            Token::Str("value"),
            Token::U8(2),
            Token::Str("children"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::StructEnd,
            Token::SeqEnd,
            Token::StructEnd,
        ],
    );
}
