// Struct shapes and attributes whose generated `Serialize` code must compile
// warning-free, without the user's prelude, through the real compiler.
#![deny(warnings)]

use std::collections::BTreeMap;
use vorna_derive::Serialize;

#[derive(Serialize)]
#[vorna(rename_all = "camelCase", tag = "kind")]
struct Config {
    server_name: String,
    #[vorna(skip_serializing_if = "Option::is_none")]
    proxy: Option<String>,
    #[vorna(skip)]
    secret: u8,
    #[vorna(flatten)]
    extra: BTreeMap<String, u8>,
}

#[derive(Serialize)]
struct Pair(u8, #[vorna(skip_serializing)] u8, #[vorna(skip_serializing_if = "is_zero")] u8);

fn is_zero(v: &u8) -> bool {
    *v == 0
}

fn twice<S: vorna::Serializer>(v: &u8, s: S) -> Result<S::Ok, S::Error> {
    s.serialize_u16(u16::from(*v) * 2)
}

#[derive(Serialize)]
struct Generic<'a, T: ?Sized, U = u8> {
    r: &'a T,
    #[vorna(serialize_with = "twice")]
    w: u8,
    #[vorna(skip_serializing)]
    u: Option<U>,
}

// A skipped only field needs no bound on its type.
#[derive(Serialize)]
struct SkippedNewtype<T>(#[vorna(skip_serializing)] T);

#[derive(Serialize)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(Serialize)]
#[vorna(transparent)]
#[repr(packed)]
struct PackedTransparent {
    b: u32,
}

#[derive(Serialize, Clone)]
#[vorna(into = "u32")]
struct Into32(u8);

impl From<Into32> for u32 {
    fn from(v: Into32) -> u32 {
        u32::from(v.0)
    }
}

mod remote {
    pub struct Duration {
        pub secs: u64,
        nanos: u32,
    }
    impl Duration {
        pub fn nanos(&self) -> u32 {
            self.nanos
        }
    }
}

fn nanos_of(d: &remote::Duration) -> u32 {
    d.nanos()
}

#[derive(Serialize)]
#[vorna(remote = "remote::Duration")]
struct DurationDef {
    secs: u64,
    #[vorna(getter = "nanos_of")]
    nanos: u32,
}

#[derive(Serialize)]
struct HasRemote {
    #[vorna(with = "DurationDef")]
    d: remote::Duration,
}

#[allow(unused_qualifications)]
mod no_prelude {
    #![no_implicit_prelude]

    #[derive(::vorna_derive::Serialize)]
    pub struct Named {
        pub a: u8,
        #[vorna(skip_serializing_if = "::std::option::Option::is_none")]
        pub b: ::std::option::Option<u8>,
        #[vorna(flatten)]
        pub m: ::std::collections::BTreeMap<::std::string::String, u8>,
    }

    #[derive(::vorna_derive::Serialize)]
    pub struct Tuple(pub u8, pub u8);

    #[derive(::vorna_derive::Serialize)]
    pub struct Newtype(#[vorna(serialize_with = "crate::twice")] pub u8);

    #[derive(::vorna_derive::Serialize)]
    pub struct Unit;
}

fn is_serialize<T: vorna::Serialize + ?Sized>() {}

#[test]
fn shapes_implement_serialize() {
    is_serialize::<Config>();
    is_serialize::<Pair>();
    is_serialize::<Generic<'static, str>>();
    is_serialize::<SkippedNewtype<std::rc::Rc<u8>>>();
    is_serialize::<Packed>();
    is_serialize::<PackedTransparent>();
    is_serialize::<Into32>();
    is_serialize::<HasRemote>();
    is_serialize::<no_prelude::Named>();
    is_serialize::<no_prelude::Tuple>();
    is_serialize::<no_prelude::Newtype>();
    is_serialize::<no_prelude::Unit>();
    // Skipped fields are the user's to read; every other field counts as
    // read by the generated code.
    let config = Config { server_name: String::new(), proxy: None, secret: 0, extra: BTreeMap::new() };
    let pair = Pair(0, 0, 0);
    let generic = Generic::<str> { r: "", w: 0, u: None };
    assert_eq!((config.secret, pair.1, generic.u), (0, 0, None));
}
