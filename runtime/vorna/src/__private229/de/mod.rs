//! Deserialize-side helpers of the derive macros.

use std::borrow::Cow;
use std::fmt;
use std::marker::PhantomData;

use crate::de::value::{
    BorrowedBytesDeserializer, BorrowedStrDeserializer, BytesDeserializer, StrDeserializer,
    U64Deserializer,
};
use crate::de::{Deserialize, Deserializer, Error, Unexpected, Visitor};

mod content;

pub use self::content::{
    content_as_str, AdjacentlyTaggedEnumVariantSeed, Content, ContentDeserializer,
    ContentRefDeserializer, ContentVisitor, FlatMapDeserializer, InternallyTaggedUnitVisitor,
    TagContentOtherField, TagContentOtherFieldVisitor, TagOrContentField, TagOrContentFieldVisitor,
    TaggedContentVisitor, UntaggedUnitVisitor,
};

/// The value of a field that the input did not hold: `None` for an
/// `Option`, the `missing_field` error for every other type.
pub fn missing_field<'de, V, E>(field: &'static str) -> Result<V, E>
where
    V: Deserialize<'de>,
    E: Error,
{
    V::deserialize(MissingFieldDeserializer {
        field,
        marker: PhantomData,
    })
}

/// A deserializer with no value: optional types read `None` from it, every
/// other type fails with `missing_field`.
struct MissingFieldDeserializer<E> {
    field: &'static str,
    marker: PhantomData<E>,
}

impl<'de, E: Error> Deserializer<'de> for MissingFieldDeserializer<E> {
    type Error = E;

    fn deserialize_any<V>(self, _visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        Err(E::missing_field(self.field))
    }

    fn deserialize_option<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_none()
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf unit unit_struct newtype_struct seq tuple tuple_struct
        map struct enum identifier ignored_any
    }
}

/// Reads a `Cow<str>` that borrows from the input when the input allows it
/// and owns its text otherwise.
pub fn borrow_cow_str<'de: 'a, 'a, D>(deserializer: D) -> Result<Cow<'a, str>, D::Error>
where
    D: Deserializer<'de>,
{
    deserializer.deserialize_str(CowStrVisitor)
}

struct CowStrVisitor;

impl<'a> Visitor<'a> for CowStrVisitor {
    type Value = Cow<'a, str>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a string")
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v.to_owned()))
    }

    fn visit_borrowed_str<E: Error>(self, v: &'a str) -> Result<Self::Value, E> {
        Ok(Cow::Borrowed(v))
    }

    fn visit_string<E: Error>(self, v: String) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v))
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<Self::Value, E> {
        match std::str::from_utf8(v) {
            Ok(s) => Ok(Cow::Owned(s.to_owned())),
            Err(_) => Err(Error::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }

    fn visit_borrowed_bytes<E: Error>(self, v: &'a [u8]) -> Result<Self::Value, E> {
        match std::str::from_utf8(v) {
            Ok(s) => Ok(Cow::Borrowed(s)),
            Err(_) => Err(Error::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }

    fn visit_byte_buf<E: Error>(self, v: Vec<u8>) -> Result<Self::Value, E> {
        String::from_utf8(v)
            .map(Cow::Owned)
            .map_err(|e| Error::invalid_value(Unexpected::Bytes(e.as_bytes()), &self))
    }
}

/// Reads a `Cow<[u8]>` that borrows from the input when the input allows it
/// and owns its bytes otherwise.
pub fn borrow_cow_bytes<'de: 'a, 'a, D>(deserializer: D) -> Result<Cow<'a, [u8]>, D::Error>
where
    D: Deserializer<'de>,
{
    deserializer.deserialize_bytes(CowBytesVisitor)
}

struct CowBytesVisitor;

impl<'a> Visitor<'a> for CowBytesVisitor {
    type Value = Cow<'a, [u8]>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a byte array")
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v.as_bytes().to_vec()))
    }

    fn visit_borrowed_str<E: Error>(self, v: &'a str) -> Result<Self::Value, E> {
        Ok(Cow::Borrowed(v.as_bytes()))
    }

    fn visit_string<E: Error>(self, v: String) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v.into_bytes()))
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v.to_vec()))
    }

    fn visit_borrowed_bytes<E: Error>(self, v: &'a [u8]) -> Result<Self::Value, E> {
        Ok(Cow::Borrowed(v))
    }

    fn visit_byte_buf<E: Error>(self, v: Vec<u8>) -> Result<Self::Value, E> {
        Ok(Cow::Owned(v))
    }
}

/// Marks a name as borrowed from the input, so that the identifier
/// deserializer built from it hands it on as borrowed.
pub struct Borrowed<'de, T: 'de + ?Sized>(pub &'de T);

/// Turns the name or index that an identifier visitor received into a
/// deserializer, for the fallthrough variant of an identifier enum whose
/// field reads the unmatched identifier.
pub trait IdentifierDeserializer<'de, E: Error> {
    /// The deserializer over the identifier.
    type Deserializer: Deserializer<'de, Error = E>;

    /// Builds the deserializer.
    fn from(self) -> Self::Deserializer;
}

impl<'de, E: Error> IdentifierDeserializer<'de, E> for u64 {
    type Deserializer = U64Deserializer<E>;

    fn from(self) -> U64Deserializer<E> {
        U64Deserializer::new(self)
    }
}

impl<'de, 'a, E: Error> IdentifierDeserializer<'de, E> for &'a str {
    type Deserializer = StrDeserializer<'a, E>;

    fn from(self) -> StrDeserializer<'a, E> {
        StrDeserializer::new(self)
    }
}

impl<'de, E: Error> IdentifierDeserializer<'de, E> for Borrowed<'de, str> {
    type Deserializer = BorrowedStrDeserializer<'de, E>;

    fn from(self) -> BorrowedStrDeserializer<'de, E> {
        BorrowedStrDeserializer::new(self.0)
    }
}

impl<'de, 'a, E: Error> IdentifierDeserializer<'de, E> for &'a [u8] {
    type Deserializer = BytesDeserializer<'a, E>;

    fn from(self) -> BytesDeserializer<'a, E> {
        BytesDeserializer::new(self)
    }
}

impl<'de, E: Error> IdentifierDeserializer<'de, E> for Borrowed<'de, [u8]> {
    type Deserializer = BorrowedBytesDeserializer<'de, E>;

    fn from(self) -> BorrowedBytesDeserializer<'de, E> {
        BorrowedBytesDeserializer::new(self.0)
    }
}
