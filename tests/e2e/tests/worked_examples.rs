//! Small items whose exact serialized form is easy to get subtly wrong:
//! which rule renames which name, which index a variant keeps when a sibling
//! is skipped, which name a struct written for a variant carries, and which
//! names the expected-input texts of the errors show.

#![deny(warnings)]

use vorna_derive::{Deserialize, Serialize};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token};

// A container rule renames the variant; an alias is accepted beside the
// renamed name, while the identifier as written is no longer accepted.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "snake_case")]
enum Status {
    Ok,
    #[vorna(alias = "legacy")]
    BadRequest,
}

#[test]
fn renamed_variant_accepts_its_alias_but_not_its_identifier() {
    assert_tokens(
        &Status::BadRequest,
        &[Token::UnitVariant { name: "Status", variant: "bad_request" }],
    );
    assert_de_tokens(
        &Status::BadRequest,
        &[Token::UnitVariant { name: "Status", variant: "legacy" }],
    );
    assert_de_tokens_error::<Status>(
        &[Token::UnitVariant { name: "Status", variant: "BadRequest" }],
        "unknown variant `BadRequest`, expected one of `ok`, `bad_request`, `legacy`",
    );
    assert_tokens(&Status::Ok, &[Token::UnitVariant { name: "Status", variant: "ok" }]);
}

// A variant's own rule wins on its side only; the container's rule for the
// fields inside variants fills the other side.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all_fields = "camelCase")]
enum Shout {
    #[vorna(rename_all(serialize = "UPPERCASE"))]
    Loud { user_id: u8 },
    Quiet { user_id: u8 },
}

#[test]
fn variant_rule_and_container_field_rule_split_by_side() {
    assert_ser_tokens(
        &Shout::Loud { user_id: 1 },
        &[
            Token::StructVariant { name: "Shout", variant: "Loud", len: 1 },
            Token::Str("USER_ID"),
            Token::U8(1),
            Token::StructVariantEnd,
        ],
    );
    assert_de_tokens(
        &Shout::Loud { user_id: 1 },
        &[
            Token::StructVariant { name: "Shout", variant: "Loud", len: 1 },
            Token::Str("userId"),
            Token::U8(1),
            Token::StructVariantEnd,
        ],
    );
    assert_tokens(
        &Shout::Quiet { user_id: 2 },
        &[
            Token::StructVariant { name: "Shout", variant: "Quiet", len: 1 },
            Token::Str("userId"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
}

// Variants `A`, `B` (not read) and `C` with an alias: the accepted names are
// listed in order, and the indices count only the variants that are read.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Pick {
    A,
    #[vorna(skip_deserializing)]
    B,
    #[vorna(alias = "c2")]
    C,
}

#[test]
fn skipped_variant_leaves_its_index_when_writing_but_not_when_reading() {
    // Written: C keeps its position among all variants.
    assert_ser_tokens(&Pick::B, &[Token::UnitVariant { name: "Pick", variant: "B" }]);
    assert_ser_tokens(&Pick::C, &[Token::UnitVariant { name: "Pick", variant: "C" }]);
    assert_de_tokens(&Pick::C, &[Token::UnitVariant { name: "Pick", variant: "c2" }]);
    assert_de_tokens_error::<Pick>(
        &[Token::UnitVariant { name: "Pick", variant: "B" }],
        "unknown variant `B`, expected one of `A`, `C`, `c2`",
    );
}

// A field made only of underscores becomes the empty name under camelCase.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "camelCase")]
struct Underscores {
    __: u8,
    level_2_cache: u8,
}

#[test]
fn underscore_only_field_becomes_empty_name() {
    assert_tokens(
        &Underscores { __: 1, level_2_cache: 2 },
        &[
            Token::Struct { name: "Underscores", len: 2 },
            Token::Str(""),
            Token::U8(1),
            Token::Str("level2Cache"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
}

// Internally tagged: the tag value is the renamed variant name, for unit and
// newtype variants alike.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    n: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "type", rename_all = "kebab-case")]
enum Event {
    PowerOn,
    MyVar(Inner),
}

#[test]
fn internally_tagged_writes_renamed_tag_values() {
    assert_tokens(
        &Event::PowerOn,
        &[
            Token::Struct { name: "Event", len: 1 },
            Token::Str("type"),
            Token::Str("power-on"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Event::MyVar(Inner { n: 3 }),
        &[
            Token::Struct { name: "Inner", len: 2 },
            Token::Str("type"),
            Token::Str("my-var"),
            Token::Str("n"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

// The struct written for a struct variant: named after the variant as the
// content of an adjacently tagged enum, after the enum when it is written
// without a tag (an untagged variant inside a tagged enum included).
#[derive(Serialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum Adjacent {
    V { x: u8 },
}

#[derive(Serialize, Debug, PartialEq)]
enum Mixed {
    Tagged,
    #[vorna(untagged)]
    V { a: u8, b: u8 },
}

#[test]
fn struct_written_for_a_variant_takes_the_right_name() {
    assert_ser_tokens(
        &Adjacent::V { x: 1 },
        &[
            Token::Struct { name: "Adjacent", len: 2 },
            Token::Str("t"),
            Token::UnitVariant { name: "Adjacent", variant: "V" },
            Token::Str("c"),
            Token::Struct { name: "V", len: 1 },
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(&Mixed::Tagged, &[Token::UnitVariant { name: "Mixed", variant: "Tagged" }]);
    assert_ser_tokens(
        &Mixed::V { a: 1, b: 2 },
        &[
            Token::Struct { name: "Mixed", len: 2 },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
}

// A renamed unit struct: the name handed to the format changes, the
// expected-input text keeps the type's identifier.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "U")]
struct Renamed;

// A struct variant's expected-input text names the identifiers as written,
// whatever the variant is renamed to.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Wrap {
    #[vorna(rename = "w")]
    V { a: u8 },
}

#[test]
fn expected_input_texts_use_identifiers_as_written() {
    assert_tokens(&Renamed, &[Token::UnitStruct { name: "U" }]);
    assert_de_tokens_error::<Renamed>(
        &[Token::U8(1)],
        "invalid type: integer `1`, expected unit struct Renamed",
    );
    assert_de_tokens_error::<Wrap>(
        &[Token::Enum { name: "Wrap" }, Token::Str("w"), Token::Seq { len: Some(0) }, Token::SeqEnd],
        "invalid length 0, expected struct variant Wrap::V with 1 element",
    );
}

// Sequence input for a struct with a field that is not read: the remaining
// fields are counted, and a missing one is reported by its place among them.
#[derive(Deserialize, Debug, PartialEq)]
struct Partial {
    a: u8,
    #[vorna(skip_deserializing)]
    b: u8,
    c: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct OneKept {
    #[vorna(skip_deserializing)]
    a: u8,
    c: u8,
}

#[test]
fn sequence_errors_count_only_fields_that_are_read() {
    assert_de_tokens(
        &Partial { a: 1, b: 0, c: 3 },
        &[Token::Seq { len: Some(2) }, Token::U8(1), Token::U8(3), Token::SeqEnd],
    );
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::Seq { len: Some(0) }, Token::SeqEnd],
            "invalid length 0, expected struct Partial with 2 elements",
        ),
        (
            &[Token::Seq { len: Some(1) }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected struct Partial with 2 elements",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Partial>(tokens, message);
    }
    assert_de_tokens_error::<OneKept>(
        &[Token::Seq { len: Some(0) }, Token::SeqEnd],
        "invalid length 0, expected struct OneKept with 1 element",
    );
}
