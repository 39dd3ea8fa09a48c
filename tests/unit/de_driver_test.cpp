// The Deserialize expansion from end to end: the wrapped implementation in
// its trait and remote forms, the `'de` lifetime with the borrowed ones and
// the Static form, the inferred bounds, the preconditions and the errors
// that replace the implementation; and the generics views of the parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib.h"
#include "support/de_fixture.h"
#include "syntax/edit.h"
#include "syntax/printer.h"

namespace {

// A unit struct keeps the result short enough to compare in full: the wrapper const, the crate
// import, the impl header and the visitor body. The later tests on successful expansions cut out
// one part with impl_header, items_in_const or de_body_tokens, or search for a fragment, so the
// nesting and order of the parts is pinned here.
TEST(DeDriver, WholeExpansion) {
  DeExpansion expansion = de_expand("struct Unit;");
  // An expansion that reports errors carries no tokens, as the Errors test checks, so a comparison
  // after this point would add nothing; the assertion ends the test instead.
  ASSERT_TRUE(expansion.errors.empty());
  // The generated paths start at `_vorna`, so they do not depend on what the user's module
  // imports. `__Visitor` stores nothing but PhantomData values: Rust rejects a struct whose
  // lifetime parameter is unused, and the `lifetime` field is what uses `'de`.
  EXPECT_DE_TOKENS(expansion.tokens, R"(
    #[doc(hidden)]
    #[allow(non_upper_case_globals, unused_attributes, unused_qualifications,
            clippy::absolute_paths,)]
    const _: () = {
      #[allow(unused_extern_crates, clippy::useless_attribute)]
      extern crate vorna as _vorna;
      _vorna::__require_vorna_not_vorna_core!();
      #[automatically_derived]
      impl<'de> _vorna::Deserialize<'de> for Unit {
        fn deserialize<__D>(__deserializer: __D)
            -> _vorna::__private229::Result<Self, __D::Error>
        where __D: _vorna::Deserializer<'de>,
        {
          #[doc(hidden)]
          struct __Visitor<'de> {
            marker: _vorna::__private229::PhantomData<Unit>,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
            type Value = Unit;
            fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
                -> _vorna::__private229::fmt::Result {
              _vorna::__private229::Formatter::write_str(__formatter, "unit struct Unit")
            }
            #[inline]
            fn visit_unit<__E>(self) -> _vorna::__private229::Result<Self::Value, __E>
            where __E: _vorna::de::Error,
            {
              _vorna::__private229::Ok(Unit)
            }
          }
          _vorna::Deserializer::deserialize_unit_struct(__deserializer, "Unit",
              __Visitor {
                marker: _vorna::__private229::PhantomData::<Unit>,
                lifetime: _vorna::__private229::PhantomData,
              },)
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

// Each header shows three decisions at once: which lifetimes bound `'de`, which lifetime the trait
// is implemented for, and which bounds the fields call for. For `x: &'a str, t: T` the borrow
// gives `'de: 'a` and the field `t` gives `T: Deserialize<'de>`. Adding a `&'static str` field
// drops `'de` from the parameters and puts `'static` in both the trait and the bound.
TEST(DeDriver, ImplHeaders) {
  // The where clause has a fixed order that these texts depend on: an explicit field bound or the
  // container default's bound on the type itself comes before the inferred Deserialize bounds, and
  // inferred Default bounds come last. A container bound also removes the bound that `default`
  // would add, so `T: X` stands alone. A plain `&'a T` does not bound `'de`, unlike `&'a str` and
  // `&'b [u8]`.
  const std::vector<HeaderCase> cases = {
      {"struct S;",
       "#[automatically_derived] impl<'de> _vorna::Deserialize<'de> for S"},
      // Borrowed lifetimes bound `'de`, in name order, each once.
      {"struct S<'a, 'b> { x: &'b str, y: &'a str, z: &'b [u8] }",
       "#[automatically_derived] impl<'de: 'a + 'b, 'a, 'b> "
       "_vorna::Deserialize<'de> for S<'a, 'b>"},
      {"struct S<'a, T> { x: &'a str, t: T }",
       "#[automatically_derived] impl<'de: 'a, 'a, T> _vorna::Deserialize<'de> "
       "for S<'a, T> where T: _vorna::Deserialize<'de>"},
      // A field that borrows `'static`: no `'de` at all.
      {"struct S<'a, T> { x: &'a str, y: &'static str, t: T }",
       "#[automatically_derived] impl<'a, T> _vorna::Deserialize<'static> "
       "for S<'a, T> where T: _vorna::Deserialize<'static>"},
      {"struct S { y: &'static str }",
       "#[automatically_derived] impl _vorna::Deserialize<'static> for S"},
      // A skipped field lends nothing and needs Default instead.
      {"struct S<'a, T> { #[vorna(skip)] x: &'static str, t: T, "
       "#[vorna(skip)] u: Option<&'a T> }",
       "#[automatically_derived] impl<'de, 'a, T> _vorna::Deserialize<'de> "
       "for S<'a, T> where T: _vorna::Deserialize<'de>, "
       "T: _vorna::__private229::Default"},
      // Defaults of type parameters go; explicit field bounds come first.
      {R"(struct S<T = u8, U = u8> { t: T, #[vorna(bound = "U: Copy")] u: U })",
       "#[automatically_derived] impl<'de, T, U> _vorna::Deserialize<'de> "
       "for S<T, U> where U: Copy, T: _vorna::Deserialize<'de>"},
      // A container bound replaces every inferred bound.
      {R"(#[vorna(bound = "T: X", default)] struct S<T> { t: T })",
       "#[automatically_derived] impl<'de, T> _vorna::Deserialize<'de> "
       "for S<T> where T: X"},
      {R"(#[vorna(default)] struct S<'a, T> { t: &'a T })",
       "#[automatically_derived] impl<'de, 'a, T> _vorna::Deserialize<'de> "
       "for S<'a, T> where S<'a, T>: _vorna::__private229::Default, "
       "T: _vorna::Deserialize<'de>"},
      {"#[vorna(default)] struct S { a: u8 }",
       "#[automatically_derived] impl<'de> _vorna::Deserialize<'de> for S "
       "where S<>: _vorna::__private229::Default"},
      {"struct S<T> { #[vorna(default)] t: T, #[vorna(deserialize_with = \"f\")] "
       "u: Vec<T> }",
       "#[automatically_derived] impl<'de, T> _vorna::Deserialize<'de> for S<T> "
       "where T: _vorna::Deserialize<'de>, T: _vorna::__private229::Default"},
      {"#[deprecated] struct S;",
       "#[automatically_derived] #[allow(deprecated)] "
       "impl<'de> _vorna::Deserialize<'de> for S"},
      // An enum's variants: a skipped variant lends no lifetime and needs
      // no bound.
      {"enum E<'a, T, U> { A(&'a str, T), #[vorna(skip_deserializing)] "
       "B(&'static str, U) }",
       "#[automatically_derived] impl<'de: 'a, 'a, T, U> "
       "_vorna::Deserialize<'de> for E<'a, T, U> "
       "where T: _vorna::Deserialize<'de>"},
  };
  for (const HeaderCase& c : cases) {
    // The cases share one test body, so the trace is what tells which item a failure belongs to.
    // The assertion on the errors below returns from the whole test, and the cases after a failing
    // one are then not run.
    SCOPED_TRACE(c.source);
    DeExpansion expansion = de_expand(c.source);
    ASSERT_TRUE(expansion.errors.empty());
    EXPECT_DE_TOKENS(impl_header(expansion.tokens), c.header);
  }
}

struct ViewCase {
  // The item.
  std::string source;
  // `#de_impl_generics`, `#de_ty_generics`, `#ty_generics` and the where
  // clause, as Rust text.
  std::string impl_generics, de_ty_generics, ty_generics, where_clause;
  // `#delife`.
  std::string delife;
};

// The views differ in what they may repeat. The impl view declares parameters, so it keeps bounds
// such as `T: Clone` and `'de: 'a`; the other two pass arguments, so they carry names alone.
// `ty_generics` leaves `'de` out because the user's type has no such parameter. In the Static form
// there is no `'de` to add, and all three views read `<'a, T>`. The default `= u8` appears in none
// of them.
TEST(DeParameters, GenericsViews) {
  const std::vector<ViewCase> cases = {
      {"struct S<'a, T> { a: &'a str, t: T }", "<'de: 'a, 'a, T>",
       "<'de, 'a, T>", "<'a, T>", "where T: _vorna::Deserialize<'de>", "'de"},
      {"struct S { a: u8 }", "<'de>", "<'de>", "", "", "'de"},
      {"struct S<'a, T> { a: &'a str, s: &'static str, t: T }", "<'a, T>",
       "<'a, T>", "<'a, T>", "where T: _vorna::Deserialize<'static>",
       "'static"},
      {"struct S { s: &'static str }", "", "", "", "", "'static"},
      {"struct S<T: Clone = u8> { t: T }", "<'de, T: Clone>", "<'de, T>",
       "<T>", "where T: _vorna::Deserialize<'de>", "'de"},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    ASSERT_TRUE(model.params);
    de::GenericsWithDe generics = model.params->generics_with_de_lifetime();
    // Each view is printed into a stream of its own, so a mismatch points at one view and cannot
    // be hidden by its neighbour.
    syntax::TokenStream impl_generics, de_ty_generics, ty_generics,
        where_clause, delife;
    to_tokens(generics.de_impl_generics, impl_generics);
    to_tokens(generics.de_ty_generics, de_ty_generics);
    to_tokens(generics.ty_generics, ty_generics);
    to_tokens(generics.where_clause, where_clause);
    // The lifetime comes from the parameters and not from the generics views: it is the argument
    // used in `Deserialize<...>`, so it is printed without the bounds that `'de` has in the impl
    // view.
    to_tokens(model.params->de_lifetime(), delife);
    EXPECT_DE_TOKENS(impl_generics, c.impl_generics);
    EXPECT_DE_TOKENS(de_ty_generics, c.de_ty_generics);
    EXPECT_DE_TOKENS(ty_generics, c.ty_generics);
    EXPECT_DE_TOKENS(where_clause, c.where_clause);
    EXPECT_DE_TOKENS(delife, c.delife);
  }
}

// A raw identifier keeps its `r#` in the type name. With a remote path the type name is the last
// segment, so `time::Duration` gives `Duration`, while `local_ident` still holds the derived
// struct's own name, `D`.
TEST(DeParameters, NamesOfTheTarget) {
  DeModel local = de_model("struct r#Local { a: u8 }");
  ASSERT_TRUE(local.params);
  EXPECT_EQ(local.params->type_name(), "r#Local");
  EXPECT_FALSE(local.params->has_getter);

  DeModel remote = de_model(
      R"(#[vorna(remote = "time::Duration")] #[repr(packed)] struct D { #[vorna(getter = "x")] s: u64 })");
  ASSERT_TRUE(remote.params);
  EXPECT_EQ(remote.params->type_name(), "Duration");
  EXPECT_TRUE(remote.params->has_getter);
  EXPECT_TRUE(remote.params->is_packed);
  EXPECT_EQ(remote.params->local_ident.to_string(), "D");
}

TEST(DeDriver, RemoteForm) {
  DeExpansion expansion = de_expand(
      R"(#[vorna(remote = "m::Wrapper")] pub(crate) struct Wrapper<T> { t: T })");
  ASSERT_TRUE(expansion.errors.empty());
  syntax::TokenStream items = items_in_const(expansion.tokens);
  EXPECT_DE_TOKENS(impl_header(expansion.tokens),
                   "#[automatically_derived] impl<'de, T> Wrapper<T> "
                   "where T: _vorna::Deserialize<'de>");
  // The signature returns the remote type, and the body starts with the
  // code that names the local type's fields.
  syntax::TokenStream signature;
  syntax::TokenTree body;
  // The impl is the last item in the const and its braces are its last tree, so `back().stream()`
  // holds the function. The first brace group in there is the function body; the parameter list is
  // a parenthesis group and stays in the signature. The break comes before the push, which keeps
  // the body out of the signature.
  for (syntax::TokenTree tree : syntax::TokenSlice(items).back().stream()) {
    if (tree.is_group(syntax::Delimiter::Brace)) {
      body = tree;
      break;
    }
    signature.push(tree);
  }
  EXPECT_DE_TOKENS(signature, R"(
    pub(crate) fn deserialize<__D>(__deserializer: __D)
        -> _vorna::__private229::Result<m::Wrapper<T>, __D::Error>
    where __D: _vorna::Deserializer<'de>,)");
  // The tree stays empty if the loop meets no brace group, so this has to hold before its stream
  // is read.
  ASSERT_TRUE(body);
  std::string used = ser_token_text(
      std::string_view("match _vorna::__private229::None::<&Wrapper<T>>"));
  // `rfind` with position 0 can match only at the very start, so a result of 0 means the body
  // begins with this text. Both sides pass through ser_token_text, which gives them the same
  // spacing.
  EXPECT_EQ(ser_token_text(body.stream().to_stream()).rfind(used, 0), 0u)
      << ser_token_text(body.stream().to_stream());
}

// The custom path is bound to `_vorna`, the same name the default form gives its extern crate, so
// the rest of the generated code can keep its paths unchanged.
TEST(DeDriver, CratePath) {
  DeExpansion expansion =
      de_expand(R"(#[vorna(crate = "my::rt")] struct S;)");
  ASSERT_TRUE(expansion.errors.empty());
  std::string text = ser_token_text(expansion.tokens);
  EXPECT_NE(text.find(ser_token_text(std::string_view("use my::rt as _vorna;"))),
            std::string::npos);
}

struct ErrorCase {
  // The item.
  std::string source;
  // The errors with the text each covers; "<item>" for the whole item.
  std::vector<ReportedError> errors;
};

// The error lists are compared whole, so a missing, extra or reordered message fails the case. The
// order is part of the contract: attribute errors come before the preconditions, and before the
// union error.
TEST(DeDriver, Errors) {
  const std::vector<ErrorCase> cases = {
      {"struct S { a: u8, b: [u8] }",
       {{"cannot deserialize a dynamically sized struct", "<item>"}}},
      {"struct S<'de> { a: &'de str }",
       {{"cannot deserialize when there is a lifetime parameter called 'de",
         "'de"}}},
      // Both preconditions in one request, the sized one first.
      {"struct S<'de> { a: &'de str, b: [u8] }",
       {{"cannot deserialize a dynamically sized struct", "<item>"},
        {"cannot deserialize when there is a lifetime parameter called 'de",
         "'de"}}},
      // Attribute errors were recorded first, while the model was built.
      {"#[vorna(bogus)] struct S<'de> { a: &'de str }",
       {{"unknown vorna container attribute `bogus`", "bogus"},
        {"cannot deserialize when there is a lifetime parameter called 'de",
         "'de"}}},
      {"#[vorna(bogus)] union U { a: u8 }",
       {{"unknown vorna container attribute `bogus`", "bogus"},
        {"Vorna does not support derive for unions", "<item>"}}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<ReportedError> expected = c.errors;
    // The placeholder becomes the full source text, leading attributes included. For the union
    // case the covered text is therefore `#[vorna(bogus)] union U { a: u8 }`, not just the part
    // from `union` on.
    for (ReportedError& e : expected) {
      if (e.covered == "<item>") e.covered = c.source;
    }
    DeExpansion expansion = de_expand(c.source);
    EXPECT_EQ(expansion.errors, expected);
    // One recorded error is enough to drop the implementation; no partial expansion accompanies
    // the messages.
    EXPECT_TRUE(expansion.tokens.empty());
  }
}

// What the preconditions let through.
TEST(DeDriver, PreconditionsAccept) {
  // The Errors test rejects a struct that ends in `[u8]`. Here an array with a length, a field of
  // type `str`, and a slice inside an enum variant all pass, as do structs without fields. `'d`
  // shows that a name merely close to `'de` is accepted.
  const std::vector<std::string> sources = {
      "struct S { a: [u8; 3], b: u8 }",
      "struct S { b: str }",
      "struct S {}",
      "struct S;",
      "enum E { A([u8]) }",
      // In the Static form the item's own `'de` is an ordinary parameter.
      "struct S<'de> { a: &'de str, b: &'static str }",
      "struct S<'d> { a: &'d str }",
  };
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    // The context is new for each source and is handed to `precondition` alone, so an error found
    // by `check` can come only from that call.
    internals::ctxt::Ctxt cx;
    std::unique_ptr<Model> model =
        build_model(source, internals::Derive::Deserialize);
    de::precondition(cx, model->cont());
    EXPECT_FALSE(cx.check().has_value());
  }
}

// The entry point turns parse errors and recorded errors into compile-error
// invocations, one per message.
TEST(DeDriver, EntryPointErrors) {
  // A lone `struct` ends where the name should follow, so the parser's message is the single
  // invocation expected.
  syntax::TokenStream unparsable = ser_token_stream_of("struct");
  EXPECT_DE_TOKENS(
      vorna::derive_deserialize(unparsable),
      R"(::core::compile_error! { "unexpected end of input, expected identifier" })");
  syntax::TokenStream two =
      ser_token_stream_of("#[vorna(bogus)] struct S<'de> { a: &'de str }");
  // The item matches a case in the Errors test, and its two messages keep their order here. In
  // Rust a macro invocation with braces needs no semicolon in item position, so the invocations
  // simply follow each other.
  EXPECT_DE_TOKENS(
      vorna::derive_deserialize(two),
      R"(::core::compile_error! { "unknown vorna container attribute `bogus`" }
         ::core::compile_error! { "cannot deserialize when there is a lifetime parameter called 'de" })");
}

struct BodyCase {
  // The item.
  std::string source;
  // The body as Rust text.
  std::string body;
};

// The expected text reads `unit struct B`, with the last path segment only, while the types and
// the returned value use the full `a::B`.
TEST(DeUnit, Bodies) {
  const std::vector<BodyCase> cases = {
      // A rename reaches the dispatch call, not the expected text; a remote
      // derive names the remote path everywhere.
      {R"(#[vorna(remote = "a::B", rename = "U")] struct Unit;)",
       R"(#[doc(hidden)]
          struct __Visitor<'de> {
            marker: _vorna::__private229::PhantomData<a::B>,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
            type Value = a::B;
            fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
                -> _vorna::__private229::fmt::Result {
              _vorna::__private229::Formatter::write_str(__formatter, "unit struct B")
            }
            #[inline]
            fn visit_unit<__E>(self) -> _vorna::__private229::Result<Self::Value, __E>
            where __E: _vorna::de::Error,
            { _vorna::__private229::Ok(a::B) }
          }
          _vorna::Deserializer::deserialize_unit_struct(__deserializer, "U",
              __Visitor {
                marker: _vorna::__private229::PhantomData::<a::B>,
                lifetime: _vorna::__private229::PhantomData,
              },))"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    EXPECT_DE_TOKENS(de_body_tokens(model), c.body);
  }

  // `expecting` replaces the whole text.
  DeModel expecting = de_model(R"(#[vorna(expecting = "nothing")] struct U;)");
  // ser_token_text puts spaces between tokens, which is why the searched text is spaced this way.
  std::string text = ser_token_text(de_body_tokens(expecting));
  EXPECT_NE(text.find("write_str ( __formatter , \"nothing\" )"),
            std::string::npos)
      << text;
}

// These bodies need no visitor, because they hand the deserializer on to another type. A
// transparent struct wraps the one value it read, and `from` converts without failing, so both use
// `Result::map`. `try_from` can fail, so it uses `and_then` and turns the conversion error into
// the deserializer's error through `custom`.
TEST(DeWhole, Bodies) {
  // In the second case `a` is the field that is read, through `f`, and the others are filled in:
  // the marker with PhantomData, `b` from Default and `c` by calling `m::d()`. Tuple fields are
  // written as `0: value`, so one literal form serves both struct kinds. With a container default,
  // `__default` must be bound before the closure that reads `__default.b`.
  const std::vector<BodyCase> cases = {
      {"#[vorna(transparent)] struct Wrapper(u64);",
       R"(_vorna::__private229::Result::map(
              _vorna::Deserialize::deserialize(__deserializer),
              |__transparent| Wrapper { 0: __transparent }))"},
      {R"(#[vorna(transparent)] struct S<T> {
            marker: PhantomData<T>,
            #[vorna(deserialize_with = "f")] a: u8,
            #[vorna(skip)] b: u8,
            #[vorna(skip, default = "m::d")] c: u8,
          })",
       R"(_vorna::__private229::Result::map(f(__deserializer),
              |__transparent| S {
                marker: _vorna::__private229::PhantomData,
                a: __transparent,
                b: _vorna::__private229::Default::default(),
                c: m::d()
              }))"},
      // A skipped field without its own default takes the container
      // default's field.
      {R"(#[vorna(transparent, default)] struct S { a: u8, #[vorna(skip)] b: u8 })",
       R"(let __default: S = _vorna::__private229::Default::default();
          _vorna::__private229::Result::map(
              _vorna::Deserialize::deserialize(__deserializer),
              |__transparent| S { a: __transparent, b: __default.b }))"},
      {R"(#[vorna(transparent, remote = "r::W")] struct W(u64);)",
       R"(_vorna::__private229::Result::map(
              _vorna::Deserialize::deserialize(__deserializer),
              |__transparent| r::W { 0: __transparent }))"},
      {R"(#[vorna(from = "Vec<u8>")] struct S;)",
       R"(_vorna::__private229::Result::map(
              <Vec<u8> as _vorna::Deserialize>::deserialize(__deserializer),
              _vorna::__private229::From::from))"},
      {R"(#[vorna(try_from = "u64")] struct S<T> { t: T })",
       R"(_vorna::__private229::Result::and_then(
              <u64 as _vorna::Deserialize>::deserialize(__deserializer),
              |v| _vorna::__private229::TryFrom::try_from(v)
                      .map_err(_vorna::de::Error::custom)))"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    EXPECT_DE_TOKENS(de_body_tokens(model), c.body);
  }
}

// The read of the transparent field points at the field, a default call's
// parentheses at the attribute's value.
TEST(DeWhole, Spans) {
  // The field is written with `pub` so that its start differs from its name: a span on the field
  // gives `pub`, a span on the name would give `a`.
  DeModel model = de_model(
      R"(#[vorna(transparent)] struct S { pub a: u8, #[vorna(skip, default = "d")] b: u8 })");
  syntax::TokenStream body = de_body_tokens(model);
  const LexedSource& source = model.model->source;
  EXPECT_EQ(ident_span_text(source, body, "Deserialize"), "pub");
  EXPECT_EQ(ident_span_text(source, body, "deserialize"), "pub");
  // The covered text includes the quotes, because the path was written inside a string literal and
  // its tokens point at that whole literal. The `__private229` segment has no counterpart in the
  // source and falls back to the call site.
  EXPECT_EQ(ident_span_text(source, body, "d"), "\"d\"");
  EXPECT_EQ(ident_span_text(source, body, "__private229"), "<call site>");
}

}  // namespace
