//! JSON through the `vorna` interfaces: [`to_string`] writes a value,
//! [`from_str`] reads one back.
//!
//! Values map to JSON the usual way: structs and maps are objects (keys that
//! are integers, booleans or characters are written as strings, and read
//! back from them), sequences, tuples and tuple structs are arrays, unit
//! values and `None` are `null`, newtype structs are their content, and
//! enums are externally tagged: a unit variant is its name as a string,
//! every other variant an object of one entry from its name to its content.
//! Non-finite floats, which JSON cannot represent, are written as `null`.
//!
//! Reading accepts any JSON text (RFC 8259) and hands values over by their
//! JSON type; it reads back what the writer writes, non-finite floats
//! aside. Strings without escapes are lent from the input, so `&str` fields
//! borrow from it.
//!
//! ```
//! let text = vorna_json::to_string(&vec![Some(1), None]).unwrap();
//! assert_eq!(text, "[1,null]");
//! let back: Vec<Option<u8>> = vorna_json::from_str(&text).unwrap();
//! assert_eq!(back, [Some(1), None]);
//! ```

mod de;
mod error;

use vorna::ser::{self, Impossible, Serialize};

pub use crate::de::{from_slice, from_str, Deserializer};
pub use crate::error::Error;

/// Writes `value` as compact JSON.
pub fn to_string<T>(value: &T) -> Result<String, Error>
where
    T: ?Sized + Serialize,
{
    let mut serializer = Serializer::new(false);
    value.serialize(&mut serializer)?;
    Ok(serializer.into_string())
}

/// Writes `value` as JSON indented by two spaces per level, one element or
/// entry per line.
pub fn to_string_pretty<T>(value: &T) -> Result<String, Error>
where
    T: ?Sized + Serialize,
{
    let mut serializer = Serializer::new(true);
    value.serialize(&mut serializer)?;
    Ok(serializer.into_string())
}

/// Writes JSON text into a string; `&mut Serializer` is the `vorna`
/// serializer.
pub struct Serializer {
    out: String,
    pretty: bool,
    depth: usize,
}

impl Serializer {
    /// A serializer writing compact JSON, or indented JSON when `pretty`.
    pub fn new(pretty: bool) -> Self {
        Serializer {
            out: String::new(),
            pretty,
            depth: 0,
        }
    }

    /// The text written so far.
    pub fn into_string(self) -> String {
        self.out
    }

    /// Opens an array or object.
    fn open(&mut self, bracket: char) {
        self.out.push(bracket);
        self.depth += 1;
    }

    /// Separates an element or entry from the one before it, and starts its
    /// line in pretty output.
    fn begin_item(&mut self, first: bool) {
        if !first {
            self.out.push(',');
        }
        if self.pretty {
            self.newline();
        }
    }

    /// Closes an array or object; an empty one stays on its line.
    fn close(&mut self, bracket: char, empty: bool) {
        self.depth -= 1;
        if self.pretty && !empty {
            self.newline();
        }
        self.out.push(bracket);
    }

    fn newline(&mut self) {
        self.out.push('\n');
        for _ in 0..self.depth {
            self.out.push_str("  ");
        }
    }

    /// Separates a key from its value.
    fn colon(&mut self) {
        self.out.push_str(if self.pretty { ": " } else { ":" });
    }

    /// Writes a string literal with JSON escapes.
    fn write_string(&mut self, value: &str) {
        self.out.push('"');
        for c in value.chars() {
            match c {
                '"' => self.out.push_str("\\\""),
                '\\' => self.out.push_str("\\\\"),
                '\n' => self.out.push_str("\\n"),
                '\r' => self.out.push_str("\\r"),
                '\t' => self.out.push_str("\\t"),
                '\u{8}' => self.out.push_str("\\b"),
                '\u{c}' => self.out.push_str("\\f"),
                c if u32::from(c) < 0x20 => {
                    self.out.push_str(&format!("\\u{:04x}", u32::from(c)));
                }
                c => self.out.push(c),
            }
        }
        self.out.push('"');
    }

    /// Writes a float: `null` when not finite, and with a fraction when
    /// integral so that it reads back as a float.
    fn write_float(&mut self, text: String, finite: bool) {
        if !finite {
            self.out.push_str("null");
            return;
        }
        let integral = text.bytes().all(|b| b.is_ascii_digit() || b == b'-');
        self.out.push_str(&text);
        if integral {
            self.out.push_str(".0");
        }
    }

    /// Opens the object of a variant that has content: `{"name":`.
    fn open_variant(&mut self, variant: &str) {
        self.open('{');
        self.begin_item(true);
        self.write_string(variant);
        self.colon();
    }
}

/// What a compound value closes with.
#[derive(Copy, Clone)]
enum Closing {
    /// `]`.
    Array,
    /// `}`.
    Object,
    /// `]` and the `}` of the variant's object.
    VariantArray,
    /// `}` and the `}` of the variant's object.
    VariantObject,
}

/// The state of an array or object being written.
pub struct Compound<'a> {
    ser: &'a mut Serializer,
    first: bool,
    closing: Closing,
}

impl Compound<'_> {
    fn element<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.ser.begin_item(self.first);
        self.first = false;
        value.serialize(&mut *self.ser)
    }

    fn key<T: ?Sized + Serialize>(&mut self, key: &T) -> Result<(), Error> {
        self.ser.begin_item(self.first);
        self.first = false;
        key.serialize(MapKeySerializer {
            ser: &mut *self.ser,
        })
    }

    fn value<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.ser.colon();
        value.serialize(&mut *self.ser)
    }

    fn finish(self) -> Result<(), Error> {
        let empty = self.first;
        match self.closing {
            Closing::Array => self.ser.close(']', empty),
            Closing::Object => self.ser.close('}', empty),
            Closing::VariantArray => {
                self.ser.close(']', empty);
                self.ser.close('}', false);
            }
            Closing::VariantObject => {
                self.ser.close('}', empty);
                self.ser.close('}', false);
            }
        }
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
        self.out.push_str(if v { "true" } else { "false" });
        Ok(())
    }

    fn serialize_i8(self, v: i8) -> Result<(), Error> {
        self.serialize_i64(i64::from(v))
    }

    fn serialize_i16(self, v: i16) -> Result<(), Error> {
        self.serialize_i64(i64::from(v))
    }

    fn serialize_i32(self, v: i32) -> Result<(), Error> {
        self.serialize_i64(i64::from(v))
    }

    fn serialize_i64(self, v: i64) -> Result<(), Error> {
        self.out.push_str(&v.to_string());
        Ok(())
    }

    fn serialize_u8(self, v: u8) -> Result<(), Error> {
        self.serialize_u64(u64::from(v))
    }

    fn serialize_u16(self, v: u16) -> Result<(), Error> {
        self.serialize_u64(u64::from(v))
    }

    fn serialize_u32(self, v: u32) -> Result<(), Error> {
        self.serialize_u64(u64::from(v))
    }

    fn serialize_u64(self, v: u64) -> Result<(), Error> {
        self.out.push_str(&v.to_string());
        Ok(())
    }

    fn serialize_i128(self, v: i128) -> Result<(), Error> {
        self.out.push_str(&v.to_string());
        Ok(())
    }

    fn serialize_u128(self, v: u128) -> Result<(), Error> {
        self.out.push_str(&v.to_string());
        Ok(())
    }

    fn serialize_f32(self, v: f32) -> Result<(), Error> {
        self.write_float(v.to_string(), v.is_finite());
        Ok(())
    }

    fn serialize_f64(self, v: f64) -> Result<(), Error> {
        self.write_float(v.to_string(), v.is_finite());
        Ok(())
    }

    fn serialize_char(self, v: char) -> Result<(), Error> {
        self.write_string(v.encode_utf8(&mut [0u8; 4]));
        Ok(())
    }

    fn serialize_str(self, v: &str) -> Result<(), Error> {
        self.write_string(v);
        Ok(())
    }

    /// Bytes are an array of numbers.
    fn serialize_bytes(self, v: &[u8]) -> Result<(), Error> {
        let mut seq = self.serialize_seq(Some(v.len()))?;
        for byte in v {
            ser::SerializeSeq::serialize_element(&mut seq, byte)?;
        }
        ser::SerializeSeq::end(seq)
    }

    fn serialize_none(self) -> Result<(), Error> {
        self.serialize_unit()
    }

    fn serialize_some<T>(self, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_unit(self) -> Result<(), Error> {
        self.out.push_str("null");
        Ok(())
    }

    fn serialize_unit_struct(self, _name: &'static str) -> Result<(), Error> {
        self.serialize_unit()
    }

    fn serialize_unit_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
    ) -> Result<(), Error> {
        self.write_string(variant);
        Ok(())
    }

    fn serialize_newtype_struct<T>(self, _name: &'static str, value: &T) -> Result<(), Error>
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
    ) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.open_variant(variant);
        value.serialize(&mut *self)?;
        self.close('}', false);
        Ok(())
    }

    fn serialize_seq(self, _len: Option<usize>) -> Result<Compound<'a>, Error> {
        self.open('[');
        Ok(Compound {
            ser: self,
            first: true,
            closing: Closing::Array,
        })
    }

    fn serialize_tuple(self, len: usize) -> Result<Compound<'a>, Error> {
        self.serialize_seq(Some(len))
    }

    fn serialize_tuple_struct(
        self,
        _name: &'static str,
        len: usize,
    ) -> Result<Compound<'a>, Error> {
        self.serialize_seq(Some(len))
    }

    fn serialize_tuple_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        _len: usize,
    ) -> Result<Compound<'a>, Error> {
        self.open_variant(variant);
        self.open('[');
        Ok(Compound {
            ser: self,
            first: true,
            closing: Closing::VariantArray,
        })
    }

    fn serialize_map(self, _len: Option<usize>) -> Result<Compound<'a>, Error> {
        self.open('{');
        Ok(Compound {
            ser: self,
            first: true,
            closing: Closing::Object,
        })
    }

    fn serialize_struct(self, _name: &'static str, len: usize) -> Result<Compound<'a>, Error> {
        self.serialize_map(Some(len))
    }

    fn serialize_struct_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
        _len: usize,
    ) -> Result<Compound<'a>, Error> {
        self.open_variant(variant);
        self.open('{');
        Ok(Compound {
            ser: self,
            first: true,
            closing: Closing::VariantObject,
        })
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
        self.key(key)
    }

    fn serialize_value<T>(&mut self, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        self.value(value)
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
        self.key(key)?;
        self.value(value)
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
        self.key(key)?;
        self.value(value)
    }

    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

/// Writes a map key, which JSON requires to be a string: strings and
/// characters are, integers and booleans are written as the string of their
/// text, a unit variant is its name, a newtype struct is its content;
/// everything else is refused.
struct MapKeySerializer<'a> {
    ser: &'a mut Serializer,
}

fn key_must_be_a_string(what: &str) -> Error {
    Error::new(format!("map keys must be strings, found {}", what))
}

/// Implements the `MapKeySerializer` methods that write a value's text as a
/// string.
macro_rules! key_as_text {
    ($($method:ident($ty:ty))*) => {
        $(
            fn $method(self, v: $ty) -> Result<(), Error> {
                self.ser.write_string(&v.to_string());
                Ok(())
            }
        )*
    };
}

impl ser::Serializer for MapKeySerializer<'_> {
    type Ok = ();
    type Error = Error;
    type SerializeSeq = Impossible<(), Error>;
    type SerializeTuple = Impossible<(), Error>;
    type SerializeTupleStruct = Impossible<(), Error>;
    type SerializeTupleVariant = Impossible<(), Error>;
    type SerializeMap = Impossible<(), Error>;
    type SerializeStruct = Impossible<(), Error>;
    type SerializeStructVariant = Impossible<(), Error>;

    key_as_text! {
        serialize_bool(bool)
        serialize_i8(i8) serialize_i16(i16) serialize_i32(i32) serialize_i64(i64)
        serialize_i128(i128)
        serialize_u8(u8) serialize_u16(u16) serialize_u32(u32) serialize_u64(u64)
        serialize_u128(u128)
    }

    fn serialize_f32(self, _: f32) -> Result<(), Error> {
        Err(key_must_be_a_string("a float"))
    }

    fn serialize_f64(self, _: f64) -> Result<(), Error> {
        Err(key_must_be_a_string("a float"))
    }

    fn serialize_char(self, v: char) -> Result<(), Error> {
        self.ser.write_string(v.encode_utf8(&mut [0u8; 4]));
        Ok(())
    }

    fn serialize_str(self, v: &str) -> Result<(), Error> {
        self.ser.write_string(v);
        Ok(())
    }

    fn serialize_bytes(self, _: &[u8]) -> Result<(), Error> {
        Err(key_must_be_a_string("a byte array"))
    }

    fn serialize_none(self) -> Result<(), Error> {
        Err(key_must_be_a_string("null"))
    }

    fn serialize_some<T>(self, _value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        Err(key_must_be_a_string("an optional value"))
    }

    fn serialize_unit(self) -> Result<(), Error> {
        Err(key_must_be_a_string("null"))
    }

    fn serialize_unit_struct(self, _name: &'static str) -> Result<(), Error> {
        Err(key_must_be_a_string("null"))
    }

    fn serialize_unit_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        variant: &'static str,
    ) -> Result<(), Error> {
        self.ser.write_string(variant);
        Ok(())
    }

    fn serialize_newtype_struct<T>(self, _name: &'static str, value: &T) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        value.serialize(self)
    }

    fn serialize_newtype_variant<T>(
        self,
        _name: &'static str,
        _variant_index: u32,
        _variant: &'static str,
        _value: &T,
    ) -> Result<(), Error>
    where
        T: ?Sized + Serialize,
    {
        Err(key_must_be_a_string("an enum variant with content"))
    }

    fn serialize_seq(self, _len: Option<usize>) -> Result<Self::SerializeSeq, Error> {
        Err(key_must_be_a_string("an array"))
    }

    fn serialize_tuple(self, _len: usize) -> Result<Self::SerializeTuple, Error> {
        Err(key_must_be_a_string("an array"))
    }

    fn serialize_tuple_struct(
        self,
        _name: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeTupleStruct, Error> {
        Err(key_must_be_a_string("an array"))
    }

    fn serialize_tuple_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        _variant: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeTupleVariant, Error> {
        Err(key_must_be_a_string("an enum variant with content"))
    }

    fn serialize_map(self, _len: Option<usize>) -> Result<Self::SerializeMap, Error> {
        Err(key_must_be_a_string("an object"))
    }

    fn serialize_struct(
        self,
        _name: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeStruct, Error> {
        Err(key_must_be_a_string("an object"))
    }

    fn serialize_struct_variant(
        self,
        _name: &'static str,
        _variant_index: u32,
        _variant: &'static str,
        _len: usize,
    ) -> Result<Self::SerializeStructVariant, Error> {
        Err(key_must_be_a_string("an enum variant with content"))
    }
}
