#include "lib/find_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/source.h"
#include "support/trees.h"
#include "syntax/lexer.h"
#include "syntax/token.h"

namespace {

// Each found item as "kind name: source text", the text running from its
// start span to its last token.
std::vector<std::string> found(const std::string& text) {
  LexedSource source = lex_source(text);
  std::vector<std::string> out;
  for (const tools::FoundItem& item : tools::find_items(source.tokens)) {
    std::string line =
        std::string(tools::item_kind_name(item.kind)) + " " + item.name + ": ";
    if (item.tokens.empty()) {
      line += "<no tokens>";
    } else {
      EXPECT_EQ(item.start, item.tokens.at(0).first_span()) << text;
      syntax::TokenSlice tokens = item.tokens;
      line += source.covered(item.start, tokens.back().last_span());
    }
    out.push_back(line);
  }
  return out;
}

struct Case {
  // The source text searched.
  const char* source;
  // The items found, as `found` describes them.
  std::vector<std::string> expected;
};

// Items at every depth come out in the order of their first tokens, each
// with its outer attributes and visibility.
TEST(FindItemsTest, NestingAndOrder) {
  const Case cases[] = {
      {"", {}},
      {"fn f() {} impl X { fn g(&self) -> u8 { 0 } }", {}},
      {"/// Doc.\n#[derive(S)]\npub struct A { x: u8 }\nenum B { C }",
       {"struct A: /// Doc.\n#[derive(S)]\npub struct A { x: u8 }",
        "enum B: enum B { C }"}},
      {"mod m { #![allow(x)] pub(crate) union U { a: u8 } "
       "mod n { pub(in crate::m) struct V; } }",
       {"union U: pub(crate) union U { a: u8 }",
        "struct V: pub(in crate::m) struct V;"}},
      // Function bodies, blocks, closures and the arms of expressions.
      {"fn f() { let x = { struct A; 1 }; if !(x) { enum B {} } "
       "let c = || { #[a] struct C(u8); }; match x { _ => { union D { a: u8 } "
       "} } }",
       {"struct A: struct A;", "enum B: enum B {}",
        "struct C: #[a] struct C(u8);", "union D: union D { a: u8 }"}},
      // Blocks inside an item hold items too; they come after the item.
      {"struct A { f: [u8; { struct B; 1 }] } enum C { D = { enum E {} 0 } }",
       {"struct A: struct A { f: [u8; { struct B; 1 }] }",
        "struct B: struct B;", "enum C: enum C { D = { enum E {} 0 } }",
        "enum E: enum E {}"}},
      {"impl T for S { fn f() { struct Inner<'a>(&'a u8); } }",
       {"struct Inner: struct Inner<'a>(&'a u8);"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(found(c.source), c.expected) << c.source;
  }
}

// Where an item ends: its body's braces, or the `;` of a tuple or unit
// struct, whatever braces and `;` its generics and where clause hold.
TEST(FindItemsTest, ItemExtent) {
  const Case cases[] = {
      {"struct A; struct B(u8, u16); struct C {};",
       {"struct A: struct A;", "struct B: struct B(u8, u16);",
        "struct C: struct C {}"}},
      {"struct T<X>(X) where X: Clone; fn after() {}",
       {"struct T: struct T<X>(X) where X: Clone;"}},
      {"struct G<F: Fn() -> u8, const N: usize = { 3 }>([u8; N], F);",
       {"struct G: struct G<F: Fn() -> u8, const N: usize = { 3 }>([u8; N], "
        "F);"}},
      {"enum W<T> where T: Tr<{ N }>, Vec<Vec<T>>: X, F: Fn(u8) -> T { A(T) }",
       {"enum W: enum W<T> where T: Tr<{ N }>, Vec<Vec<T>>: X, F: Fn(u8) -> T "
        "{ A(T) }"}},
      {"union U<T: Copy> where [T; 2]: Copy { a: T }",
       {"union U: union U<T: Copy> where [T; 2]: Copy { a: T }"}},
      // An unfinished item runs to the end of its own token tree only.
      {"mod m { struct A<T> } struct B;",
       {"struct A: struct A<T>", "struct B: struct B;"}},
      {"enum E", {"enum E: enum E"}},
      {"struct r#Raw;", {"struct r#Raw: struct r#Raw;"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(found(c.source), c.expected) << c.source;
  }
}

// Tokens that are not items: macro input, attributes, `union` as a plain
// identifier, keywords used otherwise.
TEST(FindItemsTest, SkipsWhatIsNotAnItem) {
  const Case cases[] = {
      {"m! { struct A; } n!(struct B;); a::b![enum C {}];", {}},
      {"macro_rules! make { () => { struct D; } } struct E;",
       {"struct E: struct E;"}},
      {"#[cfg_attr(x, doc = \"struct F;\")] fn f() {} #[a(struct G;)] "
       "#![b(enum H {})] struct I;",
       {"struct I: struct I;"}},
      {"fn union() {} fn f() { let union = 1; union(2); union::x(); "
       "let r#struct = 3; }",
       {}},
      // A keyword before `!` negates; `!=` is an operator: neither starts a
      // macro invocation whose input would be skipped.
      {"fn f() { return !{ struct J; true }; if a != (b) { struct K; } }",
       {"struct J: struct J;", "struct K: struct K;"}},
      {"struct; enum {} union;", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(found(c.source), c.expected) << c.source;
  }
}

// A found item's tokens are the source's own, spans included: a derive's
// errors point into the file.
TEST(FindItemsTest, KeepsTokensAndSpans) {
  LexedSource source = lex_source("mod m { #[x] struct S<T>(T); }");
  std::vector<tools::FoundItem> items = tools::find_items(source.tokens);
  ASSERT_EQ(items.size(), 1u);
  syntax::TokenSlice inner = source.tokens.at(2).stream();
  ASSERT_EQ(items[0].tokens.size(), inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    EXPECT_EQ(slice_of(items[0].tokens.at(i)), slice_of(inner.at(i))) << i;
  }
  EXPECT_EQ(source.covered(items[0].start), "#");
}

TEST(FindItemsTest, CountTokens) {
  struct CountCase {
    const char* source;
    size_t expected;
  };
  const CountCase cases[] = {
      {"", 0},
      {"a(b)[]{c}", 9},
      {"'a: 1.5f32 \"s\" ::", 7},
      {"/// d\nx", 7},
  };
  for (const CountCase& c : cases) {
    LexedSource source = lex_source(c.source);
    EXPECT_EQ(tools::count_tokens(source.tokens), c.expected) << c.source;
  }
  syntax::TokenStream invisible;
  syntax::TokenStream inner;
  inner.push_ident("x");
  invisible.push_group(syntax::Delimiter::None, inner);
  EXPECT_EQ(tools::count_tokens(invisible), 1u);
}

}  // namespace
