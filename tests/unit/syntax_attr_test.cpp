// Attributes: the nested-attribute walk with its handle and lookahead, and
// parsing the contents of string literals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/containers.h"
#include "support/source.h"
#include "syntax/printer.h"
#include "syntax/syntax.h"

namespace {

using syntax::Error;
using syntax::NestedMeta;
using syntax::TokenStream;

// Prints a node by way of its tokens, so expected strings below carry the printer's spacing: a
// value written `-1` reads back as `- 1`.
template <typename Node>
std::string source_of(const Node& node) {
  TokenStream tokens;
  to_tokens(node, tokens);
  return syntax::to_source(tokens);
}

// A derive input `#[...] struct S;` with the given attribute.
struct AttrFixture {
  // Parsing happens in the initializer list, so an attribute the item parser refuses throws out of
  // the constructor.
  explicit AttrFixture(const std::string& attr)
      : source(lex_source(attr + " struct S;")),
        input(syntax::parse_derive_input(source.tokens)) {}
  const syntax::Attribute& attr() const { return checked_at(input.attrs, 0); }
  std::string covered(const Error& e) const {
    // Only the first message is looked at; the errors compared here are described by that one
    // alone.
    const syntax::ErrorMessage& m = e.messages().front();
    return source.covered(m.start, m.end);
  }

  // Must stay declared before `input`: members are initialized in declaration order, and parsing
  // `input` reads `source.tokens`.
  LexedSource source;
  syntax::DeriveInput input;
};

// What a walk saw: each item's path with what the callback read, and the
// error that ended it.
struct Walk {
  // Items read before an error stay in the list. An empty `message` means that the walk reached
  // its end.
  std::vector<std::string> items;
  std::string message;
  std::string covered;
};

// A callback in the style of the keyword walks: `=` values, nested lists,
// bare keywords, and a lookahead error for `pair` items with neither.
void read_item(NestedMeta& meta, std::vector<std::string>& items) {
  // Compact printing keeps a path such as `f::g` free of spaces, unlike the values, which go
  // through `source_of`.
  std::string path = syntax::to_compact([&] {
    TokenStream t;
    to_tokens(meta.path(), t);
    return t;
  }());
  if (path == "pair") {
    syntax::Lookahead lookahead = meta.lookahead();
    // Each failed peek adds its alternative to the lookahead's error. Both have been tried by the
    // time of the throw, which is why the message names `=` as well as parentheses.
    if (!lookahead.peek_op("=") &&
        !lookahead.peek_group(syntax::Delimiter::Parenthesis)) {
      throw lookahead.error();
    }
  }
  if (meta.peek_eq()) {
    items.push_back(path + " = " + source_of(meta.value()));
  } else if (meta.peek_paren()) {
    items.push_back(path + "(");
    // Nested items land in the same flat list between the `c(` and `)` markers, so `c(d, e)` gives
    // `c(`, `d`, `e`, `)`. An error inside the list leaves out the closing marker.
    meta.parse_nested([&](NestedMeta& inner) { read_item(inner, items); });
    items.push_back(")");
  } else {
    items.push_back(path);
  }
}

Walk walk(const std::string& attr) {
  AttrFixture f(attr);
  Walk w;
  // The error is caught while the fixture is still alive, because its span can be turned into text
  // only through the fixture's source.
  try {
    syntax::parse_nested_meta(
        f.attr(), [&](NestedMeta& meta) { read_item(meta, w.items); });
  } catch (const Error& e) {
    w.message = e.messages().front().message;
    w.covered = f.covered(e);
  }
  return w;
}

TEST(SyntaxNestedMeta, WalksItemsValuesAndNestedLists) {
  // Also covers a keyword as an item name (`crate`), a path of two segments and a trailing comma,
  // which adds no item.
  Walk w = walk(R"(#[vorna(a, b = "x", c(d = "y", e), crate = "k", f::g,)])");
  EXPECT_EQ(w.message, "");
  EXPECT_EQ(w.items,
            (std::vector<std::string>{"a", "b = \"x\"", "c(", "d = \"y\"", "e",
                                      ")", "crate = \"k\"", "f::g"}));
  // Brackets and braces are read like parentheses.
  EXPECT_EQ(walk("#[vorna[a, b]]").items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(walk("#[vorna{a}]").items, (std::vector<std::string>{"a"}));
}

TEST(SyntaxNestedMeta, ValueIsOneExpressionWithItsWholeExtent) {
  // The comma in `f::<A, B>()` belongs to the value; only the one after the call separates items.
  // Likewise `1 + 2 * 3` is read whole and does not stop at the first operand.
  Walk w = walk("#[vorna(a = f::<A, B>(), b = 1 + 2 * 3, c = -1, d = (x))]");
  EXPECT_EQ(w.message, "");
  EXPECT_EQ(w.items, (std::vector<std::string>{
                         "a = f ::< A , B > ()", "b = 1 + 2 * 3", "c = - 1",
                         "d = ( x )"}));
}

TEST(SyntaxNestedMeta, RefusedListsNameTheirTokens) {
  struct Case {
    const char* attr;
    const char* message;
    const char* covered;
  };
  // Where the input ends too early there is no offending token, so the error covers the closing
  // parenthesis of the list being read. Otherwise it covers the token that was refused.
  const Case cases[] = {
      {"#[vorna()]", "unexpected end of input, expected identifier", ")"},
      {"#[vorna(a b)]", "expected `,`", "b"},
      {"#[vorna(a,,)]", "expected identifier", ","},
      {"#[vorna(\"a\")]", "expected identifier", "\"a\""},
      {"#[vorna(a =)]", "unexpected end of input, expected an expression", ")"},
      {"#[vorna(a = ,)]", "expected an expression", ","},
      {"#[vorna(a = \"x\" \"y\")]", "expected `,`", "\"y\""},
      {"#[vorna(c())]", "unexpected end of input, expected identifier", ")"},
      {"#[vorna(c(d e))]", "expected `,`", "e"},
      {"#[vorna(pair)]",
       "unexpected end of input, expected one of: `=`, parentheses", ")"},
      {"#[vorna(pair, x)]", "expected one of: `=`, parentheses", ","},
      {"#[vorna(pair \"s\")]", "expected one of: `=`, parentheses", "\"s\""},
      {"#[vorna]", "expected attribute arguments in parentheses: #[vorna(...)]",
       "vorna"},
      {"#[vorna = \"x\"]", "expected parentheses: #[vorna(...)]", "= \"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    Walk w = walk(c.attr);
    EXPECT_EQ(w.message, c.message);
    EXPECT_EQ(w.covered, c.covered);
  }
}

TEST(SyntaxNestedMeta, ErrorSpansFromThePathToTheLastTokenRead) {
  AttrFixture f(R"(#[vorna(skip, rename = "x", bound(serialize = "T"), a::b)])");
  std::vector<std::string> covered;
  syntax::parse_nested_meta(f.attr(), [&](NestedMeta& meta) {
    // The value is read only to move the walk forward: the error's range ends at the last token
    // consumed, so `rename = "x"` is covered in full only after this call.
    if (meta.peek_eq()) meta.value();
    if (meta.peek_paren()) {
      meta.parse_nested([](NestedMeta& inner) { inner.value(); });
    }
    // The error is built for its span and not thrown, so the walk goes on to the next item.
    covered.push_back(f.covered(meta.error("x")));
  });
  EXPECT_EQ(covered, (std::vector<std::string>{
                         "skip", "rename = \"x\"",
                         "bound(serialize = \"T\")", "a::b"}));
}

TEST(SyntaxNestedMeta, CallbackErrorsEndTheWalk) {
  AttrFixture f("#[vorna(a, b, c)]");
  std::vector<std::string> seen;
  try {
    syntax::parse_nested_meta(f.attr(), [&](NestedMeta& meta) {
      // Recorded before the throw, so `b` is in the list although it ends the walk, and the
      // absence of `c` shows that nothing was visited after it.
      seen.push_back(meta.path().segments[0].ident.text);
      if (meta.path().is_ident("b")) throw meta.error("stop at b");
    });
    ADD_FAILURE() << "the walk did not stop";
  } catch (const Error& e) {
    EXPECT_EQ(e.messages().front().message, "stop at b");
    EXPECT_EQ(f.covered(e), "b");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

// A string literal token of the given source text, at span 7.
syntax::Lit lit(const std::string& text) { return syntax::Lit{text, syntax::Span{7}}; }

// Every token of a stream (recursively) has the span.
bool all_at(syntax::TokenSlice tokens, syntax::Span span) {
  for (syntax::TokenTree t : tokens) {
    if (t.span() != span) return false;
    // A group has separate spans for its opening and closing delimiters besides its own, so all
    // three are checked before its content.
    if (t.is_group() && (t.span_open() != span || t.span_close() != span ||
                         !all_at(t.stream(), span))) {
      return false;
    }
  }
  return true;
}

TEST(SyntaxLitStr, ContentsParseWithTheLiteralSpan) {
  syntax::Type ty = syntax::parse_lit_str_type(lit(R"("Vec<(u8, [T; 2])>")"));
  TokenStream printed;
  to_tokens(ty, printed);
  EXPECT_EQ(syntax::to_source(printed), "Vec < ( u8 , [ T ; 2 ] ) >");
  // Tokens parsed out of a string have no place of their own in the source, so each must carry the
  // literal's span, including those inside the tuple and the array.
  EXPECT_TRUE(all_at(printed, syntax::Span{7}));

  EXPECT_EQ(source_of(syntax::parse_lit_str_path(lit(R"(r#"a::B<T>"#)"))),
            "a :: B < T >");
  EXPECT_EQ(source_of(syntax::parse_lit_str_path(lit(R"("a\u{3a}:b")"))),
            "a :: b");
  // An expression path needs `::` ahead of its generic arguments, unlike the type path `a::B<T>`
  // above.
  EXPECT_EQ(source_of(syntax::parse_lit_str_expr_path(
                lit(R"("<T as Tr>::f::<U>")"))),
            "< T as Tr >:: f ::< U >");

  // The comma in the bound list's tail is kept as a trailing separator and does not count as a
  // fourth predicate.
  auto predicates = syntax::parse_lit_str_where_predicates(
      lit(R"("T: Clone, 'a: 'b + 'c, for<'x> &'x T: Tr,")"));
  EXPECT_EQ(predicates.size(), 3u);
  EXPECT_TRUE(predicates.trailing_separator());
  // Blank content is an empty predicate list, not an error, whereas an empty path is refused in
  // `RefusedContents`.
  EXPECT_TRUE(syntax::parse_lit_str_where_predicates(lit(R"("  ")")).empty());
}

TEST(SyntaxLitStr, LifetimesOneAtATime) {
  auto lifetimes = [](const std::string& text) {
    return syntax::parse_lit_str(lit(text), [](syntax::ParseStream& in) {
      std::vector<std::string> out;
      // For `'a + 'b +` the loop reads `'a`, `+`, `'b`, `+` and then finds the input empty, so a
      // trailing plus is accepted. The inner check ends the list when no plus follows the last
      // lifetime.
      while (!in.is_empty()) {
        out.push_back(syntax::parse_lifetime(in).to_string());
        if (in.is_empty()) break;
        in.expect_op("+");
      }
      return out;
    });
  };
  EXPECT_EQ(lifetimes(R"("'a + 'b +")"), (std::vector<std::string>{"'a", "'b"}));
  try {
    // After `'a` the input is not empty, so a plus is required and `'b` is refused.
    lifetimes(R"("'a 'b")");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.messages().front().message, "expected `+`");
    EXPECT_EQ(e.messages().front().start, syntax::Span{7});
  }
}

TEST(SyntaxLitStr, RefusedContents) {
  struct Case {
    const char* literal;
    int parser;  // 0 type, 1 path, 2 expression path
    const char* message;
  };
  // Content left over after a complete parse is refused too: `a b` stops being a path at `b`, and
  // `a::b<T>` stops being an expression path at `<`. The suffix, byte string and number cases fail
  // because of the literal itself.
  const Case cases[] = {
      {R"("Vec<")", 0, "unexpected end of input, expected type"},
      {R"("u8"x)", 0, "unexpected suffix `x` on string literal"},
      {R"("a b")", 1, "unexpected token"},
      {R"("a::b<T>")", 2, "unexpected token"},
      {R"("")", 1, "unexpected end of input, expected identifier"},
      {R"(b"u8")", 0, "expected string literal"},
      {"1", 0, "expected string literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    try {
      if (c.parser == 0) syntax::parse_lit_str_type(lit(c.literal));
      if (c.parser == 1) syntax::parse_lit_str_path(lit(c.literal));
      if (c.parser == 2) syntax::parse_lit_str_expr_path(lit(c.literal));
      // Reached only if the chosen parser returned normally, since a refusal leaves the block by
      // throwing.
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.messages().front().message, c.message);
      // Start and end are both the literal's span, so the error marks the literal as a whole, not
      // a position within it.
      EXPECT_EQ(e.messages().front().start, syntax::Span{7});
      EXPECT_EQ(e.messages().front().end, syntax::Span{7});
    }
  }
  // A value that cannot be split into tokens fails with the lexer's message.
  try {
    // The parenthesis is never closed, so splitting into tokens fails before any type is parsed.
    // The message is only required to be non-empty, which leaves its wording to the lexer.
    syntax::parse_lit_str_type(lit(R"("Vec<(u8>")"));
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_FALSE(e.messages().front().message.empty());
    EXPECT_EQ(e.messages().front().start, syntax::Span{7});
  }
}

// `#[vorna($m)]` with `$m:meta` fragments: each item comes in an invisible
// group, and is read like the same item written out.
TEST(SyntaxNestedMeta, ItemsInInvisibleGroupsAreReadLikeWrittenOnes) {
  auto fragment = [](const std::string& text) {
    // The lexed source is a temporary and only its tokens are kept, so this test compares texts
    // and messages, not covered source.
    TokenStream inner = lex_source(text).tokens;
    TokenStream out;
    out.push_group(syntax::Delimiter::None, inner);
    return out;
  };
  // Builds `rename = "x", c(d), skip` with the first two items wrapped in invisible groups and the
  // last one bare, so both forms meet in a single walk.
  TokenStream list = fragment(R"(rename = "x")");
  list.push_punct(',', syntax::Spacing::Alone);
  list.append(fragment("c(d)"));
  list.push_punct(',', syntax::Spacing::Alone);
  list.append(lex_source("skip").tokens);
  std::vector<std::string> items;
  syntax::parse_nested_meta(list, syntax::Span::call_site(),
                            [&](NestedMeta& meta) { read_item(meta, items); });
  EXPECT_EQ(items, (std::vector<std::string>{"rename = \"x\"", "c(", "d", ")",
                                             "skip"}));

  // What the callback leaves inside the group is refused, as outside.
  TokenStream leftover = fragment(R"(skip = "x")");
  try {
    // The callback reads nothing after the path, so `= "x"` remains where the item should have
    // ended and a comma is expected.
    syntax::parse_nested_meta(leftover, syntax::Span::call_site(),
                              [](NestedMeta&) {});
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.messages().front().message, "expected `,`");
  }
}

}  // namespace
