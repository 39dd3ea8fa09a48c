//! Derives on types written the way published crates write them: doc
//! comments and foreign attributes between the `vorna` ones, every
//! visibility, raw identifiers, discriminants, generics with bounds, defaults,
//! lifetimes, `?Sized`, higher-ranked where clauses and const parameters,
//! field types from the standard library, `Self`, types built by macros, and
//! items in functions and in modules without the prelude. Then whole models:
//! a package manifest, a JSON-RPC protocol, a geometry library, a chat event
//! stream and a log record borrowed from its JSON text. Every type is written
//! to JSON and read back equal; the token format pins the shape where it
//! matters.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::fmt::Debug;
use std::marker::PhantomData;

use vorna::{Deserialize, Serialize};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::tuple_struct_of;
use vorna_test::{assert_tokens, Token};

/// Writes `value` to JSON, reads it back and checks both the text and the
/// value that comes back.
#[track_caller]
fn round_trip<T>(value: &T, json: &str)
where
    T: Serialize + for<'de> Deserialize<'de> + PartialEq + Debug,
{
    let text = vorna_json::to_string(value).unwrap();
    assert_eq!(text, json);
    let back: T = vorna_json::from_str(&text).unwrap();
    assert_eq!(&back, value);
}

/// Reads `json` into a `T`, then writes it and reads it again: both values
/// are equal.
#[track_caller]
fn read_round_trip<T>(json: &str) -> T
where
    T: Serialize + for<'de> Deserialize<'de> + PartialEq + Debug,
{
    let value: T = vorna_json::from_str(json).unwrap();
    let text = vorna_json::to_string(&value).unwrap();
    let again: T = vorna_json::from_str(&text).unwrap();
    assert_eq!(again, value);
    value
}

// ---------------------------------------------------------------------------
// Attributes, visibility and identifiers
// ---------------------------------------------------------------------------

/// A crate's release as an index lists it.
///
/// Doc comments, `#[doc]`, lint attributes and `cfg_attr` sit between the
/// `vorna` attributes, as they do in published code.
#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[doc = "Written by the index; read by clients."]
#[cfg_attr(all(), vorna(rename_all = "camelCase"))]
#[allow(clippy::struct_excessive_bools)]
#[non_exhaustive]
#[vorna(deny_unknown_fields)]
pub struct Release {
    /// The version text.
    #[doc = "Never empty."]
    pub version_text: String,
    #[cfg_attr(all(), vorna(rename = "yanked?"))]
    #[allow(unused)]
    pub is_yanked: bool,
    /// Left out of this build entirely.
    #[cfg(any())]
    pub never_here: u8,
    #[cfg_attr(any(), vorna(rename = "never"))]
    pub checksum: Option<String>,
}

#[test]
fn foreign_attributes_and_cfg_between_vorna_ones() {
    round_trip(
        &Release {
            version_text: "1.0.0".into(),
            is_yanked: false,
            checksum: None,
        },
        r#"{"versionText":"1.0.0","yanked?":false,"checksum":null}"#,
    );
    // The field removed by `cfg` is unknown, and the container denies those.
    let err = vorna_json::from_str::<Release>(
        r#"{"versionText":"1","yanked?":true,"checksum":null,"neverHere":1}"#,
    )
    .unwrap_err();
    assert!(
        err.to_string().contains("unknown field `neverHere`"),
        "{err}"
    );
}

/// Unit variants with explicit discriminants and a representation: the
/// serialized form is the variant name.
#[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy)]
#[repr(u8)]
#[non_exhaustive]
#[vorna(rename_all = "lowercase")]
pub enum Level {
    /// Everything.
    Trace = 1,
    Debug = 2,
    #[doc(alias = "information")]
    Info = 4,
    Warn = 8,
    Error = 16,
}

#[test]
fn discriminants_and_repr_leave_the_variant_names() {
    assert_tokens(
        &Level::Info,
        &[Token::UnitVariant {
            name: "Level",
            variant: "info",
        }],
    );
    round_trip(&[Level::Trace, Level::Error], r#"["trace","error"]"#);
    assert_eq!(Level::Warn as u8, 8);
}

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct r#match {
    r#type: String,
    r#fn: u32,
    r#async: Option<bool>,
    r#struct: r#enum,
}

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum r#enum {
    r#loop,
    r#while(u8),
    r#impl { r#where: u8 },
}

#[test]
fn raw_identifiers_serialize_without_their_prefix() {
    round_trip(
        &r#match {
            r#type: "t".into(),
            r#fn: 1,
            r#async: Some(true),
            r#struct: r#enum::r#impl { r#where: 3 },
        },
        r#"{"type":"t","fn":1,"async":true,"struct":{"impl":{"where":3}}}"#,
    );
    round_trip(
        &vec![r#enum::r#loop, r#enum::r#while(2)],
        r#"["loop",{"while":2}]"#,
    );
    assert_tokens(
        &r#enum::r#loop,
        &[Token::UnitVariant {
            name: "enum",
            variant: "loop",
        }],
    );
}

pub mod registry {
    pub mod index {
        use vorna_derive::{Deserialize, Serialize};

        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        pub(crate) struct Entry {
            pub(crate) name: String,
            pub(super) version: u32,
            pub(in crate::registry) features: Vec<String>,
            pub(self) local: bool,
            crate_only: Option<Kind>,
        }

        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        pub(in crate::registry) enum Kind {
            Lib,
            Bin(String),
            Proc { name: String },
        }

        pub(crate) fn sample() -> Entry {
            Entry {
                name: "a".into(),
                version: 2,
                features: vec!["std".into()],
                local: true,
                crate_only: Some(Kind::Proc { name: "p".into() }),
            }
        }
    }

    pub(crate) use index::{sample, Entry};
}

#[test]
fn every_visibility_form() {
    round_trip(
        &registry::sample(),
        r#"{"name":"a","version":2,"features":["std"],"local":true,"crate_only":{"Proc":{"name":"p"}}}"#,
    );
    let _: Option<registry::Entry> = None;
}

// ---------------------------------------------------------------------------
// Generics
// ---------------------------------------------------------------------------

/// A page of results; the item type defaults as in many client crates.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Page<T = String, C: Clone + Debug = u64>
where
    T: Debug,
{
    pub items: Vec<T>,
    pub cursor: Option<C>,
}

/// Lifetimes with bounds among them and on a type parameter.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Scoped<'a: 'b, 'b, T: 'a + Clone> {
    pub outer: &'a str,
    pub inner: &'b str,
    pub value: T,
}

/// A type parameter that may be unsized is used only behind a marker.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Tagged<T: ?Sized> {
    pub id: u64,
    #[vorna(skip)]
    pub marker: PhantomData<T>,
}

/// A sized value in a struct whose parameter allows unsized types.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Framed<T: ?Sized> {
    pub len: u32,
    pub body: T,
}

/// A higher-ranked bound in the where clause, carried into every impl.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Filtered<F>
where
    for<'x> F: Fn(&'x str) -> bool,
{
    pub items: Vec<String>,
    #[vorna(skip)]
    pub filter: PhantomData<F>,
}

/// A higher-ranked bound on a parameter, the shape owned-data helpers use.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(bound(deserialize = "T: for<'x> Deserialize<'x>"))]
pub struct Owned<T> {
    pub value: T,
}

/// Const parameters: a fixed-size buffer and a generic array with a default
/// length.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Digest<const N: usize> {
    pub bytes: [u8; N],
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Ring<T, const N: usize = 3> {
    pub slots: [T; N],
    pub head: usize,
}

#[test]
fn generic_parameters_of_every_kind() {
    round_trip(
        &Page::<String, u64> {
            items: vec!["a".into()],
            cursor: Some(3),
        },
        r#"{"items":["a"],"cursor":3}"#,
    );
    let page: Page = read_round_trip(r#"{"items":[],"cursor":null}"#);
    assert_eq!(
        page,
        Page {
            items: vec![],
            cursor: None
        }
    );

    let json = r#"{"outer":"o","inner":"i","value":[1,2]}"#;
    let scoped: Scoped<'_, '_, Vec<u8>> = vorna_json::from_str(json).unwrap();
    assert_eq!(
        scoped,
        Scoped {
            outer: "o",
            inner: "i",
            value: vec![1, 2]
        }
    );
    assert_eq!(vorna_json::to_string(&scoped).unwrap(), json);

    round_trip(
        &Tagged::<str> {
            id: 7,
            marker: PhantomData,
        },
        r#"{"id":7}"#,
    );
    round_trip(
        &Framed {
            len: 2,
            body: vec![1u8, 2],
        },
        r#"{"len":2,"body":[1,2]}"#,
    );
    round_trip(
        &Filtered::<fn(&str) -> bool> {
            items: vec!["x".into()],
            filter: PhantomData,
        },
        r#"{"items":["x"]}"#,
    );
    round_trip(
        &Owned {
            value: Level::Debug,
        },
        r#"{"value":"debug"}"#,
    );
    round_trip(
        &Digest {
            bytes: [1, 2, 3, 4],
        },
        r#"{"bytes":[1,2,3,4]}"#,
    );
    round_trip(
        &Ring::<bool> {
            slots: [true, false, true],
            head: 1,
        },
        r#"{"slots":[true,false,true],"head":1}"#,
    );
    assert!(vorna_json::from_str::<Digest<4>>(r#"{"bytes":[1,2,3]}"#).is_err());
}

// ---------------------------------------------------------------------------
// Field types
// ---------------------------------------------------------------------------

/// Something with an associated type, as codec and id crates define.
pub trait Schema {
    type Id: Debug + PartialEq;
}

#[derive(Debug, PartialEq)]
pub struct Users;

impl Schema for Users {
    type Id = u64;
}

/// Standard-library field types, qualified paths and a function-pointer
/// marker side by side.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(bound(
    serialize = "S::Id: Serialize, T: Serialize",
    deserialize = "S::Id: Deserialize<'de>, T: Deserialize<'de>"
))]
pub struct Catalog<S: Schema, T> {
    pub parent: Option<Box<T>>,
    pub groups: HashMap<String, Vec<(u32, String)>>,
    pub sorted: BTreeMap<String, Option<T>>,
    pub triple: [T; 3],
    pub pair: (bool, (char, i64)),
    pub owner: <S as Schema>::Id,
    pub ids: Vec<<S as Schema>::Id>,
    pub unit: (),
    pub boxed: Box<str>,
    pub kind: PhantomData<fn() -> T>,
    pub schema: PhantomData<S>,
}

#[test]
fn standard_library_field_types() {
    let catalog = Catalog::<Users, i8> {
        parent: Some(Box::new(-1)),
        groups: HashMap::from([("g".to_string(), vec![(1, "one".to_string())])]),
        sorted: BTreeMap::from([("a".into(), Some(2)), ("b".into(), None)]),
        triple: [1, 2, 3],
        pair: (true, ('c', -5)),
        owner: 9,
        ids: vec![1, 2],
        unit: (),
        boxed: "b".into(),
        kind: PhantomData,
        schema: PhantomData,
    };
    round_trip(
        &catalog,
        r#"{"parent":-1,"groups":{"g":[[1,"one"]]},"sorted":{"a":2,"b":null},"triple":[1,2,3],"pair":[true,["c",-5]],"owner":9,"ids":[1,2],"unit":null,"boxed":"b","kind":null,"schema":null}"#,
    );
}

/// Recursive data written with `Self`: a tree of nodes and a linked list.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct TreeNode {
    pub label: String,
    pub children: Vec<Self>,
    pub parent_label: Option<Box<Self>>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub enum List<T> {
    Nil,
    Cons(T, Box<Self>),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Linked<T>
where
    Self: Sized,
    T: PartialEq<T>,
{
    pub value: T,
    pub next: Option<Box<Self>>,
    pub by_name: BTreeMap<String, Self>,
}

#[test]
fn self_in_field_types_and_where_clauses() {
    round_trip(
        &TreeNode {
            label: "root".into(),
            children: vec![TreeNode {
                label: "leaf".into(),
                children: vec![],
                parent_label: None,
            }],
            parent_label: None,
        },
        r#"{"label":"root","children":[{"label":"leaf","children":[],"parent_label":null}],"parent_label":null}"#,
    );
    round_trip(
        &List::Cons(1u8, Box::new(List::Cons(2, Box::new(List::Nil)))),
        r#"{"Cons":[1,{"Cons":[2,"Nil"]}]}"#,
    );
    round_trip(
        &Linked {
            value: 'a',
            next: Some(Box::new(Linked {
                value: 'b',
                next: None,
                by_name: BTreeMap::new(),
            })),
            by_name: BTreeMap::new(),
        },
        r#"{"value":"a","next":{"value":"b","next":null,"by_name":{}},"by_name":{}}"#,
    );
}

/// Durations and non-zero ids are written through field functions, the way
/// crates pick a wire form for them.
mod wire {
    use std::num::NonZeroU32;
    use std::time::Duration;

    use vorna::de::Error as _;
    use vorna::{Deserialize, Deserializer, Serializer};

    pub mod millis {
        use super::*;

        pub fn serialize<S: Serializer>(
            value: &Duration,
            serializer: S,
        ) -> Result<S::Ok, S::Error> {
            serializer.serialize_u64(value.as_millis() as u64)
        }

        pub fn deserialize<'de, D: Deserializer<'de>>(
            deserializer: D,
        ) -> Result<Duration, D::Error> {
            u64::deserialize(deserializer).map(Duration::from_millis)
        }
    }

    pub mod nonzero {
        use super::*;

        pub fn serialize<S: Serializer>(
            value: &NonZeroU32,
            serializer: S,
        ) -> Result<S::Ok, S::Error> {
            serializer.serialize_u32(value.get())
        }

        pub fn deserialize<'de, D: Deserializer<'de>>(
            deserializer: D,
        ) -> Result<NonZeroU32, D::Error> {
            let n = u32::deserialize(deserializer)?;
            NonZeroU32::new(n).ok_or_else(|| D::Error::custom("expected a non-zero id"))
        }
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Timeout {
    #[vorna(with = "wire::nonzero")]
    pub id: std::num::NonZeroU32,
    #[vorna(with = "wire::millis", rename = "after_ms")]
    pub after: std::time::Duration,
}

#[test]
fn field_functions_for_standard_types() {
    round_trip(
        &Timeout {
            id: std::num::NonZeroU32::new(5).unwrap(),
            after: std::time::Duration::from_millis(1500),
        },
        r#"{"id":5,"after_ms":1500}"#,
    );
    let err = vorna_json::from_str::<Timeout>(r#"{"id":0,"after_ms":1}"#).unwrap_err();
    assert!(err.to_string().contains("expected a non-zero id"), "{err}");
}

// ---------------------------------------------------------------------------
// Types built by macros, in functions, and without the prelude
// ---------------------------------------------------------------------------

/// Declares a record type with forwarded attributes: the field types reach the
/// derive wrapped in the invisible groups of `$t:ty`.
macro_rules! record {
    (
        $(#[$meta:meta])*
        $vis:vis struct $name:ident $(<$($lt:lifetime),*>)? {
            $($(#[$fmeta:meta])* $fvis:vis $field:ident : $t:ty),* $(,)?
        }
    ) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        $(#[$meta])*
        $vis struct $name $(<$($lt),*>)? {
            $($(#[$fmeta])* $fvis $field: $t),*
        }
    };
}

record! {
    /// A metric sample.
    #[vorna(rename_all = "UPPERCASE")]
    pub struct Sample {
        pub name: String,
        #[vorna(default)]
        pub value: f64,
        tags: Vec<(String, String)>,
    }
}

record! {
    pub struct Span<'a> {
        pub file: &'a str,
        pub label: Option<&'a str>,
        #[vorna(borrow)]
        pub text: Cow<'a, str>,
    }
}

/// Declares a newtype over any type, the `$t:ty` reaching the derive as one
/// invisible group.
macro_rules! newtype {
    ($name:ident($t:ty)) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        pub struct $name(pub $t);
    };
}

newtype!(UserId(u64));
newtype!(Names(Vec<Option<String>>));

#[test]
fn types_declared_by_macros() {
    round_trip(
        &Sample {
            name: "cpu".into(),
            value: 0.5,
            tags: vec![("h".into(), "a".into())],
        },
        r#"{"NAME":"cpu","VALUE":0.5,"TAGS":[["h","a"]]}"#,
    );
    let json = r#"{"file":"a.rs","label":"here","text":"body"}"#;
    let span: Span<'_> = vorna_json::from_str(json).unwrap();
    assert_eq!(span.file.as_ptr(), json[9..].as_ptr());
    assert!(matches!(span.text, Cow::Borrowed("body")));
    assert_eq!(vorna_json::to_string(&span).unwrap(), json);

    round_trip(&UserId(3), "3");
    assert_tokens(
        &UserId(3),
        &[Token::NewtypeStruct { name: "UserId" }, Token::U64(3)],
    );
    round_trip(&Names(vec![None, Some("n".into())]), r#"[null,"n"]"#);
}

#[test]
fn items_declared_inside_a_function() {
    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    struct Local<T> {
        value: T,
        #[vorna(default)]
        extra: Vec<u8>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t")]
    enum LocalEnum {
        A { local: Local<u8> },
        B,
    }

    round_trip(
        &LocalEnum::A {
            local: Local {
                value: 1,
                extra: vec![],
            },
        },
        r#"{"t":"A","local":{"value":1,"extra":[]}}"#,
    );
    let local: Local<bool> = read_round_trip(r#"{"value":true}"#);
    assert_eq!(
        local,
        Local {
            value: true,
            extra: vec![]
        }
    );
}

mod bare {
    #![no_implicit_prelude]

    use ::std::collections::BTreeMap;
    use ::std::option::Option;
    use ::std::string::String;
    use ::std::vec::Vec;
    use ::vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
    #[vorna(rename_all = "kebab-case")]
    pub struct Settings<'a, T> {
        pub listen_on: Vec<String>,
        #[vorna(default, skip_serializing_if = "Option::is_none")]
        pub log_level: Option<String>,
        pub limits: BTreeMap<String, T>,
        pub name: &'a str,
        #[vorna(flatten)]
        pub rest: BTreeMap<String, u8>,
    }

    #[derive(Serialize, Deserialize, ::std::fmt::Debug, ::std::cmp::PartialEq)]
    #[vorna(tag = "kind", content = "value", rename_all = "snake_case")]
    pub enum Change<T> {
        Added(T),
        Removed { key: String },
        Cleared,
    }
}

#[test]
fn items_in_a_module_without_the_prelude() {
    let json = r#"{"listen-on":["a"],"limits":{"x":1},"name":"n","other":2}"#;
    let settings: bare::Settings<'_, u16> = vorna_json::from_str(json).unwrap();
    assert_eq!(settings.rest, BTreeMap::from([("other".to_string(), 2)]));
    assert_eq!(settings.log_level, None);
    assert_eq!(vorna_json::to_string(&settings).unwrap(), json);

    round_trip(&bare::Change::Added(1u8), r#"{"kind":"added","value":1}"#);
    round_trip(
        &bare::Change::<u8>::Removed { key: "k".into() },
        r#"{"kind":"removed","value":{"key":"k"}}"#,
    );
    round_trip(&bare::Change::<u8>::Cleared, r#"{"kind":"cleared"}"#);
}

// ---------------------------------------------------------------------------
// Less common syntax the parser must take
// ---------------------------------------------------------------------------

/// A where clause after tuple fields, trailing commas everywhere, attributes
/// on generic parameters, a bound that holds trivially.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Pair<T>(pub T, pub T)
where
    T: Copy;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Trailing<T>(T)
where
    T: Clone;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct ParamAttrs<#[allow(unused)] 'a, #[cfg(all())] T>
where
    'a: 'a,
    T: 'a,
{
    pub text: &'a str,
    pub value: T,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Trivial
where
    u8: Copy,
{
    pub a: u8,
}

/// Defaults holding `>>`, a `?Sized` parameter with a default, a const
/// parameter typed by a path, nested arrays and a one-element tuple.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Defaults<'a, T: 'a + ?Sized = str, U = Vec<Vec<u8>>, const N: core::primitive::usize = 2>
{
    #[vorna(skip)]
    pub marker: PhantomData<&'a T>,
    pub nested: U,
    pub grid: [[u8; N]; 2],
    pub single: (u8,),
}

/// Higher-ranked bounds on a parameter and on a reference to it, the shape
/// of collection wrappers.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Collection<C, F: for<'a> Fn(&'a u8) -> &'a u8>
where
    for<'a> &'a C: IntoIterator<Item = &'a u8>,
    C: 'static,
{
    pub items: C,
    #[vorna(skip)]
    pub map: PhantomData<F>,
}

/// Associated types of a parameter as a whole field type, and parameter
/// bounds with paths and bindings.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Cursor<I: Iterator, S: Into<String> + std::fmt::Display + ?Sized + Clone>
where
    I::Item: Debug,
{
    pub first: I::Item,
    pub label: S,
    #[vorna(skip)]
    pub iter: PhantomData<I>,
}

#[derive(Debug, PartialEq)]
pub struct Counter;

impl Iterator for Counter {
    type Item = u16;

    fn next(&mut self) -> Option<u16> {
        None
    }
}

/// Function-pointer, trait-object and pointer types behind skipped fields or
/// markers; a type written by a macro; turbofish and absolute paths in types;
/// `Self` in qualified paths and array lengths.
macro_rules! vec_of {
    ($t:ty) => {
        Vec<$t>
    };
}

pub trait Named {
    type Out;
}

#[derive(Serialize, Deserialize)]
pub struct Exotic<'a, T> {
    pub by_macro: vec_of!(u8),
    pub turbofish: Vec<Option<u8>>,
    pub absolute: ::std::option::Option<::std::string::String>,
    pub qualified: <Vec<u8> as IntoIterator>::Item,
    #[vorna(skip)]
    pub callback: Option<Box<dyn for<'x> Fn(&'x u8) -> Vec<u8> + Send + 'a>>,
    #[vorna(skip)]
    pub c_fn: PhantomData<extern "C" fn(i32) -> T>,
    #[vorna(skip)]
    pub variadic: PhantomData<unsafe extern "C" fn(x: u8, ...)>,
    #[vorna(skip)]
    pub higher: PhantomData<for<'x> fn(&'x T) -> &'x T>,
    #[vorna(skip)]
    pub raw: PhantomData<(*const [u8], *mut dyn std::any::Any)>,
    #[vorna(skip)]
    pub never: PhantomData<fn() -> !>,
    #[vorna(skip)]
    pub recursive: PhantomData<fn(Self) -> Self>,
}

/// `Self` in a qualified path and in an array length.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct SelfPaths {
    pub assoc: <Self as Named>::Out,
    pub sized: [u8; Self::LEN],
}

impl Named for SelfPaths {
    type Out = char;
}

impl SelfPaths {
    const LEN: usize = 2;
}

/// Variants with data and explicit discriminants, discriminants computed
/// from expressions, doc and lint attributes on variants and fields.
#[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy)]
#[repr(i32)]
pub enum Flags {
    Neg = -1,
    Shift = 1 << 3,
    Hex = 0x10,
    Derived = Flags::Shift as i32 + 1,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[repr(u8)]
pub enum Opcode {
    /// Pushes a byte.
    Push(u8) = 1,
    #[non_exhaustive]
    Jump { to: u16 } = 2,
    #[doc(hidden)]
    Halt = 3,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Row(
    /// The key.
    pub u8,
    #[vorna(skip)] u8,
    pub(crate) u16,
);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct NewtypeComma(pub u8);

/// Non-ASCII identifiers, and names written with escapes and raw strings.
#[allow(non_snake_case)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Café {
    pub naïve: u8,
    pub 名前: String,
}

/** A block doc comment with "quotes". */
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[doc = r#"raw "doc""#]
pub struct EscapedNames {
    /** Field doc. */
    #[vorna(rename = r"back\slash")]
    pub a: u8,
    #[vorna(rename = "quo\"te")]
    pub b: u8,
    #[vorna(rename = r#"raw"hash"#)]
    pub c: u8,
    #[vorna(rename = "caf\u{e9}")]
    pub d: u8,
    #[vorna(rename = "new\nline")]
    pub e: u8,
}

/// Deprecated items, fields and variants; split derive attributes with tool
/// attributes between them.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Deprecations {
    #[deprecated]
    pub old: u8,
    pub new: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[deprecated(note = "use the new API")]
pub struct OldApi {
    pub a: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub enum Migration {
    #[deprecated]
    Old,
    New(u8),
}

#[derive(Serialize)]
#[vorna(rename_all = "UPPERCASE")]
#[derive(Deserialize, Debug, PartialEq)]
#[must_use]
#[rustfmt::skip]
pub struct Split {
    #[rustfmt::skip]
    pub a: u8,
}

/// Borrows for the whole program: the impl is for `'static` input only.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub struct Interned {
    pub name: &'static str,
    pub alias: Option<&'static str>,
}

/// An uninhabited enum, as crates use for impossible states.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
pub enum Never {}

#[test]
fn less_common_syntax() {
    round_trip(&Pair(1u8, 2), "[1,2]");
    round_trip(&Trailing(1u8), "1");
    let json = r#"{"text":"x","value":1}"#;
    let attrs: ParamAttrs<'_, u8> = vorna_json::from_str(json).unwrap();
    assert_eq!(
        attrs,
        ParamAttrs {
            text: "x",
            value: 1
        }
    );
    round_trip(&Trivial { a: 1 }, r#"{"a":1}"#);
    let defaults: Defaults<'static> = Defaults {
        marker: PhantomData,
        nested: vec![vec![1]],
        grid: [[1, 2], [3, 4]],
        single: (5,),
    };
    round_trip(
        &defaults,
        r#"{"nested":[[1]],"grid":[[1,2],[3,4]],"single":[5]}"#,
    );
    round_trip(
        &Collection::<Vec<u8>, fn(&u8) -> &u8> {
            items: vec![1],
            map: PhantomData,
        },
        r#"{"items":[1]}"#,
    );
    round_trip(
        &Cursor::<Counter, String> {
            first: 7,
            label: "l".into(),
            iter: PhantomData,
        },
        r#"{"first":7,"label":"l"}"#,
    );

    let json = r#"{"by_macro":[1],"turbofish":[null,2],"absolute":"a","qualified":3}"#;
    let exotic: Exotic<'_, u8> = vorna_json::from_str(json).unwrap();
    assert!(exotic.callback.is_none());
    assert_eq!(vorna_json::to_string(&exotic).unwrap(), json);

    round_trip(
        &SelfPaths {
            assoc: 'c',
            sized: [4, 5],
        },
        r#"{"assoc":"c","sized":[4,5]}"#,
    );
    round_trip(
        &[Flags::Neg, Flags::Shift, Flags::Hex, Flags::Derived],
        r#"["Neg","Shift","Hex","Derived"]"#,
    );
    assert_eq!(Flags::Derived as i32, 9);
    round_trip(
        &vec![Opcode::Push(1), Opcode::Jump { to: 2 }, Opcode::Halt],
        r#"[{"Push":1},{"Jump":{"to":2}},"Halt"]"#,
    );
    round_trip(&Row(1, 0, 2), "[1,2]");
    assert_tokens(
        &Row(1, 0, 2),
        &tuple_struct_of("Row", 2, &[Token::U8(1), Token::U16(2)]),
    );
    round_trip(&NewtypeComma(1), "1");
    round_trip(
        &Café {
            naïve: 1,
            名前: "n".into(),
        },
        r#"{"naïve":1,"名前":"n"}"#,
    );
    round_trip(
        &EscapedNames {
            a: 1,
            b: 2,
            c: 3,
            d: 4,
            e: 5,
        },
        r#"{"back\\slash":1,"quo\"te":2,"raw\"hash":3,"café":4,"new\nline":5}"#,
    );
    #[allow(deprecated)]
    {
        round_trip(&Deprecations { old: 1, new: 2 }, r#"{"old":1,"new":2}"#);
        round_trip(&OldApi { a: 1 }, r#"{"a":1}"#);
        round_trip(
            &vec![Migration::Old, Migration::New(1)],
            r#"["Old",{"New":1}]"#,
        );
    }
    round_trip(&Split { a: 1 }, r#"{"A":1}"#);
    let interned: Interned = vorna_json::from_str(r#"{"name":"n","alias":null}"#).unwrap();
    assert_eq!(
        interned,
        Interned {
            name: "n",
            alias: None
        }
    );
    assert!(vorna_json::from_str::<Never>(r#""Any""#).is_err());
}

/// The generated code names everything through the runtime: a module that
/// shadows the prelude and the runtime's trait names, and glob-imports
/// variants called `Some`, `None`, `Ok` and `Err`, still derives.
pub mod shadowed {
    #![allow(dead_code, non_snake_case)]

    use vorna_derive::{Deserialize, Serialize};

    pub type Result<T> = std::result::Result<T, Error>;
    #[derive(Debug, PartialEq)]
    pub struct Error;
    pub struct Formatter;
    pub struct Box;
    pub struct Vec;
    pub struct String;
    pub struct PhantomData;
    pub struct Default;
    pub struct Into;
    pub struct From;
    pub struct Value;
    pub struct Content;
    pub trait Visitor {}
    pub trait Deserializer {}
    pub trait Serializer {}
    pub trait SeqAccess {}
    pub trait MapAccess {}
    pub use self::Outcome::*;
    pub fn Ok() {}

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub enum Outcome {
        Some(u8),
        None,
        Ok(u8),
        Err { message: std::string::String },
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t", content = "c")]
    pub enum Adjacent {
        Some(u8),
        None,
        Err { e: u8 },
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t")]
    pub enum Internal {
        Some { x: u8 },
        None,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub enum Untagged {
        Some(u8),
        None,
    }

    /// Parameter names that generated code must not take for its own.
    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Record<S, D, E, V, A, M> {
        pub s: S,
        pub d: D,
        pub e: E,
        pub v: V,
        pub a: A,
        #[vorna(default)]
        pub m: std::option::Option<M>,
        pub outcome: Outcome,
        #[vorna(flatten)]
        pub rest: std::collections::BTreeMap<std::string::String, u8>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Two(pub u8, pub std::option::Option<u8>);
}

#[test]
fn prelude_and_runtime_names_shadowed_by_the_user() {
    use shadowed::{Adjacent, Internal, Outcome, Record, Two, Untagged};

    round_trip(
        &vec![
            Outcome::Some(1),
            Outcome::None,
            Outcome::Ok(2),
            Outcome::Err {
                message: "m".into(),
            },
        ],
        r#"[{"Some":1},"None",{"Ok":2},{"Err":{"message":"m"}}]"#,
    );
    round_trip(
        &vec![Adjacent::Some(1), Adjacent::None, Adjacent::Err { e: 1 }],
        r#"[{"t":"Some","c":1},{"t":"None"},{"t":"Err","c":{"e":1}}]"#,
    );
    round_trip(
        &vec![Internal::Some { x: 1 }, Internal::None],
        r#"[{"t":"Some","x":1},{"t":"None"}]"#,
    );
    round_trip(&vec![Untagged::Some(1), Untagged::None], "[1,null]");
    round_trip(
        &Record {
            s: 1u8,
            d: 2u8,
            e: 3u8,
            v: 4u8,
            a: 5u8,
            m: Some(6u8),
            outcome: Outcome::None,
            rest: BTreeMap::from([("z".to_string(), 9)]),
        },
        r#"{"s":1,"d":2,"e":3,"v":4,"a":5,"m":6,"outcome":"None","z":9}"#,
    );
    round_trip(&Two(1, None), "[1,null]");
}

/// Macro fragments in every place a derive input can hold them: a whole
/// `$i:item`, a `$l:literal` as an attribute value, an `$e:expr` as an array
/// length and a discriminant, forwarded attribute tokens, and generic
/// parameters passed as identifiers.
macro_rules! derive_all {
    ($i:item) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        $i
    };
}

derive_all! {
    pub struct FromItem { pub a: u8 }
}

macro_rules! tagged_node {
    ($name:ident, $field:ident: $t:ty = $wire:literal, $n:expr, $tag:literal) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        #[vorna(tag = $tag)]
        pub enum $name {
            Node {
                #[vorna(rename = $wire)]
                $field: $t,
                window: [u8; $n],
                kids: Vec<Self>,
            },
        }
    };
}

tagged_node!(Fragments, value: u32 = "wire-name", 1 + 1, "kind");

macro_rules! generic {
    ($name:ident < $($p:ident),* > { $($f:ident: $t:ty),* }) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        pub struct $name<$($p),*> { $(pub $f: $t),* }
    };
}

generic!(Generated<A, B> { a: A, b: Vec<B>, next: Option<Box<Self>> });

macro_rules! forwarded {
    ($($args:tt)*) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        #[vorna($($args)*)]
        pub struct Forwarded { pub some_field: u8 }
    };
}

forwarded!(rename_all = "SCREAMING-KEBAB-CASE", deny_unknown_fields);

macro_rules! discriminants {
    ($($v:ident = $e:expr),*) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        #[repr(u8)]
        pub enum Discriminants { $($v = $e),* }
    };
}

discriminants!(One = 1, Five = 2 + 3);

#[test]
fn macro_fragments_in_derive_input() {
    round_trip(&FromItem { a: 1 }, r#"{"a":1}"#);
    round_trip(
        &Fragments::Node {
            value: 1,
            window: [1, 2],
            kids: vec![],
        },
        r#"{"kind":"Node","wire-name":1,"window":[1,2],"kids":[]}"#,
    );
    round_trip(
        &Generated::<u8, u8> {
            a: 1,
            b: vec![],
            next: None,
        },
        r#"{"a":1,"b":[],"next":null}"#,
    );
    round_trip(&Forwarded { some_field: 1 }, r#"{"SOME-FIELD":1}"#);
    assert!(vorna_json::from_str::<Forwarded>(r#"{"SOME-FIELD":1,"x":2}"#).is_err());
    round_trip(&Discriminants::Five, r#""Five""#);
}

// ---------------------------------------------------------------------------
// Whole models
// ---------------------------------------------------------------------------

/// A package manifest: kebab-case keys, optional and defaulted fields, and
/// dependencies that are either a version text or a detailed table.
pub mod manifest {
    use std::collections::BTreeMap;

    use vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(rename_all = "kebab-case", deny_unknown_fields)]
    pub struct Manifest {
        pub package: Package,
        #[vorna(default, skip_serializing_if = "BTreeMap::is_empty")]
        pub dependencies: BTreeMap<String, Dependency>,
        #[vorna(default, skip_serializing_if = "BTreeMap::is_empty")]
        pub dev_dependencies: BTreeMap<String, Dependency>,
        #[vorna(default, skip_serializing_if = "Option::is_none")]
        pub lib: Option<Target>,
        #[vorna(default, rename = "bin", skip_serializing_if = "Vec::is_empty")]
        pub bins: Vec<Target>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(rename_all = "kebab-case")]
    pub struct Package {
        pub name: String,
        pub version: String,
        #[vorna(default = "default_edition")]
        pub edition: String,
        #[vorna(default, skip_serializing_if = "Vec::is_empty")]
        pub authors: Vec<String>,
        #[vorna(skip_serializing_if = "Option::is_none")]
        pub rust_version: Option<String>,
        #[vorna(default = "yes", skip_serializing_if = "is_true")]
        pub publish: bool,
    }

    fn default_edition() -> String {
        "2015".into()
    }
    fn yes() -> bool {
        true
    }
    fn is_true(b: &bool) -> bool {
        *b
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub enum Dependency {
        Simple(String),
        Detailed(DetailedDependency),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq, Default)]
    #[vorna(rename_all = "kebab-case", default)]
    pub struct DetailedDependency {
        #[vorna(skip_serializing_if = "Option::is_none")]
        pub version: Option<String>,
        #[vorna(skip_serializing_if = "Option::is_none")]
        pub path: Option<String>,
        #[vorna(skip_serializing_if = "Vec::is_empty")]
        pub features: Vec<String>,
        #[vorna(skip_serializing_if = "Option::is_none")]
        pub default_features: Option<bool>,
        #[vorna(skip_serializing_if = "std::ops::Not::not")]
        pub optional: bool,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(rename_all = "kebab-case")]
    pub struct Target {
        pub name: Option<String>,
        #[vorna(default)]
        pub path: Option<String>,
        #[vorna(default, alias = "proc_macro")]
        pub proc_macro: bool,
    }
}

/// JSON-RPC: an envelope flattening an adjacently tagged request, internally
/// tagged messages, untagged ids and responses.
pub mod rpc {
    use std::collections::BTreeMap;

    use vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
    #[vorna(untagged)]
    pub enum Id {
        Number(u64),
        Text(String),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(
        tag = "method",
        content = "params",
        rename_all = "camelCase",
        rename_all_fields = "camelCase"
    )]
    pub enum Request {
        Initialize {
            process_id: Option<u32>,
            #[vorna(rename = "rootUri")]
            root: String,
        },
        Shutdown,
        #[vorna(rename = "textDocument/didOpen")]
        DidOpen(TextDocument),
        Ping(u64, u64),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(rename_all = "camelCase")]
    pub struct TextDocument {
        pub uri: String,
        pub language_id: String,
        pub version: i32,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Envelope<T> {
        pub jsonrpc: Version,
        #[vorna(skip_serializing_if = "Option::is_none", default)]
        pub id: Option<Id>,
        #[vorna(flatten)]
        pub body: T,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub enum Version {
        #[vorna(rename = "2.0")]
        V2,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "kind", rename_all = "snake_case")]
    pub enum Message {
        Request {
            id: Id,
            method: String,
        },
        Notification(Notice),
        Error {
            code: i64,
            message: String,
            #[vorna(default)]
            data: Option<String>,
        },
        Ack,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Notice {
        pub method: String,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub enum Response {
        Ok {
            id: Id,
            result: BTreeMap<String, u32>,
        },
        Err {
            id: Option<Id>,
            error: RpcError,
        },
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct RpcError {
        pub code: i32,
        pub message: String,
    }
}

/// A geometry library: generic points with a default coordinate type, tuple
/// structs, newtypes, a transparent angle and a GeoJSON-like tagged enum.
pub mod geometry {
    use vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy, Default)]
    pub struct Point<T = f64> {
        pub x: T,
        pub y: T,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy)]
    pub struct Vector3<T>(pub T, pub T, pub T);

    #[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy)]
    pub struct Meters(pub f64);

    #[derive(Serialize, Deserialize, Debug, PartialEq, Clone, Copy)]
    #[vorna(transparent)]
    pub struct Radians {
        pub value: f32,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "type")]
    pub enum Geometry<T = f64> {
        Point { coordinates: Point<T> },
        LineString { coordinates: Vec<Point<T>> },
        Polygon { coordinates: Vec<Vec<Point<T>>> },
        Collection { geometries: Vec<Geometry<T>> },
        Circle(Circle<T>),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Circle<T> {
        pub center: Point<T>,
        pub radius: Meters,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Unit;

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct BoundingBox<T>(pub Point<T>, pub Point<T>);
}

/// A chat event stream: internally tagged events with a catch-all variant,
/// unknown keys kept in a flattened map, optional keys left out when empty.
pub mod chat {
    use std::collections::BTreeMap;

    use vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "type", rename_all = "snake_case")]
    pub enum Event {
        MessageCreated(ChatMessage),
        UserJoined {
            user: User,
            #[vorna(default)]
            invited_by: Option<User>,
        },
        Typing {
            channel: String,
        },
        #[vorna(other)]
        Unknown,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct ChatMessage {
        pub id: String,
        pub text: String,
        #[vorna(skip_serializing_if = "Option::is_none", default)]
        pub edited_at: Option<u64>,
        #[vorna(default, skip_serializing_if = "Vec::is_empty")]
        pub attachments: Vec<Attachment>,
        #[vorna(flatten)]
        pub extra: BTreeMap<String, String>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Attachment {
        pub url: String,
        #[vorna(rename = "type")]
        pub kind: String,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct User {
        pub id: u64,
        #[vorna(rename = "display_name", alias = "name")]
        pub name: String,
        #[vorna(skip_serializing_if = "Option::is_none")]
        pub avatar: Option<String>,
        #[vorna(flatten)]
        pub profile: Profile,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq, Default)]
    pub struct Profile {
        #[vorna(default)]
        pub bot: bool,
        #[vorna(default)]
        pub locale: Option<String>,
    }
}

/// A log record read from JSON without copying its strings.
pub mod log {
    use std::borrow::Cow;
    use std::collections::BTreeMap;

    use vorna_derive::{Deserialize, Serialize};

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct LogRecord<'a> {
        pub level: &'a str,
        pub target: &'a str,
        #[vorna(borrow)]
        pub message: Cow<'a, str>,
        pub module: Option<&'a str>,
        #[vorna(borrow)]
        pub fields: BTreeMap<&'a str, &'a str>,
        #[vorna(borrow)]
        pub tags: Vec<&'a str>,
        pub line: u32,
    }

    /// The same borrows through a flattened map and tagged enums, whose
    /// content is buffered before it is read.
    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Entry<'a> {
        pub msg: &'a str,
        #[vorna(flatten, borrow)]
        pub extra: BTreeMap<&'a str, &'a str>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "level")]
    pub enum Line<'a> {
        Info { msg: &'a str },
        Warn(#[vorna(borrow)] Inner<'a>),
    }
    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    pub struct Inner<'a> {
        pub code: &'a str,
        #[vorna(borrow)]
        pub why: Cow<'a, str>,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    pub enum Un<'a> {
        S(&'a str),
        N(u8),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "t", content = "c")]
    pub enum Adj<'a> {
        S(&'a str),
        C {
            #[vorna(borrow)]
            c: Cow<'a, str>,
        },
    }
}

#[test]
fn package_manifest() {
    use manifest::*;

    let json = r#"{"package":{"name":"demo","version":"0.1.0","authors":["A"],"rust-version":"1.70","publish":false},"dependencies":{"log":"0.4","local":{"path":"../local","features":["std"],"default-features":false,"optional":true}},"dev-dependencies":{"x":{}},"bin":[{"name":"d","proc_macro":true}]}"#;
    let m: Manifest = vorna_json::from_str(json).unwrap();
    assert_eq!(m.package.edition, "2015");
    assert_eq!(m.dependencies["log"], Dependency::Simple("0.4".into()));
    assert_eq!(
        m.dev_dependencies["x"],
        Dependency::Detailed(DetailedDependency::default())
    );
    assert!(m.bins[0].proc_macro);
    let back = vorna_json::to_string(&m).unwrap();
    assert_eq!(
        back,
        r#"{"package":{"name":"demo","version":"0.1.0","edition":"2015","authors":["A"],"rust-version":"1.70","publish":false},"dependencies":{"local":{"path":"../local","features":["std"],"default-features":false,"optional":true},"log":"0.4"},"dev-dependencies":{"x":{}},"bin":[{"name":"d","path":null,"proc-macro":true}]}"#
    );
    let again: Manifest = vorna_json::from_str(&back).unwrap();
    assert_eq!(again, m);
    let e = vorna_json::from_str::<Manifest>(
        r#"{"package":{"name":"a","version":"1"},"workspace":{}}"#,
    )
    .unwrap_err();
    assert!(
        e.to_string()
            .contains("unknown field `workspace`, expected one of"),
        "{e}"
    );
    let e = vorna_json::from_str::<Manifest>(
        r#"{"package":{"name":"a","version":"1"},"dependencies":{"x":1}}"#,
    )
    .unwrap_err();
    assert!(
        e.to_string()
            .contains("data did not match any variant of untagged enum Dependency"),
        "{e}"
    );
}

#[test]
fn json_rpc_messages() {
    use rpc::*;

    round_trip(
        &Envelope {
            jsonrpc: Version::V2,
            id: Some(Id::Number(1)),
            body: Request::Initialize {
                process_id: None,
                root: "file:///".into(),
            },
        },
        r#"{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"processId":null,"rootUri":"file:///"}}"#,
    );
    round_trip(
        &Envelope {
            jsonrpc: Version::V2,
            id: None,
            body: Request::Shutdown,
        },
        r#"{"jsonrpc":"2.0","method":"shutdown"}"#,
    );
    round_trip(
        &Envelope {
            jsonrpc: Version::V2,
            id: Some(Id::Text("a".into())),
            body: Request::DidOpen(TextDocument {
                uri: "u".into(),
                language_id: "rust".into(),
                version: 1,
            }),
        },
        r#"{"jsonrpc":"2.0","id":"a","method":"textDocument/didOpen","params":{"uri":"u","languageId":"rust","version":1}}"#,
    );
    round_trip(&Request::Ping(1, 2), r#"{"method":"ping","params":[1,2]}"#);
    // content before tag
    let r: Request = vorna_json::from_str(r#"{"params":[3,4],"method":"ping"}"#).unwrap();
    assert_eq!(r, Request::Ping(3, 4));
    round_trip(
        &Message::Request {
            id: Id::Number(3),
            method: "m".into(),
        },
        r#"{"kind":"request","id":3,"method":"m"}"#,
    );
    round_trip(
        &Message::Notification(Notice { method: "n".into() }),
        r#"{"kind":"notification","method":"n"}"#,
    );
    round_trip(
        &Message::Error {
            code: -32600,
            message: "bad".into(),
            data: None,
        },
        r#"{"kind":"error","code":-32600,"message":"bad","data":null}"#,
    );
    round_trip(&Message::Ack, r#"{"kind":"ack"}"#);
    let m: Message = vorna_json::from_str(r#"{"code":1,"message":"x","kind":"error"}"#).unwrap();
    assert_eq!(
        m,
        Message::Error {
            code: 1,
            message: "x".into(),
            data: None
        }
    );
    round_trip(
        &Response::Ok {
            id: Id::Number(1),
            result: BTreeMap::from([("a".into(), 1)]),
        },
        r#"{"id":1,"result":{"a":1}}"#,
    );
    round_trip(
        &Response::Err {
            id: None,
            error: RpcError {
                code: 1,
                message: "m".into(),
            },
        },
        r#"{"id":null,"error":{"code":1,"message":"m"}}"#,
    );
    let e = vorna_json::from_str::<Envelope<Request>>(r#"{"jsonrpc":"1.0","method":"shutdown"}"#)
        .unwrap_err();
    assert!(
        e.to_string()
            .contains("unknown variant `1.0`, expected `2.0`"),
        "{e}"
    );
}

#[test]
fn geometry_types() {
    use geometry::*;

    round_trip(&Point { x: 1.5, y: -2.0 }, r#"{"x":1.5,"y":-2.0}"#);
    round_trip(&Point::<i32> { x: 1, y: 2 }, r#"{"x":1,"y":2}"#);
    round_trip(&Vector3(1u8, 2, 3), "[1,2,3]");
    round_trip(&Meters(2.5), "2.5");
    round_trip(&Radians { value: 0.5 }, "0.5");
    round_trip(&Unit, "null");
    round_trip(
        &BoundingBox(Point { x: 0, y: 0 }, Point { x: 1, y: 1 }),
        r#"[{"x":0,"y":0},{"x":1,"y":1}]"#,
    );
    let g: Geometry = Geometry::Collection {
        geometries: vec![
            Geometry::Point {
                coordinates: Point { x: 1.0, y: 2.0 },
            },
            Geometry::LineString {
                coordinates: vec![Point::default()],
            },
            Geometry::Polygon {
                coordinates: vec![vec![]],
            },
            Geometry::Circle(Circle {
                center: Point::default(),
                radius: Meters(1.0),
            }),
        ],
    };
    round_trip(
        &g,
        r#"{"type":"Collection","geometries":[{"type":"Point","coordinates":{"x":1.0,"y":2.0}},{"type":"LineString","coordinates":[{"x":0.0,"y":0.0}]},{"type":"Polygon","coordinates":[[]]},{"type":"Circle","center":{"x":0.0,"y":0.0},"radius":1.0}]}"#,
    );
}

#[test]
fn chat_events() {
    use chat::*;

    let msg = Event::MessageCreated(ChatMessage {
        id: "m1".into(),
        text: "hi".into(),
        edited_at: None,
        attachments: vec![],
        extra: BTreeMap::from([("client".into(), "web".into())]),
    });
    round_trip(
        &msg,
        r#"{"type":"message_created","id":"m1","text":"hi","client":"web"}"#,
    );
    let msg = Event::MessageCreated(ChatMessage {
        id: "m1".into(),
        text: "hi".into(),
        edited_at: Some(5),
        attachments: vec![Attachment {
            url: "u".into(),
            kind: "image".into(),
        }],
        extra: BTreeMap::new(),
    });
    round_trip(
        &msg,
        r#"{"type":"message_created","id":"m1","text":"hi","edited_at":5,"attachments":[{"url":"u","type":"image"}]}"#,
    );
    let j = Event::UserJoined {
        user: User {
            id: 1,
            name: "n".into(),
            avatar: None,
            profile: Profile {
                bot: true,
                locale: None,
            },
        },
        invited_by: None,
    };
    round_trip(
        &j,
        r#"{"type":"user_joined","user":{"id":1,"display_name":"n","bot":true,"locale":null},"invited_by":null}"#,
    );
    let e: Event =
        vorna_json::from_str(r#"{"type":"user_joined","user":{"id":1,"name":"old"}}"#).unwrap();
    assert!(
        matches!(e, Event::UserJoined { ref user, invited_by: None } if user.name == "old" && !user.profile.bot)
    );
    let e: Event = vorna_json::from_str(r#"{"type":"reaction_added","emoji":"x"}"#).unwrap();
    assert_eq!(e, Event::Unknown);
    round_trip(
        &Event::Typing {
            channel: "c".into(),
        },
        r#"{"type":"typing","channel":"c"}"#,
    );
}

#[test]
fn log_record_borrows_from_the_json_text() {
    use log::*;

    let json = r#"{"level":"INFO","target":"app::db","message":"connected","module":null,"fields":{"host":"h","port":"5432"},"tags":["a","b"],"line":42}"#;
    let r: LogRecord<'_> = vorna_json::from_str(json).unwrap();
    let range = json.as_bytes().as_ptr_range();
    for s in [r.level, r.target, r.fields["host"], r.tags[1]] {
        assert!(range.contains(&s.as_ptr()), "{s} copied");
    }
    assert!(matches!(r.message, Cow::Borrowed("connected")));
    let r2: LogRecord<'_> = vorna_json::from_str(r#"{"level":"I","target":"t","message":"a\nb","module":"m","fields":{},"tags":[],"line":1}"#).unwrap();
    assert!(matches!(r2.message, Cow::Owned(ref s) if s == "a\nb"));
    assert_eq!(vorna_json::to_string(&r).unwrap(), json);
}

#[test]
fn borrows_survive_flatten_and_tagged_enums() {
    use log::*;

    let j = r#"{"msg":"m","host":"h"}"#;
    let r = vorna_json::from_str::<Entry>(j).unwrap();
    let range = j.as_bytes().as_ptr_range();
    assert!(range.contains(&r.extra["host"].as_ptr()));
    assert_eq!(vorna_json::to_string(&r).unwrap(), j);
    let j = r#"[{"level":"Info","msg":"m"},{"level":"Warn","code":"c","why":"w"}]"#;
    let r = vorna_json::from_str::<Vec<Line>>(j).unwrap();
    let range = j.as_bytes().as_ptr_range();
    match &r[0] {
        Line::Info { msg } => assert!(range.contains(&msg.as_ptr())),
        _ => panic!(),
    }
    match &r[1] {
        Line::Warn(i) => {
            assert!(range.contains(&i.code.as_ptr()));
            assert!(matches!(i.why, Cow::Borrowed(_)));
        }
        _ => panic!(),
    }
    assert_eq!(vorna_json::to_string(&r).unwrap(), j);
    let j = r#"["s",1]"#;
    let r = vorna_json::from_str::<Vec<Un>>(j).unwrap();
    assert_eq!(r, vec![Un::S("s"), Un::N(1)]);
    let j = r#"[{"t":"S","c":"s"},{"c":{"c":"x"},"t":"C"}]"#;
    let r = vorna_json::from_str::<Vec<Adj>>(j).unwrap();
    let range = j.as_bytes().as_ptr_range();
    match &r[0] {
        Adj::S(s) => assert!(range.contains(&s.as_ptr())),
        _ => panic!(),
    }
    match &r[1] {
        Adj::C {
            c: Cow::Borrowed(s),
        } => assert!(range.contains(&s.as_ptr())),
        x => panic!("{x:?}"),
    }
}
