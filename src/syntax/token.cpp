#include "syntax/token.h"

#include <utility>

#include "syntax/error.h"

namespace syntax {

namespace {

// The most entries, and bytes of text, one stream holds: offsets and counts
// are 32 bits wide.
constexpr size_t kMaxStream = UINT32_MAX;

// Fails the request: a stream would outgrow its 32-bit offsets.
[[noreturn, gnu::noinline, gnu::cold]] void too_large() {
  throw InternalError("token stream too large");
}

// Fails the request when a stream would outgrow its 32-bit offsets.
inline void check_room(size_t have, size_t more) {
  if (more > kMaxStream - have) [[unlikely]] too_large();
}

// True when two entries, read in their own streams, are the same token.
bool same_entry(const TokenStream& a, const Token& x, const TokenStream& b,
                const Token& y) {
  if (x.kind != y.kind || !(x.span == y.span) || !(x.open == y.open) ||
      !(x.close == y.close)) {
    return false;
  }
  switch (x.kind) {
    case TokenKind::Group:
      return x.delimiter == y.delimiter && x.size == y.size;
    case TokenKind::Ident:
      return x.raw == y.raw && a.text_of(x) == b.text_of(y);
    case TokenKind::Punct:
      return x.spacing == y.spacing && a.text_of(x) == b.text_of(y);
    case TokenKind::Literal:
      return a.text_of(x) == b.text_of(y);
  }
  return false;
}

}  // namespace

std::string TokenTree::ident_text() const {
  std::string out;
  if (raw()) out = "r#";
  out.append(text());
  return out;
}

size_t TokenSlice::size() const {
  size_t count = 0;
  for (uint32_t i = begin_; i < end_; i += stream_->entry(i).width()) ++count;
  return count;
}

TokenTree TokenSlice::back() const {
  uint32_t last = begin_;
  for (uint32_t i = begin_; i < end_; i += stream_->entry(i).width()) last = i;
  return TokenTree(*stream_, last);
}

TokenTree TokenSlice::at(size_t n) const {
  uint32_t i = begin_;
  for (; n > 0 && i < end_; --n) i += stream_->entry(i).width();
  if (i >= end_) return TokenTree();
  return TokenTree(*stream_, i);
}

TokenStream TokenSlice::to_stream() const {
  TokenStream out;
  out.append(*this);
  return out;
}

bool operator==(const TokenSlice& a, const TokenSlice& b) {
  if (a.end_ - a.begin_ != b.end_ - b.begin_) return false;
  for (uint32_t i = 0; i < a.end_ - a.begin_; ++i) {
    if (!same_entry(*a.stream_, a.stream_->entry(a.begin_ + i), *b.stream_,
                    b.stream_->entry(b.begin_ + i))) {
      return false;
    }
  }
  return true;
}

void TokenStream::reserve(size_t entries, size_t text) {
  tokens_.reserve(tokens_.size() + entries);
  text_.reserve(text_.size() + text);
}

void TokenStream::clear() {
  tokens_.clear();
  text_.clear();
}

void TokenStream::copy_entries(const TokenStream& from, uint32_t begin,
                               uint32_t end) {
  if (begin == end) return;
  check_room(tokens_.size(), end - begin);
  // The texts of a run of entries lie back to back in the source's buffer.
  uint32_t text_begin = from.tokens_[begin].text;
  uint32_t text_end = end < from.tokens_.size()
                          ? from.tokens_[end].text
                          : static_cast<uint32_t>(from.text_.size());
  check_room(text_.size(), text_end - text_begin);
  uint32_t shift = static_cast<uint32_t>(text_.size()) - text_begin;
  text_.append(from.text_, text_begin, text_end - text_begin);
  size_t first = tokens_.size();
  tokens_.append(from.tokens_.begin() + begin, from.tokens_.begin() + end);
  Token* copied = tokens_.begin() + first;
  for (size_t i = 0, n = end - begin; i < n; ++i) copied[i].text += shift;
}

void TokenStream::push(TokenTree tree) {
  if (!tree.is_group() && &tree.owner() != this) {
    push_leaf(tree, nullptr);
    return;
  }
  if (&tree.owner() == this) {
    TokenStream copy;
    copy.push(tree);
    append(std::move(copy));
    return;
  }
  copy_entries(tree.owner(), tree.index(), tree.index() + tree.token().width());
}

void TokenStream::push_leaf(TokenTree leaf, const Span* span) {
  const Token& from = leaf.token();
  push_leaf(from.kind, leaf.owner().text_of(from),
            span != nullptr ? *span : from.span);
  Token& t = tokens_.back();
  t.spacing = from.spacing;
  t.raw = from.raw;
}

void TokenStream::append(TokenSlice slice) {
  if (slice.empty()) return;
  if (slice.owner() == this) {
    append(slice.to_stream());
    return;
  }
  copy_entries(*slice.owner(), slice.begin_entry(), slice.end_entry());
}

void TokenStream::append(TokenStream&& other) {
  if (tokens_.empty()) {
    tokens_.swap(other.tokens_);
    text_.swap(other.text_);
    other.clear();
    return;
  }
  copy_entries(other, 0, other.entry_count());
  other.clear();
}

void TokenStream::push_leaf(TokenKind kind, std::string_view text, Span span) {
  check_room(text_.size(), text.size() + 1);
  Token t;
  t.kind = kind;
  t.span = span;
  t.open = span;
  t.close = span;
  t.text = static_cast<uint32_t>(text_.size());
  t.size = static_cast<uint32_t>(text.size());
  tokens_.push_back(t);
  text_.append(text);
}

void TokenStream::push_ident(std::string_view text, Span span) {
  bool raw = text.substr(0, 2) == "r#";
  if (raw) text.remove_prefix(2);
  push_name(text, raw, span);
}

void TokenStream::push_name(std::string_view name, bool raw, Span span) {
  push_leaf(TokenKind::Ident, name, span);
  tokens_.back().raw = raw;
}

void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  push_leaf(TokenKind::Punct, std::string_view(&ch, 1), span);
  tokens_.back().spacing = spacing;
}

void TokenStream::push_op(std::string_view op, Span span) {
  for (size_t i = 0; i < op.size(); ++i) {
    Spacing s = i + 1 < op.size() ? Spacing::Joint : Spacing::Alone;
    push_punct(op[i], s, span);
  }
}

void TokenStream::push_literal(std::string_view text, Span span) {
  push_leaf(TokenKind::Literal, text, span);
}

void TokenStream::push_group(Delimiter delimiter, const TokenStream& inner,
                             Span span) {
  uint32_t at = open_group(delimiter, span);
  append(inner);
  close_group(at);
}

void TokenStream::push_lifetime(std::string_view name, Span span) {
  push_punct('\'', Spacing::Joint, span);
  push_name(name, false, span);
}

uint32_t TokenStream::open_group(Delimiter delimiter, Span span, Span open,
                                 Span close) {
  check_room(tokens_.size(), 1);
  uint32_t at = static_cast<uint32_t>(tokens_.size());
  Token& t = tokens_.emplace_back();
  t.kind = TokenKind::Group;
  t.delimiter = delimiter;
  t.span = span;
  t.open = open;
  t.close = close;
  t.text = static_cast<uint32_t>(text_.size());
  t.size = 0;
  return at;
}

void TokenStream::close_group(uint32_t index) {
  tokens_[index].size = static_cast<uint32_t>(tokens_.size()) - index - 1;
}

void TokenStream::close_group(uint32_t index, Span close) {
  close_group(index);
  tokens_[index].close = close;
}

void respan(TokenStream& stream, Span span) {
  for (uint32_t i = 0; i < stream.entry_count(); ++i) {
    Token& t = stream.entry_mut(i);
    t.span = span;
    t.open = span;
    t.close = span;
  }
}

}  // namespace syntax
