// Test fixture: source text lexed with one span per token, so that a test
// can ask which source text a span range covers.
#ifndef VORNA_TESTS_SUPPORT_SOURCE_H
#define VORNA_TESTS_SUPPORT_SOURCE_H

#include <string>

#include "syntax/lexer.h"
#include "syntax/token.h"

// A source text with its tokens and the byte range of every span.
struct LexedSource {
  // The source text.
  std::string text;
  // Byte ranges of the spans handed to the tokens.
  syntax::SourceMap map;
  // The tokens of `text`.
  syntax::TokenStream tokens;

  // The text from the start of `start`'s token to the end of `end`'s token.
  // Spans that are not from this source read as "<call site>" (the call-site
  // span) or "<span N>"; a range that ends before it starts reads as
  // "<reversed>": such results never equal real source text.
  std::string covered(syntax::Span start, syntax::Span end) const;
  // The text of one span's token.
  std::string covered(syntax::Span span) const { return covered(span, span); }
};

// Lexes `text` with per-token spans; a lexing error fails the current test
// (the tokens are then empty).
LexedSource lex_source(std::string text);

#endif  // VORNA_TESTS_SUPPORT_SOURCE_H
