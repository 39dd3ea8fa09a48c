// The lexer: Rust source text to token trees.
//
// Used to parse the contents of string literals in attributes (every token
// gets the literal's span), to lex quasi-quotation templates, and by tests and
// the expansion driver to lex whole source files with one span per token.
#ifndef VORNA_SYNTAX_LEXER_H
#define VORNA_SYNTAX_LEXER_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/token.h"

namespace syntax {

// A lexing failure: what went wrong and the byte offset where.
struct LexError {
  // A short message in the compiler's style ("unterminated block comment").
  std::string message;
  // Byte offset into the lexed text.
  size_t offset = 0;
};

// Maps the span ids it hands out to byte ranges of one source text.
class SourceMap {
 public:
  // Ids start at `first_id` (id 0 is reserved for the call site).
  explicit SourceMap(uint32_t first_id = 1) : first_id_(first_id) {}

  // Records a byte range and returns its new span.
  Span add(size_t begin, size_t end);
  // True when the span was handed out by this map.
  bool contains(Span span) const;
  // The byte range [begin, end) of a span handed out by this map ({0, 0}
  // for any other span).
  std::pair<size_t, size_t> range(Span span) const;

 private:
  // First id handed out.
  uint32_t first_id_;
  // Byte ranges, indexed by id - first_id_.
  std::vector<std::pair<size_t, size_t>> ranges_;
};

// Groups nested deeper than this are refused ("delimiters nested too
// deeply"), so that no later recursive walk can exhaust the stack.
inline constexpr size_t kMaxGroupDepth = 256;

// Lexes `source` into `out`, giving every token (and both delimiters of every
// group) the span `span`. Doc comments become `#[doc = "..."]` attributes.
//
// The token grammar is the compiler's (edition 2021): identifiers are
// Unicode XID (keywords are identifiers too), `r#name` is a raw identifier,
// a lifetime is a Joint `'` and an identifier sharing one span, every literal
// keeps its exact text with its suffix, and a punctuation character is Joint
// exactly when the next character starts another punctuation character. A
// doc comment becomes `#` (and `!` for an inner one), both Alone, and a
// bracket group holding `doc`, `=` and a plain string literal of the comment
// text; all these tokens carry the comment's span. Literal contents are
// checked (escapes, one character in a character literal, digits of the
// base), and a CR LF inside a literal is written LF, as the compiler reads
// it. On failure `out` is left as it was and the error says what and where
// (messages are the compiler's: "unterminated double quote string",
// "this file contains an unclosed delimiter", ...).
std::optional<LexError> lex(std::string_view source, Span span,
                            TokenStream& out);

// Lexes `source` into `out`, giving each token its own span recorded in `map`
// (a group's open and close delimiters get one each; the whole group's span is
// its open delimiter's; a lifetime's two tokens and a doc comment's tokens
// share one). On failure `out` is unchanged; spans recorded so far stay in
// `map`.
std::optional<LexError> lex(std::string_view source, SourceMap& map,
                            TokenStream& out);

}  // namespace syntax

#endif  // VORNA_SYNTAX_LEXER_H
