// The Serialize expansion from end to end: the wrapped implementation in its
// trait and remote forms, the synthesized bounds, the deprecation allowance,
// the `crate` path, and the errors that replace the implementation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib.h"
#include "support/ser_fixture.h"
#include "syntax/edit.h"
#include "syntax/printer.h"

namespace {

TEST(SerDriver, WholeExpansion) {
  SerExpansion expansion = ser_expand("struct S<T> { a: T }");
  ASSERT_TRUE(expansion.errors.empty());
  EXPECT_SER_TOKENS(expansion.tokens, R"(
    #[doc(hidden)]
    #[allow(non_upper_case_globals, unused_attributes, unused_qualifications,
            clippy::absolute_paths,)]
    const _: () = {
      #[allow(unused_extern_crates, clippy::useless_attribute)]
      extern crate vorna as _vorna;
      _vorna::__require_vorna_not_vorna_core!();
      #[automatically_derived]
      impl<T> _vorna::Serialize for S<T> where T: _vorna::Serialize {
        fn serialize<__S>(&self, __serializer: __S)
            -> _vorna::__private229::Result<__S::Ok, __S::Error>
        where __S: _vorna::Serializer,
        {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "S", false as usize + 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "a", &self.a)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        }
      }
    };
  )");
}

struct HeaderCase {
  // The item.
  std::string source;
  // The implementation's attributes and header as Rust text.
  std::string header;
};

TEST(SerDriver, ImplHeaders) {
  const std::vector<HeaderCase> cases = {
      {"struct S { a: u8 }",
       "#[automatically_derived] impl _vorna::Serialize for S"},
      {"struct S<T, U> { a: Vec<U>, b: T }",
       "#[automatically_derived] impl<T, U> _vorna::Serialize for S<T, U> "
       "where T: _vorna::Serialize, U: _vorna::Serialize"},
      // No bound for a parameter used only by a skipped field or a field
      // with its own function.
      {"struct S<T> { #[vorna(skip_serializing)] a: T, b: u8 }",
       "#[automatically_derived] impl<T> _vorna::Serialize for S<T>"},
      {R"(struct S<T> { #[vorna(serialize_with = "f")] a: T })",
       "#[automatically_derived] impl<T> _vorna::Serialize for S<T>"},
      // A field's own bound replaces the inferred one of its parameters.
      {R"(struct S<T, U> { #[vorna(bound = "T: Tr")] a: T, b: U })",
       "#[automatically_derived] impl<T, U> _vorna::Serialize for S<T, U> "
       "where T: Tr, U: _vorna::Serialize"},
      // Defaults go; the user's predicates come before the inferred ones.
      {"struct S<'a, T: Clone = u8> where T: Copy { a: &'a T }",
       "#[automatically_derived] impl<'a, T: Clone> _vorna::Serialize for "
       "S<'a, T> where T: Copy, T: _vorna::Serialize"},
      {"struct S<T = u8, const N: usize = 3> { a: [T; N] }",
       "#[automatically_derived] impl<T, const N: usize> _vorna::Serialize "
       "for S<T, N> where T: _vorna::Serialize"},
      // A container bound replaces only the inferred bounds.
      {R"(#[vorna(bound = "T: Tr")] struct S<T, U> { #[vorna(bound = "U: Other")] a: T, b: U })",
       "#[automatically_derived] impl<T, U> _vorna::Serialize for S<T, U> "
       "where U: Other, T: Tr"},
      {"#[deprecated] struct S;",
       "#[automatically_derived] #[allow(deprecated)] impl _vorna::Serialize "
       "for S"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.source);
    SerExpansion expansion = ser_expand(c.source);
    ASSERT_TRUE(expansion.errors.empty());
    EXPECT_SER_TOKENS(impl_header(expansion.tokens), c.header);
  }
}

// Variants with their own function, bound or skip give no inferred bound;
// a plain variant does, and variant bounds are kept.
TEST(SerDriver, EnumBounds) {
  SerModel model = ser_model(R"(
    enum E<T, U, V, W> {
      #[vorna(skip_serializing)] A(T),
      #[vorna(serialize_with = "f")] B(U),
      #[vorna(bound = "V: X")] C(V),
      D(W),
    })");
  syntax::Generics generics = ser::build_generics(model.cont());
  syntax::TokenStream printed;
  to_tokens(syntax::split_for_impl(generics).where_clause, printed);
  EXPECT_SER_TOKENS(printed, "where V: X, W: _vorna::Serialize");
}

TEST(SerDriver, RemoteForm) {
  SerExpansion expansion = ser_expand(
      R"(#[vorna(remote = "Duration")] pub(crate) struct DurationDef { secs: u64 })");
  ASSERT_TRUE(expansion.errors.empty());
  EXPECT_SER_TOKENS(items_in_const(expansion.tokens), R"(
    #[automatically_derived]
    impl DurationDef {
      pub(crate) fn serialize<__S>(__self: &Duration, __serializer: __S)
          -> _vorna::__private229::Result<__S::Ok, __S::Error>
      where __S: _vorna::Serializer,
      {
        match _vorna::__private229::None::<&DurationDef> {
          _vorna::__private229::Some(DurationDef { secs: __v0 }) => {}
          _ => {}
        }
        let mut __vorna_state = _vorna::Serializer::serialize_struct(
            __serializer, "DurationDef", false as usize + 1)?;
        _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "secs",
            _vorna::__private229::ser::constrain::<u64>(&__self.secs))?;
        _vorna::ser::SerializeStruct::end(__vorna_state)
      }
    }
  )");

  SerExpansion generic = ser_expand(
      R"(#[vorna(remote = "a::Duration")] struct Def<'a, T> { r: &'a T })");
  ASSERT_TRUE(generic.errors.empty());
  EXPECT_SER_TOKENS(impl_header(generic.tokens),
                    "#[automatically_derived] impl<'a, T> Def<'a, T> "
                    "where T: _vorna::Serialize");
  syntax::TokenStream items = items_in_const(generic.tokens);
  syntax::TokenStream signature;
  for (syntax::TokenTree tree : syntax::TokenSlice(items).back().stream()) {
    if (tree.is_group(syntax::Delimiter::Brace)) break;
    signature.push(tree);
  }
  EXPECT_SER_TOKENS(signature, R"(
    fn serialize<__S>(__self: &a::Duration<'a, T>, __serializer: __S)
        -> _vorna::__private229::Result<__S::Ok, __S::Error>
    where __S: _vorna::Serializer,)");
}

// A packed remote definition is marked used without borrowing its fields,
// and its fields are read through copies.
TEST(SerDriver, RemotePackedForm) {
  SerExpansion expansion = ser_expand(
      R"(#[vorna(remote = "R")] #[repr(C, packed)] struct Def { a: u8 })");
  ASSERT_TRUE(expansion.errors.empty());
  EXPECT_SER_TOKENS(items_in_const(expansion.tokens), R"(
    #[automatically_derived]
    impl Def {
      fn serialize<__S>(__self: &R, __serializer: __S)
          -> _vorna::__private229::Result<__S::Ok, __S::Error>
      where __S: _vorna::Serializer,
      {
        match _vorna::__private229::None::<&Def> {
          _vorna::__private229::Some(__v @ Def { a: _ }) => {
            let _ = _vorna::__private229::ptr::addr_of!(__v.a);
          }
          _ => {}
        }
        let mut __vorna_state = _vorna::Serializer::serialize_struct(
            __serializer, "Def", false as usize + 1)?;
        _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "a",
            _vorna::__private229::ser::constrain::<u8>(&{__self.a}))?;
        _vorna::ser::SerializeStruct::end(__vorna_state)
      }
    }
  )");
}

TEST(SerDriver, CratePath) {
  SerExpansion expansion =
      ser_expand(R"(#[vorna(crate = "my::rt")] struct S;)");
  ASSERT_TRUE(expansion.errors.empty());
  syntax::TokenSlice trees = expansion.tokens;
  syntax::TokenSlice body = trees.back().is_punct(';')
                                ? trees.at(trees.size() - 2).stream()
                                : syntax::TokenSlice();
  syntax::TokenStream import;
  for (syntax::TokenTree tree : body) {
    import.push(tree);
    if (tree.is_punct(';')) break;
  }
  EXPECT_SER_TOKENS(import, "use my::rt as _vorna;");
}

TEST(SerDriver, TypeName) {
  EXPECT_EQ(ser_model("struct Local;").params->type_name(), "Local");
  EXPECT_EQ(ser_model(R"(#[vorna(remote = "a::b::Remote")] struct L<T>(T);)")
                .params->type_name(),
            "Remote");
  // Written as in the source, like the variant name beside it in messages.
  EXPECT_EQ(ser_model("struct r#Local;").params->type_name(), "r#Local");
}

struct ErrorCase {
  // The item.
  std::string source;
  // The errors with the text each covers; "<item>" for the whole item.
  std::vector<ReportedError> errors;
};

TEST(SerDriver, Errors) {
  const std::vector<ErrorCase> cases = {
      {"#[vorna(field_identifier)] enum E { A }",
       {{"field identifiers cannot be serialized", "<item>"}}},
      // The attribute error was recorded first, while the model was built.
      {"#[vorna(variant_identifier, bogus)] enum E { A }",
       {{"unknown vorna container attribute `bogus`", "bogus"},
        {"variant identifiers cannot be serialized", "<item>"}}},
      {"#[vorna(bogus)] union U { a: u8 }",
       {{"unknown vorna container attribute `bogus`", "bogus"},
        {"Vorna does not support derive for unions", "<item>"}}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<ReportedError> expected = c.errors;
    for (ReportedError& e : expected) {
      if (e.covered == "<item>") e.covered = c.source;
    }
    SerExpansion expansion = ser_expand(c.source);
    EXPECT_EQ(expansion.errors, expected);
    EXPECT_TRUE(expansion.tokens.empty());
  }
}

// The entry point turns parse errors and recorded errors into compile-error
// invocations, one per message, and nothing else.
TEST(SerDriver, EntryPointErrors) {
  syntax::TokenStream unparsable = ser_token_stream_of("struct");
  EXPECT_SER_TOKENS(vorna::derive_serialize(unparsable),
                    R"(::core::compile_error! { "unexpected end of input, expected identifier" })");

  syntax::TokenStream two = ser_token_stream_of(
      "#[vorna(variant_identifier, bogus)] enum E { A }");
  std::string printed = ser_token_text(vorna::derive_serialize(two));
  EXPECT_EQ(printed,
            ser_token_text(std::string_view(
                R"(::core::compile_error! { "unknown vorna container attribute `bogus`" }
                   ::core::compile_error! { "variant identifiers cannot be serialized" })")));
}

}  // namespace
