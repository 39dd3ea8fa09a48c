//! Derives in a module without the prelude: the generated code must name
//! everything it uses through the runtime or by absolute paths, never
//! through the user's prelude (`Ok`, `Option`, `Result`, `Clone`, `Into`).

#![no_implicit_prelude]

use ::vorna_derive::Serialize;

/// Writes a number as its decimal text.
pub fn as_text<S: ::vorna::Serializer>(
    n: &u32,
    serializer: S,
) -> ::std::result::Result<S::Ok, S::Error> {
    serializer.serialize_str(&::std::string::ToString::to_string(n))
}

/// Writes two numbers as their sum.
pub fn sum<S: ::vorna::Serializer>(
    a: &u32,
    b: &u32,
    serializer: S,
) -> ::std::result::Result<S::Ok, S::Error> {
    serializer.serialize_u32(*a + *b)
}

#[derive(Serialize)]
pub struct Unit;

#[derive(Serialize)]
pub struct Newtype(pub u32);

#[derive(Serialize)]
pub struct Tuple(
    pub u32,
    #[vorna(skip_serializing_if = "::std::option::Option::is_none")] pub ::std::option::Option<u32>,
);

#[derive(Serialize)]
#[vorna(rename_all = "camelCase", tag = "type")]
pub struct Named<T> {
    pub first_field: T,
    #[vorna(skip_serializing_if = "::std::vec::Vec::is_empty")]
    pub items: ::std::vec::Vec<u32>,
    #[vorna(serialize_with = "as_text")]
    pub text: u32,
    #[vorna(skip_serializing)]
    pub skipped: ::std::string::String,
}

#[derive(Serialize)]
pub struct Flattened {
    pub a: u32,
    #[vorna(flatten)]
    pub named: Named<u8>,
}

#[derive(Serialize)]
#[vorna(transparent)]
pub struct Transparent {
    pub value: u32,
}

#[derive(Serialize, ::std::clone::Clone)]
#[vorna(into = "u32")]
pub struct Converted {
    pub value: u32,
}

impl ::std::convert::From<Converted> for u32 {
    fn from(converted: Converted) -> u32 {
        converted.value
    }
}

#[derive(Serialize)]
#[repr(packed)]
pub struct Packed {
    pub a: u8,
    pub b: u32,
}

/// Declares one enum with every variant shape under a representation.
macro_rules! every_shape {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        pub enum $name<'a, T> {
            Unit,
            Newtype(&'a T),
            Struct {
                a: u32,
                #[vorna(skip_serializing)]
                skipped: u32,
                #[vorna(skip_serializing_if = "::std::option::Option::is_none")]
                maybe: ::std::option::Option<u32>,
            },
            Flattened {
                #[vorna(flatten)]
                inner: &'a T,
            },
            #[vorna(serialize_with = "sum")]
            With { a: u32, b: u32 },
            #[vorna(skip_serializing)]
            Skipped,
        }
    };
}

every_shape!(External);
every_shape!(Internal, tag = "t");
every_shape!(Adjacent, tag = "t", content = "c");
every_shape!(Untagged, untagged);

/// Tuple variants, which internally tagged enums do not allow.
#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
pub enum Tuples {
    Pair(u32, #[vorna(skip_serializing)] u32, u32),
    Empty(),
}

#[derive(Serialize)]
#[vorna(remote = "::remote_helper::Duration")]
pub struct DurationDef {
    pub secs: u64,
    pub nanos: u32,
}

#[derive(Serialize)]
#[vorna(remote = "::remote_helper::Level")]
#[non_exhaustive]
pub enum LevelDef {
    Low,
    High,
}

#[derive(Serialize)]
pub struct RemoteHolder {
    #[vorna(with = "DurationDef")]
    pub duration: ::remote_helper::Duration,
    #[vorna(with = "LevelDef")]
    pub level: ::remote_helper::Level,
}

// The Deserialize derives, on items of every shape that it reads.

/// Reads a number written as its decimal text.
pub fn from_text<'de, D: ::vorna::Deserializer<'de>>(
    deserializer: D,
) -> ::std::result::Result<u32, D::Error> {
    let text: ::std::string::String = ::vorna::Deserialize::deserialize(deserializer)?;
    match text.parse() {
        ::std::result::Result::Ok(n) => ::std::result::Result::Ok(n),
        ::std::result::Result::Err(err) => {
            ::std::result::Result::Err(::vorna::de::Error::custom(err))
        }
    }
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeUnit;

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeNewtype(#[vorna(deserialize_with = "from_text")] pub u32);

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeTuple(
    pub u32,
    #[vorna(default)] pub ::std::option::Option<u32>,
    #[vorna(skip_deserializing)] pub u8,
);

#[derive(
    ::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq, ::std::default::Default,
)]
#[vorna(rename_all = "camelCase", default)]
pub struct DeNamed<T> {
    pub first_field: T,
    #[vorna(deserialize_with = "from_text")]
    pub text: u32,
    #[vorna(skip_deserializing)]
    pub skipped: ::std::string::String,
    #[vorna(alias = "o")]
    pub optional: ::std::option::Option<u8>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(deny_unknown_fields)]
pub struct DeStrict {
    pub a: u32,
    pub b: ::std::option::Option<u32>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeFlattened {
    pub a: u32,
    #[vorna(flatten)]
    pub named: DeNamed<u8>,
    #[vorna(flatten)]
    pub rest: ::std::collections::BTreeMap<::std::string::String, u8>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(deny_unknown_fields)]
pub struct DeFlattenedStrict {
    pub a: u32,
    #[vorna(flatten)]
    pub named: DeNamed<u8>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeBorrowed<'a> {
    pub s: &'a str,
    #[vorna(borrow)]
    pub cow: ::std::borrow::Cow<'a, str>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(transparent)]
pub struct DeTransparent {
    pub value: u32,
    pub marker: ::std::marker::PhantomData<u8>,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(from = "u32")]
pub struct DeFrom {
    pub value: u32,
}

impl ::std::convert::From<u32> for DeFrom {
    fn from(value: u32) -> DeFrom {
        DeFrom { value }
    }
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(try_from = "u32")]
pub struct DeTryFrom {
    pub even: u32,
}

impl ::std::convert::TryFrom<u32> for DeTryFrom {
    type Error = &'static str;

    fn try_from(even: u32) -> ::std::result::Result<DeTryFrom, &'static str> {
        if even % 2 == 0 {
            ::std::result::Result::Ok(DeTryFrom { even })
        } else {
            ::std::result::Result::Err("odd")
        }
    }
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(field_identifier)]
pub enum DeKey {
    A,
    #[vorna(other)]
    Other,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(field_identifier)]
pub enum DeKeyOrName {
    A,
    Name(::std::string::String),
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(variant_identifier)]
pub enum DeKind {
    X,
    Y,
}

#[derive(::vorna_derive::Deserialize)]
#[vorna(remote = "::remote_helper::Span")]
pub struct SpanDef {
    #[vorna(getter = "::remote_helper::Span::start")]
    pub start: u32,
    #[vorna(getter = "::remote_helper::Span::end")]
    pub end: u32,
}

impl ::std::convert::From<SpanDef> for ::remote_helper::Span {
    fn from(def: SpanDef) -> ::remote_helper::Span {
        ::remote_helper::Span::new(def.start, def.end)
    }
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeRemoteHolder {
    #[vorna(with = "DeDurationDef")]
    pub duration: ::remote_helper::Duration,
    #[vorna(with = "SpanDef")]
    pub span: ::remote_helper::Span,
}

#[derive(::vorna_derive::Deserialize)]
#[vorna(remote = "::remote_helper::Duration")]
pub struct DeDurationDef {
    pub secs: u64,
    pub nanos: u32,
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
#[vorna(field_identifier)]
pub enum DeKeyOrBorrowedName<'a> {
    A,
    Name(&'a str),
}

#[derive(::vorna_derive::Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
pub struct DeStatic(
    pub &'static str,
    #[vorna(deserialize_with = "from_text")] pub u32,
);
