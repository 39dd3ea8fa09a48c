// The token model: the core's copy of the compiler's token trees.
//
// A token stream is a vector of token trees; a group owns the stream between
// its delimiters. Spans are opaque ids into a table kept by the caller (the
// compiler bridge keeps the compiler's spans; tests keep byte ranges). Id 0 is
// the call-site span. Spans are never joined: a range is a pair of spans.
#ifndef VORNA_SYNTAX_TOKEN_H
#define VORNA_SYNTAX_TOKEN_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace syntax {

// An opaque source location; id 0 is the call site of the macro.
struct Span {
  // Index into the caller's span table.
  uint32_t id = 0;

  // The span of the macro invocation itself.
  static constexpr Span call_site() { return Span{0}; }

  friend bool operator==(Span, Span) = default;
};

// The delimiter of a group; None is an invisible group.
enum class Delimiter : uint8_t { Parenthesis, Brace, Bracket, None };

// Whether a punctuation character is immediately followed by another one.
enum class Spacing : uint8_t { Alone, Joint };

// The four kinds of token trees.
enum class TokenKind : uint8_t { Group, Ident, Punct, Literal };

struct TokenTree;

// An ordered sequence of token trees.
class TokenStream {
 public:
  TokenStream() = default;

  // Number of top-level trees.
  size_t size() const;
  // True when the stream holds no tree.
  bool empty() const;

  // The top-level trees, for iteration and indexing.
  const std::vector<TokenTree>& trees() const { return trees_; }
  // Mutable access for in-place rewrites (respanning, edits).
  std::vector<TokenTree>& trees_mut() { return trees_; }

  const TokenTree& operator[](size_t i) const;
  std::vector<TokenTree>::const_iterator begin() const;
  std::vector<TokenTree>::const_iterator end() const;

  // Appends one tree.
  void push(TokenTree tree);
  // Appends every tree of another stream.
  void append(const TokenStream& other);
  // Appends every tree of another stream, moving them.
  void append(TokenStream&& other);

  // Appends an identifier ("r#" in `text` is split off into the raw flag).
  void push_ident(std::string_view text, Span span = Span::call_site());
  // Appends one punctuation character.
  void push_punct(char ch, Spacing spacing, Span span = Span::call_site());
  // Appends a multi-character operator such as "::" or "=>": every character
  // but the last is Joint.
  void push_op(std::string_view op, Span span = Span::call_site());
  // Appends a literal given by its exact source text.
  void push_literal(std::string_view text, Span span = Span::call_site());
  // Appends a group holding `inner`; all three delimiter spans are `span`.
  void push_group(Delimiter delimiter, TokenStream inner,
                  Span span = Span::call_site());
  // Appends a lifetime `'name` (without the quote in `name`) as the compiler
  // represents it: a Joint `'` followed by an identifier.
  void push_lifetime(std::string_view name, Span span = Span::call_site());

  friend bool operator==(const TokenStream&, const TokenStream&);

 private:
  std::vector<TokenTree> trees_;
};

// One token tree. Which fields are meaningful depends on `kind`.
struct TokenTree {
  // Which of the four trees this is.
  TokenKind kind = TokenKind::Punct;
  // Group: its delimiter.
  Delimiter delimiter = Delimiter::None;
  // Punct: whether the next character is joined to this one.
  Spacing spacing = Spacing::Alone;
  // Ident: whether it was written `r#text`.
  bool raw = false;
  // The span of the token; for a group, the span of the whole group.
  Span span;
  // Group: the spans of the opening and closing delimiters.
  Span span_open, span_close;
  // Ident: the name without `r#`; Punct: the one character; Literal: the exact
  // source text including quotes, prefixes and suffix. Empty for a group.
  std::string text;
  // Group: the trees between the delimiters.
  TokenStream stream;

  // Builders for each kind.
  static TokenTree ident(std::string_view text, Span span, bool raw = false);
  static TokenTree punct(char ch, Spacing spacing, Span span);
  static TokenTree literal(std::string_view text, Span span);
  static TokenTree group(Delimiter delimiter, TokenStream stream, Span span);

  bool is_ident() const { return kind == TokenKind::Ident; }
  bool is_punct() const { return kind == TokenKind::Punct; }
  bool is_literal() const { return kind == TokenKind::Literal; }
  bool is_group() const { return kind == TokenKind::Group; }
  // True for an identifier with exactly this text, not raw.
  bool is_ident(std::string_view word) const {
    return kind == TokenKind::Ident && !raw && text == word;
  }
  // True for this punctuation character.
  bool is_punct(char ch) const {
    return kind == TokenKind::Punct && text.size() == 1 && text[0] == ch;
  }
  // True for a group with this delimiter.
  bool is_group(Delimiter d) const {
    return kind == TokenKind::Group && delimiter == d;
  }
  // Punct: the character.
  char ch() const { return text.empty() ? '\0' : text[0]; }
  // Ident: the text as written, with `r#` for a raw identifier.
  std::string ident_text() const { return raw ? "r#" + text : text; }
  // The span of the first token of this tree (the open delimiter of a group).
  Span first_span() const { return kind == TokenKind::Group ? span_open : span; }
  // The span of the last token of this tree (the close delimiter of a group).
  Span last_span() const { return kind == TokenKind::Group ? span_close : span; }

  // Structural equality: kinds, texts, spacing, delimiters and spans.
  friend bool operator==(const TokenTree&, const TokenTree&) = default;
};

inline size_t TokenStream::size() const { return trees_.size(); }
inline bool TokenStream::empty() const { return trees_.empty(); }
inline const TokenTree& TokenStream::operator[](size_t i) const {
  return trees_[i];
}
inline std::vector<TokenTree>::const_iterator TokenStream::begin() const {
  return trees_.begin();
}
inline std::vector<TokenTree>::const_iterator TokenStream::end() const {
  return trees_.end();
}
inline bool operator==(const TokenStream& a, const TokenStream& b) {
  return a.trees_ == b.trees_;
}

// Sets the span of every token of `stream`, recursively; groups get the span
// for the whole group and for both delimiters.
void respan(TokenStream& stream, Span span);

// Appends a stream to itself: lets a TokenStream be interpolated like any
// other value that prints itself as tokens.
inline void to_tokens(const TokenStream& value, TokenStream& out) {
  out.append(value);
}
// Appends one tree.
inline void to_tokens(const TokenTree& value, TokenStream& out) {
  out.push(value);
}

}  // namespace syntax

#endif  // VORNA_SYNTAX_TOKEN_H
