//! The Deserialize derives of `vorna_e2e::no_prelude`, compiled without the
//! prelude, read what they read anywhere else.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use remote_helper::{Duration, Span};
use vorna_e2e::no_prelude::*;
use vorna_e2e::tokens::{map_of, seq_of, struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, Token};

#[test]
fn structs() {
    assert_de_tokens(&DeUnit, &[Token::UnitStruct { name: "DeUnit" }]);
    assert_de_tokens(
        &DeNewtype(1),
        &[Token::NewtypeStruct { name: "DeNewtype" }, Token::Str("1")],
    );
    assert_de_tokens(&DeTuple(1, None, 0), &seq_of(&[Token::U32(1)]));
    assert_de_tokens_error::<DeTuple>(
        &seq_of(&[]),
        "invalid length 0, expected tuple struct DeTuple with 2 elements",
    );
    assert_de_tokens(
        &DeNamed {
            first_field: 3u8,
            text: 4,
            skipped: String::new(),
            optional: Some(5),
        },
        &struct_of(
            "DeNamed",
            3,
            &[
                Token::Str("o"),
                Token::Some,
                Token::U8(5),
                Token::Str("firstField"),
                Token::U8(3),
                Token::Str("text"),
                Token::Str("4"),
                Token::Str("skipped"),
                Token::Str("never read"),
            ],
        ),
    );
    assert_de_tokens(&DeNamed::<u8>::default(), &seq_of(&[]));
    assert_de_tokens_error::<DeNamed<u8>>(
        &map_of(&[
            Token::Str("o"),
            Token::None,
            Token::Str("optional"),
            Token::None,
        ]),
        "duplicate field `optional`",
    );
    assert_de_tokens(
        &DeStrict { a: 1, b: None },
        &map_of(&[Token::Str("a"), Token::U32(1)]),
    );
    assert_de_tokens_error::<DeStrict>(
        &map_of(&[Token::Str("c"), Token::U32(1)]),
        "unknown field `c`, expected `a` or `b`",
    );
    assert_de_tokens_error::<DeStrict>(&map_of(&[]), "missing field `a`");
    assert_de_tokens(
        &DeFlattened {
            a: 1,
            named: DeNamed {
                first_field: 2,
                text: 3,
                skipped: String::new(),
                optional: None,
            },
            rest: BTreeMap::from([(String::from("z"), 4)]),
        },
        &map_of(&[
            Token::Str("a"),
            Token::U32(1),
            Token::Str("firstField"),
            Token::U8(2),
            Token::Str("z"),
            Token::U8(4),
            Token::Str("text"),
            Token::Str("3"),
        ]),
    );
    // The leftover check of a strict struct with a flattened field.
    assert_de_tokens_error::<DeFlattenedStrict>(
        &map_of(&[
            Token::Str("a"),
            Token::U32(1),
            Token::Str("firstField"),
            Token::U8(2),
            Token::Str("text"),
            Token::Str("3"),
            Token::Str("zzz"),
            Token::U8(4),
        ]),
        "unknown field `zzz`",
    );
    let tokens = map_of(&[
        Token::Str("cow"),
        Token::BorrowedStr("c"),
        Token::Str("s"),
        Token::BorrowedStr("s"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let borrowed: DeBorrowed = vorna::Deserialize::deserialize(&mut de).unwrap();
    assert_eq!(
        borrowed,
        DeBorrowed {
            s: "s",
            cow: Cow::Borrowed("c")
        }
    );
    assert!(matches!(borrowed.cow, Cow::Borrowed(_)));
    assert_de_tokens(
        &DeStatic("s", 2),
        &[
            Token::TupleStruct {
                name: "DeStatic",
                len: 2,
            },
            Token::BorrowedStr("s"),
            Token::Str("2"),
            Token::TupleStructEnd,
        ],
    );
}

#[test]
fn converted_and_identifier_types() {
    assert_de_tokens(
        &DeTransparent {
            value: 1,
            marker: PhantomData,
        },
        &[Token::U32(1)],
    );
    assert_de_tokens(&DeFrom { value: 2 }, &[Token::U32(2)]);
    assert_de_tokens(&DeTryFrom { even: 4 }, &[Token::U32(4)]);
    assert_de_tokens_error::<DeTryFrom>(&[Token::U32(3)], "odd");
    assert_de_tokens(&DeKey::A, &[Token::Str("A")]);
    assert_de_tokens(&DeKey::Other, &[Token::Str("B")]);
    assert_de_tokens(&DeKeyOrName::A, &[Token::U8(0)]);
    assert_de_tokens(&DeKeyOrName::Name(String::from("B")), &[Token::Str("B")]);
    assert_de_tokens(&DeKeyOrBorrowedName::Name("x"), &[Token::BorrowedStr("x")]);
    assert_de_tokens(&DeKind::Y, &[Token::Bytes(b"Y")]);
    assert_de_tokens_error::<DeKind>(
        &[Token::Str("Z")],
        "unknown variant `Z`, expected `X` or `Y`",
    );
}

#[test]
fn remote_types() {
    assert_de_tokens(
        &DeRemoteHolder {
            duration: Duration { secs: 1, nanos: 2 },
            span: Span::new(3, 4),
        },
        &map_of(&[
            Token::Str("duration"),
            Token::Seq { len: Some(2) },
            Token::U64(1),
            Token::U32(2),
            Token::SeqEnd,
            Token::Str("span"),
            Token::Map { len: None },
            Token::Str("start"),
            Token::U32(3),
            Token::Str("end"),
            Token::U32(4),
            Token::MapEnd,
        ]),
    );
}
