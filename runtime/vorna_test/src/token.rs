use std::fmt;

/// One step of a serialized value.
///
/// Strings and byte arrays come in three forms, which the deserializer hands
/// to the visitor differently: `Str` as a transient string (`visit_str`),
/// `BorrowedStr` as borrowed from the input (`visit_borrowed_str`), `String`
/// as owned (`visit_string`); likewise `Bytes`, `BorrowedBytes` and
/// `ByteBuf`. The serializer writes `Str` and `Bytes`, which match any of
/// the three forms when serialized tokens are compared.
#[derive(Copy, Clone, Debug)]
pub enum Token {
    /// `serialize_bool`.
    Bool(bool),
    /// `serialize_i8`.
    I8(i8),
    /// `serialize_i16`.
    I16(i16),
    /// `serialize_i32`.
    I32(i32),
    /// `serialize_i64`.
    I64(i64),
    /// `serialize_u8`.
    U8(u8),
    /// `serialize_u16`.
    U16(u16),
    /// `serialize_u32`.
    U32(u32),
    /// `serialize_u64`.
    U64(u64),
    /// `serialize_i128`.
    I128(i128),
    /// `serialize_u128`.
    U128(u128),
    /// `serialize_f32`.
    F32(f32),
    /// `serialize_f64`.
    F64(f64),
    /// `serialize_char`.
    Char(char),
    /// `serialize_str`; read back with `visit_str`.
    Str(&'static str),
    /// `serialize_str`; read back with `visit_borrowed_str`.
    BorrowedStr(&'static str),
    /// `serialize_str`; read back with `visit_string`.
    String(&'static str),
    /// `serialize_bytes`; read back with `visit_bytes`.
    Bytes(&'static [u8]),
    /// `serialize_bytes`; read back with `visit_borrowed_bytes`.
    BorrowedBytes(&'static [u8]),
    /// `serialize_bytes`; read back with `visit_byte_buf`.
    ByteBuf(&'static [u8]),
    /// `serialize_none`.
    None,
    /// `serialize_some`, followed by the value.
    Some,
    /// `serialize_unit`.
    Unit,
    /// `serialize_unit_struct`.
    UnitStruct { name: &'static str },
    /// `serialize_unit_variant`.
    UnitVariant {
        name: &'static str,
        variant: &'static str,
    },
    /// `serialize_newtype_struct`, followed by the value.
    NewtypeStruct { name: &'static str },
    /// `serialize_newtype_variant`, followed by the value.
    NewtypeVariant {
        name: &'static str,
        variant: &'static str,
    },
    /// `serialize_seq`, followed by the elements and `SeqEnd`.
    Seq { len: Option<usize> },
    /// The end of a sequence.
    SeqEnd,
    /// `serialize_tuple`, followed by the elements and `TupleEnd`.
    Tuple { len: usize },
    /// The end of a tuple.
    TupleEnd,
    /// `serialize_tuple_struct`, followed by the fields and `TupleStructEnd`.
    TupleStruct { name: &'static str, len: usize },
    /// The end of a tuple struct.
    TupleStructEnd,
    /// `serialize_tuple_variant`, followed by the fields and
    /// `TupleVariantEnd`.
    TupleVariant {
        name: &'static str,
        variant: &'static str,
        len: usize,
    },
    /// The end of a tuple variant.
    TupleVariantEnd,
    /// `serialize_map`, followed by keys and values in turn and `MapEnd`.
    Map { len: Option<usize> },
    /// The end of a map.
    MapEnd,
    /// `serialize_struct`, followed by each field's name as `Str` and its
    /// value, and `StructEnd`.
    Struct { name: &'static str, len: usize },
    /// The end of a struct.
    StructEnd,
    /// `serialize_struct_variant`, followed by names and values as for a
    /// struct, and `StructVariantEnd`.
    StructVariant {
        name: &'static str,
        variant: &'static str,
        len: usize,
    },
    /// The end of a struct variant.
    StructVariantEnd,
    /// An enum, for deserialization: followed by the variant's identifier
    /// (`Str`, `U32`, ...) and its content: `Unit` for a unit variant, the
    /// value for a newtype variant, a `Seq` or `Tuple` for a tuple variant,
    /// a `Map` or `Struct` for a struct variant.
    Enum { name: &'static str },
}

/// Floats are equal when their bits are, so that `NaN` matches itself.
impl PartialEq for Token {
    fn eq(&self, other: &Token) -> bool {
        use Token::*;
        match (*self, *other) {
            (Bool(a), Bool(b)) => a == b,
            (I8(a), I8(b)) => a == b,
            (I16(a), I16(b)) => a == b,
            (I32(a), I32(b)) => a == b,
            (I64(a), I64(b)) => a == b,
            (U8(a), U8(b)) => a == b,
            (U16(a), U16(b)) => a == b,
            (U32(a), U32(b)) => a == b,
            (U64(a), U64(b)) => a == b,
            (I128(a), I128(b)) => a == b,
            (U128(a), U128(b)) => a == b,
            (F32(a), F32(b)) => a.to_bits() == b.to_bits(),
            (F64(a), F64(b)) => a.to_bits() == b.to_bits(),
            (Char(a), Char(b)) => a == b,
            (Str(a), Str(b)) | (BorrowedStr(a), BorrowedStr(b)) | (String(a), String(b)) => a == b,
            (Bytes(a), Bytes(b))
            | (BorrowedBytes(a), BorrowedBytes(b))
            | (ByteBuf(a), ByteBuf(b)) => a == b,
            (None, None) | (Some, Some) | (Unit, Unit) => true,
            (UnitStruct { name: a }, UnitStruct { name: b }) => a == b,
            (
                UnitVariant {
                    name: a,
                    variant: va,
                },
                UnitVariant {
                    name: b,
                    variant: vb,
                },
            ) => a == b && va == vb,
            (NewtypeStruct { name: a }, NewtypeStruct { name: b }) => a == b,
            (
                NewtypeVariant {
                    name: a,
                    variant: va,
                },
                NewtypeVariant {
                    name: b,
                    variant: vb,
                },
            ) => a == b && va == vb,
            (Seq { len: a }, Seq { len: b }) => a == b,
            (Tuple { len: a }, Tuple { len: b }) => a == b,
            (TupleStruct { name: a, len: la }, TupleStruct { name: b, len: lb }) => {
                a == b && la == lb
            }
            (
                TupleVariant {
                    name: a,
                    variant: va,
                    len: la,
                },
                TupleVariant {
                    name: b,
                    variant: vb,
                    len: lb,
                },
            ) => a == b && va == vb && la == lb,
            (Map { len: a }, Map { len: b }) => a == b,
            (Struct { name: a, len: la }, Struct { name: b, len: lb }) => a == b && la == lb,
            (
                StructVariant {
                    name: a,
                    variant: va,
                    len: la,
                },
                StructVariant {
                    name: b,
                    variant: vb,
                    len: lb,
                },
            ) => a == b && va == vb && la == lb,
            (Enum { name: a }, Enum { name: b }) => a == b,
            (SeqEnd, SeqEnd)
            | (TupleEnd, TupleEnd)
            | (TupleStructEnd, TupleStructEnd)
            | (TupleVariantEnd, TupleVariantEnd)
            | (MapEnd, MapEnd)
            | (StructEnd, StructEnd)
            | (StructVariantEnd, StructVariantEnd) => true,
            _ => false,
        }
    }
}

impl fmt::Display for Token {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(self, formatter)
    }
}

/// Prints a token list one token per line, with its position, for failure
/// messages.
pub(crate) struct TokenList<'a, T>(pub &'a [T]);

impl<T: fmt::Debug> fmt::Display for TokenList<'_, T> {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        if self.0.is_empty() {
            return formatter.write_str("    (no tokens)\n");
        }
        for (i, token) in self.0.iter().enumerate() {
            writeln!(formatter, "    {:>3}: {:?}", i, token)?;
        }
        Ok(())
    }
}
