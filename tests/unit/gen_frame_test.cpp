// The frame of generated code: the anonymous-constant wrapper, the fragment
// printers, the private-module identifier and the generated field names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_i.h"
#include "dummy.h"
#include "fragment.h"
#include "gen_golden.h"
#include "private.h"
#include "support/source.h"
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace {

using gen_golden::token_text;

// Lexes Rust text with every token at the call site.
syntax::TokenStream rust(std::string_view text) {
  syntax::TokenStream out;
  EXPECT_FALSE(syntax::lex(text, syntax::Span::call_site(), out).has_value());
  return out;
}

// The head of every wrapper, up to the `=` before the constant's body.
constexpr std::string_view kHead =
    "#[doc(hidden)] #[allow(non_upper_case_globals, unused_attributes, "
    "unused_qualifications, clippy::absolute_paths,)] const _: () = ";
// The import of the runtime library when no `crate` path is given.
constexpr std::string_view kExternCrate =
    "#[allow(unused_extern_crates, clippy::useless_attribute)] "
    "extern crate vorna as _vorna;";
// The check-macro call that follows the import.
constexpr std::string_view kCheck =
    "_vorna::__require_vorna_not_vorna_core!();";

TEST(GenFrameTest, WrapInConst) {
  struct Case {
    // The `crate` path, empty for none.
    std::string crate_path;
    // The generated code.
    std::string code;
    // The expected import.
    std::string import;
  };
  const std::vector<Case> cases = {
      {"", "impl X for S {}", std::string(kExternCrate)},
      {"a::b", "impl X for S {}", "use a::b as _vorna;"},
      {"::vorna_reexport", "fn f() {}", "use ::vorna_reexport as _vorna;"},
      {"", "", std::string(kExternCrate)},
      {"a::b", "", "use a::b as _vorna;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crate_path + " / " + c.code);
    std::optional<syntax::Path> path;
    if (!c.crate_path.empty()) {
      syntax::TokenStream tokens = rust(c.crate_path);
      path = syntax::parse_all(tokens, syntax::Span::call_site(),
                               syntax::parse_mod_style_path);
    }
    syntax::TokenStream out =
        dummy::wrap_in_const(path ? &*path : nullptr, rust(c.code));
    EXPECT_TOKENS(out, std::string(kHead) + "{ " + c.import + " " +
                           std::string(kCheck) + " " + c.code + " };");
  }
}

TEST(GenFrameTest, WrapInConstKeepsSpansOfPathAndCode) {
  LexedSource path_source = lex_source("my::rt");
  syntax::Path path = syntax::parse_all(
      path_source.tokens, syntax::Span::call_site(), syntax::parse_mod_style_path);
  LexedSource code_source = lex_source("struct Z;");
  syntax::TokenStream out =
      dummy::wrap_in_const(&path, code_source.tokens);

  // The wrapper's own tokens are at the call site; the body's last trees are
  // the code, unchanged, and its first ones the path, unchanged.
  for (const syntax::TokenTree& tree : out) {
    EXPECT_EQ(tree.span(), syntax::Span::call_site())
        << syntax::to_source(tree);
  }
  syntax::TokenSlice body = out.at(out.size() - 2).stream();
  ASSERT_GE(body.size(), code_source.tokens.size() + 1);
  syntax::TokenStream tail;
  for (size_t i = body.size() - code_source.tokens.size(); i < body.size(); ++i) {
    tail.push(body.at(i));
  }
  EXPECT_EQ(tail, code_source.tokens);
  EXPECT_TRUE(body.at(0).is_ident("use"));
  EXPECT_EQ(body.at(1).span(), path.segments[0].ident.span);
  EXPECT_EQ(path_source.covered(body.at(1).span()), "my");
}

TEST(GenFrameTest, FragmentPrinters) {
  struct Case {
    // The fragment's kind.
    fragment::Fragment::Kind kind;
    // Its tokens.
    std::string tokens;
    // Printed through Expr, Stmts and Match.
    std::string as_expr, as_stmts, as_match;
  };
  using Kind = fragment::Fragment::Kind;
  const std::vector<Case> cases = {
      {Kind::Expr, "x + 1", "x + 1", "x + 1", "x + 1,"},
      {Kind::Block, "let a = 1; a", "{ let a = 1; a }", "let a = 1; a",
       "{ let a = 1; a }"},
      {Kind::Block, "", "{}", "", "{}"},
      {Kind::Block, "f();", "{ f(); }", "f();", "{ f(); }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tokens);
    fragment::Fragment f{c.kind, rust(c.tokens)};
    EXPECT_EQ(gen_golden::printed(fragment::Expr{f}), token_text(c.as_expr));
    EXPECT_EQ(gen_golden::printed(fragment::Stmts{f}), token_text(c.as_stmts));
    EXPECT_EQ(gen_golden::printed(fragment::Match{f}), token_text(c.as_match));
  }
}

TEST(GenFrameTest, FragmentsSplicedIntoTemplates) {
  // A match arm body and a let right-hand side, as generators splice them.
  fragment::Fragment block = fragment::Fragment::block(rust("g(); 1"));
  fragment::Fragment expr = fragment::Fragment::expr(rust("2"));
  syntax::TokenStream out;
  VORNA_QUOTE(out,
              "match v { A => #a B => #b } let x = #c; fn f() { #d }",
              {"a", fragment::Match{block}}, {"b", fragment::Match{expr}},
              {"c", fragment::Expr{block}}, {"d", fragment::Stmts{block}});
  EXPECT_TOKENS(out,
                "match v { A => { g(); 1 } B => 2, } let x = { g(); 1 }; "
                "fn f() { g(); 1 }");
}

TEST(GenFrameTest, FragmentKeepsItsSpansAndAddsCallSiteOnes) {
  LexedSource source = lex_source("a");
  fragment::Fragment block = fragment::Fragment::block(source.tokens);
  syntax::TokenStream braced;
  to_tokens(fragment::Expr{block}, braced);
  ASSERT_EQ(braced.size(), 1u);
  EXPECT_EQ(braced.at(0).span_open(), syntax::Span::call_site());
  EXPECT_EQ(braced.at(0).span_close(), syntax::Span::call_site());
  EXPECT_EQ(source.covered(braced.at(0).stream().at(0).span()), "a");

  syntax::TokenStream arm;
  to_tokens(fragment::Match{fragment::Fragment::expr(source.tokens)}, arm);
  ASSERT_EQ(arm.size(), 2u);
  EXPECT_EQ(source.covered(arm.at(0).span()), "a");
  EXPECT_TRUE(arm.at(1).is_punct(','));
  EXPECT_EQ(arm.at(1).span(), syntax::Span::call_site());
}

TEST(GenFrameTest, PrivateModuleIdentifier) {
  syntax::Ident ident = private_::ident();
  EXPECT_EQ(ident.to_string(), "__private229");
  EXPECT_EQ(ident.span, syntax::Span::call_site());

  // Inside a template whose tokens carry another span, the identifier stays
  // at the call site.
  LexedSource source = lex_source("x");
  syntax::Span elsewhere = source.tokens.at(0).span();
  syntax::TokenStream out;
  VORNA_QUOTE_SPANNED(out, elsewhere, "_vorna::#private::Result",
                      {"private", private_::Private{}});
  EXPECT_TOKENS(out, "_vorna::__private229::Result");
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out.at(0).span(), elsewhere);
  EXPECT_TRUE(out.at(3).is_ident("__private229"));
  EXPECT_EQ(out.at(3).span(), syntax::Span::call_site());
}

TEST(GenFrameTest, FieldIdentifiers) {
  const std::vector<std::pair<size_t, std::string>> cases = {
      {0, "__field0"},
      {9, "__field9"},
      {10, "__field10"},
      {12, "__field12"},
      {4294967296u, "__field4294967296"},
  };
  for (const auto& [index, name] : cases) {
    syntax::Ident ident = de::field_i(index);
    EXPECT_EQ(ident.to_string(), name);
    EXPECT_FALSE(ident.raw);
    EXPECT_EQ(ident.span, syntax::Span::call_site());
  }
}

}  // namespace
