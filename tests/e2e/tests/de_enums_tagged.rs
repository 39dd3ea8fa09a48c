//! Deserialize derives on internally and adjacently tagged enums: round
//! trips of every variant shape, the tag anywhere among the entries, the tag
//! and content keys in every order with unknown keys around them, missing
//! and repeated keys, sequences, and the attributes that change what a
//! variant accepts.

#![deny(warnings)]

use std::collections::BTreeMap;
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

/// Joins token lists into one.
fn cat(parts: &[&[Token]]) -> Vec<Token> {
    parts.concat()
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    b: u8,
    c: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum Internal {
    Unit,
    Newtype(Inner),
    NewtypeMap(BTreeMap<String, u8>),
    NewtypeUnit(()),
    Struct { a: u8, b: u16 },
    EmptyStruct {},
}

#[test]
fn internally_tagged_variants_round_trip() {
    let name = "Internal";
    assert_tokens(
        &Internal::Unit,
        &struct_of(name, 1, &[Token::Str("t"), Token::Str("Unit")]),
    );
    assert_tokens(
        &Internal::Newtype(Inner { b: 1, c: 2 }),
        &struct_of(
            "Inner",
            3,
            &[
                Token::Str("t"),
                Token::Str("Newtype"),
                Token::Str("b"),
                Token::U8(1),
                Token::Str("c"),
                Token::U8(2),
            ],
        ),
    );
    assert_tokens(
        &Internal::NewtypeMap(BTreeMap::from([("k".to_owned(), 3)])),
        &[
            Token::Map { len: Some(2) },
            Token::Str("t"),
            Token::Str("NewtypeMap"),
            Token::Str("k"),
            Token::U8(3),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &Internal::NewtypeUnit(()),
        &[
            Token::Map { len: Some(1) },
            Token::Str("t"),
            Token::Str("NewtypeUnit"),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &Internal::Struct { a: 1, b: 2 },
        &struct_of(
            name,
            3,
            &[
                Token::Str("t"),
                Token::Str("Struct"),
                Token::Str("a"),
                Token::U8(1),
                Token::Str("b"),
                Token::U16(2),
            ],
        ),
    );
    assert_tokens(
        &Internal::EmptyStruct {},
        &struct_of(name, 1, &[Token::Str("t"), Token::Str("EmptyStruct")]),
    );
}

#[test]
fn the_internal_tag_may_stand_anywhere() {
    let t = [Token::Str("t"), Token::Str("Struct")];
    let a = [Token::Str("a"), Token::U8(1)];
    let b = [Token::Str("b"), Token::U16(2)];
    let value = || Internal::Struct { a: 1, b: 2 };
    assert_values(&[
        (map_of(&cat(&[&a, &t, &b])), value()),
        (map_of(&cat(&[&a, &b, &t])), value()),
        (map_of(&cat(&[&b, &t, &a])), value()),
        // The tag by index, and as a borrowed or owned string.
        (
            map_of(&cat(&[&a, &b, &[Token::Str("t"), Token::U32(4)]])),
            value(),
        ),
        (
            map_of(&[Token::Str("t"), Token::BorrowedStr("Unit")]),
            Internal::Unit,
        ),
        (
            map_of(&[Token::String("t"), Token::String("Unit")]),
            Internal::Unit,
        ),
        // A unit variant skips the entries it does not know.
        (
            map_of(&cat(&[&a, &[Token::Str("t"), Token::Str("Unit")], &b])),
            Internal::Unit,
        ),
        (
            map_of(&[
                Token::Str("c"),
                Token::U8(2),
                Token::Str("t"),
                Token::Str("Newtype"),
                Token::Str("b"),
                Token::U8(1),
            ]),
            Internal::Newtype(Inner { b: 1, c: 2 }),
        ),
        // A struct variant ignores unknown entries.
        (
            map_of(&cat(&[&t, &a, &[Token::Str("z"), Token::Unit], &b])),
            value(),
        ),
        // A sequence: the tag first, then the variant's fields.
        (
            seq_of(&[Token::Str("Struct"), Token::U8(1), Token::U16(2)]),
            value(),
        ),
        (seq_of(&[Token::Str("Unit")]), Internal::Unit),
        (
            seq_of(&[Token::Str("EmptyStruct")]),
            Internal::EmptyStruct {},
        ),
    ]);
}

#[test]
fn internally_tagged_errors() {
    let expected =
        "expected one of `Unit`, `Newtype`, `NewtypeMap`, `NewtypeUnit`, `Struct`, `EmptyStruct`";
    assert_errors::<Internal>(&[
        (
            map_of(&[Token::Str("a"), Token::U8(1)]),
            "missing field `t`",
        ),
        (map_of(&[]), "missing field `t`"),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Unit"),
                Token::Str("t"),
                Token::Str("Unit"),
            ]),
            "duplicate field `t`",
        ),
        // A second tag is refused even when it names another variant.
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Struct"),
                Token::Str("a"),
                Token::U8(1),
                Token::Str("t"),
                Token::Str("Unit"),
            ]),
            "duplicate field `t`",
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Other")]),
            &format!("unknown variant `Other`, {expected}"),
        ),
        (
            map_of(&[Token::Str("t"), Token::U8(6)]),
            "invalid value: integer `6`, expected variant index 0 <= i < 6",
        ),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Struct"),
                Token::Str("a"),
                Token::U8(1),
            ]),
            "missing field `b`",
        ),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Newtype"),
                Token::Str("b"),
                Token::U8(1),
            ]),
            "missing field `c`",
        ),
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected internally tagged enum Internal",
        ),
        (
            vec![Token::Str("Unit")],
            "invalid type: string \"Unit\", expected internally tagged enum Internal",
        ),
        (
            seq_of(&[]),
            "invalid length 0, expected internally tagged enum Internal",
        ),
        (
            seq_of(&[Token::Str("Struct"), Token::U8(1)]),
            "invalid length 1, expected struct variant Internal::Struct with 2 elements",
        ),
    ]);
}

/// Reads a variant's two fields from a map of numbers, whatever its keys.
fn pair_from_map<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(u8, u8), D::Error> {
    let map = BTreeMap::<String, u8>::deserialize(deserializer)?;
    let mut values = map.values().copied();
    match (values.next(), values.next()) {
        (Some(a), Some(b)) => Ok((a, b)),
        _ => Err(vorna::de::Error::custom("two values expected")),
    }
}

/// Reads a number written as a string.
fn u8_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(vorna::de::Error::custom)
}

fn seven() -> u8 {
    7
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "type", rename_all = "kebab-case")]
enum InternalAttrs {
    #[vorna(alias = "short")]
    LongName {
        x: u8,
    },
    #[vorna(skip_deserializing)]
    #[allow(dead_code)]
    Skipped,
    SkippedField(#[vorna(skip_deserializing, default = "seven")] u8),
    #[vorna(deserialize_with = "pair_from_map")]
    With {
        x: u8,
        y: u8,
    },
    FieldWith(#[vorna(deserialize_with = "u8_from_str")] u8),
    #[vorna(other)]
    Unknown,
}

#[test]
fn internally_tagged_variant_attributes() {
    let tagged = |tag, rest: &[Token]| {
        let mut entries = vec![Token::Str("type"), Token::Str(tag)];
        entries.extend_from_slice(rest);
        map_of(&entries)
    };
    assert_values(&[
        (
            tagged("long-name", &[Token::Str("x"), Token::U8(1)]),
            InternalAttrs::LongName { x: 1 },
        ),
        (
            tagged("short", &[Token::Str("x"), Token::U8(1)]),
            InternalAttrs::LongName { x: 1 },
        ),
        // A newtype variant whose field is skipped is a unit variant.
        (
            tagged("skipped-field", &[Token::Str("z"), Token::U8(1)]),
            InternalAttrs::SkippedField(7),
        ),
        // The variant's function reads the entries other than the tag.
        (
            tagged(
                "with",
                &[Token::Str("p"), Token::U8(1), Token::Str("q"), Token::U8(2)],
            ),
            InternalAttrs::With { x: 1, y: 2 },
        ),
        (tagged("skipped", &[]), InternalAttrs::Unknown),
        (tagged("LongName", &[]), InternalAttrs::Unknown),
        (
            map_of(&[
                Token::Str("x"),
                Token::U8(1),
                Token::Str("type"),
                Token::U32(9),
            ]),
            InternalAttrs::Unknown,
        ),
    ]);
    assert_errors::<InternalAttrs>(&[
        (
            tagged("with", &[Token::Str("p"), Token::U8(1)]),
            "two values expected",
        ),
        // The field's function is handed the whole rest of the map.
        (
            tagged("field-with", &[]),
            "invalid type: map, expected a string",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", deny_unknown_fields, expecting = "a tagged shape")]
enum InternalStrict {
    Struct { a: u8 },
    Unit,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalGeneric<T> {
    Wrapped(T),
    Field { value: T },
}

#[test]
fn internally_tagged_unknown_fields_expecting_and_generics() {
    assert_values(&[(
        map_of(&[
            Token::Str("a"),
            Token::U8(1),
            Token::Str("t"),
            Token::Str("Struct"),
        ]),
        InternalStrict::Struct { a: 1 },
    )]);
    assert_errors::<InternalStrict>(&[
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Struct"),
                Token::Str("a"),
                Token::U8(1),
                Token::Str("z"),
                Token::U8(2),
            ]),
            "unknown field `z`, expected `a`",
        ),
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected a tagged shape",
        ),
    ]);
    let inner = |b, c| [Token::Str("b"), Token::U8(b), Token::Str("c"), Token::U8(c)];
    assert_values::<InternalGeneric<Inner>>(&[
        (
            map_of(&cat(&[
                &inner(1, 2),
                &[Token::Str("t"), Token::Str("Wrapped")],
            ])),
            InternalGeneric::Wrapped(Inner { b: 1, c: 2 }),
        ),
        (
            map_of(&cat(&[
                &[Token::Str("t"), Token::Str("Field"), Token::Str("value")],
                &map_of(&inner(3, 4)),
            ])),
            InternalGeneric::Field {
                value: Inner { b: 3, c: 4 },
            },
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum Adjacent {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8 },
    EmptyTuple(),
    EmptyStruct {},
}

/// The tag entry of `Adjacent` naming `variant`.
fn tag(variant: &'static str) -> [Token; 2] {
    [Token::Str("t"), Token::Str(variant)]
}

/// The content entry of `Adjacent` holding `value`.
fn content(value: &[Token]) -> Vec<Token> {
    cat(&[&[Token::Str("c")], value])
}

#[test]
fn adjacently_tagged_variants_round_trip() {
    let name = "Adjacent";
    let head = |variant| {
        [
            Token::Str("t"),
            Token::UnitVariant { name, variant },
            Token::Str("c"),
        ]
    };
    assert_tokens(
        &Adjacent::Unit,
        &struct_of(
            name,
            1,
            &[
                Token::Str("t"),
                Token::UnitVariant {
                    name,
                    variant: "Unit",
                },
            ],
        ),
    );
    assert_tokens(
        &Adjacent::Newtype(1),
        &struct_of(name, 2, &cat(&[&head("Newtype"), &[Token::U8(1)]])),
    );
    assert_tokens(
        &Adjacent::Tuple(1, 2),
        &struct_of(
            name,
            2,
            &cat(&[
                &head("Tuple"),
                &[
                    Token::Tuple { len: 2 },
                    Token::U8(1),
                    Token::U16(2),
                    Token::TupleEnd,
                ],
            ]),
        ),
    );
    assert_tokens(
        &Adjacent::Struct { a: 3 },
        &struct_of(
            name,
            2,
            &cat(&[
                &head("Struct"),
                &struct_of("Struct", 1, &[Token::Str("a"), Token::U8(3)]),
            ]),
        ),
    );
    assert_tokens(
        &Adjacent::EmptyTuple(),
        &struct_of(
            name,
            2,
            &cat(&[
                &head("EmptyTuple"),
                &[Token::Tuple { len: 0 }, Token::TupleEnd],
            ]),
        ),
    );
    assert_tokens(
        &Adjacent::EmptyStruct {},
        &struct_of(
            name,
            2,
            &cat(&[&head("EmptyStruct"), &struct_of("EmptyStruct", 0, &[])]),
        ),
    );
}

#[test]
fn adjacent_keys_in_either_order_among_unknown_keys() {
    let unknown = |key| {
        [
            Token::Str(key),
            Token::Seq { len: None },
            Token::U8(0),
            Token::SeqEnd,
        ]
    };
    let nt = content(&[Token::U8(1)]);
    let st = content(&map_of(&[Token::Str("a"), Token::U8(2)]));
    let tu = content(&seq_of(&[Token::U8(1), Token::U16(2)]));
    assert_values(&[
        (map_of(&cat(&[&tag("Newtype"), &nt])), Adjacent::Newtype(1)),
        (map_of(&cat(&[&nt, &tag("Newtype")])), Adjacent::Newtype(1)),
        (
            map_of(&cat(&[&st, &tag("Struct")])),
            Adjacent::Struct { a: 2 },
        ),
        (
            map_of(&cat(&[&tag("Struct"), &st])),
            Adjacent::Struct { a: 2 },
        ),
        (map_of(&cat(&[&tu, &tag("Tuple")])), Adjacent::Tuple(1, 2)),
        (
            map_of(&cat(&[
                &unknown("x"),
                &tag("Newtype"),
                &unknown("y"),
                &nt,
                &unknown("z"),
            ])),
            Adjacent::Newtype(1),
        ),
        (
            map_of(&cat(&[
                &unknown("x"),
                &nt,
                &unknown("y"),
                &tag("Newtype"),
                &unknown("z"),
            ])),
            Adjacent::Newtype(1),
        ),
        // A unit variant needs no content, and takes a unit one.
        (map_of(&tag("Unit")), Adjacent::Unit),
        (
            map_of(&cat(&[&unknown("x"), &tag("Unit"), &unknown("y")])),
            Adjacent::Unit,
        ),
        (
            map_of(&cat(&[&tag("Unit"), &content(&[Token::Unit])])),
            Adjacent::Unit,
        ),
        (
            map_of(&cat(&[&content(&[Token::Unit]), &tag("Unit")])),
            Adjacent::Unit,
        ),
        (
            map_of(&cat(&[&content(&seq_of(&[])), &tag("EmptyTuple")])),
            Adjacent::EmptyTuple(),
        ),
        (
            map_of(&cat(&[&tag("EmptyStruct"), &content(&map_of(&[]))])),
            Adjacent::EmptyStruct {},
        ),
        // The keys and the tag by index.
        (
            map_of(&[Token::U8(1), Token::U8(5), Token::U8(0), Token::U32(1)]),
            Adjacent::Newtype(5),
        ),
        (
            struct_of("Adjacent", 2, &cat(&[&tag("Newtype"), &nt])),
            Adjacent::Newtype(1),
        ),
    ]);
}

#[test]
fn adjacent_keys_missing_or_repeated() {
    let nt = content(&[Token::U8(1)]);
    let unit = content(&[Token::Unit]);
    assert_errors::<Adjacent>(&[
        // The tag alone suits only a unit variant.
        (map_of(&tag("Newtype")), "missing field `c`"),
        (map_of(&tag("Tuple")), "missing field `c`"),
        (map_of(&tag("Struct")), "missing field `c`"),
        (map_of(&tag("EmptyTuple")), "missing field `c`"),
        (map_of(&tag("EmptyStruct")), "missing field `c`"),
        // Without the tag.
        (map_of(&nt), "missing field `t`"),
        (map_of(&[]), "missing field `t`"),
        (
            map_of(&[Token::Str("x"), Token::U8(1)]),
            "missing field `t`",
        ),
        // Repeated keys, whatever their values.
        (
            map_of(&cat(&[&tag("Unit"), &tag("Unit")])),
            "duplicate field `t`",
        ),
        (
            map_of(&cat(&[&tag("Newtype"), &tag("Unit"), &nt])),
            "duplicate field `t`",
        ),
        (
            map_of(&cat(&[&tag("Newtype"), &nt, &tag("Newtype")])),
            "duplicate field `t`",
        ),
        (
            map_of(&cat(&[&nt, &tag("Newtype"), &tag("Newtype")])),
            "duplicate field `t`",
        ),
        (
            map_of(&cat(&[&tag("Newtype"), &nt, &nt])),
            "duplicate field `c`",
        ),
        (
            map_of(&cat(&[&nt, &tag("Newtype"), &nt])),
            "duplicate field `c`",
        ),
        (
            map_of(&cat(&[&nt, &nt, &tag("Newtype")])),
            "duplicate field `c`",
        ),
        (
            map_of(&cat(&[&tag("Unit"), &unit, &unit])),
            "duplicate field `c`",
        ),
    ]);
}

#[test]
fn adjacent_tag_and_content_values_that_fail() {
    assert_errors::<Adjacent>(&[
        (
            map_of(&tag("Other")),
            "unknown variant `Other`, expected one of `Unit`, `Newtype`, `Tuple`, `Struct`, `EmptyTuple`, `EmptyStruct`",
        ),
        (
            map_of(&[Token::Str("t"), Token::U32(6)]),
            "invalid value: integer `6`, expected variant index 0 <= i < 6",
        ),
        (
            map_of(&cat(&[&tag("Newtype"), &content(&[Token::Str("1")])])),
            "invalid type: string \"1\", expected u8",
        ),
        (
            map_of(&cat(&[&content(&[Token::Str("1")]), &tag("Newtype")])),
            "invalid type: string \"1\", expected u8",
        ),
        (
            map_of(&cat(&[&tag("Unit"), &content(&[Token::U8(1)])])),
            "invalid type: integer `1`, expected unit variant Adjacent::Unit",
        ),
        (
            map_of(&cat(&[&tag("Tuple"), &content(&seq_of(&[Token::U8(1)]))])),
            "invalid length 1, expected tuple variant Adjacent::Tuple with 2 elements",
        ),
        (
            map_of(&cat(&[&content(&map_of(&[])), &tag("Struct")])),
            "missing field `a`",
        ),
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected adjacently tagged enum Adjacent",
        ),
    ]);
}

#[test]
fn adjacent_sequences_of_tag_and_content() {
    assert_values(&[
        (
            seq_of(&[Token::Str("Newtype"), Token::U8(1)]),
            Adjacent::Newtype(1),
        ),
        (seq_of(&[Token::Str("Unit"), Token::Unit]), Adjacent::Unit),
        (
            cat(&[
                &[Token::Seq { len: Some(2) }, Token::U32(3)],
                &map_of(&[Token::Str("a"), Token::U8(4)]),
                &[Token::SeqEnd],
            ]),
            Adjacent::Struct { a: 4 },
        ),
    ]);
    assert_errors::<Adjacent>(&[
        (
            seq_of(&[]),
            "invalid length 0, expected adjacently tagged enum Adjacent",
        ),
        (
            seq_of(&[Token::Str("Unit")]),
            "invalid length 1, expected adjacently tagged enum Adjacent",
        ),
        (
            seq_of(&[Token::Str("Nope"), Token::Unit]),
            "unknown variant `Nope`, expected one of `Unit`, `Newtype`, `Tuple`, `Struct`, `EmptyTuple`, `EmptyStruct`",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", deny_unknown_fields)]
enum AdjacentStrict {
    Unit,
    Newtype(u8),
}

#[test]
fn adjacent_unknown_keys_denied() {
    let tag = |variant| [Token::Str("t"), Token::Str(variant)];
    let nt = content(&[Token::U8(1)]);
    let x = [Token::Str("x"), Token::U8(0)];
    assert_values(&[
        (
            map_of(&cat(&[&nt, &tag("Newtype")])),
            AdjacentStrict::Newtype(1),
        ),
        (map_of(&tag("Unit")), AdjacentStrict::Unit),
    ]);
    let error = "invalid value: string \"x\", expected \"t\" or \"c\"";
    assert_errors::<AdjacentStrict>(&[
        (map_of(&cat(&[&x, &tag("Newtype"), &nt])), error),
        (map_of(&cat(&[&tag("Newtype"), &x, &nt])), error),
        (map_of(&cat(&[&tag("Newtype"), &nt, &x])), error),
        (map_of(&cat(&[&nt, &x, &tag("Newtype")])), error),
        (map_of(&cat(&[&nt, &tag("Newtype"), &x])), error),
        (map_of(&cat(&[&tag("Unit"), &x])), error),
        (
            map_of(&[Token::U8(2), Token::U8(0)]),
            "invalid value: integer `2`, expected \"t\" or \"c\"",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum AbsentContent {
    Skipped(#[vorna(skip_deserializing)] u8),
    SkippedWithDefault(#[vorna(skip_deserializing, default = "seven")] u8),
    FieldWith(#[vorna(deserialize_with = "u8_from_str")] u8),
    Optional(Option<u8>),
    #[vorna(deserialize_with = "u8_from_str")]
    VariantWith(u8),
    #[vorna(other)]
    Unknown,
}

#[test]
fn adjacent_newtype_variants_without_content() {
    let tag = |variant| [Token::Str("t"), Token::Str(variant)];
    assert_values(&[
        (map_of(&tag("Skipped")), AbsentContent::Skipped(0)),
        (
            map_of(&tag("SkippedWithDefault")),
            AbsentContent::SkippedWithDefault(7),
        ),
        (map_of(&tag("Optional")), AbsentContent::Optional(None)),
        (map_of(&tag("Whatever")), AbsentContent::Unknown),
        // With content present.
        (
            map_of(&cat(&[&tag("Skipped"), &content(&[Token::Unit])])),
            AbsentContent::Skipped(0),
        ),
        (
            map_of(&cat(&[
                &content(&[Token::Some, Token::U8(3)]),
                &tag("Optional"),
            ])),
            AbsentContent::Optional(Some(3)),
        ),
        (
            map_of(&cat(&[&tag("FieldWith"), &content(&[Token::Str("4")])])),
            AbsentContent::FieldWith(4),
        ),
        (
            map_of(&cat(&[&content(&[Token::Str("5")]), &tag("VariantWith")])),
            AbsentContent::VariantWith(5),
        ),
        (
            map_of(&cat(&[&content(&[Token::Unit]), &tag("Whatever")])),
            AbsentContent::Unknown,
        ),
    ]);
    assert_errors::<AbsentContent>(&[
        (map_of(&tag("FieldWith")), "missing field `c`"),
        (map_of(&tag("VariantWith")), "missing field `c`"),
        (
            map_of(&cat(&[&tag("Skipped"), &content(&[Token::U8(1)])])),
            "invalid type: integer `1`, expected unit variant AbsentContent::Skipped",
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "kind", content = "data", rename = "Event")]
enum AdjacentGeneric<T> {
    Value(T),
    Pair(T, T),
    Named { value: T },
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", expecting = "an event")]
enum AdjacentStatic {
    Name(&'static str),
    Named { name: &'static str },
}

#[test]
fn adjacent_renamed_generic_and_static_enums() {
    let head = |variant| {
        [
            Token::Str("kind"),
            Token::UnitVariant {
                name: "Event",
                variant,
            },
            Token::Str("data"),
        ]
    };
    assert_tokens(
        &AdjacentGeneric::Value("v".to_owned()),
        &struct_of("Event", 2, &cat(&[&head("Value"), &[Token::Str("v")]])),
    );
    assert_tokens(
        &AdjacentGeneric::Pair(1u8, 2),
        &struct_of(
            "Event",
            2,
            &cat(&[
                &head("Pair"),
                &[
                    Token::Tuple { len: 2 },
                    Token::U8(1),
                    Token::U8(2),
                    Token::TupleEnd,
                ],
            ]),
        ),
    );
    assert_tokens(
        &AdjacentGeneric::Named { value: 1u8 },
        &struct_of(
            "Event",
            2,
            &cat(&[
                &head("Named"),
                &struct_of("Named", 1, &[Token::Str("value"), Token::U8(1)]),
            ]),
        ),
    );
    // The default text names the type, not its serialized name.
    assert_errors::<AdjacentGeneric<u8>>(&[(
        vec![Token::Unit],
        "invalid type: unit value, expected adjacently tagged enum AdjacentGeneric",
    )]);

    static TAG_FIRST: [Token; 6] = [
        Token::Map { len: None },
        Token::Str("t"),
        Token::Str("Name"),
        Token::Str("c"),
        Token::BorrowedStr("n"),
        Token::MapEnd,
    ];
    assert_de_tokens(&AdjacentStatic::Name("n"), &TAG_FIRST);
    // Buffered content keeps borrowing the input.
    static CONTENT_FIRST: [Token; 9] = [
        Token::Map { len: None },
        Token::Str("c"),
        Token::Map { len: None },
        Token::Str("name"),
        Token::BorrowedStr("m"),
        Token::MapEnd,
        Token::Str("t"),
        Token::Str("Named"),
        Token::MapEnd,
    ];
    assert_de_tokens(&AdjacentStatic::Named { name: "m" }, &CONTENT_FIRST);
    static SEQ: [Token; 4] = [
        Token::Seq { len: Some(2) },
        Token::Str("Name"),
        Token::BorrowedStr("s"),
        Token::SeqEnd,
    ];
    assert_de_tokens(&AdjacentStatic::Name("s"), &SEQ);
    // The tokens must live as long as the values that borrow them.
    let cases = [
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected an event",
        ),
        (seq_of(&[]), "invalid length 0, expected an event"),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Name"),
                Token::Str("c"),
                Token::Str("transient"),
            ]),
            "invalid type: string \"transient\", expected a borrowed string",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<AdjacentStatic>(Vec::leak(tokens), error);
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalEmpty {}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
#[allow(dead_code)]
enum AdjacentAllSkipped {
    #[vorna(skip_deserializing)]
    A(u8),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", deny_unknown_fields)]
enum AdjacentEmpty {}

#[test]
fn tagged_enums_without_readable_variants() {
    let none = "unknown variant `A`, there are no variants";
    assert_errors::<InternalEmpty>(&[
        (map_of(&[Token::Str("t"), Token::Str("A")]), none),
        (map_of(&[]), "missing field `t`"),
    ]);
    let nt = content(&[Token::U8(1)]);
    assert_errors::<AdjacentAllSkipped>(&[
        (map_of(&tag("A")), none),
        (map_of(&cat(&[&tag("A"), &nt])), none),
        (map_of(&cat(&[&nt, &tag("A")])), none),
        (map_of(&nt), "missing field `t`"),
        (seq_of(&[Token::Str("A"), Token::U8(1)]), none),
    ]);
    assert_errors::<AdjacentEmpty>(&[
        (map_of(&tag("A")), none),
        (map_of(&cat(&[&nt, &tag("A")])), none),
        (
            map_of(&[Token::Str("x"), Token::U8(1)]),
            "invalid value: string \"x\", expected \"t\" or \"c\"",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", rename = "Outer")]
enum RenamedUnit {
    #[vorna(rename = "u")]
    Unit,
}

#[test]
fn unit_content_errors_name_the_variant_as_declared() {
    assert_values(&[(
        struct_of("Outer", 1, &[Token::Str("t"), Token::Str("u")]),
        RenamedUnit::Unit,
    )]);
    assert_errors::<RenamedUnit>(&[
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("u"),
                Token::Str("c"),
                Token::U8(1),
            ]),
            "invalid type: integer `1`, expected unit variant RenamedUnit::Unit",
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Unit")]),
            "unknown variant `Unit`, expected `u`",
        ),
    ]);
}
