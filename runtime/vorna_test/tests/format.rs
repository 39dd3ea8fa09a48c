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

/// Describes whatever value it is handed, naming the visitor method that
/// received it, down to the elements of compound values.
///
/// An enum's content is read in the shape its variant's initial names: `U`
/// unit, `N` newtype, `T` tuple, `S` struct.
#[derive(Copy, Clone)]
struct Describe;

impl<'de> vorna::de::DeserializeSeed<'de> for Describe {
    type Value = String;

    fn deserialize<D: vorna::Deserializer<'de>>(self, d: D) -> Result<String, D::Error> {
        d.deserialize_any(self)
    }
}

macro_rules! describe_scalars {
    ($($method:ident($ty:ty) => $label:literal,)*) => {
        $(
            fn $method<E: vorna::de::Error>(self, v: $ty) -> Result<String, E> {
                Ok(format!("{} {:?}", $label, v))
            }
        )*
    };
}

impl<'de> Visitor<'de> for Describe {
    type Value = String;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("anything")
    }

    describe_scalars! {
        visit_bool(bool) => "bool",
        visit_i8(i8) => "i8",
        visit_i16(i16) => "i16",
        visit_i32(i32) => "i32",
        visit_i64(i64) => "i64",
        visit_u8(u8) => "u8",
        visit_u16(u16) => "u16",
        visit_u32(u32) => "u32",
        visit_u64(u64) => "u64",
        visit_f64(f64) => "f64",
        visit_char(char) => "char",
        visit_str(&str) => "str",
        visit_borrowed_str(&'de str) => "borrowed str",
        visit_string(String) => "string",
        visit_bytes(&[u8]) => "bytes",
        visit_borrowed_bytes(&'de [u8]) => "borrowed bytes",
        visit_byte_buf(Vec<u8>) => "byte buf",
    }

    fn visit_unit<E: vorna::de::Error>(self) -> Result<String, E> {
        Ok("unit".to_owned())
    }

    fn visit_none<E: vorna::de::Error>(self) -> Result<String, E> {
        Ok("none".to_owned())
    }

    fn visit_some<D: vorna::Deserializer<'de>>(self, d: D) -> Result<String, D::Error> {
        Ok(format!("some({})", d.deserialize_any(self)?))
    }

    fn visit_newtype_struct<D: vorna::Deserializer<'de>>(self, d: D) -> Result<String, D::Error> {
        Ok(format!("newtype({})", d.deserialize_any(self)?))
    }

    fn visit_seq<A: vorna::de::SeqAccess<'de>>(self, mut seq: A) -> Result<String, A::Error> {
        let mut parts = Vec::new();
        while let Some(part) = seq.next_element_seed(self)? {
            parts.push(part);
        }
        Ok(format!("seq[{}]", parts.join(", ")))
    }

    fn visit_map<A: vorna::de::MapAccess<'de>>(self, mut map: A) -> Result<String, A::Error> {
        let mut parts = Vec::new();
        while let Some((k, v)) = map.next_entry_seed(self, self)? {
            parts.push(format!("{}: {}", k, v));
        }
        Ok(format!("map{{{}}}", parts.join(", ")))
    }

    fn visit_enum<A: vorna::de::EnumAccess<'de>>(self, data: A) -> Result<String, A::Error> {
        use vorna::de::VariantAccess;
        let (name, variant) = data.variant::<String>()?;
        let content = match name.chars().next() {
            Some('U') => variant.unit_variant().map(|()| String::new())?,
            Some('N') => format!("({})", variant.newtype_variant_seed(self)?),
            Some('T') => variant.tuple_variant(2, self)?,
            _ => variant.struct_variant(&["x"], self)?,
        };
        Ok(format!("enum {}{}", name, content))
    }
}

/// A `Deserializer` method, for the table of what each accepts.
#[derive(Copy, Clone, Debug)]
enum Hint {
    Any,
    Str,
    String,
    Identifier,
    Bytes,
    ByteBuf,
    U8,
    Option,
    UnitStruct,
    NewtypeStruct,
    Tuple,
    TupleStruct,
    Struct,
    Enum,
}

/// Reads `tokens` through the method `hint` with `Describe`; every token
/// must be used.
fn describe(hint: Hint, tokens: &'static [Token]) -> Result<String, String> {
    let mut de = Deserializer::new(tokens);
    let d = &mut de;
    let read = match hint {
        Hint::Any => d.deserialize_any(Describe),
        Hint::Str => d.deserialize_str(Describe),
        Hint::String => d.deserialize_string(Describe),
        Hint::Identifier => d.deserialize_identifier(Describe),
        Hint::Bytes => d.deserialize_bytes(Describe),
        Hint::ByteBuf => d.deserialize_byte_buf(Describe),
        Hint::U8 => d.deserialize_u8(Describe),
        Hint::Option => d.deserialize_option(Describe),
        Hint::UnitStruct => d.deserialize_unit_struct("S", Describe),
        Hint::NewtypeStruct => d.deserialize_newtype_struct("S", Describe),
        Hint::Tuple => d.deserialize_tuple(2, Describe),
        Hint::TupleStruct => d.deserialize_tuple_struct("S", 2, Describe),
        Hint::Struct => d.deserialize_struct("S", &["x"], Describe),
        Hint::Enum => d.deserialize_enum("E", &["U", "N", "T", "S"], Describe),
    };
    let read = read.map_err(|e| e.to_string())?;
    assert!(
        de.remaining().is_empty(),
        "{:?} {:?}: tokens left over: {:?}",
        hint,
        tokens,
        de.remaining()
    );
    Ok(read)
}

#[test]
fn every_hint_accepts_what_self_describing_formats_give() {
    let map_x: &[Token] = &[
        Token::Map { len: None },
        Token::Str("x"),
        Token::U8(1),
        Token::MapEnd,
    ];
    let cases: &[(Hint, &[Token], &str)] = &[
        // Strings and bytes keep their form whatever method reads them.
        (Hint::Any, &[Token::BorrowedStr("a")], "borrowed str \"a\""),
        (Hint::Str, &[Token::BorrowedStr("a")], "borrowed str \"a\""),
        (
            Hint::String,
            &[Token::BorrowedStr("a")],
            "borrowed str \"a\"",
        ),
        (
            Hint::Identifier,
            &[Token::BorrowedStr("a")],
            "borrowed str \"a\"",
        ),
        (Hint::Str, &[Token::String("a")], "string \"a\""),
        (Hint::Identifier, &[Token::Str("a")], "str \"a\""),
        (
            Hint::Bytes,
            &[Token::BorrowedBytes(b"a")],
            "borrowed bytes [97]",
        ),
        (
            Hint::ByteBuf,
            &[Token::BorrowedBytes(b"a")],
            "borrowed bytes [97]",
        ),
        (Hint::Bytes, &[Token::ByteBuf(b"a")], "byte buf [97]"),
        (
            Hint::Identifier,
            &[Token::BorrowedBytes(b"a")],
            "borrowed bytes [97]",
        ),
        // Integers reach the visitor as the token's own type.
        (Hint::U8, &[Token::U64(5)], "u64 5"),
        (Hint::U8, &[Token::I32(-5)], "i32 -5"),
        (Hint::Identifier, &[Token::U32(1)], "u32 1"),
        (Hint::Option, &[Token::Unit], "none"),
        (Hint::Option, &[Token::Some, Token::U8(1)], "some(u8 1)"),
        (Hint::UnitStruct, &[Token::Unit], "unit"),
        (Hint::UnitStruct, &[Token::UnitStruct { name: "S" }], "unit"),
        // A newtype struct with or without its marker; a sequence of one.
        (
            Hint::NewtypeStruct,
            &[Token::NewtypeStruct { name: "S" }, Token::U8(1)],
            "newtype(u8 1)",
        ),
        (Hint::NewtypeStruct, &[Token::U8(1)], "newtype(u8 1)"),
        (Hint::NewtypeStruct, &[Token::None], "newtype(none)"),
        (
            Hint::NewtypeStruct,
            &[Token::Seq { len: Some(1) }, Token::U8(1), Token::SeqEnd],
            "seq[u8 1]",
        ),
        // Tuples and structs from any sequence or map.
        (
            Hint::Tuple,
            &[
                Token::Seq { len: None },
                Token::U8(1),
                Token::U8(2),
                Token::SeqEnd,
            ],
            "seq[u8 1, u8 2]",
        ),
        (
            Hint::TupleStruct,
            &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd],
            "seq[u8 1]",
        ),
        (
            Hint::TupleStruct,
            &[Token::Seq { len: None }, Token::SeqEnd],
            "seq[]",
        ),
        (
            Hint::Struct,
            &[
                Token::Struct { name: "S", len: 1 },
                Token::Str("x"),
                Token::U8(1),
                Token::StructEnd,
            ],
            "map{str \"x\": u8 1}",
        ),
        (Hint::Struct, map_x, "map{str \"x\": u8 1}"),
        (
            Hint::Struct,
            &[Token::Seq { len: Some(1) }, Token::U8(1), Token::SeqEnd],
            "seq[u8 1]",
        ),
        (
            Hint::Struct,
            &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd],
            "seq[u8 1]",
        ),
        // Enums as variant tokens, `Enum` tokens, plain names and maps of
        // one entry.
        (
            Hint::Enum,
            &[Token::UnitVariant {
                name: "E",
                variant: "U",
            }],
            "enum U",
        ),
        (
            Hint::Enum,
            &[Token::Enum { name: "E" }, Token::Str("U"), Token::Unit],
            "enum U",
        ),
        (Hint::Enum, &[Token::Str("U")], "enum U"),
        (Hint::Enum, &[Token::BorrowedStr("U")], "enum U"),
        (Hint::Enum, &[Token::String("U")], "enum U"),
        (
            Hint::Enum,
            &[
                Token::Map { len: Some(1) },
                Token::Str("U"),
                Token::Unit,
                Token::MapEnd,
            ],
            "enum U",
        ),
        (
            Hint::Enum,
            &[
                Token::Map { len: None },
                Token::Str("N"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "enum N(u8 1)",
        ),
        (
            Hint::Enum,
            &[
                Token::Map { len: None },
                Token::BorrowedStr("N"),
                Token::Seq { len: None },
                Token::SeqEnd,
                Token::MapEnd,
            ],
            "enum N(seq[])",
        ),
        (
            Hint::Enum,
            &[
                Token::Map { len: None },
                Token::Str("T"),
                Token::Tuple { len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleEnd,
                Token::MapEnd,
            ],
            "enum Tseq[u8 1, u8 2]",
        ),
        (
            Hint::Enum,
            &[
                Token::Map { len: None },
                Token::Str("S"),
                Token::Map { len: None },
                Token::Str("x"),
                Token::U8(1),
                Token::MapEnd,
                Token::MapEnd,
            ],
            "enum Smap{str \"x\": u8 1}",
        ),
        // A variant of an enum of another name is read without the hint.
        (
            Hint::Enum,
            &[Token::UnitVariant {
                name: "Other",
                variant: "U",
            }],
            "str \"U\"",
        ),
        (Hint::Enum, &[Token::U32(0)], "u32 0"),
    ];
    for &(hint, tokens, expected) in cases {
        assert_eq!(
            describe(hint, tokens),
            Ok(expected.to_owned()),
            "{:?} {:?}",
            hint,
            tokens
        );
    }
}

#[test]
fn enums_from_names_and_maps_must_fit_the_variant() {
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::Str("N")],
            "invalid type: unit variant, expected newtype variant",
        ),
        (
            &[Token::Str("T")],
            "invalid type: unit variant, expected tuple variant",
        ),
        (
            &[Token::BorrowedStr("S")],
            "invalid type: unit variant, expected struct variant",
        ),
        (
            &[
                Token::Map { len: Some(2) },
                Token::Str("N"),
                Token::U8(1),
                Token::Str("U"),
                Token::Unit,
                Token::MapEnd,
            ],
            "invalid value: map, expected map with a single key",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("N"),
                Token::U8(1),
                Token::Str("U"),
                Token::Unit,
                Token::MapEnd,
            ],
            "invalid value: map, expected map with a single key",
        ),
        (
            &[Token::Map { len: None }, Token::MapEnd],
            "invalid value: map, expected map with a single key",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("U"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "expected token Unit for a unit variant, found U8(1)",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("T"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "expected a sequence for a tuple variant, found U8(1)",
        ),
        (
            &[Token::Map { len: None }, Token::Str("N")],
            "the tokens ran out before the value was complete",
        ),
    ];
    for &(tokens, expected) in cases {
        assert_eq!(
            describe(Hint::Enum, tokens),
            Err(expected.to_owned()),
            "{:?}",
            tokens
        );
    }
}

#[test]
fn integer_types_read_any_integer_token_in_range() {
    fn read<'de, T: Deserialize<'de> + fmt::Debug>(tokens: &'de [Token]) -> Result<String, String> {
        let mut de = Deserializer::new(tokens);
        T::deserialize(&mut de)
            .map(|v| format!("{:?}", v))
            .map_err(|e| e.to_string())
    }
    type Reader = fn(&'static [Token]) -> Result<String, String>;
    let cases: &[(Reader, Token, Result<&str, &str>)] = &[
        (read::<u8>, Token::U64(5), Ok("5")),
        (read::<u8>, Token::I32(5), Ok("5")),
        (read::<u8>, Token::I64(255), Ok("255")),
        (
            read::<u8>,
            Token::U16(256),
            Err("invalid value: integer `256`, expected u8"),
        ),
        (
            read::<u8>,
            Token::I8(-1),
            Err("invalid value: integer `-1`, expected u8"),
        ),
        (read::<i8>, Token::U64(127), Ok("127")),
        (
            read::<i8>,
            Token::I64(-129),
            Err("invalid value: integer `-129`, expected i8"),
        ),
        (
            read::<i64>,
            Token::U64(u64::MAX),
            Err("invalid value: integer `18446744073709551615`, expected i64"),
        ),
        (
            read::<u64>,
            Token::I8(-1),
            Err("invalid value: integer `-1`, expected u64"),
        ),
        (read::<usize>, Token::U8(3), Ok("3")),
        (read::<isize>, Token::I16(-3), Ok("-3")),
        (
            read::<u32>,
            Token::F64(1.0),
            Err("invalid type: floating point `1.0`, expected u32"),
        ),
        (read::<f32>, Token::U8(2), Ok("2.0")),
    ];
    for &(reader, token, expected) in cases {
        let tokens: &'static [Token] = Box::leak(Box::new([token]));
        assert_eq!(
            reader(tokens),
            expected.map(str::to_owned).map_err(str::to_owned),
            "{:?}",
            token
        );
    }
}
