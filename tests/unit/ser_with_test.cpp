// Serialize-with wrappers: the hidden struct's generics, its tuple of
// references, the call of the user's function, and the spans of that call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_fixture.h"
#include "support/trees.h"

namespace {

struct Case {
  // An enum whose first variant has `serialize_with = "f"`.
  std::string source;
  // The wrapper of that variant as Rust text.
  std::string wrapper;
};

// The wrapper of the first variant of the item's enum.
syntax::TokenStream variant_wrapper(const SerModel& model) {
  const internals::ast::Variant& variant = model.cont().data.variants[0];
  return ser::wrap_serialize_variant_with(
      *model.params, *variant.attrs.serialize_with(), variant);
}

TEST(SerWith, VariantWrappers) {
  const std::vector<Case> cases = {
      // No value: no `'__a`, `()` in the type and in the literal.
      {R"(enum E { #[vorna(serialize_with = "f")] A })",
       R"(&{
            #[doc(hidden)]
            struct __SerializeWith {
              values: (),
              phantom: _vorna::__private229::PhantomData<E>,
            }
            #[automatically_derived]
            impl _vorna::Serialize for __SerializeWith {
              fn serialize<__S>(&self, __s: __S)
                  -> _vorna::__private229::Result<__S::Ok, __S::Error>
              where __S: _vorna::Serializer,
              { f(__s) }
            }
            __SerializeWith {
              values: (),
              phantom: _vorna::__private229::PhantomData::<E>,
            }
          })"},
      // Unnamed fields are wrapped through their bindings by position.
      {R"(enum E { #[vorna(serialize_with = "f")] V(A, B) })",
       R"(&{
            #[doc(hidden)]
            struct __SerializeWith<'__a> {
              values: (&'__a A, &'__a B,),
              phantom: _vorna::__private229::PhantomData<E>,
            }
            #[automatically_derived]
            impl<'__a> _vorna::Serialize for __SerializeWith<'__a> {
              fn serialize<__S>(&self, __s: __S)
                  -> _vorna::__private229::Result<__S::Ok, __S::Error>
              where __S: _vorna::Serializer,
              { f(self.values.0, self.values.1, __s) }
            }
            __SerializeWith {
              values: (__field0, __field1,),
              phantom: _vorna::__private229::PhantomData::<E>,
            }
          })"},
      // Named fields through their own bindings; the container's
      // parameters follow `'__a`, each bounded by it, and `phantom` names
      // the container with its own arguments only.
      {R"(enum E<'x, T> { #[vorna(serialize_with = "f")] V { a: &'x T, b: u8 } })",
       R"(&{
            #[doc(hidden)]
            struct __SerializeWith<'__a, 'x: '__a, T: '__a> {
              values: (&'__a &'x T, &'__a u8,),
              phantom: _vorna::__private229::PhantomData<E<'x, T>>,
            }
            #[automatically_derived]
            impl<'__a, 'x: '__a, T: '__a> _vorna::Serialize
                for __SerializeWith<'__a, 'x, T> {
              fn serialize<__S>(&self, __s: __S)
                  -> _vorna::__private229::Result<__S::Ok, __S::Error>
              where __S: _vorna::Serializer,
              { f(self.values.0, self.values.1, __s) }
            }
            __SerializeWith {
              values: (a, b,),
              phantom: _vorna::__private229::PhantomData::<E<'x, T>>,
            }
          })"},
      // A remote derive names the remote type, with the container's
      // arguments; the where clause of the bounded generics is kept.
      {R"(#[vorna(remote = "a::R")] enum E<T> { #[vorna(serialize_with = "f")] V(T), W(T) })",
       R"(&{
            #[doc(hidden)]
            struct __SerializeWith<'__a, T: '__a> where T: _vorna::Serialize {
              values: (&'__a T,),
              phantom: _vorna::__private229::PhantomData<a::R<T>>,
            }
            #[automatically_derived]
            impl<'__a, T: '__a> _vorna::Serialize for __SerializeWith<'__a, T>
                where T: _vorna::Serialize {
              fn serialize<__S>(&self, __s: __S)
                  -> _vorna::__private229::Result<__S::Ok, __S::Error>
              where __S: _vorna::Serializer,
              { f(self.values.0, __s) }
            }
            __SerializeWith {
              values: (__field0,),
              phantom: _vorna::__private229::PhantomData::<a::R<T>>,
            }
          })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    SerModel model = ser_model(c.source);
    EXPECT_SER_TOKENS(variant_wrapper(model), c.wrapper);
  }
}

// The field form wraps exactly the given expression, copied.
TEST(SerWith, FieldWrapper) {
  SerModel model = ser_model(R"(struct S { #[vorna(serialize_with = "m::f")] x: u8 })");
  const internals::ast::Field& field = model.cont().data.fields[0];
  syntax::TokenStream expr = ser_token_stream_of("&self.x");
  syntax::TokenStream wrapper = ser::wrap_serialize_field_with(
      *model.params, field.ty, *field.attrs.serialize_with(), expr);
  EXPECT_SER_TOKENS(wrapper, R"(&{
      #[doc(hidden)]
      struct __SerializeWith<'__a> {
        values: (&'__a u8,),
        phantom: _vorna::__private229::PhantomData<S>,
      }
      #[automatically_derived]
      impl<'__a> _vorna::Serialize for __SerializeWith<'__a> {
        fn serialize<__S>(&self, __s: __S)
            -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where __S: _vorna::Serializer,
        { m::f(self.values.0, __s) }
      }
      __SerializeWith {
        values: (&self.x,),
        phantom: _vorna::__private229::PhantomData::<S>,
      }
    })");
}

// The wrapper declares the container's parameters without any default: a
// const default kept after `'__a` and the bounded parameters would not
// compile. `phantom` names the container with its arguments only.
TEST(SerWith, WrapperDropsConstDefaults) {
  SerModel model = ser_model(
      R"(struct S<T = u8, const N: usize = 3> { #[vorna(serialize_with = "f")] a: [T; N], b: T })");
  const internals::ast::Field& field = model.cont().data.fields[0];
  syntax::TokenStream wrapper = ser::wrap_serialize_field_with(
      *model.params, field.ty, *field.attrs.serialize_with(),
      ser_token_stream_of("&self.a"));
  EXPECT_SER_TOKENS(wrapper, R"(&{
      #[doc(hidden)]
      struct __SerializeWith<'__a, T: '__a, const N: usize>
          where T: _vorna::Serialize {
        values: (&'__a [T; N],),
        phantom: _vorna::__private229::PhantomData<S<T, N>>,
      }
      #[automatically_derived]
      impl<'__a, T: '__a, const N: usize> _vorna::Serialize
          for __SerializeWith<'__a, T, N> where T: _vorna::Serialize {
        fn serialize<__S>(&self, __s: __S)
            -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where __S: _vorna::Serializer,
        { f(self.values.0, __s) }
      }
      __SerializeWith {
        values: (&self.a,),
        phantom: _vorna::__private229::PhantomData::<S<T, N>>,
      }
    })");
}

// The call's parentheses, dots, `values` and commas are at the path written
// in the attribute; `self`, `__s` and the positions at the call site.
TEST(SerWith, CallSpans) {
  SerModel model = ser_model(
      R"(enum E { #[vorna(serialize_with = "f")] V(u8, u8) })");
  syntax::TokenStream wrapper = variant_wrapper(model);
  const LexedSource& source = model.model->source;
  EXPECT_EQ(ident_span_text(source, wrapper, "f"), "\"f\"");
  EXPECT_EQ(ident_span_text(source, wrapper, "values", 1), "\"f\"");
  EXPECT_EQ(ident_span_text(source, wrapper, "values", 2), "\"f\"");
  EXPECT_EQ(ident_span_text(source, wrapper, "self", 1), "<call site>");
  EXPECT_EQ(ident_span_text(source, wrapper, "__s", 1), "<call site>");
  EXPECT_EQ(ident_span_text(source, wrapper, "values", 0), "<call site>");

  // Find the call's group: the one right after the path `f`.
  syntax::TokenTree call;
  std::vector<syntax::TokenSlice> pending = {wrapper};
  while (!pending.empty() && !call) {
    std::vector<syntax::TokenTree> trees = trees_of(pending.back());
    pending.pop_back();
    for (size_t i = 0; i < trees.size(); ++i) {
      syntax::TokenTree tree = trees[i];
      if (tree.is_ident("f") && i + 1 < trees.size()) {
        call = trees[i + 1];
      }
      if (tree.is_group()) pending.push_back(tree.stream());
    }
  }
  ASSERT_TRUE(call);
  EXPECT_EQ(source.covered(call.span_open()), "\"f\"");
  EXPECT_EQ(source.covered(call.span_close()), "\"f\"");
  for (syntax::TokenTree tree : call.stream()) {
    if (tree.is_punct()) {
      EXPECT_EQ(source.covered(tree.span()), "\"f\"");
    } else if (tree.is_literal()) {
      EXPECT_EQ(source.covered(tree.span()), "<call site>");
    }
  }
}

}  // namespace
