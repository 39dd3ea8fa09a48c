//! Serialize-side helpers of the derive macros.

use std::fmt::{self, Display};

use crate::ser::{
    self, Error, Impossible, Serialize, SerializeMap, SerializeStruct, SerializeStructVariant,
    SerializeTupleVariant, Serializer,
};

mod content;

use self::content::{StructVariantBuffer, TupleVariantBuffer};

/// Returns its argument: generated code passes a remote type's field through
/// it to fix the field's type as the one the derive declared.
#[inline]
pub fn constrain<T: ?Sized>(t: &T) -> &T {
    t
}

/// The error of a value of a remote enum that matches none of the variants
/// the derive knows (a variant added to a non-exhaustive enum later).
pub struct CannotSerializeVariant<T>(pub T);

impl<T> Display for CannotSerializeVariant<T> {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        let type_name = std::any::type_name::<T>();
        write!(
            formatter,
            "the enum variant cannot be serialized: it is an unknown variant of `{}`",
            type_name.trim_start_matches('&')
        )
    }
}

/// The tag of an adjacently tagged enum: written as the unit variant it
/// names.
pub struct AdjacentlyTaggedEnumVariant {
    /// The enum's serialized name.
    pub enum_name: &'static str,
    /// The variant's position among all variants.
    pub variant_index: u32,
    /// The variant's serialized name.
    pub variant_name: &'static str,
}

impl Serialize for AdjacentlyTaggedEnumVariant {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serializer.serialize_unit_variant(self.enum_name, self.variant_index, self.variant_name)
    }
}

/// Writes the value of a newtype variant of an internally tagged enum with
/// the tag entry `tag: variant_name` in front of its own entries.
///
/// `type_ident` and `variant_ident` name the variant in the error for a value
/// that has no entries to add the tag to (a number, a string, a sequence).
pub fn serialize_tagged_newtype<S, T>(
    serializer: S,
    type_ident: &'static str,
    variant_ident: &'static str,
    tag: &'static str,
    variant_name: &'static str,
    value: &T,
) -> Result<S::Ok, S::Error>
where
    S: Serializer,
    T: ?Sized + Serialize,
{
    value.serialize(TaggedSerializer {
        type_ident,
        variant_ident,
        tag,
        variant_name,
        delegate: serializer,
    })
}

/// Wraps the serializer of an internally tagged newtype variant: every value
/// that becomes a map or struct gets the tag entry first.
struct TaggedSerializer<S> {
    type_ident: &'static str,
    variant_ident: &'static str,
    tag: &'static str,
    variant_name: &'static str,
    delegate: S,
}

impl<S: Serializer> TaggedSerializer<S> {
    /// The error for a value that cannot carry the tag.
    fn bad_type(&self, what: &str) -> S::Error {
        S::Error::custom(format_args!(
            "cannot serialize tagged newtype variant {}::{} containing {}",
            self.type_ident, self.variant_ident, what
        ))
    }

    /// Writes a map holding only the tag entry.
    fn tag_only(self) -> Result<S::Ok, S::Error> {
        let mut map = self.delegate.serialize_map(Some(1))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        map.end()
    }
}

impl<S: Serializer> Serializer for TaggedSerializer<S> {
    type Ok = S::Ok;
    type Error = S::Error;
    type SerializeSeq = Impossible<S::Ok, S::Error>;
    type SerializeTuple = Impossible<S::Ok, S::Error>;
    type SerializeTupleStruct = Impossible<S::Ok, S::Error>;
    type SerializeTupleVariant = SerializeTupleVariantAsMapValue<S::SerializeMap>;
    type SerializeMap = S::SerializeMap;
    type SerializeStruct = S::SerializeStruct;
    type SerializeStructVariant = SerializeStructVariantAsMapValue<S::SerializeMap>;

    fn serialize_bool(self, _: bool) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a boolean"))
    }

    fn serialize_i8(self, _: i8) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_i16(self, _: i16) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_i32(self, _: i32) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_i64(self, _: i64) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_u8(self, _: u8) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_u16(self, _: u16) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_u32(self, _: u32) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_u64(self, _: u64) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an integer"))
    }

    fn serialize_f32(self, _: f32) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a float"))
    }

    fn serialize_f64(self, _: f64) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a float"))
    }

    fn serialize_char(self, _: char) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a char"))
    }

    fn serialize_str(self, _: &str) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a string"))
    }

    fn serialize_bytes(self, _: &[u8]) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("a byte array"))
    }

    fn serialize_none(self) -> Result<S::Ok, S::Error> {
        Err(self.bad_type("an absent optional value"))
    }

    fn serialize_some<T>(self, value: &T) -> Result<S::Ok, S::Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_unit(self) -> Result<S::Ok, S::Error> {
        self.tag_only()
    }

    fn serialize_unit_struct(self, _name: &'static str) -> Result<S::Ok, S::Error> {
        self.tag_only()
    }

    fn serialize_unit_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        inner_variant: &'static str,
    ) -> Result<S::Ok, S::Error> {
        let mut map = self.delegate.serialize_map(Some(2))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        map.serialize_entry(inner_variant, &())?;
        map.end()
    }

    fn serialize_newtype_struct<T>(self, _name: &'static str, value: &T) -> Result<S::Ok, S::Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_newtype_variant<T>(
        self,
        _name: &'static str,
        _variant_index: u32,
        inner_variant: &'static str,
        value: &T,
    ) -> Result<S::Ok, S::Error>
    where
        T: ?Sized + Serialize,
    {
        let mut map = self.delegate.serialize_map(Some(2))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        map.serialize_entry(inner_variant, value)?;
        map.end()
    }

    fn serialize_seq(self, _len: Option<usize>) -> Result<Self::SerializeSeq, S::Error> {
        Err(self.bad_type("a sequence"))
    }

    fn serialize_tuple(self, _len: usize) -> Result<Self::SerializeTuple, S::Error> {
        Err(self.bad_type("a tuple"))
    }

    fn serialize_tuple_struct(
        self,
        _name: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeTupleStruct, S::Error> {
        Err(self.bad_type("a tuple struct"))
    }

    fn serialize_tuple_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        inner_variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeTupleVariant, S::Error> {
        let mut map = self.delegate.serialize_map(Some(2))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        map.serialize_key(inner_variant)?;
        Ok(SerializeTupleVariantAsMapValue {
            map,
            buffer: TupleVariantBuffer::new(inner_variant, len),
        })
    }

    fn serialize_map(self, len: Option<usize>) -> Result<S::SerializeMap, S::Error> {
        let mut map = self.delegate.serialize_map(len.map(|len| len + 1))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        Ok(map)
    }

    fn serialize_struct(
        self,
        name: &'static str,
        len: usize,
    ) -> Result<S::SerializeStruct, S::Error> {
        let mut state = self.delegate.serialize_struct(name, len + 1)?;
        state.serialize_field(self.tag, self.variant_name)?;
        Ok(state)
    }

    fn serialize_struct_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        inner_variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeStructVariant, S::Error> {
        let mut map = self.delegate.serialize_map(Some(2))?;
        map.serialize_entry(self.tag, self.variant_name)?;
        map.serialize_key(inner_variant)?;
        Ok(SerializeStructVariantAsMapValue {
            map,
            buffer: StructVariantBuffer::new(inner_variant, len),
        })
    }
}

/// Writes the entries of a flattened field into the map state of the
/// enclosing struct.
///
/// Structs, maps and the content of enum variants have entries to write;
/// unit values and `None` write nothing; any other value has no place in a
/// map and is refused.
pub struct FlatMapSerializer<'a, M: 'a>(pub &'a mut M);

impl<'a, M> FlatMapSerializer<'a, M>
where
    M: SerializeMap + 'a,
{
    /// The error for a value that has no entries.
    fn bad_type(what: &str) -> M::Error {
        M::Error::custom(format_args!(
            "can only flatten structs and maps (got {})",
            what
        ))
    }
}

impl<'a, M> Serializer for FlatMapSerializer<'a, M>
where
    M: SerializeMap + 'a,
{
    type Ok = ();
    type Error = M::Error;
    type SerializeSeq = Impossible<(), M::Error>;
    type SerializeTuple = Impossible<(), M::Error>;
    type SerializeTupleStruct = Impossible<(), M::Error>;
    type SerializeTupleVariant = FlatMapSerializeTupleVariantAsMapValue<'a, M>;
    type SerializeMap = FlatMapSerializeMap<'a, M>;
    type SerializeStruct = FlatMapSerializeStruct<'a, M>;
    type SerializeStructVariant = FlatMapSerializeStructVariantAsMapValue<'a, M>;

    fn serialize_bool(self, _: bool) -> Result<(), M::Error> {
        Err(Self::bad_type("a boolean"))
    }

    fn serialize_i8(self, _: i8) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_i16(self, _: i16) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_i32(self, _: i32) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_i64(self, _: i64) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_u8(self, _: u8) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_u16(self, _: u16) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_u32(self, _: u32) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_u64(self, _: u64) -> Result<(), M::Error> {
        Err(Self::bad_type("an integer"))
    }

    fn serialize_f32(self, _: f32) -> Result<(), M::Error> {
        Err(Self::bad_type("a float"))
    }

    fn serialize_f64(self, _: f64) -> Result<(), M::Error> {
        Err(Self::bad_type("a float"))
    }

    fn serialize_char(self, _: char) -> Result<(), M::Error> {
        Err(Self::bad_type("a char"))
    }

    fn serialize_str(self, _: &str) -> Result<(), M::Error> {
        Err(Self::bad_type("a string"))
    }

    fn serialize_bytes(self, _: &[u8]) -> Result<(), M::Error> {
        Err(Self::bad_type("a byte array"))
    }

    fn serialize_none(self) -> Result<(), M::Error> {
        Ok(())
    }

    fn serialize_some<T>(self, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_unit(self) -> Result<(), M::Error> {
        Ok(())
    }

    fn serialize_unit_struct(self, _name: &'static str) -> Result<(), M::Error> {
        Ok(())
    }

    fn serialize_unit_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
    ) -> Result<(), M::Error> {
        self.0.serialize_entry(variant, &())
    }

    fn serialize_newtype_struct<T>(self, _name: &'static str, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_newtype_variant<T>(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.0.serialize_entry(variant, value)
    }

    fn serialize_seq(self, _len: Option<usize>) -> Result<Self::SerializeSeq, M::Error> {
        Err(Self::bad_type("a sequence"))
    }

    fn serialize_tuple(self, _len: usize) -> Result<Self::SerializeTuple, M::Error> {
        Err(Self::bad_type("a tuple"))
    }

    fn serialize_tuple_struct(
        self,
        _name: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeTupleStruct, M::Error> {
        Err(Self::bad_type("a tuple struct"))
    }

    fn serialize_tuple_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeTupleVariant, M::Error> {
        self.0.serialize_key(variant)?;
        Ok(FlatMapSerializeTupleVariantAsMapValue {
            map: self.0,
            buffer: TupleVariantBuffer::new(variant, len),
        })
    }

    fn serialize_map(self, _len: Option<usize>) -> Result<Self::SerializeMap, M::Error> {
        Ok(FlatMapSerializeMap(self.0))
    }

    fn serialize_struct(
        self,
        _name: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeStruct, M::Error> {
        Ok(FlatMapSerializeStruct(self.0))
    }

    fn serialize_struct_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeStructVariant, M::Error> {
        self.0.serialize_key(variant)?;
        Ok(FlatMapSerializeStructVariantAsMapValue {
            map: self.0,
            buffer: StructVariantBuffer::new(variant, len),
        })
    }
}

/// A flattened map: its entries go into the enclosing map.
pub struct FlatMapSerializeMap<'a, M: 'a>(&'a mut M);

impl<'a, M> ser::SerializeMap for FlatMapSerializeMap<'a, M>
where
    M: SerializeMap + 'a,
{
    type Ok = ();
    type Error = M::Error;

    fn serialize_key<T>(&mut self, key: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.0.serialize_key(key)
    }

    fn serialize_value<T>(&mut self, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.0.serialize_value(value)
    }

    fn serialize_entry<K, V>(&mut self, key: &K, value: &V) -> Result<(), M::Error>
    where
        K: ?Sized + Serialize,
        V: ?Sized + Serialize,
    {
        self.0.serialize_entry(key, value)
    }

    fn end(self) -> Result<(), M::Error> {
        Ok(())
    }
}

/// A flattened struct: each field becomes an entry of the enclosing map.
pub struct FlatMapSerializeStruct<'a, M: 'a>(&'a mut M);

impl<'a, M> ser::SerializeStruct for FlatMapSerializeStruct<'a, M>
where
    M: SerializeMap + 'a,
{
    type Ok = ();
    type Error = M::Error;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.0.serialize_entry(key, value)
    }

    fn end(self) -> Result<(), M::Error> {
        Ok(())
    }
}

/// A flattened tuple variant: one entry, the variant's name with the
/// sequence of its fields. The fields are buffered, since the map takes the
/// entry's value as one whole value.
pub struct FlatMapSerializeTupleVariantAsMapValue<'a, M: SerializeMap + 'a> {
    map: &'a mut M,
    buffer: TupleVariantBuffer<M::Error>,
}

impl<'a, M> ser::SerializeTupleVariant for FlatMapSerializeTupleVariantAsMapValue<'a, M>
where
    M: SerializeMap + 'a,
{
    type Ok = ();
    type Error = M::Error;

    fn serialize_field<T>(&mut self, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.buffer.push(value)
    }

    fn end(self) -> Result<(), M::Error> {
        self.map.serialize_value(&self.buffer.into_content())
    }
}

/// A flattened struct variant: one entry, the variant's name with the map of
/// its fields, buffered like those of a tuple variant.
pub struct FlatMapSerializeStructVariantAsMapValue<'a, M: SerializeMap + 'a> {
    map: &'a mut M,
    buffer: StructVariantBuffer<M::Error>,
}

impl<'a, M> ser::SerializeStructVariant for FlatMapSerializeStructVariantAsMapValue<'a, M>
where
    M: SerializeMap + 'a,
{
    type Ok = ();
    type Error = M::Error;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.buffer.push(key, value)
    }

    fn end(self) -> Result<(), M::Error> {
        self.map.serialize_value(&self.buffer.into_content())
    }
}

/// A tuple variant inside an internally tagged newtype variant: the map that
/// holds the tag gets one more entry, the variant's name with the sequence of
/// its fields.
pub struct SerializeTupleVariantAsMapValue<M: SerializeMap> {
    map: M,
    buffer: TupleVariantBuffer<M::Error>,
}

impl<M: SerializeMap> SerializeTupleVariant for SerializeTupleVariantAsMapValue<M> {
    type Ok = M::Ok;
    type Error = M::Error;

    fn serialize_field<T>(&mut self, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.buffer.push(value)
    }

    fn end(mut self) -> Result<M::Ok, M::Error> {
        self.map.serialize_value(&self.buffer.into_content())?;
        self.map.end()
    }
}

/// A struct variant inside an internally tagged newtype variant, written like
/// a tuple variant with a map of its fields.
pub struct SerializeStructVariantAsMapValue<M: SerializeMap> {
    map: M,
    buffer: StructVariantBuffer<M::Error>,
}

impl<M: SerializeMap> SerializeStructVariant for SerializeStructVariantAsMapValue<M> {
    type Ok = M::Ok;
    type Error = M::Error;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), M::Error>
    where
        T: ?Sized + Serialize,
    {
        self.buffer.push(key, value)
    }

    fn end(mut self) -> Result<M::Ok, M::Error> {
        self.map.serialize_value(&self.buffer.into_content())?;
        self.map.end()
    }
}
