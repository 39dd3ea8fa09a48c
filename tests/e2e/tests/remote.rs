//! Remote derives: local definitions that mirror types of another crate
//! (`remote_helper`), used through `serialize_with` and `with` on the fields
//! that hold the remote values.

#![deny(warnings)]

use remote_helper::{Duration, Either, Level, Meters, Pair, Rgb, Shape, Span};
use vorna_derive::Serialize;
use vorna_test::{assert_ser_tokens, assert_ser_tokens_error, Token};

#[derive(Serialize)]
#[vorna(remote = "Duration")]
struct DurationDef {
    secs: u64,
    nanos: u32,
}

#[derive(Serialize)]
#[vorna(remote = "Span", rename = "Span")]
struct SpanDef {
    #[vorna(getter = "Span::start")]
    start: u32,
    #[vorna(getter = "Span::end")]
    end: u32,
    #[vorna(getter = "Span::len", skip_serializing_if = "is_zero")]
    len: u32,
}

fn is_zero(n: &u32) -> bool {
    *n == 0
}

#[derive(Serialize)]
#[vorna(remote = "Pair")]
struct PairDef<A, B> {
    first: A,
    second: B,
}

#[derive(Serialize)]
#[vorna(remote = "Meters")]
struct MetersDef(f64);

#[derive(Serialize)]
#[vorna(remote = "Rgb")]
struct RgbDef(u8, #[vorna(skip_serializing)] u8, u8);

#[derive(Serialize)]
#[vorna(remote = "remote_helper::Shape")]
enum ShapeDef {
    Empty,
    Circle(f64),
    #[vorna(skip_serializing)]
    Segment(f64, f64),
    Rect {
        width: f64,
        height: f64,
    },
}

/// The mirror knows two of the three variants of a non-exhaustive enum.
#[derive(Serialize)]
#[vorna(remote = "Level")]
#[non_exhaustive]
enum LevelDef {
    Low,
    High,
}

/// Reads a private field through its getter, in a transparent mirror.
#[derive(Serialize)]
#[vorna(remote = "Span", transparent)]
struct SpanStart {
    #[vorna(getter = "Span::start")]
    start: u32,
}

/// Holds one value of each remote type.
#[derive(Serialize)]
struct Holder {
    #[vorna(with = "DurationDef")]
    duration: Duration,
    #[vorna(serialize_with = "SpanDef::serialize")]
    span: Span,
    #[vorna(with = "PairDef")]
    pair: Pair<u8, &'static str>,
    #[vorna(with = "MetersDef")]
    meters: Meters,
    #[vorna(with = "RgbDef")]
    rgb: Rgb,
}

#[test]
fn remote_structs() {
    let holder = Holder {
        duration: Duration { secs: 1, nanos: 2 },
        span: Span::new(3, 7),
        pair: Pair {
            first: 5,
            second: "five",
        },
        meters: Meters(1.5),
        rgb: Rgb(1, 2, 3),
    };
    assert_ser_tokens(
        &holder,
        &[
            Token::Struct {
                name: "Holder",
                len: 5,
            },
            Token::Str("duration"),
            Token::Struct {
                name: "DurationDef",
                len: 2,
            },
            Token::Str("secs"),
            Token::U64(1),
            Token::Str("nanos"),
            Token::U32(2),
            Token::StructEnd,
            Token::Str("span"),
            Token::Struct {
                name: "Span",
                len: 3,
            },
            Token::Str("start"),
            Token::U32(3),
            Token::Str("end"),
            Token::U32(7),
            Token::Str("len"),
            Token::U32(4),
            Token::StructEnd,
            Token::Str("pair"),
            Token::Struct {
                name: "PairDef",
                len: 2,
            },
            Token::Str("first"),
            Token::U8(5),
            Token::Str("second"),
            Token::Str("five"),
            Token::StructEnd,
            Token::Str("meters"),
            Token::NewtypeStruct { name: "MetersDef" },
            Token::F64(1.5),
            Token::Str("rgb"),
            Token::TupleStruct {
                name: "RgbDef",
                len: 2,
            },
            Token::U8(1),
            Token::U8(3),
            Token::TupleStructEnd,
            Token::StructEnd,
        ],
    );
}

#[test]
fn remote_span_without_its_empty_length() {
    #[derive(Serialize)]
    struct Holds {
        #[vorna(with = "SpanDef")]
        span: Span,
    }
    assert_ser_tokens(
        &Holds {
            span: Span::new(2, 2),
        },
        &[
            Token::Struct {
                name: "Holds",
                len: 1,
            },
            Token::Str("span"),
            Token::Struct {
                name: "Span",
                len: 2,
            },
            Token::Str("start"),
            Token::U32(2),
            Token::Str("end"),
            Token::U32(2),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize)]
struct ShapeHolder {
    #[vorna(with = "ShapeDef")]
    shape: Shape,
}

#[test]
fn remote_enum() {
    let name = "ShapeDef";
    let cases: [(Shape, &[Token]); 3] = [
        (
            Shape::Empty,
            &[Token::UnitVariant {
                name,
                variant: "Empty",
            }],
        ),
        (
            Shape::Circle(1.0),
            &[
                Token::NewtypeVariant {
                    name,
                    variant: "Circle",
                },
                Token::F64(1.0),
            ],
        ),
        (
            Shape::Rect {
                width: 2.0,
                height: 3.0,
            },
            &[
                Token::StructVariant {
                    name,
                    variant: "Rect",
                    len: 2,
                },
                Token::Str("width"),
                Token::F64(2.0),
                Token::Str("height"),
                Token::F64(3.0),
                Token::StructVariantEnd,
            ],
        ),
    ];
    let prefix = [
        Token::Struct {
            name: "ShapeHolder",
            len: 1,
        },
        Token::Str("shape"),
    ];
    for (shape, inner) in cases {
        let mut tokens = prefix.to_vec();
        tokens.extend_from_slice(inner);
        tokens.push(Token::StructEnd);
        assert_ser_tokens(&ShapeHolder { shape }, &tokens);
    }
    // The skipped variant's error names the remote type.
    assert_ser_tokens_error(
        &ShapeHolder {
            shape: Shape::Segment(0.0, 1.0),
        },
        &prefix,
        "the enum variant Shape::Segment cannot be serialized",
    );
}

#[derive(Serialize)]
struct LevelHolder {
    #[vorna(with = "LevelDef")]
    level: Level,
}

#[test]
fn a_variant_the_mirror_does_not_know() {
    let prefix = [
        Token::Struct {
            name: "LevelHolder",
            len: 1,
        },
        Token::Str("level"),
    ];
    for (level, variant) in [(Level::Low, "Low"), (Level::High, "High")] {
        let mut tokens = prefix.to_vec();
        tokens.extend([
            Token::UnitVariant {
                name: "LevelDef",
                variant,
            },
            Token::StructEnd,
        ]);
        assert_ser_tokens(&LevelHolder { level }, &tokens);
    }
    assert_ser_tokens_error(
        &LevelHolder {
            level: Level::Critical,
        },
        &prefix,
        "the enum variant cannot be serialized: it is an unknown variant of `remote_helper::Level`",
    );
}

#[test]
fn transparent_remote_with_getter() {
    #[derive(Serialize)]
    struct Holds {
        #[vorna(with = "SpanStart")]
        span: Span,
    }
    assert_ser_tokens(
        &Holds {
            span: Span::new(4, 9),
        },
        &[
            Token::Struct {
                name: "Holds",
                len: 1,
            },
            Token::Str("span"),
            Token::U32(4),
            Token::StructEnd,
        ],
    );
}

/// What a remote `Meters` converts into.
#[derive(Serialize)]
struct Centimeters(u64);

impl From<Meters> for Centimeters {
    fn from(meters: Meters) -> Centimeters {
        Centimeters((meters.0 * 100.0) as u64)
    }
}

/// Converts a clone of the remote value, not of the mirror.
#[derive(Serialize)]
#[vorna(remote = "Meters", into = "Centimeters")]
struct MetersInCentimeters(f64);

#[test]
fn remote_into() {
    #[derive(Serialize)]
    struct Holds {
        #[vorna(with = "MetersInCentimeters")]
        length: Meters,
    }
    assert_ser_tokens(
        &Holds {
            length: Meters(1.25),
        },
        &[
            Token::Struct {
                name: "Holds",
                len: 1,
            },
            Token::Str("length"),
            Token::NewtypeStruct {
                name: "Centimeters",
            },
            Token::U64(125),
            Token::StructEnd,
        ],
    );
}

/// Mirrors one instance of a generic remote type: the path's arguments
/// reach both the function's parameter and the patterns.
#[derive(Serialize)]
#[vorna(remote = "remote_helper::Either<u8, bool>")]
enum EitherU8OrBool {
    Left(u8),
    Right(bool),
}

/// Mirrors the generic remote type as a whole.
#[derive(Serialize)]
#[vorna(remote = "Either")]
enum EitherDef<L, R> {
    Left(L),
    Right(R),
}

#[derive(Serialize)]
#[vorna(remote = "Pair<u8, bool>")]
struct PairOfU8AndBool {
    first: u8,
    #[vorna(rename = "2nd")]
    second: bool,
}

#[test]
fn remote_paths_with_arguments() {
    #[derive(Serialize)]
    struct Holds {
        #[vorna(with = "EitherU8OrBool")]
        a: Either<u8, bool>,
        #[vorna(with = "EitherDef")]
        b: Either<&'static str, u16>,
        #[vorna(with = "PairOfU8AndBool")]
        c: Pair<u8, bool>,
    }
    assert_ser_tokens(
        &Holds {
            a: Either::Right(true),
            b: Either::Left("left"),
            c: Pair {
                first: 1,
                second: false,
            },
        },
        &[
            Token::Struct {
                name: "Holds",
                len: 3,
            },
            Token::Str("a"),
            Token::NewtypeVariant {
                name: "EitherU8OrBool",
                variant: "Right",
            },
            Token::Bool(true),
            Token::Str("b"),
            Token::NewtypeVariant {
                name: "EitherDef",
                variant: "Left",
            },
            Token::Str("left"),
            Token::Str("c"),
            Token::Struct {
                name: "PairOfU8AndBool",
                len: 2,
            },
            Token::Str("first"),
            Token::U8(1),
            Token::Str("2nd"),
            Token::Bool(false),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}
