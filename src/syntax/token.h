// The token model: the core's copy of the compiler's token trees.
//
// A token stream keeps its trees in one flat buffer of entries: a leaf is
// one entry, a group is one entry followed by the entries of its content
// (the group's entry counts them), so walking, appending and copying a
// stream touch two arrays and allocate nothing per group. The texts of
// identifiers, punctuation and literals live in one text buffer per stream,
// and entries refer to them by offset. Trees are read through `TokenTree`
// and runs of trees through `TokenSlice`: views into a stream, valid while
// the stream lives (appending to it keeps them valid; moving or clearing it
// does not).
//
// Spans are opaque ids into a table kept by the caller (the compiler bridge
// keeps the compiler's spans; tests keep byte ranges). Id 0 is the call-site
// span. Spans are never joined: a range is a pair of spans.
#ifndef VORNA_SYNTAX_TOKEN_H
#define VORNA_SYNTAX_TOKEN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>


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

// One entry of a stream's buffer: a leaf token, or the head of a group whose
// content is the `size` entries right after it.
struct Token {
  // Which of the four trees this is.
  TokenKind kind = TokenKind::Punct;
  // Group: its delimiter.
  Delimiter delimiter = Delimiter::None;
  // Punct: whether the next character is joined to this one.
  Spacing spacing = Spacing::Alone;
  // Ident: whether it was written `r#text`.
  bool raw = false;
  // The token's span; for a group, the span of the whole group.
  Span span;
  // The span of the tree's first token: a group's opening delimiter, or the
  // leaf's own span.
  Span open;
  // The span of the tree's last token: a group's closing delimiter, or the
  // leaf's own span.
  Span close;
  // Where its text starts in the stream's text storage; a group's is where
  // the texts of its content start. So the texts of a run of entries are
  // the bytes from its first entry's `text` to the next entry's.
  uint32_t text = 0;
  // Leaf: the length of its text. Group: the number of entries it holds.
  uint32_t size = 0;

  // The number of entries the tree takes, its content included.
  uint32_t width() const {
    return kind == TokenKind::Group ? size + 1 : 1;
  }
};

class TokenStream;
class TokenSlice;

// One tree of a stream, seen in place. A default-constructed tree is null
// (what a cursor gives past the end): every `is_` question answers false.
class TokenTree {
 public:
  TokenTree() = default;
  TokenTree(const TokenStream& stream, uint32_t index)
      : stream_(&stream), index_(index) {}

  // False for the null tree.
  explicit operator bool() const { return stream_ != nullptr; }

  // Which of the four trees this is (not for the null tree).
  TokenKind kind() const { return token().kind; }
  // Group: its delimiter.
  Delimiter delimiter() const { return token().delimiter; }
  // Punct: whether the next character is joined to this one.
  Spacing spacing() const { return token().spacing; }
  // Ident: whether it was written `r#text`.
  bool raw() const { return token().raw; }
  // The span of the token; for a group, the span of the whole group.
  Span span() const { return token().span; }
  // Group: the span of the opening delimiter.
  Span span_open() const { return token().open; }
  // Group: the span of the closing delimiter.
  Span span_close() const { return token().close; }
  // The span of the first token of this tree (the open delimiter of a group).
  Span first_span() const { return token().open; }
  // The span of the last token of this tree (the close delimiter of a group).
  Span last_span() const { return token().close; }
  // Ident: the name without `r#`; Punct: the one character; Literal: the
  // exact source text including quotes, prefixes and suffix. Empty for a
  // group.
  std::string_view text() const;
  // Punct: the character.
  char ch() const;
  // Ident: the text as written, with `r#` for a raw identifier.
  std::string ident_text() const;
  // Group: the trees between the delimiters.
  TokenSlice stream() const;

  bool is_ident() const { return is(TokenKind::Ident); }
  bool is_punct() const { return is(TokenKind::Punct); }
  bool is_literal() const { return is(TokenKind::Literal); }
  bool is_group() const { return is(TokenKind::Group); }
  // True for an identifier with exactly this text, not raw.
  bool is_ident(std::string_view word) const {
    return is_ident() && !raw() && text() == word;
  }
  // True for this punctuation character.
  bool is_punct(char ch) const;
  // True for a group with this delimiter.
  bool is_group(Delimiter d) const { return is_group() && delimiter() == d; }

  // The stream the tree lies in.
  const TokenStream& owner() const { return *stream_; }
  // The index of the tree's entry in its stream.
  uint32_t index() const { return index_; }
  // The tree's entry.
  const Token& token() const;

 private:
  // True for a tree of this kind (false for the null tree).
  bool is(TokenKind kind) const {
    return stream_ != nullptr && token().kind == kind;
  }

  // The stream the tree lies in; null for the null tree.
  const TokenStream* stream_ = nullptr;
  // Index of the tree's entry.
  uint32_t index_ = 0;
};

// A run of whole trees of one stream: a whole stream, or a group's content.
// Iterating it visits each tree once, a group without its content.
class TokenSlice {
 public:
  // Steps over the trees of a slice.
  class Iterator {
   public:
    Iterator(const TokenStream* stream, uint32_t index)
        : stream_(stream), index_(index) {}
    TokenTree operator*() const { return TokenTree(*stream_, index_); }
    Iterator& operator++();
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.index_ == b.index_;
    }

   private:
    // The stream walked.
    const TokenStream* stream_;
    // The entry of the current tree.
    uint32_t index_;
  };

  TokenSlice() = default;
  // The whole of `stream`.
  TokenSlice(const TokenStream& stream);  // NOLINT: a stream is a slice
  // The entries [begin, end) of `stream`, which must be whole trees.
  TokenSlice(const TokenStream& stream, uint32_t begin, uint32_t end)
      : stream_(&stream), begin_(begin), end_(end) {}

  // True when the slice holds no tree.
  bool empty() const { return begin_ == end_; }
  // The number of trees (a walk over them).
  size_t size() const;
  Iterator begin() const { return Iterator(stream_, begin_); }
  Iterator end() const { return Iterator(stream_, end_); }
  // The first tree; the slice must not be empty.
  TokenTree front() const { return TokenTree(*stream_, begin_); }
  // The last tree (a walk); the slice must not be empty.
  TokenTree back() const;
  // The tree `n` trees from the start (a walk), or the null tree past the
  // end.
  TokenTree at(size_t n) const;

  // The stream the slice lies in (null for a default slice).
  const TokenStream* owner() const { return stream_; }
  // The index of the first entry.
  uint32_t begin_entry() const { return begin_; }
  // The index one past the last entry.
  uint32_t end_entry() const { return end_; }

  // A stream holding a copy of the trees.
  TokenStream to_stream() const;

  // Structural equality: kinds, texts, spacing, delimiters and spans.
  friend bool operator==(const TokenSlice& a, const TokenSlice& b);

 private:
  // The stream the slice lies in.
  const TokenStream* stream_ = nullptr;
  // The first entry.
  uint32_t begin_ = 0;
  // One past the last entry.
  uint32_t end_ = 0;
};

// An ordered sequence of token trees.
class TokenStream {
 public:
  TokenStream() = default;
  // Copies, moves and destruction are compiled once, in token.cpp, rather
  // than at every use.
  TokenStream(const TokenStream& other);
  TokenStream(TokenStream&& other) noexcept;
  TokenStream& operator=(const TokenStream& other);
  TokenStream& operator=(TokenStream&& other) noexcept;
  ~TokenStream();

  // True when the stream holds no tree.
  bool empty() const { return token_count_ == 0; }
  // The number of top-level trees (a walk over them).
  size_t size() const { return TokenSlice(*this).size(); }
  TokenSlice::Iterator begin() const { return TokenSlice::Iterator(this, 0); }
  // The tree `n` trees from the start (a walk), or the null tree past the
  // end.
  TokenTree at(size_t n) const;
  TokenSlice::Iterator end() const {
    return TokenSlice::Iterator(this, entry_count());
  }

  // The number of entries in the buffer (every tree, at every depth).
  uint32_t entry_count() const {
    return token_count_;
  }
  // The entry at `index`.
  const Token& entry(uint32_t index) const {
    return tokens_[token_head_ + index];
  }
  // The entry at `index`, to change its spans or spacing in place.
  Token& entry_mut(uint32_t index) { return tokens_[token_head_ + index]; }
  // The number of bytes of text the stream's leaves hold.
  uint32_t text_size() const { return text_end_ - text_head_; }
  // The text of a leaf entry of this stream.
  std::string_view text_of(const Token& token) const {
    if (token.kind == TokenKind::Group) return std::string_view();
    return std::string_view(text_ + token.text, token.size);
  }
  // Makes room for `entries` more entries and `text` more bytes of text.
  void reserve(size_t entries, size_t text);
  // Removes every tree.
  void clear();

  // Appends a copy of one tree (of this stream or another).
  void push(TokenTree tree);
  // Appends a copy of a leaf (of another stream), its spans set to `*span`
  // unless `span` is null.
  void push_leaf(TokenTree leaf, const Span* span);
  // Appends a copy of every tree of a slice (of this stream or another).
  void append(TokenSlice slice);
  void append(const TokenStream& other) { append(TokenSlice(other)); }
  // Appends every tree of another stream, taking its buffers when this
  // stream is empty.
  void append(TokenStream&& other);

  // Appends an identifier ("r#" in `text` is split off into the raw flag).
  void push_ident(std::string_view text, Span span = Span::call_site());
  // Appends an identifier given by its name (without `r#`) and raw flag.
  void push_name(std::string_view name, bool raw, Span span);
  // Appends one punctuation character.
  void push_punct(char ch, Spacing spacing, Span span = Span::call_site());
  // Appends a multi-character operator such as "::" or "=>": every character
  // but the last is Joint.
  void push_op(std::string_view op, Span span = Span::call_site());
  // Appends a literal given by its exact source text.
  void push_literal(std::string_view text, Span span = Span::call_site());
  // Appends a group holding `inner`; all three delimiter spans are `span`.
  void push_group(Delimiter delimiter, const TokenStream& inner,
                  Span span = Span::call_site());
  // Appends a lifetime `'name` (without the quote in `name`) as the compiler
  // represents it: a Joint `'` followed by an identifier.
  void push_lifetime(std::string_view name, Span span = Span::call_site());

  // Opens a group: the trees appended until `close_group` are its content.
  // Returns the group's entry index.
  uint32_t open_group(Delimiter delimiter, Span span, Span open, Span close);
  uint32_t open_group(Delimiter delimiter, Span span = Span::call_site()) {
    return open_group(delimiter, span, span, span);
  }
  // Closes the group opened at `index`: every entry appended since is its
  // content.
  void close_group(uint32_t index);
  // The same, setting the closing delimiter's span.
  void close_group(uint32_t index, Span close);

  friend bool operator==(const TokenStream& a, const TokenStream& b) {
    return TokenSlice(a) == TokenSlice(b);
  }

 private:
  // Appends a leaf entry with its text.
  void push_leaf(TokenKind kind, std::string_view text, Span span);
  // Appends copies of the entries [begin, end) of `from`, which must not be
  // this stream.
  void copy_entries(const TokenStream& from, uint32_t begin, uint32_t end);
  // Puts this stream's trees in front of those of `body` if `body` has room
  // for them there, then takes `body`'s buffers; false when it has not.
  bool prepend_to(TokenStream& body);
  // Makes room for `count` more entries at the back.
  void reserve_tokens(size_t count);
  // Makes room for `count` more bytes of text at the back.
  void reserve_text(size_t count);
  // Moves the entries into larger storage, with room for `count` more.
  void grow_tokens(size_t count);
  // Moves the texts into larger storage, with room for `count` more bytes.
  void grow_text(size_t count);
  // Exchanges the buffers of two streams.
  void swap(TokenStream& other) noexcept;

  // The entries' storage: the entries are [token_head_, token_head_ +
  // token_count_); a large stream keeps room in front of them.
  Token* tokens_ = nullptr;
  // Where the first entry is.
  uint32_t token_head_ = 0;
  // Number of entries.
  uint32_t token_count_ = 0;
  // Number of entries the storage holds.
  uint32_t token_capacity_ = 0;
  // The texts of the leaves, back to back in [text_head_, text_end_); an
  // entry's `text` is a position in this storage.
  char* text_ = nullptr;
  // Where the first text byte is.
  uint32_t text_head_ = 0;
  // One past the last text byte.
  uint32_t text_end_ = 0;
  // Number of bytes the storage holds.
  uint32_t text_capacity_ = 0;
};

inline const Token& TokenTree::token() const {
  return stream_->entry(index_);
}

inline std::string_view TokenTree::text() const {
  return stream_->text_of(token());
}

inline char TokenTree::ch() const {
  std::string_view t = text();
  return t.empty() ? '\0' : t[0];
}

inline bool TokenTree::is_punct(char ch) const {
  if (!is_punct()) return false;
  std::string_view t = text();
  return t.size() == 1 && t[0] == ch;
}

inline TokenSlice TokenTree::stream() const {
  const Token& t = token();
  uint32_t inner = t.kind == TokenKind::Group ? t.size : 0;
  return TokenSlice(*stream_, index_ + 1, index_ + 1 + inner);
}

inline TokenSlice::Iterator& TokenSlice::Iterator::operator++() {
  index_ += stream_->entry(index_).width();
  return *this;
}

inline TokenSlice::TokenSlice(const TokenStream& stream)
    : stream_(&stream), begin_(0), end_(stream.entry_count()) {}

inline TokenTree TokenStream::at(size_t n) const {
  return TokenSlice(*this).at(n);
}

// Sets the span of every token of `stream`, recursively; groups get the span
// for the whole group and for both delimiters.
void respan(TokenStream& stream, Span span);

// Appends a stream to itself: lets a TokenStream be interpolated like any
// other value that prints itself as tokens.
inline void to_tokens(const TokenStream& value, TokenStream& out) {
  out.append(value);
}
// Appends the trees of a slice.
inline void to_tokens(const TokenSlice& value, TokenStream& out) {
  out.append(value);
}
// Appends one tree.
inline void to_tokens(const TokenTree& value, TokenStream& out) {
  out.push(value);
}

}  // namespace syntax

#endif  // VORNA_SYNTAX_TOKEN_H
