//! Serialization: data types implement [`Serialize`], formats implement
//! [`Serializer`].
//!
//! A serializer writes one value per call. A compound value (a sequence, a
//! tuple, a map, a struct, the content of an enum variant) is written through
//! a state object that the opening call returns: each part is handed to it,
//! and its `end` finishes the value and returns the serializer's result.

use std::fmt::{Debug, Display};

mod impls;

/// The error type of a serializer.
pub trait Error: Sized + Debug + Display {
    /// An error with the given message.
    fn custom<T: Display>(msg: T) -> Self;
}

/// A data type that can be written to any format.
pub trait Serialize {
    /// Writes this value to the serializer.
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer;
}

/// A format that writes values.
///
/// The state types are tied to the serializer's own `Ok` and `Error`, so
/// that a value built from parts ends with the same result as a value written
/// at once.
pub trait Serializer: Sized {
    /// The result of writing one whole value.
    type Ok;
    /// The error type of this format.
    type Error: Error;
    /// The state of a sequence (`serialize_seq`).
    type SerializeSeq: SerializeSeq<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a tuple (`serialize_tuple`).
    type SerializeTuple: SerializeTuple<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a tuple struct (`serialize_tuple_struct`).
    type SerializeTupleStruct: SerializeTupleStruct<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a tuple variant (`serialize_tuple_variant`).
    type SerializeTupleVariant: SerializeTupleVariant<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a map (`serialize_map`).
    type SerializeMap: SerializeMap<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a struct (`serialize_struct`).
    type SerializeStruct: SerializeStruct<Ok = Self::Ok, Error = Self::Error>;
    /// The state of a struct variant (`serialize_struct_variant`).
    type SerializeStructVariant: SerializeStructVariant<Ok = Self::Ok, Error = Self::Error>;

    /// Writes a `bool`.
    fn serialize_bool(self, v: bool) -> Result<Self::Ok, Self::Error>;

    /// Writes an `i8`.
    fn serialize_i8(self, v: i8) -> Result<Self::Ok, Self::Error>;

    /// Writes an `i16`.
    fn serialize_i16(self, v: i16) -> Result<Self::Ok, Self::Error>;

    /// Writes an `i32`.
    fn serialize_i32(self, v: i32) -> Result<Self::Ok, Self::Error>;

    /// Writes an `i64`.
    fn serialize_i64(self, v: i64) -> Result<Self::Ok, Self::Error>;

    /// Writes a `u8`.
    fn serialize_u8(self, v: u8) -> Result<Self::Ok, Self::Error>;

    /// Writes a `u16`.
    fn serialize_u16(self, v: u16) -> Result<Self::Ok, Self::Error>;

    /// Writes a `u32`.
    fn serialize_u32(self, v: u32) -> Result<Self::Ok, Self::Error>;

    /// Writes a `u64`.
    fn serialize_u64(self, v: u64) -> Result<Self::Ok, Self::Error>;

    /// Writes an `i128`. Formats without 128-bit integers need not write
    /// it: by default it fails.
    fn serialize_i128(self, v: i128) -> Result<Self::Ok, Self::Error> {
        let _ = v;
        Err(Error::custom("i128 is not supported"))
    }

    /// Writes a `u128`; by default it fails, as `serialize_i128` does.
    fn serialize_u128(self, v: u128) -> Result<Self::Ok, Self::Error> {
        let _ = v;
        Err(Error::custom("u128 is not supported"))
    }

    /// Writes an `f32`.
    fn serialize_f32(self, v: f32) -> Result<Self::Ok, Self::Error>;

    /// Writes an `f64`.
    fn serialize_f64(self, v: f64) -> Result<Self::Ok, Self::Error>;

    /// Writes a `char`.
    fn serialize_char(self, v: char) -> Result<Self::Ok, Self::Error>;

    /// Writes a string.
    fn serialize_str(self, v: &str) -> Result<Self::Ok, Self::Error>;

    /// Writes a byte array.
    fn serialize_bytes(self, v: &[u8]) -> Result<Self::Ok, Self::Error>;

    /// Writes an absent optional value.
    fn serialize_none(self) -> Result<Self::Ok, Self::Error>;

    /// Writes a present optional value.
    fn serialize_some<T>(self, value: &T) -> Result<Self::Ok, Self::Error>
    where
        T: ?Sized + Serialize;

    /// Writes the unit value `()`.
    fn serialize_unit(self) -> Result<Self::Ok, Self::Error>;

    /// Writes a unit struct such as `struct Unit;`.
    fn serialize_unit_struct(self, name: &'static str) -> Result<Self::Ok, Self::Error>;

    /// Writes a unit variant: the enum's name, the variant's position among
    /// all variants, and the variant's name.
    fn serialize_unit_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
    ) -> Result<Self::Ok, Self::Error>;

    /// Writes a newtype struct such as `struct Meters(f64);`.
    fn serialize_newtype_struct<T>(
        self,
        name: &'static str,
        value: &T,
    ) -> Result<Self::Ok, Self::Error>
    where
        T: ?Sized + Serialize;

    /// Writes a newtype variant such as `E::N(u8)`.
    fn serialize_newtype_variant<T>(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<Self::Ok, Self::Error>
    where
        T: ?Sized + Serialize;

    /// Begins a sequence, whose length may be unknown.
    fn serialize_seq(self, len: Option<usize>) -> Result<Self::SerializeSeq, Self::Error>;

    /// Begins a tuple of `len` elements.
    fn serialize_tuple(self, len: usize) -> Result<Self::SerializeTuple, Self::Error>;

    /// Begins a tuple struct of `len` fields.
    fn serialize_tuple_struct(
        self,
        name: &'static str,
        len: usize,
    ) -> Result<Self::SerializeTupleStruct, Self::Error>;

    /// Begins a tuple variant of `len` fields.
    fn serialize_tuple_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeTupleVariant, Self::Error>;

    /// Begins a map, whose length may be unknown.
    fn serialize_map(self, len: Option<usize>) -> Result<Self::SerializeMap, Self::Error>;

    /// Begins a struct of `len` written fields.
    fn serialize_struct(
        self,
        name: &'static str,
        len: usize,
    ) -> Result<Self::SerializeStruct, Self::Error>;

    /// Begins a struct variant of `len` written fields.
    fn serialize_struct_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeStructVariant, Self::Error>;
}

/// The state of a sequence being written.
pub trait SerializeSeq {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next element.
    fn serialize_element<T>(&mut self, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Finishes the sequence.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a tuple being written.
pub trait SerializeTuple {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next element.
    fn serialize_element<T>(&mut self, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Finishes the tuple.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a tuple struct being written.
pub trait SerializeTupleStruct {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next field.
    fn serialize_field<T>(&mut self, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Finishes the tuple struct.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a tuple variant being written.
pub trait SerializeTupleVariant {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next field.
    fn serialize_field<T>(&mut self, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Finishes the tuple variant.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a map being written: keys and values alternate.
pub trait SerializeMap {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the key of the next entry.
    fn serialize_key<T>(&mut self, key: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Writes the value of the entry whose key was just written.
    fn serialize_value<T>(&mut self, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Writes one whole entry.
    fn serialize_entry<K, V>(&mut self, key: &K, value: &V) -> Result<(), Self::Error>
    where
        K: ?Sized + Serialize,
        V: ?Sized + Serialize,
    {
        self.serialize_key(key)?;
        self.serialize_value(value)
    }

    /// Finishes the map.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a struct being written.
pub trait SerializeStruct {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next field with its name.
    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Notes a field that was left out at run time; formats that need every
    /// field in place may act on it, the others ignore it.
    #[inline]
    fn skip_field(&mut self, key: &'static str) -> Result<(), Self::Error> {
        let _ = key;
        Ok(())
    }

    /// Finishes the struct.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// The state of a struct variant being written.
pub trait SerializeStructVariant {
    /// The serializer's `Ok`.
    type Ok;
    /// The serializer's `Error`.
    type Error: Error;

    /// Writes the next field with its name.
    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), Self::Error>
    where
        T: ?Sized + Serialize;

    /// Notes a field that was left out at run time; see
    /// [`SerializeStruct::skip_field`].
    #[inline]
    fn skip_field(&mut self, key: &'static str) -> Result<(), Self::Error> {
        let _ = key;
        Ok(())
    }

    /// Finishes the struct variant.
    fn end(self) -> Result<Self::Ok, Self::Error>;
}

/// A state type for serializers that cannot write some kind of compound
/// value: it has no values, so the methods that would return it must fail
/// before one exists.
pub enum Impossible<Ok, Error> {
    #[doc(hidden)]
    Never(
        std::convert::Infallible,
        std::marker::PhantomData<(Ok, Error)>,
    ),
}

/// Implements one state trait for `Impossible`, every method unreachable.
macro_rules! impossible_impl {
    ($trait:ident, $method:ident $(, $key:ty)?) => {
        impl<Ok, E: Error> $trait for Impossible<Ok, E> {
            type Ok = Ok;
            type Error = E;

            fn $method<T>(&mut self, $(_key: $key,)? _value: &T) -> Result<(), E>
            where
                T: ?Sized + Serialize,
            {
                match *self {
                    Impossible::Never(never, _) => match never {},
                }
            }

            fn end(self) -> Result<Ok, E> {
                match self {
                    Impossible::Never(never, _) => match never {},
                }
            }
        }
    };
}

impossible_impl!(SerializeSeq, serialize_element);
impossible_impl!(SerializeTuple, serialize_element);
impossible_impl!(SerializeTupleStruct, serialize_field);
impossible_impl!(SerializeTupleVariant, serialize_field);
impossible_impl!(SerializeStruct, serialize_field, &'static str);
impossible_impl!(SerializeStructVariant, serialize_field, &'static str);

impl<Ok, E: Error> SerializeMap for Impossible<Ok, E> {
    type Ok = Ok;
    type Error = E;

    fn serialize_key<T>(&mut self, _key: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        match *self {
            Impossible::Never(never, _) => match never {},
        }
    }

    fn serialize_value<T>(&mut self, _value: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        match *self {
            Impossible::Never(never, _) => match never {},
        }
    }

    fn end(self) -> Result<Ok, E> {
        match self {
            Impossible::Never(never, _) => match never {},
        }
    }
}
