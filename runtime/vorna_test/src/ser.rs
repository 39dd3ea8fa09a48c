use std::fmt;

use vorna::ser::{self, Serialize};

use crate::error::Error;
use crate::token::Token;

/// One token as the serializer wrote it: strings and bytes are owned, since
/// the value being serialized lends them only for the call.
#[derive(Clone, PartialEq)]
pub(crate) enum Written {
    Token(Token),
    Str(String),
    Bytes(Vec<u8>),
}

impl Written {
    /// Whether this written token is the expected one; a written string
    /// matches any of the three string tokens with its text, and likewise
    /// for bytes.
    pub(crate) fn matches(&self, expected: &Token) -> bool {
        match (self, *expected) {
            (Written::Token(token), expected) => *token == expected,
            (Written::Str(s), Token::Str(e) | Token::BorrowedStr(e) | Token::String(e)) => s == e,
            (Written::Bytes(b), Token::Bytes(e) | Token::BorrowedBytes(e) | Token::ByteBuf(e)) => {
                b.as_slice() == e
            }
            _ => false,
        }
    }
}

impl fmt::Debug for Written {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            Written::Token(token) => fmt::Debug::fmt(token, formatter),
            Written::Str(s) => write!(formatter, "Str({:?})", s),
            Written::Bytes(b) => write!(formatter, "Bytes({:?})", b),
        }
    }
}

/// A serializer that records the tokens of the value written to it.
#[derive(Default)]
pub struct Serializer {
    written: Vec<Written>,
}

impl Serializer {
    /// A serializer that has written nothing.
    pub fn new() -> Self {
        Serializer::default()
    }

    /// The tokens written so far.
    pub(crate) fn written(&self) -> &[Written] {
        &self.written
    }

    fn push(&mut self, token: Token) {
        self.written.push(Written::Token(token));
    }

    /// Writes the head token of a compound value and returns its state.
    fn begin(&mut self, head: Token, kind: Kind, announced: Option<usize>) -> Compound<'_> {
        self.push(head);
        Compound {
            ser: self,
            kind,
            announced,
            count: 0,
            key_pending: false,
        }
    }
}

/// The kind of a compound value, for its end token and its error messages.
#[derive(Copy, Clone)]
enum Kind {
    Seq,
    Tuple,
    TupleStruct(&'static str),
    TupleVariant(&'static str, &'static str),
    Map,
    Struct(&'static str),
    StructVariant(&'static str, &'static str),
}

impl Kind {
    fn end_token(self) -> Token {
        match self {
            Kind::Seq => Token::SeqEnd,
            Kind::Tuple => Token::TupleEnd,
            Kind::TupleStruct(_) => Token::TupleStructEnd,
            Kind::TupleVariant(..) => Token::TupleVariantEnd,
            Kind::Map => Token::MapEnd,
            Kind::Struct(_) => Token::StructEnd,
            Kind::StructVariant(..) => Token::StructVariantEnd,
        }
    }
}

impl fmt::Display for Kind {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        match *self {
            Kind::Seq => formatter.write_str("sequence"),
            Kind::Tuple => formatter.write_str("tuple"),
            Kind::TupleStruct(name) => write!(formatter, "tuple struct `{}`", name),
            Kind::TupleVariant(name, variant) => {
                write!(formatter, "tuple variant `{}::{}`", name, variant)
            }
            Kind::Map => formatter.write_str("map"),
            Kind::Struct(name) => write!(formatter, "struct `{}`", name),
            Kind::StructVariant(name, variant) => {
                write!(formatter, "struct variant `{}::{}`", name, variant)
            }
        }
    }
}

/// The state of a compound value being written: it counts the elements, and
/// its `end` checks the count against the announced length.
pub struct Compound<'a> {
    ser: &'a mut Serializer,
    kind: Kind,
    announced: Option<usize>,
    count: usize,
    key_pending: bool,
}

impl Compound<'_> {
    fn element<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        value.serialize(&mut *self.ser)?;
        self.count += 1;
        Ok(())
    }

    fn field<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), Error> {
        self.ser.written.push(Written::Str(key.to_owned()));
        self.element(value)
    }

    fn finish(self) -> Result<(), Error> {
        if self.key_pending {
            return Err(Error::new(format!(
                "{} ended after a key without its value",
                self.kind
            )));
        }
        if let Some(announced) = self.announced {
            if announced != self.count {
                return Err(Error::new(format!(
                    "{} announced a length of {} but {} were written",
                    self.kind, announced, self.count
                )));
            }
        }
        self.ser.push(self.kind.end_token());
        Ok(())
    }
}

impl<'a> ser::Serializer for &'a mut Serializer {
    type Ok = ();
    type Error = Error;
    type SerializeSeq = Compound<'a>;
    type SerializeTuple = Compound<'a>;
    type SerializeTupleStruct = Compound<'a>;
    type SerializeTupleVariant = Compound<'a>;
    type SerializeMap = Compound<'a>;
    type SerializeStruct = Compound<'a>;
    type SerializeStructVariant = Compound<'a>;

    fn serialize_bool(self, v: bool) -> Result<(), Error> {
        self.push(Token::Bool(v));
        Ok(())
    }

    fn serialize_i8(self, v: i8) -> Result<(), Error> {
        self.push(Token::I8(v));
        Ok(())
    }

    fn serialize_i16(self, v: i16) -> Result<(), Error> {
        self.push(Token::I16(v));
        Ok(())
    }

    fn serialize_i32(self, v: i32) -> Result<(), Error> {
        self.push(Token::I32(v));
        Ok(())
    }

    fn serialize_i64(self, v: i64) -> Result<(), Error> {
        self.push(Token::I64(v));
        Ok(())
    }

    fn serialize_u8(self, v: u8) -> Result<(), Error> {
        self.push(Token::U8(v));
        Ok(())
    }

    fn serialize_u16(self, v: u16) -> Result<(), Error> {
        self.push(Token::U16(v));
        Ok(())
    }

    fn serialize_u32(self, v: u32) -> Result<(), Error> {
        self.push(Token::U32(v));
        Ok(())
    }

    fn serialize_u64(self, v: u64) -> Result<(), Error> {
        self.push(Token::U64(v));
        Ok(())
    }

    fn serialize_i128(self, v: i128) -> Result<(), Error> {
        self.push(Token::I128(v));
        Ok(())
    }

    fn serialize_u128(self, v: u128) -> Result<(), Error> {
        self.push(Token::U128(v));
        Ok(())
    }

    fn serialize_f32(self, v: f32) -> Result<(), Error> {
        self.push(Token::F32(v));
        Ok(())
    }

    fn serialize_f64(self, v: f64) -> Result<(), Error> {
        self.push(Token::F64(v));
        Ok(())
    }

    fn serialize_char(self, v: char) -> Result<(), Error> {
        self.push(Token::Char(v));
        Ok(())
    }

    fn serialize_str(self, v: &str) -> Result<(), Error> {
        self.written.push(Written::Str(v.to_owned()));
        Ok(())
    }

    fn serialize_bytes(self, v: &[u8]) -> Result<(), Error> {
        self.written.push(Written::Bytes(v.to_owned()));
        Ok(())
    }

    fn serialize_none(self) -> Result<(), Error> {
        self.push(Token::None);
        Ok(())
    }

    fn serialize_some<T>(self, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.push(Token::Some);
        value.serialize(self)
    }

    fn serialize_unit(self) -> Result<(), Error> {
        self.push(Token::Unit);
        Ok(())
    }

    fn serialize_unit_struct(self, name: &'static str) -> Result<(), Error> {
        self.push(Token::UnitStruct { name });
        Ok(())
    }

    fn serialize_unit_variant(
        self,
        name: &'static str,
        _variant_index: u32,
        variant: &'static str,
    ) -> Result<(), Error> {
        self.push(Token::UnitVariant { name, variant });
        Ok(())
    }

    fn serialize_newtype_struct<T>(self, name: &'static str, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.push(Token::NewtypeStruct { name });
        value.serialize(self)
    }

    fn serialize_newtype_variant<T>(
        self,
        name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.push(Token::NewtypeVariant { name, variant });
        value.serialize(self)
    }

    fn serialize_seq(self, len: Option<usize>) -> Result<Compound<'a>, Error> {
        Ok(self.begin(Token::Seq { len }, Kind::Seq, len))
    }

    fn serialize_tuple(self, len: usize) -> Result<Compound<'a>, Error> {
        Ok(self.begin(Token::Tuple { len }, Kind::Tuple, Some(len)))
    }

    fn serialize_tuple_struct(self, name: &'static str, len: usize) -> Result<Compound<'a>, Error> {
        Ok(self.begin(
            Token::TupleStruct { name, len },
            Kind::TupleStruct(name),
            Some(len),
        ))
    }

    fn serialize_tuple_variant(
        self,
        name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Compound<'a>, Error> {
        Ok(self.begin(
            Token::TupleVariant { name, variant, len },
            Kind::TupleVariant(name, variant),
            Some(len),
        ))
    }

    fn serialize_map(self, len: Option<usize>) -> Result<Compound<'a>, Error> {
        Ok(self.begin(Token::Map { len }, Kind::Map, len))
    }

    fn serialize_struct(self, name: &'static str, len: usize) -> Result<Compound<'a>, Error> {
        Ok(self.begin(Token::Struct { name, len }, Kind::Struct(name), Some(len)))
    }

    fn serialize_struct_variant(
        self,
        name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Compound<'a>, Error> {
        Ok(self.begin(
            Token::StructVariant { name, variant, len },
            Kind::StructVariant(name, variant),
            Some(len),
        ))
    }
}

/// Implements the traits that write one element after another, each named
/// with its element method: every element goes to `element`, the end to
/// `finish`.
macro_rules! element_by_element {
    ($($trait:ident :: $method:ident),* $(,)?) => {
        $(
            impl ser::$trait for Compound<'_> {
                type Ok = ();
                type Error = Error;

                fn $method<T>(&mut self, value: &T) -> Result<(), Error>
                where
                    T: ?Sized + Serialize,
                {
                    self.element(value)
                }

                fn end(self) -> Result<(), Error> {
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

impl ser::SerializeMap for Compound<'_> {
    type Ok = ();
    type Error = Error;

    fn serialize_key<T>(&mut self, key: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        if self.key_pending {
            return Err(Error::new(format!(
                "{} got a key while the previous key has no value",
                self.kind
            )));
        }
        key.serialize(&mut *self.ser)?;
        self.key_pending = true;
        Ok(())
    }

    fn serialize_value<T>(&mut self, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        if !self.key_pending {
            return Err(Error::new(format!(
                "{} got a value without a key",
                self.kind
            )));
        }
        self.key_pending = false;
        self.element(value)
    }

    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeStruct for Compound<'_> {
    type Ok = ();
    type Error = Error;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.field(key, value)
    }

    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeStructVariant for Compound<'_> {
    type Ok = ();
    type Error = Error;

    fn serialize_field<T>(&mut self, key: &'static str, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.field(key, value)
    }

    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}
