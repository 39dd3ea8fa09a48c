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
