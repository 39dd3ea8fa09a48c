//! The serialize-side helpers of generated code, on hand-written inputs.

use vorna::__private229::ser::{
    constrain, serialize_tagged_newtype, AdjacentlyTaggedEnumVariant, CannotSerializeVariant,
    FlatMapSerializer,
};
use vorna::ser::{SerializeMap, SerializeStruct, SerializeStructVariant, SerializeTupleVariant};
use vorna::{Serialize, Serializer};
use vorna_test::{assert_ser_tokens, assert_ser_tokens_error, Token};

/// A hand-written value of each shape a flattened or tagged value can take.
enum Sample {
    Struct,
    UnitStruct,
    NewtypeStruct,
    UnitVariant,
    NewtypeVariant,
    TupleVariant,
    StructVariant,
}

impl Serialize for Sample {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        match self {
            Sample::Struct => {
                let mut state = serializer.serialize_struct("Inner", 1)?;
                state.serialize_field("a", &1u8)?;
                state.end()
            }
            Sample::UnitStruct => serializer.serialize_unit_struct("Unit"),
            Sample::NewtypeStruct => serializer.serialize_newtype_struct("Wrap", &Sample::Struct),
            Sample::UnitVariant => serializer.serialize_unit_variant("E", 0, "U"),
            Sample::NewtypeVariant => serializer.serialize_newtype_variant("E", 1, "N", &2u8),
            Sample::TupleVariant => {
                let mut state = serializer.serialize_tuple_variant("E", 2, "T", 2)?;
                state.serialize_field(&3u8)?;
                state.serialize_field(&4u8)?;
                state.end()
            }
            Sample::StructVariant => {
                let mut state = serializer.serialize_struct_variant("E", 3, "S", 1)?;
                state.serialize_field("b", &5u8)?;
                state.end()
            }
        }
    }
}

/// A map with one entry before and one after the flattened value.
struct Flattened<T>(T);

impl<T: Serialize> Serialize for Flattened<T> {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        let mut map = serializer.serialize_map(None)?;
        map.serialize_entry("before", &0u8)?;
        self.0.serialize(FlatMapSerializer(&mut map))?;
        map.serialize_entry("after", &9u8)?;
        map.end()
    }
}

/// The tokens of a `Flattened` map around `inner`.
fn flattened(inner: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Map { len: None }, Token::Str("before"), Token::U8(0)];
    tokens.extend_from_slice(inner);
    tokens.extend_from_slice(&[Token::Str("after"), Token::U8(9), Token::MapEnd]);
    tokens
}

#[test]
fn flattened_values_write_their_entries_into_the_enclosing_map() {
    assert_ser_tokens(
        &Flattened(Sample::Struct),
        &flattened(&[Token::Str("a"), Token::U8(1)]),
    );
    assert_ser_tokens(
        &Flattened(Sample::NewtypeStruct),
        &flattened(&[Token::Str("a"), Token::U8(1)]),
    );
    let map: std::collections::BTreeMap<&str, u8> = [("k", 7)].into_iter().collect();
    assert_ser_tokens(
        &Flattened(map),
        &flattened(&[Token::Str("k"), Token::U8(7)]),
    );
    assert_ser_tokens(
        &Flattened(Some(Sample::Struct)),
        &flattened(&[Token::Str("a"), Token::U8(1)]),
    );
    // Values without entries write nothing.
    assert_ser_tokens(&Flattened(None::<Sample>), &flattened(&[]));
    assert_ser_tokens(&Flattened(()), &flattened(&[]));
    assert_ser_tokens(&Flattened(Sample::UnitStruct), &flattened(&[]));
}

#[test]
fn flattened_enums_write_one_entry_per_variant() {
    assert_ser_tokens(
        &Flattened(Sample::UnitVariant),
        &flattened(&[Token::Str("U"), Token::Unit]),
    );
    assert_ser_tokens(
        &Flattened(Sample::NewtypeVariant),
        &flattened(&[Token::Str("N"), Token::U8(2)]),
    );
    assert_ser_tokens(
        &Flattened(Sample::TupleVariant),
        &flattened(&[
            Token::Str("T"),
            Token::TupleStruct { name: "T", len: 2 },
            Token::U8(3),
            Token::U8(4),
            Token::TupleStructEnd,
        ]),
    );
    assert_ser_tokens(
        &Flattened(Sample::StructVariant),
        &flattened(&[
            Token::Str("S"),
            Token::Struct { name: "S", len: 1 },
            Token::Str("b"),
            Token::U8(5),
            Token::StructEnd,
        ]),
    );
}

#[test]
fn flattened_values_without_entries_are_refused() {
    let before = [Token::Map { len: None }, Token::Str("before"), Token::U8(0)];
    assert_ser_tokens_error(
        &Flattened(5u8),
        &before,
        "can only flatten structs and maps (got an integer)",
    );
    assert_ser_tokens_error(
        &Flattened("text"),
        &before,
        "can only flatten structs and maps (got a string)",
    );
    assert_ser_tokens_error(
        &Flattened(vec![1u8]),
        &before,
        "can only flatten structs and maps (got a sequence)",
    );
    assert_ser_tokens_error(
        &Flattened((1u8, 2u8)),
        &before,
        "can only flatten structs and maps (got a tuple)",
    );
}

/// A newtype variant `Msg::Data` of an internally tagged enum, tag `type`,
/// holding `T`.
struct Tagged<T>(T);

impl<T: Serialize> Serialize for Tagged<T> {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        serialize_tagged_newtype(serializer, "Msg", "Data", "type", "data", &self.0)
    }
}

const TAG: [Token; 2] = [Token::Str("type"), Token::Str("data")];

#[test]
fn tagged_newtype_puts_the_tag_first() {
    assert_ser_tokens(
        &Tagged(Sample::Struct),
        &[
            Token::Struct {
                name: "Inner",
                len: 2,
            },
            TAG[0],
            TAG[1],
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    let map: std::collections::BTreeMap<&str, u8> = [("k", 7)].into_iter().collect();
    assert_ser_tokens(
        &Tagged(map),
        &[
            Token::Map { len: Some(2) },
            TAG[0],
            TAG[1],
            Token::Str("k"),
            Token::U8(7),
            Token::MapEnd,
        ],
    );
    for unit in [
        &Tagged(Sample::UnitStruct) as &dyn ErasedTagged,
        &Tagged(()),
    ] {
        unit.check(&[Token::Map { len: Some(1) }, TAG[0], TAG[1], Token::MapEnd]);
    }
    // A newtype struct and a present option are transparent.
    assert_ser_tokens(
        &Tagged(Some(Sample::NewtypeStruct)),
        &[
            Token::Struct {
                name: "Inner",
                len: 2,
            },
            TAG[0],
            TAG[1],
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
}

/// Lets values of different types share one table of cases.
trait ErasedTagged {
    fn check(&self, tokens: &[Token]);
}

impl<T: Serialize> ErasedTagged for Tagged<T> {
    fn check(&self, tokens: &[Token]) {
        assert_ser_tokens(self, tokens);
    }
}

#[test]
fn tagged_newtype_holding_an_enum_adds_the_variant_as_an_entry() {
    let map_of = |inner: &[Token]| {
        let mut tokens = vec![Token::Map { len: Some(2) }, TAG[0], TAG[1]];
        tokens.extend_from_slice(inner);
        tokens.push(Token::MapEnd);
        tokens
    };
    assert_ser_tokens(
        &Tagged(Sample::UnitVariant),
        &map_of(&[Token::Str("U"), Token::Unit]),
    );
    assert_ser_tokens(
        &Tagged(Sample::NewtypeVariant),
        &map_of(&[Token::Str("N"), Token::U8(2)]),
    );
    assert_ser_tokens(
        &Tagged(Sample::TupleVariant),
        &map_of(&[
            Token::Str("T"),
            Token::TupleStruct { name: "T", len: 2 },
            Token::U8(3),
            Token::U8(4),
            Token::TupleStructEnd,
        ]),
    );
    assert_ser_tokens(
        &Tagged(Sample::StructVariant),
        &map_of(&[
            Token::Str("S"),
            Token::Struct { name: "S", len: 1 },
            Token::Str("b"),
            Token::U8(5),
            Token::StructEnd,
        ]),
    );
}

#[test]
fn tagged_newtype_refuses_values_that_cannot_carry_a_tag() {
    let cases: Vec<(Box<dyn ErasedRefusal>, &str)> = vec![
        (Box::new(Tagged(true)), "a boolean"),
        (Box::new(Tagged(1.5f64)), "a float"),
        (Box::new(Tagged('c')), "a char"),
        (Box::new(Tagged("s")), "a string"),
        (Box::new(Tagged(None::<u8>)), "an absent optional value"),
        (Box::new(Tagged((1u8,))), "a tuple"),
    ];
    for (value, what) in cases {
        value.check(&format!(
            "cannot serialize tagged newtype variant Msg::Data containing {}",
            what
        ));
    }
}

trait ErasedRefusal {
    fn check(&self, message: &str);
}

impl<T: Serialize> ErasedRefusal for Tagged<T> {
    fn check(&self, message: &str) {
        assert_ser_tokens_error(self, &[], message);
    }
}

#[test]
fn adjacent_tag_is_a_unit_variant() {
    assert_ser_tokens(
        &AdjacentlyTaggedEnumVariant {
            enum_name: "E",
            variant_index: 3,
            variant_name: "V",
        },
        &[Token::UnitVariant {
            name: "E",
            variant: "V",
        }],
    );
}

#[test]
fn cannot_serialize_variant_names_the_type() {
    struct Remote;
    let message = CannotSerializeVariant(&Remote).to_string();
    assert!(
        message.starts_with("the enum variant cannot be serialized"),
        "{}",
        message
    );
    assert!(message.contains("Remote`"), "{}", message);
}

#[test]
fn constrain_returns_its_argument() {
    let value = 5u8;
    assert!(std::ptr::eq(constrain::<u8>(&value), &value));
    let text: &str = constrain::<str>("abc");
    assert_eq!(text, "abc");
}
