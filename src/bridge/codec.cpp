#include "bridge/codec.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "bridge/abi.h"
#include "syntax/error.h"

namespace bridge {
namespace {

using syntax::Delimiter;
using syntax::InternalError;
using syntax::Spacing;
using syntax::Span;
using syntax::TokenKind;
using syntax::TokenStream;
using syntax::TokenTree;

// The first bytes of every buffer: a tag and the encoding's version.
constexpr uint8_t kMagic[4] = {'V', 'R', 'N', 0x01};

// Status bytes of an output buffer.
constexpr uint8_t kStatusTokens = 0;
constexpr uint8_t kStatusInternalError = 1;

// Kind bytes of a tree.
constexpr uint8_t kKindGroup = 0;
constexpr uint8_t kKindIdent = 1;
constexpr uint8_t kKindPunct = 2;
constexpr uint8_t kKindLiteral = 3;

// The fewest bytes one encoded tree takes (a punct: kind, span, char,
// spacing); bounds how much a claimed count may make us reserve.
constexpr size_t kMinTreeBytes = 1 + 4 + 1 + 1;

// Writes the encoding into a byte vector.
class Writer {
 public:
  explicit Writer(Bytes& out) : out_(out) {}

  void u8(uint8_t value) { out_.push_back(value); }

  void u32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      out_.push_back(static_cast<uint8_t>(value >> shift));
    }
  }

  // A length that must fit the u32 of the encoding.
  void length(size_t value, const char* what) {
    if (value > std::numeric_limits<uint32_t>::max()) {
      throw InternalError(std::string("internal error: ") + what +
                          " too long for the compiler bridge");
    }
    u32(static_cast<uint32_t>(value));
  }

  void str(std::string_view text, const char* what) {
    length(text.size(), what);
    out_.insert(out_.end(), text.begin(), text.end());
  }

  void magic() { out_.insert(out_.end(), kMagic, kMagic + sizeof kMagic); }

 private:
  Bytes& out_;
};

// Reads the encoding from untrusted bytes, checking every read.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Fails the decode with a message naming the offset of the item last read.
  [[noreturn]] void fail(std::string_view what) const {
    throw InternalError("internal error: malformed token buffer: " +
                        std::string(what) + " at byte " +
                        std::to_string(item_));
  }

  size_t remaining() const { return bytes_.size() - pos_; }

  uint8_t u8(const char* what) {
    item_ = pos_;
    need(1, what);
    return bytes_[pos_++];
  }

  uint32_t u32(const char* what) {
    item_ = pos_;
    need(4, what);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    }
    pos_ += 4;
    return value;
  }

  std::string str(const char* what) {
    // A bad or short text is reported at its length, where u32 left item_.
    uint32_t len = u32(what);
    need(len, what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
    pos_ += len;
    return text;
  }

  void magic() {
    if (remaining() < sizeof kMagic ||
        std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0) {
      fail("missing header");
    }
    pos_ += sizeof kMagic;
  }

  void expect_end() {
    item_ = pos_;
    if (remaining() != 0) fail("trailing bytes");
  }

 private:
  void need(size_t n, const char* what) const {
    if (remaining() < n) fail(std::string("truncated ") + what);
  }

  std::span<const uint8_t> bytes_;
  // Offset of the next byte to read.
  size_t pos_ = 0;
  // Offset where the item last read (or being read) starts.
  size_t item_ = 0;
};

// Reads a span id and checks it against the span table's size.
Span read_span(Reader& r, uint32_t span_count) {
  uint32_t id = r.u32("span");
  if (id >= span_count) r.fail("span id out of range");
  return Span{id};
}

// Reads one tree's header and leaf data into `tree`. For a group, returns the
// number of trees between its delimiters, which the caller reads next.
uint32_t read_tree(Reader& r, uint32_t span_count, TokenTree& tree) {
  uint8_t kind = r.u8("tree kind");
  switch (kind) {
    case kKindGroup: {
      tree.kind = TokenKind::Group;
      uint8_t delimiter = r.u8("delimiter");
      if (delimiter > static_cast<uint8_t>(Delimiter::None)) {
        r.fail("unknown delimiter");
      }
      tree.delimiter = static_cast<Delimiter>(delimiter);
      tree.span = read_span(r, span_count);
      tree.span_open = read_span(r, span_count);
      tree.span_close = read_span(r, span_count);
      return r.u32("tree count");
    }
    case kKindIdent: {
      tree.kind = TokenKind::Ident;
      tree.span = read_span(r, span_count);
      uint8_t raw = r.u8("raw flag");
      if (raw > 1) r.fail("bad raw flag");
      tree.raw = raw == 1;
      tree.text = r.str("identifier");
      if (tree.text.empty()) r.fail("empty identifier");
      return 0;
    }
    case kKindPunct: {
      tree.kind = TokenKind::Punct;
      tree.span = read_span(r, span_count);
      char ch = static_cast<char>(r.u8("punct"));
      if (!is_punct_char(ch)) r.fail("bad punct character");
      tree.text = std::string(1, ch);
      uint8_t spacing = r.u8("spacing");
      if (spacing > 1) r.fail("bad spacing");
      tree.spacing = spacing == 1 ? Spacing::Joint : Spacing::Alone;
      return 0;
    }
    case kKindLiteral: {
      tree.kind = TokenKind::Literal;
      tree.span = read_span(r, span_count);
      tree.text = r.str("literal");
      if (tree.text.empty()) r.fail("empty literal");
      return 0;
    }
    default:
      r.fail("unknown tree kind");
  }
}

// Reserves room for a claimed number of trees, no more than the remaining
// bytes could hold.
void reserve_trees(TokenStream& stream, uint32_t count, const Reader& r) {
  size_t bound = r.remaining() / kMinTreeBytes;
  stream.trees_mut().reserve(std::min<size_t>(count, bound));
}

// Reads a stream without recursion: a hostile buffer cannot exhaust the
// stack, and the depth limit keeps later recursive walks safe.
TokenStream read_stream(Reader& r, uint32_t span_count) {
  // A stream being filled and how many trees it still expects.
  struct Frame {
    TokenStream* stream;
    uint32_t remaining;
  };
  TokenStream root;
  uint32_t count = r.u32("tree count");
  reserve_trees(root, count, r);
  std::vector<Frame> stack;
  stack.push_back({&root, count});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.remaining == 0) {
      stack.pop_back();
      continue;
    }
    --top.remaining;
    TokenTree tree;
    uint32_t inner = read_tree(r, span_count, tree);
    TokenStream* parent = top.stream;
    parent->push(std::move(tree));
    if (parent->trees().back().kind != TokenKind::Group) continue;
    // The new group's depth is the number of streams open above it.
    if (stack.size() > VORNA_MAX_DEPTH) r.fail("groups nested too deeply");
    // Siblings are pushed onto `parent` only after this frame is popped, so
    // the pointer into its last tree stays valid while the frame lives.
    TokenStream* child = &parent->trees_mut().back().stream;
    reserve_trees(*child, inner, r);
    stack.push_back({child, inner});
  }
  return root;
}

// Writes a stream after checking that every tree can reach the compiler.
void write_stream(Writer& w, const TokenStream& stream, uint32_t span_count,
                  size_t depth) {
  w.length(stream.size(), "token stream");
  for (const TokenTree& tree : stream) {
    auto span = [&](Span s) {
      if (s.id >= span_count) {
        throw InternalError("internal error: generated token has span id " +
                            std::to_string(s.id) + ", but only " +
                            std::to_string(span_count) + " spans exist");
      }
      w.u32(s.id);
    };
    switch (tree.kind) {
      case TokenKind::Group:
        if (depth + 1 > VORNA_MAX_DEPTH) {
          throw InternalError(
              "internal error: generated groups nested too deeply");
        }
        w.u8(kKindGroup);
        w.u8(static_cast<uint8_t>(tree.delimiter));
        span(tree.span);
        span(tree.span_open);
        span(tree.span_close);
        write_stream(w, tree.stream, span_count, depth + 1);
        break;
      case TokenKind::Ident:
        if (tree.text.empty()) {
          throw InternalError("internal error: generated empty identifier");
        }
        w.u8(kKindIdent);
        span(tree.span);
        w.u8(tree.raw ? 1 : 0);
        w.str(tree.text, "identifier");
        break;
      case TokenKind::Punct:
        if (tree.text.size() != 1 || !is_punct_char(tree.text[0])) {
          throw InternalError("internal error: generated invalid punct \"" +
                              tree.text + "\"");
        }
        w.u8(kKindPunct);
        span(tree.span);
        w.u8(static_cast<uint8_t>(tree.text[0]));
        w.u8(tree.spacing == Spacing::Joint ? 1 : 0);
        break;
      case TokenKind::Literal:
        if (tree.text.empty()) {
          throw InternalError("internal error: generated empty literal");
        }
        w.u8(kKindLiteral);
        span(tree.span);
        w.str(tree.text, "literal");
        break;
    }
  }
}

}  // namespace

bool is_punct_char(char ch) {
  static constexpr std::string_view kPuncts = "=<>!~+-*/%^&|@.,;:#$?'";
  return ch != '\0' && kPuncts.find(ch) != std::string_view::npos;
}

void encode_input(const TokenStream& tokens, uint32_t span_count, Bytes& out) {
  Writer w(out);
  w.magic();
  w.u32(span_count);
  write_stream(w, tokens, span_count, 0);
}

Input decode_input(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  r.magic();
  Input input;
  input.span_count = r.u32("span count");
  if (input.span_count == 0) r.fail("empty span table");
  input.tokens = read_stream(r, input.span_count);
  r.expect_end();
  return input;
}

void encode_tokens(const TokenStream& tokens, uint32_t span_count, Bytes& out) {
  Writer w(out);
  w.magic();
  w.u8(kStatusTokens);
  write_stream(w, tokens, span_count, 0);
}

void encode_internal_error(std::string_view message, Bytes& out) {
  Writer w(out);
  w.magic();
  w.u8(kStatusInternalError);
  w.str(message, "message");
}

Output decode_output(std::span<const uint8_t> bytes, uint32_t span_count) {
  Reader r(bytes);
  r.magic();
  Output output;
  uint8_t status = r.u8("status");
  if (status == kStatusTokens) {
    output.tokens = read_stream(r, span_count);
  } else if (status == kStatusInternalError) {
    output.is_internal_error = true;
    output.message = r.str("message");
  } else {
    r.fail("unknown status");
  }
  r.expect_end();
  return output;
}

}  // namespace bridge
