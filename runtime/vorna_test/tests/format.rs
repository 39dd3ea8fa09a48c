//! The token format itself: length checks, comparison and failure output of
//! the assertions, and what the deserializer hands to visitors.

use std::fmt;
use std::panic::{catch_unwind, AssertUnwindSafe};

use vorna::de::{Deserialize, Deserializer as _, Visitor};
use vorna::ser::{
    SerializeMap, SerializeSeq, SerializeStruct, SerializeStructVariant, SerializeTuple,
    SerializeTupleStruct, SerializeTupleVariant,
};
use vorna::{Serialize, Serializer};
use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error,
    assert_tokens, Deserializer, Token,
};

/// The panic message of `f`, which must panic.
fn panic_message(f: impl FnOnce()) -> String {
    let payload = catch_unwind(AssertUnwindSafe(f)).expect_err("expected a panic");
    if let Some(text) = payload.downcast_ref::<String>() {
        return text.clone();
    }
    payload
        .downcast_ref::<&str>()
        .map(|s| s.to_string())
        .unwrap_or_default()
}

/// A compound value that announces `announced` elements and writes
/// `written`.
#[derive(Copy, Clone)]
enum Miscount {
    Seq,
    Tuple,
    TupleStruct,
    TupleVariant,
    Map,
    Struct,
    StructVariant,
}

struct Counted {
    kind: Miscount,
    announced: usize,
    written: usize,
}

impl Serialize for Counted {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        let n = self.written;
        match self.kind {
            Miscount::Seq => {
                let mut s = serializer.serialize_seq(Some(self.announced))?;
                (0..n).try_for_each(|_| s.serialize_element(&0u8))?;
                s.end()
            }
            Miscount::Tuple => {
                let mut s = serializer.serialize_tuple(self.announced)?;
                (0..n).try_for_each(|_| s.serialize_element(&0u8))?;
                s.end()
            }
            Miscount::TupleStruct => {
                let mut s = serializer.serialize_tuple_struct("T", self.announced)?;
                (0..n).try_for_each(|_| s.serialize_field(&0u8))?;
                s.end()
            }
            Miscount::TupleVariant => {
                let mut s = serializer.serialize_tuple_variant("E", 0, "V", self.announced)?;
                (0..n).try_for_each(|_| s.serialize_field(&0u8))?;
                s.end()
            }
            Miscount::Map => {
                let mut s = serializer.serialize_map(Some(self.announced))?;
                (0..n).try_for_each(|_| s.serialize_entry("k", &0u8))?;
                s.end()
            }
            Miscount::Struct => {
                let mut s = serializer.serialize_struct("S", self.announced)?;
                (0..n).try_for_each(|_| s.serialize_field("f", &0u8))?;
                s.skip_field("skipped")?;
                s.end()
            }
            Miscount::StructVariant => {
                let mut s = serializer.serialize_struct_variant("E", 0, "V", self.announced)?;
                (0..n).try_for_each(|_| s.serialize_field("f", &0u8))?;
                s.end()
            }
        }
    }
}

#[test]
fn announced_lengths_must_match_what_is_written() {
    let cases: &[(Miscount, Token, &[Token], &str)] = &[
        (
            Miscount::Seq,
            Token::Seq { len: Some(2) },
            &[Token::U8(0)],
            "sequence",
        ),
        (
            Miscount::Tuple,
            Token::Tuple { len: 2 },
            &[Token::U8(0)],
            "tuple",
        ),
        (
            Miscount::TupleStruct,
            Token::TupleStruct { name: "T", len: 2 },
            &[Token::U8(0)],
            "tuple struct `T`",
        ),
        (
            Miscount::TupleVariant,
            Token::TupleVariant {
                name: "E",
                variant: "V",
                len: 2,
            },
            &[Token::U8(0)],
            "tuple variant `E::V`",
        ),
        (
            Miscount::Map,
            Token::Map { len: Some(2) },
            &[Token::Str("k"), Token::U8(0)],
            "map",
        ),
        (
            Miscount::Struct,
            Token::Struct { name: "S", len: 2 },
            &[Token::Str("f"), Token::U8(0)],
            "struct `S`",
        ),
        (
            Miscount::StructVariant,
            Token::StructVariant {
                name: "E",
                variant: "V",
                len: 2,
            },
            &[Token::Str("f"), Token::U8(0)],
            "struct variant `E::V`",
        ),
    ];
    for &(kind, head, element, what) in cases {
        let mut tokens = vec![head];
        tokens.extend_from_slice(element);
        assert_ser_tokens_error(
            &Counted {
                kind,
                announced: 2,
                written: 1,
            },
            &tokens,
            &format!("{} announced a length of 2 but 1 were written", what),
        );
    }
}

#[test]
fn skipped_fields_and_unknown_lengths_are_not_counted() {
    assert_ser_tokens(
        &Counted {
            kind: Miscount::Struct,
            announced: 1,
            written: 1,
        },
        &[
            Token::Struct { name: "S", len: 1 },
            Token::Str("f"),
            Token::U8(0),
            Token::StructEnd,
        ],
    );
    struct Unknown;
    impl Serialize for Unknown {
        fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            let mut s = serializer.serialize_seq(None)?;
            s.serialize_element(&1u8)?;
            s.end()
        }
    }
    assert_ser_tokens(
        &Unknown,
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
    );
}

#[test]
fn map_values_need_keys() {
    struct ValueFirst;
    impl Serialize for ValueFirst {
        fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            let mut s = serializer.serialize_map(None)?;
            s.serialize_value(&1u8)?;
            s.end()
        }
    }
    assert_ser_tokens_error(
        &ValueFirst,
        &[Token::Map { len: None }],
        "map got a value without a key",
    );
}

#[test]
fn written_strings_match_every_string_token() {
    for token in [Token::Str("a"), Token::BorrowedStr("a"), Token::String("a")] {
        assert_ser_tokens("a", &[token]);
    }
    for token in [
        Token::Bytes(b"a"),
        Token::BorrowedBytes(b"a"),
        Token::ByteBuf(b"a"),
    ] {
        assert_ser_tokens(&Bytes(b"a"), &[token]);
    }
}

/// A byte array, written with `serialize_bytes`.
struct Bytes(&'static [u8]);

impl Serialize for Bytes {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_bytes(self.0)
    }
}

#[test]
fn failed_assertions_show_expected_and_actual_tokens() {
    let message = panic_message(|| {
        assert_ser_tokens(
            &(1u8, 2u8),
            &[
                Token::Tuple { len: 2 },
                Token::U8(1),
                Token::U8(3),
                Token::TupleEnd,
            ],
        )
    });
    assert!(message.contains("differ at position 2"), "{}", message);
    assert!(
        message.contains("U8(3)") && message.contains("U8(2)"),
        "{}",
        message
    );

    let message = panic_message(|| assert_ser_tokens(&1u8, &[]));
    assert!(
        message.contains("(no tokens)") && message.contains("U8(1)"),
        "{}",
        message
    );

    let message = panic_message(|| assert_de_tokens(&1u8, &[Token::U8(2)]));
    assert!(
        message.contains("expected: 1") && message.contains("actual: 2"),
        "{}",
        message
    );

    let message = panic_message(|| assert_de_tokens(&1u8, &[Token::U8(1), Token::Unit]));
    assert!(message.contains("1 tokens left over"), "{}", message);

    let message = panic_message(|| assert_de_tokens_error::<u8>(&[Token::U8(1)], "boom"));
    assert!(message.contains("deserialized successfully"), "{}", message);

    let message = panic_message(|| assert_ser_tokens_error(&1u8, &[Token::U8(1)], "boom"));
    assert!(message.contains("serialized successfully"), "{}", message);
}

#[test]
fn deserializer_reports_missing_surplus_and_misplaced_tokens() {
    assert_de_tokens_error::<(u8, u8)>(
        &[Token::Tuple { len: 2 }, Token::U8(1)],
        "the tokens ran out before the value was complete",
    );
    assert_de_tokens_error::<u8>(&[], "the tokens ran out before the value was complete");
    assert_de_tokens_error::<u8>(
        &[Token::U8(1), Token::U8(2)],
        "1 tokens left over after the value",
    );
    assert_de_tokens_error::<Vec<u8>>(
        &[Token::SeqEnd],
        "expected the start of a value, found SeqEnd",
    );
    // Elements left unread by the visitor are reported at the end token.
    assert_de_tokens_error::<(u8,)>(
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
        "expected token TupleEnd, found U8(2)",
    );
    // A struct of another name is not the one asked for.
    struct Probe;
    impl<'de> Deserialize<'de> for Probe {
        fn deserialize<D: vorna::Deserializer<'de>>(d: D) -> Result<Self, D::Error> {
            d.deserialize_struct("Wanted", &[], vorna::de::IgnoredAny)
                .map(|_| Probe)
        }
    }
    assert_de_tokens_error::<Probe>(
        &[
            Token::Struct {
                name: "Other",
                len: 0,
            },
            Token::StructEnd,
        ],
        "expected a value named `Wanted`, found Struct { name: \"Other\", len: 0 }",
    );
}

/// Names the visitor method that received a string or bytes.
struct Form;

impl<'de> Visitor<'de> for Form {
    type Value = &'static str;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a string or bytes")
    }

    fn visit_str<E: vorna::de::Error>(self, _: &str) -> Result<&'static str, E> {
        Ok("str")
    }

    fn visit_borrowed_str<E: vorna::de::Error>(self, _: &'de str) -> Result<&'static str, E> {
        Ok("borrowed str")
    }

    fn visit_string<E: vorna::de::Error>(self, _: String) -> Result<&'static str, E> {
        Ok("string")
    }

    fn visit_bytes<E: vorna::de::Error>(self, _: &[u8]) -> Result<&'static str, E> {
        Ok("bytes")
    }

    fn visit_borrowed_bytes<E: vorna::de::Error>(self, _: &'de [u8]) -> Result<&'static str, E> {
        Ok("borrowed bytes")
    }

    fn visit_byte_buf<E: vorna::de::Error>(self, _: Vec<u8>) -> Result<&'static str, E> {
        Ok("byte buf")
    }
}

#[test]
fn strings_and_bytes_arrive_in_the_form_the_token_names() {
    let cases = [
        (Token::Str("a"), "str"),
        (Token::BorrowedStr("a"), "borrowed str"),
        (Token::String("a"), "string"),
        (Token::Bytes(b"a"), "bytes"),
        (Token::BorrowedBytes(b"a"), "borrowed bytes"),
        (Token::ByteBuf(b"a"), "byte buf"),
    ];
    for (token, form) in cases {
        let tokens = [token];
        let mut de = Deserializer::new(&tokens);
        assert_eq!((&mut de).deserialize_any(Form).unwrap(), form);
        assert!(de.remaining().is_empty());
    }
}

#[test]
fn every_token_starts_a_value_for_deserialize_any() {
    use vorna::de::IgnoredAny;
    let values: &[&[Token]] = &[
        &[Token::Bool(true)],
        &[Token::I8(1)],
        &[Token::I16(1)],
        &[Token::I32(1)],
        &[Token::I64(1)],
        &[Token::U8(1)],
        &[Token::U16(1)],
        &[Token::U32(1)],
        &[Token::U64(1)],
        &[Token::F32(1.0)],
        &[Token::F64(1.0)],
        &[Token::Char('c')],
        &[Token::None],
        &[Token::Some, Token::Unit],
        &[Token::Unit],
        &[Token::UnitStruct { name: "U" }],
        &[Token::UnitVariant {
            name: "E",
            variant: "V",
        }],
        &[Token::NewtypeStruct { name: "N" }, Token::U8(1)],
        &[
            Token::NewtypeVariant {
                name: "E",
                variant: "V",
            },
            Token::U8(1),
        ],
        &[Token::Seq { len: Some(0) }, Token::SeqEnd],
        &[Token::Tuple { len: 0 }, Token::TupleEnd],
        &[
            Token::TupleStruct { name: "T", len: 0 },
            Token::TupleStructEnd,
        ],
        &[
            Token::TupleVariant {
                name: "E",
                variant: "V",
                len: 1,
            },
            Token::U8(1),
            Token::TupleVariantEnd,
        ],
        &[Token::Map { len: Some(0) }, Token::MapEnd],
        &[Token::Struct { name: "S", len: 0 }, Token::StructEnd],
        &[
            Token::StructVariant {
                name: "E",
                variant: "V",
                len: 0,
            },
            Token::StructVariantEnd,
        ],
        &[Token::Enum { name: "E" }, Token::Str("V"), Token::Unit],
        &[
            Token::Enum { name: "E" },
            Token::U32(0),
            Token::Seq { len: None },
            Token::SeqEnd,
        ],
    ];
    for tokens in values {
        assert_de_tokens(&IgnoredAny, tokens);
    }
}

#[test]
fn assert_tokens_checks_both_directions() {
    assert_tokens(
        &vec![Some(1u8), None],
        &[
            Token::Seq { len: Some(2) },
            Token::Some,
            Token::U8(1),
            Token::None,
            Token::SeqEnd,
        ],
    );
    let message = panic_message(|| assert_tokens(&"a".to_owned(), &[Token::Bytes(b"a")]));
    assert!(message.contains("serialized tokens differ"), "{}", message);
}

#[test]
fn errors_compare_with_their_message() {
    let err = <vorna_test::Error as vorna::de::Error>::custom("text");
    assert_eq!(err, "text");
    assert_eq!(err.message(), "text");
    assert_eq!(format!("{:?}", err), "Error(\"text\")");
}
