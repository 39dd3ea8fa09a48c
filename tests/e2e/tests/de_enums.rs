//! Deserialize derives on externally tagged enums, and what every tagged
//! representation shares with them: each variant shape in each of the forms
//! the token format reads (variant tokens, `Enum` with an identifier, a name
//! or a one-entry map), variant indices, renames and aliases, skipped
//! variants, `other`, functions that read a variant or its field, generic
//! and borrowing enums, enums without variants, and enums flattened into
//! structs.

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

/// An enum of the named type, then the given identifier and content tokens.
fn enum_of(name: &'static str, rest: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Enum { name }];
    tokens.extend_from_slice(rest);
    tokens
}

/// A map of one entry from `variant` to `content`, as self-describing
/// formats write a variant that is not a unit variant.
fn variant_map(variant: &'static str, content: &[Token]) -> Vec<Token> {
    let mut entry = vec![Token::Str(variant)];
    entry.extend_from_slice(content);
    map_of(&entry)
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum External {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8, b: u16 },
    EmptyTuple(),
    EmptyStruct {},
}

#[test]
fn every_variant_shape_round_trips() {
    let name = "External";
    assert_tokens(
        &External::Unit,
        &[Token::UnitVariant {
            name,
            variant: "Unit",
        }],
    );
    assert_tokens(
        &External::Newtype(1),
        &[
            Token::NewtypeVariant {
                name,
                variant: "Newtype",
            },
            Token::U8(1),
        ],
    );
    assert_tokens(
        &External::Tuple(1, 2),
        &[
            Token::TupleVariant {
                name,
                variant: "Tuple",
                len: 2,
            },
            Token::U8(1),
            Token::U16(2),
            Token::TupleVariantEnd,
        ],
    );
    assert_tokens(
        &External::Struct { a: 1, b: 2 },
        &[
            Token::StructVariant {
                name,
                variant: "Struct",
                len: 2,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U16(2),
            Token::StructVariantEnd,
        ],
    );
    assert_tokens(
        &External::EmptyTuple(),
        &[
            Token::TupleVariant {
                name,
                variant: "EmptyTuple",
                len: 0,
            },
            Token::TupleVariantEnd,
        ],
    );
    assert_tokens(
        &External::EmptyStruct {},
        &[
            Token::StructVariant {
                name,
                variant: "EmptyStruct",
                len: 0,
            },
            Token::StructVariantEnd,
        ],
    );
}

#[test]
fn variants_read_from_enum_tokens_names_and_single_entry_maps() {
    let n = "External";
    assert_values(&[
        // An `Enum` token, the identifier and the content.
        (
            enum_of(n, &[Token::Str("Unit"), Token::Unit]),
            External::Unit,
        ),
        (
            enum_of(n, &[Token::Str("Newtype"), Token::U8(1)]),
            External::Newtype(1),
        ),
        (
            enum_of(n, &[Token::String("Tuple")])
                .into_iter()
                .chain(seq_of(&[Token::U8(1), Token::U16(2)]))
                .collect(),
            External::Tuple(1, 2),
        ),
        (
            enum_of(n, &[Token::BorrowedStr("Struct")])
                .into_iter()
                .chain(map_of(&[
                    Token::Str("b"),
                    Token::U16(2),
                    Token::Str("a"),
                    Token::U8(1),
                ]))
                .collect(),
            External::Struct { a: 1, b: 2 },
        ),
        // A struct variant read from a sequence of its fields.
        (
            enum_of(n, &[Token::Str("Struct")])
                .into_iter()
                .chain(seq_of(&[Token::U8(1), Token::U16(2)]))
                .collect(),
            External::Struct { a: 1, b: 2 },
        ),
        (
            enum_of(n, &[Token::Str("EmptyTuple")])
                .into_iter()
                .chain(seq_of(&[]))
                .collect(),
            External::EmptyTuple(),
        ),
        (
            enum_of(n, &[Token::Str("EmptyStruct")])
                .into_iter()
                .chain(map_of(&[]))
                .collect(),
            External::EmptyStruct {},
        ),
        // The forms of self-describing formats: a unit variant is its name,
        // any other variant a map of one entry.
        (vec![Token::Str("Unit")], External::Unit),
        (
            variant_map("Newtype", &[Token::U8(1)]),
            External::Newtype(1),
        ),
        (
            variant_map("Tuple", &seq_of(&[Token::U8(1), Token::U16(2)])),
            External::Tuple(1, 2),
        ),
        (
            variant_map(
                "Struct",
                &map_of(&[
                    Token::Str("a"),
                    Token::U8(1),
                    Token::Str("b"),
                    Token::U16(2),
                ]),
            ),
            External::Struct { a: 1, b: 2 },
        ),
        (
            variant_map("EmptyStruct", &map_of(&[])),
            External::EmptyStruct {},
        ),
    ]);
}

#[test]
fn variant_indices_count_the_declared_variants() {
    let n = "External";
    assert_values(&[
        (enum_of(n, &[Token::U32(0), Token::Unit]), External::Unit),
        (
            enum_of(n, &[Token::U32(1), Token::U8(7)]),
            External::Newtype(7),
        ),
        (
            enum_of(n, &[Token::U8(2)])
                .into_iter()
                .chain(seq_of(&[Token::U8(1), Token::U16(2)]))
                .collect(),
            External::Tuple(1, 2),
        ),
        (
            enum_of(n, &[Token::U64(5)])
                .into_iter()
                .chain(map_of(&[]))
                .collect(),
            External::EmptyStruct {},
        ),
    ]);
    assert_errors::<External>(&[(
        enum_of(n, &[Token::U32(6), Token::Unit]),
        "invalid value: integer `6`, expected variant index 0 <= i < 6",
    )]);
}

#[test]
fn unknown_variants_and_wrong_shapes_fail() {
    let n = "External";
    assert_errors::<External>(&[
        (
            vec![Token::Str("Other")],
            "unknown variant `Other`, expected one of `Unit`, `Newtype`, `Tuple`, `Struct`, `EmptyTuple`, `EmptyStruct`",
        ),
        // Variant names are matched exactly.
        (
            vec![Token::Str("unit")],
            "unknown variant `unit`, expected one of `Unit`, `Newtype`, `Tuple`, `Struct`, `EmptyTuple`, `EmptyStruct`",
        ),
        // A bare name is a unit variant only.
        (
            vec![Token::Str("Newtype")],
            "invalid type: unit variant, expected newtype variant",
        ),
        (
            vec![Token::Str("Struct")],
            "invalid type: unit variant, expected struct variant",
        ),
        (
            vec![Token::UnitVariant {
                name: n,
                variant: "Tuple",
            }],
            "invalid type: unit variant, expected tuple variant",
        ),
        (
            vec![
                Token::NewtypeVariant {
                    name: n,
                    variant: "Unit",
                },
                Token::U8(1),
            ],
            "invalid type: newtype variant, expected unit variant",
        ),
        (
            variant_map("Newtype", &[Token::Str("x")]),
            "invalid type: string \"x\", expected u8",
        ),
        (
            variant_map("Tuple", &seq_of(&[Token::U8(1)])),
            "invalid length 1, expected tuple variant External::Tuple with 2 elements",
        ),
        (
            variant_map("Struct", &map_of(&[Token::Str("a"), Token::U8(1)])),
            "missing field `b`",
        ),
        (
            variant_map(
                "Struct",
                &map_of(&[
                    Token::Str("a"),
                    Token::U8(1),
                    Token::Str("a"),
                    Token::U8(1),
                ]),
            ),
            "duplicate field `a`",
        ),
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected enum External",
        ),
        (
            map_of(&[]),
            "invalid value: map, expected map with a single key",
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "Renamed", rename_all = "snake_case")]
enum Names {
    FirstVariant,
    #[vorna(rename = "explicit")]
    SecondVariant(u8),
    #[vorna(alias = "third", alias = "3rd")]
    ThirdVariant {
        #[vorna(rename = "f")]
        field: u8,
    },
    #[vorna(rename(serialize = "out", deserialize = "in"))]
    Sides,
}

#[test]
fn renamed_variants_and_their_aliases() {
    assert_tokens(
        &Names::FirstVariant,
        &[Token::UnitVariant {
            name: "Renamed",
            variant: "first_variant",
        }],
    );
    assert_tokens(
        &Names::SecondVariant(1),
        &[
            Token::NewtypeVariant {
                name: "Renamed",
                variant: "explicit",
            },
            Token::U8(1),
        ],
    );
    let third = |variant| variant_map(variant, &map_of(&[Token::Str("f"), Token::U8(3)]));
    assert_values(&[
        (third("third_variant"), Names::ThirdVariant { field: 3 }),
        (third("third"), Names::ThirdVariant { field: 3 }),
        (third("3rd"), Names::ThirdVariant { field: 3 }),
        (vec![Token::Str("in")], Names::Sides),
        // The `Enum` token carries the container's deserialize name.
        (
            enum_of("Renamed", &[Token::Str("first_variant"), Token::Unit]),
            Names::FirstVariant,
        ),
    ]);
    // The expected names list each variant's names sorted, aliases included;
    // the names as declared are not accepted.
    let expected =
        "expected one of `first_variant`, `explicit`, `3rd`, `third`, `third_variant`, `in`";
    assert_errors::<Names>(&[
        (
            vec![Token::Str("FirstVariant")],
            &format!("unknown variant `FirstVariant`, {expected}"),
        ),
        (
            vec![Token::Str("out")],
            &format!("unknown variant `out`, {expected}"),
        ),
        (
            vec![Token::Str("second_variant")],
            &format!("unknown variant `second_variant`, {expected}"),
        ),
    ]);
}

/// Declares an enum with the variants of the rename-rule examples under
/// `rename_all = $rule` and checks that each reads from its renamed name.
macro_rules! variant_rule_case {
    ($rule:tt => $v1:tt $v2:tt $v3:tt) => {{
        #[derive(Deserialize, Debug, PartialEq)]
        #[vorna(rename_all = $rule)]
        #[allow(non_camel_case_types)]
        enum Variants {
            XMLParser,
            VariantName,
            Foo_Bar,
        }
        assert_values(&[
            (vec![Token::Str($v1)], Variants::XMLParser),
            (vec![Token::Str($v2)], Variants::VariantName),
            (vec![Token::Str($v3)], Variants::Foo_Bar),
        ]);
    }};
}

#[test]
fn rename_all_rules_on_variants() {
    variant_rule_case!("lowercase" => "xmlparser" "variantname" "foo_bar");
    variant_rule_case!("UPPERCASE" => "XMLPARSER" "VARIANTNAME" "FOO_BAR");
    variant_rule_case!("PascalCase" => "XMLParser" "VariantName" "Foo_Bar");
    variant_rule_case!("camelCase" => "xMLParser" "variantName" "foo_Bar");
    variant_rule_case!("snake_case" => "x_m_l_parser" "variant_name" "foo__bar");
    variant_rule_case!("SCREAMING_SNAKE_CASE" => "X_M_L_PARSER" "VARIANT_NAME" "FOO__BAR");
    variant_rule_case!("kebab-case" => "x-m-l-parser" "variant-name" "foo--bar");
    variant_rule_case!("SCREAMING-KEBAB-CASE" => "X-M-L-PARSER" "VARIANT-NAME" "FOO--BAR");
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(rename_all_fields = "camelCase")]
enum FieldRules {
    Inherited {
        field_name: u8,
    },
    #[vorna(rename_all = "UPPERCASE")]
    Own {
        field_name: u8,
    },
    #[vorna(rename_all(serialize = "UPPERCASE"))]
    OtherSide {
        field_name: u8,
    },
}

#[test]
fn field_rename_rules_of_struct_variants() {
    let case = |variant, field| variant_map(variant, &map_of(&[Token::Str(field), Token::U8(1)]));
    assert_values(&[
        (
            case("Inherited", "fieldName"),
            FieldRules::Inherited { field_name: 1 },
        ),
        (case("Own", "FIELD_NAME"), FieldRules::Own { field_name: 1 }),
        (
            case("OtherSide", "fieldName"),
            FieldRules::OtherSide { field_name: 1 },
        ),
    ]);
    assert_errors::<FieldRules>(&[(case("Own", "fieldName"), "missing field `FIELD_NAME`")]);
}

/// Stands for a type that cannot be deserialized.
#[derive(Debug, PartialEq)]
struct Opaque;

#[derive(Deserialize, Debug, PartialEq)]
#[allow(dead_code)]
enum Skipped {
    A,
    #[vorna(skip_deserializing)]
    B(Opaque),
    C(u8),
    #[vorna(skip)]
    D {
        x: Opaque,
    },
    E,
}

#[test]
fn skipped_variants_are_refused_by_name_and_not_counted_by_index() {
    assert_values(&[
        (vec![Token::Str("A")], Skipped::A),
        (variant_map("C", &[Token::U8(1)]), Skipped::C(1)),
        (vec![Token::Str("E")], Skipped::E),
        // Indices count the variants that are read: `C` is 1, `E` is 2.
        (
            enum_of("Skipped", &[Token::U32(1), Token::U8(2)]),
            Skipped::C(2),
        ),
        (
            enum_of("Skipped", &[Token::U32(2), Token::Unit]),
            Skipped::E,
        ),
    ]);
    assert_errors::<Skipped>(&[
        (
            vec![Token::Str("B")],
            "unknown variant `B`, expected one of `A`, `C`, `E`",
        ),
        (
            variant_map("D", &map_of(&[])),
            "unknown variant `D`, expected one of `A`, `C`, `E`",
        ),
        (
            enum_of("Skipped", &[Token::U32(3), Token::Unit]),
            "invalid value: integer `3`, expected variant index 0 <= i < 3",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
enum WithOther {
    Known(u8),
    #[vorna(alias = "k")]
    AlsoKnown,
    #[vorna(other)]
    Unknown,
}

#[derive(Deserialize, Debug, PartialEq)]
#[allow(dead_code)]
enum SkippedOther {
    Known,
    #[vorna(other, skip_deserializing)]
    Unknown,
}

#[test]
fn other_takes_every_unknown_name_and_index() {
    assert_values(&[
        (variant_map("Known", &[Token::U8(1)]), WithOther::Known(1)),
        (vec![Token::Str("k")], WithOther::AlsoKnown),
        (vec![Token::Str("Unknown")], WithOther::Unknown),
        (vec![Token::Str("anything")], WithOther::Unknown),
        (vec![Token::Str("")], WithOther::Unknown),
        (
            enum_of("WithOther", &[Token::U32(99), Token::Unit]),
            WithOther::Unknown,
        ),
        (
            enum_of("WithOther", &[Token::Bytes(b"\xff"), Token::Unit]),
            WithOther::Unknown,
        ),
        (
            enum_of("WithOther", &[Token::Bytes(b"Known"), Token::U8(2)]),
            WithOther::Known(2),
        ),
    ]);
    // The content of an unknown variant must still be a unit.
    assert_errors::<WithOther>(&[(
        variant_map("anything", &[Token::U8(1)]),
        "expected token Unit for a unit variant, found U8(1)",
    )]);
    // A skipped `other` variant catches nothing.
    assert_values(&[(vec![Token::Str("Known")], SkippedOther::Known)]);
    assert_errors::<SkippedOther>(&[
        (
            vec![Token::Str("Unknown")],
            "unknown variant `Unknown`, expected `Known`",
        ),
        (
            enum_of("SkippedOther", &[Token::U32(1), Token::Unit]),
            "invalid value: integer `1`, expected variant index 0 <= i < 1",
        ),
    ]);
}

/// Reads a unit variant's content: any string.
fn unit_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(), D::Error> {
    String::deserialize(deserializer).map(drop)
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

/// Numbers as text, for `with`.
mod text {
    use vorna::{Deserialize, Deserializer};

    pub fn deserialize<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
        let text = String::deserialize(deserializer)?;
        text.parse().map_err(vorna::de::Error::custom)
    }
}

#[derive(Deserialize, Debug, PartialEq)]
enum ExternalWith {
    #[vorna(with = "text")]
    Module(u8),
    ModuleField(#[vorna(with = "text")] u8),
    #[vorna(deserialize_with = "unit_from_str")]
    Unit,
    #[vorna(deserialize_with = "u8_from_str")]
    Newtype(u8),
    #[vorna(deserialize_with = "pair_from_str")]
    Tuple(u8, u16),
    #[vorna(deserialize_with = "pair_from_str")]
    Struct {
        a: u8,
        b: u16,
    },
    #[vorna(deserialize_with = "u8_from_str")]
    OneField {
        only: u8,
    },
    FieldWith(#[vorna(deserialize_with = "u8_from_str")] u8),
    TupleFieldWith(u8, #[vorna(deserialize_with = "u8_from_str")] u8),
    StructFieldWith {
        #[vorna(deserialize_with = "u8_from_str")]
        x: u8,
    },
    SkippedField(#[vorna(skip_deserializing)] u8),
}

#[test]
fn functions_that_read_a_variant_or_its_fields() {
    let s = |text| [Token::Str(text)];
    assert_values(&[
        // A variant's function reads the whole content, whatever the shape.
        (variant_map("Unit", &s("anything")), ExternalWith::Unit),
        (variant_map("Newtype", &s("4")), ExternalWith::Newtype(4)),
        (variant_map("Module", &s("8")), ExternalWith::Module(8)),
        (
            variant_map("ModuleField", &s("9")),
            ExternalWith::ModuleField(9),
        ),
        (variant_map("Tuple", &s("1,2")), ExternalWith::Tuple(1, 2)),
        (
            variant_map("Struct", &s("1,2")),
            ExternalWith::Struct { a: 1, b: 2 },
        ),
        (
            variant_map("OneField", &s("9")),
            ExternalWith::OneField { only: 9 },
        ),
        (
            variant_map("FieldWith", &s("5")),
            ExternalWith::FieldWith(5),
        ),
        (
            variant_map("TupleFieldWith", &seq_of(&[Token::U8(1), Token::Str("2")])),
            ExternalWith::TupleFieldWith(1, 2),
        ),
        (
            variant_map(
                "StructFieldWith",
                &map_of(&[Token::Str("x"), Token::Str("6")]),
            ),
            ExternalWith::StructFieldWith { x: 6 },
        ),
        // A newtype variant whose field is skipped reads as a unit variant.
        (
            vec![Token::Str("SkippedField")],
            ExternalWith::SkippedField(0),
        ),
        (
            enum_of("ExternalWith", &[Token::Str("SkippedField"), Token::Unit]),
            ExternalWith::SkippedField(0),
        ),
    ]);
    assert_errors::<ExternalWith>(&[
        (variant_map("Tuple", &s("1")), "no comma"),
        (
            variant_map("Newtype", &[Token::U8(4)]),
            "invalid type: integer `4`, expected a string",
        ),
        (
            variant_map("SkippedField", &[Token::U8(1)]),
            "expected token Unit for a unit variant, found U8(1)",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
enum Generic<T, U> {
    Plain(T),
    Boxed(Box<U>),
    Both { t: T, u: Vec<U> },
    // A skipped field of a parameter's type needs that parameter to have a
    // default, not to be deserializable.
    Skipped(#[vorna(skip_deserializing)] T, u8),
}

/// Parameters used only by skipped variants or in `PhantomData` get no
/// bound: `Unbounded<Opaque, Opaque>` deserializes.
#[derive(Deserialize, Debug, PartialEq)]
enum Unbounded<T, U> {
    Number(u8),
    #[vorna(skip_deserializing)]
    #[allow(dead_code)]
    Skipped(T),
    Marker(std::marker::PhantomData<U>),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(bound(deserialize = "T: Deserialize<'de> + Default"))]
enum ExplicitBound<T> {
    Value(T),
    Default(#[vorna(default)] T, u8),
}

#[derive(Deserialize, Debug, PartialEq)]
enum WithWhere<T>
where
    T: Copy,
{
    Value(T),
    #[vorna(bound = "")]
    Fixed(u8),
}

#[derive(Deserialize, Debug, PartialEq)]
enum Borrowing<'a, 'b: 'a> {
    Str(&'a str),
    #[vorna(borrow)]
    Cow(std::borrow::Cow<'b, str>),
    Fields {
        name: &'a str,
        raw: &'b [u8],
    },
}

#[test]
fn generic_and_borrowing_enums() {
    assert_values::<Generic<u8, String>>(&[
        (variant_map("Plain", &[Token::U8(1)]), Generic::Plain(1)),
        (
            variant_map("Boxed", &[Token::Str("b")]),
            Generic::Boxed(Box::new("b".to_owned())),
        ),
        (
            variant_map(
                "Both",
                &map_of(&[
                    Token::Str("t"),
                    Token::U8(2),
                    Token::Str("u"),
                    Token::Seq { len: Some(1) },
                    Token::Str("x"),
                    Token::SeqEnd,
                ]),
            ),
            Generic::Both {
                t: 2,
                u: vec!["x".to_owned()],
            },
        ),
        (
            variant_map("Skipped", &seq_of(&[Token::U8(3)])),
            Generic::Skipped(0, 3),
        ),
    ]);
    assert_values::<ExplicitBound<String>>(&[
        (
            variant_map("Value", &[Token::Str("v")]),
            ExplicitBound::Value("v".to_owned()),
        ),
        (
            variant_map("Default", &seq_of(&[Token::Str("d"), Token::U8(1)])),
            ExplicitBound::Default("d".to_owned(), 1),
        ),
    ]);
    assert_values::<Unbounded<Opaque, Opaque>>(&[
        (variant_map("Number", &[Token::U8(1)]), Unbounded::Number(1)),
        (
            variant_map("Marker", &[Token::Unit]),
            Unbounded::Marker(std::marker::PhantomData),
        ),
    ]);
    assert_values::<WithWhere<u16>>(&[
        (variant_map("Value", &[Token::U16(1)]), WithWhere::Value(1)),
        (variant_map("Fixed", &[Token::U8(2)]), WithWhere::Fixed(2)),
    ]);

    // Borrowed strings come straight from the input.
    let tokens = &[
        Token::Enum { name: "Borrowing" },
        Token::Str("Str"),
        Token::BorrowedStr("text"),
    ];
    assert_de_tokens(&Borrowing::Str("text"), tokens);
    let tokens = &[
        Token::Enum { name: "Borrowing" },
        Token::Str("Cow"),
        Token::BorrowedStr("cow"),
    ];
    let value = Borrowing::deserialize(&mut vorna_test::Deserializer::new(tokens)).unwrap();
    assert!(matches!(
        value,
        Borrowing::Cow(std::borrow::Cow::Borrowed("cow"))
    ));
    let tokens = &[
        Token::Enum { name: "Borrowing" },
        Token::Str("Fields"),
        Token::Map { len: None },
        Token::Str("raw"),
        Token::BorrowedBytes(b"r"),
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::MapEnd,
    ];
    assert_de_tokens(
        &Borrowing::Fields {
            name: "n",
            raw: b"r",
        },
        tokens,
    );
    assert_de_tokens_error::<Borrowing>(
        &[
            Token::Enum { name: "Borrowing" },
            Token::Str("Str"),
            Token::Str("transient"),
        ],
        "invalid type: string \"transient\", expected a borrowed string",
    );
}

/// Borrows `'static`, so its implementation reads from `'static` input only.
#[derive(Deserialize, Debug, PartialEq)]
enum StaticBorrow {
    Name(&'static str),
    Pair { name: &'static str, n: u8 },
}

#[test]
fn an_enum_borrowing_static_reads_static_input() {
    static TOKENS: [Token; 3] = [
        Token::Enum {
            name: "StaticBorrow",
        },
        Token::Str("Name"),
        Token::BorrowedStr("s"),
    ];
    assert_de_tokens(&StaticBorrow::Name("s"), &TOKENS);
    static PAIR: [Token; 8] = [
        Token::Enum {
            name: "StaticBorrow",
        },
        Token::Str("Pair"),
        Token::Map { len: None },
        Token::Str("n"),
        Token::U8(1),
        Token::Str("name"),
        Token::BorrowedStr("p"),
        Token::MapEnd,
    ];
    assert_de_tokens(&StaticBorrow::Pair { name: "p", n: 1 }, &PAIR);
}

#[derive(Deserialize, Debug, PartialEq)]
enum Empty {}

#[derive(Deserialize, Debug, PartialEq)]
#[allow(dead_code)]
enum AllSkipped {
    #[vorna(skip_deserializing)]
    A,
    #[vorna(skip_deserializing)]
    B(u8),
}

#[test]
fn enums_without_readable_variants_refuse_every_input() {
    assert_errors::<Empty>(&[
        (
            vec![Token::Str("A")],
            "unknown variant `A`, there are no variants",
        ),
        (
            enum_of("Empty", &[Token::U32(0), Token::Unit]),
            "invalid value: integer `0`, expected variant index 0 <= i < 0",
        ),
        (
            vec![Token::U8(0)],
            "invalid type: integer `0`, expected enum Empty",
        ),
    ]);
    assert_errors::<AllSkipped>(&[
        (
            vec![Token::Str("A")],
            "unknown variant `A`, there are no variants",
        ),
        (
            variant_map("B", &[Token::U8(1)]),
            "unknown variant `B`, there are no variants",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "a colour")]
enum Colour {
    Red,
    Green,
}

#[test]
fn expecting_replaces_the_enum_text() {
    assert_values(&[(vec![Token::Str("Green")], Colour::Green)]);
    assert_errors::<Colour>(&[
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected a colour",
        ),
        // The variant identifier keeps its own text.
        (
            enum_of("Colour", &[Token::Bool(true), Token::Unit]),
            "invalid type: boolean `true`, expected variant identifier",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "kind")]
enum Shape {
    Circle { r: u8 },
    Square { side: u8 },
}

#[derive(Deserialize, Debug, PartialEq)]
struct Flattened {
    id: u8,
    #[vorna(flatten)]
    external: External,
    #[vorna(flatten)]
    shape: Shape,
}

#[test]
fn enums_flattened_into_a_struct() {
    assert_values(&[
        (
            map_of(&[
                Token::Str("id"),
                Token::U8(1),
                Token::Str("kind"),
                Token::Str("Circle"),
                Token::Str("Newtype"),
                Token::U8(2),
                Token::Str("r"),
                Token::U8(3),
            ]),
            Flattened {
                id: 1,
                external: External::Newtype(2),
                shape: Shape::Circle { r: 3 },
            },
        ),
        (
            struct_of(
                "Flattened",
                4,
                &[
                    Token::Str("side"),
                    Token::U8(4),
                    Token::Str("Struct"),
                    Token::Map { len: None },
                    Token::Str("a"),
                    Token::U8(1),
                    Token::Str("b"),
                    Token::U16(2),
                    Token::MapEnd,
                    Token::Str("kind"),
                    Token::Str("Square"),
                    Token::Str("id"),
                    Token::U8(5),
                ],
            ),
            Flattened {
                id: 5,
                external: External::Struct { a: 1, b: 2 },
                shape: Shape::Square { side: 4 },
            },
        ),
        (
            map_of(&[
                Token::Str("Unit"),
                Token::Unit,
                Token::Str("id"),
                Token::U8(1),
                Token::Str("kind"),
                Token::Str("Square"),
                Token::Str("side"),
                Token::U8(2),
            ]),
            Flattened {
                id: 1,
                external: External::Unit,
                shape: Shape::Square { side: 2 },
            },
        ),
    ]);
    assert_errors::<Flattened>(&[
        (
            map_of(&[
                Token::Str("id"),
                Token::U8(1),
                Token::Str("kind"),
                Token::Str("Circle"),
                Token::Str("r"),
                Token::U8(3),
            ]),
            "no variant of enum External found in flattened data",
        ),
        (
            map_of(&[
                Token::Str("id"),
                Token::U8(1),
                Token::Str("Newtype"),
                Token::U8(2),
            ]),
            "missing field `kind`",
        ),
    ]);
}

/// `Self` in variant fields names the enum.
#[derive(Deserialize, Debug, PartialEq)]
enum Tree {
    Leaf,
    Node(Box<Self>, Box<Tree>),
}

#[derive(Deserialize, Debug, PartialEq)]
enum WithDeprecated {
    Current,
    #[deprecated = "use Current"]
    Old,
}

#[test]
fn discriminants_recursion_and_deprecated_variants() {
    // Explicit discriminants do not change the variant index, which is the
    // position.
    #[derive(Deserialize, Debug, PartialEq)]
    enum Code {
        First = 10,
        Second = 20,
    }
    assert_values(&[
        (enum_of("Code", &[Token::U32(1), Token::Unit]), Code::Second),
        (enum_of("Code", &[Token::U32(0), Token::Unit]), Code::First),
    ]);
    assert_errors::<Code>(&[(
        enum_of("Code", &[Token::U32(10), Token::Unit]),
        "invalid value: integer `10`, expected variant index 0 <= i < 2",
    )]);
    assert_values(&[(
        variant_map("Node", &seq_of(&[Token::Str("Leaf"), Token::Str("Leaf")])),
        Tree::Node(Box::new(Tree::Leaf), Box::new(Tree::Leaf)),
    )]);
    #[allow(deprecated)]
    let old = WithDeprecated::Old;
    assert_values(&[
        (vec![Token::Str("Old")], old),
        (vec![Token::Str("Current")], WithDeprecated::Current),
    ]);
}

/// Reads a value from a sequence of exactly one element.
fn only_element<'de, D, T>(deserializer: D) -> Result<T, D::Error>
where
    D: Deserializer<'de>,
    T: Deserialize<'de>,
{
    let mut elements = Vec::<T>::deserialize(deserializer)?;
    match elements.len() {
        1 => Ok(elements.remove(0)),
        n => Err(vorna::de::Error::invalid_length(n, &"one element")),
    }
}

/// Fields read by a function get no inferred bound: the bound is written.
#[derive(Deserialize, Debug, PartialEq)]
#[vorna(bound(deserialize = "T: Deserialize<'de>"))]
enum GenericWith<T> {
    #[vorna(deserialize_with = "only_element")]
    Variant(T),
    Field(#[vorna(deserialize_with = "only_element")] T),
    #[vorna(deserialize_with = "only_element")]
    Named {
        value: T,
    },
}

#[test]
fn functions_that_read_generic_variants() {
    let one = |variant| variant_map(variant, &seq_of(&[Token::Str("v")]));
    assert_values::<GenericWith<String>>(&[
        (one("Variant"), GenericWith::Variant("v".to_owned())),
        (one("Field"), GenericWith::Field("v".to_owned())),
        (
            one("Named"),
            GenericWith::Named {
                value: "v".to_owned(),
            },
        ),
    ]);
    assert_errors::<GenericWith<String>>(&[(
        variant_map("Field", &seq_of(&[])),
        "invalid length 0, expected one element",
    )]);
}

#[derive(Deserialize)]
#[vorna(remote = "remote_helper::Shape")]
enum ShapeDef {
    Empty,
    Circle(f64),
    #[vorna(rename = "segment")]
    Segment(f64, f64),
    Rect {
        width: f64,
        height: f64,
    },
}

#[derive(Deserialize)]
#[vorna(remote = "remote_helper::Shape", tag = "t", content = "c")]
enum AdjacentShapeDef {
    Empty,
    Circle(f64),
    Segment(f64, f64),
    Rect { width: f64, height: f64 },
}

#[derive(Deserialize)]
#[vorna(remote = "remote_helper::Shape", untagged)]
enum UntaggedShapeDef {
    Empty,
    Circle(f64),
    Segment(f64, f64),
    Rect { width: f64, height: f64 },
}

#[derive(Deserialize)]
#[vorna(remote = "remote_helper::Either")]
enum EitherDef<L, R> {
    Left(L),
    #[vorna(untagged)]
    Right(R),
}

#[derive(Deserialize, Debug, PartialEq)]
struct Shapes {
    #[vorna(with = "ShapeDef")]
    external: remote_helper::Shape,
    #[vorna(with = "AdjacentShapeDef")]
    adjacent: remote_helper::Shape,
    #[vorna(with = "UntaggedShapeDef")]
    untagged: remote_helper::Shape,
    #[vorna(with = "EitherDef")]
    either: remote_helper::Either<u8, String>,
}

#[test]
fn remote_enums_build_the_remote_type() {
    use remote_helper::{Either, Shape};
    let tokens = cat(&[
        &[Token::Map { len: None }, Token::Str("external")],
        &variant_map("segment", &seq_of(&[Token::F64(1.0), Token::F64(2.0)])),
        &[Token::Str("adjacent")],
        &map_of(&[
            Token::Str("c"),
            Token::Map { len: None },
            Token::Str("height"),
            Token::F64(2.0),
            Token::Str("width"),
            Token::F64(1.0),
            Token::MapEnd,
            Token::Str("t"),
            Token::Str("Rect"),
        ]),
        &[Token::Str("untagged"), Token::F64(3.0)],
        &[Token::Str("either"), Token::Str("right")],
        &[Token::MapEnd],
    ]);
    assert_de_tokens(
        &Shapes {
            external: Shape::Segment(1.0, 2.0),
            adjacent: Shape::Rect {
                width: 1.0,
                height: 2.0,
            },
            untagged: Shape::Circle(3.0),
            either: Either::Right("right".to_owned()),
        },
        &tokens,
    );
    let tokens = cat(&[
        &[
            Token::Map { len: None },
            Token::Str("external"),
            Token::Str("Empty"),
        ],
        &[Token::Str("adjacent")],
        &map_of(&[Token::Str("t"), Token::Str("Empty")]),
        &[Token::Str("untagged"), Token::Unit],
        &[Token::Str("either")],
        &variant_map("Left", &[Token::U8(4)]),
        &[Token::MapEnd],
    ]);
    assert_de_tokens(
        &Shapes {
            external: Shape::Empty,
            adjacent: Shape::Empty,
            untagged: Shape::Empty,
            either: Either::Left(4),
        },
        &tokens,
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
enum StructVariantFields {
    V {
        #[vorna(default)]
        count: u8,
        note: Option<String>,
        #[vorna(alias = "nm")]
        name: String,
    },
}

#[test]
fn fields_of_struct_variants() {
    let v = |entries: &[Token]| variant_map("V", &map_of(entries));
    assert_values(&[
        (
            v(&[Token::Str("nm"), Token::Str("n")]),
            StructVariantFields::V {
                count: 0,
                note: None,
                name: "n".to_owned(),
            },
        ),
        (
            v(&[
                Token::Str("note"),
                Token::Some,
                Token::Str("x"),
                Token::Str("count"),
                Token::U8(2),
                Token::Str("name"),
                Token::Str("n"),
            ]),
            StructVariantFields::V {
                count: 2,
                note: Some("x".to_owned()),
                name: "n".to_owned(),
            },
        ),
    ]);
    assert_errors::<StructVariantFields>(&[
        (
            v(&[
                Token::Str("name"),
                Token::Str("n"),
                Token::Str("z"),
                Token::U8(1),
            ]),
            "unknown field `z`, expected one of `count`, `note`, `name`, `nm`",
        ),
        (
            v(&[Token::Str("count"), Token::U8(1)]),
            "missing field `name`",
        ),
    ]);
}

/// Declares an enum of one struct variant with a flattened map, under the
/// given representation.
macro_rules! flatten_variant {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Deserialize, Debug, PartialEq)]
        $(#[vorna($($repr)+)])?
        enum $name {
            V {
                a: u8,
                #[vorna(flatten)]
                rest: BTreeMap<String, u8>,
            },
        }
    };
}

flatten_variant!(ExternalFlatten);
flatten_variant!(InternalFlatten, tag = "t");
flatten_variant!(AdjacentFlatten, tag = "t", content = "c");
flatten_variant!(UntaggedFlatten, untagged);

#[test]
fn flattened_fields_of_struct_variants_take_the_other_entries() {
    let entries = [
        Token::Str("x"),
        Token::U8(2),
        Token::Str("a"),
        Token::U8(1),
        Token::Str("y"),
        Token::U8(3),
    ];
    let rest = || BTreeMap::from([("x".to_owned(), 2), ("y".to_owned(), 3)]);
    assert_values(&[(
        variant_map("V", &map_of(&entries)),
        ExternalFlatten::V { a: 1, rest: rest() },
    )]);
    // The tag is not among the entries left over.
    assert_values(&[(
        map_of(&cat(&[&[Token::Str("t"), Token::Str("V")], &entries])),
        InternalFlatten::V { a: 1, rest: rest() },
    )]);
    assert_values(&[(
        map_of(&cat(&[
            &[Token::Str("c")],
            &map_of(&entries),
            &[Token::Str("t"), Token::Str("V")],
        ])),
        AdjacentFlatten::V { a: 1, rest: rest() },
    )]);
    assert_values(&[(map_of(&entries), UntaggedFlatten::V { a: 1, rest: rest() })]);
    assert_errors::<ExternalFlatten>(&[(
        variant_map("V", &map_of(&[Token::Str("x"), Token::U8(2)])),
        "missing field `a`",
    )]);
    // Flattened fields need a map: a sequence of the fields is refused.
    assert_errors::<ExternalFlatten>(&[(
        variant_map("V", &seq_of(&[Token::U8(1)])),
        "invalid type: sequence, expected struct variant ExternalFlatten::V",
    )]);
}

/// Enum derives in a module without the prelude, beside items that shadow
/// the prelude's names: the generated code must name what it uses through
/// the runtime.
#[no_implicit_prelude]
mod without_prelude {
    use ::vorna_derive::Deserialize;

    #[allow(dead_code)]
    pub struct Ok;
    #[allow(dead_code)]
    pub struct Err;
    #[allow(dead_code)]
    pub struct Some;
    #[allow(dead_code)]
    pub struct None;
    #[allow(dead_code)]
    pub struct Result;
    #[allow(dead_code)]
    pub struct Option;
    #[allow(dead_code)]
    pub struct PhantomData;
    #[allow(dead_code)]
    pub trait Default {}

    /// Reads a number written as text.
    pub fn from_text<'de, D: ::vorna::Deserializer<'de>>(
        deserializer: D,
    ) -> ::std::result::Result<u8, D::Error> {
        let text: ::std::string::String = ::vorna::Deserialize::deserialize(deserializer)?;
        ::std::str::FromStr::from_str(&text).map_err(<D::Error as ::vorna::de::Error>::custom)
    }

    #[derive(Deserialize, Debug, PartialEq)]
    pub enum External {
        Unit,
        Newtype(u8),
        Tuple(u8, u8),
        Struct {
            a: u8,
            #[vorna(default)]
            b: u8,
        },
        #[vorna(deserialize_with = "from_text")]
        With(u8),
        Skipped(#[vorna(skip_deserializing)] u8),
        #[vorna(untagged)]
        Bare(::std::string::String),
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t")]
    pub enum Internal {
        Unit,
        Struct { a: u8 },
        Skipped(#[vorna(skip_deserializing)] u8),
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t", content = "c")]
    pub enum Adjacent {
        Unit,
        Newtype(::std::option::Option<u8>),
        Struct { a: u8 },
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub enum Untagged<T> {
        Unit,
        Newtype(T),
        Tuple(u8, u8),
        Struct { a: u8 },
    }
}

#[test]
fn enums_derive_without_the_prelude() {
    use without_prelude::{Adjacent, External, Internal, Untagged};
    assert_values(&[
        (vec![Token::Str("Unit")], External::Unit),
        (
            variant_map("Newtype", &[Token::U8(1)]),
            External::Newtype(1),
        ),
        (
            variant_map("Tuple", &seq_of(&[Token::U8(1), Token::U8(2)])),
            External::Tuple(1, 2),
        ),
        (
            variant_map("Struct", &map_of(&[Token::Str("a"), Token::U8(1)])),
            External::Struct { a: 1, b: 0 },
        ),
        (variant_map("With", &[Token::Str("3")]), External::With(3)),
        (vec![Token::Str("Skipped")], External::Skipped(0)),
        (vec![Token::Str("bare")], External::Bare("bare".to_owned())),
    ]);
    assert_values(&[
        (
            map_of(&[Token::Str("t"), Token::Str("Unit")]),
            Internal::Unit,
        ),
        (
            map_of(&[
                Token::Str("a"),
                Token::U8(1),
                Token::Str("t"),
                Token::Str("Struct"),
            ]),
            Internal::Struct { a: 1 },
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Skipped")]),
            Internal::Skipped(0),
        ),
    ]);
    assert_values(&[
        (
            map_of(&[Token::Str("t"), Token::Str("Unit")]),
            Adjacent::Unit,
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Newtype")]),
            Adjacent::Newtype(None),
        ),
        (
            map_of(&cat(&[
                &[Token::Str("c")],
                &map_of(&[Token::Str("a"), Token::U8(1)]),
                &[Token::Str("t"), Token::Str("Struct")],
            ])),
            Adjacent::Struct { a: 1 },
        ),
    ]);
    assert_values::<Untagged<String>>(&[
        (vec![Token::Unit], Untagged::Unit),
        (vec![Token::Str("n")], Untagged::Newtype("n".to_owned())),
        (seq_of(&[Token::U8(1), Token::U8(2)]), Untagged::Tuple(1, 2)),
        (
            map_of(&[Token::Str("a"), Token::U8(1)]),
            Untagged::Struct { a: 1 },
        ),
    ]);
}

/// Enum derives under the stricter lints that some crates turn on: the
/// generated code must pass them too.
#[deny(
    rust_2018_idioms,
    elided_lifetimes_in_paths,
    single_use_lifetimes,
    unused_lifetimes,
    unused_qualifications,
    unused_results,
    trivial_casts,
    trivial_numeric_casts,
    unsafe_code
)]
mod strict_lints {
    use vorna_derive::Deserialize;

    /// Reads a number written as text.
    pub(crate) fn from_text<'de, D: vorna::Deserializer<'de>>(
        deserializer: D,
    ) -> Result<u8, D::Error> {
        let text: String = vorna::Deserialize::deserialize(deserializer)?;
        text.parse().map_err(<D::Error as vorna::de::Error>::custom)
    }

    #[derive(Deserialize, Debug, PartialEq)]
    pub(crate) enum External<'a, T> {
        Unit,
        Borrowed(&'a str),
        Generic(T),
        Struct {
            a: u8,
        },
        #[vorna(deserialize_with = "from_text")]
        With(u8),
        #[vorna(untagged)]
        Bare(u8),
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t")]
    pub(crate) enum Internal<'a> {
        Unit,
        Struct { name: &'a str },
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t", content = "c")]
    pub(crate) enum Adjacent<'a, T> {
        Unit,
        Newtype(T),
        Struct { name: &'a str },
    }

    #[derive(Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub(crate) enum Untagged<'a> {
        Name(&'a str),
        Pair(u8, u8),
    }
}

#[test]
fn enums_derive_under_strict_lints() {
    use strict_lints::{Adjacent, External, Internal, Untagged};
    let tokens = &[
        Token::Map { len: Some(1) },
        Token::Str("Borrowed"),
        Token::BorrowedStr("b"),
        Token::MapEnd,
    ];
    assert_de_tokens(&External::<u8>::Borrowed("b"), tokens);
    assert_de_tokens(&External::<u8>::Bare(1), &[Token::U8(1)]);
    let tokens = &[
        Token::Map { len: None },
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::Str("t"),
        Token::Str("Struct"),
        Token::MapEnd,
    ];
    assert_de_tokens(&Internal::Struct { name: "n" }, tokens);
    let tokens = &[
        Token::Map { len: None },
        Token::Str("t"),
        Token::Str("Newtype"),
        Token::Str("c"),
        Token::U8(2),
        Token::MapEnd,
    ];
    assert_de_tokens(&Adjacent::<u8>::Newtype(2), tokens);
    assert_de_tokens(&Untagged::Name("u"), &[Token::BorrowedStr("u")]);
}
