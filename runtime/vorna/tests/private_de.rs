//! The deserialize-side helpers of generated code, on hand-written inputs.

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::fmt;
use std::marker::PhantomData;

use vorna::__private229::de::{
    borrow_cow_bytes, borrow_cow_str, content_as_str, missing_field,
    AdjacentlyTaggedEnumVariantSeed, Borrowed, Content, ContentDeserializer,
    ContentRefDeserializer, ContentVisitor, FlatMapDeserializer, IdentifierDeserializer,
    InternallyTaggedUnitVisitor, TagContentOtherField, TagContentOtherFieldVisitor,
    TagOrContentField, TagOrContentFieldVisitor, TaggedContentVisitor, UntaggedUnitVisitor,
};
use vorna::de::value::{StrDeserializer, U64Deserializer};
use vorna::de::{
    Deserialize, DeserializeSeed, Deserializer, EnumAccess, MapAccess, SeqAccess, VariantAccess,
    Visitor,
};
use vorna_test::{Error, Token};

/// Reads `T` from tokens, all of which must be used.
fn from_tokens<'de, T: Deserialize<'de>>(tokens: &'de [Token]) -> Result<T, Error> {
    let mut de = vorna_test::Deserializer::new(tokens);
    let value = T::deserialize(&mut de)?;
    assert!(
        de.remaining().is_empty(),
        "tokens left over: {:?}",
        de.remaining()
    );
    Ok(value)
}

fn string(s: &str) -> Content<'static> {
    Content::String(s.to_owned())
}

#[test]
fn content_keeps_the_shape_and_form_of_the_input() {
    let cases: Vec<(&[Token], Content<'static>)> = vec![
        (&[Token::U16(3)], Content::U16(3)),
        (&[Token::Str("a")], string("a")),
        (&[Token::BorrowedStr("a")], Content::Str("a")),
        (&[Token::Bytes(b"a")], Content::ByteBuf(b"a".to_vec())),
        (&[Token::BorrowedBytes(b"a")], Content::Bytes(b"a")),
        (
            &[Token::Some, Token::Char('c')],
            Content::Some(Box::new(Content::Char('c'))),
        ),
        (
            &[Token::NewtypeStruct { name: "N" }, Token::Unit],
            Content::Newtype(Box::new(Content::Unit)),
        ),
        (
            &[
                Token::Seq { len: None },
                Token::Bool(true),
                Token::None,
                Token::SeqEnd,
            ],
            Content::Seq(vec![Content::Bool(true), Content::None]),
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("k"),
                Token::I8(-1),
                Token::MapEnd,
            ],
            Content::Map(vec![(string("k"), Content::I8(-1))]),
        ),
        // An enum read without a hint is its name, or a map from its name to
        // its content.
        (
            &[Token::UnitVariant {
                name: "E",
                variant: "A",
            }],
            string("A"),
        ),
        (
            &[
                Token::NewtypeVariant {
                    name: "E",
                    variant: "N",
                },
                Token::U8(1),
            ],
            Content::Map(vec![(Content::Str("N"), Content::U8(1))]),
        ),
    ];
    for (tokens, expected) in cases {
        assert_eq!(
            from_tokens::<Content<'_>>(tokens).unwrap(),
            expected,
            "{:?}",
            tokens
        );
    }
}

#[test]
fn content_replays_into_the_target_type() {
    let seq = Content::Seq(vec![Content::U8(1), Content::U64(2)]);
    let read: Vec<u16> =
        Deserialize::deserialize(ContentDeserializer::<Error>::new(seq.clone())).unwrap();
    assert_eq!(read, vec![1, 2]);
    let read: Vec<u16> =
        Deserialize::deserialize(ContentRefDeserializer::<Error>::new(&seq)).unwrap();
    assert_eq!(read, vec![1, 2]);

    let options: Vec<(Content<'static>, Option<u8>)> = vec![
        (Content::None, None),
        (Content::Unit, None),
        (Content::Some(Box::new(Content::U8(4))), Some(4)),
        (Content::U8(4), Some(4)),
    ];
    for (content, expected) in options {
        let by_ref: Option<u8> =
            Deserialize::deserialize(ContentRefDeserializer::<Error>::new(&content)).unwrap();
        let owned: Option<u8> =
            Deserialize::deserialize(ContentDeserializer::<Error>::new(content)).unwrap();
        assert_eq!((owned, by_ref), (expected, expected));
    }

    // An empty map stands for a unit once an internal tag was taken out.
    let unit: () =
        Deserialize::deserialize(ContentDeserializer::<Error>::new(Content::Map(vec![]))).unwrap();
    assert_eq!(unit, ());
}

#[test]
fn content_keeps_borrowed_strings_borrowed() {
    let borrowed = Content::Str("text");
    let owned = string("text");
    let read: &str =
        Deserialize::deserialize(ContentDeserializer::<Error>::new(borrowed.clone())).unwrap();
    assert_eq!(read, "text");
    let read: &str =
        Deserialize::deserialize(ContentRefDeserializer::<Error>::new(&borrowed)).unwrap();
    assert_eq!(read, "text");
    let err = <&str>::deserialize(ContentRefDeserializer::<Error>::new(&owned)).unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid type: string \"text\", expected a borrowed string"
    );
}

#[test]
fn content_ref_deserializer_reads_one_buffer_many_times() {
    let content = Content::Map(vec![(string("a"), Content::U8(1))]);
    let de = ContentRefDeserializer::<Error>::new(&content);
    assert!(u8::deserialize(de).is_err());
    let map: BTreeMap<String, u8> = Deserialize::deserialize(de).unwrap();
    assert_eq!(map.get("a"), Some(&1));
}

#[test]
fn content_elements_left_unread_are_an_error() {
    let content = Content::Seq(vec![Content::U8(1), Content::U8(2), Content::U8(3)]);
    let err = <(u8, u8)>::deserialize(ContentRefDeserializer::<Error>::new(&content)).unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid length 3, expected 2 elements in sequence"
    );
    let err = <(u8, u8)>::deserialize(ContentDeserializer::<Error>::new(content)).unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid length 3, expected 2 elements in sequence"
    );
}

/// Reads any enum and describes what it read: `name` for a unit variant,
/// `name(n)` for a newtype variant holding a `u8`, `name[a, b]` for a tuple
/// variant, `name{k: v}` for a struct variant.
struct EnumProbe;

impl<'de> DeserializeSeed<'de> for EnumProbe {
    type Value = String;

    fn deserialize<D: Deserializer<'de>>(self, deserializer: D) -> Result<String, D::Error> {
        deserializer.deserialize_enum("E", &["U", "N", "T", "S"], self)
    }
}

impl<'de> Visitor<'de> for EnumProbe {
    type Value = String;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("enum E")
    }

    fn visit_enum<A: EnumAccess<'de>>(self, data: A) -> Result<String, A::Error> {
        let (name, variant): (String, _) = data.variant()?;
        match name.as_str() {
            "U" => variant.unit_variant().map(|()| name),
            "N" => variant
                .newtype_variant::<u8>()
                .map(|n| format!("{}({})", name, n)),
            "T" => variant
                .tuple_variant(2, vorna::__private229::de::ContentVisitor::new())
                .map(|content| format!("{}{:?}", name, content)),
            _ => variant
                .struct_variant(&["k"], BTreeMapVisitor)
                .map(|map| format!("{}{:?}", name, map)),
        }
    }
}

/// Reads a map of strings to bytes.
struct BTreeMapVisitor;

impl<'de> Visitor<'de> for BTreeMapVisitor {
    type Value = BTreeMap<String, u8>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a map")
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
fn content_reads_enums_as_names_or_single_entry_maps() {
    let cases: Vec<(Content<'static>, Result<&str, &str>)> = vec![
        (string("U"), Ok("U")),
        (Content::Map(vec![(string("U"), Content::Unit)]), Ok("U")),
        (
            Content::Map(vec![(Content::Str("N"), Content::U8(7))]),
            Ok("N(7)"),
        ),
        (
            Content::Map(vec![(
                string("T"),
                Content::Seq(vec![Content::U8(1), Content::U8(2)]),
            )]),
            Ok("TSeq([U8(1), U8(2)])"),
        ),
        (
            Content::Map(vec![(
                string("S"),
                Content::Map(vec![(string("k"), Content::U8(3))]),
            )]),
            Ok("S{\"k\": 3}"),
        ),
        (
            string("N"),
            Err("invalid type: unit variant, expected newtype variant"),
        ),
        (
            Content::Map(vec![(string("T"), Content::U8(1))]),
            Err("invalid type: integer `1`, expected tuple variant"),
        ),
        (
            Content::Map(vec![
                (string("U"), Content::Unit),
                (string("N"), Content::U8(1)),
            ]),
            Err("invalid value: map, expected map with a single key"),
        ),
        (
            Content::U8(1),
            Err("invalid type: integer `1`, expected string or map"),
        ),
    ];
    for (content, expected) in cases {
        let by_ref = EnumProbe.deserialize(ContentRefDeserializer::<Error>::new(&content));
        let owned = EnumProbe.deserialize(ContentDeserializer::<Error>::new(content.clone()));
        for result in [by_ref, owned] {
            let result = result.as_deref().map_err(|e| e.to_string());
            assert_eq!(result, expected.map_err(str::to_owned), "{:?}", content);
        }
    }
}

#[test]
fn content_identifiers_are_names_or_indices() {
    let ok: Vec<Content<'static>> = vec![
        string("a"),
        Content::Str("a"),
        Content::U64(0),
        Content::U8(0),
    ];
    for content in ok {
        let field = TagOrContentFieldVisitor {
            tag: "a",
            content: "b",
        }
        .deserialize(ContentDeserializer::<Error>::new(content))
        .unwrap();
        assert_eq!(field, TagOrContentField::Tag);
    }
    let err = TagOrContentFieldVisitor {
        tag: "a",
        content: "b",
    }
    .deserialize(ContentDeserializer::<Error>::new(Content::Bool(true)))
    .unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid type: boolean `true`, expected \"a\" or \"b\""
    );
}

#[test]
fn tag_and_content_key_visitors() {
    let strict = |key: &str| {
        TagOrContentFieldVisitor {
            tag: "t",
            content: "c",
        }
        .deserialize(StrDeserializer::<Error>::new(key))
        .map_err(|e| e.to_string())
    };
    assert_eq!(strict("t"), Ok(TagOrContentField::Tag));
    assert_eq!(strict("c"), Ok(TagOrContentField::Content));
    assert_eq!(
        strict("x"),
        Err("invalid value: string \"x\", expected \"t\" or \"c\"".to_owned())
    );
    let lenient = |key: &str| {
        TagContentOtherFieldVisitor {
            tag: "t",
            content: "c",
        }
        .deserialize(StrDeserializer::<Error>::new(key))
        .unwrap()
    };
    assert_eq!(lenient("t"), TagContentOtherField::Tag);
    assert_eq!(lenient("c"), TagContentOtherField::Content);
    assert_eq!(lenient("x"), TagContentOtherField::Other);
    let by_index = |index: u64| {
        TagContentOtherFieldVisitor {
            tag: "t",
            content: "c",
        }
        .deserialize(U64Deserializer::<Error>::new(index))
        .unwrap()
    };
    assert_eq!(
        [by_index(0), by_index(1), by_index(2)],
        [
            TagContentOtherField::Tag,
            TagContentOtherField::Content,
            TagContentOtherField::Other
        ]
    );
}

#[test]
fn adjacent_tag_seed_reads_a_unit_variant_or_a_plain_name() {
    let read = |tokens: &'static [Token]| {
        let mut de = vorna_test::Deserializer::new(tokens);
        AdjacentlyTaggedEnumVariantSeed::<String> {
            enum_name: "E",
            variants: &["A", "B"],
            fields_enum: PhantomData,
        }
        .deserialize(&mut de)
        .map_err(|e| e.to_string())
    };
    assert_eq!(
        read(&[Token::UnitVariant {
            name: "E",
            variant: "B"
        }]),
        Ok("B".to_owned())
    );
    assert_eq!(read(&[Token::Str("A")]), Ok("A".to_owned()));
    // The tag is written under the enum's serialized name, which a rename
    // makes differ from the name it is read under.
    assert_eq!(
        read(&[Token::UnitVariant {
            name: "Renamed",
            variant: "B"
        }]),
        Ok("B".to_owned())
    );
    assert_eq!(
        read(&[
            Token::NewtypeVariant {
                name: "E",
                variant: "B"
            },
            Token::U8(1)
        ]),
        Err("invalid type: newtype variant, expected unit variant".to_owned())
    );
    assert_eq!(
        read(&[Token::Bool(true)]),
        Err("invalid type: boolean `true`, expected variant of enum E".to_owned())
    );
}

#[test]
fn missing_field_is_none_for_options_and_an_error_otherwise() {
    assert_eq!(missing_field::<Option<u8>, Error>("x"), Ok(None));
    assert_eq!(
        missing_field::<u8, Error>("x").unwrap_err().to_string(),
        "missing field `x`"
    );
}

#[test]
fn borrow_cow_str_borrows_when_the_input_allows() {
    let read = |tokens: &'static [Token]| {
        let mut de = vorna_test::Deserializer::new(tokens);
        borrow_cow_str(&mut de).unwrap()
    };
    assert!(matches!(
        read(&[Token::BorrowedStr("a")]),
        Cow::Borrowed("a")
    ));
    assert!(matches!(read(&[Token::Str("a")]), Cow::Owned(ref s) if s == "a"));
    assert!(matches!(read(&[Token::String("a")]), Cow::Owned(ref s) if s == "a"));
    let mut de = vorna_test::Deserializer::new(&[Token::U8(1)]);
    assert_eq!(
        borrow_cow_str(&mut de).unwrap_err().to_string(),
        "invalid type: integer `1`, expected a string"
    );
}

/// Names the visitor method that received the value.
struct MethodProbe;

impl<'de> Visitor<'de> for MethodProbe {
    type Value = String;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("anything")
    }

    fn visit_u64<E: vorna::de::Error>(self, v: u64) -> Result<String, E> {
        Ok(format!("u64 {}", v))
    }

    fn visit_str<E: vorna::de::Error>(self, v: &str) -> Result<String, E> {
        Ok(format!("str {}", v))
    }

    fn visit_borrowed_str<E: vorna::de::Error>(self, v: &'de str) -> Result<String, E> {
        Ok(format!("borrowed str {}", v))
    }

    fn visit_bytes<E: vorna::de::Error>(self, v: &[u8]) -> Result<String, E> {
        Ok(format!("bytes {:?}", v))
    }

    fn visit_borrowed_bytes<E: vorna::de::Error>(self, v: &'de [u8]) -> Result<String, E> {
        Ok(format!("borrowed bytes {:?}", v))
    }
}

fn probe<'de, D: IdentifierDeserializer<'de, Error>>(value: D) -> String {
    IdentifierDeserializer::from(value)
        .deserialize_any(MethodProbe)
        .unwrap()
}

#[test]
fn identifier_deserializers_keep_the_form_of_the_name() {
    assert_eq!(probe(7u64), "u64 7");
    assert_eq!(probe("a"), "str a");
    assert_eq!(probe(Borrowed("a")), "borrowed str a");
    assert_eq!(probe(&b"a"[..]), "bytes [97]");
    assert_eq!(probe(Borrowed(&b"a"[..])), "borrowed bytes [97]");
}

#[test]
fn unit_variant_visitors_name_the_variant() {
    let err = UntaggedUnitVisitor::new("E", "V")
        .visit_u8::<Error>(1)
        .unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid type: integer `1`, expected unit variant E::V"
    );
    assert_eq!(
        UntaggedUnitVisitor::new("E", "V").visit_none::<Error>(),
        Ok(())
    );
}

#[test]
fn content_as_str_reads_text_keys() {
    assert_eq!(content_as_str(&Content::Str("a")), Some("a"));
    assert_eq!(content_as_str(&string("a")), Some("a"));
    assert_eq!(content_as_str(&Content::Bytes(b"a")), Some("a"));
    assert_eq!(content_as_str(&Content::ByteBuf(vec![0xff])), None);
    assert_eq!(content_as_str(&Content::U8(1)), None);
}

/// Leftover entries of a struct with flattened fields.
fn entries(pairs: &[(&'static str, u8)]) -> Vec<Option<(Content<'static>, Content<'static>)>> {
    pairs
        .iter()
        .map(|(k, v)| Some((Content::Str(k), Content::U8(*v))))
        .collect()
}

/// The keys still present in the leftover entries.
fn left<'a>(entries: &'a [Option<(Content<'static>, Content<'static>)>]) -> Vec<&'a str> {
    entries
        .iter()
        .flatten()
        .filter_map(|(k, _)| content_as_str(k))
        .collect()
}

/// Reads a map through `deserialize_struct` with the given fields.
struct StructProbe(&'static [&'static str]);

impl<'de> DeserializeSeed<'de> for StructProbe {
    type Value = BTreeMap<String, u8>;

    fn deserialize<D: Deserializer<'de>>(self, deserializer: D) -> Result<Self::Value, D::Error> {
        deserializer.deserialize_struct("S", self.0, BTreeMapVisitor)
    }
}

#[test]
fn flattened_struct_takes_only_its_fields() {
    let mut collect = entries(&[("a", 1), ("b", 2), ("c", 3)]);
    let read = StructProbe(&["a", "c"])
        .deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData))
        .unwrap();
    assert_eq!(
        read.into_iter().collect::<Vec<_>>(),
        [("a".to_owned(), 1), ("c".to_owned(), 3)]
    );
    assert_eq!(left(&collect), ["b"]);
}

#[test]
fn flattened_map_takes_every_entry_left() {
    let mut collect = entries(&[("a", 1), ("b", 2)]);
    collect[0] = None;
    let read: BTreeMap<String, u8> =
        Deserialize::deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData)).unwrap();
    assert_eq!(read.len(), 1);
    assert!(left(&collect).is_empty());
}

#[test]
fn flattened_enum_takes_the_entry_of_its_variant() {
    let mut collect = entries(&[("x", 1), ("N", 7)]);
    let read = EnumProbe
        .deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData))
        .unwrap();
    assert_eq!(read, "N(7)");
    assert_eq!(left(&collect), ["x"]);
    let err = EnumProbe
        .deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData))
        .unwrap_err();
    assert_eq!(
        err.to_string(),
        "no variant of enum E found in flattened data"
    );
}

#[test]
fn flattened_option_is_none_when_its_value_does_not_read() {
    let mut collect = entries(&[("a", 1)]);
    let read: Option<BTreeMap<String, u8>> =
        Deserialize::deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData)).unwrap();
    assert_eq!(read.map(|m| m.len()), Some(1));
    let read: Option<u8> =
        Deserialize::deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData)).unwrap();
    assert_eq!(read, None);
}

#[test]
fn flattened_values_without_entries_are_refused() {
    let mut collect = entries(&[("a", 1)]);
    let err = u8::deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData)).unwrap_err();
    assert_eq!(
        err.to_string(),
        "can only flatten structs and maps (got an integer)"
    );
    let err = <Vec<u8>>::deserialize(FlatMapDeserializer::<Error>(&mut collect, PhantomData))
        .unwrap_err();
    assert_eq!(
        err.to_string(),
        "can only flatten structs and maps (got a sequence)"
    );
    assert_eq!(left(&collect), ["a"]);
}

#[test]
fn content_visitor_refuses_enum_input() {
    struct OneVariant;
    impl<'de> EnumAccess<'de> for OneVariant {
        type Error = Error;
        type Variant = vorna::de::value::UnitOnly<Error>;
        fn variant_seed<V: DeserializeSeed<'de>>(
            self,
            _seed: V,
        ) -> Result<(V::Value, Self::Variant), Error> {
            unreachable!("the content visitor asks for no variant")
        }
    }
    let err = ContentVisitor::new().visit_enum(OneVariant).unwrap_err();
    assert_eq!(
        err.to_string(),
        "untagged and internally tagged enums do not support enum input"
    );
}

#[test]
fn content_ref_deserializer_lends_borrowed_strings_and_copies_owned_ones() {
    let cases: Vec<(Content<'static>, &str)> = vec![
        (Content::Str("a"), "borrowed str a"),
        (string("a"), "str a"),
        (Content::Bytes(b"a"), "borrowed bytes [97]"),
        (Content::ByteBuf(b"a".to_vec()), "bytes [97]"),
    ];
    for (content, expected) in cases {
        let de = ContentRefDeserializer::<Error>::new(&content);
        assert_eq!(de.deserialize_any(MethodProbe).unwrap(), expected);
        // Reading did not consume the buffer.
        assert_eq!(de.deserialize_identifier(MethodProbe).unwrap(), expected);
    }
}

/// A variant identifier as the derive writes it: a name or an index.
#[derive(Clone, Debug, PartialEq)]
enum Variant {
    A,
    B,
}

impl<'de> Deserialize<'de> for Variant {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Self, D::Error> {
        struct V;
        impl<'de> Visitor<'de> for V {
            type Value = Variant;
            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str("variant identifier")
            }
            fn visit_u64<E: vorna::de::Error>(self, v: u64) -> Result<Variant, E> {
                match v {
                    0 => Ok(Variant::A),
                    1 => Ok(Variant::B),
                    _ => Err(E::invalid_value(
                        vorna::de::Unexpected::Unsigned(v),
                        &"variant index 0 <= i < 2",
                    )),
                }
            }
            fn visit_str<E: vorna::de::Error>(self, v: &str) -> Result<Variant, E> {
                match v {
                    "A" => Ok(Variant::A),
                    "B" => Ok(Variant::B),
                    _ => Err(E::unknown_variant(v, &["A", "B"])),
                }
            }
        }
        deserializer.deserialize_identifier(V)
    }
}

#[test]
fn adjacent_tag_seed_reads_an_index_and_buffered_tags() {
    let seed = || AdjacentlyTaggedEnumVariantSeed::<Variant> {
        enum_name: "E",
        variants: &["A", "B"],
        fields_enum: PhantomData,
    };
    let cases: &[(&[Token], Result<Variant, &str>)] = &[
        (&[Token::U32(1)], Ok(Variant::B)),
        (&[Token::U64(0)], Ok(Variant::A)),
        (&[Token::BorrowedStr("B")], Ok(Variant::B)),
        (
            &[Token::U8(2)],
            Err("invalid value: integer `2`, expected variant index 0 <= i < 2"),
        ),
        (
            &[Token::Str("C")],
            Err("unknown variant `C`, expected `A` or `B`"),
        ),
    ];
    for (tokens, expected) in cases {
        let mut de = vorna_test::Deserializer::new(tokens);
        let read = seed().deserialize(&mut de).map_err(|e| e.to_string());
        assert_eq!(
            read,
            expected.clone().map_err(str::to_owned),
            "{:?}",
            tokens
        );
        assert!(de.remaining().is_empty());
    }
    // A tag read from a buffer, as a name.
    for content in [string("B"), Content::Str("B")] {
        let read = seed().deserialize(ContentRefDeserializer::<Error>::new(&content));
        assert_eq!(read, Ok(Variant::B), "{:?}", content);
    }
}

/// Reads an internally tagged input with tag `type`: the tag as a
/// `Variant` and the rest buffered.
fn tagged(tokens: &'static [Token]) -> Result<(Variant, Content<'static>), String> {
    let mut de = vorna_test::Deserializer::new(tokens);
    let read = de
        .deserialize_any(TaggedContentVisitor::<Variant>::new(
            "type",
            "internally tagged enum E",
        ))
        .map_err(|e| e.to_string())?;
    assert!(de.remaining().is_empty(), "{:?}", de.remaining());
    Ok(read)
}

#[test]
fn tagged_content_visitor_finds_the_tag_anywhere() {
    let map = |tokens: &'static [Token]| tagged(tokens);
    assert_eq!(
        map(&[
            Token::Map { len: None },
            Token::Str("x"),
            Token::U8(1),
            Token::BorrowedStr("type"),
            Token::Str("B"),
            Token::Str("y"),
            Token::Unit,
            Token::MapEnd,
        ]),
        Ok((
            Variant::B,
            Content::Map(vec![
                (string("x"), Content::U8(1)),
                (string("y"), Content::Unit),
            ])
        ))
    );
    assert_eq!(
        map(&[
            Token::Struct { name: "E", len: 1 },
            Token::Str("type"),
            Token::U32(0),
            Token::StructEnd,
        ]),
        Ok((Variant::A, Content::Map(vec![])))
    );
    // In a sequence the tag comes first.
    assert_eq!(
        map(&[
            Token::Seq { len: Some(3) },
            Token::Str("A"),
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ]),
        Ok((
            Variant::A,
            Content::Seq(vec![Content::U8(1), Content::U8(2)])
        ))
    );
    let errors: &[(&[Token], &str)] = &[
        (
            &[
                Token::Map { len: None },
                Token::Str("x"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "missing field `type`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("A"),
                Token::Str("type"),
                Token::Str("B"),
                Token::MapEnd,
            ],
            "duplicate field `type`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("C"),
                Token::MapEnd,
            ],
            "unknown variant `C`, expected `A` or `B`",
        ),
        (
            &[Token::Seq { len: Some(0) }, Token::SeqEnd],
            "invalid length 0, expected internally tagged enum E",
        ),
        (
            &[Token::U8(1)],
            "invalid type: integer `1`, expected internally tagged enum E",
        ),
    ];
    for &(tokens, expected) in errors {
        assert_eq!(tagged(tokens), Err(expected.to_owned()), "{:?}", tokens);
    }
}

#[test]
fn internally_tagged_unit_accepts_what_is_left_of_the_map() {
    let accepted: Vec<Content<'static>> = vec![
        Content::Unit,
        Content::Map(vec![]),
        Content::Map(vec![(string("ignored"), Content::U8(1))]),
        Content::Seq(vec![]),
    ];
    for content in accepted {
        let visitor = InternallyTaggedUnitVisitor::new("E", "V");
        let read = ContentDeserializer::<Error>::new(content.clone()).deserialize_any(visitor);
        assert_eq!(read, Ok(()), "{:?}", content);
    }
    let err = ContentDeserializer::<Error>::new(Content::U8(1))
        .deserialize_any(InternallyTaggedUnitVisitor::new("E", "V"))
        .unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid type: integer `1`, expected unit variant E::V"
    );
    assert_eq!(
        UntaggedUnitVisitor::new("E", "V").visit_unit::<Error>(),
        Ok(())
    );
}

/// Reads one field of a map the way generated code does, falling back to
/// `missing_field` with the error type inferred from the access object.
fn field_or_missing<'de, A: MapAccess<'de>, T: Deserialize<'de>>(
    mut map: A,
) -> Result<T, A::Error> {
    let mut value = None;
    while let Some(key) = map.next_key::<String>()? {
        if key == "x" {
            value = Some(map.next_value()?);
        } else {
            map.next_value::<vorna::de::IgnoredAny>()?;
        }
    }
    let value = match value {
        Some(value) => value,
        None => missing_field("x")?,
    };
    Ok(value)
}

struct FieldX<T>(PhantomData<T>);

impl<'de, T: Deserialize<'de>> Visitor<'de> for FieldX<T> {
    type Value = T;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("struct with field x")
    }

    fn visit_map<A: MapAccess<'de>>(self, map: A) -> Result<T, A::Error> {
        field_or_missing(map)
    }

    fn visit_seq<A: SeqAccess<'de>>(self, _seq: A) -> Result<T, A::Error> {
        // Spelled out with every parameter, as a turbofish may write it.
        missing_field::<'de, T, A::Error>("x")
    }
}

#[test]
fn missing_field_infers_its_types_in_generated_code() {
    let empty: &[Token] = &[Token::Map { len: None }, Token::MapEnd];
    let read = |tokens: &'static [Token]| -> (Result<Option<u8>, Error>, Result<u8, Error>) {
        let mut de = vorna_test::Deserializer::new(tokens);
        let optional = de.deserialize_map(FieldX(PhantomData));
        let mut de = vorna_test::Deserializer::new(tokens);
        let required = de.deserialize_map(FieldX(PhantomData));
        (optional, required)
    };
    let (optional, required) = read(empty);
    assert_eq!(optional, Ok(None));
    assert_eq!(required.unwrap_err().to_string(), "missing field `x`");
    let (optional, required) = read(&[Token::Seq { len: None }, Token::SeqEnd]);
    assert_eq!(optional, Ok(None));
    assert_eq!(required.unwrap_err().to_string(), "missing field `x`");
}

#[test]
fn borrow_cow_bytes_borrows_when_the_input_allows() {
    let read = |tokens: &'static [Token]| {
        let mut de = vorna_test::Deserializer::new(tokens);
        borrow_cow_bytes(&mut de).map_err(|e| e.to_string())
    };
    assert!(matches!(
        read(&[Token::BorrowedBytes(b"a")]),
        Ok(Cow::Borrowed(b"a"))
    ));
    assert!(matches!(
        read(&[Token::BorrowedStr("a")]),
        Ok(Cow::Borrowed(b"a"))
    ));
    assert!(matches!(read(&[Token::Bytes(b"a")]), Ok(Cow::Owned(ref b)) if b == b"a"));
    assert!(matches!(read(&[Token::String("a")]), Ok(Cow::Owned(ref b)) if b == b"a"));
    assert_eq!(
        read(&[Token::U8(1)]),
        Err("invalid type: integer `1`, expected a byte array".to_owned())
    );
}

#[test]
fn tag_and_content_keys_as_bytes() {
    let strict = |key: &'static [u8]| {
        TagOrContentFieldVisitor {
            tag: "t",
            content: "c",
        }
        .deserialize(vorna::de::value::BytesDeserializer::<Error>::new(key))
        .map_err(|e| e.to_string())
    };
    assert_eq!(strict(b"c"), Ok(TagOrContentField::Content));
    assert_eq!(
        strict(b"x"),
        Err("invalid value: byte array, expected \"t\" or \"c\"".to_owned())
    );
    let lenient = TagContentOtherFieldVisitor {
        tag: "t",
        content: "c",
    }
    .deserialize(vorna::de::value::BorrowedBytesDeserializer::<Error>::new(
        b"t",
    ));
    assert_eq!(lenient, Ok(TagContentOtherField::Tag));
}
