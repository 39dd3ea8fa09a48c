//! Identifier enums that the user writes: `field_identifier` and
//! `variant_identifier` enums read a name (a string or bytes) or a position
//! into one of their own variants, and a last `other` or newtype variant
//! takes whatever no other variant accepts.

#![deny(warnings)]

use std::collections::BTreeMap;

use vorna_derive::Deserialize;
use vorna_e2e::tokens::map_of;
use vorna_test::{assert_de_tokens, assert_de_tokens_error, Token};

#[derive(Deserialize, Debug, PartialEq, Eq, PartialOrd, Ord)]
#[vorna(field_identifier, rename_all = "snake_case")]
enum Column {
    Alpha,
    #[vorna(alias = "b")]
    BetaGamma,
    #[vorna(rename = "third")]
    Gamma,
    // Still a name the enum knows.
    #[vorna(skip_deserializing)]
    Hidden,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(variant_identifier)]
enum Kind {
    Circle,
    #[vorna(alias = "sq")]
    Square,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(variant_identifier)]
enum Never {}

#[test]
fn identifiers_read_names_bytes_and_positions() {
    let cases = [
        (Token::Str("alpha"), Column::Alpha),
        (Token::BorrowedStr("beta_gamma"), Column::BetaGamma),
        (Token::String("b"), Column::BetaGamma),
        (Token::Bytes(b"third"), Column::Gamma),
        (Token::BorrowedBytes(b"b"), Column::BetaGamma),
        (Token::ByteBuf(b"hidden"), Column::Hidden),
        (Token::U8(0), Column::Alpha),
        (Token::U16(1), Column::BetaGamma),
        (Token::U32(2), Column::Gamma),
        (Token::U64(3), Column::Hidden),
    ];
    for (token, column) in cases {
        assert_de_tokens(&column, &[token]);
    }
    assert_de_tokens(&Kind::Circle, &[Token::Str("Circle")]);
    assert_de_tokens(&Kind::Square, &[Token::Str("sq")]);
    assert_de_tokens(&Kind::Square, &[Token::U8(1)]);

    // As the keys of a map.
    assert_de_tokens(
        &BTreeMap::from([(Column::Alpha, 1u8), (Column::Gamma, 2)]),
        &map_of(&[
            Token::Str("third"),
            Token::U8(2),
            Token::U8(0),
            Token::U8(1),
        ]),
    );
}

#[test]
fn unknown_identifiers_are_refused_with_every_accepted_name() {
    let column = "one of `alpha`, `b`, `beta_gamma`, `third`, `hidden`";
    let cases: [(Token, String); 6] = [
        (
            Token::Str("Alpha"),
            format!("unknown field `Alpha`, expected {}", column),
        ),
        (
            Token::Bytes(b"x\xff"),
            format!("unknown field `x\u{fffd}`, expected {}", column),
        ),
        (
            Token::U8(4),
            String::from("invalid value: integer `4`, expected field index 0 <= i < 4"),
        ),
        (
            Token::Bool(true),
            String::from("invalid type: boolean `true`, expected field identifier"),
        ),
        (
            Token::I8(0),
            String::from("invalid type: integer `0`, expected field identifier"),
        ),
        (
            Token::Unit,
            String::from("invalid type: unit value, expected field identifier"),
        ),
    ];
    for (token, error) in &cases {
        assert_de_tokens_error::<Column>(&[*token], error);
    }

    let kind_errors = [
        (
            Token::Str("circle"),
            "unknown variant `circle`, expected one of `Circle`, `Square`, `sq`",
        ),
        (
            Token::U8(2),
            "invalid value: integer `2`, expected variant index 0 <= i < 2",
        ),
        (
            Token::Char('c'),
            "unknown variant `c`, expected one of `Circle`, `Square`, `sq`",
        ),
        (
            Token::F32(1.0),
            "invalid type: floating point `1.0`, expected variant identifier",
        ),
    ];
    for (token, error) in kind_errors {
        assert_de_tokens_error::<Kind>(&[token], error);
    }

    assert_de_tokens_error::<Never>(
        &[Token::Str("x")],
        "unknown variant `x`, there are no variants",
    );
    assert_de_tokens_error::<Never>(
        &[Token::U8(0)],
        "invalid value: integer `0`, expected variant index 0 <= i < 0",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum WithOther {
    A,
    #[vorna(alias = "bee")]
    B,
    #[vorna(other)]
    Other,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum WithName {
    Id,
    Name(String),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum WithBorrowedName<'a> {
    Id,
    Name(&'a str),
}

/// Reads `'static` input only.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum WithStaticName {
    Id,
    Name(&'static str),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum WithPosition {
    Id,
    Position(u64),
}

/// The fallthrough variant's field may be of a generic type.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum Generic<T> {
    Id,
    Unknown(T),
}

#[test]
fn the_last_variant_takes_what_no_other_accepts() {
    let other = [
        (Token::Str("A"), WithOther::A),
        (Token::Str("bee"), WithOther::B),
        (Token::Str("c"), WithOther::Other),
        // Its own name is nothing special.
        (Token::Str("Other"), WithOther::Other),
        (Token::Bytes(b"\xff"), WithOther::Other),
        (Token::U8(1), WithOther::B),
        (Token::U8(2), WithOther::Other),
        (Token::U64(u64::MAX), WithOther::Other),
    ];
    for (token, value) in other {
        assert_de_tokens(&value, &[token]);
    }
    assert_de_tokens_error::<WithOther>(
        &[Token::Bool(false)],
        "invalid type: boolean `false`, expected field identifier",
    );

    // A newtype variant reads the unknown name, or position, itself.
    assert_de_tokens(&WithName::Id, &[Token::Str("Id")]);
    assert_de_tokens(&WithName::Id, &[Token::U8(0)]);
    assert_de_tokens(&WithName::Name(String::from("x")), &[Token::Str("x")]);
    assert_de_tokens(
        &WithName::Name(String::from("Name")),
        &[Token::BorrowedStr("Name")],
    );
    assert_de_tokens(&WithName::Name(String::from("b")), &[Token::ByteBuf(b"b")]);
    assert_de_tokens_error::<WithName>(
        &[Token::U8(1)],
        "invalid type: integer `1`, expected a string",
    );
    assert_de_tokens(&WithPosition::Position(7), &[Token::U8(7)]);
    assert_de_tokens(&WithPosition::Id, &[Token::U64(0)]);
    assert_de_tokens_error::<WithPosition>(
        &[Token::Str("x")],
        "invalid type: string \"x\", expected u64",
    );
    assert_de_tokens(&Generic::<String>::Id, &[Token::Str("Id")]);
    assert_de_tokens(&Generic::Unknown(String::from("y")), &[Token::Str("y")]);

    // Only a name borrowed from the input can be kept borrowed.
    assert_de_tokens(&WithBorrowedName::Name("x"), &[Token::BorrowedStr("x")]);
    assert_de_tokens(&WithBorrowedName::Name("x"), &[Token::BorrowedBytes(b"x")]);
    assert_de_tokens(&WithBorrowedName::Id, &[Token::BorrowedStr("Id")]);
    assert_de_tokens_error::<WithBorrowedName>(
        &[Token::Str("x")],
        "invalid type: string \"x\", expected a borrowed string",
    );
    assert_de_tokens(&WithStaticName::Name("x"), &[Token::BorrowedStr("x")]);
    assert_de_tokens(&WithStaticName::Id, &[Token::Str("Id")]);
    assert_de_tokens_error::<WithStaticName>(
        &[Token::String("x")],
        "invalid type: string \"x\", expected a borrowed string",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier, expecting = "a column name")]
enum Expecting {
    A,
    B,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(variant_identifier, rename_all = "kebab-case")]
enum RenamedVariants {
    FirstOne,
    #[vorna(rename = "2nd", alias = "second")]
    SecondOne,
}

#[test]
fn expecting_and_renames() {
    assert_de_tokens_error::<Expecting>(
        &[Token::Unit],
        "invalid type: unit value, expected a column name",
    );
    // The position message keeps its own words.
    assert_de_tokens_error::<Expecting>(
        &[Token::U8(2)],
        "invalid value: integer `2`, expected field index 0 <= i < 2",
    );
    assert_de_tokens(&RenamedVariants::FirstOne, &[Token::Str("first-one")]);
    assert_de_tokens(&RenamedVariants::SecondOne, &[Token::Str("2nd")]);
    assert_de_tokens(&RenamedVariants::SecondOne, &[Token::Str("second")]);
    assert_de_tokens_error::<RenamedVariants>(
        &[Token::Str("FirstOne")],
        "unknown variant `FirstOne`, expected one of `first-one`, `2nd`, `second`",
    );
}
