//! Deserialize derives on generic containers: the bounds the derive infers
//! and those the user writes, const parameters, `Self`, a runtime reached
//! through another path, and the lifetimes of borrowed fields, `'static`
//! ones included.
//!
//! Many cases are compile-time checks: a type argument that cannot be
//! deserialized (`Opaque`) compiles only when the derive bounds exactly the
//! parameters it must.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use vorna::de::IgnoredAny;
use vorna::{Deserialize, Deserializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{map_of, seq_of, struct_of, tuple_struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

/// Neither deserializable nor defaultable.
#[derive(Debug, PartialEq)]
struct Opaque;

/// Defaultable and clonable, not deserializable.
#[derive(Debug, PartialEq, Default, Clone)]
struct DefaultOnly;

/// Deserializable for every `T`: it reads only its number.
#[derive(Debug, PartialEq)]
struct Id<T>(u32, PhantomData<T>);

impl<'de, T> Deserialize<'de> for Id<T> {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        u32::deserialize(deserializer).map(|n| Id(n, PhantomData))
    }
}

/// Skips any value and gives an empty list, whatever its elements.
fn empty_list<'de, T, D: Deserializer<'de>>(deserializer: D) -> Result<Vec<T>, D::Error> {
    IgnoredAny::deserialize(deserializer).map(|_| Vec::new())
}

/// Skips any value and gives two copies of a default; needs `T: Clone`.
fn two_defaults<'de, T: Default + Clone, D: Deserializer<'de>>(
    deserializer: D,
) -> Result<Vec<T>, D::Error> {
    IgnoredAny::deserialize(deserializer)?;
    let one = T::default();
    Ok(vec![one.clone(), one])
}

trait Tr {
    type Assoc;
}

impl Tr for Opaque {
    type Assoc = u16;
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Plain<T, U> {
    a: Vec<U>,
    b: T,
}

#[derive(Deserialize, Debug, PartialEq)]
struct OnlySkipped<T> {
    #[vorna(skip_deserializing)]
    a: T,
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct OnlyWith<T> {
    #[vorna(deserialize_with = "empty_list")]
    a: Vec<T>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct OnlyPhantom<T> {
    a: u8,
    b: PhantomData<T>,
    c: std::marker::PhantomData<fn(T)>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Defaulted<T = u8> {
    a: T,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Associated<T: Tr> {
    a: T::Assoc,
}

/// A field default of type `T` needs both `Deserialize` and `Default`.
#[derive(Deserialize, Debug, PartialEq)]
struct FieldDefault<T> {
    #[vorna(default)]
    a: T,
}

/// The container default asks `Default` of the whole type.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct ContainerDefault<T> {
    a: T,
    b: u8,
}

impl<T: Default> Default for ContainerDefault<T> {
    fn default() -> Self {
        ContainerDefault {
            a: T::default(),
            b: 7,
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct WithWhere<T>
where
    T: Clone,
{
    a: T,
}

#[test]
fn inferred_bounds_cover_the_fields_read() {
    assert_tokens(
        &Plain {
            a: vec![1u8],
            b: 2u16,
        },
        &struct_of(
            "Plain",
            2,
            &[
                Token::Str("a"),
                Token::Seq { len: Some(1) },
                Token::U8(1),
                Token::SeqEnd,
                Token::Str("b"),
                Token::U16(2),
            ],
        ),
    );
    let b = [Token::Str("b"), Token::U8(1)];
    assert_de_tokens(
        &OnlySkipped {
            a: DefaultOnly,
            b: 1,
        },
        &map_of(&b),
    );
    assert_de_tokens(
        &OnlyWith::<Opaque> { a: vec![] },
        &map_of(&[Token::Str("a"), Token::Unit]),
    );
    assert_de_tokens(
        &OnlyPhantom::<Opaque> {
            a: 1,
            b: PhantomData,
            c: PhantomData,
        },
        &seq_of(&[
            Token::U8(1),
            Token::UnitStruct {
                name: "PhantomData",
            },
            Token::Unit,
        ]),
    );
    assert_de_tokens(
        &Defaulted { a: 3u8 },
        &map_of(&[Token::Str("a"), Token::U8(3)]),
    );
    // Only `T::Assoc` is bounded, not `T`.
    assert_de_tokens(
        &Associated::<Opaque> { a: 4 },
        &map_of(&[Token::Str("a"), Token::U16(4)]),
    );
    assert_de_tokens(&FieldDefault { a: 0u32 }, &map_of(&[]));
    assert_de_tokens(
        &FieldDefault { a: 5u32 },
        &map_of(&[Token::Str("a"), Token::U32(5)]),
    );
    assert_de_tokens(
        &ContainerDefault {
            a: String::new(),
            b: 7,
        },
        &map_of(&[]),
    );
    assert_de_tokens(
        &WithWhere { a: 'x' },
        &map_of(&[Token::Str("a"), Token::Char('x')]),
    );
}

/// The inferred bound `T: Deserialize` would refuse `Opaque`; the
/// container's empty bound replaces it.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(bound = "")]
struct NoBound<T> {
    id: Id<T>,
}

/// Both bounds are needed: the container's for `U`, the field's for the
/// function. Neither is inferred.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(bound = "U: vorna::Deserialize<'de>")]
struct ContainerAndFieldBounds<T, U> {
    #[vorna(deserialize_with = "two_defaults", bound = "T: Default + Clone")]
    a: Vec<T>,
    b: U,
}

/// A bound for the deserialize side only; the field default's `Default` is
/// no longer inferred, so the written bound must name it.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(bound(
    serialize = "T: vorna::Serialize",
    deserialize = "T: vorna::Deserialize<'de> + Default"
))]
struct BySide<T> {
    #[vorna(default)]
    a: T,
}

/// A field's written bound replaces the inference for that field only.
#[derive(Deserialize, Debug, PartialEq)]
struct FieldBound<T, U> {
    #[vorna(
        bound(deserialize = "T: Default + Clone"),
        deserialize_with = "two_defaults"
    )]
    a: Vec<T>,
    b: U,
}

#[test]
fn written_bounds_replace_or_join_the_inferred_ones() {
    assert_de_tokens(
        &NoBound::<Opaque> {
            id: Id(7, PhantomData),
        },
        &map_of(&[Token::Str("id"), Token::U32(7)]),
    );
    let tokens = map_of(&[Token::Str("a"), Token::Unit, Token::Str("b"), Token::U8(2)]);
    assert_de_tokens(
        &ContainerAndFieldBounds {
            a: vec![DefaultOnly, DefaultOnly],
            b: 2u8,
        },
        &tokens,
    );
    assert_de_tokens(
        &FieldBound {
            a: vec![DefaultOnly, DefaultOnly],
            b: 2u8,
        },
        &tokens,
    );
    assert_tokens(
        &BySide { a: 3u8 },
        &struct_of("BySide", 1, &[Token::Str("a"), Token::U8(3)]),
    );
    assert_de_tokens(&BySide { a: 0u8 }, &map_of(&[]));
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Array<const N: usize> {
    a: [u8; N],
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct ArrayWithDefault<T, const N: usize = 2>([T; N], u8);

/// `Self` in field types and bounds names the container.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Node<T>
where
    Self: Sized,
{
    value: T,
    children: Vec<Self>,
}

/// The runtime under another path.
mod runtime {
    pub use vorna::*;
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(crate = "crate::runtime")]
struct CustomPath<T> {
    a: T,
    #[vorna(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(crate = "runtime")]
struct CustomPathTuple(u8, #[vorna(default)] u8);

#[test]
fn const_parameters_self_and_the_runtime_path() {
    assert_tokens(
        &Array { a: [1, 2] },
        &struct_of(
            "Array",
            1,
            &[
                Token::Str("a"),
                Token::Tuple { len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleEnd,
            ],
        ),
    );
    let value: ArrayWithDefault<u8> = ArrayWithDefault([3, 4], 5);
    assert_tokens(
        &value,
        &tuple_struct_of(
            "ArrayWithDefault",
            2,
            &[
                Token::Tuple { len: 2 },
                Token::U8(3),
                Token::U8(4),
                Token::TupleEnd,
                Token::U8(5),
            ],
        ),
    );
    assert_de_tokens_error::<Array<3>>(
        &map_of(&[
            Token::Str("a"),
            Token::Seq { len: Some(1) },
            Token::U8(1),
            Token::SeqEnd,
        ]),
        "invalid length 1, expected an array of length 3",
    );

    let tree = Node {
        value: 1u8,
        children: vec![Node {
            value: 2,
            children: vec![],
        }],
    };
    let mut tokens = vec![
        Token::Struct {
            name: "Node",
            len: 2,
        },
        Token::Str("value"),
        Token::U8(1),
        Token::Str("children"),
        Token::Seq { len: Some(1) },
    ];
    tokens.extend(struct_of(
        "Node",
        2,
        &[
            Token::Str("value"),
            Token::U8(2),
            Token::Str("children"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
        ],
    ));
    tokens.extend([Token::SeqEnd, Token::StructEnd]);
    assert_tokens(&tree, &tokens);

    assert_tokens(
        &CustomPath {
            a: 1u8,
            rest: BTreeMap::from([(String::from("z"), 2)]),
        },
        &map_of(&[Token::Str("a"), Token::U8(1), Token::Str("z"), Token::U8(2)]),
    );
    assert_de_tokens(&CustomPathTuple(1, 0), &seq_of(&[Token::U8(1)]));
}

#[derive(Deserialize, Debug, PartialEq)]
struct Borrowed<'a> {
    name: &'a str,
    bytes: &'a [u8],
    #[vorna(borrow)]
    cow: Cow<'a, str>,
    #[vorna(borrow)]
    cow_bytes: Cow<'a, [u8]>,
    // Without `borrow` a `Cow` owns its text.
    owned: Cow<'a, str>,
    maybe: Option<&'a str>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct TwoLifetimes<'a, 'b: 'a> {
    a: &'a str,
    b: &'b str,
    #[vorna(borrow = "'b")]
    c: Cow<'b, str>,
}

/// A field of a borrowing type borrows only when asked to.
#[derive(Deserialize, Debug, PartialEq)]
struct Outer<'a> {
    #[vorna(borrow)]
    inner: TwoLifetimes<'a, 'a>,
    n: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowedNewtype<'a>(&'a str);

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowedTuple<'a>(&'a str, #[vorna(borrow)] Cow<'a, [u8]>);

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowedGeneric<'a, T> {
    name: &'a str,
    value: T,
}

#[test]
fn borrowed_fields_point_into_the_input() {
    let tokens = map_of(&[
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::Str("bytes"),
        Token::BorrowedBytes(b"b"),
        Token::Str("cow"),
        Token::BorrowedStr("c"),
        Token::Str("cow_bytes"),
        Token::BorrowedBytes(b"cb"),
        Token::Str("owned"),
        Token::BorrowedStr("o"),
    ]);
    let expected = Borrowed {
        name: "n",
        bytes: b"b",
        cow: Cow::Borrowed("c"),
        cow_bytes: Cow::Borrowed(b"cb"),
        owned: Cow::Borrowed("o"),
        maybe: None,
    };
    assert_de_tokens(&expected, &tokens);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let value = Borrowed::deserialize(&mut de).unwrap();
    assert!(matches!(value.cow, Cow::Borrowed("c")));
    assert!(matches!(value.cow_bytes, Cow::Borrowed(b"cb")));
    assert!(matches!(value.owned, Cow::Owned(_)));

    // A string that does not live as long as the input cannot be borrowed.
    let mut transient = tokens.clone();
    transient[2] = Token::Str("n");
    assert_de_tokens_error::<Borrowed>(
        &transient,
        "invalid type: string \"n\", expected a borrowed string",
    );
    // A `Cow` with `borrow` takes such a string as its own copy.
    let mut copied = tokens.clone();
    copied[6] = Token::Str("c");
    let mut de = vorna_test::Deserializer::new(&copied);
    assert!(matches!(
        Borrowed::deserialize(&mut de).unwrap().cow,
        Cow::Owned(text) if text == "c"
    ));

    let two = TwoLifetimes {
        a: "a",
        b: "b",
        c: Cow::Borrowed("c"),
    };
    let two_entries = [
        Token::Str("a"),
        Token::BorrowedStr("a"),
        Token::Str("b"),
        Token::BorrowedStr("b"),
        Token::Str("c"),
        Token::BorrowedStr("c"),
    ];
    assert_de_tokens(&two, &map_of(&two_entries));
    let mut outer = vec![Token::Map { len: None }, Token::Str("inner")];
    outer.extend(map_of(&two_entries));
    outer.extend([Token::Str("n"), Token::U8(1), Token::MapEnd]);
    assert_de_tokens(&Outer { inner: two, n: 1 }, &outer);

    assert_de_tokens(&BorrowedNewtype("x"), &[Token::BorrowedStr("x")]);
    assert_de_tokens(
        &BorrowedTuple("x", Cow::Borrowed(b"y")),
        &seq_of(&[Token::BorrowedStr("x"), Token::BorrowedBytes(b"y")]),
    );
    assert_de_tokens(
        &BorrowedGeneric {
            name: "g",
            value: vec![1u8],
        },
        &map_of(&[
            Token::Str("value"),
            Token::Seq { len: None },
            Token::U8(1),
            Token::SeqEnd,
            Token::Str("name"),
            Token::BorrowedStr("g"),
        ]),
    );
}

#[derive(Deserialize, Debug, PartialEq)]
struct StaticRef {
    name: &'static str,
    n: u8,
}

/// With one `'static` field the implementation is for `'static` input,
/// and the item's own lifetimes, even one named `'de`, are ordinary ones.
#[derive(Deserialize, Debug, PartialEq)]
struct StaticAndDe<'de, T> {
    s: &'static str,
    t: &'de str,
    value: T,
}

#[derive(Deserialize, Debug, PartialEq)]
struct StaticNewtype(&'static str);

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StaticFlatten {
    s: &'static str,
    #[vorna(with = "text")]
    n: u32,
    #[vorna(flatten)]
    inner: StaticInner,
}

#[derive(Deserialize, Debug, PartialEq)]
struct StaticInner {
    t: &'static str,
}

mod text {
    use vorna::{Deserialize, Deserializer};

    pub fn deserialize<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
        let text = <&str>::deserialize(deserializer)?;
        text.parse().map_err(vorna::de::Error::custom)
    }
}

#[test]
fn static_fields_read_static_input() {
    assert_de_tokens(
        &StaticRef { name: "s", n: 1 },
        &[
            Token::Struct {
                name: "StaticRef",
                len: 2,
            },
            Token::Str("name"),
            Token::BorrowedStr("s"),
            Token::Str("n"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_de_tokens(
        &StaticRef { name: "s", n: 1 },
        seq_of(&[Token::BorrowedStr("s"), Token::U8(1)]).leak(),
    );
    assert_de_tokens(
        &StaticAndDe {
            s: "s",
            t: "t",
            value: 2u8,
        },
        map_of(&[
            Token::Str("t"),
            Token::BorrowedStr("t"),
            Token::Str("value"),
            Token::U8(2),
            Token::Str("s"),
            Token::BorrowedStr("s"),
        ])
        .leak(),
    );
    assert_de_tokens(&StaticNewtype("x"), &[Token::BorrowedStr("x")]);
    assert_de_tokens(
        &StaticFlatten {
            s: "s",
            n: 3,
            inner: StaticInner { t: "t" },
        },
        map_of(&[
            Token::Str("t"),
            Token::BorrowedStr("t"),
            Token::Str("n"),
            Token::BorrowedStr("3"),
            Token::Str("s"),
            Token::BorrowedStr("s"),
        ])
        .leak(),
    );
    assert_de_tokens_error::<StaticFlatten>(
        map_of(&[
            Token::Str("s"),
            Token::BorrowedStr("s"),
            Token::Str("u"),
            Token::Unit,
            Token::Str("t"),
            Token::BorrowedStr("t"),
            Token::Str("n"),
            Token::BorrowedStr("3"),
        ])
        .leak(),
        "unknown field `u`",
    );
}
