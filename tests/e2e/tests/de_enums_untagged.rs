//! Deserialize derives on untagged enums and on tagged enums whose last
//! variants are untagged: the variants are tried in declaration order on
//! the buffered input, tagged ones first, the first that reads the input
//! wins, and when none does a single error names the enum.

#![deny(warnings)]

use std::borrow::Cow;
use std::fmt::Debug;

use vorna::{Deserialize, Deserializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{assert_errors, map_of, seq_of, struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

/// Asserts that each token list deserializes to its value.
#[track_caller]
fn assert_values<T>(cases: &[(Vec<Token>, T)])
where
    T: for<'de> Deserialize<'de> + PartialEq + Debug,
{
    for (tokens, value) in cases {
        assert_de_tokens(value, tokens);
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Untagged {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8 },
}

#[test]
fn untagged_variants_round_trip() {
    assert_tokens(&Untagged::Unit, &[Token::Unit]);
    assert_tokens(&Untagged::Newtype(1), &[Token::U8(1)]);
    assert_tokens(
        &Untagged::Tuple(1, 2),
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U16(2),
            Token::TupleEnd,
        ],
    );
    assert_tokens(
        &Untagged::Struct { a: 3 },
        &struct_of("Untagged", 1, &[Token::Str("a"), Token::U8(3)]),
    );
    assert_values(&[
        (vec![Token::None], Untagged::Unit),
        (
            seq_of(&[Token::U8(1), Token::U16(2)]),
            Untagged::Tuple(1, 2),
        ),
        (
            map_of(&[Token::Str("a"), Token::U8(3)]),
            Untagged::Struct { a: 3 },
        ),
    ]);
    let no_match = "data did not match any variant of untagged enum Untagged";
    assert_errors::<Untagged>(&[
        // A struct variant read without a tag takes a map only.
        (seq_of(&[Token::U8(3)]), no_match),
        (vec![Token::Str("Unit")], no_match),
        (vec![Token::I8(-1)], no_match),
        (
            seq_of(&[Token::U8(1), Token::U16(2), Token::U8(3)]),
            no_match,
        ),
        (map_of(&[Token::Str("b"), Token::U8(3)]), no_match),
        // Input that cannot be read at all fails with its own error.
        (
            vec![Token::Seq { len: None }, Token::U8(1)],
            "the tokens ran out before the value was complete",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Overlap {
    Small(u8),
    Big(u16),
    Text(String),
    Fields { a: u8 },
    MoreFields { a: u8, b: u8 },
}

#[test]
fn the_first_variant_that_reads_the_input_wins() {
    assert_values(&[
        (vec![Token::U8(1)], Overlap::Small(1)),
        (vec![Token::U16(5)], Overlap::Small(5)),
        (vec![Token::U16(300)], Overlap::Big(300)),
        (vec![Token::Str("x")], Overlap::Text("x".to_owned())),
        (
            map_of(&[Token::Str("a"), Token::U8(1), Token::Str("b"), Token::U8(2)]),
            Overlap::Fields { a: 1 },
        ),
    ]);
    // The errors of the variants are dropped for the enum's own.
    assert_errors::<Overlap>(&[(
        vec![Token::U32(70000)],
        "data did not match any variant of untagged enum Overlap",
    )]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum UntaggedBorrow<'a> {
    Str(&'a str),
    Struct {
        name: &'a str,
    },
    #[vorna(borrow)]
    Cow(Cow<'a, str>),
}

#[test]
fn untagged_content_lends_borrowed_strings() {
    let tokens = &[Token::BorrowedStr("text")];
    assert_de_tokens(&UntaggedBorrow::Str("text"), tokens);
    let tokens = &[
        Token::Map { len: None },
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::MapEnd,
    ];
    assert_de_tokens(&UntaggedBorrow::Struct { name: "n" }, tokens);
    // A transient string cannot be borrowed: only the `Cow` takes it.
    let tokens = &[Token::Str("copied")];
    let value = UntaggedBorrow::deserialize(&mut vorna_test::Deserializer::new(tokens)).unwrap();
    assert!(matches!(value, UntaggedBorrow::Cow(Cow::Owned(ref s)) if s == "copied"));
    assert_de_tokens_error::<UntaggedBorrow>(
        &[Token::U8(1)],
        "data did not match any variant of untagged enum UntaggedBorrow",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged, expecting = "a number or a name")]
enum Expecting {
    Number(u8),
    Name(String),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Nothing {}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
#[allow(dead_code)]
enum NothingKept {
    #[vorna(skip_deserializing)]
    A(u8),
}

#[test]
fn the_no_match_error_and_its_expecting_override() {
    assert_values(&[(vec![Token::U8(1)], Expecting::Number(1))]);
    assert_errors::<Expecting>(&[(vec![Token::Unit], "a number or a name")]);
    // Without variants to try the input is still read, then refused.
    assert_errors::<Nothing>(&[
        (
            vec![Token::U8(1)],
            "data did not match any variant of untagged enum Nothing",
        ),
        (
            vec![Token::Map { len: None }],
            "the tokens ran out before the value was complete",
        ),
    ]);
    assert_errors::<NothingKept>(&[(
        vec![Token::U8(1)],
        "data did not match any variant of untagged enum NothingKept",
    )]);
}

/// Reads a number written as a string.
fn u8_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(vorna::de::Error::custom)
}

/// Reads two fields from one string `"a,b"`.
fn pair_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(u8, u16), D::Error> {
    let text = String::deserialize(deserializer)?;
    let (a, b) = text
        .split_once(',')
        .ok_or_else(|| vorna::de::Error::custom("no comma"))?;
    let a = a.parse().map_err(vorna::de::Error::custom)?;
    let b = b.parse().map_err(vorna::de::Error::custom)?;
    Ok((a, b))
}

/// Reads a unit from the text `"nil"`.
fn unit_from_nil<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(), D::Error> {
    match String::deserialize(deserializer)?.as_str() {
        "nil" => Ok(()),
        _ => Err(vorna::de::Error::custom("not nil")),
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
#[allow(dead_code)]
enum UntaggedAttrs {
    #[vorna(skip_deserializing)]
    Skipped(u8),
    #[vorna(deserialize_with = "pair_from_str")]
    Pair(u8, u16),
    #[vorna(deserialize_with = "pair_from_str")]
    Named {
        a: u8,
        b: u16,
    },
    #[vorna(deserialize_with = "unit_from_nil")]
    Nil,
    Field(#[vorna(deserialize_with = "u8_from_str")] u8),
    SkippedField(#[vorna(skip_deserializing)] u8),
    EmptyTuple(),
    EmptyStruct {},
}

#[test]
fn untagged_variant_attributes_and_empty_variants() {
    assert_values(&[
        (vec![Token::Str("1,2")], UntaggedAttrs::Pair(1, 2)),
        (vec![Token::Str("nil")], UntaggedAttrs::Nil),
        (vec![Token::Str("7")], UntaggedAttrs::Field(7)),
        // A newtype variant whose field is skipped reads a unit.
        (vec![Token::Unit], UntaggedAttrs::SkippedField(0)),
        (seq_of(&[]), UntaggedAttrs::EmptyTuple()),
        (map_of(&[]), UntaggedAttrs::EmptyStruct {}),
    ]);
    // The skipped variant is never produced.
    assert_errors::<UntaggedAttrs>(&[(
        vec![Token::U8(1)],
        "data did not match any variant of untagged enum UntaggedAttrs",
    )]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Either<L, R> {
    Left(L),
    Right(R),
}

#[test]
fn generic_untagged_enums() {
    assert_tokens(&Either::<u8, String>::Left(1), &[Token::U8(1)]);
    assert_tokens(
        &Either::<u8, String>::Right("r".to_owned()),
        &[Token::Str("r")],
    );
    assert_tokens(
        &Either::<Vec<u8>, (u8, u8)>::Left(vec![1, 2]),
        &[
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ],
    );
    assert_de_tokens(
        &Either::<Vec<u8>, (u8, u8)>::Left(vec![1, 2]),
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
    );
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum ExternalWithUntagged {
    Tagged(u8),
    Unit,
    #[vorna(untagged)]
    Bare(u8),
    #[vorna(untagged)]
    BareStruct {
        x: u8,
    },
    #[vorna(untagged)]
    Text(String),
}

#[test]
fn tagged_variants_are_tried_before_untagged_ones() {
    let name = "ExternalWithUntagged";
    assert_tokens(
        &ExternalWithUntagged::Tagged(1),
        &[
            Token::NewtypeVariant {
                name,
                variant: "Tagged",
            },
            Token::U8(1),
        ],
    );
    assert_tokens(
        &ExternalWithUntagged::Unit,
        &[Token::UnitVariant {
            name,
            variant: "Unit",
        }],
    );
    assert_tokens(&ExternalWithUntagged::Bare(2), &[Token::U8(2)]);
    assert_tokens(
        &ExternalWithUntagged::BareStruct { x: 3 },
        &struct_of(name, 1, &[Token::Str("x"), Token::U8(3)]),
    );
    assert_values(&[
        (
            map_of(&[Token::Str("Tagged"), Token::U8(1)]),
            ExternalWithUntagged::Tagged(1),
        ),
        // A name the tagged part knows is taken by it...
        (vec![Token::Str("Unit")], ExternalWithUntagged::Unit),
        // ...and anything it refuses is left to the untagged variants.
        (
            vec![Token::Str("Other")],
            ExternalWithUntagged::Text("Other".to_owned()),
        ),
        (
            vec![Token::Str("Tagged")],
            ExternalWithUntagged::Text("Tagged".to_owned()),
        ),
        (
            map_of(&[Token::Str("x"), Token::U8(4)]),
            ExternalWithUntagged::BareStruct { x: 4 },
        ),
    ]);
    // Neither the tagged error nor the untagged ones are reported.
    assert_errors::<ExternalWithUntagged>(&[
        (
            vec![Token::Bool(true)],
            "data did not match any variant of untagged enum ExternalWithUntagged",
        ),
        (
            map_of(&[Token::Str("Tagged"), Token::Str("1")]),
            "data did not match any variant of untagged enum ExternalWithUntagged",
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalWithUntagged {
    Tagged {
        x: u8,
    },
    #[vorna(untagged)]
    Bare(u8),
    #[vorna(untagged)]
    Loose {
        x: u8,
    },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", expecting = "a tagged or bare value")]
enum AdjacentWithUntagged {
    Tagged(u8),
    #[vorna(untagged)]
    Bare {
        x: u8,
    },
}

#[test]
fn partly_untagged_internally_and_adjacently_tagged_enums() {
    assert_tokens(
        &InternalWithUntagged::Tagged { x: 1 },
        &struct_of(
            "InternalWithUntagged",
            2,
            &[
                Token::Str("t"),
                Token::Str("Tagged"),
                Token::Str("x"),
                Token::U8(1),
            ],
        ),
    );
    assert_tokens(&InternalWithUntagged::Bare(2), &[Token::U8(2)]);
    assert_values(&[
        (
            map_of(&[
                Token::Str("x"),
                Token::U8(1),
                Token::Str("t"),
                Token::Str("Tagged"),
            ]),
            InternalWithUntagged::Tagged { x: 1 },
        ),
        // No tag, or a tag that names no variant: the untagged struct takes
        // the map, skipping the unknown tag entry.
        (
            map_of(&[Token::Str("x"), Token::U8(3)]),
            InternalWithUntagged::Loose { x: 3 },
        ),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Nope"),
                Token::Str("x"),
                Token::U8(3),
            ]),
            InternalWithUntagged::Loose { x: 3 },
        ),
    ]);
    assert_errors::<InternalWithUntagged>(&[(
        map_of(&[Token::Str("t"), Token::Str("Tagged")]),
        "data did not match any variant of untagged enum InternalWithUntagged",
    )]);

    let name = "AdjacentWithUntagged";
    assert_tokens(
        &AdjacentWithUntagged::Tagged(1),
        &struct_of(
            name,
            2,
            &[
                Token::Str("t"),
                Token::UnitVariant {
                    name,
                    variant: "Tagged",
                },
                Token::Str("c"),
                Token::U8(1),
            ],
        ),
    );
    assert_tokens(
        &AdjacentWithUntagged::Bare { x: 2 },
        &struct_of(name, 1, &[Token::Str("x"), Token::U8(2)]),
    );
    assert_values(&[(
        map_of(&[
            Token::Str("c"),
            Token::U8(5),
            Token::Str("t"),
            Token::Str("Tagged"),
        ]),
        AdjacentWithUntagged::Tagged(5),
    )]);
    // The tagged part fails on a missing content, the untagged one on a
    // missing field; the enum's `expecting` text is reported instead.
    assert_errors::<AdjacentWithUntagged>(&[(
        map_of(&[Token::Str("t"), Token::Str("Tagged")]),
        "a tagged or bare value",
    )]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum UntaggedWithMarked {
    Number(u8),
    #[vorna(untagged)]
    Text(String),
}

#[derive(Deserialize, Debug, PartialEq)]
enum AllMarked {
    #[vorna(untagged)]
    Number(u8),
    #[vorna(untagged)]
    Text(String),
}

#[derive(Deserialize, Debug, PartialEq)]
enum PartlyGeneric<'a, T> {
    Tagged(T),
    Name(&'a str),
    #[vorna(untagged)]
    Bare(T),
    #[vorna(untagged)]
    BareName(&'a str),
}

#[test]
fn untagged_parts_of_untagged_and_generic_enums() {
    assert_values(&[
        (vec![Token::U8(1)], UntaggedWithMarked::Number(1)),
        (
            vec![Token::Str("t")],
            UntaggedWithMarked::Text("t".to_owned()),
        ),
    ]);
    // With every variant marked, no name is a tag.
    assert_values(&[
        (
            vec![Token::Str("Number")],
            AllMarked::Text("Number".to_owned()),
        ),
        (vec![Token::U8(2)], AllMarked::Number(2)),
    ]);
    assert_errors::<AllMarked>(&[(
        map_of(&[Token::Str("Number"), Token::U8(1)]),
        "data did not match any variant of untagged enum AllMarked",
    )]);

    let tokens = &[
        Token::Map { len: None },
        Token::Str("Tagged"),
        Token::U8(1),
        Token::MapEnd,
    ];
    assert_de_tokens(&PartlyGeneric::<u8>::Tagged(1), tokens);
    assert_de_tokens(&PartlyGeneric::<u8>::Bare(2), &[Token::U8(2)]);
    let tokens = &[
        Token::Map { len: None },
        Token::Str("Name"),
        Token::BorrowedStr("n"),
        Token::MapEnd,
    ];
    assert_de_tokens(&PartlyGeneric::<u8>::Name("n"), tokens);
    assert_de_tokens(
        &PartlyGeneric::<u8>::BareName("b"),
        &[Token::BorrowedStr("b")],
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum AdjacentPartly<T> {
    Tagged(T),
    #[vorna(untagged)]
    Bare(T),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalPartly<T> {
    Tagged {
        value: T,
    },
    #[vorna(untagged)]
    Bare(T),
}

#[derive(Deserialize, Debug, PartialEq)]
enum StaticPartly {
    Name(&'static str),
    #[vorna(untagged)]
    Bare(&'static str),
}

#[test]
fn generic_and_static_partly_untagged_enums() {
    assert_values::<AdjacentPartly<u8>>(&[
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Tagged"),
                Token::Str("c"),
                Token::U8(1),
            ]),
            AdjacentPartly::Tagged(1),
        ),
        (vec![Token::U8(2)], AdjacentPartly::Bare(2)),
    ]);
    assert_values::<InternalPartly<String>>(&[
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Tagged"),
                Token::Str("value"),
                Token::Str("v"),
            ]),
            InternalPartly::Tagged {
                value: "v".to_owned(),
            },
        ),
        (vec![Token::Str("b")], InternalPartly::Bare("b".to_owned())),
    ]);
    static TAGGED: [Token; 4] = [
        Token::Map { len: Some(1) },
        Token::Str("Name"),
        Token::BorrowedStr("n"),
        Token::MapEnd,
    ];
    assert_de_tokens(&StaticPartly::Name("n"), &TAGGED);
    static BARE: [Token; 1] = [Token::BorrowedStr("Name")];
    assert_de_tokens(&StaticPartly::Bare("Name"), &BARE);
}
