//! Serialize derives on structs of every shape, checked through the tokens
//! their serializer calls produce.
//!
//! Fields that no serializer reads (skipped ones) would be dead code of the
//! test itself: their structs allow it, which does not reach the generated
//! implementations, so any warning in generated code still fails the build.

#![deny(warnings)]

use std::collections::BTreeMap;
use std::marker::PhantomData;

use vorna::Serializer;
use vorna_derive::Serialize;
use vorna_test::{assert_ser_tokens, Token};

#[derive(Serialize)]
struct Unit;

#[derive(Serialize)]
struct Meters(f64);

#[derive(Serialize)]
struct Rgb(u8, u8, u8);

#[derive(Serialize)]
struct EmptyTuple();

#[derive(Serialize)]
struct Point {
    x: i32,
    y: i32,
}

#[derive(Serialize)]
struct EmptyBraces {}

#[test]
fn every_shape() {
    assert_ser_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_ser_tokens(
        &Meters(1.5),
        &[Token::NewtypeStruct { name: "Meters" }, Token::F64(1.5)],
    );
    assert_ser_tokens(
        &Rgb(1, 2, 3),
        &[
            Token::TupleStruct {
                name: "Rgb",
                len: 3,
            },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &EmptyTuple(),
        &[
            Token::TupleStruct {
                name: "EmptyTuple",
                len: 0,
            },
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &Point { x: 1, y: -2 },
        &[
            Token::Struct {
                name: "Point",
                len: 2,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::Str("y"),
            Token::I32(-2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &EmptyBraces {},
        &[
            Token::Struct {
                name: "EmptyBraces",
                len: 0,
            },
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[vorna(rename = "U")]
struct RenamedUnit;

#[derive(Serialize)]
#[vorna(rename = "M")]
struct RenamedNewtype(u8);

#[derive(Serialize)]
#[vorna(rename = "T2")]
struct RenamedTuple(u8, u8);

#[derive(Serialize)]
#[vorna(rename = "Renamed")]
struct RenamedFields {
    #[vorna(rename = "b")]
    a: u8,
    #[vorna(rename(serialize = "ser_only"))]
    c: u8,
    // Only the deserialize side is renamed: serializing keeps the field name.
    #[vorna(rename(deserialize = "de_only"), alias = "other")]
    d: u8,
    r#type: u8,
}

#[test]
fn explicit_renames() {
    assert_ser_tokens(&RenamedUnit, &[Token::UnitStruct { name: "U" }]);
    assert_ser_tokens(
        &RenamedNewtype(7),
        &[Token::NewtypeStruct { name: "M" }, Token::U8(7)],
    );
    assert_ser_tokens(
        &RenamedTuple(1, 2),
        &[
            Token::TupleStruct { name: "T2", len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &RenamedFields {
            a: 1,
            c: 2,
            d: 3,
            r#type: 4,
        },
        &[
            Token::Struct {
                name: "Renamed",
                len: 4,
            },
            Token::Str("b"),
            Token::U8(1),
            Token::Str("ser_only"),
            Token::U8(2),
            Token::Str("d"),
            Token::U8(3),
            Token::Str("type"),
            Token::U8(4),
            Token::StructEnd,
        ],
    );
}

/// Declares a struct with the four fields of the rename-rule examples under
/// `rename_all = $rule` and checks the serialized keys.
macro_rules! rename_all_case {
    ($rule:tt => $k1:tt $k2:tt $k3:tt $k4:tt) => {{
        #[derive(Serialize)]
        #[vorna(rename_all = $rule)]
        #[allow(non_snake_case)]
        struct Fields {
            field_name: u8,
            level_2_cache: u8,
            _private: u8,
            myField: u8,
        }
        assert_ser_tokens(
            &Fields {
                field_name: 1,
                level_2_cache: 2,
                _private: 3,
                myField: 4,
            },
            &[
                Token::Struct {
                    name: "Fields",
                    len: 4,
                },
                Token::Str($k1),
                Token::U8(1),
                Token::Str($k2),
                Token::U8(2),
                Token::Str($k3),
                Token::U8(3),
                Token::Str($k4),
                Token::U8(4),
                Token::StructEnd,
            ],
        );
    }};
}

#[test]
fn rename_all_rules_on_fields() {
    rename_all_case!("lowercase" => "field_name" "level_2_cache" "_private" "myField");
    rename_all_case!("UPPERCASE" => "FIELD_NAME" "LEVEL_2_CACHE" "_PRIVATE" "MYFIELD");
    rename_all_case!("PascalCase" => "FieldName" "Level2Cache" "Private" "MyField");
    rename_all_case!("camelCase" => "fieldName" "level2Cache" "private" "myField");
    rename_all_case!("snake_case" => "field_name" "level_2_cache" "_private" "myField");
    rename_all_case!("SCREAMING_SNAKE_CASE" => "FIELD_NAME" "LEVEL_2_CACHE" "_PRIVATE" "MYFIELD");
    rename_all_case!("kebab-case" => "field-name" "level-2-cache" "-private" "myField");
    rename_all_case!("SCREAMING-KEBAB-CASE" => "FIELD-NAME" "LEVEL-2-CACHE" "-PRIVATE" "MYFIELD");
}

#[derive(Serialize)]
#[vorna(rename_all(serialize = "kebab-case", deserialize = "UPPERCASE"))]
struct RuleBySide {
    user_id: u8,
    #[vorna(rename = "explicit_wins")]
    other_field: u8,
}

#[derive(Serialize)]
#[vorna(rename_all(deserialize = "UPPERCASE"))]
struct RuleOnDeserializeSideOnly {
    user_id: u8,
}

#[test]
fn rename_all_takes_the_serialize_side_and_spares_explicit_names() {
    assert_ser_tokens(
        &RuleBySide {
            user_id: 1,
            other_field: 2,
        },
        &[
            Token::Struct {
                name: "RuleBySide",
                len: 2,
            },
            Token::Str("user-id"),
            Token::U8(1),
            Token::Str("explicit_wins"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &RuleOnDeserializeSideOnly { user_id: 1 },
        &[
            Token::Struct {
                name: "RuleOnDeserializeSideOnly",
                len: 1,
            },
            Token::Str("user_id"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
}

/// Takes a rule through a `literal` fragment: the value reaches the derive
/// inside an invisible group.
macro_rules! through_fragment {
    ($rule:literal, $rename:expr) => {
        #[derive(Serialize)]
        #[vorna(rename_all = $rule)]
        struct FromFragment {
            first_name: u8,
            #[vorna(rename = $rename)]
            last_name: u8,
        }
    };
}

through_fragment!("camelCase", "surname");

#[test]
fn attribute_values_from_macro_fragments() {
    assert_ser_tokens(
        &FromFragment {
            first_name: 1,
            last_name: 2,
        },
        &[
            Token::Struct {
                name: "FromFragment",
                len: 2,
            },
            Token::Str("firstName"),
            Token::U8(1),
            Token::Str("surname"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
}

/// Stands for a type that cannot be serialized: a field of this type only
/// compiles when the derive leaves the field alone.
struct Opaque;

#[derive(Serialize)]
#[allow(dead_code)]
struct Skips {
    a: u8,
    #[vorna(skip_serializing)]
    b: Opaque,
    #[vorna(skip)]
    c: Opaque,
    #[vorna(skip_deserializing)]
    d: u8,
    e: u8,
}

#[derive(Serialize)]
#[allow(dead_code)]
struct TupleSkips(
    #[vorna(skip_serializing)] Opaque,
    u8,
    #[vorna(skip)] Opaque,
    u8,
);

#[derive(Serialize)]
#[allow(dead_code)]
struct AllSkipped {
    #[vorna(skip_serializing)]
    a: Opaque,
}

#[derive(Serialize)]
#[allow(dead_code)]
struct AllSkippedTuple(#[vorna(skip_serializing)] Opaque, #[vorna(skip)] Opaque);

#[test]
fn skipped_fields_are_left_out_of_values_and_lengths() {
    assert_ser_tokens(
        &Skips {
            a: 1,
            b: Opaque,
            c: Opaque,
            d: 2,
            e: 3,
        },
        &[
            Token::Struct {
                name: "Skips",
                len: 3,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("d"),
            Token::U8(2),
            Token::Str("e"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &TupleSkips(Opaque, 1, Opaque, 2),
        &[
            Token::TupleStruct {
                name: "TupleSkips",
                len: 2,
            },
            Token::U8(1),
            Token::U8(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &AllSkipped { a: Opaque },
        &[
            Token::Struct {
                name: "AllSkipped",
                len: 0,
            },
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &AllSkippedTuple(Opaque, Opaque),
        &[
            Token::TupleStruct {
                name: "AllSkippedTuple",
                len: 0,
            },
            Token::TupleStructEnd,
        ],
    );
}

fn is_zero(n: &u8) -> bool {
    *n == 0
}

#[derive(Serialize)]
struct Predicates {
    #[vorna(skip_serializing_if = "Option::is_none")]
    a: Option<u8>,
    b: u8,
    #[vorna(skip_serializing_if = "is_zero")]
    c: u8,
}

#[derive(Serialize)]
#[allow(dead_code)]
struct TuplePredicates(
    #[vorna(skip_serializing)] Opaque,
    #[vorna(skip_serializing_if = "is_zero")] u8,
    u8,
);

#[derive(Serialize)]
struct OnlyPredicate {
    #[vorna(skip_serializing_if = "Vec::is_empty")]
    items: Vec<u8>,
}

#[test]
fn skip_predicates_decide_at_run_time_and_the_length_follows() {
    // (a, c) and the tokens written.
    let cases: &[(Option<u8>, u8, &[Token])] = &[
        (
            None,
            0,
            &[
                Token::Struct {
                    name: "Predicates",
                    len: 1,
                },
                Token::Str("b"),
                Token::U8(9),
                Token::StructEnd,
            ],
        ),
        (
            Some(1),
            0,
            &[
                Token::Struct {
                    name: "Predicates",
                    len: 2,
                },
                Token::Str("a"),
                Token::Some,
                Token::U8(1),
                Token::Str("b"),
                Token::U8(9),
                Token::StructEnd,
            ],
        ),
        (
            None,
            5,
            &[
                Token::Struct {
                    name: "Predicates",
                    len: 2,
                },
                Token::Str("b"),
                Token::U8(9),
                Token::Str("c"),
                Token::U8(5),
                Token::StructEnd,
            ],
        ),
        (
            Some(1),
            5,
            &[
                Token::Struct {
                    name: "Predicates",
                    len: 3,
                },
                Token::Str("a"),
                Token::Some,
                Token::U8(1),
                Token::Str("b"),
                Token::U8(9),
                Token::Str("c"),
                Token::U8(5),
                Token::StructEnd,
            ],
        ),
    ];
    for &(a, c, tokens) in cases {
        assert_ser_tokens(&Predicates { a, b: 9, c }, tokens);
    }

    assert_ser_tokens(
        &TuplePredicates(Opaque, 0, 2),
        &[
            Token::TupleStruct {
                name: "TuplePredicates",
                len: 1,
            },
            Token::U8(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &TuplePredicates(Opaque, 1, 2),
        &[
            Token::TupleStruct {
                name: "TuplePredicates",
                len: 2,
            },
            Token::U8(1),
            Token::U8(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &OnlyPredicate { items: vec![] },
        &[
            Token::Struct {
                name: "OnlyPredicate",
                len: 0,
            },
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &OnlyPredicate { items: vec![4] },
        &[
            Token::Struct {
                name: "OnlyPredicate",
                len: 1,
            },
            Token::Str("items"),
            Token::Seq { len: Some(1) },
            Token::U8(4),
            Token::SeqEnd,
            Token::StructEnd,
        ],
    );
}

/// Writes a number as its decimal text.
fn as_text<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(&n.to_string())
}

/// Writes an opaque value as a unit.
fn opaque_as_unit<S: Serializer>(_: &Opaque, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

mod text {
    use vorna::Serializer;

    /// The `with` module of a number written as text.
    pub fn serialize<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
        super::as_text(n, serializer)
    }
}

#[derive(Serialize)]
struct WithFunctions {
    #[vorna(serialize_with = "as_text")]
    a: u32,
    #[vorna(with = "text")]
    b: u32,
    // The predicate sees the field itself, the statement the wrapper.
    #[vorna(serialize_with = "as_text", skip_serializing_if = "is_big")]
    c: u32,
    // The field's type needs no Serialize of its own.
    #[vorna(serialize_with = "opaque_as_unit")]
    d: Opaque,
}

fn is_big(n: &u32) -> bool {
    *n > 100
}

#[derive(Serialize)]
struct NewtypeWith(#[vorna(serialize_with = "as_text")] u32);

#[derive(Serialize)]
struct TupleWith(u8, #[vorna(with = "text")] u32);

#[test]
fn serialize_with_on_fields() {
    assert_ser_tokens(
        &WithFunctions {
            a: 1,
            b: 2,
            c: 3,
            d: Opaque,
        },
        &[
            Token::Struct {
                name: "WithFunctions",
                len: 4,
            },
            Token::Str("a"),
            Token::Str("1"),
            Token::Str("b"),
            Token::Str("2"),
            Token::Str("c"),
            Token::Str("3"),
            Token::Str("d"),
            Token::Unit,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &WithFunctions {
            a: 1,
            b: 2,
            c: 300,
            d: Opaque,
        },
        &[
            Token::Struct {
                name: "WithFunctions",
                len: 3,
            },
            Token::Str("a"),
            Token::Str("1"),
            Token::Str("b"),
            Token::Str("2"),
            Token::Str("d"),
            Token::Unit,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &NewtypeWith(12),
        &[
            Token::NewtypeStruct {
                name: "NewtypeWith",
            },
            Token::Str("12"),
        ],
    );
    assert_ser_tokens(
        &TupleWith(1, 2),
        &[
            Token::TupleStruct {
                name: "TupleWith",
                len: 2,
            },
            Token::U8(1),
            Token::Str("2"),
            Token::TupleStructEnd,
        ],
    );
}

#[derive(Serialize)]
#[allow(dead_code)]
struct NewtypeSkipped(#[vorna(skip_serializing)] Opaque);

#[test]
fn a_newtype_whose_field_is_skipped_is_a_unit_struct() {
    assert_ser_tokens(
        &NewtypeSkipped(Opaque),
        &[Token::UnitStruct {
            name: "NewtypeSkipped",
        }],
    );
}

#[derive(Serialize)]
#[vorna(transparent)]
#[allow(dead_code)]
struct Transparent {
    #[vorna(skip_serializing)]
    _a: Opaque,
    b: u16,
    c: PhantomData<Opaque>,
}

#[derive(Serialize)]
#[vorna(transparent)]
struct TransparentTuple(u8);

#[derive(Serialize)]
#[vorna(transparent)]
struct TransparentWith {
    #[vorna(serialize_with = "as_text")]
    a: u32,
}

#[derive(Serialize)]
#[vorna(transparent)]
struct TransparentOfStruct {
    inner: Point,
}

#[test]
fn transparent_containers_are_their_field() {
    assert_ser_tokens(
        &Transparent {
            _a: Opaque,
            b: 3,
            c: PhantomData,
        },
        &[Token::U16(3)],
    );
    assert_ser_tokens(&TransparentTuple(4), &[Token::U8(4)]);
    assert_ser_tokens(&TransparentWith { a: 5 }, &[Token::Str("5")]);
    assert_ser_tokens(
        &TransparentOfStruct {
            inner: Point { x: 1, y: 2 },
        },
        &[
            Token::Struct {
                name: "Point",
                len: 2,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::Str("y"),
            Token::I32(2),
            Token::StructEnd,
        ],
    );
}

#[derive(Clone, Serialize)]
#[vorna(into = "String")]
struct Name {
    first: &'static str,
    last: &'static str,
}

impl From<Name> for String {
    fn from(name: Name) -> String {
        format!("{} {}", name.first, name.last)
    }
}

#[derive(Clone, Serialize)]
#[vorna(into = "u8")]
enum Digit {
    Zero,
    One,
}

impl From<Digit> for u8 {
    fn from(digit: Digit) -> u8 {
        match digit {
            Digit::Zero => 0,
            Digit::One => 1,
        }
    }
}

#[test]
fn into_serializes_a_converted_clone() {
    assert_ser_tokens(
        &Name {
            first: "Ada",
            last: "Lovelace",
        },
        &[Token::Str("Ada Lovelace")],
    );
    assert_ser_tokens(&Digit::Zero, &[Token::U8(0)]);
    assert_ser_tokens(&Digit::One, &[Token::U8(1)]);
}

#[derive(Serialize)]
#[vorna(tag = "type")]
struct Tagged {
    a: u8,
}

#[derive(Serialize)]
#[vorna(tag = "type", rename = "Renamed")]
struct TaggedEmpty {}

#[test]
fn an_internal_tag_on_a_struct_comes_first() {
    assert_ser_tokens(
        &Tagged { a: 1 },
        &[
            Token::Struct {
                name: "Tagged",
                len: 2,
            },
            Token::Str("type"),
            Token::Str("Tagged"),
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &TaggedEmpty {},
        &[
            Token::Struct {
                name: "Renamed",
                len: 1,
            },
            Token::Str("type"),
            Token::Str("Renamed"),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
struct Inner {
    b: u8,
    c: u8,
}

#[derive(Serialize)]
struct Flattened {
    a: u8,
    #[vorna(flatten)]
    inner: Inner,
    #[vorna(flatten)]
    extra: BTreeMap<&'static str, u8>,
    #[vorna(flatten)]
    absent: Option<Inner>,
    d: u8,
}

#[derive(Serialize)]
#[vorna(tag = "kind")]
struct FlattenedAndTagged {
    #[vorna(flatten)]
    inner: Inner,
    #[vorna(skip_serializing_if = "Option::is_none")]
    note: Option<u8>,
}

#[derive(Serialize)]
#[allow(dead_code)]
struct FlattenSkipped {
    a: u8,
    #[vorna(flatten, skip_serializing)]
    inner: Opaque,
}

#[test]
fn flattened_fields_merge_into_one_map() {
    let extra = BTreeMap::from([("x", 10), ("y", 11)]);
    assert_ser_tokens(
        &Flattened {
            a: 1,
            inner: Inner { b: 2, c: 3 },
            extra,
            absent: None,
            d: 4,
        },
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::Str("c"),
            Token::U8(3),
            Token::Str("x"),
            Token::U8(10),
            Token::Str("y"),
            Token::U8(11),
            Token::Str("d"),
            Token::U8(4),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(
        &FlattenedAndTagged {
            inner: Inner { b: 1, c: 2 },
            note: None,
        },
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("FlattenedAndTagged"),
            Token::Str("b"),
            Token::U8(1),
            Token::Str("c"),
            Token::U8(2),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(
        &FlattenedAndTagged {
            inner: Inner { b: 1, c: 2 },
            note: Some(3),
        },
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("FlattenedAndTagged"),
            Token::Str("b"),
            Token::U8(1),
            Token::Str("c"),
            Token::U8(2),
            Token::Str("note"),
            Token::Some,
            Token::U8(3),
            Token::MapEnd,
        ],
    );
    // A flattened field that is skipped does not turn the struct into a map.
    assert_ser_tokens(
        &FlattenSkipped {
            a: 1,
            inner: Opaque,
        },
        &[
            Token::Struct {
                name: "FlattenSkipped",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
    #[vorna(skip_serializing_if = "is_zero")]
    c: u8,
}

#[derive(Serialize)]
#[repr(C, packed(2))]
struct PackedTuple(u8, u64);

#[derive(Serialize)]
#[repr(packed)]
struct PackedNewtype(u64);

#[derive(Serialize)]
#[repr(packed)]
#[vorna(transparent)]
struct PackedTransparent {
    a: u32,
}

#[derive(Serialize)]
#[repr(packed)]
struct PackedWith {
    #[vorna(serialize_with = "as_text")]
    a: u32,
}

#[test]
fn packed_structs_serialize_copies_of_their_fields() {
    assert_ser_tokens(
        &Packed { a: 1, b: 2, c: 0 },
        &[
            Token::Struct {
                name: "Packed",
                len: 2,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U32(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &PackedTuple(1, 2),
        &[
            Token::TupleStruct {
                name: "PackedTuple",
                len: 2,
            },
            Token::U8(1),
            Token::U64(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &PackedNewtype(3),
        &[
            Token::NewtypeStruct {
                name: "PackedNewtype",
            },
            Token::U64(3),
        ],
    );
    assert_ser_tokens(&PackedTransparent { a: 4 }, &[Token::U32(4)]);
    assert_ser_tokens(
        &PackedWith { a: 5 },
        &[
            Token::Struct {
                name: "PackedWith",
                len: 1,
            },
            Token::Str("a"),
            Token::Str("5"),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[deprecated = "use something else"]
struct Deprecated {
    a: u8,
}

#[derive(Serialize)]
#[allow(dead_code, deprecated)]
struct AllowsDeprecated {
    a: Deprecated,
}

#[test]
fn deprecated_items_derive_without_warnings() {
    #[allow(deprecated)]
    let value = AllowsDeprecated {
        a: Deprecated { a: 1 },
    };
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "AllowsDeprecated",
                len: 1,
            },
            Token::Str("a"),
            Token::Struct {
                name: "Deprecated",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
#[vorna(rename = "quote \" backslash \\ newline \n tab \t")]
struct EscapedNames {
    #[vorna(rename = r#"raw "name""#)]
    a: u8,
    #[vorna(rename = "\u{e9}t\u{e9} \u{1F600}")]
    b: u8,
    #[vorna(rename = "nul \0 and \x7f")]
    c: u8,
}

#[test]
fn names_keep_every_character() {
    assert_ser_tokens(
        &EscapedNames { a: 1, b: 2, c: 3 },
        &[
            Token::Struct {
                name: "quote \" backslash \\ newline \n tab \t",
                len: 3,
            },
            Token::Str("raw \"name\""),
            Token::U8(1),
            Token::Str("été 😀"),
            Token::U8(2),
            Token::Str("nul \0 and \x7f"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

/// Attributes that only deserialization reads leave serialization alone:
/// the functions they name do not even exist.
#[derive(Serialize)]
#[vorna(
    deny_unknown_fields,
    default,
    expecting = "a value",
    rename(deserialize = "Other")
)]
struct DeserializeOnly<'a> {
    #[vorna(alias = "first", default = "no_such_default", skip_deserializing)]
    a: u8,
    #[vorna(deserialize_with = "no_such_function", rename(deserialize = "bee"))]
    b: u8,
    #[vorna(borrow)]
    c: &'a str,
}

#[derive(Serialize)]
#[vorna(from = "u8")]
#[allow(dead_code)]
struct ConvertedOnTheWayIn {
    a: u8,
}

#[test]
fn deserialize_only_attributes_change_nothing() {
    assert_ser_tokens(
        &DeserializeOnly { a: 1, b: 2, c: "c" },
        &[
            Token::Struct {
                name: "DeserializeOnly",
                len: 3,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::Str("c"),
            Token::Str("c"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &ConvertedOnTheWayIn { a: 3 },
        &[
            Token::Struct {
                name: "ConvertedOnTheWayIn",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

/// Identifiers beyond ASCII: the rules change only ASCII letters.
#[derive(Serialize)]
#[vorna(rename_all = "UPPERCASE")]
struct Größe {
    länge: u8,
    名前: u8,
}

/// Attributes under `cfg_attr` and fields under `cfg` arrive as the
/// compiler configured them.
#[derive(Serialize)]
struct Configured {
    #[cfg(any())]
    gone: NoSuchType,
    #[cfg_attr(all(), vorna(rename = "kept"))]
    a: u8,
    #[cfg_attr(any(), vorna(skip_serializing))]
    b: u8,
}

#[test]
fn identifiers_and_configuration() {
    assert_ser_tokens(
        &Größe {
            länge: 1, 名前: 2
        },
        &[
            Token::Struct {
                name: "Größe",
                len: 2,
            },
            Token::Str("LäNGE"),
            Token::U8(1),
            Token::Str("名前"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Configured { a: 1, b: 2 },
        &[
            Token::Struct {
                name: "Configured",
                len: 2,
            },
            Token::Str("kept"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
}
