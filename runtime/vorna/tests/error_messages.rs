//! The messages of the provided `de::Error` constructors and of
//! `Unexpected`, which formats and users see verbatim.

use vorna::de::{Error as _, Unexpected};
use vorna_test::Error;

#[test]
fn unexpected_values_display() {
    let cases: &[(Unexpected<'_>, &str)] = &[
        (Unexpected::Bool(true), "boolean `true`"),
        (Unexpected::Unsigned(5), "integer `5`"),
        (Unexpected::Signed(-5), "integer `-5`"),
        (Unexpected::Float(1.5), "floating point `1.5`"),
        (Unexpected::Float(2.0), "floating point `2.0`"),
        (Unexpected::Float(-3.0), "floating point `-3.0`"),
        (Unexpected::Float(f64::NAN), "floating point `NaN`"),
        (Unexpected::Char('c'), "character `c`"),
        (Unexpected::Str("x"), "string \"x\""),
        (Unexpected::Str("a\"b\n"), "string \"a\\\"b\\n\""),
        (Unexpected::Bytes(b"x"), "byte array"),
        (Unexpected::Unit, "unit value"),
        (Unexpected::Option, "Option value"),
        (Unexpected::NewtypeStruct, "newtype struct"),
        (Unexpected::Seq, "sequence"),
        (Unexpected::Map, "map"),
        (Unexpected::Enum, "enum"),
        (Unexpected::UnitVariant, "unit variant"),
        (Unexpected::NewtypeVariant, "newtype variant"),
        (Unexpected::TupleVariant, "tuple variant"),
        (Unexpected::StructVariant, "struct variant"),
        (Unexpected::Other("something else"), "something else"),
    ];
    for (unexpected, text) in cases {
        assert_eq!(unexpected.to_string(), *text);
    }
}

#[test]
fn constructor_messages() {
    let cases: Vec<(Error, &str)> = vec![
        (Error::custom("plain"), "plain"),
        (
            Error::invalid_type(Unexpected::Bool(false), &"a string"),
            "invalid type: boolean `false`, expected a string",
        ),
        (
            Error::invalid_value(Unexpected::Signed(-1), &"a positive number"),
            "invalid value: integer `-1`, expected a positive number",
        ),
        (
            Error::invalid_length(3, &"2 elements"),
            "invalid length 3, expected 2 elements",
        ),
        (Error::missing_field("id"), "missing field `id`"),
        (Error::duplicate_field("id"), "duplicate field `id`"),
    ];
    for (error, text) in cases {
        assert_eq!(error.to_string(), text);
    }
}

#[test]
fn unknown_names_list_what_was_expected() {
    let cases: &[(&'static [&'static str], &str, &str)] = &[
        (
            &[],
            "unknown variant `x`, there are no variants",
            "unknown field `x`, there are no fields",
        ),
        (
            &["a"],
            "unknown variant `x`, expected `a`",
            "unknown field `x`, expected `a`",
        ),
        (
            &["a", "b"],
            "unknown variant `x`, expected `a` or `b`",
            "unknown field `x`, expected `a` or `b`",
        ),
        (
            &["a", "b", "c"],
            "unknown variant `x`, expected one of `a`, `b`, `c`",
            "unknown field `x`, expected one of `a`, `b`, `c`",
        ),
    ];
    for (names, variant_text, field_text) in cases {
        assert_eq!(
            Error::unknown_variant("x", names).to_string(),
            *variant_text
        );
        assert_eq!(Error::unknown_field("x", names).to_string(), *field_text);
    }
}

#[test]
fn visitors_describe_themselves_in_messages() {
    use std::fmt;
    use vorna::de::Visitor;

    struct Even;
    impl Visitor<'_> for Even {
        type Value = u64;
        fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
            formatter.write_str("an even number")
        }
    }
    // Every default `visit_*` refuses with the visitor's own expectation; the
    // narrow forms report the widened value.
    let refusals: Vec<(Result<u64, Error>, &str)> = vec![
        (
            Even.visit_u8(3),
            "invalid type: integer `3`, expected an even number",
        ),
        (
            Even.visit_i16(-3),
            "invalid type: integer `-3`, expected an even number",
        ),
        (
            Even.visit_f32(0.5),
            "invalid type: floating point `0.5`, expected an even number",
        ),
        (
            Even.visit_char('z'),
            "invalid type: string \"z\", expected an even number",
        ),
        (
            Even.visit_string("s".to_owned()),
            "invalid type: string \"s\", expected an even number",
        ),
        (
            Even.visit_byte_buf(vec![1]),
            "invalid type: byte array, expected an even number",
        ),
        (
            Even.visit_none(),
            "invalid type: Option value, expected an even number",
        ),
        (
            Even.visit_unit(),
            "invalid type: unit value, expected an even number",
        ),
    ];
    for (result, text) in refusals {
        assert_eq!(result.unwrap_err().to_string(), text);
    }
    assert_eq!(
        Error::invalid_length(0, &Even).to_string(),
        "invalid length 0, expected an even number"
    );
}
