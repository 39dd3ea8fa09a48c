//! Reading JSON: the grammar, the errors and where they are reported,
//! borrowing from the input, and values of the standard types written and
//! read back.

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::fmt;
use std::fmt::Debug;

use vorna::de::{
    self, Deserialize, DeserializeOwned, Deserializer, EnumAccess, IgnoredAny, MapAccess,
    SeqAccess, VariantAccess, Visitor,
};
use vorna::Serialize;
use vorna_json::{from_slice, from_str, to_string, Error};

/// Any JSON value, described in a compact text that shows the visitor
/// method each part reached: `u1`, `i-1`, `f1.5`, `b"x"` for a borrowed
/// string, `o"x"` for an owned one, `null`, `true`, `[..]`, `{k: v}`.
#[derive(Debug)]
struct Describe(String);

impl<'de> Deserialize<'de> for Describe {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        deserializer.deserialize_any(DescribeVisitor).map(Describe)
    }
}

struct DescribeVisitor;

impl<'de> Visitor<'de> for DescribeVisitor {
    type Value = String;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("any JSON value")
    }

    fn visit_unit<E: de::Error>(self) -> Result<String, E> {
        Ok("null".to_owned())
    }

    fn visit_bool<E: de::Error>(self, v: bool) -> Result<String, E> {
        Ok(v.to_string())
    }

    fn visit_u64<E: de::Error>(self, v: u64) -> Result<String, E> {
        Ok(format!("u{}", v))
    }

    fn visit_i64<E: de::Error>(self, v: i64) -> Result<String, E> {
        Ok(format!("i{}", v))
    }

    fn visit_f64<E: de::Error>(self, v: f64) -> Result<String, E> {
        Ok(format!("f{:?}", v))
    }

    fn visit_borrowed_str<E: de::Error>(self, v: &'de str) -> Result<String, E> {
        Ok(format!("b{:?}", v))
    }

    fn visit_str<E: de::Error>(self, v: &str) -> Result<String, E> {
        Ok(format!("o{:?}", v))
    }

    fn visit_seq<A: SeqAccess<'de>>(self, mut seq: A) -> Result<String, A::Error> {
        let mut parts = Vec::new();
        while let Some(Describe(part)) = seq.next_element()? {
            parts.push(part);
        }
        Ok(format!("[{}]", parts.join(", ")))
    }

    fn visit_map<A: MapAccess<'de>>(self, mut map: A) -> Result<String, A::Error> {
        let mut parts = Vec::new();
        while let Some((Describe(k), Describe(v))) = map.next_entry()? {
            parts.push(format!("{}: {}", k, v));
        }
        Ok(format!("{{{}}}", parts.join(", ")))
    }
}

fn describe(text: &str) -> Result<String, String> {
    from_str::<Describe>(text)
        .map(|d| d.0)
        .map_err(|e| e.to_string())
}

#[test]
fn every_part_of_the_grammar_reads() {
    let cases: &[(&str, &str)] = &[
        ("null", "null"),
        (" \t\r\n true \n", "true"),
        ("false", "false"),
        // Integers are u64 when not negative, i64 when negative, f64 when
        // too large for either; a fraction or exponent makes any number f64.
        ("0", "u0"),
        ("-0", "i0"),
        ("123", "u123"),
        ("-123", "i-123"),
        ("18446744073709551615", "u18446744073709551615"),
        ("18446744073709551616", "f1.8446744073709552e19"),
        ("-9223372036854775808", "i-9223372036854775808"),
        ("-9223372036854775809", "f-9.223372036854776e18"),
        ("1.5", "f1.5"),
        ("-0.0", "f-0.0"),
        ("1e3", "f1000.0"),
        ("1E+2", "f100.0"),
        ("2.5e-1", "f0.25"),
        ("0.1e1", "f1.0"),
        ("1e-400", "f0.0"),
        // Strings without escapes are borrowed, with escapes owned.
        (r#""""#, r#"b"""#),
        (r#""abc""#, r#"b"abc""#),
        ("\"ünï ✓\"", "b\"ünï ✓\""),
        (r#""a\"b""#, r#"o"a\"b""#),
        (r#""\"\\\/\b\f\n\r\t""#, r#"o"\"\\/\u{8}\u{c}\n\r\t""#),
        (r#""\u00e9\u00C9""#, r#"o"éÉ""#),
        (r#""\u0000""#, r#"o"\0""#),
        (r#""x\ud83d\ude00y""#, r#"o"x😀y""#),
        ("[]", "[]"),
        ("[ ]", "[]"),
        ("[1, [2, []], {}]", "[u1, [u2, []], {}]"),
        (
            "{ \"a\" : 1 ,\n\"b\":[true,null] }",
            r#"{b"a": u1, b"b": [true, null]}"#,
        ),
        // Keys are strings like any other, escapes included; repeated keys
        // are passed on as they come.
        (r#"{"\n":1,"\n":2}"#, r#"{o"\n": u1, o"\n": u2}"#),
    ];
    for &(text, expected) in cases {
        assert_eq!(describe(text), Ok(expected.to_owned()), "{}", text);
    }
}

#[test]
fn malformed_documents_are_refused_where_the_fault_is() {
    let cases: &[(&str, &str)] = &[
        ("", "EOF while parsing a value at line 1 column 0"),
        ("  ", "EOF while parsing a value at line 1 column 2"),
        ("[", "EOF while parsing a value at line 1 column 1"),
        ("[1,", "EOF while parsing a value at line 1 column 3"),
        (r#"{"a":"#, "EOF while parsing a value at line 1 column 5"),
        (r#"{"a""#, "EOF while parsing a value at line 1 column 4"),
        ("tru", "EOF while parsing a value at line 1 column 3"),
        ("trUe", "expected value at line 1 column 3"),
        ("nil", "expected value at line 1 column 2"),
        ("+1", "expected value at line 1 column 1"),
        (".5", "expected value at line 1 column 1"),
        ("[1,]", "expected value at line 1 column 4"),
        ("[,1]", "expected value at line 1 column 2"),
        ("[1 2]", "expected `,` or `]` at line 1 column 4"),
        ("[1}", "expected `,` or `]` at line 1 column 3"),
        (r#"{"a" 1}"#, "expected `:` at line 1 column 6"),
        (r#"{"a":1 "b":2}"#, "expected `,` or `}` at line 1 column 8"),
        ("{1:2}", "expected string at line 1 column 2"),
        (r#"{"a":1,}"#, "expected string at line 1 column 8"),
        (
            "{\n  \"a\": 1\n  \"b\": 2\n}",
            "expected `,` or `}` at line 3 column 3",
        ),
        ("01", "invalid number at line 1 column 2"),
        ("-01", "invalid number at line 1 column 3"),
        ("-", "invalid number at line 1 column 1"),
        ("-a", "invalid number at line 1 column 2"),
        ("1.", "invalid number at line 1 column 2"),
        ("1.e5", "invalid number at line 1 column 3"),
        ("1e", "invalid number at line 1 column 2"),
        ("1e+", "invalid number at line 1 column 3"),
        ("[1e-x]", "invalid number at line 1 column 5"),
        ("1e999", "number out of range at line 1 column 5"),
        (r#""abc"#, "EOF while parsing a string at line 1 column 4"),
        (r#""ab\"#, "EOF while parsing a string at line 1 column 4"),
        (r#""\u12"#, "EOF while parsing a string at line 1 column 5"),
        (r#""\x""#, "invalid escape at line 1 column 3"),
        (r#""\u12x4""#, "invalid escape at line 1 column 6"),
        (
            r#""\ud800""#,
            "invalid unicode code point at line 1 column 7",
        ),
        (
            r#""\udc00""#,
            "invalid unicode code point at line 1 column 7",
        ),
        (
            r#""\ud800\u0041""#,
            "invalid unicode code point at line 1 column 13",
        ),
        (
            r#""\ud800\n""#,
            "invalid unicode code point at line 1 column 8",
        ),
        (
            "\"a\nb\"",
            "control character found while parsing a string at line 1 column 3",
        ),
        (
            "\"tab\there\"",
            "control character found while parsing a string at line 1 column 5",
        ),
        ("nulls", "trailing characters at line 1 column 5"),
        ("[1] x", "trailing characters at line 1 column 5"),
        ("1 2", "trailing characters at line 1 column 3"),
        // Columns count characters, not bytes.
        ("[\"é\", x]", "expected value at line 1 column 7"),
    ];
    for &(text, expected) in cases {
        assert_eq!(describe(text), Err(expected.to_owned()), "{:?}", text);
    }
}

#[test]
fn strings_must_be_utf8() {
    let err = from_slice::<Describe>(b"[\"a\xffb\"]").unwrap_err();
    assert_eq!(err.to_string(), "invalid UTF-8 at line 1 column 4");
    assert_eq!(
        (err.message(), err.line(), err.column()),
        ("invalid UTF-8", 1, 4)
    );
    let read: Vec<String> = from_slice("[\"ü\"]".as_bytes()).unwrap();
    assert_eq!(read, ["ü"]);
}

#[test]
fn nesting_is_limited() {
    let nested = |depth: usize| format!("{}{}", "[".repeat(depth), "]".repeat(depth));
    assert!(from_str::<IgnoredAny>(&nested(128)).is_ok());
    let objects = format!("{}1{}", r#"{"a":"#.repeat(128), "}".repeat(128));
    assert!(from_str::<IgnoredAny>(&objects).is_ok());
    // Buffering, as untagged enums do, recurses as deep.
    assert!(from_str::<vorna::__private229::de::Content<'_>>(&nested(128)).is_ok());
    for text in [
        nested(129),
        "[".repeat(100_000),
        format!("{}{{}}", "[".repeat(128)),
    ] {
        assert_eq!(
            from_str::<IgnoredAny>(&text).unwrap_err().to_string(),
            "recursion limit exceeded at line 1 column 129"
        );
    }
}

/// Writes `value` and reads it back.
fn round_trip<T>(value: &T)
where
    T: Serialize + DeserializeOwned + PartialEq + Debug,
{
    let text = to_string(value).unwrap();
    let read: T = from_str(&text).unwrap_or_else(|e| panic!("{}: {}", text, e));
    assert_eq!(&read, value, "{}", text);
}

#[test]
fn standard_types_read_back_what_was_written() {
    round_trip(&true);
    round_trip(&u64::MAX);
    round_trip(&i64::MIN);
    round_trip(&-7i8);
    for f in [0.1f64, -0.0, 1e300, 5e-324, -2.5, 123456789.0] {
        round_trip(&f);
    }
    round_trip(&0.1f32);
    round_trip(&'é');
    round_trip(&());
    round_trip(&"quote \" backslash \\ controls \u{0}\u{1f}\n\t ünï 😀".to_owned());
    round_trip(&vec![1u32, 2, 3]);
    round_trip(&Vec::<Vec<i8>>::from([vec![], vec![-1, 2]]));
    round_trip(&Some(5u8));
    round_trip(&None::<u8>);
    round_trip(&vec![Some("a".to_owned()), None]);
    round_trip(&(1u8, "two".to_owned(), false, 4.5f64));
    round_trip(&[1u16, 2, 3]);
    round_trip(&Box::<str>::from("boxed"));
    let map: BTreeMap<String, Vec<bool>> =
        [("a".to_owned(), vec![true]), ("".to_owned(), vec![])].into();
    round_trip(&map);
    let map: HashMap<String, u8> = [("x".to_owned(), 1), ("y".to_owned(), 2)].into();
    round_trip(&map);
    let nested: Vec<(String, Option<BTreeMap<String, i64>>)> = vec![
        ("a".to_owned(), None),
        ("b".to_owned(), Some([("k".to_owned(), -1)].into())),
    ];
    round_trip(&nested);
}

#[test]
fn type_hints_on_json_values() {
    // `null` is `None`; an option of an option cannot tell the two apart.
    assert_eq!(from_str::<Option<Option<u8>>>("null"), Ok(None));
    assert_eq!(from_str::<Option<u8>>(" 3 "), Ok(Some(3)));
    // Maps keyed by numbers read their keys from the strings.
    let map: BTreeMap<u32, i8> = from_str(r#"{"1": -1, "20": 2}"#).unwrap();
    assert_eq!(map, [(1, -1), (20, 2)].into());
    // Bytes are a string's bytes or an array of numbers.
    assert_eq!(from_str::<&[u8]>(r#""ab""#), Ok(&b"ab"[..]));
    assert_eq!(from_str::<Vec<u8>>("[1, 255]"), Ok(vec![1, 255]));
    let cases: &[(&str, Result<u8, &str>)] = &[
        ("7", Ok(7)),
        (
            "256",
            Err("invalid value: integer `256`, expected u8 at line 1 column 3"),
        ),
        (
            "-1",
            Err("invalid value: integer `-1`, expected u8 at line 1 column 2"),
        ),
        (
            "1.0",
            Err("invalid type: floating point `1.0`, expected u8 at line 1 column 3"),
        ),
        (
            "\"7\"",
            Err("invalid type: string \"7\", expected u8 at line 1 column 3"),
        ),
        (
            "[7]",
            Err("invalid type: sequence, expected u8 at line 1 column 1"),
        ),
    ];
    for &(text, expected) in cases {
        assert_eq!(
            from_str::<u8>(text).map_err(|e| e.to_string()),
            expected.map_err(str::to_owned),
            "{}",
            text
        );
    }
    fn read<T: DeserializeOwned>(text: &str) -> Result<(), Error> {
        from_str::<T>(text).map(drop)
    }
    type Reader = fn(&str) -> Result<(), Error>;
    let errors: &[(&str, Reader, &str)] = &[
        (
            "1",
            read::<()>,
            "invalid type: integer `1`, expected unit at line 1 column 1",
        ),
        (
            "[1,2,3]",
            read::<(u8, u8)>,
            "trailing characters at line 1 column 6",
        ),
        (
            "[1]",
            read::<(u8, u8)>,
            "invalid length 1, expected a tuple of size 2 at line 1 column 3",
        ),
        (
            "\"xy\"",
            read::<char>,
            "invalid value: string \"xy\", expected a character at line 1 column 4",
        ),
        (
            "{\"a\": [1, \"x\"]}",
            read::<BTreeMap<String, Vec<u8>>>,
            "invalid type: string \"x\", expected u8 at line 1 column 13",
        ),
    ];
    for &(text, read, expected) in errors {
        assert_eq!(read(text).unwrap_err().to_string(), expected, "{}", text);
    }
}

#[test]
fn unescaped_strings_are_borrowed_from_the_input() {
    let text = r#"["plain", "esc\naped"]"#;
    let read: Vec<Cow<'_, str>> = from_str::<Vec<Describe>>(text)
        .unwrap()
        .into_iter()
        .map(|d| Cow::Owned(d.0))
        .collect();
    assert_eq!(read, [r#"b"plain""#, r#"o"esc\naped""#]);

    let text = String::from(r#"{"name": "vorna"}"#);
    let map: BTreeMap<&str, &str> = from_str(&text).unwrap();
    let name = map["name"];
    assert_eq!(name, "vorna");
    let range = text.as_bytes().as_ptr_range();
    assert!(
        range.contains(&name.as_ptr()),
        "not borrowed from the input"
    );

    assert_eq!(
        from_str::<&str>(r#""a\tb""#).unwrap_err().to_string(),
        "invalid type: string \"a\\tb\", expected a borrowed string at line 1 column 6"
    );

    /// A `Cow<str>` field the way the derive reads a borrowed one.
    struct Field<'a>(Cow<'a, str>);
    impl<'de: 'a, 'a> Deserialize<'de> for Field<'a> {
        fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
            vorna::__private229::de::borrow_cow_str(deserializer).map(Field)
        }
    }
    let read: Vec<Field<'_>> = from_str(r#"["plain", "esc\"aped"]"#).unwrap();
    assert!(matches!(read[0].0, Cow::Borrowed("plain")));
    assert!(matches!(read[1].0, Cow::Owned(ref s) if s == "esc\"aped"));
}

/// A struct read the way its derived implementation reads it: fields by
/// name in any order, unknown ones skipped, `port` required.
#[derive(Debug, PartialEq)]
struct Server {
    host: String,
    port: u16,
}

impl<'de> Deserialize<'de> for Server {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        struct V;
        impl<'de> Visitor<'de> for V {
            type Value = Server;
            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str("struct Server")
            }
            fn visit_map<A: MapAccess<'de>>(self, mut map: A) -> Result<Server, A::Error> {
                let (mut host, mut port) = (None, None);
                while let Some(key) = map.next_key::<&str>()? {
                    match key {
                        "host" => host = Some(map.next_value()?),
                        "port" => port = Some(map.next_value()?),
                        _ => {
                            map.next_value::<IgnoredAny>()?;
                        }
                    }
                }
                Ok(Server {
                    host: host.ok_or_else(|| de::Error::missing_field("host"))?,
                    port: port.ok_or_else(|| de::Error::missing_field("port"))?,
                })
            }
        }
        deserializer.deserialize_struct("Server", &["host", "port"], V)
    }
}

#[test]
fn errors_of_the_value_are_placed_where_reading_stopped() {
    assert_eq!(
        from_str::<Server>(r#"{"port": 80, "host": "h", "extra": [{}]}"#),
        Ok(Server {
            host: "h".to_owned(),
            port: 80
        })
    );
    let cases: &[(&str, &str)] = &[
        (
            r#"{"host": "example.com", "user": "admin"}"#,
            "missing field `port` at line 1 column 40",
        ),
        (
            "{\n  \"port\": 1,\n  \"host\": 2\n}",
            "invalid type: integer `2`, expected a string at line 3 column 11",
        ),
        (
            r#"{"host": "h", "port": 70000}"#,
            "invalid value: integer `70000`, expected u16 at line 1 column 27",
        ),
        (
            r#"["h", 1]"#,
            "invalid type: sequence, expected struct Server at line 1 column 1",
        ),
    ];
    for &(text, expected) in cases {
        let err = from_str::<Server>(text).unwrap_err();
        assert_eq!(err.to_string(), expected, "{}", text);
    }
}

/// An enum with a variant of each shape, read the way its derived
/// implementation reads it.
#[derive(Clone, Debug, PartialEq)]
enum Shape {
    Empty,
    Circle(f64),
    Rect(u8, u8),
    Named { x: u8 },
}

impl<'de> Deserialize<'de> for Shape {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        const VARIANTS: &[&str] = &["Empty", "Circle", "Rect", "Named"];
        struct V;
        impl<'de> Visitor<'de> for V {
            type Value = Shape;
            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str("enum Shape")
            }
            fn visit_enum<A: EnumAccess<'de>>(self, data: A) -> Result<Shape, A::Error> {
                let (name, variant) = data.variant::<String>()?;
                match name.as_str() {
                    "Empty" => variant.unit_variant().map(|()| Shape::Empty),
                    "Circle" => variant.newtype_variant().map(Shape::Circle),
                    "Rect" => {
                        let (w, h) = variant.tuple_variant(2, Pair)?;
                        Ok(Shape::Rect(w, h))
                    }
                    "Named" => {
                        let map: BTreeMap<String, u8> = variant.struct_variant(&["x"], MapOf)?;
                        Ok(Shape::Named { x: map["x"] })
                    }
                    other => Err(de::Error::unknown_variant(other, VARIANTS)),
                }
            }
        }
        deserializer.deserialize_enum("Shape", VARIANTS, V)
    }
}

struct Pair;

impl<'de> Visitor<'de> for Pair {
    type Value = (u8, u8);
    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("tuple variant Shape::Rect")
    }
    fn visit_seq<A: SeqAccess<'de>>(self, mut seq: A) -> Result<(u8, u8), A::Error> {
        let w = seq
            .next_element()?
            .ok_or_else(|| de::Error::invalid_length(0, &self))?;
        let h = seq
            .next_element()?
            .ok_or_else(|| de::Error::invalid_length(1, &self))?;
        Ok((w, h))
    }
}

struct MapOf;

impl<'de> Visitor<'de> for MapOf {
    type Value = BTreeMap<String, u8>;
    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("struct variant Shape::Named")
    }
    fn visit_map<A: MapAccess<'de>>(self, mut map: A) -> Result<Self::Value, A::Error> {
        let mut values = BTreeMap::new();
        while let Some((k, v)) = map.next_entry()? {
            values.insert(k, v);
        }
        Ok(values)
    }
}

#[test]
fn enums_are_names_or_objects_of_one_entry() {
    let cases: &[(&str, Result<Shape, &str>)] = &[
        (r#""Empty""#, Ok(Shape::Empty)),
        (r#" { "Empty" : null } "#, Ok(Shape::Empty)),
        (r#"{"Circle": 0.5}"#, Ok(Shape::Circle(0.5))),
        (r#"{"Rect": [1, 2]}"#, Ok(Shape::Rect(1, 2))),
        (r#"{"Named": {"x": 3}}"#, Ok(Shape::Named { x: 3 })),
        (
            r#""Square""#,
            Err("unknown variant `Square`, expected one of `Empty`, `Circle`, `Rect`, `Named` at line 1 column 8"),
        ),
        (
            r#""Circle""#,
            Err("invalid type: unit variant, expected newtype variant at line 1 column 8"),
        ),
        (
            r#"{"Circle": 1, "Rect": [1, 2]}"#,
            Err("invalid value: map, expected map with a single key at line 1 column 13"),
        ),
        (
            "{}",
            Err("invalid value: map, expected map with a single key at line 1 column 2"),
        ),
        (r#"{"Circle" 1}"#, Err("expected `:` at line 1 column 11")),
        (r#"{"Circle": 1 ]"#, Err("expected `,` or `}` at line 1 column 14")),
        (r#"{1: 2}"#, Err("expected string at line 1 column 2")),
        (
            r#"{"Empty": 1}"#,
            Err("invalid type: integer `1`, expected unit at line 1 column 11"),
        ),
        (
            "1",
            Err("invalid type: integer `1`, expected enum Shape at line 1 column 1"),
        ),
    ];
    for (text, expected) in cases {
        assert_eq!(
            from_str::<Shape>(text).map_err(|e| e.to_string()),
            expected.clone().map_err(str::to_owned),
            "{}",
            text
        );
    }
}

/// A newtype struct read the way its derived implementation reads it.
#[derive(Debug, PartialEq)]
struct Meters(f64);

impl<'de> Deserialize<'de> for Meters {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        struct V;
        impl<'de> Visitor<'de> for V {
            type Value = Meters;
            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str("tuple struct Meters")
            }
            fn visit_newtype_struct<D: Deserializer<'de>>(self, d: D) -> Result<Meters, D::Error> {
                f64::deserialize(d).map(Meters)
            }
        }
        deserializer.deserialize_newtype_struct("Meters", V)
    }
}

#[test]
fn newtype_structs_and_buffered_content() {
    assert_eq!(from_str::<Meters>("1.5"), Ok(Meters(1.5)));
    assert_eq!(
        from_str::<Vec<Meters>>("[1, true]")
            .unwrap_err()
            .to_string(),
        "invalid type: boolean `true`, expected f64 at line 1 column 8"
    );
    // Buffered content, as untagged and internally tagged enums read it,
    // keeps borrowed strings borrowed.
    use vorna::__private229::de::Content;
    let content: Content<'_> = from_str(r#"{"a": ["x\n", -1, 2.5, null]}"#).unwrap();
    assert_eq!(
        content,
        Content::Map(vec![(
            Content::Str("a"),
            Content::Seq(vec![
                Content::String("x\n".to_owned()),
                Content::I64(-1),
                Content::F64(2.5),
                Content::Unit,
            ])
        )])
    );
}
