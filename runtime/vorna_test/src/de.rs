use vorna::de::value::BorrowedStrDeserializer;
use vorna::de::{
    self, DeserializeSeed, EnumAccess, Error as _, MapAccess, SeqAccess, Unexpected, VariantAccess,
    Visitor,
};

use crate::error::Error;
use crate::token::Token;

/// A deserializer that reads a value from a list of tokens.
pub struct Deserializer<'de> {
    tokens: &'de [Token],
}

impl<'de> Deserializer<'de> {
    /// A deserializer over `tokens`.
    pub fn new(tokens: &'de [Token]) -> Self {
        Deserializer { tokens }
    }

    /// The tokens not read yet.
    pub fn remaining(&self) -> &'de [Token] {
        self.tokens
    }

    fn peek(&self) -> Result<Token, Error> {
        match self.tokens.first() {
            Some(token) => Ok(*token),
            None => Err(end_of_tokens()),
        }
    }

    fn next(&mut self) -> Result<Token, Error> {
        let token = self.peek()?;
        self.tokens = &self.tokens[1..];
        Ok(token)
    }

    /// Reads the next token, which must be `expected`.
    fn expect(&mut self, expected: Token) -> Result<(), Error> {
        match self.tokens.first() {
            Some(token) if *token == expected => {
                self.tokens = &self.tokens[1..];
                Ok(())
            }
            Some(token) => Err(Error::new(format!(
                "expected token {:?}, found {:?}",
                expected, token
            ))),
            None => Err(Error::new(format!(
                "expected token {:?}, but the tokens ran out",
                expected
            ))),
        }
    }

    /// Checks the name in a head token against the name the caller asked
    /// for.
    fn check_name(expected: &str, token: Token, found: &str) -> Result<(), Error> {
        if expected == found {
            Ok(())
        } else {
            Err(Error::new(format!(
                "expected a value named `{}`, found {:?}",
                expected, token
            )))
        }
    }

    /// Hands the elements up to `end` to the visitor as a sequence, and then
    /// reads `end`: elements the visitor left unread are an error.
    fn visit_seq<V>(
        &mut self,
        len: Option<usize>,
        end: Token,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let value = visitor.visit_seq(SeqTokens { de: self, len, end })?;
        self.expect(end)?;
        Ok(value)
    }

    /// Hands the keys and values up to `end` to the visitor as a map, and
    /// then reads `end`.
    fn visit_map<V>(
        &mut self,
        len: Option<usize>,
        end: Token,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let value = visitor.visit_map(MapTokens { de: self, len, end })?;
        self.expect(end)?;
        Ok(value)
    }

    /// Hands an enum written as variant tokens to a visitor that did not ask
    /// for an enum: a unit variant is its name, any other variant a map of
    /// one entry from its name to its content.
    fn visit_variant_as_map<V>(
        &mut self,
        key: VariantKey<'de>,
        content: VariantContent,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        visitor.visit_map(VariantAsMap {
            de: self,
            key: Some(key),
            content,
        })
    }
}

fn end_of_tokens() -> Error {
    Error::new("the tokens ran out before the value was complete")
}

/// The error for a map read as an enum that has other than one entry.
fn not_a_single_key_map() -> Error {
    Error::invalid_value(Unexpected::Map, &"map with a single key")
}

impl<'de> de::Deserializer<'de> for &mut Deserializer<'de> {
    type Error = Error;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let token = self.next()?;
        match token {
            Token::Bool(v) => visitor.visit_bool(v),
            Token::I8(v) => visitor.visit_i8(v),
            Token::I16(v) => visitor.visit_i16(v),
            Token::I32(v) => visitor.visit_i32(v),
            Token::I64(v) => visitor.visit_i64(v),
            Token::U8(v) => visitor.visit_u8(v),
            Token::U16(v) => visitor.visit_u16(v),
            Token::U32(v) => visitor.visit_u32(v),
            Token::U64(v) => visitor.visit_u64(v),
            Token::I128(v) => visitor.visit_i128(v),
            Token::U128(v) => visitor.visit_u128(v),
            Token::F32(v) => visitor.visit_f32(v),
            Token::F64(v) => visitor.visit_f64(v),
            Token::Char(v) => visitor.visit_char(v),
            Token::Str(v) => visitor.visit_str(v),
            Token::BorrowedStr(v) => visitor.visit_borrowed_str(v),
            Token::String(v) => visitor.visit_string(v.to_owned()),
            Token::Bytes(v) => visitor.visit_bytes(v),
            Token::BorrowedBytes(v) => visitor.visit_borrowed_bytes(v),
            Token::ByteBuf(v) => visitor.visit_byte_buf(v.to_vec()),
            Token::None => visitor.visit_none(),
            Token::Some => visitor.visit_some(self),
            Token::Unit | Token::UnitStruct { .. } => visitor.visit_unit(),
            Token::NewtypeStruct { .. } => visitor.visit_newtype_struct(self),
            Token::Seq { len } => self.visit_seq(len, Token::SeqEnd, visitor),
            Token::Tuple { len } => self.visit_seq(Some(len), Token::TupleEnd, visitor),
            Token::TupleStruct { len, .. } => {
                self.visit_seq(Some(len), Token::TupleStructEnd, visitor)
            }
            Token::Map { len } => self.visit_map(len, Token::MapEnd, visitor),
            Token::Struct { len, .. } => self.visit_map(Some(len), Token::StructEnd, visitor),
            Token::UnitVariant { variant, .. } => visitor.visit_str(variant),
            Token::NewtypeVariant { variant, .. } => {
                self.visit_variant_as_map(VariantKey::Name(variant), VariantContent::Value, visitor)
            }
            Token::TupleVariant { variant, len, .. } => self.visit_variant_as_map(
                VariantKey::Name(variant),
                VariantContent::Seq(len),
                visitor,
            ),
            Token::StructVariant { variant, len, .. } => self.visit_variant_as_map(
                VariantKey::Name(variant),
                VariantContent::Map(len),
                visitor,
            ),
            Token::Enum { .. } => {
                // The identifier token stands alone; a unit variant is that
                // identifier, any other variant maps it to its content.
                let tokens: &'de [Token] = self.tokens;
                if tokens.is_empty() {
                    return Err(end_of_tokens());
                }
                let (key, rest) = tokens.split_at(1);
                self.tokens = rest;
                if self.peek()? == Token::Unit {
                    self.next()?;
                    let mut key_de = Deserializer::new(key);
                    return de::Deserializer::deserialize_any(&mut key_de, visitor);
                }
                self.visit_variant_as_map(VariantKey::Tokens(key), VariantContent::Value, visitor)
            }
            Token::SeqEnd
            | Token::TupleEnd
            | Token::TupleStructEnd
            | Token::TupleVariantEnd
            | Token::MapEnd
            | Token::StructEnd
            | Token::StructVariantEnd => Err(Error::new(format!(
                "expected the start of a value, found {:?}",
                token
            ))),
        }
    }

    fn deserialize_option<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            Token::None | Token::Unit => {
                self.next()?;
                visitor.visit_none()
            }
            Token::Some => {
                self.next()?;
                visitor.visit_some(self)
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_unit_struct<V>(self, name: &'static str, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            token @ Token::UnitStruct { name: found } => {
                Deserializer::check_name(name, token, found)?;
                self.next()?;
                visitor.visit_unit()
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_newtype_struct<V>(
        self,
        name: &'static str,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            token @ Token::NewtypeStruct { name: found } => {
                Deserializer::check_name(name, token, found)?;
                self.next()?;
                visitor.visit_newtype_struct(self)
            }
            // A sequence of the one field, as formats that write a newtype
            // struct like a tuple struct give it.
            Token::Seq { .. } | Token::Tuple { .. } => self.deserialize_any(visitor),
            // Any other value is the field itself, as formats that write a
            // newtype struct as its content give it.
            _ => visitor.visit_newtype_struct(self),
        }
    }

    fn deserialize_tuple<V>(self, _len: usize, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_any(visitor)
    }

    fn deserialize_tuple_struct<V>(
        self,
        name: &'static str,
        _len: usize,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            token
            @ (Token::TupleStruct { name: found, .. } | Token::UnitStruct { name: found }) => {
                Deserializer::check_name(name, token, found)?;
                self.deserialize_any(visitor)
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_struct<V>(
        self,
        name: &'static str,
        _fields: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            token @ Token::Struct { name: found, .. } => {
                Deserializer::check_name(name, token, found)?;
                self.deserialize_any(visitor)
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_enum<V>(
        self,
        name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.peek()? {
            token @ Token::Enum { name: found } => {
                Deserializer::check_name(name, token, found)?;
                self.next()?;
                visitor.visit_enum(EnumTokens {
                    de: self,
                    form: EnumForm::Enum,
                })
            }
            // A variant of an enum of another name is read without the enum
            // hint: the tag of an adjacently tagged enum is written under the
            // enum's serialized name and read back under its own.
            Token::UnitVariant { name: found, .. }
            | Token::NewtypeVariant { name: found, .. }
            | Token::TupleVariant { name: found, .. }
            | Token::StructVariant { name: found, .. }
                if found == name =>
            {
                visitor.visit_enum(EnumTokens {
                    de: self,
                    form: EnumForm::Variant,
                })
            }
            // A plain name is a unit variant, as self-describing formats
            // write one.
            Token::Str(_) | Token::BorrowedStr(_) | Token::String(_) => {
                visitor.visit_enum(EnumTokens {
                    de: self,
                    form: EnumForm::Name,
                })
            }
            // A map of one entry from the variant's identifier to its
            // content, as self-describing formats write the other variants.
            Token::Map { len } => {
                if len.is_some_and(|len| len != 1) {
                    return Err(not_a_single_key_map());
                }
                self.next()?;
                if self.peek()? == Token::MapEnd {
                    return Err(not_a_single_key_map());
                }
                let value = visitor.visit_enum(EnumTokens {
                    de: &mut *self,
                    form: EnumForm::Map,
                })?;
                match self.next()? {
                    Token::MapEnd => Ok(value),
                    _ => Err(not_a_single_key_map()),
                }
            }
            _ => self.deserialize_any(visitor),
        }
    }

    vorna::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 i128 u8 u16 u32 u64 u128 f32 f64 char str string bytes
        byte_buf unit seq map identifier ignored_any
    }
}

/// The elements of a sequence, up to its end token.
struct SeqTokens<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    len: Option<usize>,
    end: Token,
}

impl<'de> SeqAccess<'de> for SeqTokens<'_, 'de> {
    type Error = Error;

    fn next_element_seed<T>(&mut self, seed: T) -> Result<Option<T::Value>, Error>
    where
        T: DeserializeSeed<'de>,
    {
        if self.de.peek()? == self.end {
            return Ok(None);
        }
        self.len = self.len.map(|len| len.saturating_sub(1));
        seed.deserialize(&mut *self.de).map(Some)
    }

    fn size_hint(&self) -> Option<usize> {
        self.len
    }
}

/// The entries of a map or struct, up to its end token.
struct MapTokens<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    len: Option<usize>,
    end: Token,
}

impl<'de> MapAccess<'de> for MapTokens<'_, 'de> {
    type Error = Error;

    fn next_key_seed<K>(&mut self, seed: K) -> Result<Option<K::Value>, Error>
    where
        K: DeserializeSeed<'de>,
    {
        if self.de.peek()? == self.end {
            return Ok(None);
        }
        self.len = self.len.map(|len| len.saturating_sub(1));
        seed.deserialize(&mut *self.de).map(Some)
    }

    fn next_value_seed<V>(&mut self, seed: V) -> Result<V::Value, Error>
    where
        V: DeserializeSeed<'de>,
    {
        seed.deserialize(&mut *self.de)
    }

    fn size_hint(&self) -> Option<usize> {
        self.len
    }
}

/// Where the identifier of a variant comes from.
enum VariantKey<'de> {
    /// The name in a variant token.
    Name(&'static str),
    /// The identifier token after an `Enum` token.
    Tokens(&'de [Token]),
}

/// What follows the identifier of a variant seen as a map entry.
#[derive(Copy, Clone)]
enum VariantContent {
    /// One value.
    Value,
    /// The fields of a tuple variant, up to `TupleVariantEnd`.
    Seq(usize),
    /// The fields of a struct variant, up to `StructVariantEnd`.
    Map(usize),
}

/// A variant read by a visitor that wants no enum: one entry from the
/// variant's identifier to its content.
struct VariantAsMap<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    key: Option<VariantKey<'de>>,
    content: VariantContent,
}

impl<'de> MapAccess<'de> for VariantAsMap<'_, 'de> {
    type Error = Error;

    fn next_key_seed<K>(&mut self, seed: K) -> Result<Option<K::Value>, Error>
    where
        K: DeserializeSeed<'de>,
    {
        match self.key.take() {
            Some(VariantKey::Name(name)) => seed
                .deserialize(BorrowedStrDeserializer::<Error>::new(name))
                .map(Some),
            Some(VariantKey::Tokens(tokens)) => {
                let mut key_de = Deserializer::new(tokens);
                seed.deserialize(&mut key_de).map(Some)
            }
            None => Ok(None),
        }
    }

    fn next_value_seed<V>(&mut self, seed: V) -> Result<V::Value, Error>
    where
        V: DeserializeSeed<'de>,
    {
        match self.content {
            VariantContent::Value => seed.deserialize(&mut *self.de),
            VariantContent::Seq(len) => seed.deserialize(VariantFields {
                de: &mut *self.de,
                len,
                is_struct: false,
            }),
            VariantContent::Map(len) => seed.deserialize(VariantFields {
                de: &mut *self.de,
                len,
                is_struct: true,
            }),
        }
    }

    fn size_hint(&self) -> Option<usize> {
        Some(usize::from(self.key.is_some()))
    }
}

/// The fields of a tuple or struct variant, read as one sequence or map
/// value up to the variant's end token.
struct VariantFields<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    len: usize,
    is_struct: bool,
}

impl<'de> de::Deserializer<'de> for VariantFields<'_, 'de> {
    type Error = Error;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        if self.is_struct {
            self.de
                .visit_map(Some(self.len), Token::StructVariantEnd, visitor)
        } else {
            self.de
                .visit_seq(Some(self.len), Token::TupleVariantEnd, visitor)
        }
    }

    vorna::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 i128 u8 u16 u32 u64 u128 f32 f64 char str string bytes
        byte_buf option unit unit_struct newtype_struct seq tuple tuple_struct
        map struct enum identifier ignored_any
    }
}

/// How the enum being read was written.
#[derive(Copy, Clone, PartialEq)]
enum EnumForm {
    /// One of the variant tokens, still unread.
    Variant,
    /// An `Enum` token (read), then the identifier and the content.
    Enum,
    /// A string token, still unread: the name of a unit variant.
    Name,
    /// A `Map` token (read), then the identifier and the content as its
    /// one entry; the caller reads the `MapEnd`.
    Map,
}

/// An enum handed to a visitor that asked for one.
struct EnumTokens<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    form: EnumForm,
}

impl<'a, 'de> EnumAccess<'de> for EnumTokens<'a, 'de> {
    type Error = Error;
    type Variant = Self;

    fn variant_seed<V>(self, seed: V) -> Result<(V::Value, Self), Error>
    where
        V: DeserializeSeed<'de>,
    {
        let value = match self.form {
            EnumForm::Enum | EnumForm::Name | EnumForm::Map => seed.deserialize(&mut *self.de)?,
            EnumForm::Variant => match self.de.peek()? {
                Token::UnitVariant { variant, .. }
                | Token::NewtypeVariant { variant, .. }
                | Token::TupleVariant { variant, .. }
                | Token::StructVariant { variant, .. } => {
                    seed.deserialize(BorrowedStrDeserializer::<Error>::new(variant))?
                }
                token => {
                    return Err(Error::new(format!(
                        "expected a variant token, found {:?}",
                        token
                    )))
                }
            },
        };
        Ok((value, self))
    }
}

/// What a variant token is, for the error when the visitor expects another
/// shape.
fn variant_unexpected(token: Token) -> Unexpected<'static> {
    match token {
        Token::UnitVariant { .. } => Unexpected::UnitVariant,
        Token::NewtypeVariant { .. } => Unexpected::NewtypeVariant,
        Token::TupleVariant { .. } => Unexpected::TupleVariant,
        Token::StructVariant { .. } => Unexpected::StructVariant,
        _ => Unexpected::Other("token"),
    }
}

/// The error for a variant given by its name alone, which only a unit
/// variant fits.
fn only_a_unit_variant(expected: &'static str) -> Error {
    Error::invalid_type(Unexpected::UnitVariant, &expected)
}

impl<'a, 'de> VariantAccess<'de> for EnumTokens<'a, 'de> {
    type Error = Error;

    fn unit_variant(self) -> Result<(), Error> {
        if self.form == EnumForm::Name {
            return Ok(());
        }
        match (self.form, self.de.peek()?) {
            (EnumForm::Variant, Token::UnitVariant { .. })
            | (EnumForm::Enum | EnumForm::Map, Token::Unit) => {
                self.de.next()?;
                Ok(())
            }
            (EnumForm::Variant, token) => Err(Error::invalid_type(
                variant_unexpected(token),
                &"unit variant",
            )),
            (_, token) => Err(Error::new(format!(
                "expected token Unit for a unit variant, found {:?}",
                token
            ))),
        }
    }

    fn newtype_variant_seed<T>(self, seed: T) -> Result<T::Value, Error>
    where
        T: DeserializeSeed<'de>,
    {
        if self.form == EnumForm::Name {
            return Err(only_a_unit_variant("newtype variant"));
        }
        match (self.form, self.de.peek()?) {
            (EnumForm::Variant, Token::NewtypeVariant { .. }) => {
                self.de.next()?;
                seed.deserialize(&mut *self.de)
            }
            (EnumForm::Variant, token) => Err(Error::invalid_type(
                variant_unexpected(token),
                &"newtype variant",
            )),
            (_, _) => seed.deserialize(&mut *self.de),
        }
    }

    fn tuple_variant<V>(self, _len: usize, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        if self.form == EnumForm::Name {
            return Err(only_a_unit_variant("tuple variant"));
        }
        match (self.form, self.de.peek()?) {
            (EnumForm::Variant, Token::TupleVariant { len, .. }) => {
                self.de.next()?;
                self.de
                    .visit_seq(Some(len), Token::TupleVariantEnd, visitor)
            }
            (EnumForm::Variant, token) => Err(Error::invalid_type(
                variant_unexpected(token),
                &"tuple variant",
            )),
            (_, Token::Seq { len }) => {
                self.de.next()?;
                self.de.visit_seq(len, Token::SeqEnd, visitor)
            }
            (_, Token::Tuple { len }) => {
                self.de.next()?;
                self.de.visit_seq(Some(len), Token::TupleEnd, visitor)
            }
            (_, token) => Err(Error::new(format!(
                "expected a sequence for a tuple variant, found {:?}",
                token
            ))),
        }
    }

    fn struct_variant<V>(
        self,
        _fields: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        if self.form == EnumForm::Name {
            return Err(only_a_unit_variant("struct variant"));
        }
        match (self.form, self.de.peek()?) {
            (EnumForm::Variant, Token::StructVariant { len, .. }) => {
                self.de.next()?;
                self.de
                    .visit_map(Some(len), Token::StructVariantEnd, visitor)
            }
            (EnumForm::Variant, token) => Err(Error::invalid_type(
                variant_unexpected(token),
                &"struct variant",
            )),
            (_, Token::Map { len }) => {
                self.de.next()?;
                self.de.visit_map(len, Token::MapEnd, visitor)
            }
            (_, Token::Struct { len, .. }) => {
                self.de.next()?;
                self.de.visit_map(Some(len), Token::StructEnd, visitor)
            }
            (_, Token::Seq { len }) => {
                self.de.next()?;
                self.de.visit_seq(len, Token::SeqEnd, visitor)
            }
            (_, token) => Err(Error::new(format!(
                "expected a map for a struct variant, found {:?}",
                token
            ))),
        }
    }
}
