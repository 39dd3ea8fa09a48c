//! An in-memory copy of what a value serializes as, for the few places where
//! a compound value must be handed on as one whole value after its parts
//! arrived one at a time.

use std::marker::PhantomData;

use crate::ser::{
    Error, Serialize, SerializeMap, SerializeSeq, SerializeStruct, SerializeStructVariant,
    SerializeTuple, SerializeTupleStruct, SerializeTupleVariant, Serializer,
};

/// One serializer call, with everything it was given; serializing a
/// `Content` replays the call.
pub enum Content {
    Bool(bool),
    U8(u8),
    U16(u16),
    U32(u32),
    U64(u64),
    I8(i8),
    I16(i16),
    I32(i32),
    I64(i64),
    U128(u128),
    I128(i128),
    F32(f32),
    F64(f64),
    Char(char),
    String(String),
    Bytes(Vec<u8>),
    None,
    Some(Box<Content>),
    Unit,
    UnitStruct(&'static str),
    UnitVariant(&'static str, u32, &'static str),
    NewtypeStruct(&'static str, Box<Content>),
    NewtypeVariant(&'static str, u32, &'static str, Box<Content>),
    Seq(Vec<Content>),
    Tuple(Vec<Content>),
    TupleStruct(&'static str, Vec<Content>),
    TupleVariant(&'static str, u32, &'static str, Vec<Content>),
    Map(Vec<(Content, Content)>),
    Struct(&'static str, Vec<(&'static str, Content)>),
    StructVariant(
        &'static str,
        u32,
        &'static str,
        Vec<(&'static str, Content)>,
    ),
}

impl Serialize for Content {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self {
            Content::Bool(v) => serializer.serialize_bool(*v),
            Content::U8(v) => serializer.serialize_u8(*v),
            Content::U16(v) => serializer.serialize_u16(*v),
            Content::U32(v) => serializer.serialize_u32(*v),
            Content::U64(v) => serializer.serialize_u64(*v),
            Content::I8(v) => serializer.serialize_i8(*v),
            Content::I16(v) => serializer.serialize_i16(*v),
            Content::I32(v) => serializer.serialize_i32(*v),
            Content::I64(v) => serializer.serialize_i64(*v),
            Content::U128(v) => serializer.serialize_u128(*v),
            Content::I128(v) => serializer.serialize_i128(*v),
            Content::F32(v) => serializer.serialize_f32(*v),
            Content::F64(v) => serializer.serialize_f64(*v),
            Content::Char(v) => serializer.serialize_char(*v),
            Content::String(v) => serializer.serialize_str(v),
            Content::Bytes(v) => serializer.serialize_bytes(v),
            Content::None => serializer.serialize_none(),
            Content::Some(v) => serializer.serialize_some(&**v),
            Content::Unit => serializer.serialize_unit(),
            Content::UnitStruct(name) => serializer.serialize_unit_struct(name),
            Content::UnitVariant(name, index, variant) => {
                serializer.serialize_unit_variant(name, *index, variant)
            }
            Content::NewtypeStruct(name, v) => serializer.serialize_newtype_struct(name, &**v),
            Content::NewtypeVariant(name, index, variant, v) => {
                serializer.serialize_newtype_variant(name, *index, variant, &**v)
            }
            Content::Seq(elements) => {
                let mut seq = serializer.serialize_seq(Some(elements.len()))?;
                for element in elements {
                    seq.serialize_element(element)?;
                }
                seq.end()
            }
            Content::Tuple(elements) => {
                let mut tuple = serializer.serialize_tuple(elements.len())?;
                for element in elements {
                    tuple.serialize_element(element)?;
                }
                tuple.end()
            }
            Content::TupleStruct(name, fields) => {
                let mut state = serializer.serialize_tuple_struct(name, fields.len())?;
                for field in fields {
                    state.serialize_field(field)?;
                }
                state.end()
            }
            Content::TupleVariant(name, index, variant, fields) => {
                let mut state =
                    serializer.serialize_tuple_variant(name, *index, variant, fields.len())?;
                for field in fields {
                    state.serialize_field(field)?;
                }
                state.end()
            }
            Content::Map(entries) => {
                let mut map = serializer.serialize_map(Some(entries.len()))?;
                for (key, value) in entries {
                    map.serialize_entry(key, value)?;
                }
                map.end()
            }
            Content::Struct(name, fields) => {
                let mut state = serializer.serialize_struct(name, fields.len())?;
                for (key, value) in fields {
                    state.serialize_field(key, value)?;
                }
                state.end()
            }
            Content::StructVariant(name, index, variant, fields) => {
                let mut state =
                    serializer.serialize_struct_variant(name, *index, variant, fields.len())?;
                for (key, value) in fields {
                    state.serialize_field(key, value)?;
                }
                state.end()
            }
        }
    }
}

/// Buffers the fields of a tuple variant; they become a tuple struct named
/// after the variant.
pub struct TupleVariantBuffer<E> {
    name: &'static str,
    fields: Vec<Content>,
    error: PhantomData<E>,
}

impl<E: Error> TupleVariantBuffer<E> {
    /// An empty buffer for the variant `name` of `len` fields.
    pub fn new(name: &'static str, len: usize) -> Self {
        TupleVariantBuffer {
            name,
            fields: Vec::with_capacity(len),
            error: PhantomData,
        }
    }

    /// Buffers the next field.
    pub fn push<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), E> {
        self.fields.push(value.serialize(ContentSerializer::new())?);
        Ok(())
    }

    /// The buffered fields as one value.
    pub fn into_content(self) -> Content {
        Content::TupleStruct(self.name, self.fields)
    }
}

/// Buffers the fields of a struct variant; they become a struct named after
/// the variant.
pub struct StructVariantBuffer<E> {
    name: &'static str,
    fields: Vec<(&'static str, Content)>,
    error: PhantomData<E>,
}

impl<E: Error> StructVariantBuffer<E> {
    /// An empty buffer for the variant `name` of `len` fields.
    pub fn new(name: &'static str, len: usize) -> Self {
        StructVariantBuffer {
            name,
            fields: Vec::with_capacity(len),
            error: PhantomData,
        }
    }

    /// Buffers the next field with its name.
    pub fn push<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), E> {
        self.fields
            .push((key, value.serialize(ContentSerializer::new())?));
        Ok(())
    }

    /// The buffered fields as one value.
    pub fn into_content(self) -> Content {
        Content::Struct(self.name, self.fields)
    }
}

/// A serializer whose result is the `Content` of the value.
pub struct ContentSerializer<E> {
    error: PhantomData<E>,
}

impl<E> ContentSerializer<E> {
    /// A new serializer.
    pub fn new() -> Self {
        ContentSerializer { error: PhantomData }
    }
}

impl<E: Error> Serializer for ContentSerializer<E> {
    type Ok = Content;
    type Error = E;
    type SerializeSeq = SerializeElements<E>;
    type SerializeTuple = SerializeElements<E>;
    type SerializeTupleStruct = SerializeElements<E>;
    type SerializeTupleVariant = SerializeElements<E>;
    type SerializeMap = SerializeEntries<E>;
    type SerializeStruct = SerializeFields<E>;
    type SerializeStructVariant = SerializeFields<E>;

    fn serialize_bool(self, v: bool) -> Result<Content, E> {
        Ok(Content::Bool(v))
    }

    fn serialize_i8(self, v: i8) -> Result<Content, E> {
        Ok(Content::I8(v))
    }

    fn serialize_i16(self, v: i16) -> Result<Content, E> {
        Ok(Content::I16(v))
    }

    fn serialize_i32(self, v: i32) -> Result<Content, E> {
        Ok(Content::I32(v))
    }

    fn serialize_i64(self, v: i64) -> Result<Content, E> {
        Ok(Content::I64(v))
    }

    fn serialize_i128(self, v: i128) -> Result<Content, E> {
        Ok(Content::I128(v))
    }

    fn serialize_u128(self, v: u128) -> Result<Content, E> {
        Ok(Content::U128(v))
    }

    fn serialize_u8(self, v: u8) -> Result<Content, E> {
        Ok(Content::U8(v))
    }

    fn serialize_u16(self, v: u16) -> Result<Content, E> {
        Ok(Content::U16(v))
    }

    fn serialize_u32(self, v: u32) -> Result<Content, E> {
        Ok(Content::U32(v))
    }

    fn serialize_u64(self, v: u64) -> Result<Content, E> {
        Ok(Content::U64(v))
    }

    fn serialize_f32(self, v: f32) -> Result<Content, E> {
        Ok(Content::F32(v))
    }

    fn serialize_f64(self, v: f64) -> Result<Content, E> {
        Ok(Content::F64(v))
    }

    fn serialize_char(self, v: char) -> Result<Content, E> {
        Ok(Content::Char(v))
    }

    fn serialize_str(self, v: &str) -> Result<Content, E> {
        Ok(Content::String(v.to_owned()))
    }

    fn serialize_bytes(self, v: &[u8]) -> Result<Content, E> {
        Ok(Content::Bytes(v.to_owned()))
    }

    fn serialize_none(self) -> Result<Content, E> {
        Ok(Content::None)
    }

    fn serialize_some<T>(self, value: &T) -> Result<Content, E>
    where
        T: ?Sized + Serialize,
    {
        Ok(Content::Some(Box::new(value.serialize(self)?)))
    }

    fn serialize_unit(self) -> Result<Content, E> {
        Ok(Content::Unit)
    }

    fn serialize_unit_struct(self, name: &'static str) -> Result<Content, E> {
        Ok(Content::UnitStruct(name))
    }

    fn serialize_unit_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
    ) -> Result<Content, E> {
        Ok(Content::UnitVariant(name, variant_index, variant))
    }

    fn serialize_newtype_struct<T>(self, name: &'static str, value: &T) -> Result<Content, E>
    where
        T: ?Sized + Serialize,
    {
        Ok(Content::NewtypeStruct(
            name,
            Box::new(value.serialize(self)?),
        ))
    }

    fn serialize_newtype_variant<T>(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<Content, E>
    where
        T: ?Sized + Serialize,
    {
        Ok(Content::NewtypeVariant(
            name,
            variant_index,
            variant,
            Box::new(value.serialize(self)?),
        ))
    }

    fn serialize_seq(self, len: Option<usize>) -> Result<SerializeElements<E>, E> {
        Ok(SerializeElements::new(ElementsKind::Seq, len.unwrap_or(0)))
    }

    fn serialize_tuple(self, len: usize) -> Result<SerializeElements<E>, E> {
        Ok(SerializeElements::new(ElementsKind::Tuple, len))
    }

    fn serialize_tuple_struct(
        self,
        name: &'static str,
        len: usize,
    ) -> Result<SerializeElements<E>, E> {
        Ok(SerializeElements::new(ElementsKind::TupleStruct(name), len))
    }

    fn serialize_tuple_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<SerializeElements<E>, E> {
        Ok(SerializeElements::new(
            ElementsKind::TupleVariant(name, variant_index, variant),
            len,
        ))
    }

    fn serialize_map(self, len: Option<usize>) -> Result<SerializeEntries<E>, E> {
        Ok(SerializeEntries {
            entries: Vec::with_capacity(len.unwrap_or(0)),
            key: None,
            error: PhantomData,
        })
    }

    fn serialize_struct(self, name: &'static str, len: usize) -> Result<SerializeFields<E>, E> {
        Ok(SerializeFields::new(FieldsKind::Struct(name), len))
    }

    fn serialize_struct_variant(
        self,
        name: &'static str,
        variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<SerializeFields<E>, E> {
        Ok(SerializeFields::new(
            FieldsKind::StructVariant(name, variant_index, variant),
            len,
        ))
    }
}

/// Which content a list of elements becomes.
enum ElementsKind {
    Seq,
    Tuple,
    TupleStruct(&'static str),
    TupleVariant(&'static str, u32, &'static str),
}

/// The state of a sequence, tuple, tuple struct or tuple variant.
pub struct SerializeElements<E> {
    kind: ElementsKind,
    elements: Vec<Content>,
    error: PhantomData<E>,
}

impl<E: Error> SerializeElements<E> {
    fn new(kind: ElementsKind, len: usize) -> Self {
        SerializeElements {
            kind,
            elements: Vec::with_capacity(len),
            error: PhantomData,
        }
    }

    fn push<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), E> {
        self.elements
            .push(value.serialize(ContentSerializer::new())?);
        Ok(())
    }

    fn finish(self) -> Result<Content, E> {
        Ok(match self.kind {
            ElementsKind::Seq => Content::Seq(self.elements),
            ElementsKind::Tuple => Content::Tuple(self.elements),
            ElementsKind::TupleStruct(name) => Content::TupleStruct(name, self.elements),
            ElementsKind::TupleVariant(name, index, variant) => {
                Content::TupleVariant(name, index, variant, self.elements)
            }
        })
    }
}

/// Implements the traits that write one element after another, each named
/// with its element method: every element goes to `push`, the end to
/// `finish`.
macro_rules! element_by_element {
    ($($trait:ident :: $method:ident),* $(,)?) => {
        $(
            impl<E: Error> $trait for SerializeElements<E> {
                type Ok = Content;
                type Error = E;

                fn $method<T>(&mut self, value: &T) -> Result<(), E>
                where
                    T: ?Sized + Serialize,
                {
                    self.push(value)
                }

                fn end(self) -> Result<Content, E> {
                    self.finish()
                }
            }
        )*
    };
}

element_by_element! {
    SerializeSeq::serialize_element,
    SerializeTuple::serialize_element,
    SerializeTupleStruct::serialize_field,
    SerializeTupleVariant::serialize_field,
}

/// The state of a map.
pub struct SerializeEntries<E> {
    entries: Vec<(Content, Content)>,
    key: Option<Content>,
    error: PhantomData<E>,
}

impl<E: Error> SerializeMap for SerializeEntries<E> {
    type Ok = Content;
    type Error = E;

    fn serialize_key<T>(&mut self, key: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        self.key = Some(key.serialize(ContentSerializer::new())?);
        Ok(())
    }

    fn serialize_value<T>(&mut self, value: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        let key = match self.key.take() {
            Some(key) => key,
            None => return Err(E::custom("map value written before its key")),
        };
        let value = value.serialize(ContentSerializer::new())?;
        self.entries.push((key, value));
        Ok(())
    }

    fn end(self) -> Result<Content, E> {
        Ok(Content::Map(self.entries))
    }
}

/// Which content a list of named fields becomes.
enum FieldsKind {
    Struct(&'static str),
    StructVariant(&'static str, u32, &'static str),
}

/// The state of a struct or struct variant.
pub struct SerializeFields<E> {
    kind: FieldsKind,
    fields: Vec<(&'static str, Content)>,
    error: PhantomData<E>,
}

impl<E: Error> SerializeFields<E> {
    fn new(kind: FieldsKind, len: usize) -> Self {
        SerializeFields {
            kind,
            fields: Vec::with_capacity(len),
            error: PhantomData,
        }
    }

    fn push<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), E> {
        self.fields
            .push((key, value.serialize(ContentSerializer::new())?));
        Ok(())
    }

    fn finish(self) -> Result<Content, E> {
        Ok(match self.kind {
            FieldsKind::Struct(name) => Content::Struct(name, self.fields),
            FieldsKind::StructVariant(name, index, variant) => {
                Content::StructVariant(name, index, variant, self.fields)
            }
        })
    }
}

impl<E: Error> SerializeStruct for SerializeFields<E> {
    type Ok = Content;
    type Error = E;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        self.push(key, value)
    }

    fn end(self) -> Result<Content, E> {
        self.finish()
    }
}

impl<E: Error> SerializeStructVariant for SerializeFields<E> {
    type Ok = Content;
    type Error = E;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), E>
    where
        T: ?Sized + Serialize,
    {
        self.push(key, value)
    }

    fn end(self) -> Result<Content, E> {
        self.finish()
    }
}
