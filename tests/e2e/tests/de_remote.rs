//! Remote derives on the way in: local definitions that mirror types of
//! another crate (`remote_helper`) give an inherent `deserialize` that
//! builds the remote type, directly from public fields or, when a field has
//! a getter, through the local type and its conversion.

#![deny(warnings)]

use remote_helper::{Duration, Labelled, Meters, Pair, Rgb, Span};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{map_of, seq_of, struct_of, tuple_struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Duration")]
struct DurationDef {
    secs: u64,
    nanos: u32,
}

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Span", rename = "Span")]
struct SpanDef {
    #[vorna(getter = "Span::start")]
    start: u32,
    #[vorna(getter = "Span::end")]
    end: u32,
}

impl From<SpanDef> for Span {
    fn from(def: SpanDef) -> Span {
        Span::new(def.start, def.end)
    }
}

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Pair")]
struct PairDef<A, B> {
    first: A,
    second: B,
}

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Meters")]
struct MetersDef(f64);

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Rgb")]
struct RgbDef(u8, #[vorna(skip)] u8, u8);

/// A generic mirror whose fields are all private: the value is built as
/// the mirror and converted.
#[derive(Serialize, Deserialize)]
#[vorna(remote = "Labelled", bound(serialize = "T: vorna::Serialize + Clone"))]
struct LabelledDef<T> {
    #[vorna(getter = "Labelled::label_text")]
    label: String,
    #[vorna(getter = "Labelled::value")]
    value: T,
    #[vorna(getter = "Labelled::count", default)]
    count: u8,
}

impl<T> From<LabelledDef<T>> for Labelled<T> {
    fn from(def: LabelledDef<T>) -> Labelled<T> {
        Labelled::new(&def.label, def.value, def.count)
    }
}

/// Mirrors one instance of a generic remote type: the path's arguments
/// reach the built value.
#[derive(Serialize, Deserialize)]
#[vorna(remote = "remote_helper::Pair<u8, bool>")]
struct PairOfU8AndBool {
    first: u8,
    #[vorna(rename = "2nd")]
    second: bool,
}

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Meters", transparent)]
struct MetersTransparent(f64);

/// Holds one value of each remote type.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Holder {
    #[vorna(with = "DurationDef")]
    duration: Duration,
    #[vorna(
        serialize_with = "SpanDef::serialize",
        deserialize_with = "SpanDef::deserialize"
    )]
    span: Span,
    #[vorna(with = "PairDef")]
    pair: Pair<u8, String>,
    #[vorna(with = "MetersDef")]
    meters: Meters,
    #[vorna(with = "RgbDef")]
    rgb: Rgb,
    #[vorna(with = "LabelledDef")]
    labelled: Labelled<u16>,
    #[vorna(with = "PairOfU8AndBool")]
    pair_of: Pair<u8, bool>,
    #[vorna(with = "MetersTransparent")]
    transparent: Meters,
}

fn holder() -> Holder {
    Holder {
        duration: Duration { secs: 1, nanos: 2 },
        span: Span::new(3, 7),
        pair: Pair {
            first: 5,
            second: String::from("five"),
        },
        meters: Meters(1.5),
        rgb: Rgb(1, 0, 3),
        labelled: Labelled::new("label", 9, 2),
        pair_of: Pair {
            first: 6,
            second: true,
        },
        transparent: Meters(2.5),
    }
}

/// The tokens of `holder()`.
fn holder_tokens() -> Vec<Token> {
    let mut tokens = vec![
        Token::Struct {
            name: "Holder",
            len: 8,
        },
        Token::Str("duration"),
    ];
    tokens.extend(struct_of(
        "DurationDef",
        2,
        &[
            Token::Str("secs"),
            Token::U64(1),
            Token::Str("nanos"),
            Token::U32(2),
        ],
    ));
    tokens.push(Token::Str("span"));
    tokens.extend(struct_of(
        "Span",
        2,
        &[
            Token::Str("start"),
            Token::U32(3),
            Token::Str("end"),
            Token::U32(7),
        ],
    ));
    tokens.push(Token::Str("pair"));
    tokens.extend(struct_of(
        "PairDef",
        2,
        &[
            Token::Str("first"),
            Token::U8(5),
            Token::Str("second"),
            Token::Str("five"),
        ],
    ));
    tokens.extend([
        Token::Str("meters"),
        Token::NewtypeStruct { name: "MetersDef" },
        Token::F64(1.5),
        Token::Str("rgb"),
    ]);
    tokens.extend(tuple_struct_of("RgbDef", 2, &[Token::U8(1), Token::U8(3)]));
    tokens.push(Token::Str("labelled"));
    tokens.extend(struct_of(
        "LabelledDef",
        3,
        &[
            Token::Str("label"),
            Token::Str("label"),
            Token::Str("value"),
            Token::U16(9),
            Token::Str("count"),
            Token::U8(2),
        ],
    ));
    tokens.push(Token::Str("pair_of"));
    tokens.extend(struct_of(
        "PairOfU8AndBool",
        2,
        &[
            Token::Str("first"),
            Token::U8(6),
            Token::Str("2nd"),
            Token::Bool(true),
        ],
    ));
    tokens.extend([Token::Str("transparent"), Token::F64(2.5), Token::StructEnd]);
    tokens
}

#[test]
fn remote_structs_round_trip() {
    assert_tokens(&holder(), &holder_tokens());
}

/// The position of the value of `field` in `holder_tokens()`.
fn value_of(tokens: &[Token], field: &'static str) -> usize {
    1 + tokens
        .iter()
        .position(|token| *token == Token::Str(field))
        .unwrap()
}

#[test]
fn remote_values_from_other_input_forms() {
    // Every mirror reads maps and sequences as the local derives do.
    let mut tokens = holder_tokens();
    let at = value_of(&tokens, "labelled");
    tokens.splice(at..at + 8, seq_of(&[Token::Str("label"), Token::U16(9)]));
    let at = value_of(&tokens, "span");
    tokens.splice(
        at..at + 6,
        map_of(&[
            Token::Str("end"),
            Token::U32(7),
            Token::Str("start"),
            Token::U32(3),
        ]),
    );
    let at = value_of(&tokens, "rgb");
    tokens.splice(at..at + 4, seq_of(&[Token::U8(1), Token::U8(3)]));
    let mut expected = holder();
    // The count, absent, takes its default.
    expected.labelled = Labelled::new("label", 9, 0);
    assert_de_tokens(&expected, &tokens);
}

#[test]
fn remote_errors_name_the_remote_type() {
    let mut tokens = holder_tokens();
    let at = value_of(&tokens, "duration");
    tokens.splice(at..at + 6, [Token::U8(1)]);
    assert_de_tokens_error::<Holder>(
        &tokens,
        "invalid type: integer `1`, expected struct Duration",
    );

    let mut tokens = holder_tokens();
    let at = value_of(&tokens, "span");
    tokens.splice(at + 3..at + 5, []);
    assert_de_tokens_error::<Holder>(&tokens, "missing field `end`");

    let mut tokens = holder_tokens();
    let at = value_of(&tokens, "rgb");
    tokens.splice(at..at + 4, seq_of(&[Token::U8(1)]));
    assert_de_tokens_error::<Holder>(
        &tokens,
        "invalid length 1, expected tuple struct Rgb with 2 elements",
    );

    let mut tokens = holder_tokens();
    let at = value_of(&tokens, "labelled");
    tokens.splice(at..at + 8, seq_of(&[Token::Str("label")]));
    assert_de_tokens_error::<Holder>(
        &tokens,
        "invalid length 1, expected struct Labelled with 3 elements",
    );
}

/// What a remote `Meters` is made from.
#[derive(Deserialize, Debug, PartialEq)]
struct Centimeters(u64);

impl From<Centimeters> for Meters {
    fn from(centimeters: Centimeters) -> Meters {
        Meters(centimeters.0 as f64 / 100.0)
    }
}

#[derive(Deserialize)]
#[vorna(remote = "Meters", from = "Centimeters")]
struct MetersFromCentimeters(f64);

/// A unit of length that may not be negative.
#[derive(Deserialize)]
struct SignedCentimeters(i64);

impl TryFrom<SignedCentimeters> for Meters {
    type Error = String;

    fn try_from(centimeters: SignedCentimeters) -> Result<Meters, String> {
        if centimeters.0 < 0 {
            return Err(format!("{} cm is negative", centimeters.0));
        }
        Ok(Meters(centimeters.0 as f64 / 100.0))
    }
}

#[derive(Deserialize)]
#[vorna(remote = "Meters", try_from = "SignedCentimeters")]
struct MetersTryFrom(f64);

#[derive(Deserialize, Debug, PartialEq)]
struct Lengths {
    #[vorna(with = "MetersFromCentimeters")]
    a: Meters,
    #[vorna(with = "MetersTryFrom")]
    b: Meters,
    // Through `Option`, the mirror is called for the value inside.
    #[vorna(default, deserialize_with = "meters_or_none")]
    c: Option<Meters>,
}

/// Reads an optional length in meters.
fn meters_or_none<'de, D: vorna::Deserializer<'de>>(
    deserializer: D,
) -> Result<Option<Meters>, D::Error> {
    #[derive(Deserialize)]
    struct Wrap(#[vorna(with = "MetersDef")] Meters);
    let wrapped: Option<Wrap> = vorna::Deserialize::deserialize(deserializer)?;
    Ok(wrapped.map(|Wrap(meters)| meters))
}

#[test]
fn remote_conversions() {
    let entries = [
        Token::Str("a"),
        Token::U64(150),
        Token::Str("b"),
        Token::I64(25),
        Token::Str("c"),
        Token::Some,
        Token::F64(3.0),
    ];
    assert_de_tokens(
        &Lengths {
            a: Meters(1.5),
            b: Meters(0.25),
            c: Some(Meters(3.0)),
        },
        &map_of(&entries),
    );
    assert_de_tokens(
        &Lengths {
            a: Meters(1.5),
            b: Meters(0.25),
            c: None,
        },
        &map_of(&entries[..4]),
    );
    let mut negative = entries[..4].to_vec();
    negative[3] = Token::I64(-1);
    assert_de_tokens_error::<Lengths>(&map_of(&negative), "-1 cm is negative");
}
