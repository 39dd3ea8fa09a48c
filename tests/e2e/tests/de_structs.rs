//! Deserialize derives on structs of every shape: round trips through the
//! token format, and what only input can show: fields in any order, structs
//! read from maps and sequences, unknown, missing and repeated fields,
//! aliases, defaults, skipped fields, functions that read a field, and the
//! expected-input texts of the errors.

#![deny(warnings)]

use std::marker::PhantomData;

use vorna::{Deserialize, Deserializer, Serializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{assert_errors, map_of, seq_of, struct_of, tuple_struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Meters(f64);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Rgb(u8, u8, u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyTuple();

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Point {
    x: i32,
    y: i32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyBraces {}

#[test]
fn every_shape_round_trips() {
    assert_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_tokens(
        &Meters(1.5),
        &[Token::NewtypeStruct { name: "Meters" }, Token::F64(1.5)],
    );
    assert_tokens(
        &Rgb(1, 2, 3),
        &tuple_struct_of("Rgb", 3, &[Token::U8(1), Token::U8(2), Token::U8(3)]),
    );
    assert_tokens(&EmptyTuple(), &tuple_struct_of("EmptyTuple", 0, &[]));
    assert_tokens(
        &Point { x: 1, y: -2 },
        &struct_of(
            "Point",
            2,
            &[
                Token::Str("x"),
                Token::I32(1),
                Token::Str("y"),
                Token::I32(-2),
            ],
        ),
    );
    assert_tokens(&EmptyBraces {}, &struct_of("EmptyBraces", 0, &[]));
}

#[test]
fn structs_read_fields_in_any_order_from_maps_and_sequences() {
    let point = Point { x: 1, y: -2 };
    let reversed = [
        Token::Str("y"),
        Token::I32(-2),
        Token::Str("x"),
        Token::I32(1),
    ];
    assert_de_tokens(&point, &struct_of("Point", 2, &reversed));
    assert_de_tokens(&point, &map_of(&reversed));
    assert_de_tokens(&point, &seq_of(&[Token::I32(1), Token::I32(-2)]));

    // A key in every form the format has: the strings and bytes in their
    // three forms, and the field's position as any unsigned integer.
    let keys: [(Token, Token); 5] = [
        (Token::BorrowedStr("x"), Token::String("y")),
        (Token::Bytes(b"x"), Token::BorrowedBytes(b"y")),
        (Token::ByteBuf(b"x"), Token::Str("y")),
        (Token::U8(0), Token::U64(1)),
        (Token::U32(0), Token::U16(1)),
    ];
    for (x, y) in keys {
        assert_de_tokens(&point, &map_of(&[y, Token::I32(-2), x, Token::I32(1)]));
    }

    assert_de_tokens(
        &Rgb(1, 2, 3),
        &seq_of(&[Token::U8(1), Token::U8(2), Token::U8(3)]),
    );
    assert_de_tokens(
        &Rgb(1, 2, 3),
        &[
            Token::Tuple { len: 3 },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::TupleEnd,
        ],
    );
    assert_de_tokens(&Meters(2.5), &[Token::F64(2.5)]);
    assert_de_tokens(&Meters(2.5), &seq_of(&[Token::F64(2.5)]));
    assert_de_tokens(&Unit, &[Token::Unit]);
    assert_de_tokens(&EmptyTuple(), &seq_of(&[]));
    assert_de_tokens(&EmptyBraces {}, &map_of(&[]));
    assert_de_tokens(&EmptyBraces {}, &seq_of(&[]));
}

#[test]
fn unknown_fields_are_skipped_with_their_values() {
    let nested = [
        Token::Str("z"),
        Token::Seq { len: None },
        Token::Map { len: Some(1) },
        Token::Str("x"),
        Token::I32(9),
        Token::MapEnd,
        Token::SeqEnd,
    ];
    let mut entries = nested.to_vec();
    entries.extend([
        Token::Str("y"),
        Token::I32(2),
        // A position that no field has is an unknown key too.
        Token::U64(7),
        Token::Str("seven"),
        Token::Str("x"),
        Token::I32(1),
        Token::Str("X"),
        Token::Unit,
    ]);
    assert_de_tokens(&Point { x: 1, y: 2 }, &struct_of("Point", 5, &entries));
    assert_de_tokens(&EmptyBraces {}, &struct_of("EmptyBraces", 1, &nested));
}

#[test]
fn missing_repeated_and_mistyped_input_is_refused() {
    let x = [Token::Str("x"), Token::I32(1)];
    let y = [Token::Str("y"), Token::I32(2)];
    assert_errors::<Point>(&[
        (struct_of("Point", 1, &x), "missing field `y`"),
        // Absent fields are reported in declaration order.
        (map_of(&[]), "missing field `x`"),
        (map_of(&[x, x].concat()), "duplicate field `x`"),
        (map_of(&[y, x, y].concat()), "duplicate field `y`"),
        (
            seq_of(&[Token::I32(1)]),
            "invalid length 1, expected struct Point with 2 elements",
        ),
        (
            seq_of(&[]),
            "invalid length 0, expected struct Point with 2 elements",
        ),
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected struct Point",
        ),
        (
            map_of(&[Token::Bool(true), Token::I32(1)]),
            "invalid type: boolean `true`, expected field identifier",
        ),
        (
            map_of(&[Token::Str("x"), Token::Str("1")]),
            "invalid type: string \"1\", expected i32",
        ),
    ]);
    assert_errors::<Rgb>(&[
        (
            seq_of(&[Token::U8(1), Token::U8(2)]),
            "invalid length 2, expected tuple struct Rgb with 3 elements",
        ),
        (
            vec![Token::Str("red")],
            "invalid type: string \"red\", expected tuple struct Rgb",
        ),
    ]);
    assert_errors::<Meters>(&[(
        seq_of(&[]),
        "invalid length 0, expected tuple struct Meters with 1 element",
    )]);
    assert_errors::<EmptyTuple>(&[(
        map_of(&[]),
        "invalid type: map, expected tuple struct EmptyTuple",
    )]);
    assert_errors::<Unit>(&[(
        vec![Token::U8(1)],
        "invalid type: integer `1`, expected unit struct Unit",
    )]);
    assert_errors::<EmptyBraces>(&[(
        vec![Token::Unit],
        "invalid type: unit value, expected struct EmptyBraces",
    )]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct Strict {
    a: u8,
    #[vorna(alias = "a_b")]
    b: u8,
    #[vorna(skip_deserializing)]
    c: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictOne {
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictTwo {
    a: u8,
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictEmpty {}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictAllSkipped {
    #[vorna(skip_deserializing)]
    a: u8,
}

#[test]
fn deny_unknown_fields_names_the_accepted_fields() {
    let known = [
        Token::Str("a"),
        Token::U8(1),
        Token::Str("a_b"),
        Token::U8(2),
    ];
    assert_de_tokens(&Strict { a: 1, b: 2, c: 0 }, &map_of(&known));
    assert_de_tokens(
        &Strict { a: 1, b: 2, c: 0 },
        &map_of(&[Token::U8(1), Token::U8(2), Token::U64(0), Token::U8(1)]),
    );
    let unknown = |key: Token| map_of(&[known[0], known[1], key, Token::U8(3)]);
    assert_errors::<Strict>(&[
        // The name of a skipped field is unknown: each entry lists its
        // names in byte order, the entries in field order.
        (
            unknown(Token::Str("c")),
            "unknown field `c`, expected one of `a`, `a_b`, `b`",
        ),
        (
            unknown(Token::Bytes(b"x\xff")),
            "unknown field `x\u{fffd}`, expected one of `a`, `a_b`, `b`",
        ),
        (
            unknown(Token::U8(2)),
            "invalid value: integer `2`, expected field index 0 <= i < 2",
        ),
        (
            map_of(&[
                Token::Str("b"),
                Token::U8(1),
                Token::Str("a_b"),
                Token::U8(2),
            ]),
            "duplicate field `b`",
        ),
    ]);
    assert_errors::<StrictOne>(&[(unknown(Token::Str("x")), "unknown field `x`, expected `a`")]);
    assert_errors::<StrictTwo>(&[(
        map_of(&[Token::Str("x"), Token::U8(3)]),
        "unknown field `x`, expected `a` or `b`",
    )]);
    let x = [Token::Str("x"), Token::U8(3)];
    assert_errors::<StrictEmpty>(&[
        (map_of(&x), "unknown field `x`, there are no fields"),
        (
            struct_of("StrictEmpty", 1, &x),
            "unknown field `x`, there are no fields",
        ),
    ]);
    assert_errors::<StrictAllSkipped>(&[
        (map_of(&x), "unknown field `x`, there are no fields"),
        (
            struct_of("StrictAllSkipped", 1, &x),
            "unknown field `x`, there are no fields",
        ),
    ]);
    assert_de_tokens_error::<StrictEmpty>(
        &map_of(&[Token::U8(0), Token::U8(3)]),
        "invalid value: integer `0`, expected field index 0 <= i < 0",
    );
    assert_de_tokens_error::<StrictAllSkipped>(
        &map_of(&[Token::Str("a"), Token::U8(3)]),
        "unknown field `a`, there are no fields",
    );
    assert_de_tokens(&StrictEmpty {}, &map_of(&[]));
    assert_de_tokens(&StrictAllSkipped { a: 0 }, &map_of(&[]));
    assert_de_tokens(&StrictAllSkipped { a: 0 }, &seq_of(&[]));
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "U")]
struct RenamedUnit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "M")]
struct RenamedNewtype(u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "T2")]
struct RenamedTuple(u8, u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "Renamed")]
struct RenamedFields {
    #[vorna(rename = "b")]
    a: u8,
    r#type: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(rename(serialize = "Out", deserialize = "In"))]
struct RenamedBySide {
    #[vorna(rename(serialize = "ser_only"))]
    c: u8,
    #[vorna(rename(deserialize = "de_only"))]
    d: u8,
}

#[test]
fn renamed_containers_and_fields_round_trip() {
    assert_tokens(&RenamedUnit, &[Token::UnitStruct { name: "U" }]);
    assert_tokens(
        &RenamedNewtype(7),
        &[Token::NewtypeStruct { name: "M" }, Token::U8(7)],
    );
    assert_tokens(
        &RenamedTuple(1, 2),
        &tuple_struct_of("T2", 2, &[Token::U8(1), Token::U8(2)]),
    );
    assert_tokens(
        &RenamedFields { a: 1, r#type: 2 },
        &struct_of(
            "Renamed",
            2,
            &[
                Token::Str("b"),
                Token::U8(1),
                Token::Str("type"),
                Token::U8(2),
            ],
        ),
    );
    // The old names are unknown fields now.
    assert_de_tokens_error::<RenamedFields>(
        &struct_of("Renamed", 1, &[Token::Str("a"), Token::U8(1)]),
        "missing field `b`",
    );
    // The expected-input text names the type, not its serialized name.
    assert_de_tokens_error::<RenamedFields>(
        &[Token::Unit],
        "invalid type: unit value, expected struct RenamedFields",
    );
    assert_de_tokens_error::<RenamedUnit>(
        &[Token::UnitStruct {
            name: "RenamedUnit",
        }],
        "expected a value named `U`, found UnitStruct { name: \"RenamedUnit\" }",
    );

    // Reading takes the deserialize side of each rename.
    let by_side = RenamedBySide { c: 1, d: 2 };
    assert_de_tokens(
        &by_side,
        &struct_of(
            "In",
            2,
            &[
                Token::Str("c"),
                Token::U8(1),
                Token::Str("de_only"),
                Token::U8(2),
            ],
        ),
    );
    assert_de_tokens_error::<RenamedBySide>(
        &struct_of(
            "In",
            2,
            &[
                Token::Str("ser_only"),
                Token::U8(1),
                Token::Str("d"),
                Token::U8(2),
            ],
        ),
        "missing field `c`",
    );
}

/// Declares a struct with the four fields of the rename-rule examples under
/// `rename_all = $rule` and round-trips it under the given keys.
macro_rules! rename_all_case {
    ($rule:tt => $k1:tt $k2:tt $k3:tt $k4:tt) => {{
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        #[vorna(rename_all = $rule)]
        #[allow(non_snake_case)]
        struct Fields {
            field_name: u8,
            level_2_cache: u8,
            _private: u8,
            myField: u8,
        }
        assert_tokens(
            &Fields {
                field_name: 1,
                level_2_cache: 2,
                _private: 3,
                myField: 4,
            },
            &struct_of(
                "Fields",
                4,
                &[
                    Token::Str($k1),
                    Token::U8(1),
                    Token::Str($k2),
                    Token::U8(2),
                    Token::Str($k3),
                    Token::U8(3),
                    Token::Str($k4),
                    Token::U8(4),
                ],
            ),
        );
    }};
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(rename_all(serialize = "kebab-case", deserialize = "UPPERCASE"))]
struct RuleBySide {
    user_id: u8,
    #[vorna(rename = "explicit_wins")]
    other_field: u8,
}

#[test]
fn rename_all_rules_apply_to_the_names_read() {
    rename_all_case!("lowercase" => "field_name" "level_2_cache" "_private" "myField");
    rename_all_case!("UPPERCASE" => "FIELD_NAME" "LEVEL_2_CACHE" "_PRIVATE" "MYFIELD");
    rename_all_case!("PascalCase" => "FieldName" "Level2Cache" "Private" "MyField");
    rename_all_case!("camelCase" => "fieldName" "level2Cache" "private" "myField");
    rename_all_case!("snake_case" => "field_name" "level_2_cache" "_private" "myField");
    rename_all_case!("SCREAMING_SNAKE_CASE" => "FIELD_NAME" "LEVEL_2_CACHE" "_PRIVATE" "MYFIELD");
    rename_all_case!("kebab-case" => "field-name" "level-2-cache" "-private" "myField");
    rename_all_case!("SCREAMING-KEBAB-CASE" => "FIELD-NAME" "LEVEL-2-CACHE" "-PRIVATE" "MYFIELD");

    assert_de_tokens(
        &RuleBySide {
            user_id: 1,
            other_field: 2,
        },
        &map_of(&[
            Token::Str("USER_ID"),
            Token::U8(1),
            Token::Str("explicit_wins"),
            Token::U8(2),
        ]),
    );
    assert_de_tokens_error::<RuleBySide>(
        &map_of(&[
            Token::Str("user-id"),
            Token::U8(1),
            Token::Str("explicit_wins"),
            Token::U8(2),
        ]),
        "missing field `USER_ID`",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
struct Aliased {
    #[vorna(alias = "first", alias = "1st")]
    a: u8,
    #[vorna(rename = "bee", alias = "b")]
    b: u8,
}

#[test]
fn aliases_are_accepted_and_reported_under_the_primary_name() {
    let value = Aliased { a: 1, b: 2 };
    for (a, b) in [("a", "bee"), ("first", "b"), ("1st", "bee")] {
        assert_de_tokens(
            &value,
            &map_of(&[Token::Str(a), Token::U8(1), Token::Str(b), Token::U8(2)]),
        );
    }
    // One position per field, whatever the number of its names.
    assert_de_tokens(
        &value,
        &map_of(&[Token::U8(1), Token::U8(2), Token::U8(0), Token::U8(1)]),
    );
    assert_errors::<Aliased>(&[
        (
            map_of(&[
                Token::Str("first"),
                Token::U8(1),
                Token::Str("a"),
                Token::U8(1),
            ]),
            "duplicate field `a`",
        ),
        (
            map_of(&[
                Token::Str("b"),
                Token::U8(1),
                Token::Str("bee"),
                Token::U8(1),
            ]),
            "duplicate field `bee`",
        ),
        (
            map_of(&[Token::Str("1st"), Token::U8(1)]),
            "missing field `bee`",
        ),
    ]);
}

fn five() -> u8 {
    5
}

#[derive(Deserialize, Debug, PartialEq)]
struct FieldDefaults {
    #[vorna(default)]
    a: u8,
    #[vorna(default = "five")]
    b: u8,
    c: Option<u8>,
    d: String,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct ContainerDefault {
    a: u8,
    b: String,
    #[vorna(default = "five")]
    c: u8,
}

impl Default for ContainerDefault {
    fn default() -> Self {
        ContainerDefault {
            a: 1,
            b: String::from("from the container"),
            c: 9,
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default = "Origin::new")]
struct Origin {
    x: i32,
    y: i32,
}

impl Origin {
    fn new() -> Origin {
        Origin { x: 10, y: 20 }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct TupleDefault(u8, #[vorna(default = "five")] u8, u8);

impl Default for TupleDefault {
    fn default() -> Self {
        TupleDefault(1, 2, 3)
    }
}

#[test]
fn absent_fields_take_their_defaults() {
    let d = [Token::Str("d"), Token::Str("text")];
    assert_de_tokens(
        &FieldDefaults {
            a: 0,
            b: 5,
            c: None,
            d: String::from("text"),
        },
        &map_of(&d),
    );
    // A short sequence takes the defaults of the fields it lacks, and stops
    // at the first field without one: `Option` is no default there.
    assert_de_tokens_error::<FieldDefaults>(
        &seq_of(&[Token::U8(1)]),
        "invalid length 2, expected struct FieldDefaults with 4 elements",
    );
    assert_de_tokens_error::<FieldDefaults>(&map_of(&[]), "missing field `d`");

    // A field's own default wins over the container's.
    assert_de_tokens(
        &ContainerDefault {
            a: 1,
            b: String::from("from the container"),
            c: 5,
        },
        &map_of(&[]),
    );
    assert_de_tokens(
        &ContainerDefault {
            a: 7,
            b: String::from("from the container"),
            c: 5,
        },
        &seq_of(&[Token::U8(7)]),
    );
    assert_de_tokens(
        &ContainerDefault {
            a: 7,
            b: String::from("given"),
            c: 8,
        },
        &map_of(&[
            Token::Str("c"),
            Token::U8(8),
            Token::Str("b"),
            Token::Str("given"),
            Token::Str("a"),
            Token::U8(7),
        ]),
    );
    assert_de_tokens(
        &Origin { x: 10, y: -1 },
        &map_of(&[Token::Str("y"), Token::I32(-1)]),
    );
    assert_de_tokens(&Origin { x: 3, y: 20 }, &seq_of(&[Token::I32(3)]));
    assert_de_tokens(&TupleDefault(7, 5, 3), &seq_of(&[Token::U8(7)]));
    assert_de_tokens(&TupleDefault(1, 5, 3), &seq_of(&[]));
}

/// A value the format cannot read.
#[derive(Debug, PartialEq, Default)]
struct Opaque;

#[derive(Deserialize, Debug, PartialEq)]
struct Optional {
    a: Option<u8>,
    b: Option<Option<u8>>,
    #[vorna(deserialize_with = "Option::deserialize")]
    c: Option<u8>,
}

#[test]
fn absent_options_are_none_unless_a_function_reads_them() {
    let c = [Token::Str("c"), Token::None];
    assert_de_tokens(
        &Optional {
            a: None,
            b: None,
            c: None,
        },
        &map_of(&c),
    );
    assert_de_tokens(
        &Optional {
            a: Some(1),
            b: Some(None),
            c: Some(2),
        },
        &map_of(&[
            Token::Str("a"),
            Token::Some,
            Token::U8(1),
            Token::Str("b"),
            Token::Some,
            Token::None,
            Token::Str("c"),
            Token::Some,
            Token::U8(2),
        ]),
    );
    assert_de_tokens_error::<Optional>(
        &map_of(&[Token::Str("a"), Token::None]),
        "missing field `c`",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
struct Skips {
    a: u8,
    #[vorna(skip_deserializing)]
    b: u8,
    #[vorna(skip_deserializing, default = "five")]
    c: u8,
    d: u8,
    // Never read, so its type needs no Deserialize.
    #[vorna(skip)]
    e: Opaque,
}

#[derive(Deserialize, Debug, PartialEq)]
struct TupleSkips(u8, #[vorna(skip_deserializing)] u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
struct OneKept(
    #[vorna(skip_deserializing)] u8,
    u8,
    #[vorna(skip_deserializing)] Opaque,
);

#[derive(Deserialize, Debug, PartialEq)]
struct NewtypeSkipped(#[vorna(skip_deserializing)] u8);

#[derive(Deserialize, Debug, PartialEq)]
struct AllSkippedTuple(
    #[vorna(skip_deserializing)] u8,
    #[vorna(skip_deserializing)] Opaque,
);

#[derive(Deserialize, Debug, PartialEq)]
struct AllSkipped {
    #[vorna(skip_deserializing)]
    a: u8,
}

#[test]
fn skipped_fields_are_never_read() {
    let skips = Skips {
        a: 1,
        b: 0,
        c: 5,
        d: 3,
        e: Opaque,
    };
    assert_de_tokens(
        &skips,
        &map_of(&[
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(9),
            Token::Str("d"),
            Token::U8(3),
        ]),
    );
    // Positions count the fields read only.
    assert_de_tokens(
        &skips,
        &map_of(&[Token::U8(1), Token::U8(3), Token::U8(0), Token::U8(1)]),
    );
    assert_de_tokens(&skips, &seq_of(&[Token::U8(1), Token::U8(3)]));
    assert_de_tokens_error::<Skips>(
        &seq_of(&[Token::U8(1)]),
        "invalid length 1, expected struct Skips with 2 elements",
    );

    assert_de_tokens(&TupleSkips(1, 0, 2), &seq_of(&[Token::U8(1), Token::U8(2)]));
    assert_de_tokens_error::<TupleSkips>(
        &seq_of(&[Token::U8(1)]),
        "invalid length 1, expected tuple struct TupleSkips with 2 elements",
    );
    assert_de_tokens(&OneKept(0, 7, Opaque), &seq_of(&[Token::U8(7)]));
    assert_de_tokens_error::<OneKept>(
        &seq_of(&[]),
        "invalid length 0, expected tuple struct OneKept with 1 element",
    );
    assert_de_tokens(&AllSkippedTuple(0, Opaque), &seq_of(&[]));
    assert_de_tokens(
        &AllSkipped { a: 0 },
        &map_of(&[Token::Str("a"), Token::U8(1)]),
    );
    assert_de_tokens(&AllSkipped { a: 0 }, &seq_of(&[]));

    assert_de_tokens(&NewtypeSkipped(0), &seq_of(&[]));
    // The wrapped value is read and ignored, never put into the field.
    assert_de_tokens(
        &NewtypeSkipped(0),
        &[Token::NewtypeStruct { name: "NewtypeSkipped" }, Token::U8(7)],
    );
}

/// Reads a number written as its decimal text.
fn from_text<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(vorna::de::Error::custom)
}

/// Writes a number as its decimal text.
fn as_text<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(&n.to_string())
}

mod text {
    use vorna::{Deserializer, Serializer};

    pub fn serialize<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
        super::as_text(n, serializer)
    }

    pub fn deserialize<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
        super::from_text(deserializer)
    }
}

/// Reads a unit as the opaque value.
fn opaque_from_unit<'de, D: Deserializer<'de>>(deserializer: D) -> Result<Opaque, D::Error> {
    <()>::deserialize(deserializer).map(|()| Opaque)
}

/// Writes the opaque value as a unit.
fn opaque_as_unit<S: Serializer>(_: &Opaque, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct WithFunctions {
    #[vorna(with = "text")]
    a: u32,
    #[vorna(serialize_with = "as_text", deserialize_with = "from_text")]
    b: u32,
    // The field's type needs no Deserialize of its own.
    #[vorna(
        serialize_with = "opaque_as_unit",
        deserialize_with = "opaque_from_unit"
    )]
    c: Opaque,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct NewtypeWith(#[vorna(with = "text")] u32);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct TupleWith(u8, #[vorna(with = "text")] u32);

#[test]
fn functions_read_their_fields() {
    let entries = [
        Token::Str("a"),
        Token::Str("1"),
        Token::Str("b"),
        Token::Str("2"),
        Token::Str("c"),
        Token::Unit,
    ];
    let value = WithFunctions {
        a: 1,
        b: 2,
        c: Opaque,
    };
    assert_tokens(&value, &struct_of("WithFunctions", 3, &entries));
    assert_de_tokens(
        &value,
        &seq_of(&[Token::Str("1"), Token::Str("2"), Token::Unit]),
    );
    assert_tokens(
        &NewtypeWith(12),
        &[
            Token::NewtypeStruct {
                name: "NewtypeWith",
            },
            Token::Str("12"),
        ],
    );
    assert_de_tokens(&NewtypeWith(12), &seq_of(&[Token::Str("12")]));
    assert_tokens(
        &TupleWith(1, 2),
        &tuple_struct_of("TupleWith", 2, &[Token::U8(1), Token::Str("2")]),
    );

    let mut bad = entries.to_vec();
    bad[1] = Token::Str("one");
    assert_errors::<WithFunctions>(&[
        (map_of(&bad), "invalid digit found in string"),
        (map_of(&entries[..4]), "missing field `c`"),
        (
            map_of(&[&entries[..2], &entries[..2]].concat()),
            "duplicate field `a`",
        ),
        // A short sequence is a length error even for a field read by a
        // function.
        (
            seq_of(&[Token::Str("1"), Token::Str("2")]),
            "invalid length 2, expected struct WithFunctions with 3 elements",
        ),
    ]);
    assert_de_tokens_error::<NewtypeWith>(
        &[
            Token::NewtypeStruct {
                name: "NewtypeWith",
            },
            Token::U8(1),
        ],
        "invalid type: integer `1`, expected a string",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "a point as a map or a list")]
struct ExpectingPoint {
    x: i32,
    y: i32,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "two levels")]
struct ExpectingTuple(u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "a level")]
struct ExpectingNewtype(u8);

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(expecting = "nothing at all")]
struct ExpectingUnit;

#[test]
fn expecting_replaces_every_expected_input_text() {
    assert_errors::<ExpectingPoint>(&[
        (
            vec![Token::U8(1)],
            "invalid type: integer `1`, expected a point as a map or a list",
        ),
        // The length message loses its count too.
        (
            seq_of(&[Token::I32(1)]),
            "invalid length 1, expected a point as a map or a list",
        ),
        // The field identifier keeps its own text.
        (
            map_of(&[Token::Unit, Token::I32(1)]),
            "invalid type: unit value, expected field identifier",
        ),
    ]);
    assert_errors::<ExpectingTuple>(&[
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected two levels",
        ),
        (seq_of(&[]), "invalid length 0, expected two levels"),
    ]);
    assert_errors::<ExpectingNewtype>(&[(seq_of(&[]), "invalid length 0, expected a level")]);
    assert_errors::<ExpectingUnit>(&[(
        vec![Token::U8(1)],
        "invalid type: integer `1`, expected nothing at all",
    )]);
    assert_de_tokens(
        &ExpectingPoint { x: 1, y: 2 },
        &seq_of(&[Token::I32(1), Token::I32(2)]),
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct Transparent {
    #[vorna(skip_deserializing)]
    a: Opaque,
    b: u16,
    c: PhantomData<Opaque>,
    #[vorna(default = "five")]
    d: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentTuple(u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentWith {
    #[vorna(with = "text")]
    a: u32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct TransparentOfStruct {
    inner: Point,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(from = "u8")]
struct FromU8 {
    doubled: u16,
}

impl From<u8> for FromU8 {
    fn from(n: u8) -> FromU8 {
        FromU8 {
            doubled: u16::from(n) * 2,
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(try_from = "i64")]
struct Positive(u32);

impl TryFrom<i64> for Positive {
    type Error = String;

    fn try_from(n: i64) -> Result<Positive, String> {
        u32::try_from(n)
            .ok()
            .filter(|&n| n > 0)
            .map(Positive)
            .ok_or_else(|| format!("{} is not a positive number", n))
    }
}

#[test]
fn transparent_and_converted_containers() {
    assert_de_tokens(
        &Transparent {
            a: Opaque,
            b: 3,
            c: PhantomData,
            d: 5,
        },
        &[Token::U16(3)],
    );
    assert_tokens(&TransparentTuple(4), &[Token::U8(4)]);
    assert_tokens(&TransparentWith { a: 5 }, &[Token::Str("5")]);
    assert_tokens(
        &TransparentOfStruct {
            inner: Point { x: 1, y: 2 },
        },
        &struct_of(
            "Point",
            2,
            &[
                Token::Str("x"),
                Token::I32(1),
                Token::Str("y"),
                Token::I32(2),
            ],
        ),
    );
    // Errors are the field's own.
    assert_de_tokens_error::<TransparentTuple>(
        &[Token::Str("4")],
        "invalid type: string \"4\", expected u8",
    );
    assert_de_tokens_error::<TransparentOfStruct>(
        &map_of(&[Token::Str("x"), Token::I32(1)]),
        "missing field `y`",
    );

    assert_de_tokens(&FromU8 { doubled: 14 }, &[Token::U8(7)]);
    assert_de_tokens(&Positive(3), &[Token::I64(3)]);
    assert_de_tokens_error::<Positive>(&[Token::I64(-1)], "-1 is not a positive number");
    assert_de_tokens_error::<Positive>(
        &[Token::Str("3")],
        "invalid type: string \"3\", expected i64",
    );
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[repr(C, packed(2))]
struct PackedTuple(u8, u64);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[deprecated = "use something else"]
struct Deprecated {
    a: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[allow(deprecated)]
struct HoldsDeprecated {
    a: Deprecated,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "quote \" backslash \\ newline \n tab \t")]
struct EscapedNames {
    #[vorna(rename = r#"raw "name""#)]
    a: u8,
    #[vorna(rename = "\u{e9}t\u{e9} \u{1F600}")]
    b: u8,
    #[vorna(rename = "nul \0 and \x7f")]
    c: u8,
}

/// Identifiers beyond ASCII: the rules change only ASCII letters.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "UPPERCASE")]
struct Größe {
    länge: u8,
    名前: u8,
}

/// Attributes under `cfg_attr` and fields under `cfg` arrive as the
/// compiler configured them.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Configured {
    #[cfg(any())]
    gone: NoSuchType,
    #[cfg_attr(all(), vorna(rename = "kept"))]
    a: u8,
    #[cfg_attr(any(), vorna(skip_deserializing))]
    b: u8,
}

/// The tag that serialization writes into a struct is an unknown field on
/// the way back.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "type")]
struct Tagged {
    a: u8,
}

#[test]
fn items_as_users_write_them_round_trip() {
    assert_tokens(
        &Packed { a: 1, b: 2 },
        &struct_of(
            "Packed",
            2,
            &[
                Token::Str("a"),
                Token::U8(1),
                Token::Str("b"),
                Token::U32(2),
            ],
        ),
    );
    assert_tokens(
        &PackedTuple(1, 2),
        &tuple_struct_of("PackedTuple", 2, &[Token::U8(1), Token::U64(2)]),
    );
    #[allow(deprecated)]
    let value = HoldsDeprecated {
        a: Deprecated { a: 1 },
    };
    let mut tokens = vec![
        Token::Struct {
            name: "HoldsDeprecated",
            len: 1,
        },
        Token::Str("a"),
    ];
    tokens.extend(struct_of("Deprecated", 1, &[Token::Str("a"), Token::U8(1)]));
    tokens.push(Token::StructEnd);
    assert_tokens(&value, &tokens);
    assert_tokens(
        &EscapedNames { a: 1, b: 2, c: 3 },
        &struct_of(
            "quote \" backslash \\ newline \n tab \t",
            3,
            &[
                Token::Str("raw \"name\""),
                Token::U8(1),
                Token::Str("été 😀"),
                Token::U8(2),
                Token::Str("nul \0 and \x7f"),
                Token::U8(3),
            ],
        ),
    );
    assert_tokens(
        &Größe {
            länge: 1, 名前: 2
        },
        &struct_of(
            "Größe",
            2,
            &[
                Token::Str("LäNGE"),
                Token::U8(1),
                Token::Str("名前"),
                Token::U8(2),
            ],
        ),
    );
    assert_tokens(
        &Configured { a: 1, b: 2 },
        &struct_of(
            "Configured",
            2,
            &[
                Token::Str("kept"),
                Token::U8(1),
                Token::Str("b"),
                Token::U8(2),
            ],
        ),
    );
    assert_tokens(
        &Tagged { a: 1 },
        &struct_of(
            "Tagged",
            2,
            &[
                Token::Str("type"),
                Token::Str("Tagged"),
                Token::Str("a"),
                Token::U8(1),
            ],
        ),
    );
}
