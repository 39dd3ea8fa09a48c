#include "syntax/token.h"

#include <cstring>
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

// Copies `count` bytes; storage not yet allocated is null, and then there is
// nothing to copy (memcpy itself may not be given null).
void copy_bytes(void* to, const void* from, size_t count) {
  if (count != 0) std::memcpy(to, from, count);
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

namespace {

// Storage of at least this many values keeps an eighth of it in front of
// them, for trees put before a large stream (a template's tokens before the
// body it wraps).
constexpr size_t kHeadroomFrom = 256;

// The room to keep in front of the values in storage for `capacity`.
size_t headroom_for(size_t capacity) {
  return capacity >= kHeadroomFrom ? capacity / 8 : 0;
}

// The capacity to grow storage of `capacity` to so that `needed` values fit
// after the headroom: at least double, and at least `smallest`.
size_t grown_capacity(size_t capacity, size_t needed, size_t smallest) {
  size_t grown = capacity < smallest ? smallest : 2 * capacity;
  while (grown - headroom_for(grown) < needed) grown *= 2;
  check_room(0, grown);
  return grown;
}

}  // namespace

TokenStream::TokenStream(const TokenStream& other) {
  reserve_tokens(other.token_count_);
  reserve_text(other.text_end_ - other.text_head_);
  copy_entries(other, 0, other.token_count_);
}

TokenStream::TokenStream(TokenStream&& other) noexcept { swap(other); }

TokenStream& TokenStream::operator=(const TokenStream& other) {
  if (this != &other) {
    TokenStream copy(other);
    swap(copy);
  }
  return *this;
}

TokenStream& TokenStream::operator=(TokenStream&& other) noexcept {
  if (this != &other) {
    TokenStream moved(std::move(other));
    swap(moved);
  }
  return *this;
}

TokenStream::~TokenStream() {
  ::operator delete(tokens_);
  ::operator delete(text_);
}

void TokenStream::swap(TokenStream& other) noexcept {
  std::swap(tokens_, other.tokens_);
  std::swap(token_head_, other.token_head_);
  std::swap(token_count_, other.token_count_);
  std::swap(token_capacity_, other.token_capacity_);
  std::swap(text_, other.text_);
  std::swap(text_head_, other.text_head_);
  std::swap(text_end_, other.text_end_);
  std::swap(text_capacity_, other.text_capacity_);
}

void TokenStream::reserve_tokens(size_t count) {
  size_t needed = static_cast<size_t>(token_count_) + count;
  if (token_head_ + needed <= token_capacity_) return;
  grow_tokens(count);
}

void TokenStream::grow_tokens(size_t count) {
  size_t needed = static_cast<size_t>(token_count_) + count;
  check_room(token_count_, count);
  size_t capacity = grown_capacity(token_capacity_, needed, 16);
  size_t head = headroom_for(capacity);
  auto* fresh = static_cast<Token*>(::operator new(capacity * sizeof(Token)));
  copy_bytes(fresh + head, tokens_ + token_head_, token_count_ * sizeof(Token));
  ::operator delete(tokens_);
  tokens_ = fresh;
  token_head_ = static_cast<uint32_t>(head);
  token_capacity_ = static_cast<uint32_t>(capacity);
}

void TokenStream::reserve_text(size_t count) {
  if (text_end_ + count <= text_capacity_) return;
  grow_text(count);
}

void TokenStream::grow_text(size_t count) {
  size_t size = text_end_ - text_head_;
  check_room(size, count);
  // A few bytes a token: room for about as many texts as entries.
  size_t capacity = grown_capacity(text_capacity_, size + count, 128);
  size_t head = headroom_for(capacity);
  auto* fresh = static_cast<char*>(::operator new(capacity));
  copy_bytes(fresh + head, text_ + text_head_, size);
  ::operator delete(text_);
  // Entries name positions in the storage: they move with the texts.
  uint32_t shift = static_cast<uint32_t>(head) - text_head_;
  if (shift != 0) {
    for (uint32_t i = 0; i < token_count_; ++i) entry_mut(i).text += shift;
  }
  text_ = fresh;
  text_head_ = static_cast<uint32_t>(head);
  text_end_ = static_cast<uint32_t>(head + size);
  text_capacity_ = static_cast<uint32_t>(capacity);
}

void TokenStream::reserve(size_t entries, size_t text) {
  reserve_tokens(entries);
  reserve_text(text);
}

void TokenStream::clear() {
  token_count_ = 0;
  token_head_ = static_cast<uint32_t>(headroom_for(token_capacity_));
  text_head_ = static_cast<uint32_t>(headroom_for(text_capacity_));
  text_end_ = text_head_;
}

void TokenStream::copy_entries(const TokenStream& from, uint32_t begin,
                               uint32_t end) {
  if (begin == end) return;
  // The texts of a run of entries lie back to back in the source's storage.
  uint32_t text_begin = from.entry(begin).text;
  uint32_t text_end =
      end < from.token_count_ ? from.entry(end).text : from.text_end_;
  reserve_tokens(end - begin);
  reserve_text(text_end - text_begin);
  uint32_t shift = text_end_ - text_begin;
  copy_bytes(text_ + text_end_, from.text_ + text_begin, text_end - text_begin);
  text_end_ += text_end - text_begin;
  Token* copied = tokens_ + token_head_ + token_count_;
  copy_bytes(copied, &from.entry(begin), (end - begin) * sizeof(Token));
  token_count_ += end - begin;
  for (uint32_t i = 0, n = end - begin; i < n; ++i) copied[i].text += shift;
}

bool TokenStream::prepend_to(TokenStream& body) {
  uint32_t text_size = text_end_ - text_head_;
  if (body.token_head_ < token_count_ || body.text_head_ < text_size) {
    return false;
  }
  body.token_head_ -= token_count_;
  body.token_count_ += token_count_;
  body.text_head_ -= text_size;
  copy_bytes(body.text_ + body.text_head_, text_ + text_head_, text_size);
  Token* copied = body.tokens_ + body.token_head_;
  copy_bytes(copied, tokens_ + token_head_, token_count_ * sizeof(Token));
  uint32_t shift = body.text_head_ - text_head_;
  for (uint32_t i = 0; i < token_count_; ++i) copied[i].text += shift;
  swap(body);
  body.clear();
  return true;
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
  Token& t = entry_mut(token_count_ - 1);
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
  if (token_count_ == 0) {
    swap(other);
    other.clear();
    return;
  }
  // A short stream before a long one (a template's first tokens before the
  // body it wraps) goes in front of the long one's trees rather than the
  // long one after the short one.
  if (other.token_count_ >= 4 * token_count_ && prepend_to(other)) return;
  copy_entries(other, 0, other.entry_count());
  other.clear();
}

void TokenStream::push_leaf(TokenKind kind, std::string_view text, Span span) {
  if (token_head_ + token_count_ == token_capacity_) grow_tokens(1);
  if (text_end_ + text.size() > text_capacity_) grow_text(text.size());
  Token& t = tokens_[token_head_ + token_count_++];
  t.kind = kind;
  t.delimiter = Delimiter::None;
  t.spacing = Spacing::Alone;
  t.raw = false;
  t.span = span;
  t.open = span;
  t.close = span;
  t.text = text_end_;
  t.size = static_cast<uint32_t>(text.size());
  // Most texts are a few bytes: copied in place rather than by a call.
  char* to = text_ + text_end_;
  for (char c : text) *to++ = c;
  text_end_ += t.size;
}

void TokenStream::push_ident(std::string_view text, Span span) {
  bool raw = text.substr(0, 2) == "r#";
  if (raw) text.remove_prefix(2);
  push_name(text, raw, span);
}

void TokenStream::push_name(std::string_view name, bool raw, Span span) {
  push_leaf(TokenKind::Ident, name, span);
  entry_mut(token_count_ - 1).raw = raw;
}

void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  push_leaf(TokenKind::Punct, std::string_view(&ch, 1), span);
  entry_mut(token_count_ - 1).spacing = spacing;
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
  reserve_tokens(1);
  uint32_t at = token_count_++;
  Token& t = entry_mut(at);
  t = Token();
  t.kind = TokenKind::Group;
  t.delimiter = delimiter;
  t.span = span;
  t.open = open;
  t.close = close;
  t.text = text_end_;
  t.size = 0;
  return at;
}

void TokenStream::close_group(uint32_t index) {
  entry_mut(index).size = token_count_ - index - 1;
}

void TokenStream::close_group(uint32_t index, Span close) {
  close_group(index);
  entry_mut(index).close = close;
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
