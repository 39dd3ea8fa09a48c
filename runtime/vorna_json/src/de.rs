//! Reading JSON text through the `vorna` deserializer interface.
//!
//! JSON describes itself, so most type hints are answered by the JSON type
//! found: objects are maps, arrays sequences, strings strings, numbers
//! `u64`, `i64` or `f64`, `null` the unit value. The hints that matter are
//! options (`null` is `None`, anything else `Some`), enums (a string is a
//! unit variant, an object of one entry any other variant), newtype structs
//! (their content) and bytes (a string's bytes, or an array of numbers).

use std::str;

use vorna::de::{self, Deserialize, DeserializeSeed, Error as _, Unexpected, Visitor};

use crate::error::Error;

/// How deep arrays and objects may nest; deeper input is refused before the
/// recursion that reads it can overflow the stack.
const RECURSION_LIMIT: usize = 128;

/// Reads a `T` from JSON text; strings without escapes are borrowed from
/// `text`. Nothing but whitespace may follow the value.
pub fn from_str<'de, T>(text: &'de str) -> Result<T, Error>
where
    T: Deserialize<'de>,
{
    from_slice(text.as_bytes())
}

/// Reads a `T` from JSON text given as bytes, which must be UTF-8 inside
/// strings.
pub fn from_slice<'de, T>(input: &'de [u8]) -> Result<T, Error>
where
    T: Deserialize<'de>,
{
    let mut deserializer = Deserializer::from_slice(input);
    let value = T::deserialize(&mut deserializer).map_err(|e| deserializer.fix_position(e))?;
    deserializer.end()?;
    Ok(value)
}

/// Reads JSON values from text; `&mut Deserializer` is the `vorna`
/// deserializer.
pub struct Deserializer<'de> {
    input: &'de [u8],
    /// The number of bytes read.
    index: usize,
    /// The number of arrays and objects open.
    depth: usize,
    /// The text of a string with escapes, once they are resolved.
    scratch: Vec<u8>,
}

/// A string read from the input: lent from it when it had no escapes,
/// otherwise resolved into the scratch buffer.
enum Reference<'de, 's> {
    Borrowed(&'de str),
    Copied(&'s str),
}

/// A JSON number, in the narrowest of the three forms that holds it.
enum Number {
    U64(u64),
    I64(i64),
    F64(f64),
}

/// Whether `byte` continues a UTF-8 sequence rather than starting a
/// character.
fn is_continuation(byte: u8) -> bool {
    byte & 0xC0 == 0x80
}

impl<'de> Deserializer<'de> {
    /// A deserializer over JSON text.
    #[allow(clippy::should_implement_trait)]
    pub fn from_str(text: &'de str) -> Self {
        Deserializer::from_slice(text.as_bytes())
    }

    /// A deserializer over JSON text given as bytes.
    pub fn from_slice(input: &'de [u8]) -> Self {
        Deserializer {
            input,
            index: 0,
            depth: 0,
            scratch: Vec::new(),
        }
    }

    /// Checks that only whitespace is left after the value read.
    pub fn end(&mut self) -> Result<(), Error> {
        match self.skip_whitespace() {
            Some(_) => Err(self.peek_error("trailing characters")),
            None => Ok(()),
        }
    }

    // --- positions and errors --------------------------------------------

    /// The line and column of the last character in the first `end` bytes.
    fn position(&self, end: usize) -> (usize, usize) {
        if end == 0 {
            return (1, 0);
        }
        let mut start = end - 1;
        while start > 0 && is_continuation(self.input[start]) {
            start -= 1;
        }
        let before = &self.input[..start];
        let line = 1 + before.iter().filter(|&&b| b == b'\n').count();
        let line_start = before
            .iter()
            .rposition(|&b| b == b'\n')
            .map_or(0, |newline| newline + 1);
        let column = 1 + before[line_start..]
            .iter()
            .filter(|&&b| !is_continuation(b))
            .count();
        (line, column)
    }

    /// An error at the last character read.
    fn error(&self, message: &str) -> Error {
        Error::at(message, self.position(self.index))
    }

    /// An error at the next character, not read yet; at the last one when
    /// the input has ended.
    fn peek_error(&self, message: &str) -> Error {
        let end = (self.index + 1).min(self.input.len());
        Error::at(message, self.position(end))
    }

    /// The error for an object read as an enum that has other than one
    /// entry, at the next character.
    fn single_key_expected(&self) -> Error {
        let end = (self.index + 1).min(self.input.len());
        Error::invalid_value(Unexpected::Map, &"map with a single key").or_at(self.position(end))
    }

    fn eof_value(&self) -> Error {
        self.error("EOF while parsing a value")
    }

    /// Places an error that a visitor raised at the last character read.
    fn fix_position(&self, err: Error) -> Error {
        if err.has_position() {
            return err;
        }
        err.or_at(self.position(self.index))
    }

    // --- reading ----------------------------------------------------------

    fn peek(&self) -> Option<u8> {
        self.input.get(self.index).copied()
    }

    fn bump(&mut self) {
        self.index += 1;
    }

    /// Skips whitespace and returns the next byte, not reading it.
    fn skip_whitespace(&mut self) -> Option<u8> {
        while let Some(byte) = self.peek() {
            match byte {
                b' ' | b'\t' | b'\n' | b'\r' => self.bump(),
                _ => return Some(byte),
            }
        }
        None
    }

    /// Enters an array or object whose bracket is the next byte.
    fn enter(&mut self) -> Result<(), Error> {
        if self.depth == RECURSION_LIMIT {
            return Err(self.peek_error("recursion limit exceeded"));
        }
        self.depth += 1;
        self.bump();
        Ok(())
    }

    /// Reads the literal `null`, `true` or `false`.
    fn parse_literal(&mut self, literal: &[u8]) -> Result<(), Error> {
        for &expected in literal {
            match self.peek() {
                Some(byte) if byte == expected => self.bump(),
                Some(_) => return Err(self.peek_error("expected value")),
                None => return Err(self.eof_value()),
            }
        }
        Ok(())
    }

    /// Reads a number. Integers without fraction or exponent are `u64` or
    /// `i64` when they fit; everything else is `f64`.
    fn parse_number(&mut self) -> Result<Number, Error> {
        let start = self.index;
        let negative = self.peek() == Some(b'-');
        if negative {
            self.bump();
        }
        match self.peek() {
            Some(b'0') => {
                self.bump();
                if let Some(b'0'..=b'9') = self.peek() {
                    return Err(self.peek_error("invalid number"));
                }
            }
            Some(b'1'..=b'9') => self.skip_digits(),
            _ => return Err(self.digit_expected()),
        }
        let mut integral = true;
        if self.peek() == Some(b'.') {
            integral = false;
            self.bump();
            if !matches!(self.peek(), Some(b'0'..=b'9')) {
                return Err(self.digit_expected());
            }
            self.skip_digits();
        }
        if let Some(b'e' | b'E') = self.peek() {
            integral = false;
            self.bump();
            if let Some(b'+' | b'-') = self.peek() {
                self.bump();
            }
            if !matches!(self.peek(), Some(b'0'..=b'9')) {
                return Err(self.digit_expected());
            }
            self.skip_digits();
        }
        // Only ASCII was read.
        let text = str::from_utf8(&self.input[start..self.index])
            .map_err(|_| self.error("invalid number"))?;
        if integral {
            if negative {
                if let Ok(n) = text.parse::<i64>() {
                    return Ok(Number::I64(n));
                }
            } else if let Ok(n) = text.parse::<u64>() {
                return Ok(Number::U64(n));
            }
        }
        match text.parse::<f64>() {
            Ok(f) if f.is_finite() => Ok(Number::F64(f)),
            _ => Err(self.error("number out of range")),
        }
    }

    fn skip_digits(&mut self) {
        while let Some(b'0'..=b'9') = self.peek() {
            self.bump();
        }
    }

    /// The error where a number needs a digit and has none.
    fn digit_expected(&self) -> Error {
        match self.peek() {
            Some(_) => self.peek_error("invalid number"),
            None => self.error("invalid number"),
        }
    }

    /// Reads a string whose opening quote was read, up to and including the
    /// closing quote.
    fn parse_str<'s>(&'s mut self) -> Result<Reference<'de, 's>, Error> {
        let input: &'de [u8] = self.input;
        self.scratch.clear();
        let mut start = self.index;
        loop {
            while let Some(&byte) = input.get(self.index) {
                if byte == b'"' || byte == b'\\' || byte < 0x20 {
                    break;
                }
                self.index += 1;
            }
            let Some(&byte) = input.get(self.index) else {
                return Err(self.error("EOF while parsing a string"));
            };
            let segment = self.utf8(start)?;
            match byte {
                b'"' => {
                    self.bump();
                    // Every escape writes to the scratch buffer: an empty
                    // one means the string is the input itself.
                    if self.scratch.is_empty() {
                        return Ok(Reference::Borrowed(segment));
                    }
                    self.scratch.extend_from_slice(segment.as_bytes());
                    return match str::from_utf8(&self.scratch) {
                        Ok(text) => Ok(Reference::Copied(text)),
                        Err(_) => Err(self.error("invalid unicode code point")),
                    };
                }
                b'\\' => {
                    self.scratch.extend_from_slice(segment.as_bytes());
                    self.bump();
                    self.parse_escape()?;
                    start = self.index;
                }
                _ => return Err(self.peek_error("control character found while parsing a string")),
            }
        }
    }

    /// The input from `start` to the current byte, which must be UTF-8.
    fn utf8(&self, start: usize) -> Result<&'de str, Error> {
        let input: &'de [u8] = self.input;
        str::from_utf8(&input[start..self.index]).map_err(|e| {
            let end = start + e.valid_up_to() + 1;
            Error::at("invalid UTF-8", self.position(end))
        })
    }

    /// Reads an escape whose backslash was read, and writes what it stands
    /// for to the scratch buffer.
    fn parse_escape(&mut self) -> Result<(), Error> {
        let Some(byte) = self.peek() else {
            return Err(self.error("EOF while parsing a string"));
        };
        let resolved = match byte {
            b'"' => b'"',
            b'\\' => b'\\',
            b'/' => b'/',
            b'b' => 0x08,
            b'f' => 0x0C,
            b'n' => b'\n',
            b'r' => b'\r',
            b't' => b'\t',
            b'u' => {
                self.bump();
                let c = self.parse_unicode_escape()?;
                self.scratch
                    .extend_from_slice(c.encode_utf8(&mut [0u8; 4]).as_bytes());
                return Ok(());
            }
            _ => return Err(self.peek_error("invalid escape")),
        };
        self.bump();
        self.scratch.push(resolved);
        Ok(())
    }

    /// Reads the four hex digits of a `\u` escape, and the low surrogate
    /// escape that must follow a high surrogate.
    fn parse_unicode_escape(&mut self) -> Result<char, Error> {
        let first = self.parse_hex4()?;
        let code = match first {
            0xDC00..=0xDFFF => return Err(self.error("invalid unicode code point")),
            0xD800..=0xDBFF => {
                for expected in [b'\\', b'u'] {
                    match self.peek() {
                        Some(byte) if byte == expected => self.bump(),
                        Some(_) => return Err(self.error("invalid unicode code point")),
                        None => return Err(self.error("EOF while parsing a string")),
                    }
                }
                let second = self.parse_hex4()?;
                if !(0xDC00..=0xDFFF).contains(&second) {
                    return Err(self.error("invalid unicode code point"));
                }
                0x10000 + ((u32::from(first) - 0xD800) << 10) + (u32::from(second) - 0xDC00)
            }
            other => u32::from(other),
        };
        char::from_u32(code).ok_or_else(|| self.error("invalid unicode code point"))
    }

    fn parse_hex4(&mut self) -> Result<u16, Error> {
        let mut value = 0u16;
        for _ in 0..4 {
            let Some(byte) = self.peek() else {
                return Err(self.error("EOF while parsing a string"));
            };
            let digit = match byte {
                b'0'..=b'9' => byte - b'0',
                b'a'..=b'f' => byte - b'a' + 10,
                b'A'..=b'F' => byte - b'A' + 10,
                _ => return Err(self.peek_error("invalid escape")),
            };
            self.bump();
            value = value * 16 + u16::from(digit);
        }
        Ok(value)
    }

    /// Reads the `]` of an array once its visitor is done. A visitor error
    /// is kept, but a `]` right after it is still read, so that the error is
    /// placed at the end of the array.
    fn end_seq<T>(&mut self, result: Result<T, Error>) -> Result<T, Error> {
        self.depth -= 1;
        match (self.skip_whitespace(), result) {
            (Some(b']'), result) => {
                self.bump();
                result
            }
            (_, Err(err)) => Err(err),
            (Some(b','), Ok(_)) => {
                self.bump();
                self.skip_whitespace();
                Err(self.peek_error("trailing characters"))
            }
            (Some(_), Ok(_)) => Err(self.peek_error("expected `,` or `]`")),
            (None, Ok(_)) => Err(self.eof_value()),
        }
    }

    /// Reads the `}` of an object once its visitor is done, as `end_seq`
    /// does for arrays.
    fn end_map<T>(&mut self, result: Result<T, Error>) -> Result<T, Error> {
        self.depth -= 1;
        match (self.skip_whitespace(), result) {
            (Some(b'}'), result) => {
                self.bump();
                result
            }
            (_, Err(err)) => Err(err),
            (Some(b','), Ok(_)) => {
                self.bump();
                self.skip_whitespace();
                Err(self.peek_error("trailing characters"))
            }
            (Some(_), Ok(_)) => Err(self.peek_error("expected `,` or `}`")),
            (None, Ok(_)) => Err(self.eof_value()),
        }
    }

    /// Reads a value for a 128-bit integer: an integer too wide for 64 bits
    /// is handed over as `visit_u128` or `visit_i128` rather than as a
    /// float; everything else as `deserialize_any` reads it.
    fn deserialize_wide_integer<V>(&mut self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        if !matches!(self.skip_whitespace(), Some(b'-' | b'0'..=b'9')) {
            return de::Deserializer::deserialize_any(self, visitor);
        }
        let start = self.index;
        let number = self.parse_number()?;
        let value = match number {
            Number::U64(n) => visitor.visit_u64(n),
            Number::I64(n) => visitor.visit_i64(n),
            Number::F64(f) => {
                // Only ASCII was read.
                let text = str::from_utf8(&self.input[start..self.index]).unwrap_or("");
                if let Ok(n) = text.parse::<u128>() {
                    visitor.visit_u128(n)
                } else if let Ok(n) = text.parse::<i128>() {
                    visitor.visit_i128(n)
                } else {
                    visitor.visit_f64(f)
                }
            }
        };
        value.map_err(|e| self.fix_position(e))
    }

    /// Reads the string at the next byte, a quote, and hands it over as a
    /// string.
    fn hand_over_string<V>(&mut self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.bump();
        match self.parse_str()? {
            Reference::Borrowed(text) => visitor.visit_borrowed_str(text),
            Reference::Copied(text) => visitor.visit_str(text),
        }
    }
}

impl<'de> de::Deserializer<'de> for &mut Deserializer<'de> {
    type Error = Error;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let Some(byte) = self.skip_whitespace() else {
            return Err(self.eof_value());
        };
        let value = match byte {
            b'n' => {
                self.parse_literal(b"null")?;
                visitor.visit_unit()
            }
            b't' => {
                self.parse_literal(b"true")?;
                visitor.visit_bool(true)
            }
            b'f' => {
                self.parse_literal(b"false")?;
                visitor.visit_bool(false)
            }
            b'-' | b'0'..=b'9' => match self.parse_number()? {
                Number::U64(n) => visitor.visit_u64(n),
                Number::I64(n) => visitor.visit_i64(n),
                Number::F64(f) => visitor.visit_f64(f),
            },
            b'"' => self.hand_over_string(visitor),
            b'[' => {
                self.enter()?;
                let value = visitor.visit_seq(SeqAccess {
                    de: &mut *self,
                    first: true,
                });
                self.end_seq(value)
            }
            b'{' => {
                self.enter()?;
                let value = visitor.visit_map(MapAccess {
                    de: &mut *self,
                    first: true,
                });
                self.end_map(value)
            }
            _ => return Err(self.peek_error("expected value")),
        };
        value.map_err(|e| self.fix_position(e))
    }

    fn deserialize_i128<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_wide_integer(visitor)
    }

    fn deserialize_u128<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_wide_integer(visitor)
    }

    /// A string is handed over as its bytes; anything else as it is, an
    /// array of numbers included.
    fn deserialize_bytes<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        if self.skip_whitespace() != Some(b'"') {
            return self.deserialize_any(visitor);
        }
        self.bump();
        let value = match self.parse_str()? {
            Reference::Borrowed(text) => visitor.visit_borrowed_bytes(text.as_bytes()),
            Reference::Copied(text) => visitor.visit_bytes(text.as_bytes()),
        };
        value.map_err(|e| self.fix_position(e))
    }

    fn deserialize_byte_buf<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_bytes(visitor)
    }

    /// `null` is `None`; any other value is `Some`.
    fn deserialize_option<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let value = match self.skip_whitespace() {
            Some(b'n') => {
                self.parse_literal(b"null")?;
                visitor.visit_none()
            }
            Some(_) => visitor.visit_some(&mut *self),
            None => return Err(self.eof_value()),
        };
        value.map_err(|e| self.fix_position(e))
    }

    /// A newtype struct is its content.
    fn deserialize_newtype_struct<V>(
        self,
        _name: &'static str,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let value = visitor.visit_newtype_struct(&mut *self);
        value.map_err(|e| self.fix_position(e))
    }

    /// A string is a unit variant, an object of one entry any variant; other
    /// values go to the visitor as they are, which refuses them unless it
    /// reads them otherwise.
    fn deserialize_enum<V>(
        self,
        _name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        match self.skip_whitespace() {
            Some(b'"') => {
                let value = visitor.visit_enum(UnitVariantAccess { de: &mut *self });
                value.map_err(|e| self.fix_position(e))
            }
            Some(b'{') => {
                self.enter()?;
                match self.skip_whitespace() {
                    Some(b'"') => {}
                    Some(b'}') => return Err(self.single_key_expected()),
                    Some(_) => return Err(self.peek_error("expected string")),
                    None => return Err(self.eof_value()),
                }
                let value = visitor.visit_enum(VariantAccess { de: &mut *self });
                self.depth -= 1;
                let value = value.map_err(|e| self.fix_position(e))?;
                match self.skip_whitespace() {
                    Some(b'}') => {
                        self.bump();
                        Ok(value)
                    }
                    Some(b',') => Err(self.single_key_expected()),
                    Some(_) => Err(self.peek_error("expected `,` or `}`")),
                    None => Err(self.eof_value()),
                }
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_ignored_any<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_any(visitor)
    }

    vorna::forward_to_deserialize_any! {
        bool i8 i16 i32 i64 u8 u16 u32 u64 f32 f64 char str string
        unit unit_struct seq tuple tuple_struct map struct identifier
    }
}

/// The elements of an array.
struct SeqAccess<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    first: bool,
}

impl<'de> de::SeqAccess<'de> for SeqAccess<'_, 'de> {
    type Error = Error;

    fn next_element_seed<T>(&mut self, seed: T) -> Result<Option<T::Value>, Error>
    where
        T: DeserializeSeed<'de>,
    {
        match self.de.skip_whitespace() {
            Some(b']') => return Ok(None),
            Some(b',') if !self.first => self.de.bump(),
            Some(_) if self.first => {}
            Some(_) => return Err(self.de.peek_error("expected `,` or `]`")),
            None => return Err(self.de.eof_value()),
        }
        self.first = false;
        seed.deserialize(&mut *self.de).map(Some)
    }
}

/// The entries of an object.
struct MapAccess<'a, 'de> {
    de: &'a mut Deserializer<'de>,
    first: bool,
}

impl<'de> de::MapAccess<'de> for MapAccess<'_, 'de> {
    type Error = Error;

    fn next_key_seed<K>(&mut self, seed: K) -> Result<Option<K::Value>, Error>
    where
        K: DeserializeSeed<'de>,
    {
        let next = match self.de.skip_whitespace() {
            Some(b'}') => return Ok(None),
            Some(b',') if !self.first => {
                self.de.bump();
                self.de.skip_whitespace()
            }
            Some(byte) if self.first => Some(byte),
            Some(_) => return Err(self.de.peek_error("expected `,` or `}`")),
            None => return Err(self.de.eof_value()),
        };
        self.first = false;
        match next {
            Some(b'"') => seed.deserialize(MapKey { de: &mut *self.de }).map(Some),
            Some(_) => Err(self.de.peek_error("expected string")),
            None => Err(self.de.eof_value()),
        }
    }

    fn next_value_seed<V>(&mut self, seed: V) -> Result<V::Value, Error>
    where
        V: DeserializeSeed<'de>,
    {
        read_colon(self.de)?;
        seed.deserialize(&mut *self.de)
    }
}

/// Reads the `:` between a key and its value.
fn read_colon(de: &mut Deserializer<'_>) -> Result<(), Error> {
    match de.skip_whitespace() {
        Some(b':') => {
            de.bump();
            Ok(())
        }
        Some(_) => Err(de.peek_error("expected `:`")),
        None => Err(de.eof_value()),
    }
}

/// An object key, whose next byte is its opening quote. It is a string;
/// integer and boolean types read it as the value it spells, so that maps
/// keyed by them can be read (characters read a one-character string as
/// they always do).
struct MapKey<'a, 'de> {
    de: &'a mut Deserializer<'de>,
}

/// Implements the integer methods of `MapKey`.
macro_rules! integer_keys {
    ($($method:ident)*) => {
        $(
            fn $method<V>(self, visitor: V) -> Result<V::Value, Error>
            where
                V: Visitor<'de>,
            {
                self.deserialize_integer(visitor)
            }
        )*
    };
}

impl<'de> MapKey<'_, 'de> {
    /// Reads the key's text and hands it to `visit`, which tells whether it
    /// read the text as its type; when it did not, the text is handed over
    /// as a string, for the visitor to accept or refuse.
    fn deserialize_parsed<V>(
        self,
        visitor: V,
        visit: impl FnOnce(&str, V) -> Result<Result<V::Value, Error>, V>,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.de.bump();
        let value = {
            let text = match self.de.parse_str()? {
                Reference::Borrowed(text) => text,
                Reference::Copied(text) => text,
            };
            match visit(text, visitor) {
                Ok(value) => value,
                Err(visitor) => visitor.visit_str(text),
            }
        };
        value.map_err(|e| self.de.fix_position(e))
    }

    fn deserialize_integer<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_parsed(visitor, |text, visitor| {
            if let Ok(n) = text.parse::<u64>() {
                Ok(visitor.visit_u64(n))
            } else if let Ok(n) = text.parse::<i64>() {
                Ok(visitor.visit_i64(n))
            } else if let Ok(n) = text.parse::<u128>() {
                Ok(visitor.visit_u128(n))
            } else if let Ok(n) = text.parse::<i128>() {
                Ok(visitor.visit_i128(n))
            } else {
                Err(visitor)
            }
        })
    }
}

impl<'de> de::Deserializer<'de> for MapKey<'_, 'de> {
    type Error = Error;

    fn deserialize_any<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        let value = self.de.hand_over_string(visitor);
        value.map_err(|e| self.de.fix_position(e))
    }

    integer_keys! {
        deserialize_i8 deserialize_i16 deserialize_i32 deserialize_i64 deserialize_i128
        deserialize_u8 deserialize_u16 deserialize_u32 deserialize_u64 deserialize_u128
    }

    fn deserialize_bool<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        self.deserialize_parsed(visitor, |text, visitor| match text {
            "true" => Ok(visitor.visit_bool(true)),
            "false" => Ok(visitor.visit_bool(false)),
            _ => Err(visitor),
        })
    }

    fn deserialize_bytes<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        de::Deserializer::deserialize_bytes(self.de, visitor)
    }

    fn deserialize_byte_buf<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        de::Deserializer::deserialize_bytes(self.de, visitor)
    }

    fn deserialize_option<V>(self, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        visitor.visit_some(self)
    }

    fn deserialize_newtype_struct<V>(
        self,
        _name: &'static str,
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        visitor.visit_newtype_struct(self)
    }

    fn deserialize_enum<V>(
        self,
        name: &'static str,
        variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        de::Deserializer::deserialize_enum(self.de, name, variants, visitor)
    }

    vorna::forward_to_deserialize_any! {
        f32 f64 char str string unit unit_struct seq tuple tuple_struct
        map struct identifier ignored_any
    }
}

/// An enum given as a string: a unit variant of that name.
struct UnitVariantAccess<'a, 'de> {
    de: &'a mut Deserializer<'de>,
}

impl<'de> de::EnumAccess<'de> for UnitVariantAccess<'_, 'de> {
    type Error = Error;
    type Variant = Self;

    fn variant_seed<V>(self, seed: V) -> Result<(V::Value, Self), Error>
    where
        V: DeserializeSeed<'de>,
    {
        let variant = seed.deserialize(&mut *self.de)?;
        Ok((variant, self))
    }
}

impl<'de> de::VariantAccess<'de> for UnitVariantAccess<'_, 'de> {
    type Error = Error;

    fn unit_variant(self) -> Result<(), Error> {
        Ok(())
    }

    fn newtype_variant_seed<T>(self, _seed: T) -> Result<T::Value, Error>
    where
        T: DeserializeSeed<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"newtype variant",
        ))
    }

    fn tuple_variant<V>(self, _len: usize, _visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"tuple variant",
        ))
    }

    fn struct_variant<V>(
        self,
        _fields: &'static [&'static str],
        _visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        Err(Error::invalid_type(
            Unexpected::UnitVariant,
            &"struct variant",
        ))
    }
}

/// An enum given as an object of one entry, whose `{` was read and whose
/// key is next: the key names the variant, the value is its content.
struct VariantAccess<'a, 'de> {
    de: &'a mut Deserializer<'de>,
}

impl<'de> de::EnumAccess<'de> for VariantAccess<'_, 'de> {
    type Error = Error;
    type Variant = Self;

    fn variant_seed<V>(self, seed: V) -> Result<(V::Value, Self), Error>
    where
        V: DeserializeSeed<'de>,
    {
        let variant = seed.deserialize(MapKey { de: &mut *self.de })?;
        read_colon(self.de)?;
        Ok((variant, self))
    }
}

impl<'de> de::VariantAccess<'de> for VariantAccess<'_, 'de> {
    type Error = Error;

    /// The content of a unit variant written as an object is `null`.
    fn unit_variant(self) -> Result<(), Error> {
        <()>::deserialize(self.de)
    }

    fn newtype_variant_seed<T>(self, seed: T) -> Result<T::Value, Error>
    where
        T: DeserializeSeed<'de>,
    {
        seed.deserialize(self.de)
    }

    fn tuple_variant<V>(self, _len: usize, visitor: V) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        de::Deserializer::deserialize_any(self.de, visitor)
    }

    fn struct_variant<V>(
        self,
        _fields: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error>
    where
        V: Visitor<'de>,
    {
        de::Deserializer::deserialize_any(self.de, visitor)
    }
}
