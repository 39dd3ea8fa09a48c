//! Derived types written to JSON and read back: structs with optional,
//! defaulted, renamed and flattened fields, nested sequences and maps, enums
//! in every representation, and strings borrowed from the JSON text; then
//! documents that fail, with their messages and positions.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::fmt::Debug;

use vorna::{Deserialize, Serialize};
use vorna_derive::{Deserialize, Serialize};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "snake_case")]
enum Backend {
    Local,
    Remote(String),
    Weighted(String, u8),
    Pool {
        members: Vec<String>,
        #[vorna(default)]
        sticky: bool,
    },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Placement {
    region: String,
    zone: Option<String>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename_all = "camelCase")]
struct Config {
    server_name: String,
    port: u16,
    #[vorna(default)]
    verbose: bool,
    timeout_ms: Option<u32>,
    #[vorna(rename = "tags")]
    labels: Vec<String>,
    limits: BTreeMap<String, u64>,
    #[vorna(flatten)]
    placement: Placement,
    backends: Vec<Backend>,
    #[vorna(skip)]
    cache: Vec<u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Label {
    text: String,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "type", rename_all = "lowercase")]
enum Shape {
    Circle { radius: f64 },
    Rect { w: f64, h: f64 },
    Point,
    Labelled(Label),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "kind", content = "data")]
enum Event {
    Start,
    Bytes(Vec<u8>),
    Move(i32, i32),
    Resize { w: u32, h: u32 },
    Note(Option<String>),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Value {
    Null,
    Bool(bool),
    Int(i64),
    Float(f64),
    Text(String),
    List(Vec<Value>),
    Map(BTreeMap<String, Value>),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Setting {
    Flag(bool),
    Level(u8),
    #[vorna(untagged)]
    Raw(String),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Drawing {
    shapes: Vec<Shape>,
    events: Vec<Event>,
    settings: BTreeMap<String, Setting>,
    #[vorna(flatten)]
    style: Style,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "style")]
enum Style {
    Solid { colour: String },
    Dashed,
}

/// Writes `value` to JSON, checks the text when one is given, reads it
/// back and checks that it is the same value.
#[track_caller]
fn round_trip<T>(value: &T, expected_text: Option<&str>)
where
    T: Serialize + for<'de> Deserialize<'de> + PartialEq + Debug,
{
    let text = vorna_json::to_string(value).unwrap();
    if let Some(expected) = expected_text {
        assert_eq!(text, expected);
    }
    let back: T = vorna_json::from_str(&text)
        .unwrap_or_else(|err| panic!("{text} failed to read back: {err}"));
    assert_eq!(&back, value, "read back from {text}");
    let pretty = vorna_json::to_string_pretty(value).unwrap();
    let back: T = vorna_json::from_str(&pretty)
        .unwrap_or_else(|err| panic!("{pretty} failed to read back: {err}"));
    assert_eq!(&back, value, "read back from {pretty}");
}

#[test]
fn a_configuration_round_trips() {
    let config = Config {
        server_name: "edge".to_owned(),
        port: 8080,
        verbose: true,
        timeout_ms: Some(250),
        labels: vec!["a".to_owned(), "b \"quoted\"\n".to_owned()],
        limits: BTreeMap::from([("conn".to_owned(), 100), ("rps".to_owned(), u64::MAX)]),
        placement: Placement {
            region: "eu".to_owned(),
            zone: None,
        },
        backends: vec![
            Backend::Local,
            Backend::Remote("10.0.0.1".to_owned()),
            Backend::Weighted("10.0.0.2".to_owned(), 3),
            Backend::Pool {
                members: vec!["x".to_owned(), "y".to_owned()],
                sticky: true,
            },
        ],
        cache: Vec::new(),
    };
    round_trip(
        &config,
        Some(concat!(
            r#"{"serverName":"edge","port":8080,"verbose":true,"timeoutMs":250,"#,
            r#""tags":["a","b \"quoted\"\n"],"limits":{"conn":100,"rps":18446744073709551615},"#,
            r#""region":"eu","zone":null,"#,
            r#""backends":["local",{"remote":"10.0.0.1"},{"weighted":["10.0.0.2",3]},"#,
            r#"{"pool":{"members":["x","y"],"sticky":true}}]}"#
        )),
    );

    // Defaults, absent options and any order of the entries.
    let text = r#"{"backends":[{"pool":{"members":[]}}],"limits":{},"tags":[],
        "port":1,"serverName":"s","region":"us","zone":"b","cache":[1]}"#;
    let config: Config = vorna_json::from_str(text).unwrap();
    assert_eq!(
        config,
        Config {
            server_name: "s".to_owned(),
            port: 1,
            verbose: false,
            timeout_ms: None,
            labels: Vec::new(),
            limits: BTreeMap::new(),
            placement: Placement {
                region: "us".to_owned(),
                zone: Some("b".to_owned()),
            },
            backends: vec![Backend::Pool {
                members: Vec::new(),
                sticky: false,
            }],
            cache: Vec::new(),
        }
    );
}

#[test]
fn every_enum_representation_round_trips() {
    let shapes = [
        (
            Shape::Circle { radius: 1.5 },
            r#"{"type":"circle","radius":1.5}"#,
        ),
        (
            Shape::Rect { w: 2.5, h: -0.5 },
            r#"{"type":"rect","w":2.5,"h":-0.5}"#,
        ),
        (Shape::Point, r#"{"type":"point"}"#),
        (
            Shape::Labelled(Label {
                text: "hi".to_owned(),
            }),
            r#"{"type":"labelled","text":"hi"}"#,
        ),
    ];
    for (value, text) in &shapes {
        round_trip(value, Some(text));
    }
    let events = [
        (Event::Start, r#"{"kind":"Start"}"#),
        (
            Event::Bytes(vec![0, 255]),
            r#"{"kind":"Bytes","data":[0,255]}"#,
        ),
        (Event::Move(-1, 2), r#"{"kind":"Move","data":[-1,2]}"#),
        (
            Event::Resize { w: 3, h: 4 },
            r#"{"kind":"Resize","data":{"w":3,"h":4}}"#,
        ),
        (Event::Note(None), r#"{"kind":"Note","data":null}"#),
        (
            Event::Note(Some("n".to_owned())),
            r#"{"kind":"Note","data":"n"}"#,
        ),
    ];
    for (value, text) in &events {
        round_trip(value, Some(text));
    }
    let values = [
        (Value::Null, "null"),
        (Value::Bool(false), "false"),
        (Value::Int(-7), "-7"),
        (Value::Int(7), "7"),
        (Value::Float(0.25), "0.25"),
        (Value::Text("t".to_owned()), r#""t""#),
        (
            Value::List(vec![Value::Int(1), Value::Null, Value::List(vec![])]),
            "[1,null,[]]",
        ),
        (
            Value::Map(BTreeMap::from([
                ("a".to_owned(), Value::Bool(true)),
                ("b".to_owned(), Value::Map(BTreeMap::new())),
            ])),
            r#"{"a":true,"b":{}}"#,
        ),
    ];
    for (value, text) in &values {
        round_trip(value, Some(text));
    }
    let settings = [
        (Setting::Flag(true), r#"{"Flag":true}"#),
        (Setting::Level(3), r#"{"Level":3}"#),
        (Setting::Raw("free text".to_owned()), r#""free text""#),
    ];
    for (value, text) in &settings {
        round_trip(value, Some(text));
    }

    let drawing = Drawing {
        shapes: shapes.into_iter().map(|(shape, _)| shape).collect(),
        events: events.into_iter().map(|(event, _)| event).collect(),
        settings: BTreeMap::from([
            ("a".to_owned(), Setting::Flag(false)),
            ("b".to_owned(), Setting::Raw("Flag".to_owned())),
        ]),
        style: Style::Solid {
            colour: "red".to_owned(),
        },
    };
    round_trip(&drawing, None);
    round_trip(
        &Drawing {
            style: Style::Dashed,
            ..drawing
        },
        None,
    );

    // The adjacent content may come first, and unknown keys are skipped.
    let event: Event =
        vorna_json::from_str(r#"{"data":{"h":2,"w":1},"at":[1,{"x":null}],"kind":"Resize"}"#)
            .unwrap();
    assert_eq!(event, Event::Resize { w: 1, h: 2 });
    let event: Event = vorna_json::from_slice(br#"{"kind":"Note"}"#).unwrap();
    assert_eq!(event, Event::Note(None));
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Record<'a> {
    name: &'a str,
    #[vorna(borrow)]
    note: Cow<'a, str>,
    kind: RecordKind<'a>,
    tags: Vec<&'a str>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum RecordKind<'a> {
    Person { first: &'a str },
    Place(Address<'a>),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Address<'a> {
    street: &'a str,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(untagged)]
enum Loose<'a> {
    Word(&'a str),
    Pair { key: &'a str, value: &'a str },
}

#[test]
fn borrowed_strings_come_from_the_json_text() {
    let records = [
        Record {
            name: "ada",
            note: Cow::Borrowed("first"),
            kind: RecordKind::Person { first: "Ada" },
            tags: vec!["x", "y"],
        },
        Record {
            name: "home",
            note: Cow::Borrowed(""),
            kind: RecordKind::Place(Address { street: "Main" }),
            tags: vec![],
        },
    ];
    for record in &records {
        let text = vorna_json::to_string(record).unwrap();
        let back: Record = vorna_json::from_str(&text).unwrap();
        assert_eq!(&back, record);
        assert!(matches!(back.note, Cow::Borrowed(_)), "{text}");
        // The name is a slice of the text itself, also inside the
        // internally tagged enum, whose entries are buffered first.
        let range = text.as_bytes().as_ptr_range();
        assert!(range.contains(&back.name.as_ptr()));
        match back.kind {
            RecordKind::Person { first } => assert!(range.contains(&first.as_ptr())),
            RecordKind::Place(Address { street }) => assert!(range.contains(&street.as_ptr())),
        }
    }
    // An escape makes the `Cow` own its text.
    let text = r#"{"name":"n","note":"a\tb","kind":{"t":"Person","first":"f"},"tags":[]}"#;
    let record: Record = vorna_json::from_str(text).unwrap();
    assert!(matches!(record.note, Cow::Owned(ref note) if note == "a\tb"));

    for loose in [
        Loose::Word("w"),
        Loose::Pair {
            key: "k",
            value: "v",
        },
    ] {
        let text = vorna_json::to_string(&loose).unwrap();
        let back: Loose = vorna_json::from_str(&text).unwrap();
        assert_eq!(back, loose);
    }
}

#[derive(Deserialize, Debug)]
#[vorna(deny_unknown_fields)]
#[allow(dead_code)]
struct Endpoint {
    host: String,
    port: u16,
}

#[derive(Deserialize, Debug)]
#[vorna(untagged)]
#[allow(dead_code)]
enum Id {
    Num(u64),
    Name(String),
}

/// Reads `text` as a `T` and returns the error it must fail with.
#[track_caller]
fn error_of<'de, T>(text: &'de str) -> String
where
    T: Deserialize<'de> + Debug,
{
    match vorna_json::from_str::<T>(text) {
        Ok(value) => panic!("{text} read as {value:?}"),
        Err(err) => err.to_string(),
    }
}

#[test]
fn errors_name_the_place_in_the_document() {
    // Errors of the derived code are placed at the last character read.
    let cases: [(String, &str); 6] = [
        (
            error_of::<Endpoint>(r#"{"host":"example.org"}"#),
            "missing field `port` at line 1 column 22",
        ),
        (
            error_of::<Endpoint>(r#"{"host":"h","port":"80"}"#),
            "invalid type: string \"80\", expected u16 at line 1 column 23",
        ),
        (
            error_of::<Endpoint>(r#"{"host":"h","prot":80}"#),
            "unknown field `prot`, expected `host` or `port` at line 1 column 18",
        ),
        (
            error_of::<Endpoint>(r#"{"host":"h","port":80,"host":"i"}"#),
            "duplicate field `host` at line 1 column 28",
        ),
        (
            error_of::<Endpoint>(r#"{"host":"h","port":70000}"#),
            "invalid value: integer `70000`, expected u16 at line 1 column 24",
        ),
        (
            error_of::<Endpoint>("{\"host\":\"h\",\"port\":1} x"),
            "trailing characters at line 1 column 23",
        ),
    ];
    for (actual, expected) in &cases {
        assert_eq!(actual, expected);
    }

    let cases: [(String, &str); 9] = [
        (
            error_of::<Backend>(r#"{"remote":"a","local":null}"#),
            "invalid value: map, expected map with a single key at line 1 column 14",
        ),
        (
            error_of::<Backend>(r#""cloud""#),
            "unknown variant `cloud`, expected one of `local`, `remote`, `weighted`, `pool` at line 1 column 7",
        ),
        (
            error_of::<Backend>(r#"{"pool":{"sticky":true}}"#),
            "missing field `members` at line 1 column 23",
        ),
        (
            error_of::<Shape>("{\n  \"radius\": 1.5\n}"),
            "missing field `type` at line 3 column 1",
        ),
        (
            error_of::<Shape>("{\n  \"type\": \"rect\",\n  \"w\": 1\n}"),
            "missing field `h` at line 4 column 1",
        ),
        (
            error_of::<Event>(r#"{"kind":"Jump","data":1}"#),
            "unknown variant `Jump`, expected one of `Start`, `Bytes`, `Move`, `Resize`, `Note` at line 1 column 14",
        ),
        (
            error_of::<Event>(r#"{"kind":"Start","kind":"Start"}"#),
            "duplicate field `kind` at line 1 column 22",
        ),
        (
            error_of::<Event>(r#"{"data":[1,2]}"#),
            "missing field `kind` at line 1 column 14",
        ),
        (
            error_of::<Id>("[true]"),
            "data did not match any variant of untagged enum Id at line 1 column 6",
        ),
    ];
    for (actual, expected) in &cases {
        assert_eq!(actual, expected);
    }

    // A borrowed string cannot hold an escape.
    assert_eq!(
        error_of::<Address>(r#"{"street":"a\nb"}"#),
        "invalid type: string \"a\\nb\", expected a borrowed string at line 1 column 16"
    );
}
