//! Implementations written out the way the derive macros write them, for an
//! enum in each of the four representations: the runtime must accept every
//! call they make, without warnings.

#![deny(warnings)]
// The code reproduces generated code token for token, spellings that style
// lints would simplify included: only the compiler's own lints are denied.
#![allow(clippy::all)]

use std::collections::BTreeMap;

use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token,
};

/// The variant identifier that the derive emits for an enum: `__Field` with
/// one variant per listed name, its visitor and its `Deserialize`
/// implementation, and the `VARIANTS` constant.
macro_rules! variant_identifier {
    ($($index:literal $ident:ident $name:literal),*; $count_text:literal) => {
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field {
            $($ident,)*
        }
        #[doc(hidden)]
        struct __FieldVisitor;
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
            type Value = __Field;
            fn expecting(
                &self,
                __formatter: &mut _vorna::__private229::Formatter,
            ) -> _vorna::__private229::fmt::Result {
                _vorna::__private229::Formatter::write_str(__formatter, "variant identifier")
            }
            fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    $($index => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
                        _vorna::de::Unexpected::Unsigned(__value),
                        &$count_text,
                    )),
                }
            }
            fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    $($name => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => {
                        _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS))
                    }
                }
            }
            fn visit_bytes<__E>(
                self,
                __value: &[u8],
            ) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match std::str::from_utf8(__value) {
                    $(::std::result::Result::Ok($name) => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => {
                        let __value = &_vorna::__private229::from_utf8_lossy(__value);
                        _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS))
                    }
                }
            }
        }
        #[automatically_derived]
        impl<'de> _vorna::Deserialize<'de> for __Field {
            #[inline]
            fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
            where
                __D: _vorna::Deserializer<'de>,
            {
                _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
            }
        }
        #[doc(hidden)]
        const VARIANTS: &'static [&'static str] = &[$($name),*];
    };
}

/// The identifier of a struct variant with the one field `x`, which ignores
/// other keys.
macro_rules! field_identifier_x {
    () => {
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field {
            __field0,
            __ignore,
        }
        #[doc(hidden)]
        struct __FieldVisitor;
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
            type Value = __Field;
            fn expecting(
                &self,
                __formatter: &mut _vorna::__private229::Formatter,
            ) -> _vorna::__private229::fmt::Result {
                _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
            }
            fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    0u64 => _vorna::__private229::Ok(__Field::__field0),
                    _ => _vorna::__private229::Ok(__Field::__ignore),
                }
            }
            fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    "x" => _vorna::__private229::Ok(__Field::__field0),
                    _ => _vorna::__private229::Ok(__Field::__ignore),
                }
            }
            fn visit_bytes<__E>(
                self,
                __value: &[u8],
            ) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    b"x" => _vorna::__private229::Ok(__Field::__field0),
                    _ => _vorna::__private229::Ok(__Field::__ignore),
                }
            }
        }
        #[automatically_derived]
        impl<'de> _vorna::Deserialize<'de> for __Field {
            #[inline]
            fn deserialize<__D>(
                __deserializer: __D,
            ) -> _vorna::__private229::Result<Self, __D::Error>
            where
                __D: _vorna::Deserializer<'de>,
            {
                _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
            }
        }
    };
}

/// The visitor of a struct variant `$enum::$variant { x: u8 }`, with its
/// sequence and map bodies.
macro_rules! struct_variant_x_visitor {
    ($enum:ident, $variant:ident, $expecting:literal) => {
        #[doc(hidden)]
        struct __Visitor<'de> {
            marker: _vorna::__private229::PhantomData<$enum>,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
            type Value = $enum;
            fn expecting(
                &self,
                __formatter: &mut _vorna::__private229::Formatter,
            ) -> _vorna::__private229::fmt::Result {
                _vorna::__private229::Formatter::write_str(__formatter, $expecting)
            }
            #[inline]
            fn visit_seq<__A>(
                self,
                mut __seq: __A,
            ) -> _vorna::__private229::Result<Self::Value, __A::Error>
            where
                __A: _vorna::de::SeqAccess<'de>,
            {
                let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
                    _vorna::__private229::Some(__value) => __value,
                    _vorna::__private229::None => {
                        return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                            0usize,
                            &concat!($expecting, " with 1 element"),
                        ))
                    }
                };
                _vorna::__private229::Ok($enum::$variant { x: __field0 })
            }
            #[inline]
            fn visit_map<__A>(
                self,
                mut __map: __A,
            ) -> _vorna::__private229::Result<Self::Value, __A::Error>
            where
                __A: _vorna::de::MapAccess<'de>,
            {
                let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
                while let _vorna::__private229::Some(__key) =
                    _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?
                {
                    match __key {
                        __Field::__field0 => {
                            if _vorna::__private229::Option::is_some(&__field0) {
                                return _vorna::__private229::Err(
                                    <__A::Error as _vorna::de::Error>::duplicate_field("x"),
                                );
                            }
                            __field0 = _vorna::__private229::Some(
                                _vorna::de::MapAccess::next_value::<u8>(&mut __map)?,
                            );
                        }
                        _ => {
                            let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                                &mut __map,
                            )?;
                        }
                    }
                }
                let __field0 = match __field0 {
                    _vorna::__private229::Some(__field0) => __field0,
                    _vorna::__private229::None => _vorna::__private229::de::missing_field("x")?,
                };
                _vorna::__private229::Ok($enum::$variant { x: __field0 })
            }
        }
    };
}

/// The construction of the visitor scaffold for `$ty`.
macro_rules! visitor {
    ($ty:ident) => {
        __Visitor {
            marker: _vorna::__private229::PhantomData::<$ty>,
            lifetime: _vorna::__private229::PhantomData,
        }
    };
}

// --- externally tagged -------------------------------------------------------

#[derive(Debug, PartialEq)]
enum Shape {
    Empty,
    Circle(f64),
    Rect(u8, u8),
    Named { x: u8 },
}

#[doc(hidden)]
#[allow(
    non_upper_case_globals,
    unused_attributes,
    unused_qualifications,
    clippy::absolute_paths
)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate vorna as _vorna;
    _vorna::__require_vorna_not_vorna_core!();
    #[automatically_derived]
    impl _vorna::Serialize for Shape {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match *self {
                Shape::Empty => {
                    _vorna::Serializer::serialize_unit_variant(__serializer, "Shape", 0u32, "Empty")
                }
                Shape::Circle(ref __field0) => _vorna::Serializer::serialize_newtype_variant(
                    __serializer,
                    "Shape",
                    1u32,
                    "Circle",
                    __field0,
                ),
                Shape::Rect(ref __field0, ref __field1) => {
                    let mut __vorna_state = _vorna::Serializer::serialize_tuple_variant(
                        __serializer,
                        "Shape",
                        2u32,
                        "Rect",
                        0 + 1 + 1,
                    )?;
                    _vorna::ser::SerializeTupleVariant::serialize_field(
                        &mut __vorna_state,
                        __field0,
                    )?;
                    _vorna::ser::SerializeTupleVariant::serialize_field(
                        &mut __vorna_state,
                        __field1,
                    )?;
                    _vorna::ser::SerializeTupleVariant::end(__vorna_state)
                }
                Shape::Named { ref x } => {
                    let mut __vorna_state = _vorna::Serializer::serialize_struct_variant(
                        __serializer,
                        "Shape",
                        3u32,
                        "Named",
                        0 + 1,
                    )?;
                    _vorna::ser::SerializeStructVariant::serialize_field(
                        &mut __vorna_state,
                        "x",
                        x,
                    )?;
                    _vorna::ser::SerializeStructVariant::end(__vorna_state)
                }
            }
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Shape {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            variant_identifier!(
                0u64 __field0 "Empty", 1u64 __field1 "Circle", 2u64 __field2 "Rect", 3u64 __field3 "Named";
                "variant index 0 <= i < 4"
            );
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Shape>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Shape;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "enum Shape")
                }
                fn visit_enum<__A>(
                    self,
                    __data: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::EnumAccess<'de>,
                {
                    match _vorna::de::EnumAccess::variant(__data) {
                        _vorna::__private229::Ok((__Field::__field0, __variant)) => {
                            _vorna::de::VariantAccess::unit_variant(__variant)?;
                            _vorna::__private229::Ok(Shape::Empty)
                        }
                        _vorna::__private229::Ok((__Field::__field1, __variant)) => {
                            _vorna::__private229::Result::map(
                                _vorna::de::VariantAccess::newtype_variant::<f64>(__variant),
                                Shape::Circle,
                            )
                        }
                        _vorna::__private229::Ok((__Field::__field2, __variant)) => {
                            #[doc(hidden)]
                            struct __Visitor<'de> {
                                marker: _vorna::__private229::PhantomData<Shape>,
                                lifetime: _vorna::__private229::PhantomData<&'de ()>,
                            }
                            #[automatically_derived]
                            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Shape;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _vorna::__private229::Formatter,
                                ) -> _vorna::__private229::fmt::Result
                                {
                                    _vorna::__private229::Formatter::write_str(
                                        __formatter,
                                        "tuple variant Shape::Rect",
                                    )
                                }
                                #[inline]
                                fn visit_seq<__A>(
                                    self,
                                    mut __seq: __A,
                                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                                where
                                    __A: _vorna::de::SeqAccess<'de>,
                                {
                                    let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(
                                        &mut __seq,
                                    )? {
                                        _vorna::__private229::Some(__value) => __value,
                                        _vorna::__private229::None => {
                                            return _vorna::__private229::Err(
                                                _vorna::de::Error::invalid_length(
                                                    0usize,
                                                    &"tuple variant Shape::Rect with 2 elements",
                                                ),
                                            )
                                        }
                                    };
                                    let __field1 = match _vorna::de::SeqAccess::next_element::<u8>(
                                        &mut __seq,
                                    )? {
                                        _vorna::__private229::Some(__value) => __value,
                                        _vorna::__private229::None => {
                                            return _vorna::__private229::Err(
                                                _vorna::de::Error::invalid_length(
                                                    1usize,
                                                    &"tuple variant Shape::Rect with 2 elements",
                                                ),
                                            )
                                        }
                                    };
                                    _vorna::__private229::Ok(Shape::Rect(__field0, __field1))
                                }
                            }
                            _vorna::de::VariantAccess::tuple_variant(
                                __variant,
                                2usize,
                                visitor!(Shape),
                            )
                        }
                        _vorna::__private229::Ok((__Field::__field3, __variant)) => {
                            field_identifier_x!();
                            struct_variant_x_visitor!(Shape, Named, "struct variant Shape::Named");
                            #[doc(hidden)]
                            const FIELDS: &'static [&'static str] = &["x"];
                            _vorna::de::VariantAccess::struct_variant(
                                __variant,
                                FIELDS,
                                visitor!(Shape),
                            )
                        }
                        _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
                    }
                }
            }
            _vorna::Deserializer::deserialize_enum(
                __deserializer,
                "Shape",
                VARIANTS,
                visitor!(Shape),
            )
        }
    }
};

#[test]
fn externally_tagged_both_ways() {
    assert_tokens(
        &Shape::Empty,
        &[Token::UnitVariant {
            name: "Shape",
            variant: "Empty",
        }],
    );
    assert_tokens(
        &Shape::Circle(1.5),
        &[
            Token::NewtypeVariant {
                name: "Shape",
                variant: "Circle",
            },
            Token::F64(1.5),
        ],
    );
    assert_tokens(
        &Shape::Rect(1, 2),
        &[
            Token::TupleVariant {
                name: "Shape",
                variant: "Rect",
                len: 2,
            },
            Token::U8(1),
            Token::U8(2),
            Token::TupleVariantEnd,
        ],
    );
    assert_tokens(
        &Shape::Named { x: 3 },
        &[
            Token::StructVariant {
                name: "Shape",
                variant: "Named",
                len: 1,
            },
            Token::Str("x"),
            Token::U8(3),
            Token::StructVariantEnd,
        ],
    );
}

#[test]
fn externally_tagged_from_enum_tokens() {
    assert_de_tokens(
        &Shape::Empty,
        &[
            Token::Enum { name: "Shape" },
            Token::Str("Empty"),
            Token::Unit,
        ],
    );
    assert_de_tokens(
        &Shape::Circle(1.5),
        &[
            Token::Enum { name: "Shape" },
            Token::U32(1),
            Token::F64(1.5),
        ],
    );
    assert_de_tokens(
        &Shape::Rect(1, 2),
        &[
            Token::Enum { name: "Shape" },
            Token::BorrowedStr("Rect"),
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ],
    );
    assert_de_tokens(
        &Shape::Named { x: 3 },
        &[
            Token::Enum { name: "Shape" },
            Token::String("Named"),
            Token::Map { len: Some(1) },
            Token::Str("x"),
            Token::U8(3),
            Token::MapEnd,
        ],
    );
}

#[test]
fn externally_tagged_as_self_describing_formats_write_it() {
    // A unit variant as its name; the others as a map of one entry.
    assert_de_tokens(&Shape::Empty, &[Token::BorrowedStr("Empty")]);
    assert_de_tokens(
        &Shape::Circle(1.5),
        &[
            Token::Map { len: Some(1) },
            Token::Str("Circle"),
            Token::F64(1.5),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Shape::Rect(1, 2),
        &[
            Token::Map { len: None },
            Token::String("Rect"),
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Shape::Named { x: 3 },
        &[
            Token::Map { len: None },
            Token::Str("Named"),
            Token::Map { len: None },
            Token::Str("x"),
            Token::U8(3),
            Token::MapEnd,
            Token::MapEnd,
        ],
    );
}

#[test]
fn externally_tagged_errors() {
    assert_de_tokens_error::<Shape>(
        &[Token::UnitVariant {
            name: "Shape",
            variant: "Square",
        }],
        "unknown variant `Square`, expected one of `Empty`, `Circle`, `Rect`, `Named`",
    );
    assert_de_tokens_error::<Shape>(
        &[Token::Enum { name: "Shape" }, Token::U64(9), Token::Unit],
        "invalid value: integer `9`, expected variant index 0 <= i < 4",
    );
    assert_de_tokens_error::<Shape>(
        &[Token::UnitVariant {
            name: "Shape",
            variant: "Circle",
        }],
        "invalid type: unit variant, expected newtype variant",
    );
    // A plain name is a unit variant, and nothing else.
    assert_de_tokens_error::<Shape>(
        &[Token::Str("Circle")],
        "invalid type: unit variant, expected newtype variant",
    );
    assert_de_tokens_error::<Shape>(
        &[Token::U8(1)],
        "invalid type: integer `1`, expected enum Shape",
    );
    assert_de_tokens_error::<Shape>(
        &[Token::UnitVariant {
            name: "Other",
            variant: "Empty",
        }],
        "invalid type: string \"Empty\", expected enum Shape",
    );
}

// --- internally tagged -------------------------------------------------------

#[derive(Debug, PartialEq)]
enum Msg {
    Ping,
    Data(BTreeMap<String, u8>),
    Move { x: u8 },
}

#[doc(hidden)]
#[allow(
    non_upper_case_globals,
    unused_attributes,
    unused_qualifications,
    clippy::absolute_paths
)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate vorna as _vorna;
    _vorna::__require_vorna_not_vorna_core!();
    #[automatically_derived]
    impl _vorna::Serialize for Msg {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match *self {
                Msg::Ping => {
                    let mut __struct =
                        _vorna::Serializer::serialize_struct(__serializer, "Msg", 1)?;
                    _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "type", "Ping")?;
                    _vorna::ser::SerializeStruct::end(__struct)
                }
                Msg::Data(ref __field0) => _vorna::__private229::ser::serialize_tagged_newtype(
                    __serializer,
                    "Msg",
                    "Data",
                    "type",
                    "Data",
                    __field0,
                ),
                Msg::Move { ref x } => {
                    let mut __vorna_state =
                        _vorna::Serializer::serialize_struct(__serializer, "Msg", 0 + 1 + 1)?;
                    _vorna::ser::SerializeStruct::serialize_field(
                        &mut __vorna_state,
                        "type",
                        "Move",
                    )?;
                    _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", x)?;
                    _vorna::ser::SerializeStruct::end(__vorna_state)
                }
            }
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Msg {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            variant_identifier!(
                0u64 __field0 "Ping", 1u64 __field1 "Data", 2u64 __field2 "Move";
                "variant index 0 <= i < 3"
            );
            let (__tag, __content) = _vorna::Deserializer::deserialize_any(
                __deserializer,
                _vorna::__private229::de::TaggedContentVisitor::<__Field>::new(
                    "type",
                    "internally tagged enum Msg",
                ),
            )?;
            let __deserializer =
                _vorna::__private229::de::ContentDeserializer::<__D::Error>::new(__content);
            match __tag {
                __Field::__field0 => {
                    _vorna::Deserializer::deserialize_any(
                        __deserializer,
                        _vorna::__private229::de::InternallyTaggedUnitVisitor::new("Msg", "Ping"),
                    )?;
                    _vorna::__private229::Ok(Msg::Ping)
                }
                __Field::__field1 => _vorna::__private229::Result::map(
                    <BTreeMap<String, u8> as _vorna::Deserialize>::deserialize(__deserializer),
                    Msg::Data,
                ),
                __Field::__field2 => {
                    field_identifier_x!();
                    struct_variant_x_visitor!(Msg, Move, "struct variant Msg::Move");
                    _vorna::Deserializer::deserialize_any(__deserializer, visitor!(Msg))
                }
            }
        }
    }
};

fn data(entries: &[(&str, u8)]) -> Msg {
    Msg::Data(entries.iter().map(|(k, v)| (k.to_string(), *v)).collect())
}

#[test]
fn internally_tagged_both_ways() {
    assert_tokens(
        &Msg::Ping,
        &[
            Token::Struct {
                name: "Msg",
                len: 1,
            },
            Token::Str("type"),
            Token::Str("Ping"),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &data(&[("a", 1)]),
        &[
            Token::Map { len: Some(2) },
            Token::Str("type"),
            Token::Str("Data"),
            Token::Str("a"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &Msg::Move { x: 3 },
        &[
            Token::Struct {
                name: "Msg",
                len: 2,
            },
            Token::Str("type"),
            Token::Str("Move"),
            Token::Str("x"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

#[test]
fn internally_tagged_tag_anywhere_and_extra_entries() {
    assert_de_tokens(
        &Msg::Move { x: 3 },
        &[
            Token::Map { len: None },
            Token::Str("x"),
            Token::U8(3),
            Token::Str("type"),
            Token::BorrowedStr("Move"),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Msg::Ping,
        &[
            Token::Map { len: None },
            Token::Str("extra"),
            Token::Seq { len: None },
            Token::SeqEnd,
            Token::Str("type"),
            Token::Str("Ping"),
            Token::MapEnd,
        ],
    );
    // The sequence form: the tag first, then the fields in order.
    assert_de_tokens(
        &Msg::Move { x: 3 },
        &[
            Token::Seq { len: Some(2) },
            Token::Str("Move"),
            Token::U8(3),
            Token::SeqEnd,
        ],
    );
}

#[test]
fn internally_tagged_errors() {
    assert_de_tokens_error::<Msg>(
        &[
            Token::Map { len: None },
            Token::Str("x"),
            Token::U8(3),
            Token::MapEnd,
        ],
        "missing field `type`",
    );
    assert_de_tokens_error::<Msg>(
        &[
            Token::Map { len: None },
            Token::Str("type"),
            Token::Str("Ping"),
            Token::Str("type"),
        ],
        "duplicate field `type`",
    );
    assert_de_tokens_error::<Msg>(
        &[
            Token::Map { len: None },
            Token::Str("type"),
            Token::Str("Pong"),
            Token::MapEnd,
        ],
        "unknown variant `Pong`, expected one of `Ping`, `Data`, `Move`",
    );
    assert_de_tokens_error::<Msg>(
        &[
            Token::Map { len: None },
            Token::Str("type"),
            Token::Str("Move"),
            Token::MapEnd,
        ],
        "missing field `x`",
    );
    assert_de_tokens_error::<Msg>(
        &[Token::Bool(true)],
        "invalid type: boolean `true`, expected internally tagged enum Msg",
    );
    assert_de_tokens_error::<Msg>(
        &[Token::Seq { len: Some(0) }, Token::SeqEnd],
        "invalid length 0, expected internally tagged enum Msg",
    );
}

#[test]
fn tagged_newtype_refuses_values_without_entries() {
    struct Wrapper<T>(T);
    impl<T: vorna::Serialize> vorna::Serialize for Wrapper<T> {
        fn serialize<S: vorna::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            vorna::__private229::ser::serialize_tagged_newtype(
                serializer, "Msg", "Data", "type", "data", &self.0,
            )
        }
    }
    vorna_test::assert_ser_tokens_error(
        &Wrapper(5u8),
        &[],
        "cannot serialize tagged newtype variant Msg::Data containing an integer",
    );
    vorna_test::assert_ser_tokens_error(
        &Wrapper(vec![1u8]),
        &[],
        "cannot serialize tagged newtype variant Msg::Data containing a sequence",
    );
    // A unit has no entries of its own but takes the tag alone.
    assert_ser_tokens(
        &Wrapper(()),
        &[
            Token::Map { len: Some(1) },
            Token::Str("type"),
            Token::Str("data"),
            Token::MapEnd,
        ],
    );
}

// --- adjacently tagged -------------------------------------------------------

#[derive(Debug, PartialEq)]
enum Adj {
    A,
    B(u8),
    C { x: u8 },
}

/// The relevant-key read of an adjacently tagged `visit_map` that skips
/// unknown keys.
macro_rules! relevant_key {
    ($map:ident) => {{
        let mut __rk: _vorna::__private229::Option<_vorna::__private229::de::TagOrContentField> =
            _vorna::__private229::None;
        while let _vorna::__private229::Some(__k) = _vorna::de::MapAccess::next_key_seed(
            &mut $map,
            _vorna::__private229::de::TagContentOtherFieldVisitor {
                tag: "t",
                content: "c",
            },
        )? {
            match __k {
                _vorna::__private229::de::TagContentOtherField::Other => {
                    let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut $map)?;
                    continue;
                }
                _vorna::__private229::de::TagContentOtherField::Tag => {
                    __rk = _vorna::__private229::Some(
                        _vorna::__private229::de::TagOrContentField::Tag,
                    );
                    break;
                }
                _vorna::__private229::de::TagContentOtherField::Content => {
                    __rk = _vorna::__private229::Some(
                        _vorna::__private229::de::TagOrContentField::Content,
                    );
                    break;
                }
            }
        }
        __rk
    }};
}

/// The end check after both keys of an adjacently tagged map were read.
macro_rules! end_check {
    ($map:ident, $ret:ident) => {
        match relevant_key!($map) {
            _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag) => {
                _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("t"))
            }
            _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content) => {
                _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("c"))
            }
            _vorna::__private229::None => _vorna::__private229::Ok($ret),
        }
    };
}

/// The read of the tag value of an adjacently tagged map.
macro_rules! read_tag_value {
    ($map:ident) => {
        _vorna::de::MapAccess::next_value_seed(
            &mut $map,
            _vorna::__private229::de::AdjacentlyTaggedEnumVariantSeed::<__Field> {
                enum_name: "Adj",
                variants: VARIANTS,
                fields_enum: _vorna::__private229::PhantomData,
            },
        )?
    };
}

#[doc(hidden)]
#[allow(
    non_upper_case_globals,
    unused_attributes,
    unused_qualifications,
    clippy::absolute_paths
)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate vorna as _vorna;
    _vorna::__require_vorna_not_vorna_core!();
    #[automatically_derived]
    impl _vorna::Serialize for Adj {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match *self {
                Adj::A => {
                    let mut __struct =
                        _vorna::Serializer::serialize_struct(__serializer, "Adj", 1)?;
                    _vorna::ser::SerializeStruct::serialize_field(
                        &mut __struct,
                        "t",
                        &_vorna::__private229::ser::AdjacentlyTaggedEnumVariant {
                            enum_name: "Adj",
                            variant_index: 0u32,
                            variant_name: "A",
                        },
                    )?;
                    _vorna::ser::SerializeStruct::end(__struct)
                }
                Adj::B(ref __field0) => {
                    let mut __struct =
                        _vorna::Serializer::serialize_struct(__serializer, "Adj", 2)?;
                    _vorna::ser::SerializeStruct::serialize_field(
                        &mut __struct,
                        "t",
                        &_vorna::__private229::ser::AdjacentlyTaggedEnumVariant {
                            enum_name: "Adj",
                            variant_index: 1u32,
                            variant_name: "B",
                        },
                    )?;
                    _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "c", __field0)?;
                    _vorna::ser::SerializeStruct::end(__struct)
                }
                Adj::C { ref x } => {
                    #[doc(hidden)]
                    struct __AdjacentlyTagged<'__a> {
                        data: (&'__a u8,),
                        phantom: _vorna::__private229::PhantomData<Adj>,
                    }
                    #[automatically_derived]
                    impl<'__a> _vorna::Serialize for __AdjacentlyTagged<'__a> {
                        fn serialize<__S>(
                            &self,
                            __serializer: __S,
                        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
                        where
                            __S: _vorna::Serializer,
                        {
                            #[allow(unused_variables)]
                            let (x,) = self.data;
                            let mut __vorna_state =
                                _vorna::Serializer::serialize_struct(__serializer, "C", 0 + 1)?;
                            _vorna::ser::SerializeStruct::serialize_field(
                                &mut __vorna_state,
                                "x",
                                x,
                            )?;
                            _vorna::ser::SerializeStruct::end(__vorna_state)
                        }
                    }
                    let mut __struct =
                        _vorna::Serializer::serialize_struct(__serializer, "Adj", 2)?;
                    _vorna::ser::SerializeStruct::serialize_field(
                        &mut __struct,
                        "t",
                        &_vorna::__private229::ser::AdjacentlyTaggedEnumVariant {
                            enum_name: "Adj",
                            variant_index: 2u32,
                            variant_name: "C",
                        },
                    )?;
                    _vorna::ser::SerializeStruct::serialize_field(
                        &mut __struct,
                        "c",
                        &__AdjacentlyTagged {
                            data: (x,),
                            phantom: _vorna::__private229::PhantomData::<Adj>,
                        },
                    )?;
                    _vorna::ser::SerializeStruct::end(__struct)
                }
            }
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Adj {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            variant_identifier!(
                0u64 __field0 "A", 1u64 __field1 "B", 2u64 __field2 "C";
                "variant index 0 <= i < 3"
            );
            #[doc(hidden)]
            struct __Seed<'de> {
                variant: __Field,
                marker: _vorna::__private229::PhantomData<Adj>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::DeserializeSeed<'de> for __Seed<'de> {
                type Value = Adj;
                fn deserialize<__D>(
                    self,
                    __deserializer: __D,
                ) -> _vorna::__private229::Result<Self::Value, __D::Error>
                where
                    __D: _vorna::Deserializer<'de>,
                {
                    match self.variant {
                        __Field::__field0 => match _vorna::Deserializer::deserialize_any(
                            __deserializer,
                            _vorna::__private229::de::UntaggedUnitVisitor::new("Adj", "A"),
                        ) {
                            _vorna::__private229::Ok(()) => _vorna::__private229::Ok(Adj::A),
                            _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
                        },
                        __Field::__field1 => _vorna::__private229::Result::map(
                            <u8 as _vorna::Deserialize>::deserialize(__deserializer),
                            Adj::B,
                        ),
                        __Field::__field2 => {
                            field_identifier_x!();
                            struct_variant_x_visitor!(Adj, C, "struct variant Adj::C");
                            _vorna::Deserializer::deserialize_any(__deserializer, visitor!(Adj))
                        }
                    }
                }
            }
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Adj>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Adj;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(
                        __formatter,
                        "adjacently tagged enum Adj",
                    )
                }
                fn visit_map<__A>(
                    self,
                    mut __map: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::MapAccess<'de>,
                {
                    match relevant_key!(__map) {
                        _vorna::__private229::Some(
                            _vorna::__private229::de::TagOrContentField::Tag,
                        ) => {
                            let __field = read_tag_value!(__map);
                            match relevant_key!(__map) {
                                _vorna::__private229::Some(
                                    _vorna::__private229::de::TagOrContentField::Tag,
                                ) => _vorna::__private229::Err(
                                    <__A::Error as _vorna::de::Error>::duplicate_field("t"),
                                ),
                                _vorna::__private229::Some(
                                    _vorna::__private229::de::TagOrContentField::Content,
                                ) => {
                                    let __ret = _vorna::de::MapAccess::next_value_seed(
                                        &mut __map,
                                        __Seed {
                                            variant: __field,
                                            marker: _vorna::__private229::PhantomData,
                                            lifetime: _vorna::__private229::PhantomData,
                                        },
                                    )?;
                                    end_check!(__map, __ret)
                                }
                                _vorna::__private229::None => match __field {
                                    __Field::__field0 => _vorna::__private229::Ok(Adj::A),
                                    __Field::__field1 => {
                                        _vorna::__private229::de::missing_field("c").map(Adj::B)
                                    }
                                    _ => _vorna::__private229::Err(
                                        <__A::Error as _vorna::de::Error>::missing_field("c"),
                                    ),
                                },
                            }
                        }
                        _vorna::__private229::Some(
                            _vorna::__private229::de::TagOrContentField::Content,
                        ) => {
                            let __content = _vorna::de::MapAccess::next_value_seed(
                                &mut __map,
                                _vorna::__private229::de::ContentVisitor::new(),
                            )?;
                            match relevant_key!(__map) {
                                _vorna::__private229::Some(
                                    _vorna::__private229::de::TagOrContentField::Tag,
                                ) => {
                                    let __seed = __Seed {
                                        variant: read_tag_value!(__map),
                                        marker: _vorna::__private229::PhantomData,
                                        lifetime: _vorna::__private229::PhantomData,
                                    };
                                    let __deserializer =
                                        _vorna::__private229::de::ContentDeserializer::<__A::Error>::new(
                                            __content,
                                        );
                                    let __ret = _vorna::de::DeserializeSeed::deserialize(
                                        __seed,
                                        __deserializer,
                                    )?;
                                    end_check!(__map, __ret)
                                }
                                _vorna::__private229::Some(
                                    _vorna::__private229::de::TagOrContentField::Content,
                                ) => _vorna::__private229::Err(
                                    <__A::Error as _vorna::de::Error>::duplicate_field("c"),
                                ),
                                _vorna::__private229::None => _vorna::__private229::Err(
                                    <__A::Error as _vorna::de::Error>::missing_field("t"),
                                ),
                            }
                        }
                        _vorna::__private229::None => _vorna::__private229::Err(
                            <__A::Error as _vorna::de::Error>::missing_field("t"),
                        ),
                    }
                }
                fn visit_seq<__A>(
                    self,
                    mut __seq: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::SeqAccess<'de>,
                {
                    match _vorna::de::SeqAccess::next_element(&mut __seq) {
                        _vorna::__private229::Ok(_vorna::__private229::Some(__variant)) => {
                            match _vorna::de::SeqAccess::next_element_seed(
                                &mut __seq,
                                __Seed {
                                    variant: __variant,
                                    marker: _vorna::__private229::PhantomData,
                                    lifetime: _vorna::__private229::PhantomData,
                                },
                            ) {
                                _vorna::__private229::Ok(_vorna::__private229::Some(__ret)) => {
                                    _vorna::__private229::Ok(__ret)
                                }
                                _vorna::__private229::Ok(_vorna::__private229::None) => {
                                    _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                        1, &self,
                                    ))
                                }
                                _vorna::__private229::Err(__err) => {
                                    _vorna::__private229::Err(__err)
                                }
                            }
                        }
                        _vorna::__private229::Ok(_vorna::__private229::None) => {
                            _vorna::__private229::Err(_vorna::de::Error::invalid_length(0, &self))
                        }
                        _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
                    }
                }
            }
            #[doc(hidden)]
            const FIELDS: &'static [&'static str] = &["t", "c"];
            _vorna::Deserializer::deserialize_struct(__deserializer, "Adj", FIELDS, visitor!(Adj))
        }
    }
};

#[test]
fn adjacently_tagged_both_ways() {
    assert_tokens(
        &Adj::A,
        &[
            Token::Struct {
                name: "Adj",
                len: 1,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Adj",
                variant: "A",
            },
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Adj::B(7),
        &[
            Token::Struct {
                name: "Adj",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Adj",
                variant: "B",
            },
            Token::Str("c"),
            Token::U8(7),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Adj::C { x: 1 },
        &[
            Token::Struct {
                name: "Adj",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Adj",
                variant: "C",
            },
            Token::Str("c"),
            Token::Struct { name: "C", len: 1 },
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

#[test]
fn adjacently_tagged_content_first_plain_tags_and_sequences() {
    // Content before the tag is buffered, then read once the tag is known.
    assert_de_tokens(
        &Adj::C { x: 1 },
        &[
            Token::Map { len: None },
            Token::Str("c"),
            Token::Map { len: None },
            Token::Str("x"),
            Token::U8(1),
            Token::MapEnd,
            Token::Str("other"),
            Token::Unit,
            Token::Str("t"),
            Token::Str("C"),
            Token::MapEnd,
        ],
    );
    // A tag without content is enough for a unit variant.
    assert_de_tokens(
        &Adj::A,
        &[
            Token::Map { len: None },
            Token::Str("t"),
            Token::U32(0),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Adj::B(7),
        &[
            Token::Seq { len: Some(2) },
            Token::UnitVariant {
                name: "Adj",
                variant: "B",
            },
            Token::U8(7),
            Token::SeqEnd,
        ],
    );
}

#[test]
fn adjacently_tagged_errors() {
    assert_de_tokens_error::<Adj>(
        &[
            Token::Map { len: None },
            Token::Str("c"),
            Token::U8(1),
            Token::MapEnd,
        ],
        "missing field `t`",
    );
    assert_de_tokens_error::<Adj>(
        &[
            Token::Map { len: None },
            Token::Str("t"),
            Token::Str("B"),
            Token::MapEnd,
        ],
        "missing field `c`",
    );
    assert_de_tokens_error::<Adj>(
        &[
            Token::Map { len: None },
            Token::Str("t"),
            Token::Str("B"),
            Token::Str("c"),
            Token::U8(1),
            Token::Str("c"),
        ],
        "duplicate field `c`",
    );
    assert_de_tokens_error::<Adj>(
        &[Token::Map { len: None }, Token::Str("t"), Token::Str("Z")],
        "unknown variant `Z`, expected one of `A`, `B`, `C`",
    );
    assert_de_tokens_error::<Adj>(
        &[Token::Seq { len: Some(1) }, Token::Str("B"), Token::SeqEnd],
        "invalid length 1, expected adjacently tagged enum Adj",
    );
}

// --- untagged ----------------------------------------------------------------

#[derive(Debug, PartialEq)]
enum Any {
    Num(u8),
    Text(String),
    Nothing,
    Pt { x: u8 },
}

#[doc(hidden)]
#[allow(
    non_upper_case_globals,
    unused_attributes,
    unused_qualifications,
    clippy::absolute_paths
)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate vorna as _vorna;
    _vorna::__require_vorna_not_vorna_core!();
    #[automatically_derived]
    impl _vorna::Serialize for Any {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match *self {
                Any::Num(ref __field0) => _vorna::Serialize::serialize(__field0, __serializer),
                Any::Text(ref __field0) => _vorna::Serialize::serialize(__field0, __serializer),
                Any::Nothing => _vorna::Serializer::serialize_unit(__serializer),
                Any::Pt { ref x } => {
                    let mut __vorna_state =
                        _vorna::Serializer::serialize_struct(__serializer, "Any", 0 + 1)?;
                    _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", x)?;
                    _vorna::ser::SerializeStruct::end(__vorna_state)
                }
            }
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Any {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            let __content = _vorna::de::DeserializeSeed::deserialize(
                _vorna::__private229::de::ContentVisitor::new(),
                __deserializer,
            )?;
            let __deserializer =
                _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
            if let _vorna::__private229::Ok(__ok) = _vorna::__private229::Result::map(
                <u8 as _vorna::Deserialize>::deserialize(__deserializer),
                Any::Num,
            ) {
                return _vorna::__private229::Ok(__ok);
            }
            if let _vorna::__private229::Ok(__ok) = _vorna::__private229::Result::map(
                <String as _vorna::Deserialize>::deserialize(__deserializer),
                Any::Text,
            ) {
                return _vorna::__private229::Ok(__ok);
            }
            if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
                __deserializer,
                _vorna::__private229::de::UntaggedUnitVisitor::new("Any", "Nothing"),
            ) {
                _vorna::__private229::Ok(()) => _vorna::__private229::Ok(Any::Nothing),
                _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
            } {
                return _vorna::__private229::Ok(__ok);
            }
            if let _vorna::__private229::Ok(__ok) = {
                field_identifier_x!();
                #[doc(hidden)]
                struct __Visitor<'de> {
                    marker: _vorna::__private229::PhantomData<Any>,
                    lifetime: _vorna::__private229::PhantomData<&'de ()>,
                }
                #[automatically_derived]
                impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                    type Value = Any;
                    fn expecting(
                        &self,
                        __formatter: &mut _vorna::__private229::Formatter,
                    ) -> _vorna::__private229::fmt::Result {
                        _vorna::__private229::Formatter::write_str(
                            __formatter,
                            "struct variant Any::Pt",
                        )
                    }
                    #[inline]
                    fn visit_map<__A>(
                        self,
                        mut __map: __A,
                    ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                    where
                        __A: _vorna::de::MapAccess<'de>,
                    {
                        let mut __field0: _vorna::__private229::Option<u8> =
                            _vorna::__private229::None;
                        while let _vorna::__private229::Some(__key) =
                            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?
                        {
                            match __key {
                                __Field::__field0 => {
                                    if _vorna::__private229::Option::is_some(&__field0) {
                                        return _vorna::__private229::Err(
                                            <__A::Error as _vorna::de::Error>::duplicate_field("x"),
                                        );
                                    }
                                    __field0 = _vorna::__private229::Some(
                                        _vorna::de::MapAccess::next_value::<u8>(&mut __map)?,
                                    );
                                }
                                _ => {
                                    let _ = _vorna::de::MapAccess::next_value::<
                                        _vorna::de::IgnoredAny,
                                    >(&mut __map)?;
                                }
                            }
                        }
                        let __field0 = match __field0 {
                            _vorna::__private229::Some(__field0) => __field0,
                            _vorna::__private229::None => {
                                _vorna::__private229::de::missing_field("x")?
                            }
                        };
                        _vorna::__private229::Ok(Any::Pt { x: __field0 })
                    }
                }
                _vorna::Deserializer::deserialize_any(__deserializer, visitor!(Any))
            } {
                return _vorna::__private229::Ok(__ok);
            }
            _vorna::__private229::Err(_vorna::de::Error::custom(
                "data did not match any variant of untagged enum Any",
            ))
        }
    }
};

#[test]
fn untagged_tries_variants_in_order() {
    assert_tokens(&Any::Num(3), &[Token::U8(3)]);
    assert_tokens(&Any::Text("a".to_owned()), &[Token::Str("a")]);
    assert_tokens(&Any::Nothing, &[Token::Unit]);
    assert_tokens(
        &Any::Pt { x: 1 },
        &[
            Token::Struct {
                name: "Any",
                len: 1,
            },
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    // A number too large for the first variant falls through to the next
    // that accepts it; none does here.
    assert_de_tokens_error::<Any>(
        &[Token::U16(300)],
        "data did not match any variant of untagged enum Any",
    );
    assert_de_tokens(&Any::Nothing, &[Token::None]);
    assert_de_tokens(
        &Any::Pt { x: 1 },
        &[
            Token::Map { len: None },
            Token::BorrowedStr("x"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
}
