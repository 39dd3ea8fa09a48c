//! JSON output of values of every shape, compact and pretty.

use std::collections::BTreeMap;

use vorna::ser::{SerializeStruct, SerializeStructVariant, SerializeTupleVariant};
use vorna::{Serialize, Serializer};
use vorna_json::{to_string, to_string_pretty};

/// A struct written by hand the way its derived implementation writes it.
struct Point {
    x: i32,
    label: Option<&'static str>,
}

impl Serialize for Point {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        let mut state = serializer.serialize_struct("Point", 2)?;
        state.serialize_field("x", &self.x)?;
        state.serialize_field("label", &self.label)?;
        state.end()
    }
}

/// An enum with a variant of each shape.
enum Shape {
    Empty,
    Circle(f64),
    Rect(u8, u8),
    Named { x: u8 },
}

impl Serialize for Shape {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        match self {
            Shape::Empty => serializer.serialize_unit_variant("Shape", 0, "Empty"),
            Shape::Circle(r) => serializer.serialize_newtype_variant("Shape", 1, "Circle", r),
            Shape::Rect(w, h) => {
                let mut state = serializer.serialize_tuple_variant("Shape", 2, "Rect", 2)?;
                state.serialize_field(w)?;
                state.serialize_field(h)?;
                state.end()
            }
            Shape::Named { x } => {
                let mut state = serializer.serialize_struct_variant("Shape", 3, "Named", 1)?;
                state.serialize_field("x", x)?;
                state.end()
            }
        }
    }
}

#[test]
fn scalars() {
    let cases: Vec<(String, &str)> = vec![
        (to_string(&true).unwrap(), "true"),
        (to_string(&-12i8).unwrap(), "-12"),
        (to_string(&u64::MAX).unwrap(), "18446744073709551615"),
        (to_string(&1.5f64).unwrap(), "1.5"),
        (to_string(&2.0f32).unwrap(), "2.0"),
        (to_string(&f64::NAN).unwrap(), "null"),
        (to_string(&f64::INFINITY).unwrap(), "null"),
        (to_string(&'c').unwrap(), "\"c\""),
        (to_string(&()).unwrap(), "null"),
        (to_string(&None::<u8>).unwrap(), "null"),
        (to_string(&Some(3u8)).unwrap(), "3"),
    ];
    for (actual, expected) in cases {
        assert_eq!(actual, expected);
    }
}

#[test]
fn strings_are_escaped() {
    let cases = [
        ("plain", r#""plain""#),
        ("say \"hi\"", r#""say \"hi\"""#),
        ("back\\slash", r#""back\\slash""#),
        ("line\nbreak\ttab\rreturn", r#""line\nbreak\ttab\rreturn""#),
        ("\u{8}\u{c}", r#""\b\f""#),
        ("\u{0}\u{1f}", r#""\u0000\u001f""#),
        ("ünïcødé ✓", "\"ünïcødé ✓\""),
    ];
    for (text, json) in cases {
        assert_eq!(to_string(text).unwrap(), json, "{:?}", text);
    }
}

#[test]
fn compound_values() {
    assert_eq!(to_string(&vec![1u8, 2, 3]).unwrap(), "[1,2,3]");
    assert_eq!(to_string(&Vec::<u8>::new()).unwrap(), "[]");
    assert_eq!(to_string(&(1u8, "a")).unwrap(), "[1,\"a\"]");
    let map: BTreeMap<&str, Vec<bool>> = [("a", vec![true]), ("b", vec![])].into_iter().collect();
    assert_eq!(to_string(&map).unwrap(), r#"{"a":[true],"b":[]}"#);
    assert_eq!(
        to_string(&Point { x: 1, label: None }).unwrap(),
        r#"{"x":1,"label":null}"#
    );
}

#[test]
fn enums_are_externally_tagged() {
    let cases = [
        (Shape::Empty, r#""Empty""#),
        (Shape::Circle(0.5), r#"{"Circle":0.5}"#),
        (Shape::Rect(1, 2), r#"{"Rect":[1,2]}"#),
        (Shape::Named { x: 3 }, r#"{"Named":{"x":3}}"#),
    ];
    for (shape, json) in cases {
        assert_eq!(to_string(&shape).unwrap(), json);
    }
}

#[test]
fn pretty_output_indents_by_two_spaces() {
    let value = (
        Point {
            x: 1,
            label: Some("a"),
        },
        Vec::<u8>::new(),
        Shape::Rect(1, 2),
        Shape::Named { x: 3 },
    );
    let expected = r#"[
  {
    "x": 1,
    "label": "a"
  },
  [],
  {
    "Rect": [
      1,
      2
    ]
  },
  {
    "Named": {
      "x": 3
    }
  }
]"#;
    assert_eq!(to_string_pretty(&value).unwrap(), expected);
    assert_eq!(
        to_string_pretty(&Shape::Circle(1.0)).unwrap(),
        "{\n  \"Circle\": 1.0\n}"
    );
    assert_eq!(
        to_string_pretty(&BTreeMap::<String, u8>::new()).unwrap(),
        "{}"
    );
}

#[test]
fn map_keys_must_be_strings() {
    let by_char: BTreeMap<char, u8> = [('k', 1)].into_iter().collect();
    assert_eq!(to_string(&by_char).unwrap(), r#"{"k":1}"#);
    // Integers and booleans are written as the string of their text;
    // floats, which have no single text, are refused.
    let by_number: BTreeMap<i8, u8> = [(-1, 1), (2, 2)].into_iter().collect();
    assert_eq!(to_string(&by_number).unwrap(), r#"{"-1":1,"2":2}"#);
    let by_bool: BTreeMap<bool, u8> = [(true, 1)].into_iter().collect();
    assert_eq!(to_string(&by_bool).unwrap(), r#"{"true":1}"#);
    struct FloatKey;
    impl Serialize for FloatKey {
        fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            use vorna::ser::SerializeMap;
            let mut map = serializer.serialize_map(Some(1))?;
            map.serialize_entry(&1.5f64, &1u8)?;
            map.end()
        }
    }
    assert_eq!(
        to_string(&FloatKey).unwrap_err().to_string(),
        "map keys must be strings, found a float"
    );
    // A unit variant is its name; a variant with content has no string form.
    struct KeyedBy(Shape);
    impl Serialize for KeyedBy {
        fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            use vorna::ser::SerializeMap;
            let mut map = serializer.serialize_map(Some(1))?;
            map.serialize_entry(&self.0, &1u8)?;
            map.end()
        }
    }
    assert_eq!(to_string(&KeyedBy(Shape::Empty)).unwrap(), r#"{"Empty":1}"#);
    assert_eq!(
        to_string(&KeyedBy(Shape::Circle(1.0)))
            .unwrap_err()
            .to_string(),
        "map keys must be strings, found an enum variant with content"
    );
}

#[test]
fn errors_of_the_value_pass_through() {
    struct Failing;
    impl Serialize for Failing {
        fn serialize<S: Serializer>(&self, _serializer: S) -> Result<S::Ok, S::Error> {
            Err(vorna::ser::Error::custom("cannot write this"))
        }
    }
    assert_eq!(
        to_string(&vec![Failing]).unwrap_err().to_string(),
        "cannot write this"
    );
}
