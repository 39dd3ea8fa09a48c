// Golden comparison of generated tokens with Rust text, for the tests of the
// generation helpers: both sides are printed token by token with one space
// between tokens, so spacing and spans play no part.
#ifndef VORNA_TESTS_GEN_GOLDEN_H
#define VORNA_TESTS_GEN_GOLDEN_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "syntax/lexer.h"
#include "syntax/printer.h"
#include "syntax/token.h"

namespace gen_golden {

// Makes every punctuation character of `stream` Alone, recursively.
inline void make_alone(syntax::TokenStream& stream) {
  for (uint32_t i = 0; i < stream.entry_count(); ++i) {
    syntax::Token& token = stream.entry_mut(i);
    if (token.kind == syntax::TokenKind::Punct) {
      token.spacing = syntax::Spacing::Alone;
    }
  }
}

// The tokens printed one by one with a space between them.
inline std::string token_text(syntax::TokenStream stream) {
  make_alone(stream);
  return syntax::to_source(stream);
}

// The same for Rust source text, lexed first.
inline std::string token_text(std::string_view rust) {
  syntax::TokenStream stream;
  std::optional<syntax::LexError> error =
      syntax::lex(rust, syntax::Span::call_site(), stream);
  EXPECT_FALSE(error.has_value()) << "cannot lex expected text: " << rust;
  return token_text(std::move(stream));
}

// The printed tokens of anything with a `to_tokens`, as token text.
template <typename T>
std::string printed(const T& node) {
  syntax::TokenStream stream;
  to_tokens(node, stream);
  return token_text(std::move(stream));
}

}  // namespace gen_golden

// Expects `actual` (a token stream) to be the tokens of the Rust text
// `expected`, spacing aside.
#define EXPECT_TOKENS(actual, expected)                 \
  EXPECT_EQ(::gen_golden::token_text(actual),           \
            ::gen_golden::token_text(std::string_view(expected)))

#endif  // VORNA_TESTS_GEN_GOLDEN_H
