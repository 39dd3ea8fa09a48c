//! Deserialize derives on items as users combine them: several attributes
//! on one item, raw identifiers, items built by `macro_rules!` from
//! fragments, names that shadow the prelude, and a crate that turns on the
//! stricter lints, which the generated code must pass as well.

#![deny(warnings)]
#![deny(
    rust_2018_idioms,
    elided_lifetimes_in_paths,
    single_use_lifetimes,
    unused_lifetimes,
    unused_qualifications,
    unused_results,
    trivial_casts,
    trivial_numeric_casts,
    unreachable_pub,
    unsafe_code
)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use vorna::de::IgnoredAny;
use vorna::{Deserialize, Deserializer};
use vorna_derive::Deserialize;
use vorna_e2e::tokens::{map_of, seq_of, struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, Token};

/// A raw identifier reads under its name without the prefix.
#[derive(Deserialize, Debug, PartialEq)]
#[allow(non_camel_case_types)]
struct r#loop {
    r#fn: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Wrapper<T>(T);

#[derive(Deserialize, Debug, PartialEq)]
struct Marker<T>(PhantomData<T>);

/// A lifetime that no field borrows.
#[derive(Deserialize, Debug, PartialEq)]
struct OnlyInPhantom<'a> {
    a: u8,
    p: PhantomData<&'a ()>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct List(Vec<Self>);

#[test]
fn raw_generic_and_recursive_items() {
    assert_de_tokens(
        &r#loop { r#fn: 1 },
        &struct_of("loop", 1, &[Token::Str("fn"), Token::U8(1)]),
    );
    assert_de_tokens(&Wrapper(1u8), &[Token::U8(1)]);
    assert_de_tokens(&Wrapper(String::from("w")), &seq_of(&[Token::Str("w")]));
    assert_de_tokens(&Marker::<String>(PhantomData), &[Token::Unit]);
    assert_de_tokens(
        &OnlyInPhantom {
            a: 1,
            p: PhantomData,
        },
        &seq_of(&[Token::U8(1), Token::Unit]),
    );
    // The sequence form of a newtype is a sequence of its one field.
    assert_de_tokens(
        &List(vec![List(vec![])]),
        &[
            Token::NewtypeStruct { name: "List" },
            Token::Seq { len: Some(1) },
            Token::NewtypeStruct { name: "List" },
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::SeqEnd,
        ],
    );
}

/// Reads a borrowed string without its surrounding spaces.
fn trimmed<'de: 'a, 'a, D: Deserializer<'de>>(deserializer: D) -> Result<&'a str, D::Error> {
    <&str>::deserialize(deserializer).map(str::trim)
}

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowingFunction<'a> {
    #[vorna(deserialize_with = "trimmed")]
    s: &'a str,
    t: Option<&'a [u8]>,
    #[vorna(borrow)]
    c: ::std::borrow::Cow<'a, [u8]>,
}

/// Types and names reach the derive inside invisible groups.
macro_rules! through_fragments {
    ($name:ident, $ty:ty, $optional:ty, $rename:literal, $alias:literal, $default:literal) => {
        #[derive(Deserialize, Debug, PartialEq)]
        struct $name<'a> {
            #[vorna(rename = $rename, alias = $alias)]
            s: $ty,
            o: $optional,
            #[vorna(default = $default)]
            d: u8,
        }
    };
}

through_fragments!(
    FromFragments,
    &'a str,
    Option<&'a str>,
    "renamed",
    "aka",
    "seven"
);

fn seven() -> u8 {
    7
}

#[test]
fn borrowing_through_functions_and_fragments() {
    assert_de_tokens(
        &BorrowingFunction {
            s: "x",
            t: Some(b"t"),
            c: Cow::Borrowed(b"c"),
        },
        &map_of(&[
            Token::Str("s"),
            Token::BorrowedStr(" x "),
            Token::Str("t"),
            Token::Some,
            Token::BorrowedBytes(b"t"),
            Token::Str("c"),
            Token::BorrowedBytes(b"c"),
        ]),
    );
    let value = FromFragments {
        s: "s",
        o: None,
        d: 7,
    };
    for name in ["renamed", "aka"] {
        assert_de_tokens(
            &value,
            &map_of(&[Token::Str(name), Token::BorrowedStr("s")]),
        );
    }
    assert_de_tokens_error::<FromFragments<'_>>(
        &map_of(&[Token::Str("s"), Token::BorrowedStr("s")]),
        "missing field `renamed`",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct DefaultTuple(u8, #[vorna(skip_deserializing)] u8);

impl Default for DefaultTuple {
    fn default() -> Self {
        DefaultTuple(1, 2)
    }
}

/// A skipped field takes the container's default, not its type's.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct DefaultNamed {
    a: u8,
    #[vorna(skip_deserializing)]
    b: u8,
    #[vorna(flatten)]
    rest: BTreeMap<String, u8>,
}

impl Default for DefaultNamed {
    fn default() -> Self {
        DefaultNamed {
            a: 1,
            b: 2,
            rest: BTreeMap::from([(String::from("never"), 0)]),
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields, default)]
struct NothingToRead {
    #[vorna(skip_deserializing)]
    a: u8,
}

impl Default for NothingToRead {
    fn default() -> Self {
        NothingToRead { a: 4 }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct DefaultPaths {
    #[vorna(default = "Vec::new")]
    a: Vec<u8>,
    #[vorna(default = "Default::default")]
    b: String,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default = "Generic::new")]
struct Generic<T> {
    a: Vec<T>,
    b: u8,
}

impl<T> Generic<T> {
    fn new() -> Self {
        Generic {
            a: Vec::new(),
            b: 9,
        }
    }
}

#[test]
fn defaults_in_combination() {
    assert_de_tokens(&DefaultTuple(7, 2), &seq_of(&[Token::U8(7)]));
    let named = DefaultNamed {
        a: 7,
        b: 2,
        rest: BTreeMap::from([(String::from("b"), 9)]),
    };
    // The skipped field's name goes to the flattened map.
    assert_de_tokens(
        &named,
        &map_of(&[Token::Str("a"), Token::U8(7), Token::Str("b"), Token::U8(9)]),
    );
    assert_de_tokens(
        &DefaultNamed {
            a: 1,
            b: 2,
            rest: BTreeMap::new(),
        },
        &map_of(&[]),
    );
    assert_de_tokens(&NothingToRead { a: 4 }, &map_of(&[]));
    assert_de_tokens_error::<NothingToRead>(
        &map_of(&[Token::Str("a"), Token::U8(1)]),
        "unknown field `a`, there are no fields",
    );
    assert_de_tokens(
        &DefaultPaths {
            a: vec![],
            b: String::new(),
        },
        &map_of(&[]),
    );
    assert_de_tokens(&Generic::<u8> { a: vec![], b: 9 }, &map_of(&[]));
}

#[derive(Deserialize, Debug, PartialEq)]
struct Inner {
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct FlattenGeneric<T> {
    #[vorna(flatten)]
    t: T,
    #[vorna(flatten)]
    again: Option<T>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct DenyWithOptional {
    a: u8,
    #[vorna(flatten)]
    o: Option<Inner>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentGeneric<'a, T> {
    t: T,
    #[vorna(default)]
    p: PhantomData<&'a ()>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentCow<'a> {
    #[vorna(borrow)]
    s: Cow<'a, str>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentStatic {
    s: &'static str,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(from = "(u8, u8)")]
struct Sum {
    sum: u16,
}

impl From<(u8, u8)> for Sum {
    fn from((a, b): (u8, u8)) -> Self {
        Sum {
            sum: u16::from(a) + u16::from(b),
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(try_from = "String")]
struct Nonempty<T>(String, PhantomData<T>);

impl<T> TryFrom<String> for Nonempty<T> {
    type Error = &'static str;

    fn try_from(text: String) -> Result<Self, &'static str> {
        if text.is_empty() {
            return Err("the text is empty");
        }
        Ok(Nonempty(text, PhantomData))
    }
}

#[test]
fn flattened_transparent_and_converted_generics() {
    assert_de_tokens(
        &FlattenGeneric {
            t: Inner { b: 1 },
            again: None,
        },
        &map_of(&[Token::Str("b"), Token::U8(1)]),
    );
    let a = [Token::Str("a"), Token::U8(1)];
    assert_de_tokens(&DenyWithOptional { a: 1, o: None }, &map_of(&a));
    assert_de_tokens_error::<DenyWithOptional>(
        &map_of(&[&a[..], &[Token::Str("c"), Token::U8(1)]].concat()),
        "unknown field `c`",
    );
    assert_de_tokens(
        &TransparentGeneric {
            t: 5u8,
            p: PhantomData,
        },
        &[Token::U8(5)],
    );
    assert_de_tokens(
        &TransparentCow {
            s: Cow::Borrowed("x"),
        },
        &[Token::BorrowedStr("x")],
    );
    assert_de_tokens(&TransparentStatic { s: "x" }, &[Token::BorrowedStr("x")]);
    assert_de_tokens(
        &Sum { sum: 3 },
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
    );
    assert_de_tokens(
        &Nonempty::<u8>(String::from("a"), PhantomData),
        &[Token::Str("a")],
    );
    assert_de_tokens_error::<Nonempty<u8>>(&[Token::Str("")], "the text is empty");
}

mod remote {
    use vorna_derive::Deserialize;

    /// Visible outside its module as the item is.
    #[derive(Deserialize)]
    #[vorna(remote = "remote_helper::Duration")]
    pub(crate) struct DurationDef {
        secs: u64,
        nanos: u32,
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct HoldsDuration {
    #[vorna(with = "remote::DurationDef")]
    d: remote_helper::Duration,
    #[vorna(deserialize_with = "skip_any")]
    ignored: (),
}

/// Skips any value.
fn skip_any<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(), D::Error> {
    IgnoredAny::deserialize(deserializer).map(|_| ())
}

/// Names of the prelude and of the runtime, taken by the user's own items.
mod shadowed {
    #![allow(dead_code)]

    use std::collections::BTreeMap;

    use vorna_derive::Deserialize;

    pub(crate) type Result<T> = std::result::Result<T, ()>;
    pub(crate) struct Ok;
    pub(crate) struct Err;
    pub(crate) struct Some;
    pub(crate) struct None;
    pub(crate) struct Option;
    pub(crate) struct Vec;
    pub(crate) struct PhantomData;
    pub(crate) struct Formatter;
    pub(crate) struct Content;
    pub(crate) trait Default {}
    pub(crate) trait Deserialize {}
    pub(crate) trait Deserializer {}
    pub(crate) trait Visitor {}
    pub(crate) trait Into {}
    pub(crate) trait From {}

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(default)]
    pub(crate) struct Shadowed {
        pub(crate) a: u8,
        pub(crate) o: std::option::Option<u8>,
        #[vorna(flatten)]
        pub(crate) rest: BTreeMap<String, u8>,
    }

    impl std::default::Default for Shadowed {
        fn default() -> Self {
            Shadowed {
                a: 1,
                o: std::option::Option::None,
                rest: BTreeMap::new(),
            }
        }
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(deny_unknown_fields)]
    pub(crate) struct ShadowedTuple(pub(crate) u8, #[vorna(default)] pub(crate) u8);

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(from = "u8")]
    pub(crate) struct ShadowedFrom(pub(crate) u8);

    impl std::convert::From<u8> for ShadowedFrom {
        fn from(n: u8) -> Self {
            ShadowedFrom(n)
        }
    }
}

#[test]
fn remote_paths_and_shadowed_names() {
    assert_de_tokens(
        &HoldsDuration {
            d: remote_helper::Duration { secs: 1, nanos: 2 },
            ignored: (),
        },
        &map_of(&[
            Token::Str("ignored"),
            Token::Map { len: None },
            Token::MapEnd,
            Token::Str("d"),
            Token::Seq { len: None },
            Token::U64(1),
            Token::U32(2),
            Token::SeqEnd,
        ]),
    );
    assert_de_tokens(
        &shadowed::Shadowed {
            a: 1,
            o: None,
            rest: BTreeMap::from([(String::from("x"), 2)]),
        },
        &map_of(&[Token::Str("x"), Token::U8(2)]),
    );
    assert_de_tokens(&shadowed::ShadowedTuple(1, 0), &seq_of(&[Token::U8(1)]));
    assert_de_tokens(&shadowed::ShadowedFrom(3), &[Token::U8(3)]);
}

#[derive(Deserialize, Debug, PartialEq)]
struct ManyFields {
    f0: u8,
    f1: u8,
    f2: u8,
    f3: u8,
    f4: u8,
    f5: u8,
    f6: u8,
    f7: u8,
    f8: u8,
    f9: u8,
    f10: u8,
    f11: u8,
}

#[test]
fn many_fields_in_reverse_order() {
    const NAMES: [&str; 12] = [
        "f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11",
    ];
    let mut entries = Vec::new();
    for (i, name) in NAMES.iter().enumerate().rev() {
        entries.extend([Token::Str(name), Token::U8(i as u8)]);
    }
    let value = ManyFields {
        f0: 0,
        f1: 1,
        f2: 2,
        f3: 3,
        f4: 4,
        f5: 5,
        f6: 6,
        f7: 7,
        f8: 8,
        f9: 9,
        f10: 10,
        f11: 11,
    };
    assert_de_tokens(&value, &map_of(&entries));
    assert_de_tokens_error::<ManyFields>(&map_of(&entries[2..]), "missing field `f11`");
    assert_de_tokens_error::<ManyFields>(
        &map_of(&[&entries[..], &entries[20..22]].concat()),
        "duplicate field `f1`",
    );
}
