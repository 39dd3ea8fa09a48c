//! Deserializers over one plain value: a string, a byte array or an integer.
//!
//! Formats use them to hand a value they already hold (a map key, a variant
//! name) to a `Deserialize` implementation or a seed.

use std::fmt;
use std::marker::PhantomData;

use crate::de::{
    DeserializeSeed, Deserializer, EnumAccess, Error, Unexpected, VariantAccess, Visitor,
};

/// The error of the deserializers in this module when no format supplies
/// one: a message.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct ValueError {
    message: String,
}

impl Error for ValueError {
    fn custom<T: fmt::Display>(msg: T) -> Self {
        ValueError {
            message: msg.to_string(),
        }
    }
}

impl fmt::Display for ValueError {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str(&self.message)
    }
}

impl std::error::Error for ValueError {}

/// Defines a deserializer over one `Copy` value that every type hint hands to
/// the same visitor method.
macro_rules! primitive_deserializer {
    ($(#[$doc:meta])* $name:ident, $ty:ty, $visit:ident) => {
        $(#[$doc])*
        pub struct $name<E> {
            value: $ty,
            marker: PhantomData<E>,
        }

        impl<E> $name<E> {
            /// A deserializer over `value`.
            pub fn new(value: $ty) -> Self {
                $name { value, marker: PhantomData }
            }
        }

        impl<E> Clone for $name<E> {
            fn clone(&self) -> Self {
                *self
            }
        }

        impl<E> Copy for $name<E> {}

        impl<'de, E: Error> Deserializer<'de> for $name<E> {
            type Error = E;

            fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
            where
                V: Visitor<'de>,
            {
                visitor.$visit(self.value)
            }

            crate::forward_to_deserialize_any! {
                bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
                byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
                map struct enum identifier ignored_any
            }
        }
    };
}

primitive_deserializer!(
    /// A deserializer over a `u64`: `visit_u64`.
    U64Deserializer,
    u64,
    visit_u64
);

primitive_deserializer!(
    /// A deserializer over a `u32`, such as a variant index: `visit_u32`.
    U32Deserializer,
    u32,
    visit_u32
);

primitive_deserializer!(
    /// A deserializer over a `bool`: `visit_bool`.
    BoolDeserializer,
    bool,
    visit_bool
);

/// A deserializer over a string that lives only for the call: `visit_str`.
///
/// As an enum it is the unit variant of that name.
pub struct StrDeserializer<'a, E> {
    value: &'a str,
    marker: PhantomData<E>,
}

impl<'a, E> StrDeserializer<'a, E> {
    /// A deserializer over `value`.
    pub fn new(value: &'a str) -> Self {
        StrDeserializer {
            value,
            marker: PhantomData,
        }
    }
}

impl<E> Clone for StrDeserializer<'_, E> {
    fn clone(&self) -> Self {
        *self
    }
}

impl<E> Copy for StrDeserializer<'_, E> {}

impl<'de, E: Error> Deserializer<'de> for StrDeserializer<'_, E> {
    type Error = E;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_str(self.value)
    }

    fn deserialize_enum<V>(
        self,
        _name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_enum(self)
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct identifier ignored_any
    }
}

impl<'de, E: Error> EnumAccess<'de> for StrDeserializer<'_, E> {
    type Error = E;
    type Variant = UnitOnly<E>;

    fn variant_seed<T>(self, seed: T) -> Result<(T::Value, UnitOnly<E>), E>
    where
        T: DeserializeSeed<'de>,
    {
        seed.deserialize(self).map(|value| (value, UnitOnly::new()))
    }
}

/// A deserializer over a string borrowed from the input:
/// `visit_borrowed_str`.
///
/// As an enum it is the unit variant of that name.
pub struct BorrowedStrDeserializer<'de, E> {
    value: &'de str,
    marker: PhantomData<E>,
}

impl<'de, E> BorrowedStrDeserializer<'de, E> {
    /// A deserializer over `value`.
    pub fn new(value: &'de str) -> Self {
        BorrowedStrDeserializer {
            value,
            marker: PhantomData,
        }
    }
}

impl<E> Clone for BorrowedStrDeserializer<'_, E> {
    fn clone(&self) -> Self {
        *self
    }
}

impl<E> Copy for BorrowedStrDeserializer<'_, E> {}

impl<'de, E: Error> Deserializer<'de> for BorrowedStrDeserializer<'de, E> {
    type Error = E;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_borrowed_str(self.value)
    }

    fn deserialize_enum<V>(
        self,
        _name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_enum(self)
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct identifier ignored_any
    }
}

impl<'de, E: Error> EnumAccess<'de> for BorrowedStrDeserializer<'de, E> {
    type Error = E;
    type Variant = UnitOnly<E>;

    fn variant_seed<T>(self, seed: T) -> Result<(T::Value, UnitOnly<E>), E>
    where
        T: DeserializeSeed<'de>,
    {
        seed.deserialize(self).map(|value| (value, UnitOnly::new()))
    }
}

/// A deserializer over a string handed over by value: `visit_string`.
pub struct StringDeserializer<E> {
    value: String,
    marker: PhantomData<E>,
}

impl<E> StringDeserializer<E> {
    /// A deserializer over `value`.
    pub fn new(value: String) -> Self {
        StringDeserializer {
            value,
            marker: PhantomData,
        }
    }
}

impl<'de, E: Error> Deserializer<'de> for StringDeserializer<E> {
    type Error = E;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_string(self.value)
    }

    fn deserialize_enum<V>(
        self,
        _name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_enum(self)
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct identifier ignored_any
    }
}

impl<'de, E: Error> EnumAccess<'de> for StringDeserializer<E> {
    type Error = E;
    type Variant = UnitOnly<E>;

    fn variant_seed<T>(self, seed: T) -> Result<(T::Value, UnitOnly<E>), E>
    where
        T: DeserializeSeed<'de>,
    {
        seed.deserialize(self).map(|value| (value, UnitOnly::new()))
    }
}

/// A deserializer over a byte array that lives only for the call:
/// `visit_bytes`.
pub struct BytesDeserializer<'a, E> {
    value: &'a [u8],
    marker: PhantomData<E>,
}

impl<'a, E> BytesDeserializer<'a, E> {
    /// A deserializer over `value`.
    pub fn new(value: &'a [u8]) -> Self {
        BytesDeserializer {
            value,
            marker: PhantomData,
        }
    }
}

impl<E> Clone for BytesDeserializer<'_, E> {
    fn clone(&self) -> Self {
        *self
    }
}

impl<E> Copy for BytesDeserializer<'_, E> {}

impl<'de, E: Error> Deserializer<'de> for BytesDeserializer<'_, E> {
    type Error = E;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_bytes(self.value)
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct enum identifier ignored_any
    }
}

/// A deserializer over a byte array borrowed from the input:
/// `visit_borrowed_bytes`.
pub struct BorrowedBytesDeserializer<'de, E> {
    value: &'de [u8],
    marker: PhantomData<E>,
}

impl<'de, E> BorrowedBytesDeserializer<'de, E> {
    /// A deserializer over `value`.
    pub fn new(value: &'de [u8]) -> Self {
        BorrowedBytesDeserializer {
            value,
            marker: PhantomData,
        }
    }
}

impl<E> Clone for BorrowedBytesDeserializer<'_, E> {
    fn clone(&self) -> Self {
        *self
    }
}

impl<E> Copy for BorrowedBytesDeserializer<'_, E> {}

impl<'de, E: Error> Deserializer<'de> for BorrowedBytesDeserializer<'de, E> {
    type Error = E;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        visitor.visit_borrowed_bytes(self.value)
    }

    crate::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct enum identifier ignored_any
    }
}

/// The content of a variant that was given by its name alone: only a unit
/// variant fits.
pub struct UnitOnly<E> {
    marker: PhantomData<E>,
}

impl<E> UnitOnly<E> {
    fn new() -> Self {
        UnitOnly {
            marker: PhantomData,
        }
    }
}

impl<'de, E: Error> VariantAccess<'de> for UnitOnly<E> {
    type Error = E;

    fn unit_variant(self) -> Result<(), E> {
        Ok(())
    }

    fn newtype_variant_seed<T>(self, _seed: T) -> Result<T::Value, E>
    where
        T: DeserializeSeed<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"newtype variant",
        ))
    }

    fn tuple_variant<V>(self, _len: usize, _visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"tuple variant",
        ))
    }

    fn struct_variant<V>(self, _fields: &'static [&'static str], _visitor: V) -> Result<V::Value, E>
    where
        V: Visitor<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"struct variant",
        ))
    }
}
