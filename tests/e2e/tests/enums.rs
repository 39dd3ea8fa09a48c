//! Serialize derives on enums: each representation with each variant shape,
//! renames, skipped variants and fields, custom serialize functions and
//! flattened fields in struct variants.
//!
//! Fields that no serializer reads would be dead code of the test itself:
//! their enums allow it, which does not reach the generated implementations,
//! so a warning in generated code (an unused binding of a skipped field, say)
//! still fails the build.

#![deny(warnings)]

use std::collections::BTreeMap;

use vorna::ser::{Impossible, SerializeStructVariant, SerializeTupleVariant};
use vorna::{Serialize, Serializer};
use vorna_derive::Serialize;
use vorna_test::{assert_ser_tokens, assert_ser_tokens_error, Token};

/// Stands for a type that cannot be serialized.
struct Opaque;

#[derive(Serialize)]
struct Inner {
    b: u8,
    c: u8,
}

fn is_zero(n: &u8) -> bool {
    *n == 0
}

#[derive(Serialize)]
enum External {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8, b: u16 },
    EmptyTuple(),
    EmptyStruct {},
}

#[test]
fn externally_tagged() {
    let name = "External";
    assert_ser_tokens(
        &External::Unit,
        &[Token::UnitVariant {
            name,
            variant: "Unit",
        }],
    );
    assert_ser_tokens(
        &External::Newtype(1),
        &[
            Token::NewtypeVariant {
                name,
                variant: "Newtype",
            },
            Token::U8(1),
        ],
    );
    assert_ser_tokens(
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
    assert_ser_tokens(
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
    assert_ser_tokens(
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
    assert_ser_tokens(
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

#[derive(Serialize)]
#[vorna(tag = "type", rename_all = "snake_case")]
enum Internal {
    Unit,
    NewtypeStruct(Inner),
    NewtypeMap(BTreeMap<&'static str, u8>),
    NewtypeUnit(()),
    NewtypeNumber(u8),
    Struct { a: u8 },
    EmptyStruct {},
}

#[test]
fn internally_tagged() {
    let name = "Internal";
    assert_ser_tokens(
        &Internal::Unit,
        &[
            Token::Struct { name, len: 1 },
            Token::Str("type"),
            Token::Str("unit"),
            Token::StructEnd,
        ],
    );
    // A newtype variant adds the tag to its value's own entries.
    assert_ser_tokens(
        &Internal::NewtypeStruct(Inner { b: 1, c: 2 }),
        &[
            Token::Struct {
                name: "Inner",
                len: 3,
            },
            Token::Str("type"),
            Token::Str("newtype_struct"),
            Token::Str("b"),
            Token::U8(1),
            Token::Str("c"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Internal::NewtypeMap(BTreeMap::from([("k", 3)])),
        &[
            Token::Map { len: Some(2) },
            Token::Str("type"),
            Token::Str("newtype_map"),
            Token::Str("k"),
            Token::U8(3),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(
        &Internal::NewtypeUnit(()),
        &[
            Token::Map { len: Some(1) },
            Token::Str("type"),
            Token::Str("newtype_unit"),
            Token::MapEnd,
        ],
    );
    // The error names the enum and the variant as declared, not renamed.
    assert_ser_tokens_error(
        &Internal::NewtypeNumber(4),
        &[],
        "cannot serialize tagged newtype variant Internal::NewtypeNumber containing an integer",
    );
    assert_ser_tokens(
        &Internal::Struct { a: 5 },
        &[
            Token::Struct { name, len: 2 },
            Token::Str("type"),
            Token::Str("struct"),
            Token::Str("a"),
            Token::U8(5),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Internal::EmptyStruct {},
        &[
            Token::Struct { name, len: 1 },
            Token::Str("type"),
            Token::Str("empty_struct"),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
enum Adjacent {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8 },
    EmptyTuple(),
}

#[test]
fn adjacently_tagged() {
    let name = "Adjacent";
    let tag = |variant| Token::UnitVariant { name, variant };
    assert_ser_tokens(
        &Adjacent::Unit,
        &[
            Token::Struct { name, len: 1 },
            Token::Str("t"),
            tag("Unit"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Adjacent::Newtype(1),
        &[
            Token::Struct { name, len: 2 },
            Token::Str("t"),
            tag("Newtype"),
            Token::Str("c"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Adjacent::Tuple(1, 2),
        &[
            Token::Struct { name, len: 2 },
            Token::Str("t"),
            tag("Tuple"),
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U16(2),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    // The content of a struct variant is named after the variant.
    assert_ser_tokens(
        &Adjacent::Struct { a: 3 },
        &[
            Token::Struct { name, len: 2 },
            Token::Str("t"),
            tag("Struct"),
            Token::Str("c"),
            Token::Struct {
                name: "Struct",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Adjacent::EmptyTuple(),
        &[
            Token::Struct { name, len: 2 },
            Token::Str("t"),
            tag("EmptyTuple"),
            Token::Str("c"),
            Token::Tuple { len: 0 },
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[vorna(untagged)]
enum Untagged {
    Unit,
    Newtype(u8),
    Tuple(u8, u16),
    Struct { a: u8 },
}

#[test]
fn untagged() {
    assert_ser_tokens(&Untagged::Unit, &[Token::Unit]);
    assert_ser_tokens(&Untagged::Newtype(1), &[Token::U8(1)]);
    assert_ser_tokens(
        &Untagged::Tuple(1, 2),
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U16(2),
            Token::TupleEnd,
        ],
    );
    // The struct is named after the enum.
    assert_ser_tokens(
        &Untagged::Struct { a: 3 },
        &[
            Token::Struct {
                name: "Untagged",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
enum ExternalWithUntagged {
    Tagged(u8),
    #[vorna(untagged)]
    Bare(u8),
    #[vorna(untagged)]
    BareStruct {
        x: u8,
    },
}

#[derive(Serialize)]
#[vorna(tag = "t")]
enum InternalWithUntagged {
    Tagged {
        x: u8,
    },
    #[vorna(untagged)]
    Bare(u8),
}

#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
#[allow(dead_code)]
enum AdjacentWithUntagged {
    Tagged(u8),
    #[vorna(untagged)]
    Bare {
        x: u8,
    },
}

#[test]
fn untagged_variants_of_tagged_enums_are_written_bare() {
    assert_ser_tokens(
        &ExternalWithUntagged::Tagged(1),
        &[
            Token::NewtypeVariant {
                name: "ExternalWithUntagged",
                variant: "Tagged",
            },
            Token::U8(1),
        ],
    );
    assert_ser_tokens(&ExternalWithUntagged::Bare(2), &[Token::U8(2)]);
    assert_ser_tokens(
        &ExternalWithUntagged::BareStruct { x: 3 },
        &[
            Token::Struct {
                name: "ExternalWithUntagged",
                len: 1,
            },
            Token::Str("x"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &InternalWithUntagged::Tagged { x: 1 },
        &[
            Token::Struct {
                name: "InternalWithUntagged",
                len: 2,
            },
            Token::Str("t"),
            Token::Str("Tagged"),
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(&InternalWithUntagged::Bare(1), &[Token::U8(1)]);
    assert_ser_tokens(
        &AdjacentWithUntagged::Bare { x: 1 },
        &[
            Token::Struct {
                name: "AdjacentWithUntagged",
                len: 1,
            },
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
}

/// Declares an enum with the variants of the rename-rule examples under
/// `rename_all = $rule` and checks the serialized variant names.
macro_rules! variant_rule_case {
    ($rule:tt => $v1:tt $v2:tt $v3:tt) => {{
        #[derive(Serialize)]
        #[vorna(rename_all = $rule)]
        #[allow(non_camel_case_types)]
        enum Variants {
            XMLParser,
            VariantName,
            Foo_Bar,
        }
        for (value, variant) in [
            (Variants::XMLParser, $v1),
            (Variants::VariantName, $v2),
            (Variants::Foo_Bar, $v3),
        ] {
            assert_ser_tokens(
                &value,
                &[Token::UnitVariant {
                    name: "Variants",
                    variant,
                }],
            );
        }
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

#[derive(Serialize)]
#[vorna(
    rename = "Renamed",
    rename_all = "snake_case",
    rename_all_fields = "camelCase"
)]
enum Renames {
    VariantName {
        field_name: u8,
    },
    #[vorna(rename_all = "UPPERCASE")]
    OwnRule {
        field_name: u8,
    },
    #[vorna(rename_all(deserialize = "UPPERCASE"))]
    OwnRuleOnTheOtherSide {
        field_name: u8,
    },
    #[vorna(rename = "explicit")]
    Explicit {
        #[vorna(rename = "f")]
        field_name: u8,
    },
}

#[test]
fn variant_and_field_renames_in_enums() {
    let cases = [
        (
            Renames::VariantName { field_name: 1 },
            "variant_name",
            "fieldName",
        ),
        (Renames::OwnRule { field_name: 1 }, "own_rule", "FIELD_NAME"),
        (
            Renames::OwnRuleOnTheOtherSide { field_name: 1 },
            "own_rule_on_the_other_side",
            "fieldName",
        ),
        (Renames::Explicit { field_name: 1 }, "explicit", "f"),
    ];
    for (value, variant, field) in cases {
        assert_ser_tokens(
            &value,
            &[
                Token::StructVariant {
                    name: "Renamed",
                    variant,
                    len: 1,
                },
                Token::Str(field),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
        );
    }
}

#[derive(Serialize)]
#[allow(dead_code)]
enum SkippedVariants {
    A,
    #[vorna(skip_serializing)]
    B(Opaque),
    #[vorna(skip)]
    C {
        x: Opaque,
    },
    #[vorna(skip_serializing)]
    D,
    #[vorna(skip_serializing)]
    E(Opaque, Opaque),
    F(u8),
}

#[test]
fn skipped_variants_fail_at_run_time() {
    let cases = [
        (SkippedVariants::B(Opaque), "B"),
        (SkippedVariants::C { x: Opaque }, "C"),
        (SkippedVariants::D, "D"),
        (SkippedVariants::E(Opaque, Opaque), "E"),
    ];
    for (value, variant) in cases {
        assert_ser_tokens_error(
            &value,
            &[],
            &format!("the enum variant SkippedVariants::{variant} cannot be serialized"),
        );
    }
    assert_ser_tokens(
        &SkippedVariants::F(1),
        &[
            Token::NewtypeVariant {
                name: "SkippedVariants",
                variant: "F",
            },
            Token::U8(1),
        ],
    );
}

/// Declares an enum whose newtype variant's one field is skipped, under the
/// given representation: every representation writes it as a unit variant.
macro_rules! newtype_skipped {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        #[allow(dead_code)]
        enum $name {
            V(#[vorna(skip_serializing)] Opaque),
        }
    };
}

newtype_skipped!(ExternalNewtypeSkipped);
newtype_skipped!(InternalNewtypeSkipped, tag = "t");
newtype_skipped!(AdjacentNewtypeSkipped, tag = "t", content = "c");
newtype_skipped!(UntaggedNewtypeSkipped, untagged);

#[test]
fn a_newtype_variant_whose_field_is_skipped_is_a_unit_variant() {
    assert_ser_tokens(
        &ExternalNewtypeSkipped::V(Opaque),
        &[Token::UnitVariant {
            name: "ExternalNewtypeSkipped",
            variant: "V",
        }],
    );
    assert_ser_tokens(
        &InternalNewtypeSkipped::V(Opaque),
        &[
            Token::Struct {
                name: "InternalNewtypeSkipped",
                len: 1,
            },
            Token::Str("t"),
            Token::Str("V"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &AdjacentNewtypeSkipped::V(Opaque),
        &[
            Token::Struct {
                name: "AdjacentNewtypeSkipped",
                len: 1,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentNewtypeSkipped",
                variant: "V",
            },
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(&UntaggedNewtypeSkipped::V(Opaque), &[Token::Unit]);
}

/// Declares an enum with a tuple and a struct variant whose fields are
/// skipped or conditionally skipped, under the given representation.
macro_rules! field_skips {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        #[allow(dead_code)]
        enum $name {
            Struct {
                #[vorna(skip_serializing)]
                a: Opaque,
                b: u8,
                #[vorna(skip_serializing_if = "is_zero")]
                c: u8,
            },
            AllSkipped {
                #[vorna(skip_serializing)]
                a: Opaque,
            },
        }
    };
}

field_skips!(ExternalFieldSkips);
field_skips!(InternalFieldSkips, tag = "t");
field_skips!(AdjacentFieldSkips, tag = "t", content = "c");
field_skips!(UntaggedFieldSkips, untagged);

#[derive(Serialize)]
#[allow(dead_code)]
enum TupleFieldSkips {
    Tuple(
        #[vorna(skip_serializing)] Opaque,
        u8,
        #[vorna(skip_serializing_if = "is_zero")] u8,
    ),
}

#[derive(Serialize)]
#[vorna(untagged)]
#[allow(dead_code)]
enum UntaggedTupleFieldSkips {
    Tuple(
        #[vorna(skip_serializing)] Opaque,
        u8,
        #[vorna(skip_serializing_if = "is_zero")] u8,
    ),
}

#[test]
fn skipped_fields_of_variants_are_left_out_of_values_and_lengths() {
    for (c, len) in [(0, 1), (7, 2)] {
        let fields: &[Token] = if c == 0 {
            &[Token::Str("b"), Token::U8(1)]
        } else {
            &[Token::Str("b"), Token::U8(1), Token::Str("c"), Token::U8(7)]
        };
        let mut external = vec![Token::StructVariant {
            name: "ExternalFieldSkips",
            variant: "Struct",
            len,
        }];
        external.extend_from_slice(fields);
        external.push(Token::StructVariantEnd);
        assert_ser_tokens(
            &ExternalFieldSkips::Struct { a: Opaque, b: 1, c },
            &external,
        );

        let mut internal = vec![
            Token::Struct {
                name: "InternalFieldSkips",
                len: len + 1,
            },
            Token::Str("t"),
            Token::Str("Struct"),
        ];
        internal.extend_from_slice(fields);
        internal.push(Token::StructEnd);
        assert_ser_tokens(
            &InternalFieldSkips::Struct { a: Opaque, b: 1, c },
            &internal,
        );

        let mut adjacent = vec![
            Token::Struct {
                name: "AdjacentFieldSkips",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentFieldSkips",
                variant: "Struct",
            },
            Token::Str("c"),
            Token::Struct {
                name: "Struct",
                len,
            },
        ];
        adjacent.extend_from_slice(fields);
        adjacent.extend([Token::StructEnd, Token::StructEnd]);
        assert_ser_tokens(
            &AdjacentFieldSkips::Struct { a: Opaque, b: 1, c },
            &adjacent,
        );

        let mut untagged = vec![Token::Struct {
            name: "UntaggedFieldSkips",
            len,
        }];
        untagged.extend_from_slice(fields);
        untagged.push(Token::StructEnd);
        assert_ser_tokens(
            &UntaggedFieldSkips::Struct { a: Opaque, b: 1, c },
            &untagged,
        );

        let elements: &[Token] = if c == 0 {
            &[Token::U8(1)]
        } else {
            &[Token::U8(1), Token::U8(7)]
        };
        let mut tuple = vec![Token::TupleVariant {
            name: "TupleFieldSkips",
            variant: "Tuple",
            len,
        }];
        tuple.extend_from_slice(elements);
        tuple.push(Token::TupleVariantEnd);
        assert_ser_tokens(&TupleFieldSkips::Tuple(Opaque, 1, c), &tuple);

        let mut bare = vec![Token::Tuple { len }];
        bare.extend_from_slice(elements);
        bare.push(Token::TupleEnd);
        assert_ser_tokens(&UntaggedTupleFieldSkips::Tuple(Opaque, 1, c), &bare);
    }

    assert_ser_tokens(
        &ExternalFieldSkips::AllSkipped { a: Opaque },
        &[
            Token::StructVariant {
                name: "ExternalFieldSkips",
                variant: "AllSkipped",
                len: 0,
            },
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &InternalFieldSkips::AllSkipped { a: Opaque },
        &[
            Token::Struct {
                name: "InternalFieldSkips",
                len: 1,
            },
            Token::Str("t"),
            Token::Str("AllSkipped"),
            Token::StructEnd,
        ],
    );
}

/// Writes a unit variant as a fixed string.
fn unit_as_str<S: Serializer>(serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("unit")
}

/// Writes two numbers as their sum.
fn sum<S: Serializer>(a: &u8, b: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u16(u16::from(*a) + u16::from(*b))
}

/// Writes a number and an opaque value as a map of one entry.
fn as_map<S: Serializer>(x: &u8, _: &Opaque, serializer: S) -> Result<S::Ok, S::Error> {
    use vorna::ser::SerializeMap;
    let mut map = serializer.serialize_map(Some(1))?;
    map.serialize_entry("x", x)?;
    map.end()
}

/// Writes an opaque value as a unit.
fn opaque_as_unit<S: Serializer>(_: &Opaque, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

/// Writes a number as its decimal text.
fn as_text<S: Serializer>(n: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(&n.to_string())
}

/// Declares an enum whose variants carry custom serialize functions, under
/// the given representation.
macro_rules! variant_with {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        #[allow(dead_code)]
        enum $name {
            #[vorna(serialize_with = "unit_as_str")]
            Unit,
            #[vorna(serialize_with = "sum")]
            Tuple(u8, u8),
            #[vorna(serialize_with = "as_map")]
            Struct { x: u8, y: Opaque },
            #[vorna(serialize_with = "opaque_as_unit")]
            Newtype(Opaque),
            FieldWith(#[vorna(serialize_with = "as_text")] u8),
            TupleFieldWith(u8, #[vorna(serialize_with = "as_text")] u8),
            StructFieldWith {
                #[vorna(serialize_with = "as_text")]
                x: u8,
            },
        }
    };
}

variant_with!(ExternalWith);
variant_with!(AdjacentWith, tag = "t", content = "c");
variant_with!(UntaggedWith, untagged);

#[test]
fn serialize_with_on_variants_and_their_fields() {
    let values = || {
        [
            ExternalWith::Unit,
            ExternalWith::Tuple(1, 2),
            ExternalWith::Struct { x: 3, y: Opaque },
            ExternalWith::Newtype(Opaque),
        ]
    };
    let outputs: [&[Token]; 4] = [
        &[Token::Str("unit")],
        &[Token::U16(3)],
        &[
            Token::Map { len: Some(1) },
            Token::Str("x"),
            Token::U8(3),
            Token::MapEnd,
        ],
        &[Token::Unit],
    ];
    let variants = ["Unit", "Tuple", "Struct", "Newtype"];
    for ((value, output), variant) in values().into_iter().zip(outputs).zip(variants) {
        let mut tokens = vec![Token::NewtypeVariant {
            name: "ExternalWith",
            variant,
        }];
        tokens.extend_from_slice(output);
        assert_ser_tokens(&value, &tokens);

        let adjacent = match value {
            ExternalWith::Unit => AdjacentWith::Unit,
            ExternalWith::Tuple(a, b) => AdjacentWith::Tuple(a, b),
            ExternalWith::Struct { x, y } => AdjacentWith::Struct { x, y },
            _ => AdjacentWith::Newtype(Opaque),
        };
        let mut tokens = vec![
            Token::Struct {
                name: "AdjacentWith",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentWith",
                variant,
            },
            Token::Str("c"),
        ];
        tokens.extend_from_slice(output);
        tokens.push(Token::StructEnd);
        assert_ser_tokens(&adjacent, &tokens);
    }
    let untagged = [
        UntaggedWith::Unit,
        UntaggedWith::Tuple(1, 2),
        UntaggedWith::Struct { x: 3, y: Opaque },
        UntaggedWith::Newtype(Opaque),
    ];
    for (value, output) in untagged.into_iter().zip(outputs) {
        assert_ser_tokens(&value, output);
    }

    assert_ser_tokens(
        &ExternalWith::FieldWith(4),
        &[
            Token::NewtypeVariant {
                name: "ExternalWith",
                variant: "FieldWith",
            },
            Token::Str("4"),
        ],
    );
    assert_ser_tokens(
        &ExternalWith::TupleFieldWith(4, 5),
        &[
            Token::TupleVariant {
                name: "ExternalWith",
                variant: "TupleFieldWith",
                len: 2,
            },
            Token::U8(4),
            Token::Str("5"),
            Token::TupleVariantEnd,
        ],
    );
    assert_ser_tokens(
        &ExternalWith::StructFieldWith { x: 6 },
        &[
            Token::StructVariant {
                name: "ExternalWith",
                variant: "StructFieldWith",
                len: 1,
            },
            Token::Str("x"),
            Token::Str("6"),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &AdjacentWith::FieldWith(4),
        &[
            Token::Struct {
                name: "AdjacentWith",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "AdjacentWith",
                variant: "FieldWith",
            },
            Token::Str("c"),
            Token::Str("4"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(&UntaggedWith::FieldWith(4), &[Token::Str("4")]);
    assert_ser_tokens(
        &UntaggedWith::TupleFieldWith(4, 5),
        &[
            Token::Tuple { len: 2 },
            Token::U8(4),
            Token::Str("5"),
            Token::TupleEnd,
        ],
    );
}

#[derive(Serialize)]
#[vorna(tag = "t")]
enum InternalWith {
    // The function's map gets the tag entry first.
    #[vorna(serialize_with = "as_map")]
    Struct {
        x: u8,
        y: Opaque,
    },
    #[vorna(serialize_with = "unit_as_str")]
    Unit,
    Newtype(#[vorna(serialize_with = "opaque_as_unit")] Opaque),
}

#[test]
fn serialize_with_on_internally_tagged_variants() {
    assert_ser_tokens(
        &InternalWith::Struct { x: 1, y: Opaque },
        &[
            Token::Map { len: Some(2) },
            Token::Str("t"),
            Token::Str("Struct"),
            Token::Str("x"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
    // Even a unit variant goes through the tagged newtype path, which cannot
    // put a tag on a string.
    assert_ser_tokens_error(
        &InternalWith::Unit,
        &[],
        "cannot serialize tagged newtype variant InternalWith::Unit containing a string",
    );
    assert_ser_tokens(
        &InternalWith::Newtype(Opaque),
        &[
            Token::Map { len: Some(1) },
            Token::Str("t"),
            Token::Str("Newtype"),
            Token::MapEnd,
        ],
    );
}

/// Declares an enum with struct variants holding flattened fields, under
/// the given representation.
macro_rules! flatten_variants {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        #[allow(dead_code)]
        enum $name {
            V {
                a: u8,
                #[vorna(flatten)]
                inner: Inner,
                #[vorna(skip_serializing_if = "is_zero")]
                d: u8,
            },
            // A skipped flattened field still selects the map form.
            Skipped {
                a: u8,
                #[vorna(flatten, skip_serializing)]
                inner: Opaque,
            },
            AllSkipped {
                #[vorna(flatten, skip_serializing)]
                inner: Opaque,
            },
        }
    };
}

flatten_variants!(ExternalFlatten);
flatten_variants!(InternalFlatten, tag = "t");
flatten_variants!(AdjacentFlatten, tag = "t", content = "c");
flatten_variants!(UntaggedFlatten, untagged);

#[test]
fn flattened_fields_of_struct_variants() {
    let map = |entries: &[Token]| {
        let mut tokens = vec![Token::Map { len: None }];
        tokens.extend_from_slice(entries);
        tokens.push(Token::MapEnd);
        tokens
    };
    let full = map(&[
        Token::Str("a"),
        Token::U8(1),
        Token::Str("b"),
        Token::U8(2),
        Token::Str("c"),
        Token::U8(3),
        Token::Str("d"),
        Token::U8(4),
    ]);
    let inner = || Inner { b: 2, c: 3 };

    let mut external = vec![Token::NewtypeVariant {
        name: "ExternalFlatten",
        variant: "V",
    }];
    external.extend_from_slice(&full);
    assert_ser_tokens(
        &ExternalFlatten::V {
            a: 1,
            inner: inner(),
            d: 4,
        },
        &external,
    );

    assert_ser_tokens(
        &InternalFlatten::V {
            a: 1,
            inner: inner(),
            d: 0,
        },
        &map(&[
            Token::Str("t"),
            Token::Str("V"),
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::Str("c"),
            Token::U8(3),
        ]),
    );

    let mut adjacent = vec![
        Token::Struct {
            name: "AdjacentFlatten",
            len: 2,
        },
        Token::Str("t"),
        Token::UnitVariant {
            name: "AdjacentFlatten",
            variant: "V",
        },
        Token::Str("c"),
    ];
    adjacent.extend_from_slice(&full);
    adjacent.push(Token::StructEnd);
    assert_ser_tokens(
        &AdjacentFlatten::V {
            a: 1,
            inner: inner(),
            d: 4,
        },
        &adjacent,
    );

    assert_ser_tokens(
        &UntaggedFlatten::V {
            a: 1,
            inner: inner(),
            d: 4,
        },
        &full,
    );

    let mut skipped = vec![Token::NewtypeVariant {
        name: "ExternalFlatten",
        variant: "Skipped",
    }];
    skipped.extend(map(&[Token::Str("a"), Token::U8(1)]));
    assert_ser_tokens(
        &ExternalFlatten::Skipped {
            a: 1,
            inner: Opaque,
        },
        &skipped,
    );
    assert_ser_tokens(
        &UntaggedFlatten::Skipped {
            a: 1,
            inner: Opaque,
        },
        &map(&[Token::Str("a"), Token::U8(1)]),
    );

    let mut empty = vec![Token::NewtypeVariant {
        name: "ExternalFlatten",
        variant: "AllSkipped",
    }];
    empty.extend(map(&[]));
    assert_ser_tokens(&ExternalFlatten::AllSkipped { inner: Opaque }, &empty);
    assert_ser_tokens(&UntaggedFlatten::AllSkipped { inner: Opaque }, &map(&[]));
    assert_ser_tokens(
        &InternalFlatten::AllSkipped { inner: Opaque },
        &map(&[Token::Str("t"), Token::Str("AllSkipped")]),
    );
}

/// A serializer that answers the variant index an enum value hands it, and
/// refuses everything else.
struct VariantIndex;

/// The state of a tuple or struct variant: it keeps the index for `end`.
struct IndexState(u32);

impl SerializeTupleVariant for IndexState {
    type Ok = u32;
    type Error = vorna_test::Error;

    fn serialize_field<T: ?Sized + Serialize>(&mut self, _: &T) -> Result<(), Self::Error> {
        Ok(())
    }

    fn end(self) -> Result<u32, Self::Error> {
        Ok(self.0)
    }
}

impl SerializeStructVariant for IndexState {
    type Ok = u32;
    type Error = vorna_test::Error;

    fn serialize_field<T: ?Sized + Serialize>(
        &mut self,
        _: &'static str,
        _: &T,
    ) -> Result<(), Self::Error> {
        Ok(())
    }

    fn end(self) -> Result<u32, Self::Error> {
        Ok(self.0)
    }
}

/// Refuses a value that is not an enum variant.
fn not_a_variant<T>() -> Result<T, vorna_test::Error> {
    Err(vorna_test::Error::new("not an enum variant"))
}

/// The methods that refuse their value, each taking the given arguments.
macro_rules! refuse {
    ($($method:ident($($arg:ty),*) -> $ret:ty;)*) => {
        $(fn $method(self, $(_: $arg),*) -> Result<$ret, Self::Error> {
            not_a_variant()
        })*
    };
}

impl Serializer for VariantIndex {
    type Ok = u32;
    type Error = vorna_test::Error;
    type SerializeSeq = Impossible<u32, Self::Error>;
    type SerializeTuple = Impossible<u32, Self::Error>;
    type SerializeTupleStruct = Impossible<u32, Self::Error>;
    type SerializeTupleVariant = IndexState;
    type SerializeMap = Impossible<u32, Self::Error>;
    type SerializeStruct = Impossible<u32, Self::Error>;
    type SerializeStructVariant = IndexState;

    refuse! {
        serialize_bool(bool) -> u32;
        serialize_i8(i8) -> u32;
        serialize_i16(i16) -> u32;
        serialize_i32(i32) -> u32;
        serialize_i64(i64) -> u32;
        serialize_u8(u8) -> u32;
        serialize_u16(u16) -> u32;
        serialize_u32(u32) -> u32;
        serialize_u64(u64) -> u32;
        serialize_f32(f32) -> u32;
        serialize_f64(f64) -> u32;
        serialize_char(char) -> u32;
        serialize_str(&str) -> u32;
        serialize_bytes(&[u8]) -> u32;
        serialize_none() -> u32;
        serialize_unit() -> u32;
        serialize_unit_struct(&'static str) -> u32;
        serialize_seq(Option<usize>) -> Self::SerializeSeq;
        serialize_tuple(usize) -> Self::SerializeTuple;
        serialize_tuple_struct(&'static str, usize) -> Self::SerializeTupleStruct;
        serialize_map(Option<usize>) -> Self::SerializeMap;
        serialize_struct(&'static str, usize) -> Self::SerializeStruct;
    }

    fn serialize_some<T: ?Sized + Serialize>(self, _: &T) -> Result<u32, Self::Error> {
        not_a_variant()
    }

    fn serialize_newtype_struct<T: ?Sized + Serialize>(
        self,
        _: &'static str,
        _: &T,
    ) -> Result<u32, Self::Error> {
        not_a_variant()
    }

    fn serialize_unit_variant(
        self,
        _: &'static str,
        index: u32,
        _: &'static str,
    ) -> Result<u32, Self::Error> {
        Ok(index)
    }

    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        _: &'static str,
        index: u32,
        _: &'static str,
        _: &T,
    ) -> Result<u32, Self::Error> {
        Ok(index)
    }

    fn serialize_tuple_variant(
        self,
        _: &'static str,
        index: u32,
        _: &'static str,
        _: usize,
    ) -> Result<IndexState, Self::Error> {
        Ok(IndexState(index))
    }

    fn serialize_struct_variant(
        self,
        _: &'static str,
        index: u32,
        _: &'static str,
        _: usize,
    ) -> Result<IndexState, Self::Error> {
        Ok(IndexState(index))
    }
}

#[derive(Serialize)]
#[allow(dead_code)]
enum Indexed {
    A,
    #[vorna(skip_serializing)]
    Skipped,
    B(u8),
    C(u8, u8),
    #[vorna(rename = "renamed")]
    D {
        x: u8,
    },
    #[vorna(serialize_with = "unit_as_str")]
    E,
    F {
        #[vorna(flatten)]
        inner: Inner,
    },
    #[vorna(untagged)]
    Bare(u8),
}

#[test]
fn variant_indexes_count_every_variant() {
    let cases = [
        (Indexed::A, 0),
        (Indexed::B(1), 2),
        (Indexed::C(1, 2), 3),
        (Indexed::D { x: 1 }, 4),
        (Indexed::E, 5),
        (
            Indexed::F {
                inner: Inner { b: 1, c: 2 },
            },
            6,
        ),
    ];
    for (value, index) in cases {
        assert_eq!(value.serialize(VariantIndex).unwrap(), index);
    }
}

#[derive(Serialize)]
enum Empty {}

#[test]
fn an_enum_without_variants_derives() {
    fn accepts<T: Serialize>() {}
    accepts::<Empty>();
}

#[derive(Serialize)]
enum WithDeprecatedVariant {
    Current(u8),
    #[deprecated = "use Current"]
    Old,
}

#[test]
fn a_deprecated_variant_derives_without_warnings() {
    assert_ser_tokens(
        &WithDeprecatedVariant::Current(1),
        &[
            Token::NewtypeVariant {
                name: "WithDeprecatedVariant",
                variant: "Current",
            },
            Token::U8(1),
        ],
    );
    #[allow(deprecated)]
    let old = WithDeprecatedVariant::Old;
    assert_ser_tokens(
        &old,
        &[Token::UnitVariant {
            name: "WithDeprecatedVariant",
            variant: "Old",
        }],
    );
}

/// Explicit discriminants do not change the variant index, which is the
/// position.
#[derive(Serialize)]
enum Code {
    First = 10,
    Second = 20,
}

/// `Self` in variant fields names the enum.
#[derive(Serialize)]
enum Tree {
    Leaf(u8),
    Node(Box<Self>, Box<Tree>),
}

#[test]
fn discriminants_and_recursion() {
    assert_eq!(Code::First.serialize(VariantIndex).unwrap(), 0);
    assert_eq!(Code::Second.serialize(VariantIndex).unwrap(), 1);
    assert_eq!(Code::First as u8 + Code::Second as u8, 30);
    assert_ser_tokens(
        &Tree::Node(Box::new(Tree::Leaf(1)), Box::new(Tree::Leaf(2))),
        &[
            Token::TupleVariant {
                name: "Tree",
                variant: "Node",
                len: 2,
            },
            Token::NewtypeVariant {
                name: "Tree",
                variant: "Leaf",
            },
            Token::U8(1),
            Token::NewtypeVariant {
                name: "Tree",
                variant: "Leaf",
            },
            Token::U8(2),
            Token::TupleVariantEnd,
        ],
    );
}
