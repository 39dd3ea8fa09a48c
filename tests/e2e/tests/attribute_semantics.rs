//! Attribute paths that the shape-by-shape tests pass by: split renames,
//! several aliases on variants of tagged enums, container and field defaults
//! together, skip predicates and the lengths they announce, transparent
//! wrappers with skipped fields, conversions and their errors, borrowed
//! lifetimes named explicitly, and the exact expected-input texts.

#![deny(warnings)]

use std::borrow::Cow;
use std::fmt;

use vorna::{Deserialize, Deserializer, Serializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{assert_errors, map_of, seq_of, struct_of, tuple_struct_of};
use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token,
};

// ---------------------------------------------------------------------------
// Split renames of enums: variant rules per side, field rules per side.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(
    rename_all(serialize = "kebab-case", deserialize = "SCREAMING_SNAKE_CASE"),
    rename_all_fields(serialize = "PascalCase", deserialize = "camelCase")
)]
enum SplitRules {
    FirstOne {
        field_name: u8,
    },
    #[vorna(rename(serialize = "out", deserialize = "in"))]
    Second {
        other_field: u8,
    },
}

#[test]
fn split_rules_rename_each_side_on_its_own() {
    assert_ser_tokens(
        &SplitRules::FirstOne { field_name: 1 },
        &[
            Token::StructVariant {
                name: "SplitRules",
                variant: "first-one",
                len: 1,
            },
            Token::Str("FieldName"),
            Token::U8(1),
            Token::StructVariantEnd,
        ],
    );
    assert_de_tokens(
        &SplitRules::FirstOne { field_name: 1 },
        &[
            Token::StructVariant {
                name: "SplitRules",
                variant: "FIRST_ONE",
                len: 1,
            },
            Token::Str("fieldName"),
            Token::U8(1),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &SplitRules::Second { other_field: 2 },
        &[
            Token::StructVariant {
                name: "SplitRules",
                variant: "out",
                len: 1,
            },
            Token::Str("OtherField"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
    assert_de_tokens(
        &SplitRules::Second { other_field: 2 },
        &[
            Token::StructVariant {
                name: "SplitRules",
                variant: "in",
                len: 1,
            },
            Token::Str("otherField"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
    assert_errors::<SplitRules>(&[(
        vec![Token::UnitVariant {
            name: "SplitRules",
            variant: "out",
        }],
        "unknown variant `out`, expected `FIRST_ONE` or `in`",
    )]);
}

// ---------------------------------------------------------------------------
// Several aliases on variants of internally and adjacently tagged enums, and
// the `other` variant that takes every unknown tag.

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "kind")]
enum InternalAliases {
    #[vorna(alias = "s", alias = "sq", alias = "box")]
    Square { side: u8 },
    #[vorna(alias = "n")]
    Nothing,
    #[vorna(other)]
    Unknown,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum AdjacentAliases {
    #[vorna(alias = "v", alias = "val")]
    Value(u8),
    #[vorna(other)]
    Unknown,
}

#[test]
fn variant_aliases_and_other_in_tagged_enums() {
    for name in ["Square", "s", "sq", "box"] {
        assert_de_tokens(
            &InternalAliases::Square { side: 3 },
            &map_of(&[
                Token::Str("kind"),
                Token::Str(name),
                Token::Str("side"),
                Token::U8(3),
            ]),
        );
    }
    for name in ["Nothing", "n"] {
        assert_de_tokens(
            &InternalAliases::Nothing,
            &map_of(&[Token::Str("kind"), Token::Str(name)]),
        );
    }
    for name in ["Unknown", "zzz", ""] {
        assert_de_tokens(
            &InternalAliases::Unknown,
            &map_of(&[Token::Str("kind"), Token::Str(name)]),
        );
    }
    for name in ["Value", "v", "val"] {
        assert_de_tokens(
            &AdjacentAliases::Value(4),
            &map_of(&[
                Token::Str("t"),
                Token::Str(name),
                Token::Str("c"),
                Token::U8(4),
            ]),
        );
    }
    assert_de_tokens(
        &AdjacentAliases::Unknown,
        &map_of(&[Token::Str("t"), Token::Str("other")]),
    );
    assert_eq!(
        vorna_json::from_str::<InternalAliases>(r#"{"side":9,"kind":"sq"}"#).unwrap(),
        InternalAliases::Square { side: 9 }
    );
    assert_eq!(
        vorna_json::from_str::<AdjacentAliases>(r#"{"c":7,"t":"val"}"#).unwrap(),
        AdjacentAliases::Value(7)
    );
}

// ---------------------------------------------------------------------------
// Container default with field defaults of both forms.

fn seven() -> u8 {
    7
}

fn base() -> Defaults {
    Defaults {
        plain: 1,
        own: 2,
        path: 3,
        skipped: 4,
        skipped_own: 5,
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(default = "base")]
struct Defaults {
    plain: u8,
    #[vorna(default)]
    own: u8,
    #[vorna(default = "seven")]
    path: u8,
    #[vorna(skip_deserializing)]
    skipped: u8,
    #[vorna(skip_deserializing, default = "seven")]
    skipped_own: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct TupleDefaults(u8, #[vorna(default = "seven")] u8, u8);

impl Default for TupleDefaults {
    fn default() -> Self {
        TupleDefaults(10, 20, 30)
    }
}

#[test]
fn field_defaults_win_over_the_container_default() {
    let filled = Defaults {
        plain: 1,
        own: 0,
        path: 7,
        skipped: 4,
        skipped_own: 7,
    };
    assert_de_tokens(&filled, &struct_of("Defaults", 5, &[]));
    assert_de_tokens(&filled, &seq_of(&[]));
    assert_de_tokens(
        &Defaults {
            plain: 9,
            own: 9,
            path: 9,
            skipped: 4,
            skipped_own: 7,
        },
        &struct_of(
            "Defaults",
            5,
            &[
                Token::Str("plain"),
                Token::U8(9),
                Token::Str("own"),
                Token::U8(9),
                Token::Str("path"),
                Token::U8(9),
            ],
        ),
    );
    // A skipped field's key is not a field name: it is ignored.
    assert_de_tokens(&filled, &map_of(&[Token::Str("skipped"), Token::U8(99)]));
    assert_de_tokens(&Defaults { plain: 8, ..filled }, &seq_of(&[Token::U8(8)]));
    assert_de_tokens(
        &TupleDefaults(10, 7, 30),
        &tuple_struct_of("TupleDefaults", 3, &[]),
    );
    assert_de_tokens(
        &TupleDefaults(1, 7, 30),
        &tuple_struct_of("TupleDefaults", 3, &[Token::U8(1)]),
    );
    assert_de_tokens(
        &TupleDefaults(1, 2, 3),
        &tuple_struct_of(
            "TupleDefaults",
            3,
            &[Token::U8(1), Token::U8(2), Token::U8(3)],
        ),
    );
}

// ---------------------------------------------------------------------------
// Skip predicates: the announced length counts what is written.

fn is_zero(value: &u8) -> bool {
    *value == 0
}

#[derive(Serialize)]
#[allow(dead_code)]
struct TupleSkips(
    u8,
    #[vorna(skip_serializing_if = "is_zero")] u8,
    #[vorna(skip_serializing)] u8,
    #[vorna(skip)] u8,
);

#[derive(Serialize)]
enum VariantSkips {
    Tuple(
        #[vorna(skip_serializing_if = "is_zero")] u8,
        #[vorna(skip)] u8,
        u8,
    ),
    Struct {
        #[vorna(skip_serializing_if = "is_zero")]
        a: u8,
        #[vorna(skip_serializing)]
        b: u8,
        c: u8,
    },
}

#[derive(Serialize)]
#[vorna(tag = "t")]
enum InternalSkips {
    Struct {
        #[vorna(skip_serializing_if = "is_zero")]
        a: u8,
        #[vorna(skip)]
        b: u8,
    },
}

#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
enum AdjacentSkips {
    Tuple(#[vorna(skip_serializing_if = "is_zero")] u8, u8),
    Struct {
        #[vorna(skip_serializing_if = "is_zero")]
        a: u8,
        #[vorna(skip)]
        b: u8,
    },
}

#[test]
fn skip_predicates_shorten_the_announced_length() {
    assert_ser_tokens(
        &TupleSkips(1, 0, 3, 4),
        &tuple_struct_of("TupleSkips", 1, &[Token::U8(1)]),
    );
    assert_ser_tokens(
        &TupleSkips(1, 2, 3, 4),
        &tuple_struct_of("TupleSkips", 2, &[Token::U8(1), Token::U8(2)]),
    );
    assert_ser_tokens(
        &VariantSkips::Tuple(0, 1, 2),
        &[
            Token::TupleVariant {
                name: "VariantSkips",
                variant: "Tuple",
                len: 1,
            },
            Token::U8(2),
            Token::TupleVariantEnd,
        ],
    );
    assert_ser_tokens(
        &VariantSkips::Tuple(5, 1, 2),
        &[
            Token::TupleVariant {
                name: "VariantSkips",
                variant: "Tuple",
                len: 2,
            },
            Token::U8(5),
            Token::U8(2),
            Token::TupleVariantEnd,
        ],
    );
    assert_ser_tokens(
        &VariantSkips::Struct { a: 0, b: 1, c: 2 },
        &[
            Token::StructVariant {
                name: "VariantSkips",
                variant: "Struct",
                len: 1,
            },
            Token::Str("c"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &InternalSkips::Struct { a: 0, b: 1 },
        &[
            Token::Struct {
                name: "InternalSkips",
                len: 1,
            },
            Token::Str("t"),
            Token::Str("Struct"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &InternalSkips::Struct { a: 3, b: 1 },
        &[
            Token::Struct {
                name: "InternalSkips",
                len: 2,
            },
            Token::Str("t"),
            Token::Str("Struct"),
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &AdjacentSkips::Tuple(0, 9),
        &[
            Token::Struct {
                name: "AdjacentSkips",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentSkips",
                variant: "Tuple",
            },
            Token::Str("c"),
            Token::Tuple { len: 1 },
            Token::U8(9),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &AdjacentSkips::Struct { a: 0, b: 9 },
        &[
            Token::Struct {
                name: "AdjacentSkips",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentSkips",
                variant: "Struct",
            },
            Token::Str("c"),
            Token::Struct {
                name: "Struct",
                len: 0,
            },
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

// ---------------------------------------------------------------------------
// Transparent wrappers with fields that are not read.

fn unit_label() -> &'static str {
    "unit"
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct Labelled {
    #[vorna(skip, default = "unit_label")]
    label: &'static str,
    value: u32,
    #[vorna(skip)]
    cache: Vec<u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TupleLabelled(#[vorna(skip)] u8, Option<u8>);

#[test]
fn transparent_reads_and_writes_only_the_kept_field() {
    assert_tokens(
        &Labelled {
            label: "unit",
            value: 5,
            cache: Vec::new(),
        },
        &[Token::U32(5)],
    );
    assert_ser_tokens(
        &Labelled {
            label: "other",
            value: 5,
            cache: vec![1],
        },
        &[Token::U32(5)],
    );
    assert_tokens(&TupleLabelled(0, Some(2)), &[Token::Some, Token::U8(2)]);
    assert_tokens(&TupleLabelled(0, None), &[Token::None]);
    assert_eq!(
        vorna_json::from_str::<Labelled>("12").unwrap(),
        Labelled {
            label: "unit",
            value: 12,
            cache: Vec::new()
        }
    );
}

// ---------------------------------------------------------------------------
// Conversions: into, from, try_from and the error of the fallible one.

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[vorna(into = "u16", try_from = "u16")]
struct Even(u16);

#[derive(Debug)]
struct OddError(u16);

impl fmt::Display for OddError {
    fn fmt(&self, f: &mut fmt::Formatter) -> fmt::Result {
        write!(f, "{} is odd", self.0)
    }
}

impl TryFrom<u16> for Even {
    type Error = OddError;
    fn try_from(value: u16) -> Result<Self, OddError> {
        if value % 2 == 0 {
            Ok(Even(value))
        } else {
            Err(OddError(value))
        }
    }
}

impl From<Even> for u16 {
    fn from(even: Even) -> u16 {
        even.0
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[vorna(from = "Raw<T>", into = "Raw<T>")]
enum Converted<T: Clone> {
    Empty,
    Full(T),
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
struct Raw<T> {
    item: Option<T>,
}

impl<T: Clone> From<Raw<T>> for Converted<T> {
    fn from(raw: Raw<T>) -> Self {
        match raw.item {
            Some(item) => Converted::Full(item),
            None => Converted::Empty,
        }
    }
}

impl<T: Clone> From<Converted<T>> for Raw<T> {
    fn from(converted: Converted<T>) -> Self {
        match converted {
            Converted::Empty => Raw { item: None },
            Converted::Full(item) => Raw { item: Some(item) },
        }
    }
}

#[test]
fn conversions_in_both_directions_and_the_fallible_error() {
    assert_tokens(&Even(4), &[Token::U16(4)]);
    assert_de_tokens_error::<Even>(&[Token::U16(3)], "3 is odd");
    assert_eq!(
        vorna_json::from_str::<Even>("5").unwrap_err().to_string(),
        "5 is odd at line 1 column 1"
    );
    assert_eq!(
        vorna_json::to_string(&vec![Even(2), Even(6)]).unwrap(),
        "[2,6]"
    );
    let raw = |item| {
        struct_of(
            "Raw",
            1,
            &[Token::Str("item")]
                .iter()
                .copied()
                .chain(item)
                .collect::<Vec<_>>(),
        )
    };
    assert_tokens(&Converted::Full(3u8), &raw(vec![Token::Some, Token::U8(3)]));
    assert_tokens(&Converted::<u8>::Empty, &raw(vec![Token::None]));
}

// ---------------------------------------------------------------------------
// Borrowing named lifetimes explicitly.

#[derive(Debug, PartialEq)]
struct Both<'a, 'b> {
    first: &'a str,
    second: &'b str,
}

impl<'de: 'a + 'b, 'a, 'b> Deserialize<'de> for Both<'a, 'b> {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        let (first, second) = <(&'de str, &'de str)>::deserialize(deserializer)?;
        Ok(Both { first, second })
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct Borrows<'a, 'b, 'c> {
    #[vorna(borrow = "'a + 'b")]
    both: Both<'a, 'b>,
    #[vorna(borrow)]
    text: Cow<'c, str>,
    owned: Cow<'c, str>,
}

#[test]
fn explicit_borrows_tie_the_input_to_the_named_lifetimes() {
    let value: Borrows =
        vorna_json::from_str(r#"{"both":["x","y"],"text":"t","owned":"o"}"#).unwrap();
    assert_eq!(
        value.both,
        Both {
            first: "x",
            second: "y"
        }
    );
    assert!(matches!(value.text, Cow::Borrowed("t")));
    assert!(matches!(value.owned, Cow::Owned(_)));
    assert_eq!(value.owned, "o");
}

// ---------------------------------------------------------------------------
// Expected-input texts of the generated visitors, byte for byte.

#[derive(Deserialize, Debug, PartialEq)]
enum Shapes {
    Unit,
    Newtype(u8),
    Tuple(u8, u8),
    Struct { a: u8, b: u8 },
    OneField { only: u8 },
    EmptyTuple(),
    EmptyStruct {},
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct Strict {
    a: u8,
    #[vorna(skip_deserializing)]
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
enum StrictVariants {
    AllSkipped {
        #[vorna(skip_deserializing)]
        x: u8,
    },
    Three {
        a: u8,
        b: u8,
        c: u8,
    },
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "a pair")]
struct ExpectingTuple(u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "one number")]
struct ExpectingNewtype(u8);

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", expecting = "a tagged thing")]
enum ExpectingInternal {
    A,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Untagged {
    Pair(u8, u8),
    Named { a: u8 },
}

#[test]
fn expected_input_texts_of_variants_and_fields() {
    let variant = |name, content: &[Token]| {
        let mut tokens = vec![Token::Enum { name: "Shapes" }, Token::Str(name)];
        tokens.extend_from_slice(content);
        tokens
    };
    assert_errors::<Shapes>(&[
        (
            variant("Tuple", &seq_of(&[Token::U8(1)])),
            "invalid length 1, expected tuple variant Shapes::Tuple with 2 elements",
        ),
        (
            variant("Struct", &seq_of(&[Token::U8(1)])),
            "invalid length 1, expected struct variant Shapes::Struct with 2 elements",
        ),
        (
            variant("OneField", &seq_of(&[])),
            "invalid length 0, expected struct variant Shapes::OneField with 1 element",
        ),
        (
            variant("Struct", &map_of(&[Token::Str("a"), Token::U8(1)])),
            "missing field `b`",
        ),
        (
            variant(
                "Struct",
                &map_of(&[
                    Token::Str("b"),
                    Token::U8(1),
                    Token::Str("b"),
                    Token::U8(1),
                ]),
            ),
            "duplicate field `b`",
        ),
        (
            vec![Token::Enum { name: "Shapes" }, Token::Bool(true)],
            "invalid type: boolean `true`, expected variant identifier",
        ),
        (
            vec![Token::Enum { name: "Shapes" }, Token::U64(7)],
            "invalid value: integer `7`, expected variant index 0 <= i < 7",
        ),
        (
            vec![Token::Str("Nope")],
            "unknown variant `Nope`, expected one of `Unit`, `Newtype`, `Tuple`, `Struct`, `OneField`, `EmptyTuple`, `EmptyStruct`",
        ),
        (
            variant("Struct", &map_of(&[Token::Bool(true), Token::U8(1)])),
            "invalid type: boolean `true`, expected field identifier",
        ),
        // Without `deny_unknown_fields` an unknown index is ignored.
        (
            variant("Struct", &map_of(&[Token::U64(2), Token::U8(1)])),
            "missing field `a`",
        ),
    ]);
    for (json, error) in [
        (
            r#"{"Struct":true}"#,
            "invalid type: boolean `true`, expected struct variant Shapes::Struct",
        ),
        (
            r#"{"Tuple":true}"#,
            "invalid type: boolean `true`, expected tuple variant Shapes::Tuple",
        ),
        (
            r#"{"EmptyTuple":1}"#,
            "invalid type: integer `1`, expected tuple variant Shapes::EmptyTuple",
        ),
        (
            r#"{"EmptyStruct":"x"}"#,
            "invalid type: string \"x\", expected struct variant Shapes::EmptyStruct",
        ),
        (
            r#"{"Newtype":"x"}"#,
            "invalid type: string \"x\", expected u8",
        ),
        (r#"{"Unit":1}"#, "invalid type: integer `1`, expected unit"),
    ] {
        let message = vorna_json::from_str::<Shapes>(json)
            .unwrap_err()
            .to_string();
        assert!(message.starts_with(error), "{json}: {message}");
    }
    assert_errors::<Strict>(&[
        (
            map_of(&[Token::Str("b"), Token::U8(1)]),
            "unknown field `b`, expected `a`",
        ),
        (
            seq_of(&[]),
            "invalid length 0, expected struct Strict with 1 element",
        ),
        (
            map_of(&[Token::U64(1), Token::U8(1)]),
            "invalid value: integer `1`, expected field index 0 <= i < 1",
        ),
    ]);
    let strict = |name, content: &[Token]| {
        let mut tokens = vec![
            Token::Enum {
                name: "StrictVariants",
            },
            Token::Str(name),
        ];
        tokens.extend_from_slice(content);
        tokens
    };
    assert_de_tokens(
        &StrictVariants::AllSkipped { x: 0 },
        &strict("AllSkipped", &map_of(&[])),
    );
    assert_de_tokens(
        &StrictVariants::AllSkipped { x: 0 },
        &strict("AllSkipped", &seq_of(&[])),
    );
    assert_errors::<StrictVariants>(&[
        (
            strict("AllSkipped", &map_of(&[Token::Str("x"), Token::U8(1)])),
            "unknown field `x`, there are no fields",
        ),
        (
            strict("Three", &map_of(&[Token::Str("d"), Token::U8(1)])),
            "unknown field `d`, expected one of `a`, `b`, `c`",
        ),
        (
            strict("Three", &seq_of(&[Token::U8(1)])),
            "invalid length 1, expected struct variant StrictVariants::Three with 3 elements",
        ),
    ]);
    assert_errors::<ExpectingTuple>(&[
        (
            tuple_struct_of("ExpectingTuple", 2, &[Token::U8(1)]),
            "invalid length 1, expected a pair",
        ),
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected a pair",
        ),
    ]);
    assert_errors::<ExpectingNewtype>(&[(seq_of(&[]), "invalid length 0, expected one number")]);
    assert_errors::<ExpectingInternal>(&[
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected a tagged thing",
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("B")]),
            "unknown variant `B`, expected `A`",
        ),
    ]);
    assert_errors::<Untagged>(&[(
        vec![Token::Bool(true)],
        "data did not match any variant of untagged enum Untagged",
    )]);
}

// ---------------------------------------------------------------------------
// Functions on variants of every shape in internally and adjacently tagged
// enums, both directions, through a module given by `with`.

mod as_text {
    use super::*;

    pub fn serialize<S: Serializer>(value: &u8, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str(&value.to_string())
    }

    pub fn deserialize<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
        let text = String::deserialize(deserializer)?;
        text.parse().map_err(vorna::de::Error::custom)
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum AdjacentWith {
    #[vorna(with = "as_text")]
    Newtype(u8),
    Field(#[vorna(with = "as_text")] u8, u8),
    Named {
        #[vorna(with = "as_text")]
        n: u8,
    },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalWith {
    Named {
        #[vorna(with = "as_text")]
        n: u8,
    },
}

#[test]
fn with_modules_on_tagged_variants_round_trip() {
    for (value, json) in [
        (AdjacentWith::Newtype(3), r#"{"t":"Newtype","c":"3"}"#),
        (AdjacentWith::Field(4, 5), r#"{"t":"Field","c":["4",5]}"#),
        (
            AdjacentWith::Named { n: 6 },
            r#"{"t":"Named","c":{"n":"6"}}"#,
        ),
    ] {
        assert_eq!(vorna_json::to_string(&value).unwrap(), json);
        assert_eq!(vorna_json::from_str::<AdjacentWith>(json).unwrap(), value);
    }
    let value = InternalWith::Named { n: 8 };
    let json = r#"{"t":"Named","n":"8"}"#;
    assert_eq!(vorna_json::to_string(&value).unwrap(), json);
    assert_eq!(vorna_json::from_str::<InternalWith>(json).unwrap(), value);
}

// ---------------------------------------------------------------------------
// Container names split per side reach the head tokens of every shape.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename(serialize = "UnitOut", deserialize = "UnitIn"))]
struct SplitUnit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename(serialize = "NewOut", deserialize = "NewIn"))]
struct SplitNewtype(u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename(serialize = "TupleOut", deserialize = "TupleIn"))]
struct SplitTuple(u8, u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename(serialize = "EnumOut", deserialize = "EnumIn"))]
enum SplitEnum {
    #[vorna(rename(deserialize = "v_in"))]
    V,
}

#[test]
fn split_container_names_reach_each_side() {
    assert_ser_tokens(&SplitUnit, &[Token::UnitStruct { name: "UnitOut" }]);
    assert_de_tokens(&SplitUnit, &[Token::UnitStruct { name: "UnitIn" }]);
    assert_ser_tokens(
        &SplitNewtype(1),
        &[Token::NewtypeStruct { name: "NewOut" }, Token::U8(1)],
    );
    assert_de_tokens(
        &SplitNewtype(1),
        &[Token::NewtypeStruct { name: "NewIn" }, Token::U8(1)],
    );
    assert_ser_tokens(
        &SplitTuple(1, 2),
        &tuple_struct_of("TupleOut", 2, &[Token::U8(1), Token::U8(2)]),
    );
    assert_de_tokens(
        &SplitTuple(1, 2),
        &tuple_struct_of("TupleIn", 2, &[Token::U8(1), Token::U8(2)]),
    );
    assert_ser_tokens(
        &SplitEnum::V,
        &[Token::UnitVariant {
            name: "EnumOut",
            variant: "V",
        }],
    );
    assert_de_tokens(
        &SplitEnum::V,
        &[Token::UnitVariant {
            name: "EnumIn",
            variant: "v_in",
        }],
    );
    // The expected-input text names the type, not its serialized name.
    assert_errors::<SplitUnit>(&[(
        vec![Token::Bool(false)],
        "invalid type: boolean `false`, expected unit struct SplitUnit",
    )]);
}

// ---------------------------------------------------------------------------
// Identifier enums written by the user: aliases, indices, `other`, and a
// newtype fallthrough that borrows the unknown name.

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier, rename_all = "camelCase")]
enum Column<'a> {
    #[vorna(alias = "uid", alias = "id")]
    UserId,
    FullName,
    #[vorna(borrow)]
    Extra(&'a str),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum Known {
    #[vorna(alias = "a1", alias = "a2")]
    A,
    #[vorna(other)]
    Rest,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(variant_identifier, rename_all = "SCREAMING-KEBAB-CASE")]
enum Mode {
    #[vorna(alias = "r", alias = "ro")]
    ReadOnly,
    ReadWrite2,
}

#[test]
fn custom_identifiers_with_aliases_and_fallthroughs() {
    for name in ["userId", "uid", "id"] {
        assert_de_tokens(&Column::UserId, &[Token::Str(name)]);
    }
    assert_de_tokens(&Column::FullName, &[Token::Str("fullName")]);
    assert_de_tokens(&Column::UserId, &[Token::U64(0)]);
    assert_de_tokens(&Column::Extra("nick"), &[Token::BorrowedStr("nick")]);
    assert_de_tokens(&Known::A, &[Token::Str("a2")]);
    assert_de_tokens(&Known::Rest, &[Token::Str("Rest")]);
    assert_de_tokens(&Known::Rest, &[Token::U64(9)]);
    assert_de_tokens(&Known::Rest, &[Token::Bytes(b"x")]);
    assert_de_tokens(&Mode::ReadOnly, &[Token::Str("READ-ONLY")]);
    assert_de_tokens(&Mode::ReadOnly, &[Token::Str("ro")]);
    assert_de_tokens(&Mode::ReadWrite2, &[Token::Str("READ-WRITE2")]);
    assert_de_tokens(&Mode::ReadWrite2, &[Token::U64(1)]);
    assert_errors::<Mode>(&[
        (
            vec![Token::Str("ReadOnly")],
            "unknown variant `ReadOnly`, expected one of `READ-ONLY`, `r`, `ro`, `READ-WRITE2`",
        ),
        (
            vec![Token::U64(2)],
            "invalid value: integer `2`, expected variant index 0 <= i < 2",
        ),
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected variant identifier",
        ),
    ]);
}

// ---------------------------------------------------------------------------
// Bounds given by hand, in the one-sided and the split form.

trait Describe {
    fn describe(&self) -> String;
}

impl Describe for u8 {
    fn describe(&self) -> String {
        format!("u8 {}", self)
    }
}

fn describe<T: Describe, S: Serializer>(value: &T, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(&value.describe())
}

fn parse_u8<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(vorna::de::Error::custom)
}

/// Not `Serialize` itself: only the bound given by hand lets the derive
/// compile.
#[derive(Debug, PartialEq)]
struct Opaque;

impl Describe for Opaque {
    fn describe(&self) -> String {
        "opaque".to_owned()
    }
}

impl Default for Opaque {
    fn default() -> Self {
        Opaque
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(bound(serialize = "T: Describe", deserialize = "T: Default"))]
struct Described<T> {
    #[vorna(serialize_with = "describe", skip_deserializing)]
    value: T,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct FieldBounds<T, U> {
    #[vorna(
        bound = "T: Describe + From<u8>",
        serialize_with = "describe",
        deserialize_with = "parse_into"
    )]
    value: T,
    #[vorna(bound(serialize = "U: vorna::Serialize"))]
    other: U,
}

fn parse_into<'de, T: From<u8>, D: Deserializer<'de>>(deserializer: D) -> Result<T, D::Error> {
    parse_u8(deserializer).map(T::from)
}

#[test]
fn bounds_given_by_hand_replace_the_inferred_ones() {
    assert_ser_tokens(
        &Described { value: Opaque },
        &struct_of("Described", 1, &[Token::Str("value"), Token::Str("opaque")]),
    );
    assert_de_tokens(
        &Described { value: Opaque },
        &struct_of("Described", 1, &[]),
    );
    assert_ser_tokens(
        &FieldBounds {
            value: 4u8,
            other: 5u16,
        },
        &struct_of(
            "FieldBounds",
            2,
            &[
                Token::Str("value"),
                Token::Str("u8 4"),
                Token::Str("other"),
                Token::U16(5),
            ],
        ),
    );
    assert_de_tokens(
        &FieldBounds {
            value: 4u8,
            other: 5u16,
        },
        &struct_of(
            "FieldBounds",
            2,
            &[
                Token::Str("value"),
                Token::Str("4"),
                Token::Str("other"),
                Token::U16(5),
            ],
        ),
    );
}

// ---------------------------------------------------------------------------
// Enums without variants in every representation, and newtype variants whose
// field is skipped.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum EmptyInternal {}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum EmptyAdjacent {}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum EmptyUntagged {}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum InternalSkippedNewtype {
    Gone(#[vorna(skip_deserializing)] u8),
    Kept(u8),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum UntaggedSkippedNewtype {
    Kept(u8),
    Gone(#[vorna(skip_deserializing)] u8),
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum AdjacentSkippedNewtype {
    Gone(#[vorna(skip_deserializing)] u8),
}

#[test]
fn empty_enums_and_skipped_newtype_fields() {
    assert_errors::<EmptyInternal>(&[(
        map_of(&[Token::Str("t"), Token::Str("A")]),
        "unknown variant `A`, there are no variants",
    )]);
    assert_errors::<EmptyAdjacent>(&[(
        map_of(&[Token::Str("t"), Token::Str("A")]),
        "unknown variant `A`, there are no variants",
    )]);
    assert_errors::<EmptyUntagged>(&[(
        vec![Token::Unit],
        "data did not match any variant of untagged enum EmptyUntagged",
    )]);
    assert_de_tokens(
        &InternalSkippedNewtype::Gone(0),
        &map_of(&[Token::Str("t"), Token::Str("Gone")]),
    );
    assert_errors::<InternalSkippedNewtype>(&[(
        map_of(&[Token::Str("t"), Token::Str("Kept")]),
        "invalid type: map, expected u8",
    )]);
    assert_de_tokens(&UntaggedSkippedNewtype::Kept(3), &[Token::U8(3)]);
    assert_de_tokens(&UntaggedSkippedNewtype::Gone(0), &[Token::Unit]);
    assert_de_tokens(
        &AdjacentSkippedNewtype::Gone(0),
        &map_of(&[Token::Str("t"), Token::Str("Gone")]),
    );
    assert_eq!(
        vorna_json::from_str::<AdjacentSkippedNewtype>(r#"{"t":"Gone","c":null}"#).unwrap(),
        AdjacentSkippedNewtype::Gone(0)
    );
}

// ---------------------------------------------------------------------------
// A field identifier whose fallthrough borrows into a `Cow`.

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(field_identifier)]
enum CowKey<'a> {
    Known,
    #[vorna(borrow)]
    Other(Cow<'a, str>),
}

#[derive(Deserialize, Debug, PartialEq)]
struct Keyed<'a> {
    #[vorna(borrow)]
    keys: Vec<CowKey<'a>>,
}

#[test]
fn identifier_fallthrough_borrows_from_the_input() {
    let keyed: Keyed = vorna_json::from_str(r#"{"keys":["Known","x","y"]}"#).unwrap();
    assert_eq!(keyed.keys[0], CowKey::Known);
    assert_eq!(keyed.keys[2], CowKey::Other(Cow::Borrowed("y")));
    assert_de_tokens(&CowKey::Other(Cow::Borrowed("k")), &[Token::String("k")]);
    assert_de_tokens(
        &CowKey::Other(Cow::Borrowed("k")),
        &[Token::BorrowedStr("k")],
    );
    assert_de_tokens(&CowKey::Known, &[Token::U64(0)]);
}

// ---------------------------------------------------------------------------
// Defaults and functions together: a field's own default stands in for a
// missing value even when a function reads it.

fn nine() -> u8 {
    9
}

#[derive(Deserialize, Debug, PartialEq)]
struct ReadWithDefaults {
    #[vorna(deserialize_with = "parse_u8", default = "nine")]
    path: u8,
    #[vorna(deserialize_with = "parse_u8", default)]
    plain: u8,
    #[vorna(deserialize_with = "parse_u8")]
    required: u8,
    optional: Option<u8>,
}

#[test]
fn functions_and_defaults_for_missing_values() {
    assert_de_tokens(
        &ReadWithDefaults {
            path: 9,
            plain: 0,
            required: 1,
            optional: None,
        },
        &map_of(&[Token::Str("required"), Token::Str("1")]),
    );
    assert_errors::<ReadWithDefaults>(&[
        (map_of(&[]), "missing field `required`"),
        (
            seq_of(&[Token::Str("1")]),
            // The index counts the read fields before the missing one.
            "invalid length 2, expected struct ReadWithDefaults with 4 elements",
        ),
    ]);
}

// ---------------------------------------------------------------------------
// Adjacently tagged content read as a sequence and as a map in either order.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", rename_all = "lowercase")]
enum Message {
    Ping,
    Text(String),
    Move { x: i8, y: i8 },
}

#[test]
fn adjacent_forms_of_input() {
    for (json, value) in [
        (r#"["ping",null]"#, Message::Ping),
        (r#"["text","hi"]"#, Message::Text("hi".into())),
        (r#"{"c":"hi","t":"text"}"#, Message::Text("hi".into())),
        (
            r#"{"c":{"y":2,"x":1},"t":"move"}"#,
            Message::Move { x: 1, y: 2 },
        ),
        (r#"{"t":"ping","c":null}"#, Message::Ping),
    ] {
        assert_eq!(
            vorna_json::from_str::<Message>(json).unwrap(),
            value,
            "{json}"
        );
    }
    for (json, error) in [
        (r#"{"t":"move"}"#, "missing field `c`"),
        // A sequence always holds the content, even for a unit variant.
        (
            r#"["ping"]"#,
            "invalid length 1, expected adjacently tagged enum Message",
        ),
        // Struct content is read like an untagged struct variant: maps only.
        (
            r#"["move",[1,2]]"#,
            "invalid type: sequence, expected struct variant Message::Move",
        ),
        (r#"{"c":1}"#, "missing field `t`"),
        (
            r#"{"t":"jump","c":1}"#,
            "unknown variant `jump`, expected one of `ping`, `text`, `move`",
        ),
        (r#"{"t":"ping","t":"ping"}"#, "duplicate field `t`"),
    ] {
        let message = vorna_json::from_str::<Message>(json)
            .unwrap_err()
            .to_string();
        assert!(message.starts_with(error), "{json}: {message}");
    }
}

// ---------------------------------------------------------------------------
// The runtime named through another path, on the paths that reach deepest
// into its private module: flattening, untagged content and borrowing.

mod renamed_runtime {
    pub use vorna as inner;
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(crate = "renamed_runtime::inner")]
struct Outer<'a> {
    #[vorna(borrow)]
    name: Cow<'a, str>,
    #[vorna(flatten)]
    rest: Inner,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(crate = "renamed_runtime::inner", untagged)]
enum Inner {
    Pair { a: u8, b: u8 },
    One { a: u8 },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(crate = "renamed_runtime::inner", tag = "t", deny_unknown_fields)]
enum StrictInternal {
    Unit,
    Named {
        x: u8,
    },
    #[vorna(other)]
    Unknown,
}

#[test]
fn runtime_by_another_path_and_strict_internal_tags() {
    let json = r#"{"name":"n","a":1,"b":2}"#;
    let value: Outer = vorna_json::from_str(json).unwrap();
    assert!(matches!(value.name, Cow::Borrowed("n")));
    assert_eq!(value.rest, Inner::Pair { a: 1, b: 2 });
    assert_eq!(vorna_json::to_string(&value).unwrap(), json);
    assert_eq!(
        vorna_json::from_str::<Outer>(r#"{"a":1,"name":"m"}"#)
            .unwrap()
            .rest,
        Inner::One { a: 1 }
    );
    for (json, value) in [
        (r#"{"t":"Unit"}"#, StrictInternal::Unit),
        (r#"{"t":"Named","x":1}"#, StrictInternal::Named { x: 1 }),
        (r#"{"t":"Else"}"#, StrictInternal::Unknown),
    ] {
        assert_eq!(vorna_json::from_str::<StrictInternal>(json).unwrap(), value);
    }
    let error = vorna_json::from_str::<StrictInternal>(r#"{"t":"Named","x":1,"y":2}"#)
        .unwrap_err()
        .to_string();
    assert!(
        error.starts_with("unknown field `y`, expected `x`"),
        "{error}"
    );
}
