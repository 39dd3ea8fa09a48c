// The deprecation allowance: which attributes of the item and its variants
// call for `#[allow(deprecated)]`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deprecated.h"
#include "gen_golden.h"
#include "support/model_fixture.h"
#include "support/source.h"

namespace {

// Parses small Rust items and checks when they need the deprecation allowance and what the
// allowance looks like. Each source string is lexed, parsed into a `DeriveInput` and handed to the
// helpers in `deprecated`. One helper answers yes or no for the item, one builds the tokens, and
// one inspects a single attribute list. The table covers the decision and the text of the tokens,
// and the later tests cover spans, which the token comparison ignores, and the attribute-list
// helper on its own.
TEST(GenDeprecatedTest, Detection) {
  struct Case {
    // The item.
    std::string source;
    // Whether the allowance is given.
    bool allowed;
  };
  // Order inside one `allow` list matters: `allow(deprecated, lint(a))` counts because
  // `deprecated` is read first, while `allow(lint(a), deprecated)` stops at `lint(a)` and does
  // not. The stop ends only that list, so a second `#[allow(deprecated)]` on the same item still
  // counts.
  const std::vector<Case> cases = {
      {"struct S;", false},
      {"#[deprecated] struct S;", true},
      {R"(#[deprecated = "old"] struct S;)", true},
      {R"(#[deprecated(since = "1.0", note = "x")] struct S;)", true},
      {"#[derive(Clone)] #[deprecated] struct S;", true},
      {"#[allow(deprecated)] struct S;", true},
      {"#[allow(dead_code, deprecated)] struct S;", true},
      {"#[allow(clippy::all, deprecated,)] struct S;", true},
      {"#[allow(dead_code)] struct S;", false},
      // Reading stops at the first item that is not a bare path.
      {"#[allow(lint(a), deprecated)] struct S;", false},
      {"#[allow(lint = 1, deprecated)] struct S;", false},
      {"#[allow(deprecated, lint(a))] struct S;", true},
      {"#[allow(lint(a), deprecated)] #[allow(deprecated)] struct S;", true},
      // Other forms and other lint levels do not count.
      {R"(#[allow = "deprecated"] struct S;)", false},
      {"#[allow] struct S;", false},
      {"#[allow[deprecated]] struct S;", false},
      {"#[warn(deprecated)] struct S;", false},
      {"#[expect(deprecated)] struct S;", false},
      {"#[cfg_attr(x, deprecated)] struct S;", false},
      {"#[lint::deprecated] struct S;", false},
      {"#[::deprecated] struct S;", false},
      {"#[allow(::deprecated)] struct S;", false},
      {"#[allow(clippy::deprecated)] struct S;", false},
      // Variants of an enum count; fields never do.
      {"enum E { A, #[deprecated] B }", true},
      {"enum E { #[allow(deprecated)] A }", true},
      {"enum E { A { #[deprecated] x: u8 } }", false},
      {"struct S { #[deprecated] a: u8 }", false},
      {"struct S(#[deprecated] u8);", false},
      {"union U { #[deprecated] a: u8 }", false},
      {"#[deprecated] union U { a: u8 }", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    LexedSource source = lex_source(c.source);
    syntax::DeriveInput input = parse_item(source);
    EXPECT_EQ(deprecated::should_allow_deprecated(input), c.allowed);
    // The predicate and the token builder are checked against the same flag, so they cannot drift
    // apart unnoticed.
    syntax::TokenStream allowance = deprecated::allow_deprecated(input);
    if (c.allowed) {
      EXPECT_TOKENS(allowance, "#[allow(deprecated)]");
    } else {
      EXPECT_TRUE(allowance.empty());
    }
  }
}

TEST(GenDeprecatedTest, AllowanceIsAtTheCallSite) {
  LexedSource source = lex_source("#[deprecated] struct S;");
  syntax::TokenStream allowance =
      deprecated::allow_deprecated(parse_item(source));
  // Two top-level trees are expected: the `#` and the bracket group. The assertion must stop the
  // test on a mismatch, since the lines below index both.
  ASSERT_EQ(allowance.size(), 2u);
  EXPECT_EQ(allowance.at(0).span(), syntax::Span::call_site());
  EXPECT_EQ(allowance.at(1).span_open(), syntax::Span::call_site());
  EXPECT_EQ(allowance.at(1).stream().at(0).span(),
            syntax::Span::call_site());
}

TEST(GenDeprecatedTest, ContainsDeprecatedOnAttributeLists) {
  // Variant B carries `#[inline]` before `#[deprecated]`, so a search that looked only at the
  // first attribute would fail here.
  LexedSource source =
      lex_source("enum E { #[doc = \"x\"] A, #[inline] #[deprecated] B }");
  syntax::DeriveInput input = parse_item(source);
  const auto& variants = input.data.enum_data()->variants;
  EXPECT_FALSE(deprecated::contains_deprecated(variants[0].attrs));
  EXPECT_TRUE(deprecated::contains_deprecated(variants[1].attrs));
  EXPECT_FALSE(deprecated::contains_deprecated({}));
}

}  // namespace
