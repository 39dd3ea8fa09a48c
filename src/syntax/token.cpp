#include "syntax/token.h"

#include <iterator>

namespace syntax {

namespace {

// Fills a default tree in place as an identifier ("r#" split off).
void set_ident(TokenTree& t, std::string_view text, Span span, bool raw) {
  t.kind = TokenKind::Ident;
  t.span = span;
  if (text.substr(0, 2) == "r#") {
    text.remove_prefix(2);
    raw = true;
  }
  t.raw = raw;
  t.text.assign(text);
}

// Fills a default tree in place as one punctuation character.
void set_punct(TokenTree& t, char ch, Spacing spacing, Span span) {
  t.kind = TokenKind::Punct;
  t.spacing = spacing;
  t.span = span;
  t.text.assign(1, ch);
}

// Fills a default tree in place as a literal.
void set_literal(TokenTree& t, std::string_view text, Span span) {
  t.kind = TokenKind::Literal;
  t.span = span;
  t.text.assign(text);
}

}  // namespace

TokenTree TokenTree::ident(std::string_view text, Span span, bool raw) {
  TokenTree t;
  set_ident(t, text, span, raw);
  return t;
}

TokenTree TokenTree::punct(char ch, Spacing spacing, Span span) {
  TokenTree t;
  set_punct(t, ch, spacing, span);
  return t;
}

TokenTree TokenTree::literal(std::string_view text, Span span) {
  TokenTree t;
  set_literal(t, text, span);
  return t;
}

TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream, Span span) {
  TokenTree t;
  t.kind = TokenKind::Group;
  t.delimiter = delimiter;
  t.span = span;
  t.span_open = span;
  t.span_close = span;
  t.stream = std::move(stream);
  return t;
}

void TokenStream::push(TokenTree tree) { trees_.push_back(std::move(tree)); }

void TokenStream::append(const TokenStream& other) {
  trees_.insert(trees_.end(), other.trees_.begin(), other.trees_.end());
}

void TokenStream::append(TokenStream&& other) {
  if (trees_.empty()) {
    trees_ = std::move(other.trees_);
    return;
  }
  // Not reserve(size + n): exact reservations in a loop of appends would
  // reallocate on every call, copying the stream each time.
  trees_.insert(trees_.end(), std::make_move_iterator(other.trees_.begin()),
                std::make_move_iterator(other.trees_.end()));
  other.trees_.clear();
}

// The builders below fill each new tree where it lies in the vector,
// instead of building it aside and moving it in.

void TokenStream::push_ident(std::string_view text, Span span) {
  set_ident(trees_.emplace_back(), text, span, false);
}

void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  set_punct(trees_.emplace_back(), ch, spacing, span);
}

void TokenStream::push_op(std::string_view op, Span span) {
  for (size_t i = 0; i < op.size(); ++i) {
    Spacing s = i + 1 < op.size() ? Spacing::Joint : Spacing::Alone;
    set_punct(trees_.emplace_back(), op[i], s, span);
  }
}

void TokenStream::push_literal(std::string_view text, Span span) {
  set_literal(trees_.emplace_back(), text, span);
}

void TokenStream::push_group(Delimiter delimiter, TokenStream inner,
                             Span span) {
  trees_.push_back(TokenTree::group(delimiter, std::move(inner), span));
}

void TokenStream::push_lifetime(std::string_view name, Span span) {
  set_punct(trees_.emplace_back(), '\'', Spacing::Joint, span);
  set_ident(trees_.emplace_back(), name, span, false);
}

void respan(TokenStream& stream, Span span) {
  for (TokenTree& t : stream.trees_mut()) {
    t.span = span;
    if (t.kind == TokenKind::Group) {
      t.span_open = span;
      t.span_close = span;
      respan(t.stream, span);
    }
  }
}

}  // namespace syntax
