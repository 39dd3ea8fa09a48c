//! The derives of `vorna_e2e::no_prelude`, compiled without the prelude,
//! write the same tokens as anywhere else.

#![deny(warnings)]

use remote_helper::{Duration, Level};
use vorna_e2e::no_prelude::*;
use vorna_test::{assert_ser_tokens, assert_ser_tokens_error, Token};

type ExternalOf8<'a> = External<'a, u8>;
type InternalOf8<'a> = Internal<'a, u8>;
type UntaggedOf8<'a> = Untagged<'a, u8>;

fn named() -> Named<u8> {
    Named {
        first_field: 3,
        items: vec![],
        text: 4,
        skipped: String::from("never written"),
    }
}

#[test]
fn structs() {
    assert_ser_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_ser_tokens(
        &Newtype(1),
        &[Token::NewtypeStruct { name: "Newtype" }, Token::U32(1)],
    );
    assert_ser_tokens(
        &Tuple(1, None),
        &[
            Token::TupleStruct {
                name: "Tuple",
                len: 1,
            },
            Token::U32(1),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &Named {
            items: vec![5],
            ..named()
        },
        &[
            Token::Struct {
                name: "Named",
                len: 4,
            },
            Token::Str("type"),
            Token::Str("Named"),
            Token::Str("firstField"),
            Token::U8(3),
            Token::Str("items"),
            Token::Seq { len: Some(1) },
            Token::U32(5),
            Token::SeqEnd,
            Token::Str("text"),
            Token::Str("4"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Flattened {
            a: 1,
            named: named(),
        },
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U32(1),
            Token::Str("type"),
            Token::Str("Named"),
            Token::Str("firstField"),
            Token::U8(3),
            Token::Str("text"),
            Token::Str("4"),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(&Transparent { value: 6 }, &[Token::U32(6)]);
    assert_ser_tokens(&Converted { value: 7 }, &[Token::U32(7)]);
    assert_ser_tokens(
        &Packed { a: 8, b: 9 },
        &[
            Token::Struct {
                name: "Packed",
                len: 2,
            },
            Token::Str("a"),
            Token::U8(8),
            Token::Str("b"),
            Token::U32(9),
            Token::StructEnd,
        ],
    );
}

/// The entries of `named()` when flattened.
const INNER_ENTRIES: [Token; 6] = [
    Token::Str("type"),
    Token::Str("Named"),
    Token::Str("firstField"),
    Token::U8(3),
    Token::Str("text"),
    Token::Str("4"),
];

#[test]
fn enums_in_every_representation() {
    let inner = named();

    assert_ser_tokens(
        &ExternalOf8::Unit,
        &[Token::UnitVariant {
            name: "External",
            variant: "Unit",
        }],
    );
    assert_ser_tokens(
        &ExternalOf8::Struct {
            a: 1,
            skipped: 2,
            maybe: Some(3),
        },
        &[
            Token::StructVariant {
                name: "External",
                variant: "Struct",
                len: 2,
            },
            Token::Str("a"),
            Token::U32(1),
            Token::Str("maybe"),
            Token::Some,
            Token::U32(3),
            Token::StructVariantEnd,
        ],
    );
    let mut flattened = vec![
        Token::NewtypeVariant {
            name: "External",
            variant: "Flattened",
        },
        Token::Map { len: None },
    ];
    flattened.extend(INNER_ENTRIES);
    flattened.push(Token::MapEnd);
    assert_ser_tokens(&External::Flattened { inner: &inner }, &flattened);
    assert_ser_tokens(
        &ExternalOf8::With { a: 1, b: 2 },
        &[
            Token::NewtypeVariant {
                name: "External",
                variant: "With",
            },
            Token::U32(3),
        ],
    );
    assert_ser_tokens_error(
        &ExternalOf8::Skipped,
        &[],
        "the enum variant External::Skipped cannot be serialized",
    );

    let mut newtype = vec![Token::Struct {
        name: "Named",
        len: 4,
    }];
    newtype.extend([Token::Str("t"), Token::Str("Newtype")]);
    newtype.extend(INNER_ENTRIES);
    newtype.push(Token::StructEnd);
    assert_ser_tokens(&Internal::Newtype(&inner), &newtype);
    assert_ser_tokens(
        &InternalOf8::Struct {
            a: 1,
            skipped: 2,
            maybe: None,
        },
        &[
            Token::Struct {
                name: "Internal",
                len: 2,
            },
            Token::Str("t"),
            Token::Str("Struct"),
            Token::Str("a"),
            Token::U32(1),
            Token::StructEnd,
        ],
    );

    assert_ser_tokens(
        &Adjacent::Newtype(&5u8),
        &[
            Token::Struct {
                name: "Adjacent",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Adjacent",
                variant: "Newtype",
            },
            Token::Str("c"),
            Token::U8(5),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Tuples::Pair(1, 2, 3),
        &[
            Token::Struct {
                name: "Tuples",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Tuples",
                variant: "Pair",
            },
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U32(1),
            Token::U32(3),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );

    assert_ser_tokens(&UntaggedOf8::Unit, &[Token::Unit]);
    assert_ser_tokens(&UntaggedOf8::With { a: 2, b: 2 }, &[Token::U32(4)]);
}

#[test]
fn remote_derives() {
    let holder = RemoteHolder {
        duration: Duration { secs: 1, nanos: 2 },
        level: Level::High,
    };
    assert_ser_tokens(
        &holder,
        &[
            Token::Struct {
                name: "RemoteHolder",
                len: 2,
            },
            Token::Str("duration"),
            Token::Struct {
                name: "DurationDef",
                len: 2,
            },
            Token::Str("secs"),
            Token::U64(1),
            Token::Str("nanos"),
            Token::U32(2),
            Token::StructEnd,
            Token::Str("level"),
            Token::UnitVariant {
                name: "LevelDef",
                variant: "High",
            },
            Token::StructEnd,
        ],
    );
}
