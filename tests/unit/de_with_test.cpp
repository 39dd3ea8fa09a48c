// Deserialize-with wrappers in the Borrowed and Static forms, with generics
// and remote paths, and the closures that build a variant of every shape
// from the tuple of its field values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/de_fixture.h"
#include "support/trees.h"

namespace {

struct WrapperCase {
  // The item; its first field has a deserialize function.
  std::string source;
  // The wrapper items as Rust text.
  std::string wrapper;
  // The wrapper type as Rust text.
  std::string wrapper_ty;
};

TEST(DeWith, FieldWrappers) {
  const std::vector<WrapperCase> cases = {
      {R"(struct S { #[vorna(deserialize_with = "f")] a: u8 })",
       R"(#[doc(hidden)]
          struct __DeserializeWith<'de> {
            value: u8,
            phantom: _vorna::__private229::PhantomData<S>,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
            fn deserialize<__D>(__deserializer: __D)
                -> _vorna::__private229::Result<Self, __D::Error>
            where __D: _vorna::Deserializer<'de>,
            {
              _vorna::__private229::Ok(__DeserializeWith {
                value: f(__deserializer)?,
                phantom: _vorna::__private229::PhantomData,
                lifetime: _vorna::__private229::PhantomData,
              })
            }
          })",
       "__DeserializeWith<'de>"},
      // A field that borrows `'static`: no `'de` anywhere.
      {R"(struct S { #[vorna(with = "m")] a: Vec<u8>, b: &'static str })",
       R"(#[doc(hidden)]
          struct __DeserializeWith {
            value: Vec<u8>,
            phantom: _vorna::__private229::PhantomData<S>,
            lifetime: _vorna::__private229::PhantomData<&'static ()>,
          }
          #[automatically_derived]
          impl _vorna::Deserialize<'static> for __DeserializeWith {
            fn deserialize<__D>(__deserializer: __D)
                -> _vorna::__private229::Result<Self, __D::Error>
            where __D: _vorna::Deserializer<'static>,
            {
              _vorna::__private229::Ok(__DeserializeWith {
                value: m::deserialize(__deserializer)?,
                phantom: _vorna::__private229::PhantomData,
                lifetime: _vorna::__private229::PhantomData,
              })
            }
          })",
       "__DeserializeWith"},
      // The container's generics with their bounds and the borrowed
      // lifetimes; the head carries the bounds, the type does not.
      {R"(struct S<'a, T> { #[vorna(deserialize_with = "f")] a: T, b: &'a str, c: T })",
       R"(#[doc(hidden)]
          struct __DeserializeWith<'de: 'a, 'a, T>
          where T: _vorna::Deserialize<'de>
          {
            value: T,
            phantom: _vorna::__private229::PhantomData<S<'a, T> >,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de: 'a, 'a, T> _vorna::Deserialize<'de> for __DeserializeWith<'de, 'a, T>
          where T: _vorna::Deserialize<'de>
          {
            fn deserialize<__D>(__deserializer: __D)
                -> _vorna::__private229::Result<Self, __D::Error>
            where __D: _vorna::Deserializer<'de>,
            {
              _vorna::__private229::Ok(__DeserializeWith {
                value: f(__deserializer)?,
                phantom: _vorna::__private229::PhantomData,
                lifetime: _vorna::__private229::PhantomData,
              })
            }
          })",
       "__DeserializeWith<'de, 'a, T>"},
      // A remote type: the phantom names the remote path.
      {R"(#[vorna(remote = "r::P")]
          struct P<T> { #[vorna(deserialize_with = "r::f")] a: T })",
       R"(#[doc(hidden)]
          struct __DeserializeWith<'de, T> {
            value: T,
            phantom: _vorna::__private229::PhantomData<r::P<T> >,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de, T> _vorna::Deserialize<'de> for __DeserializeWith<'de, T> {
            fn deserialize<__D>(__deserializer: __D)
                -> _vorna::__private229::Result<Self, __D::Error>
            where __D: _vorna::Deserializer<'de>,
            {
              _vorna::__private229::Ok(__DeserializeWith {
                value: r::f(__deserializer)?,
                phantom: _vorna::__private229::PhantomData,
                lifetime: _vorna::__private229::PhantomData,
              })
            }
          })",
       "__DeserializeWith<'de, T>"},
  };
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    ASSERT_TRUE(m.params);
    const internals::ast::Field& field = m.cont().data.fields.front();
    ASSERT_NE(field.attrs.deserialize_with(), nullptr);
    de::DeserializeWith wrap = de::wrap_deserialize_field_with(
        *m.params, field.ty, *field.attrs.deserialize_with());
    EXPECT_DE_TOKENS(wrap.wrapper, c.wrapper);
    EXPECT_DE_TOKENS(wrap.wrapper_ty, c.wrapper_ty);
  }
}

// Any value type is held as given: the tuple of a variant's fields.
TEST(DeWith, TupleValue) {
  DeModel m = de_model(R"(enum E { #[vorna(deserialize_with = "f")] V(u8, u16) })");
  ASSERT_TRUE(m.params);
  const internals::ast::Variant& variant = m.cont().data.variants.front();
  de::DeserializeWith wrap = de::wrap_deserialize_with(
      *m.params, ser_token_stream_of("(u8, u16)"),
      *variant.attrs.deserialize_with());
  EXPECT_DE_TOKENS(wrap.wrapper, R"(
    #[doc(hidden)]
    struct __DeserializeWith<'de> {
      value: (u8, u16),
      phantom: _vorna::__private229::PhantomData<E>,
      lifetime: _vorna::__private229::PhantomData<&'de ()>,
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::__private229::Result<Self, __D::Error>
      where __D: _vorna::Deserializer<'de>,
      {
        _vorna::__private229::Ok(__DeserializeWith {
          value: f(__deserializer)?,
          phantom: _vorna::__private229::PhantomData,
          lifetime: _vorna::__private229::PhantomData,
        })
      }
    })");
}

// The call to the user's function is reported at the attribute: its path
// keeps its tokens, its parentheses and `?` take the path's span.
TEST(DeWith, CallSpans) {
  DeModel m = de_model(R"(struct S { #[vorna(deserialize_with = "m::f")] a: u8 })");
  ASSERT_TRUE(m.params);
  const LexedSource& source = m.model->source;
  const internals::ast::Field& field = m.cont().data.fields.front();
  de::DeserializeWith wrap = de::wrap_deserialize_field_with(
      *m.params, field.ty, *field.attrs.deserialize_with());
  const syntax::TokenStream& tokens = wrap.wrapper;

  EXPECT_EQ(ident_span_text(source, tokens, "m"), "\"m::f\"");
  EXPECT_EQ(ident_span_text(source, tokens, "__deserializer", 1),
            "<call site>");
  EXPECT_EQ(ident_span_text(source, tokens, "value"), "<call site>");
  EXPECT_EQ(ident_span_text(source, tokens, "u8"), "u8");
  EXPECT_EQ(ident_span_text(source, tokens, "__private229"), "<call site>");

  // Find `f` in the struct literal of the implementation's body; the group
  // and `?` follow it.
  syntax::TokenTree impl_body = tokens.at(tokens.size() - 1);
  ASSERT_TRUE(impl_body.is_group(syntax::Delimiter::Brace));
  syntax::TokenTree fn_body = impl_body.stream().back();
  ASSERT_TRUE(fn_body.is_group(syntax::Delimiter::Brace));
  syntax::TokenSlice ok_args = fn_body.stream().back().stream();
  std::vector<syntax::TokenTree> literal = trees_of(ok_args.at(1).stream());
  size_t f = 0;
  while (f < literal.size() && !literal[f].is_ident("f")) ++f;
  ASSERT_LT(f + 2, literal.size());
  EXPECT_EQ(source.covered(literal[f + 1].span_open()), "\"m::f\"");
  EXPECT_TRUE(literal[f + 2].is_punct('?'));
  EXPECT_EQ(source.covered(literal[f + 2].span()), "\"m::f\"");
}

struct ClosureCase {
  // The variant, written inside `enum E { .. }`.
  std::string variant;
  // The closure that receives the wrapper.
  std::string with_wrapper;
  // The closure that receives the tuple.
  std::string without_wrapper;
};

TEST(DeWith, VariantClosures) {
  const std::vector<ClosureCase> cases = {
      {"V { a: u8, b: String }",
       "|__wrap| E::V { a: __wrap.value.0, b: __wrap.value.1 }",
       "|__wrap: (u8, String)| E::V { a: __wrap.0, b: __wrap.1 }"},
      // One field takes the whole value, never `.0`.
      {"V { name: String }", "|__wrap| E::V { name: __wrap.value }",
       "|__wrap: (String)| E::V { name: __wrap }"},
      {"V {}", "|__wrap| E::V {}", "|__wrap: ()| E::V {}"},
      {"V(u8, Vec<u8>, u32)",
       "|__wrap| E::V(__wrap.value.0, __wrap.value.1, __wrap.value.2)",
       "|__wrap: (u8, Vec<u8>, u32)| E::V(__wrap.0, __wrap.1, __wrap.2)"},
      {"V()", "|__wrap| E::V()", "|__wrap: ()| E::V()"},
      {"V(u8)", "|__wrap| E::V(__wrap.value)", "|__wrap: (u8)| E::V(__wrap)"},
      // The shape as written: a skipped newtype field still is one.
      {"V(#[vorna(skip_deserializing)] u8)", "|__wrap| E::V(__wrap.value)",
       "|__wrap: (u8)| E::V(__wrap)"},
      {"V", "|__wrap| E::V", "|__wrap: ()| E::V"},
      {"r#type(u8)", "|__wrap| E::r#type(__wrap.value)",
       "|__wrap: (u8)| E::r#type(__wrap)"},
  };
  for (const ClosureCase& c : cases) {
    SCOPED_TRACE(c.variant);
    DeModel m = de_model("enum E { " + c.variant + " }");
    ASSERT_TRUE(m.params);
    const internals::ast::Variant& variant = m.cont().data.variants.front();
    EXPECT_DE_TOKENS(de::unwrap_to_variant_closure(*m.params, variant, true),
                     c.with_wrapper);
    EXPECT_DE_TOKENS(de::unwrap_to_variant_closure(*m.params, variant, false),
                     c.without_wrapper);
  }
}

// A remote enum builds the variant through the expression path.
TEST(DeWith, RemoteClosure) {
  DeModel m = de_model(R"(#[vorna(remote = "r::E<u8>")] enum E { V(u8, u8) })");
  ASSERT_TRUE(m.params);
  const internals::ast::Variant& variant = m.cont().data.variants.front();
  EXPECT_DE_TOKENS(de::unwrap_to_variant_closure(*m.params, variant, true),
                   "|__wrap| r::E::<u8>::V(__wrap.value.0, __wrap.value.1)");
}

// The closure's own tokens are at the call site; the input's keep theirs.
TEST(DeWith, ClosureSpans) {
  DeModel m = de_model("enum E { Var { first: u8, second: u16 } }");
  ASSERT_TRUE(m.params);
  const LexedSource& source = m.model->source;
  const internals::ast::Variant& variant = m.cont().data.variants.front();
  syntax::TokenStream closure =
      de::unwrap_to_variant_closure(*m.params, variant, false);
  EXPECT_EQ(ident_span_text(source, closure, "Var"), "Var");
  EXPECT_EQ(ident_span_text(source, closure, "E"), "E");
  EXPECT_EQ(ident_span_text(source, closure, "first"), "first");
  EXPECT_EQ(ident_span_text(source, closure, "u16"), "u16");
  EXPECT_EQ(ident_span_text(source, closure, "__wrap", 1), "<call site>");
  EXPECT_EQ(literal_span_text(source, closure, "1"), "<call site>");
}

}  // namespace
