//! Implementations written out the way the derive macros write them, for a
//! struct with named fields, a tuple struct, a newtype struct and a unit
//! struct: the runtime must accept every call they make, without warnings.

#![deny(warnings)]
// The code reproduces generated code token for token, spellings that style
// lints would simplify included: only the compiler's own lints are denied.
#![allow(clippy::all)]

use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(Debug, PartialEq)]
struct Point {
    x: i32,
    y: Option<i32>,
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
    impl _vorna::Serialize for Point {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            let mut __vorna_state = _vorna::Serializer::serialize_struct(
                __serializer,
                "Point",
                false as usize
                    + 1
                    + if _vorna::__private229::Option::is_none(&self.y) {
                        0
                    } else {
                        1
                    },
            )?;
            _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", &self.x)?;
            if !_vorna::__private229::Option::is_none(&self.y) {
                _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "y", &self.y)?;
            } else {
                _vorna::ser::SerializeStruct::skip_field(&mut __vorna_state, "y")?;
            }
            _vorna::ser::SerializeStruct::end(__vorna_state)
        }
    }
};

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
    impl<'de> _vorna::Deserialize<'de> for Point {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            #[doc(hidden)]
            enum __Field {
                __field0,
                __field1,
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
                fn visit_u64<__E>(
                    self,
                    __value: u64,
                ) -> _vorna::__private229::Result<Self::Value, __E>
                where
                    __E: _vorna::de::Error,
                {
                    match __value {
                        0u64 => _vorna::__private229::Ok(__Field::__field0),
                        1u64 => _vorna::__private229::Ok(__Field::__field1),
                        _ => _vorna::__private229::Ok(__Field::__ignore),
                    }
                }
                fn visit_str<__E>(
                    self,
                    __value: &str,
                ) -> _vorna::__private229::Result<Self::Value, __E>
                where
                    __E: _vorna::de::Error,
                {
                    match __value {
                        "x" => _vorna::__private229::Ok(__Field::__field0),
                        "y" => _vorna::__private229::Ok(__Field::__field1),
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
                        b"y" => _vorna::__private229::Ok(__Field::__field1),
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
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Point>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Point;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "struct Point")
                }
                #[inline]
                fn visit_seq<__A>(
                    self,
                    mut __seq: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::SeqAccess<'de>,
                {
                    let __field0 = match _vorna::de::SeqAccess::next_element::<i32>(&mut __seq)? {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                0usize,
                                &"struct Point with 2 elements",
                            ))
                        }
                    };
                    let __field1 =
                        match _vorna::de::SeqAccess::next_element::<Option<i32>>(&mut __seq)? {
                            _vorna::__private229::Some(__value) => __value,
                            _vorna::__private229::None => {
                                return _vorna::__private229::Err(
                                    _vorna::de::Error::invalid_length(
                                        1usize,
                                        &"struct Point with 2 elements",
                                    ),
                                )
                            }
                        };
                    _vorna::__private229::Ok(Point {
                        x: __field0,
                        y: __field1,
                    })
                }
                #[inline]
                fn visit_map<__A>(
                    self,
                    mut __map: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::MapAccess<'de>,
                {
                    let mut __field0: _vorna::__private229::Option<i32> =
                        _vorna::__private229::None;
                    let mut __field1: _vorna::__private229::Option<Option<i32>> =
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
                                    _vorna::de::MapAccess::next_value::<i32>(&mut __map)?,
                                );
                            }
                            __Field::__field1 => {
                                if _vorna::__private229::Option::is_some(&__field1) {
                                    return _vorna::__private229::Err(
                                        <__A::Error as _vorna::de::Error>::duplicate_field("y"),
                                    );
                                }
                                __field1 = _vorna::__private229::Some(
                                    _vorna::de::MapAccess::next_value::<Option<i32>>(&mut __map)?,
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
                    let __field1 = match __field1 {
                        _vorna::__private229::Some(__field1) => __field1,
                        _vorna::__private229::None => _vorna::__private229::de::missing_field("y")?,
                    };
                    _vorna::__private229::Ok(Point {
                        x: __field0,
                        y: __field1,
                    })
                }
            }
            #[doc(hidden)]
            const FIELDS: &'static [&'static str] = &["x", "y"];
            _vorna::Deserializer::deserialize_struct(
                __deserializer,
                "Point",
                FIELDS,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Point>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
};

#[test]
fn named_fields_both_ways() {
    assert_tokens(
        &Point { x: 1, y: Some(2) },
        &[
            Token::Struct {
                name: "Point",
                len: 2,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::Str("y"),
            Token::Some,
            Token::I32(2),
            Token::StructEnd,
        ],
    );
    // A field left out by its skip predicate is not counted in the length.
    assert_tokens(
        &Point { x: 1, y: None },
        &[
            Token::Struct {
                name: "Point",
                len: 1,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::StructEnd,
        ],
    );
}

#[test]
fn named_fields_from_maps_sequences_and_indices() {
    let point = Point { x: 1, y: Some(2) };
    assert_de_tokens(
        &point,
        &[
            Token::Map { len: None },
            Token::U64(1),
            Token::Some,
            Token::I32(2),
            Token::Bytes(b"x"),
            Token::I32(1),
            Token::Str("other"),
            Token::Seq { len: None },
            Token::Bool(true),
            Token::SeqEnd,
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &point,
        &[
            Token::Seq { len: Some(2) },
            Token::I32(1),
            Token::Some,
            Token::I32(2),
            Token::SeqEnd,
        ],
    );
}

#[test]
fn named_field_errors() {
    assert_de_tokens_error::<Point>(
        &[
            Token::Struct {
                name: "Point",
                len: 0,
            },
            Token::StructEnd,
        ],
        "missing field `x`",
    );
    assert_de_tokens_error::<Point>(
        &[
            Token::Struct {
                name: "Point",
                len: 2,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::Str("x"),
        ],
        "duplicate field `x`",
    );
    assert_de_tokens_error::<Point>(
        &[Token::Seq { len: Some(1) }, Token::I32(1), Token::SeqEnd],
        "invalid length 1, expected struct Point with 2 elements",
    );
    assert_de_tokens_error::<Point>(
        &[Token::I32(1)],
        "invalid type: integer `1`, expected struct Point",
    );
    // An absent optional field reads as `None` through the missing-field helper.
    assert_de_tokens(
        &Point { x: 1, y: None },
        &[
            Token::Struct {
                name: "Point",
                len: 1,
            },
            Token::Str("x"),
            Token::I32(1),
            Token::StructEnd,
        ],
    );
}

#[derive(Debug, PartialEq)]
struct Pair(u8, String);

#[derive(Debug, PartialEq)]
struct Meters(f64);

#[derive(Debug, PartialEq)]
struct Unit;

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
    impl _vorna::Serialize for Pair {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            let mut __vorna_state =
                _vorna::Serializer::serialize_tuple_struct(__serializer, "Pair", 0 + 1 + 1)?;
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.0)?;
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
            _vorna::ser::SerializeTupleStruct::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Pair {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Pair>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Pair;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "tuple struct Pair")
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
                                &"tuple struct Pair with 2 elements",
                            ))
                        }
                    };
                    let __field1 = match _vorna::de::SeqAccess::next_element::<String>(&mut __seq)?
                    {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                1usize,
                                &"tuple struct Pair with 2 elements",
                            ))
                        }
                    };
                    _vorna::__private229::Ok(Pair(__field0, __field1))
                }
            }
            _vorna::Deserializer::deserialize_tuple_struct(
                __deserializer,
                "Pair",
                2usize,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Pair>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
    #[automatically_derived]
    impl _vorna::Serialize for Meters {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            _vorna::Serializer::serialize_newtype_struct(__serializer, "Meters", &self.0)
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Meters {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Meters>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Meters;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "tuple struct Meters")
                }
                #[inline]
                fn visit_newtype_struct<__E>(
                    self,
                    __e: __E,
                ) -> _vorna::__private229::Result<Self::Value, __E::Error>
                where
                    __E: _vorna::Deserializer<'de>,
                {
                    let __field0: f64 = <f64 as _vorna::Deserialize>::deserialize(__e)?;
                    _vorna::__private229::Ok(Meters(__field0))
                }
                #[inline]
                fn visit_seq<__A>(
                    self,
                    mut __seq: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::SeqAccess<'de>,
                {
                    let __field0 = match _vorna::de::SeqAccess::next_element::<f64>(&mut __seq)? {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                0usize,
                                &"tuple struct Meters with 1 element",
                            ))
                        }
                    };
                    _vorna::__private229::Ok(Meters(__field0))
                }
            }
            _vorna::Deserializer::deserialize_newtype_struct(
                __deserializer,
                "Meters",
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Meters>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
    #[automatically_derived]
    impl _vorna::Serialize for Unit {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            _vorna::Serializer::serialize_unit_struct(__serializer, "Unit")
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Unit {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Unit>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Unit;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "unit struct Unit")
                }
                #[inline]
                fn visit_unit<__E>(self) -> _vorna::__private229::Result<Self::Value, __E>
                where
                    __E: _vorna::de::Error,
                {
                    _vorna::__private229::Ok(Unit)
                }
            }
            _vorna::Deserializer::deserialize_unit_struct(
                __deserializer,
                "Unit",
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Unit>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
};

#[test]
fn tuple_newtype_and_unit_structs() {
    assert_tokens(
        &Pair(1, "a".to_owned()),
        &[
            Token::TupleStruct {
                name: "Pair",
                len: 2,
            },
            Token::U8(1),
            Token::Str("a"),
            Token::TupleStructEnd,
        ],
    );
    assert_de_tokens(
        &Pair(1, "a".to_owned()),
        &[
            Token::Seq { len: None },
            Token::U8(1),
            Token::Str("a"),
            Token::SeqEnd,
        ],
    );
    assert_tokens(
        &Meters(1.5),
        &[Token::NewtypeStruct { name: "Meters" }, Token::F64(1.5)],
    );
    assert_de_tokens(
        &Meters(1.5),
        &[Token::Seq { len: Some(1) }, Token::F64(1.5), Token::SeqEnd],
    );
    assert_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_de_tokens(&Unit, &[Token::Unit]);
    assert_de_tokens_error::<Unit>(
        &[Token::UnitStruct { name: "Other" }],
        "expected a value named `Unit`, found UnitStruct { name: \"Other\" }",
    );
    assert_de_tokens_error::<Pair>(
        &[
            Token::TupleStruct {
                name: "Pair",
                len: 1,
            },
            Token::U8(1),
            Token::TupleStructEnd,
        ],
        "invalid length 1, expected tuple struct Pair with 2 elements",
    );
}

// --- flattened fields ----------------------------------------------------------

/// The field identifier of a struct with a flattened field: known names
/// become their variant, every other key is kept as buffered content.
macro_rules! capturing_field_identifier {
    ($($name:literal => $ident:ident),*) => {
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field<'de> {
            $($ident,)*
            __other(_vorna::__private229::de::Content<'de>),
        }
        #[doc(hidden)]
        struct __FieldVisitor;
        capturing_field_identifier!(@visitor $($name => $ident),*;
            visit_bool bool Bool, visit_i8 i8 I8, visit_i16 i16 I16, visit_i32 i32 I32,
            visit_i64 i64 I64, visit_u8 u8 U8, visit_u16 u16 U16, visit_u32 u32 U32,
            visit_u64 u64 U64, visit_f32 f32 F32, visit_f64 f64 F64, visit_char char Char);
        #[automatically_derived]
        impl<'de> _vorna::Deserialize<'de> for __Field<'de> {
            #[inline]
            fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
            where
                __D: _vorna::Deserializer<'de>,
            {
                _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
            }
        }
    };
    (@visitor $($name:literal => $ident:ident),*; $($method:ident $ty:ident $variant:ident),*) => {
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
            type Value = __Field<'de>;
            fn expecting(
                &self,
                __formatter: &mut _vorna::__private229::Formatter,
            ) -> _vorna::__private229::fmt::Result {
                _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
            }
            $(
                fn $method<__E>(self, __value: $ty) -> _vorna::__private229::Result<Self::Value, __E>
                where
                    __E: _vorna::de::Error,
                {
                    _vorna::__private229::Ok(__Field::__other(
                        _vorna::__private229::de::Content::$variant(__value),
                    ))
                }
            )*
            fn visit_unit<__E>(self) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::Unit))
            }
            fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    $($name => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => {
                        let __value = _vorna::__private229::de::Content::String(
                            _vorna::__private229::ToString::to_string(__value),
                        );
                        _vorna::__private229::Ok(__Field::__other(__value))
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
                        let __value = _vorna::__private229::de::Content::ByteBuf(__value.to_vec());
                        _vorna::__private229::Ok(__Field::__other(__value))
                    }
                }
            }
            fn visit_borrowed_str<__E>(
                self,
                __value: &'de str,
            ) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match __value {
                    $($name => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => {
                        let __value = _vorna::__private229::de::Content::Str(__value);
                        _vorna::__private229::Ok(__Field::__other(__value))
                    }
                }
            }
            fn visit_borrowed_bytes<__E>(
                self,
                __value: &'de [u8],
            ) -> _vorna::__private229::Result<Self::Value, __E>
            where
                __E: _vorna::de::Error,
            {
                match std::str::from_utf8(__value) {
                    $(::std::result::Result::Ok($name) => _vorna::__private229::Ok(__Field::$ident),)*
                    _ => {
                        let __value = _vorna::__private229::de::Content::Bytes(__value);
                        _vorna::__private229::Ok(__Field::__other(__value))
                    }
                }
            }
        }
    };
}

/// A struct with a flattened map, and one with a flattened struct that denies
/// unknown fields.
#[derive(Debug, PartialEq)]
struct Outer {
    id: u8,
    extra: std::collections::BTreeMap<String, u8>,
}

#[derive(Debug, PartialEq)]
struct Strict {
    id: u8,
    point: Point,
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
    impl _vorna::Serialize for Outer {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            let mut __vorna_state =
                _vorna::Serializer::serialize_map(__serializer, _vorna::__private229::None)?;
            _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "id", &self.id)?;
            _vorna::Serialize::serialize(
                &&self.extra,
                _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state),
            )?;
            _vorna::ser::SerializeMap::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl _vorna::Serialize for Strict {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            let mut __vorna_state =
                _vorna::Serializer::serialize_map(__serializer, _vorna::__private229::None)?;
            _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "id", &self.id)?;
            _vorna::Serialize::serialize(
                &&self.point,
                _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state),
            )?;
            _vorna::ser::SerializeMap::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Outer {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            capturing_field_identifier!("id" => __field0);
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Outer>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Outer;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "struct Outer")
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
                    let mut __collect = _vorna::__private229::Vec::<
                        _vorna::__private229::Option<(
                            _vorna::__private229::de::Content,
                            _vorna::__private229::de::Content,
                        )>,
                    >::new();
                    while let _vorna::__private229::Some(__key) =
                        _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?
                    {
                        match __key {
                            __Field::__field0 => {
                                if _vorna::__private229::Option::is_some(&__field0) {
                                    return _vorna::__private229::Err(
                                        <__A::Error as _vorna::de::Error>::duplicate_field("id"),
                                    );
                                }
                                __field0 = _vorna::__private229::Some(
                                    _vorna::de::MapAccess::next_value::<u8>(&mut __map)?,
                                );
                            }
                            __Field::__other(__name) => {
                                __collect.push(_vorna::__private229::Some((
                                    __name,
                                    _vorna::de::MapAccess::next_value_seed(
                                        &mut __map,
                                        _vorna::__private229::de::ContentVisitor::new(),
                                    )?,
                                )));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _vorna::__private229::Some(__field0) => __field0,
                        _vorna::__private229::None => {
                            _vorna::__private229::de::missing_field("id")?
                        }
                    };
                    let __field1: std::collections::BTreeMap<String, u8> =
                        _vorna::de::Deserialize::deserialize(
                            _vorna::__private229::de::FlatMapDeserializer(
                                &mut __collect,
                                _vorna::__private229::PhantomData,
                            ),
                        )?;
                    _vorna::__private229::Ok(Outer {
                        id: __field0,
                        extra: __field1,
                    })
                }
            }
            _vorna::Deserializer::deserialize_map(
                __deserializer,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Outer>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Strict {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            capturing_field_identifier!("id" => __field0);
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Strict>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Strict;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "struct Strict")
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
                    let mut __collect = _vorna::__private229::Vec::<
                        _vorna::__private229::Option<(
                            _vorna::__private229::de::Content,
                            _vorna::__private229::de::Content,
                        )>,
                    >::new();
                    while let _vorna::__private229::Some(__key) =
                        _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?
                    {
                        match __key {
                            __Field::__field0 => {
                                if _vorna::__private229::Option::is_some(&__field0) {
                                    return _vorna::__private229::Err(
                                        <__A::Error as _vorna::de::Error>::duplicate_field("id"),
                                    );
                                }
                                __field0 = _vorna::__private229::Some(
                                    _vorna::de::MapAccess::next_value::<u8>(&mut __map)?,
                                );
                            }
                            __Field::__other(__name) => {
                                __collect.push(_vorna::__private229::Some((
                                    __name,
                                    _vorna::de::MapAccess::next_value_seed(
                                        &mut __map,
                                        _vorna::__private229::de::ContentVisitor::new(),
                                    )?,
                                )));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _vorna::__private229::Some(__field0) => __field0,
                        _vorna::__private229::None => {
                            _vorna::__private229::de::missing_field("id")?
                        }
                    };
                    let __field1: Point = _vorna::de::Deserialize::deserialize(
                        _vorna::__private229::de::FlatMapDeserializer(
                            &mut __collect,
                            _vorna::__private229::PhantomData,
                        ),
                    )?;
                    if let _vorna::__private229::Some(_vorna::__private229::Some((__key, _))) =
                        __collect
                            .into_iter()
                            .filter(_vorna::__private229::Option::is_some)
                            .next()
                    {
                        if let _vorna::__private229::Some(__key) =
                            _vorna::__private229::de::content_as_str(&__key)
                        {
                            return _vorna::__private229::Err(_vorna::de::Error::custom(
                                format_args!("unknown field `{}`", &__key),
                            ));
                        } else {
                            return _vorna::__private229::Err(_vorna::de::Error::custom(
                                format_args!("unexpected map key"),
                            ));
                        }
                    }
                    _vorna::__private229::Ok(Strict {
                        id: __field0,
                        point: __field1,
                    })
                }
            }
            _vorna::Deserializer::deserialize_map(
                __deserializer,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Strict>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
};

#[test]
fn flattened_map_takes_the_other_entries() {
    let outer = Outer {
        id: 1,
        extra: [("a".to_owned(), 2), ("b".to_owned(), 3)]
            .into_iter()
            .collect(),
    };
    assert_tokens(
        &outer,
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::Str("a"),
            Token::U8(2),
            Token::Str("b"),
            Token::U8(3),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &outer,
        &[
            Token::Map { len: None },
            Token::BorrowedStr("b"),
            Token::U8(3),
            Token::Str("id"),
            Token::U8(1),
            Token::String("a"),
            Token::U8(2),
            Token::MapEnd,
        ],
    );
    assert_de_tokens_error::<Outer>(
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::Str("a"),
            Token::Str("not a number"),
            Token::MapEnd,
        ],
        "invalid type: string \"not a number\", expected u8",
    );
}

#[test]
fn flattened_struct_takes_its_fields_and_leftovers_are_refused() {
    let strict = Strict {
        id: 1,
        point: Point { x: 2, y: Some(3) },
    };
    assert_tokens(
        &strict,
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::Str("x"),
            Token::I32(2),
            Token::Str("y"),
            Token::Some,
            Token::I32(3),
            Token::MapEnd,
        ],
    );
    assert_de_tokens_error::<Strict>(
        &[
            Token::Map { len: None },
            Token::Str("x"),
            Token::I32(2),
            Token::Str("zzz"),
            Token::Bool(true),
            Token::Str("id"),
            Token::U8(1),
            Token::MapEnd,
        ],
        "unknown field `zzz`",
    );
    assert_de_tokens_error::<Strict>(
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::U64(7),
            Token::Bool(true),
            Token::Str("x"),
            Token::I32(2),
            Token::MapEnd,
        ],
        "unexpected map key",
    );
    assert_de_tokens_error::<Strict>(
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::MapEnd,
        ],
        "missing field `x`",
    );
}
