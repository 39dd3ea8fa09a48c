/*
 * Follows an error value from its construction to the Rust tokens that report it. Errors are built
 * from explicit spans, from a run of tokens or from a single node, and may be combined into one
 * value that holds several messages. The tests read them back through messages(), for spans and
 * texts, or through to_compile_error(), for the generated `compile_error!` calls. Where real
 * source is lexed, spans are compared as the text they cover; elsewhere small span numbers stand
 * for positions.
 */
#include "syntax/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/source.h"
#include "syntax/literal.h"
#include "syntax/printer.h"

namespace syntax {
namespace {

// The messages of an error as `covered text: message`.
std::vector<std::string> describe(const Error& error,
                                  const LexedSource& source) {
  std::vector<std::string> out;
  for (const ErrorMessage& m : error.messages()) {
    out.push_back(source.covered(m.start, m.end) + ": " + m.message);
  }
  return out;
}

// The two spans are split over the output: the path and `!` carry the start, the braces and the
// literal carry the end. Using different numbers, 1 and 2, keeps the halves distinguishable.
TEST(ErrorTest, CompileErrorTokensAndSpans) {
  Error error(Span{1}, Span{2}, "bad field");
  TokenStream want;
  want.push_op("::", Span{1});
  want.push_ident("core", Span{1});
  want.push_op("::", Span{1});
  want.push_ident("compile_error", Span{1});
  want.push_punct('!', Spacing::Alone, Span{1});
  TokenStream message;
  message.push_literal("\"bad field\"", Span{2});
  want.push_group(Delimiter::Brace, message, Span{2});

  TokenStream got = error.to_compile_error();
  EXPECT_EQ(got, want) << dump(got, true);
  EXPECT_EQ(to_source(got), ":: core :: compile_error ! { \"bad field\" }");
}

TEST(ErrorTest, MessagesAreEscapedIntoTheirLiteral) {
  const std::string messages[] = {
      "unknown field `a\"b`", "back\\slash", "two\nlines",
      "#[vorna(tag = \"...\")] cannot be used with tuple variants"};
  for (const std::string& text : messages) {
    TokenStream got = Error(Span{3}, text).to_compile_error();
    // The path is six tokens, since each `::` counts as two, then come `!` and the brace group: 2
    // + 1 + 2 + 1 + 1 + 1 = 8. The group is therefore at index 7.
    ASSERT_EQ(got.size(), 8u);
    syntax::TokenSlice inner = got.at(7).stream();
    ASSERT_EQ(inner.size(), 1u);
    // Decoding the literal compares meaning, so the test does not depend on which escape form was
    // chosen.
    std::optional<StringLiteral> value =
        string_literal_value(inner.at(0).text());
    ASSERT_TRUE(value.has_value()) << inner.at(0).text();
    EXPECT_EQ(value->value, text);
  }
}

TEST(ErrorTest, CombineKeepsRecordingOrder) {
  Error error(Span{1}, "first");
  Error more(Span{2}, "second");
  // `more` already holds two messages when it is combined into `error`, so its whole list must
  // land between "first" and "fourth".
  more.combine(Error(Span{3}, Span{4}, "third"));
  error.combine(std::move(more));
  error.combine(Error(Span{5}, "fourth"));

  std::vector<std::string> texts;
  for (const ErrorMessage& m : error.messages()) texts.push_back(m.message);
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third",
                                             "fourth"}));
  // A combined message keeps its own start and end; spans are not merged.
  EXPECT_EQ(error.messages()[2].start, Span{3});
  EXPECT_EQ(error.messages()[2].end, Span{4});
  // Each message becomes its own `compile_error!` call.
  EXPECT_EQ(to_source(error.to_compile_error()),
            ":: core :: compile_error ! { \"first\" } "
            ":: core :: compile_error ! { \"second\" } "
            ":: core :: compile_error ! { \"third\" } "
            ":: core :: compile_error ! { \"fourth\" }");
}

TEST(ErrorTest, SpanningCoversFirstToLastToken) {
  struct Case {
    const char* source;
    const char* covered;
  };
  const Case cases[] = {
      {"x", "x"},
      {"Vec<u8>", "Vec<u8>"},
      // A group at either end contributes its delimiter.
      {"(a, b) c", "(a, b) c"},
      {"a [b]", "a [b]"},
      {"{ x }", "{ x }"},
      {"'a", "'a"},
  };
  for (const Case& c : cases) {
    LexedSource source = lex_source(c.source);
    Error error = Error::spanning(source.tokens, "m");
    EXPECT_EQ(describe(error, source),
              std::vector<std::string>{std::string(c.covered) + ": m"})
        << c.source;
  }
}

TEST(ErrorTest, SpanningLooksInsideInvisibleGroups) {
  // An invisible group has no delimiter tokens: its first and last tokens
  // are those inside it.
  LexedSource source = lex_source("a + b");
  TokenStream tokens;
  TokenStream inner = source.tokens;
  // Span 99 belongs to the group itself and must not show up in the result while the group has
  // content.
  tokens.push_group(Delimiter::None, inner, Span{99});
  Error error = Error::spanning(tokens, "m");
  EXPECT_EQ(describe(error, source), std::vector<std::string>{"a + b: m"});

  // With nothing inside to point at, the group's own span is the fallback for both ends.
  TokenStream empty_group;
  empty_group.push_group(Delimiter::None, TokenStream(), Span{99});
  Error empty = Error::spanning(empty_group, "m");
  EXPECT_EQ(empty.messages()[0].start, Span{99});
  EXPECT_EQ(empty.messages()[0].end, Span{99});
}

TEST(ErrorTest, SpanningNothingIsTheCallSite) {
  Error error = Error::spanning(TokenStream(), "m");
  EXPECT_EQ(error.messages()[0].start, Span::call_site());
  EXPECT_EQ(error.messages()[0].end, Span::call_site());
}

TEST(ErrorTest, NewSpannedPrintsTheNode) {
  LexedSource source = lex_source("struct S { a: u8 }");
  // Token 2 is the brace group, after `struct` and `S`.
  Error error = Error::new_spanned(source.tokens.at(2), "whole body");
  EXPECT_EQ(describe(error, source),
            std::vector<std::string>{"{ a: u8 }: whole body"});
}

}  // namespace
}  // namespace syntax
