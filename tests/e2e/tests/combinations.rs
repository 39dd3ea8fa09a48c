//! Serialize derives on items as users combine them: several attributes on
//! one generic item, raw identifiers, doc comments, `cfg_attr`, items built
//! by `macro_rules!` from fragments, and a runtime reached through a
//! re-export.
//!
//! Fields that no serializer reads would be dead code of the test itself:
//! their items allow it, which does not reach the generated implementations,
//! so a warning in generated code still fails the build.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use vorna::Serializer;
use vorna_derive::Serialize;
use vorna_test::{assert_ser_tokens, assert_ser_tokens_error, Token};

/// Stands for a type that cannot be serialized: a field of this type only
/// compiles when the derive leaves it alone and infers no bound for it.
struct Opaque;

fn is_zero(n: &u8) -> bool {
    *n == 0
}

/// A generic enum whose type parameter `U` appears only in skipped fields,
/// with flattened fields, under each representation. `U = Opaque` compiles
/// only if no `U: Serialize` bound is inferred.
macro_rules! generic_flatten_and_skip {
    ($name:ident $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        #[allow(dead_code)]
        enum $name<T, U> {
            Flat {
                #[vorna(flatten)]
                extra: BTreeMap<&'static str, T>,
                #[vorna(skip_serializing)]
                hidden: U,
                #[vorna(skip_serializing_if = "is_zero")]
                n: u8,
            },
            Plain {
                #[vorna(skip)]
                hidden: U,
                value: T,
            },
            Skipped(#[vorna(skip_serializing)] U),
        }
    };
}

generic_flatten_and_skip!(GenExternal);
generic_flatten_and_skip!(GenInternal, tag = "t");
generic_flatten_and_skip!(GenAdjacent, tag = "t", content = "c");
generic_flatten_and_skip!(GenUntagged, untagged);

/// The entries of a flattened map of one entry `k = 1u16`.
fn extra() -> BTreeMap<&'static str, u16> {
    BTreeMap::from([("k", 1)])
}

#[test]
fn generic_enums_with_flatten_and_skip() {
    let flat_entries = [Token::Str("k"), Token::U16(1), Token::Str("n"), Token::U8(5)];

    // Externally tagged: the flattened variant is a newtype variant holding a
    // map; the skipped newtype variant is a unit variant.
    let mut tokens = vec![
        Token::NewtypeVariant {
            name: "GenExternal",
            variant: "Flat",
        },
        Token::Map { len: None },
    ];
    tokens.extend(flat_entries);
    tokens.push(Token::MapEnd);
    assert_ser_tokens(
        &GenExternal::<u16, Opaque>::Flat {
            extra: extra(),
            hidden: Opaque,
            n: 5,
        },
        &tokens,
    );
    assert_ser_tokens(
        &GenExternal::<u16, Opaque>::Plain {
            hidden: Opaque,
            value: 3,
        },
        &[
            Token::StructVariant {
                name: "GenExternal",
                variant: "Plain",
                len: 1,
            },
            Token::Str("value"),
            Token::U16(3),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &GenExternal::<u16, Opaque>::Skipped(Opaque),
        &[Token::UnitVariant {
            name: "GenExternal",
            variant: "Skipped",
        }],
    );

    // Internally tagged: the tag entry comes first; the predicate drops `n`.
    assert_ser_tokens(
        &GenInternal::<u16, Opaque>::Flat {
            extra: extra(),
            hidden: Opaque,
            n: 0,
        },
        &[
            Token::Map { len: None },
            Token::Str("t"),
            Token::Str("Flat"),
            Token::Str("k"),
            Token::U16(1),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(
        &GenInternal::<u16, Opaque>::Skipped(Opaque),
        &[
            Token::Struct {
                name: "GenInternal",
                len: 1,
            },
            Token::Str("t"),
            Token::Str("Skipped"),
            Token::StructEnd,
        ],
    );

    // Adjacently tagged: the content of the flattened variant is a map.
    let mut tokens = vec![
        Token::Struct {
            name: "GenAdjacent",
            len: 2,
        },
        Token::Str("t"),
        Token::UnitVariant {
            name: "GenAdjacent",
            variant: "Flat",
        },
        Token::Str("c"),
        Token::Map { len: None },
    ];
    tokens.extend(flat_entries);
    tokens.extend([Token::MapEnd, Token::StructEnd]);
    assert_ser_tokens(
        &GenAdjacent::<u16, Opaque>::Flat {
            extra: extra(),
            hidden: Opaque,
            n: 5,
        },
        &tokens,
    );
    assert_ser_tokens(
        &GenAdjacent::<u16, Opaque>::Plain {
            hidden: Opaque,
            value: 3,
        },
        &[
            Token::Struct {
                name: "GenAdjacent",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "GenAdjacent",
                variant: "Plain",
            },
            Token::Str("c"),
            Token::Struct {
                name: "Plain",
                len: 1,
            },
            Token::Str("value"),
            Token::U16(3),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );

    // Untagged: the map alone, and the unit value.
    let mut tokens = vec![Token::Map { len: None }];
    tokens.extend(flat_entries);
    tokens.push(Token::MapEnd);
    assert_ser_tokens(
        &GenUntagged::<u16, Opaque>::Flat {
            extra: extra(),
            hidden: Opaque,
            n: 5,
        },
        &tokens,
    );
    assert_ser_tokens(&GenUntagged::<u16, Opaque>::Skipped(Opaque), &[Token::Unit]);
}

/// A remote generic type with private fields, read through getters; the
/// mirror names the remote type without arguments, so its own parameters
/// reach the function's parameter type.
#[derive(Serialize)]
#[vorna(
    remote = "remote_helper::Labelled",
    rename_all = "camelCase",
    bound = "T: Clone + vorna::Serialize"
)]
struct LabelledDef<T> {
    #[vorna(getter = "remote_helper::Labelled::label_text")]
    label_text: String,
    #[vorna(getter = "remote_helper::Labelled::value")]
    value: T,
    #[vorna(getter = "remote_helper::Labelled::count", skip_serializing_if = "is_zero")]
    count: u8,
}

/// The same mirror as a tuple struct, and a newtype mirror of one getter.
#[derive(Serialize)]
#[vorna(remote = "remote_helper::Labelled", bound = "T: Clone + vorna::Serialize")]
struct LabelledTupleDef<T>(
    #[vorna(getter = "remote_helper::Labelled::label_text")] String,
    #[vorna(getter = "remote_helper::Labelled::value")] T,
);

#[derive(Serialize)]
#[vorna(remote = "remote_helper::Labelled", bound = "T: Clone + vorna::Serialize")]
struct LabelledValueDef<T>(#[vorna(getter = "remote_helper::Labelled::value")] T);

#[derive(Serialize)]
struct LabelledHolder<T: Clone + vorna::Serialize> {
    #[vorna(with = "LabelledDef")]
    named: remote_helper::Labelled<T>,
    #[vorna(with = "LabelledTupleDef")]
    tuple: remote_helper::Labelled<T>,
    #[vorna(with = "LabelledValueDef")]
    newtype: remote_helper::Labelled<T>,
}

#[test]
fn remote_generic_types_with_getters() {
    let value = remote_helper::Labelled::new("x", 7u32, 0);
    assert_ser_tokens(
        &LabelledHolder {
            named: value.clone(),
            tuple: value.clone(),
            newtype: value,
        },
        &[
            Token::Struct {
                name: "LabelledHolder",
                len: 3,
            },
            Token::Str("named"),
            Token::Struct {
                name: "LabelledDef",
                len: 2,
            },
            Token::Str("labelText"),
            Token::Str("x"),
            Token::Str("value"),
            Token::U32(7),
            Token::StructEnd,
            Token::Str("tuple"),
            Token::TupleStruct {
                name: "LabelledTupleDef",
                len: 2,
            },
            Token::Str("x"),
            Token::U32(7),
            Token::TupleStructEnd,
            Token::Str("newtype"),
            Token::NewtypeStruct {
                name: "LabelledValueDef",
            },
            Token::U32(7),
            Token::StructEnd,
        ],
    );
}

/// `with = "module"` on variants: the module's `serialize` receives the
/// variant's fields, in every representation.
mod pair_as_sum {
    use vorna::Serializer;

    pub fn serialize<S: Serializer>(a: &u8, b: &u8, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_u16(u16::from(*a) + u16::from(*b))
    }
}

mod unit_as_text {
    use vorna::Serializer;

    pub fn serialize<S: Serializer>(serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str("unit")
    }
}

mod number_as_text {
    use vorna::Serializer;

    pub fn serialize<S: Serializer>(n: &u8, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str(&n.to_string())
    }
}

macro_rules! variant_with_module {
    ($name:ident, [$($pair:tt)*] $(, $($repr:tt)+)?) => {
        #[derive(Serialize)]
        $(#[vorna($($repr)+)])?
        enum $name {
            $($pair)*
            #[vorna(with = "pair_as_sum")]
            Named { a: u8, b: u8 },
            #[vorna(with = "unit_as_text")]
            Unit,
            #[vorna(with = "number_as_text")]
            Newtype(u8),
        }
    };
    ($name:ident $(, $($repr:tt)+)?) => {
        variant_with_module!($name, [#[vorna(with = "pair_as_sum")] Pair(u8, u8),] $(, $($repr)+)?);
    };
}

variant_with_module!(WithExternal);
variant_with_module!(WithInternal, [], tag = "t");
variant_with_module!(WithAdjacent, tag = "t", content = "c");
variant_with_module!(WithUntagged, untagged);

#[test]
fn with_module_on_variants() {
    macro_rules! external {
        ($value:expr, $variant:literal, $content:expr) => {
            assert_ser_tokens(
                &$value,
                &[
                    Token::NewtypeVariant {
                        name: "WithExternal",
                        variant: $variant,
                    },
                    $content,
                ],
            )
        };
    }
    external!(WithExternal::Pair(1, 2), "Pair", Token::U16(3));
    external!(WithExternal::Named { a: 3, b: 4 }, "Named", Token::U16(7));
    external!(WithExternal::Unit, "Unit", Token::Str("unit"));
    external!(WithExternal::Newtype(9), "Newtype", Token::Str("9"));

    // Internally tagged: the runtime's tagged newtype writes the function's
    // output; a number or a string cannot carry the tag.
    assert_ser_tokens_error(
        &WithInternal::Named { a: 1, b: 2 },
        &[],
        "cannot serialize tagged newtype variant WithInternal::Named containing an integer",
    );
    assert_ser_tokens_error(
        &WithInternal::Unit,
        &[],
        "cannot serialize tagged newtype variant WithInternal::Unit containing a string",
    );
    assert_ser_tokens_error(
        &WithInternal::Newtype(9),
        &[],
        "cannot serialize tagged newtype variant WithInternal::Newtype containing a string",
    );

    macro_rules! adjacent {
        ($value:expr, $variant:literal, $content:expr) => {
            assert_ser_tokens(
                &$value,
                &[
                    Token::Struct {
                        name: "WithAdjacent",
                        len: 2,
                    },
                    Token::Str("t"),
                    Token::UnitVariant {
                        name: "WithAdjacent",
                        variant: $variant,
                    },
                    Token::Str("c"),
                    $content,
                    Token::StructEnd,
                ],
            )
        };
    }
    adjacent!(WithAdjacent::Pair(1, 2), "Pair", Token::U16(3));
    adjacent!(WithAdjacent::Named { a: 3, b: 4 }, "Named", Token::U16(7));
    adjacent!(WithAdjacent::Unit, "Unit", Token::Str("unit"));
    adjacent!(WithAdjacent::Newtype(9), "Newtype", Token::Str("9"));

    assert_ser_tokens(&WithUntagged::Pair(1, 2), &[Token::U16(3)]);
    assert_ser_tokens(&WithUntagged::Named { a: 3, b: 4 }, &[Token::U16(7)]);
    assert_ser_tokens(&WithUntagged::Unit, &[Token::Str("unit")]);
    assert_ser_tokens(&WithUntagged::Newtype(9), &[Token::Str("9")]);
}

/// Raw identifiers as the names of the container, variants and fields: the
/// serialized names drop the `r#`, also under a rename rule.
#[derive(Serialize)]
#[allow(non_camel_case_types)]
#[vorna(rename_all_fields = "UPPERCASE")]
enum r#Keywords {
    r#type,
    r#match(u8),
    r#struct { r#fn: u8, r#in_: u8 },
    #[vorna(rename = "r#type")]
    Renamed,
}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
struct r#loop {
    r#type: u8,
    #[vorna(rename = "kind")]
    r#enum: u8,
}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
#[vorna(rename_all = "PascalCase")]
struct r#async(u8, u8);

#[derive(Serialize)]
#[vorna(rename_all = "SCREAMING-KEBAB-CASE", tag = "r#type")]
enum RawInternal {
    r#Self_ { r#where_clause: u8 },
}

#[test]
fn raw_identifiers() {
    assert_ser_tokens(
        &Keywords::r#type,
        &[Token::UnitVariant {
            name: "Keywords",
            variant: "type",
        }],
    );
    assert_ser_tokens(
        &Keywords::r#match(1),
        &[
            Token::NewtypeVariant {
                name: "Keywords",
                variant: "match",
            },
            Token::U8(1),
        ],
    );
    assert_ser_tokens(
        &Keywords::r#struct { r#fn: 1, r#in_: 2 },
        &[
            Token::StructVariant {
                name: "Keywords",
                variant: "struct",
                len: 2,
            },
            Token::Str("FN"),
            Token::U8(1),
            Token::Str("IN_"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(
        &Keywords::Renamed,
        &[Token::UnitVariant {
            name: "Keywords",
            variant: "r#type",
        }],
    );
    assert_ser_tokens(
        &r#loop {
            r#type: 1,
            r#enum: 2,
        },
        &[
            Token::Struct {
                name: "loop",
                len: 2,
            },
            Token::Str("type"),
            Token::U8(1),
            Token::Str("kind"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &r#async(1, 2),
        &[
            Token::TupleStruct {
                name: "async",
                len: 2,
            },
            Token::U8(1),
            Token::U8(2),
            Token::TupleStructEnd,
        ],
    );
    assert_ser_tokens(
        &RawInternal::r#Self_ { r#where_clause: 3 },
        &[
            Token::Struct {
                name: "RawInternal",
                len: 2,
            },
            Token::Str("r#type"),
            Token::Str("SELF-"),
            Token::Str("where_clause"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}

/// Doc comments and other attributes beside the `vorna` ones are passed over
/// on the container, its variants and its fields.
/// A second line.
#[derive(Serialize)]
#[doc = "An attribute doc string."]
#[doc(alias = "Described")]
#[must_use]
#[vorna(rename = "Doc")]
/// A doc comment between two `vorna` attributes.
#[vorna(tag = "kind")]
enum Documented {
    /// A variant.
    #[vorna(rename = "first")]
    /// After the rename.
    #[allow(unused)]
    First {
        /// A field.
        #[vorna(rename = "x")]
        /// After the rename.
        #[allow(clippy::all)]
        a: u8,
    },
}

#[test]
fn doc_comments_and_other_attributes() {
    assert_ser_tokens(
        &Documented::First { a: 1 },
        &[
            Token::Struct { name: "Doc", len: 2 },
            Token::Str("kind"),
            Token::Str("first"),
            Token::Str("x"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
}

/// `cfg_attr` carrying `vorna` attributes on the container and variants,
/// several in one `cfg_attr`, and a false condition that drops them.
#[derive(Serialize)]
#[cfg_attr(all(), vorna(tag = "t", content = "c"), vorna(rename_all = "lowercase"))]
#[cfg_attr(any(), vorna(untagged))]
enum Configured {
    #[cfg_attr(all(), vorna(rename = "one"))]
    #[cfg_attr(any(), vorna(skip_serializing))]
    First(u8),
    #[cfg_attr(all(), vorna(skip_serializing))]
    Second,
    #[cfg(any())]
    Third,
    Fourth {
        #[cfg_attr(all(), vorna(skip_serializing_if = "is_zero"))]
        a: u8,
        #[cfg(any())]
        b: Opaque,
    },
}

#[test]
fn cfg_attr_on_containers_and_variants() {
    assert_ser_tokens(
        &Configured::First(1),
        &[
            Token::Struct {
                name: "Configured",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Configured",
                variant: "one",
            },
            Token::Str("c"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens_error(
        &Configured::Second,
        &[],
        "the enum variant Configured::Second cannot be serialized",
    );
    assert_ser_tokens(
        &Configured::Fourth { a: 0 },
        &[
            Token::Struct {
                name: "Configured",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Configured",
                // The variant index counts only the variants left by `cfg`.
                variant: "fourth",
            },
            Token::Str("c"),
            Token::Struct {
                name: "fourth",
                len: 0,
            },
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

/// Items made by `macro_rules!` from `ident`, `lifetime`, `ty` and `expr`
/// fragments: the types arrive in invisible groups, which the bound
/// inference, the borrowing rules and the `Self` rewrite see through.
macro_rules! from_fragments {
    ($name:ident, $l:lifetime, $param:ident, $t:ty, $text:ty, $len:expr, $field:ident, $variant:ident) => {
        #[derive(Serialize)]
        struct $name<'a, $param> {
            $field: $t,
            text: $text,
            array: [u8; $len],
            children: Vec<Option<Box<$name<'a, $param>>>>,
            phantom: PhantomData<&$l $param>,
        }

        #[derive(Serialize)]
        #[vorna(tag = "kind")]
        #[allow(non_camel_case_types)]
        enum $variant<'a, $param> {
            $field { $field: $t, text: $text },
            $name($t),
        }
    };
}

from_fragments!(Fragments, 'a, T, T, Option<&'a str>, 1 + 1, value, FragmentEnum);

/// A generic transparent struct whose `PhantomData` field comes from a
/// fragment: it is not a candidate, so the other field is forwarded to.
macro_rules! transparent_from_fragments {
    ($name:ident, $t:ty, $phantom:ty) => {
        #[derive(Serialize)]
        #[vorna(transparent)]
        struct $name<T> {
            phantom: $phantom,
            value: $t,
        }
    };
}

transparent_from_fragments!(TransparentFragment, T, PhantomData<T>);

/// `Self` given through a `ty` fragment is rewritten too.
macro_rules! self_from_fragment {
    ($t:ty) => {
        #[derive(Serialize)]
        struct SelfFragment<T> {
            value: T,
            next: Option<Box<$t>>,
        }
    };
}

self_from_fragment!(Self);

#[test]
fn items_from_macro_fragments() {
    assert_ser_tokens(
        &Fragments {
            value: 1u8,
            text: Some("s"),
            array: [1, 2],
            children: vec![None],
            phantom: PhantomData,
        },
        &[
            Token::Struct {
                name: "Fragments",
                len: 5,
            },
            Token::Str("value"),
            Token::U8(1),
            Token::Str("text"),
            Token::Some,
            Token::Str("s"),
            Token::Str("array"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::Str("children"),
            Token::Seq { len: Some(1) },
            Token::None,
            Token::SeqEnd,
            Token::Str("phantom"),
            Token::UnitStruct {
                name: "PhantomData",
            },
            Token::StructEnd,
        ],
    );
    let value: FragmentEnum<'static, u8> = FragmentEnum::value {
        value: 2,
        text: None,
    };
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "FragmentEnum",
                len: 3,
            },
            Token::Str("kind"),
            Token::Str("value"),
            Token::Str("value"),
            Token::U8(2),
            Token::Str("text"),
            Token::None,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens_error(
        &FragmentEnum::<'static, String>::Fragments("x".to_owned()),
        &[],
        "cannot serialize tagged newtype variant FragmentEnum::Fragments containing a string",
    );
    assert_ser_tokens(
        &TransparentFragment {
            phantom: PhantomData,
            value: 4u8,
        },
        &[Token::U8(4)],
    );
    assert_ser_tokens(
        &SelfFragment {
            value: 1u8,
            next: Some(Box::new(SelfFragment {
                value: 2,
                next: None,
            })),
        },
        &[
            Token::Struct {
                name: "SelfFragment",
                len: 2,
            },
            Token::Str("value"),
            Token::U8(1),
            Token::Str("next"),
            Token::Some,
            Token::Struct {
                name: "SelfFragment",
                len: 2,
            },
            Token::Str("value"),
            Token::U8(2),
            Token::Str("next"),
            Token::None,
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

/// The runtime reached through re-exports: a module of this crate, and the
/// crate root with a leading `::`.
mod reexport {
    pub mod nested {
        pub use vorna as runtime;
    }
    pub use self::nested::runtime as rt;
}

#[derive(Serialize)]
#[vorna(crate = "reexport::rt")]
struct ThroughReexport {
    a: u8,
}

#[derive(Serialize)]
#[vorna(crate = "crate::reexport::nested::runtime", tag = "t")]
enum ThroughNestedReexport {
    A { x: u8 },
}

#[derive(Serialize)]
#[vorna(crate = "::vorna", rename = "Absolute")]
struct ThroughAbsolutePath(#[vorna(serialize_with = "number_as_text::serialize")] u8);

#[test]
fn runtime_through_reexports() {
    assert_ser_tokens(
        &ThroughReexport { a: 1 },
        &[
            Token::Struct {
                name: "ThroughReexport",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &ThroughNestedReexport::A { x: 2 },
        &[
            Token::Struct {
                name: "ThroughNestedReexport",
                len: 2,
            },
            Token::Str("t"),
            Token::Str("A"),
            Token::Str("x"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &ThroughAbsolutePath(3),
        &[Token::NewtypeStruct { name: "Absolute" }, Token::Str("3")],
    );
}

/// A serializer argument name is never needed by the test: this keeps the
/// `Serializer` import used in every configuration.
#[allow(dead_code)]
fn serializer_is_used<S: Serializer>(serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

/// Writes any value as a unit.
fn anything_as_unit<T, S: Serializer>(_: &T, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

trait Describe {
    type Out;
}

impl<T> Describe for SelfInHelpers<T> {
    type Out = u8;
}

/// `Self` in field types that the generated helper types repeat (the
/// adjacently tagged content, the flattened struct variant, the
/// serialize-with wrapper): there it must name the enum, not the helper.
#[derive(Serialize)]
#[vorna(tag = "t", content = "c")]
enum SelfInHelpers<T> {
    Leaf(T),
    Pair(Option<Box<Self>>, <Self as Describe>::Out),
    Flat {
        #[vorna(flatten)]
        rest: BTreeMap<&'static str, Self>,
        #[vorna(skip_serializing)]
        callback: Option<fn(&Self) -> Self>,
    },
    Wrapped(#[vorna(serialize_with = "anything_as_unit")] Vec<Self>),
}

#[derive(Serialize)]
enum SelfInExternalFlatten {
    Flat {
        #[vorna(flatten)]
        rest: BTreeMap<&'static str, Box<Self>>,
    },
    Leaf,
}

#[test]
fn self_in_generated_helper_types() {
    let leaf = || SelfInHelpers::Leaf(1u8);
    let adjacent = |variant, content: &[Token]| {
        let mut tokens = vec![
            Token::Struct {
                name: "SelfInHelpers",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "SelfInHelpers",
                variant,
            },
            Token::Str("c"),
        ];
        tokens.extend_from_slice(content);
        tokens.push(Token::StructEnd);
        tokens
    };
    let leaf_tokens = adjacent("Leaf", &[Token::U8(1)]);
    let mut pair = vec![Token::Tuple { len: 2 }, Token::Some];
    pair.extend_from_slice(&leaf_tokens);
    pair.extend([Token::U8(2), Token::TupleEnd]);
    assert_ser_tokens(
        &SelfInHelpers::Pair(Some(Box::new(leaf())), 2),
        &adjacent("Pair", &pair),
    );
    let mut flat = vec![Token::Map { len: None }, Token::Str("k")];
    flat.extend_from_slice(&leaf_tokens);
    flat.push(Token::MapEnd);
    assert_ser_tokens(
        &SelfInHelpers::Flat {
            rest: BTreeMap::from([("k", leaf())]),
            callback: None,
        },
        &adjacent("Flat", &flat),
    );
    assert_ser_tokens(
        &SelfInHelpers::<u8>::Wrapped(vec![]),
        &adjacent("Wrapped", &[Token::Unit]),
    );
    assert_ser_tokens(
        &SelfInExternalFlatten::Flat {
            rest: BTreeMap::from([("k", Box::new(SelfInExternalFlatten::Leaf))]),
        },
        &[
            Token::NewtypeVariant {
                name: "SelfInExternalFlatten",
                variant: "Flat",
            },
            Token::Map { len: None },
            Token::Str("k"),
            Token::UnitVariant {
                name: "SelfInExternalFlatten",
                variant: "Leaf",
            },
            Token::MapEnd,
        ],
    );
}

/// Rename rules at their edges: a field made only of underscores becomes the
/// empty name; a non-ASCII capital starts a word but keeps its case; a
/// non-ASCII first character is kept by `camelCase`.
#[derive(Serialize)]
#[vorna(rename_all = "camelCase")]
struct Underscores {
    __: u8,
    _a_: u8,
    ünter_see: u8,
}

#[derive(Serialize)]
#[vorna(rename_all = "snake_case")]
#[allow(non_camel_case_types)]
enum UnicodeWords {
    FooÉ,
    ÉtéBar,
}

#[derive(Serialize)]
#[vorna(rename_all = "camelCase")]
enum UnicodeFirst {
    Ärger,
}

#[test]
fn rename_rules_at_their_edges() {
    assert_ser_tokens(
        &Underscores {
            __: 1,
            _a_: 2,
            ünter_see: 3,
        },
        &[
            Token::Struct {
                name: "Underscores",
                len: 3,
            },
            Token::Str(""),
            Token::U8(1),
            Token::Str("a"),
            Token::U8(2),
            Token::Str("ünterSee"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    for (value, variant) in [(UnicodeWords::FooÉ, "foo_É"), (UnicodeWords::ÉtéBar, "Été_bar")] {
        assert_ser_tokens(
            &value,
            &[Token::UnitVariant {
                name: "UnicodeWords",
                variant,
            }],
        );
    }
    assert_ser_tokens(
        &UnicodeFirst::Ärger,
        &[Token::UnitVariant {
            name: "UnicodeFirst",
            variant: "Ärger",
        }],
    );
}

/// `packed` is found in any `repr` attribute and at any place in it; a
/// reference to a field of a packed struct would not compile.
#[derive(Serialize)]
#[repr(C)]
#[repr(packed)]
struct PackedInSecondRepr {
    a: u8,
    b: u64,
}

#[derive(Serialize)]
#[repr(packed, C)]
struct PackedFirst(u8, u32);

#[derive(Serialize)]
#[repr(align(8))]
struct Aligned {
    a: String,
}

#[test]
fn packed_in_any_repr() {
    assert_ser_tokens(
        &PackedInSecondRepr { a: 1, b: 2 },
        &[
            Token::Struct {
                name: "PackedInSecondRepr",
                len: 2,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U64(2),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &PackedFirst(1, 2),
        &[
            Token::TupleStruct {
                name: "PackedFirst",
                len: 2,
            },
            Token::U8(1),
            Token::U32(2),
            Token::TupleStructEnd,
        ],
    );
    // Not packed: the `String` field is borrowed, not copied.
    assert_ser_tokens(
        &Aligned { a: "s".to_owned() },
        &[
            Token::Struct {
                name: "Aligned",
                len: 1,
            },
            Token::Str("a"),
            Token::Str("s"),
            Token::StructEnd,
        ],
    );
}

/// `remote = "Self"` names the item itself: the derive becomes an inherent
/// function of the type, used through `with`.
#[derive(Serialize)]
#[vorna(remote = "Self")]
struct ItsOwnRemote {
    a: u8,
}

#[derive(Serialize)]
struct HoldsItsOwnRemote {
    #[vorna(with = "ItsOwnRemote")]
    inner: ItsOwnRemote,
}

#[test]
fn remote_self() {
    assert_ser_tokens(
        &HoldsItsOwnRemote {
            inner: ItsOwnRemote { a: 1 },
        },
        &[
            Token::Struct {
                name: "HoldsItsOwnRemote",
                len: 1,
            },
            Token::Str("inner"),
            Token::Struct {
                name: "ItsOwnRemote",
                len: 1,
            },
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

/// Tag and content names are written as literals with their characters
/// escaped, in every place a tag is written.
#[derive(Serialize)]
#[vorna(tag = "a\"b\\c\n", content = "d\"e")]
enum EscapedAdjacent {
    A(u8),
    B,
}

#[derive(Serialize)]
#[vorna(tag = "q\"t")]
enum EscapedInternal {
    A { x: u8 },
    B,
    C(BTreeMap<u8, u8>),
}

#[derive(Serialize)]
#[vorna(tag = "q\"t")]
struct EscapedStructTag {
    x: u8,
}

#[test]
fn tags_with_escaped_characters() {
    assert_ser_tokens(
        &EscapedAdjacent::B,
        &[
            Token::Struct {
                name: "EscapedAdjacent",
                len: 1,
            },
            Token::Str("a\"b\\c\n"),
            Token::UnitVariant {
                name: "EscapedAdjacent",
                variant: "B",
            },
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &EscapedAdjacent::A(1),
        &[
            Token::Struct {
                name: "EscapedAdjacent",
                len: 2,
            },
            Token::Str("a\"b\\c\n"),
            Token::UnitVariant {
                name: "EscapedAdjacent",
                variant: "A",
            },
            Token::Str("d\"e"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    let internal = |name, len, rest: &[Token]| {
        let mut tokens = vec![Token::Struct { name, len }, Token::Str("q\"t")];
        tokens.extend_from_slice(rest);
        tokens.push(Token::StructEnd);
        tokens
    };
    assert_ser_tokens(
        &EscapedInternal::A { x: 1 },
        &internal("EscapedInternal", 2, &[Token::Str("A"), Token::Str("x"), Token::U8(1)]),
    );
    assert_ser_tokens(
        &EscapedInternal::B,
        &internal("EscapedInternal", 1, &[Token::Str("B")]),
    );
    assert_ser_tokens(
        &EscapedInternal::C(BTreeMap::new()),
        &[
            Token::Map { len: Some(1) },
            Token::Str("q\"t"),
            Token::Str("C"),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(
        &EscapedStructTag { x: 1 },
        &internal(
            "EscapedStructTag",
            2,
            &[Token::Str("EscapedStructTag"), Token::Str("x"), Token::U8(1)],
        ),
    );
}

macro_rules! type_macro {
    () => {
        u8
    };
}

/// Weak keywords as names, every visibility, a where clause after a tuple
/// struct, a `for<..>` predicate, and field types of every form (skipped
/// where they cannot be serialized).
#[derive(Serialize)]
#[allow(non_camel_case_types)]
struct union {
    union: u8,
    default: u8,
    auto: u8,
    macro_rules: u8,
    safe: u8,
    raw: u8,
}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
enum WeakKeywords {
    union,
    default,
    auto,
}

mod visibilities {
    #[derive(vorna_derive::Serialize)]
    pub struct Tuple<T>(pub(crate) T, pub(super) u8, pub(in crate::visibilities) u8)
    where
        T: Copy;

    pub fn tuple() -> Tuple<u8> {
        Tuple(1, 2, 3)
    }
}

#[derive(Serialize)]
#[allow(dead_code)]
struct TypeForms<'a, 'b: 'a, T: 'static, U = T, const N: usize = 2>
where
    for<'x> &'x T: IntoIterator,
    T: 'a,
{
    array: [u8; N],
    #[allow(unused_braces)]
    braced_length: [u8; { N }],
    #[vorna(skip_serializing)]
    never: fn() -> !,
    #[vorna(skip_serializing)]
    object: Box<dyn Iterator<Item = u8> + Send + 'static>,
    #[vorna(skip_serializing)]
    higher_ranked: Box<dyn for<'x> Fn(&'x u8) -> Vec<u8>>,
    #[vorna(skip_serializing)]
    pointer: *const u8,
    #[vorna(skip_serializing)]
    qualified: <Vec<u8> as IntoIterator>::IntoIter,
    unit: (),
    one: (u8,),
    from_macro: type_macro!(),
    nested: Option<Box<Vec<Vec<u8>>>>,
    slice: &'a [(u8, &'b str)],
    arrays: [[u8; 1]; 2],
    t: T,
    u: PhantomData<U>,
}

#[derive(Serialize)]
#[repr(i32)]
enum Discriminants {
    A = 1 << 3,
    B = {
        const X: i32 = 2;
        X
    },
    C = -1,
}

#[test]
fn syntax_of_every_form() {
    assert_ser_tokens(
        &union {
            union: 1,
            default: 2,
            auto: 3,
            macro_rules: 4,
            safe: 5,
            raw: 6,
        },
        &[
            Token::Struct {
                name: "union",
                len: 6,
            },
            Token::Str("union"),
            Token::U8(1),
            Token::Str("default"),
            Token::U8(2),
            Token::Str("auto"),
            Token::U8(3),
            Token::Str("macro_rules"),
            Token::U8(4),
            Token::Str("safe"),
            Token::U8(5),
            Token::Str("raw"),
            Token::U8(6),
            Token::StructEnd,
        ],
    );
    for (value, variant) in [
        (WeakKeywords::union, "union"),
        (WeakKeywords::default, "default"),
        (WeakKeywords::auto, "auto"),
    ] {
        assert_ser_tokens(
            &value,
            &[Token::UnitVariant {
                name: "WeakKeywords",
                variant,
            }],
        );
    }
    assert_ser_tokens(
        &visibilities::tuple(),
        &[
            Token::TupleStruct {
                name: "Tuple",
                len: 3,
            },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::TupleStructEnd,
        ],
    );
    let text = String::from("s");
    let value: TypeForms<'_, '_, Vec<u8>> = TypeForms {
        array: [1, 2],
        braced_length: [3, 4],
        never: || panic!(),
        object: Box::new(std::iter::empty()),
        higher_ranked: Box::new(|_| vec![]),
        pointer: std::ptr::null(),
        qualified: vec![].into_iter(),
        unit: (),
        one: (5,),
        from_macro: 6,
        nested: None,
        slice: &[(7, &text)],
        arrays: [[8], [9]],
        t: vec![],
        u: PhantomData,
    };
    assert_ser_tokens(
        &value,
        &[
            Token::Struct {
                name: "TypeForms",
                len: 10,
            },
            Token::Str("array"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::Str("braced_length"),
            Token::Tuple { len: 2 },
            Token::U8(3),
            Token::U8(4),
            Token::TupleEnd,
            Token::Str("unit"),
            Token::Unit,
            Token::Str("one"),
            Token::Tuple { len: 1 },
            Token::U8(5),
            Token::TupleEnd,
            Token::Str("from_macro"),
            Token::U8(6),
            Token::Str("nested"),
            Token::None,
            Token::Str("slice"),
            Token::Seq { len: Some(1) },
            Token::Tuple { len: 2 },
            Token::U8(7),
            Token::Str("s"),
            Token::TupleEnd,
            Token::SeqEnd,
            Token::Str("arrays"),
            Token::Tuple { len: 2 },
            Token::Tuple { len: 1 },
            Token::U8(8),
            Token::TupleEnd,
            Token::Tuple { len: 1 },
            Token::U8(9),
            Token::TupleEnd,
            Token::TupleEnd,
            Token::Str("t"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::Str("u"),
            Token::UnitStruct {
                name: "PhantomData",
            },
            Token::StructEnd,
        ],
    );
    for (value, variant) in [
        (Discriminants::A, "A"),
        (Discriminants::B, "B"),
        (Discriminants::C, "C"),
    ] {
        assert_ser_tokens(
            &value,
            &[Token::UnitVariant {
                name: "Discriminants",
                variant,
            }],
        );
    }
}

/// Path and type fragments in bounds, where clauses and field types, and
/// literal and `tt` fragments inside the `vorna` attribute.
macro_rules! paths_and_types {
    ($bound:path, $path:path, $t:ty, $i:ident, $len:expr, $lit:literal, $key:tt) => {
        #[derive(Serialize)]
        struct PathFragments<T: $bound>
        where
            $t: Clone,
        {
            a: $path,
            b: T,
            $i: [u8; $len],
            c: Vec<$t>,
            d: BTreeMap<$t, T>,
        }

        #[derive(Serialize)]
        #[vorna(rename = $lit, $key = "kind")]
        #[allow(non_camel_case_types)]
        enum TypeFragments {
            $i,
            V { a: $t, b: $path },
        }
    };
}

paths_and_types!(std::fmt::Debug, std::string::String, u8, r#type, 1, "Renamed", tag);

#[test]
fn path_and_type_fragments() {
    assert_ser_tokens(
        &PathFragments {
            a: "a".to_owned(),
            b: 1u8,
            r#type: [2],
            c: vec![],
            d: BTreeMap::new(),
        },
        &[
            Token::Struct {
                name: "PathFragments",
                len: 5,
            },
            Token::Str("a"),
            Token::Str("a"),
            Token::Str("b"),
            Token::U8(1),
            Token::Str("type"),
            Token::Tuple { len: 1 },
            Token::U8(2),
            Token::TupleEnd,
            Token::Str("c"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::Str("d"),
            Token::Map { len: Some(0) },
            Token::MapEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &TypeFragments::r#type,
        &[
            Token::Struct {
                name: "Renamed",
                len: 1,
            },
            Token::Str("kind"),
            Token::Str("type"),
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &TypeFragments::V {
            a: 1,
            b: "b".to_owned(),
        },
        &[
            Token::Struct {
                name: "Renamed",
                len: 3,
            },
            Token::Str("kind"),
            Token::Str("V"),
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::Str("b"),
            Token::StructEnd,
        ],
    );
}

/// A remote type of the standard library, mirrored by a generic struct
/// restricted to its module.
mod restricted {
    #[derive(vorna_derive::Serialize)]
    #[vorna(remote = "std::ops::Range")]
    pub(in crate::restricted) struct RangeDef<Idx> {
        pub start: Idx,
        pub end: Idx,
    }

    #[derive(vorna_derive::Serialize)]
    pub struct HoldsRange {
        #[vorna(with = "RangeDef")]
        pub range: std::ops::Range<u8>,
    }
}

#[test]
fn remote_std_type_with_restricted_visibility() {
    assert_ser_tokens(
        &restricted::HoldsRange { range: 1..2 },
        &[
            Token::Struct {
                name: "HoldsRange",
                len: 1,
            },
            Token::Str("range"),
            Token::Struct {
                name: "RangeDef",
                len: 2,
            },
            Token::Str("start"),
            Token::U8(1),
            Token::Str("end"),
            Token::U8(2),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}

/// Lifetimes, visibilities and attribute items given as `lifetime`, `vis` and
/// `meta` fragments arrive in invisible groups too: in the generic
/// parameters, their bounds, type arguments and `#[vorna(...)]` lists.
macro_rules! from_wrapped_fragments {
    ($l:lifetime, $v:vis, $($m:meta),*) => {
        #[derive(Serialize)]
        #[vorna($($m),*)]
        $v struct WrappedFragments<$l, 'b: $l> {
            $v text: &$l str,
            #[vorna(borrow = "'a")]
            $v cow: Cow<$l, str>,
            $v other: &'b str,
        }
    };
}

from_wrapped_fragments!('a, pub, rename = "Wrapped", rename_all = "UPPERCASE");

#[test]
fn items_from_wrapped_fragments() {
    assert_ser_tokens(
        &WrappedFragments {
            text: "t",
            cow: Cow::Borrowed("c"),
            other: "o",
        },
        &[
            Token::Struct {
                name: "Wrapped",
                len: 3,
            },
            Token::Str("TEXT"),
            Token::Str("t"),
            Token::Str("COW"),
            Token::Str("c"),
            Token::Str("OTHER"),
            Token::Str("o"),
            Token::StructEnd,
        ],
    );
}
