//! Implementations written out the way the derive macros write them for the
//! less common attributes: remote types, conversions, transparent
//! containers, custom serialize and deserialize functions, borrowed fields,
//! identifier enums and variants that cannot be serialized.

#![deny(warnings)]
// The code reproduces generated code token for token, spellings that style
// lints would simplify included: only the compiler's own lints are denied.
#![allow(clippy::all)]

use std::borrow::Cow;

use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error,
    assert_tokens, Token,
};

// --- a remote struct and a remote enum, with the code that marks the local
// --- definitions as used --------------------------------------------------

#[allow(dead_code)]
mod remote {
    pub struct Duration {
        pub secs: u64,
        pub nanos: u32,
    }

    #[non_exhaustive]
    pub enum Level<T> {
        Low,
        High(T),
        Custom { name: &'static str },
        Unknown,
    }
}

#[allow(dead_code)]
struct DurationDef {
    secs: u64,
    nanos: u32,
}

#[allow(dead_code)]
#[repr(packed)]
struct PackedDef {
    secs: u64,
    nanos: u32,
}

#[allow(dead_code)]
enum LevelDef<T> {
    Low,
    High(T),
    Custom { name: &'static str },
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
    impl DurationDef {
        fn serialize<__S>(
            __self: &remote::Duration,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match _vorna::__private229::None::<&DurationDef> {
                _vorna::__private229::Some(DurationDef {
                    secs: __v0,
                    nanos: __v1,
                }) => {}
                _ => {}
            }
            let mut __vorna_state = _vorna::Serializer::serialize_struct(
                __serializer,
                "DurationDef",
                false as usize + 1 + 1,
            )?;
            _vorna::ser::SerializeStruct::serialize_field(
                &mut __vorna_state,
                "secs",
                _vorna::__private229::ser::constrain::<u64>(&__self.secs),
            )?;
            _vorna::ser::SerializeStruct::serialize_field(
                &mut __vorna_state,
                "nanos",
                _vorna::__private229::ser::constrain::<u32>(&__self.nanos),
            )?;
            _vorna::ser::SerializeStruct::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl PackedDef {
        fn serialize<__S>(
            __self: &remote::Duration,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match _vorna::__private229::None::<&PackedDef> {
                _vorna::__private229::Some(__v @ PackedDef { secs: _, nanos: _ }) => {
                    let _ = _vorna::__private229::ptr::addr_of!(__v.secs);
                    let _ = _vorna::__private229::ptr::addr_of!(__v.nanos);
                }
                _ => {}
            }
            let mut __vorna_state = _vorna::Serializer::serialize_struct(
                __serializer,
                "PackedDef",
                false as usize + 1 + 1,
            )?;
            _vorna::ser::SerializeStruct::serialize_field(
                &mut __vorna_state,
                "secs",
                _vorna::__private229::ser::constrain::<u64>(&{ __self.secs }),
            )?;
            _vorna::ser::SerializeStruct::serialize_field(
                &mut __vorna_state,
                "nanos",
                _vorna::__private229::ser::constrain::<u32>(&{ __self.nanos }),
            )?;
            _vorna::ser::SerializeStruct::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl<T> LevelDef<T>
    where
        T: _vorna::Serialize,
    {
        fn serialize<__S>(
            __self: &remote::Level<T>,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            match _vorna::__private229::None::<&LevelDef<T>> {
                _vorna::__private229::Some(LevelDef::High { 0: __v0 }) => {}
                _vorna::__private229::Some(LevelDef::Custom { name: __v0 }) => {}
                _ => {}
            }
            match _vorna::__private229::None {
                _vorna::__private229::Some(()) => {
                    let _ = LevelDef::Low::<T>;
                }
                _ => {}
            }
            match _vorna::__private229::None {
                _vorna::__private229::Some((__v0,)) => {
                    let _ = LevelDef::High::<T>(__v0);
                }
                _ => {}
            }
            match _vorna::__private229::None {
                _vorna::__private229::Some((__v0,)) => {
                    let _ = LevelDef::Custom::<T> { name: __v0 };
                }
                _ => {}
            }
            match *__self {
                remote::Level::Low => _vorna::Serializer::serialize_unit_variant(
                    __serializer,
                    "LevelDef",
                    0u32,
                    "Low",
                ),
                remote::Level::High(ref __field0) => _vorna::Serializer::serialize_newtype_variant(
                    __serializer,
                    "LevelDef",
                    1u32,
                    "High",
                    __field0,
                ),
                remote::Level::Custom { .. } => {
                    _vorna::__private229::Err(_vorna::ser::Error::custom(
                        "the enum variant Level::Custom cannot be serialized",
                    ))
                }
                ref unrecognized => _vorna::__private229::Err(_vorna::ser::Error::custom(
                    _vorna::__private229::ser::CannotSerializeVariant(unrecognized),
                )),
            }
        }
    }
};

/// A remote value serialized with one of the local definitions' functions,
/// the way a field with `with = "..."` would use it.
struct Remote<'a, T>(&'a T, u8);

impl vorna::Serialize for Remote<'_, remote::Duration> {
    fn serialize<S: vorna::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        match self.1 {
            0 => DurationDef::serialize(self.0, serializer),
            _ => PackedDef::serialize(self.0, serializer),
        }
    }
}

impl vorna::Serialize for Remote<'_, remote::Level<u8>> {
    fn serialize<S: vorna::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        LevelDef::serialize(self.0, serializer)
    }
}

#[test]
fn remote_types_serialize_through_the_local_definition() {
    let duration = remote::Duration { secs: 1, nanos: 2 };
    for (def, name) in [(0, "DurationDef"), (1, "PackedDef")] {
        assert_ser_tokens(
            &Remote(&duration, def),
            &[
                Token::Struct { name, len: 2 },
                Token::Str("secs"),
                Token::U64(1),
                Token::Str("nanos"),
                Token::U32(2),
                Token::StructEnd,
            ],
        );
    }
    assert_ser_tokens(
        &Remote(&remote::Level::High(5u8), 0),
        &[
            Token::NewtypeVariant {
                name: "LevelDef",
                variant: "High",
            },
            Token::U8(5),
        ],
    );
    assert_ser_tokens(
        &Remote(&remote::Level::<u8>::Low, 0),
        &[Token::UnitVariant {
            name: "LevelDef",
            variant: "Low",
        }],
    );
    assert_ser_tokens_error(
        &Remote(&remote::Level::<u8>::Custom { name: "x" }, 0),
        &[],
        "the enum variant Level::Custom cannot be serialized",
    );
    let mut ser = vorna_test::Serializer::new();
    let message = vorna::Serialize::serialize(&Remote(&remote::Level::<u8>::Unknown, 0), &mut ser)
        .unwrap_err()
        .to_string();
    assert!(message.contains("Level<u8>"), "{}", message);
}

// --- conversions and transparent containers ---------------------------------

#[derive(Clone, Debug, PartialEq)]
struct Tag(u8);

impl From<Tag> for String {
    fn from(tag: Tag) -> String {
        format!("tag-{}", tag.0)
    }
}

impl From<String> for Tag {
    fn from(text: String) -> Tag {
        Tag(text.trim_start_matches("tag-").parse().unwrap_or(0))
    }
}

#[derive(Debug, PartialEq)]
struct Even(u32);

impl TryFrom<u32> for Even {
    type Error = String;

    fn try_from(value: u32) -> Result<Even, String> {
        if value % 2 == 0 {
            Ok(Even(value))
        } else {
            Err(format!("{} is odd", value))
        }
    }
}

#[derive(Debug, PartialEq)]
struct Wrapper(u64);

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
    impl _vorna::Serialize for Tag {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            _vorna::Serialize::serialize(
                &_vorna::__private229::Into::<String>::into(_vorna::__private229::Clone::clone(
                    self,
                )),
                __serializer,
            )
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Tag {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            _vorna::__private229::Result::map(
                <String as _vorna::Deserialize>::deserialize(__deserializer),
                _vorna::__private229::From::from,
            )
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Even {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            _vorna::__private229::Result::and_then(
                <u32 as _vorna::Deserialize>::deserialize(__deserializer),
                |v| _vorna::__private229::TryFrom::try_from(v).map_err(_vorna::de::Error::custom),
            )
        }
    }
    #[automatically_derived]
    impl _vorna::Serialize for Wrapper {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            _vorna::Serialize::serialize(&self.0, __serializer)
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Wrapper {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            _vorna::__private229::Result::map(
                _vorna::Deserialize::deserialize(__deserializer),
                |__transparent| Wrapper { 0: __transparent },
            )
        }
    }
};

#[test]
fn conversions_and_transparent_containers() {
    assert_tokens(&Tag(7), &[Token::Str("tag-7")]);
    assert_de_tokens(&Even(4), &[Token::U32(4)]);
    assert_de_tokens_error::<Even>(&[Token::U32(3)], "3 is odd");
    assert_tokens(&Wrapper(9), &[Token::U64(9)]);
}

// --- custom serialize and deserialize functions -------------------------------

fn double<S: vorna::Serializer>(value: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u16(u16::from(*value) * 2)
}

fn halve<'de, D: vorna::Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
    let doubled = <u16 as vorna::Deserialize>::deserialize(deserializer)?;
    u8::try_from(doubled / 2).map_err(vorna::de::Error::custom)
}

#[derive(Debug, PartialEq)]
struct Doubled(u8, bool);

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
    impl _vorna::Serialize for Doubled {
        fn serialize<__S>(
            &self,
            __serializer: __S,
        ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where
            __S: _vorna::Serializer,
        {
            let mut __vorna_state =
                _vorna::Serializer::serialize_tuple_struct(__serializer, "Doubled", 0 + 1 + 1)?;
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &{
                #[doc(hidden)]
                struct __SerializeWith<'__a> {
                    values: (&'__a u8,),
                    phantom: _vorna::__private229::PhantomData<Doubled>,
                }
                #[automatically_derived]
                impl<'__a> _vorna::Serialize for __SerializeWith<'__a> {
                    fn serialize<__S>(
                        &self,
                        __s: __S,
                    ) -> _vorna::__private229::Result<__S::Ok, __S::Error>
                    where
                        __S: _vorna::Serializer,
                    {
                        double(self.values.0, __s)
                    }
                }
                __SerializeWith {
                    values: (&self.0,),
                    phantom: _vorna::__private229::PhantomData::<Doubled>,
                }
            })?;
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
            _vorna::ser::SerializeTupleStruct::end(__vorna_state)
        }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for Doubled {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __Visitor<'de> {
                marker: _vorna::__private229::PhantomData<Doubled>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
                type Value = Doubled;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "tuple struct Doubled")
                }
                #[inline]
                fn visit_seq<__A>(
                    self,
                    mut __seq: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::SeqAccess<'de>,
                {
                    let __field0 = match {
                        #[doc(hidden)]
                        struct __DeserializeWith<'de> {
                            value: u8,
                            phantom: _vorna::__private229::PhantomData<Doubled>,
                            lifetime: _vorna::__private229::PhantomData<&'de ()>,
                        }
                        #[automatically_derived]
                        impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
                            fn deserialize<__D>(
                                __deserializer: __D,
                            ) -> _vorna::__private229::Result<Self, __D::Error>
                            where
                                __D: _vorna::Deserializer<'de>,
                            {
                                _vorna::__private229::Ok(__DeserializeWith {
                                    value: halve(__deserializer)?,
                                    phantom: _vorna::__private229::PhantomData,
                                    lifetime: _vorna::__private229::PhantomData,
                                })
                            }
                        }
                        _vorna::__private229::Option::map(
                            _vorna::de::SeqAccess::next_element::<__DeserializeWith<'de>>(
                                &mut __seq,
                            )?,
                            |__wrap| __wrap.value,
                        )
                    } {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                0usize,
                                &"tuple struct Doubled with 2 elements",
                            ))
                        }
                    };
                    let __field1 = match _vorna::de::SeqAccess::next_element::<bool>(&mut __seq)? {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                1usize,
                                &"tuple struct Doubled with 2 elements",
                            ))
                        }
                    };
                    _vorna::__private229::Ok(Doubled(__field0, __field1))
                }
            }
            _vorna::Deserializer::deserialize_tuple_struct(
                __deserializer,
                "Doubled",
                2usize,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Doubled>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
};

#[test]
fn custom_functions_through_wrappers() {
    assert_tokens(
        &Doubled(21, true),
        &[
            Token::TupleStruct {
                name: "Doubled",
                len: 2,
            },
            Token::U16(42),
            Token::Bool(true),
            Token::TupleStructEnd,
        ],
    );
    assert_de_tokens_error::<Doubled>(
        &[Token::Seq { len: None }, Token::U16(1000)],
        "out of range integral type conversion attempted",
    );
}

// --- a borrowed field ---------------------------------------------------------

#[derive(Debug, PartialEq)]
struct Note<'a> {
    text: Cow<'a, str>,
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
    impl<'de: 'a, 'a> _vorna::Deserialize<'de> for Note<'a> {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __Visitor<'de: 'a, 'a> {
                marker: _vorna::__private229::PhantomData<Note<'a>>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de: 'a, 'a> _vorna::de::Visitor<'de> for __Visitor<'de, 'a> {
                type Value = Note<'a>;
                fn expecting(
                    &self,
                    __formatter: &mut _vorna::__private229::Formatter,
                ) -> _vorna::__private229::fmt::Result {
                    _vorna::__private229::Formatter::write_str(__formatter, "struct Note")
                }
                #[inline]
                fn visit_seq<__A>(
                    self,
                    mut __seq: __A,
                ) -> _vorna::__private229::Result<Self::Value, __A::Error>
                where
                    __A: _vorna::de::SeqAccess<'de>,
                {
                    let __field0 = match {
                        #[doc(hidden)]
                        struct __DeserializeWith<'de: 'a, 'a> {
                            value: Cow<'a, str>,
                            phantom: _vorna::__private229::PhantomData<Note<'a>>,
                            lifetime: _vorna::__private229::PhantomData<&'de ()>,
                        }
                        #[automatically_derived]
                        impl<'de: 'a, 'a> _vorna::Deserialize<'de> for __DeserializeWith<'de, 'a> {
                            fn deserialize<__D>(
                                __deserializer: __D,
                            ) -> _vorna::__private229::Result<Self, __D::Error>
                            where
                                __D: _vorna::Deserializer<'de>,
                            {
                                _vorna::__private229::Ok(__DeserializeWith {
                                    value: _vorna::__private229::de::borrow_cow_str(
                                        __deserializer,
                                    )?,
                                    phantom: _vorna::__private229::PhantomData,
                                    lifetime: _vorna::__private229::PhantomData,
                                })
                            }
                        }
                        _vorna::__private229::Option::map(
                            _vorna::de::SeqAccess::next_element::<__DeserializeWith<'de, 'a>>(
                                &mut __seq,
                            )?,
                            |__wrap| __wrap.value,
                        )
                    } {
                        _vorna::__private229::Some(__value) => __value,
                        _vorna::__private229::None => {
                            return _vorna::__private229::Err(_vorna::de::Error::invalid_length(
                                0usize,
                                &"struct Note with 1 element",
                            ))
                        }
                    };
                    _vorna::__private229::Ok(Note { text: __field0 })
                }
            }
            _vorna::Deserializer::deserialize_tuple(
                __deserializer,
                1usize,
                __Visitor {
                    marker: _vorna::__private229::PhantomData::<Note<'a>>,
                    lifetime: _vorna::__private229::PhantomData,
                },
            )
        }
    }
};

#[test]
fn borrowed_fields_keep_borrowing_from_the_input() {
    let tokens = [
        Token::Seq { len: Some(1) },
        Token::BorrowedStr("hi"),
        Token::SeqEnd,
    ];
    let mut de = vorna_test::Deserializer::new(&tokens);
    let note: Note<'_> = vorna::Deserialize::deserialize(&mut de).unwrap();
    assert!(matches!(note.text, Cow::Borrowed("hi")));
    assert_de_tokens(
        &Note {
            text: Cow::Owned("hi".to_owned()),
        },
        &[Token::Seq { len: Some(1) }, Token::Str("hi"), Token::SeqEnd],
    );
}

// --- an identifier enum written by the user -------------------------------------

#[derive(Debug, PartialEq)]
enum Key {
    Id,
    Other(String),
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
    impl<'de> _vorna::Deserialize<'de> for Key {
        fn deserialize<__D>(__deserializer: __D) -> _vorna::__private229::Result<Self, __D::Error>
        where
            __D: _vorna::Deserializer<'de>,
        {
            #[doc(hidden)]
            struct __FieldVisitor<'de> {
                marker: _vorna::__private229::PhantomData<Key>,
                lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor<'de> {
                type Value = Key;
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
                        0u64 => _vorna::__private229::Ok(Key::Id),
                        _ => _vorna::__private229::Result::map(
                            _vorna::Deserialize::deserialize(
                                _vorna::__private229::de::IdentifierDeserializer::from(__value),
                            ),
                            Key::Other,
                        ),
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
                        "id" => _vorna::__private229::Ok(Key::Id),
                        _ => _vorna::__private229::Result::map(
                            _vorna::Deserialize::deserialize(
                                _vorna::__private229::de::IdentifierDeserializer::from(__value),
                            ),
                            Key::Other,
                        ),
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
                        b"id" => _vorna::__private229::Ok(Key::Id),
                        _ => _vorna::__private229::Result::map(
                            _vorna::Deserialize::deserialize(
                                _vorna::__private229::de::IdentifierDeserializer::from(__value),
                            ),
                            Key::Other,
                        ),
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
                        "id" => _vorna::__private229::Ok(Key::Id),
                        _ => _vorna::__private229::Result::map(
                            _vorna::Deserialize::deserialize(
                                _vorna::__private229::de::IdentifierDeserializer::from(
                                    _vorna::__private229::de::Borrowed(__value),
                                ),
                            ),
                            Key::Other,
                        ),
                    }
                }
                fn visit_borrowed_bytes<__E>(
                    self,
                    __value: &'de [u8],
                ) -> _vorna::__private229::Result<Self::Value, __E>
                where
                    __E: _vorna::de::Error,
                {
                    match __value {
                        b"id" => _vorna::__private229::Ok(Key::Id),
                        _ => _vorna::__private229::Result::map(
                            _vorna::Deserialize::deserialize(
                                _vorna::__private229::de::IdentifierDeserializer::from(
                                    _vorna::__private229::de::Borrowed(__value),
                                ),
                            ),
                            Key::Other,
                        ),
                    }
                }
            }
            let __visitor = __FieldVisitor {
                marker: _vorna::__private229::PhantomData::<Key>,
                lifetime: _vorna::__private229::PhantomData,
            };
            _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
        }
    }
};

#[test]
fn identifier_enum_hands_unknown_names_to_its_last_variant() {
    assert_de_tokens(&Key::Id, &[Token::Str("id")]);
    assert_de_tokens(&Key::Id, &[Token::U64(0)]);
    assert_de_tokens(&Key::Other("name".to_owned()), &[Token::Str("name")]);
    assert_de_tokens(
        &Key::Other("name".to_owned()),
        &[Token::BorrowedStr("name")],
    );
    assert_de_tokens(
        &Key::Other("name".to_owned()),
        &[Token::BorrowedBytes(b"name")],
    );
    assert_de_tokens_error::<Key>(
        &[Token::U64(3)],
        "invalid type: integer `3`, expected a string",
    );
}

#[test]
fn serialize_errors_are_reported_after_the_tokens_written() {
    struct Half;
    impl vorna::Serialize for Half {
        fn serialize<S: vorna::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            use vorna::ser::SerializeSeq;
            let mut seq = serializer.serialize_seq(Some(2))?;
            seq.serialize_element(&1u8)?;
            Err(vorna::ser::Error::custom("stopped"))
        }
    }
    assert_ser_tokens_error(
        &Half,
        &[Token::Seq { len: Some(2) }, Token::U8(1)],
        "stopped",
    );
    assert_ser_tokens(&Tag(1), &[Token::Str("tag-1")]);
}
