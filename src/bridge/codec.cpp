#include "bridge/codec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "bridge/abi.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/unicode.h"

namespace bridge {
namespace {

using syntax::Delimiter;
using syntax::InternalError;
using syntax::Spacing;
using syntax::Span;
using syntax::Token;
using syntax::TokenKind;
using syntax::TokenSlice;
using syntax::TokenStream;
using syntax::TokenTree;

// The first bytes of every buffer: a tag and the encoding's version.
constexpr uint8_t kMagic[4] = {'V', 'R', 'N', 0x02};

// Status bytes of an output buffer.
constexpr uint8_t kStatusTokens = 0;
constexpr uint8_t kStatusInternalError = 1;

// Kind bytes of a tree.
constexpr uint8_t kKindGroup = 0;
constexpr uint8_t kKindIdent = 1;
constexpr uint8_t kKindPunct = 2;
constexpr uint8_t kKindLiteral = 3;
// Outputs only: the next run of the output's source text stands here.
constexpr uint8_t kKindText = 4;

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
    // As bytes, so that the copy is one memmove.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    out_.insert(out_.end(), bytes, bytes + text.size());
  }

  void magic() { out_.insert(out_.end(), kMagic, kMagic + sizeof kMagic); }

  // Writes a placeholder u32 and returns where, for `patch`.
  size_t reserve_u32() {
    size_t at = out_.size();
    u32(0);
    return at;
  }

  // Overwrites the u32 at `at` (from `reserve_u32`).
  void patch(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      out_[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
  }

  // Appends raw bytes.
  void bytes(const Bytes& more) {
    out_.insert(out_.end(), more.begin(), more.end());
  }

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
    if (!syntax::unicode::is_valid_utf8(text)) {
      fail(std::string(what) + " is not UTF-8");
    }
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

// Reads one tree's header and leaf data into `out` (a group's entry is left
// open), its kind byte already read. For a group, returns the number of
// trees between its delimiters, which the caller reads next, and sets
// `group_entry` to the group's entry in `out`.
uint32_t read_tree(Reader& r, uint8_t kind, uint32_t span_count,
                   TokenStream& out, uint32_t& group_entry) {
  switch (kind) {
    case kKindGroup: {
      uint8_t delimiter = r.u8("delimiter");
      if (delimiter > static_cast<uint8_t>(Delimiter::None)) {
        r.fail("unknown delimiter");
      }
      Span span = read_span(r, span_count);
      Span open = read_span(r, span_count);
      Span close = read_span(r, span_count);
      group_entry = out.open_group(static_cast<Delimiter>(delimiter), span,
                                   open, close);
      return r.u32("tree count");
    }
    case kKindIdent: {
      Span span = read_span(r, span_count);
      uint8_t raw = r.u8("raw flag");
      if (raw > 1) r.fail("bad raw flag");
      std::string text = r.str("identifier");
      if (text.empty()) r.fail("empty identifier");
      out.push_name(text, raw == 1, span);
      return 0;
    }
    case kKindPunct: {
      Span span = read_span(r, span_count);
      char ch = static_cast<char>(r.u8("punct"));
      if (!is_punct_char(ch)) r.fail("bad punct character");
      uint8_t spacing = r.u8("spacing");
      if (spacing > 1) r.fail("bad spacing");
      out.push_punct(ch, spacing == 1 ? Spacing::Joint : Spacing::Alone, span);
      return 0;
    }
    case kKindLiteral: {
      Span span = read_span(r, span_count);
      std::string text = r.str("literal");
      if (text.empty()) r.fail("empty literal");
      out.push_literal(text, span);
      return 0;
    }
    default:
      r.fail("unknown tree kind");
  }
}

// How deep the groups of `trees` nest (0 for leaves only).
size_t nesting(TokenSlice trees) {
  size_t deepest = 0;
  for (TokenTree tree : trees) {
    if (tree.is_group()) {
      deepest = std::max(deepest, 1 + nesting(tree.stream()));
    }
  }
  return deepest;
}

// The runs of an output's text, in order, and how many were taken.
struct TextRuns {
  // The lexed text: one parenthesized group per run.
  TokenStream lexed;
  // The entry of the next run's group.
  uint32_t next = 0;
};

// Lexes an output's text into its runs: every top-level tree must be a
// parenthesized group, the run it holds.
TextRuns lex_runs(Reader& r, std::string_view text) {
  TextRuns runs;
  if (text.empty()) return runs;
  if (std::optional<syntax::LexError> error =
          syntax::lex(text, Span::call_site(), runs.lexed)) {
    r.fail("text does not lex (" + error->message + " at offset " +
           std::to_string(error->offset) + ")");
  }
  for (TokenTree tree : runs.lexed) {
    if (!tree.is_group(Delimiter::Parenthesis)) r.fail("text is not runs");
  }
  return runs;
}

// Reads a stream without recursion: a hostile buffer cannot exhaust the
// stack, and the depth limit keeps later recursive walks safe. A group nested
// too deeply fails the read when `too_deep` is null; otherwise the open span
// of the first such group goes to `*too_deep` and the trees from there down
// are checked but dropped. Text entries are allowed when `runs` is not null
// (an output): each stands for the trees of the next run.
TokenStream read_stream(Reader& r, uint32_t span_count,
                        std::optional<Span>* too_deep, TextRuns* runs) {
  // A group being filled (or dropped, or the top: no group) and how many
  // trees it still expects.
  struct Frame {
    // The group's entry in `root`; kTop at the top.
    uint32_t group;
    // Whether its trees are read and dropped.
    bool dropped;
    // Trees still to read.
    uint32_t remaining;
  };
  constexpr uint32_t kTop = UINT32_MAX;
  TokenStream root;
  // Trees dropped below the limit are read into this stream and thrown away.
  TokenStream scratch;
  uint32_t count = r.u32("tree count");
  root.reserve(std::min<size_t>(count, r.remaining() / kMinTreeBytes), 0);
  std::vector<Frame> stack;
  stack.push_back({kTop, false, count});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.remaining == 0) {
      if (top.group != kTop && !top.dropped) root.close_group(top.group);
      stack.pop_back();
      continue;
    }
    --top.remaining;
    bool dropped = top.dropped;
    uint8_t kind = r.u8("tree kind");
    if (kind == kKindText && runs != nullptr) {
      if (runs->next == runs->lexed.entry_count()) {
        r.fail("more text entries than runs");
      }
      TokenTree run(runs->lexed, runs->next);
      runs->next += run.token().width();
      // The run's groups open below the streams open above it.
      if (stack.size() - 1 + nesting(run.stream()) > VORNA_MAX_DEPTH) {
        r.fail("groups nested too deeply");
      }
      if (!dropped) root.append(run.stream());
      continue;
    }
    // A group nested too deeply is read into the scratch stream, with all
    // it holds, and dropped.
    bool drop =
        dropped || (kind == kKindGroup && stack.size() > VORNA_MAX_DEPTH);
    TokenStream& out = drop ? scratch : root;
    uint32_t entry = 0;
    uint32_t inner = read_tree(r, kind, span_count, out, entry);
    if (kind != kKindGroup) {
      if (drop) scratch.clear();
      continue;
    }
    if (drop) {
      if (too_deep == nullptr) r.fail("groups nested too deeply");
      if (!*too_deep) *too_deep = scratch.entry(entry).open;
      scratch.clear();
      stack.push_back({kTop, true, inner});
      continue;
    }
    stack.push_back({entry, false, inner});
  }
  if (runs != nullptr && runs->next != runs->lexed.entry_count()) {
    r.fail("text runs left unused");
  }
  return root;
}

// Writes one tree, for a group only its header (the caller writes its
// stream), after checking that it can reach the compiler.
void write_tree(Writer& w, TokenTree tree, uint32_t span_count) {
  auto span = [&](Span s) {
    if (s.id >= span_count) {
      throw InternalError("internal error: generated token has span id " +
                          std::to_string(s.id) + ", but only " +
                          std::to_string(span_count) + " spans exist");
    }
    w.u32(s.id);
  };
  std::string_view text = tree.text();
  switch (tree.kind()) {
    case TokenKind::Group:
      w.u8(kKindGroup);
      w.u8(static_cast<uint8_t>(tree.delimiter()));
      span(tree.span());
      span(tree.span_open());
      span(tree.span_close());
      break;
    case TokenKind::Ident:
      if (text.empty()) {
        throw InternalError("internal error: generated empty identifier");
      }
      w.u8(kKindIdent);
      span(tree.span());
      w.u8(tree.raw() ? 1 : 0);
      w.str(text, "identifier");
      break;
    case TokenKind::Punct:
      if (text.size() != 1 || !is_punct_char(text[0])) {
        throw InternalError("internal error: generated invalid punct \"" +
                            std::string(text) + "\"");
      }
      w.u8(kKindPunct);
      span(tree.span());
      w.u8(static_cast<uint8_t>(text[0]));
      w.u8(tree.spacing() == Spacing::Joint ? 1 : 0);
      break;
    case TokenKind::Literal:
      if (text.empty()) {
        throw InternalError("internal error: generated empty literal");
      }
      w.u8(kKindLiteral);
      span(tree.span());
      w.str(text, "literal");
      break;
  }
}

// Writes an input stream, tree by tree. A group nested deeper than the limit
// is written without its trees (the core reports it).
void write_input_stream(Writer& w, TokenSlice stream, uint32_t span_count,
                        size_t depth) {
  w.length(stream.size(), "token stream");
  for (TokenTree tree : stream) {
    write_tree(w, tree, span_count);
    if (!tree.is_group()) continue;
    if (depth + 1 > VORNA_MAX_DEPTH) {
      w.u32(0);
    } else {
      write_input_stream(w, tree.stream(), span_count, depth + 1);
    }
  }
}

// ---- Output text
//
// A run of trees that all lie at the call site crosses as source text, which
// the compiler lexes in one go: each token is followed by a blank, except a
// Joint punct, which is followed directly by the token it joins. So every
// token comes back with its spacing, and nothing can merge with what follows.
// Trees the text cannot carry exactly cross one by one: anything at another
// span, invisible groups, `$crate`, literals written with a leading `-` (the
// compiler splits those into two tokens), and a Joint punct whose follower
// would not lex back joined to it.

// True when the entry's spans (all three for a group) are the call site.
bool at_call_site(const Token& t) {
  return t.span == Span::call_site() && t.open == Span::call_site() &&
         t.close == Span::call_site();
}

// True when the Joint punct `ch` and the entry after it (of stream `s`),
// written with nothing between, lex back as the same two tokens with `ch`
// still Joint.
bool joins_in_text(char ch, const TokenStream& s, const Token& next) {
  // A lifetime: `'` Joint, then an identifier.
  if (ch == '\'') return next.kind == TokenKind::Ident && !next.raw;
  if (next.kind != TokenKind::Punct || next.size != 1) return false;
  char after = s.text_of(next)[0];
  if (after == '\'') return false;
  if (ch == '/' && (after == '/' || after == '*')) return false;  // a comment
  return !(ch == '#' && after == '#');  // reserved in newer editions
}

// True for an ASCII identifier (`$crate` and the rare non-ASCII ones cross
// one by one, where the compiler checks them).
bool is_plain_ident(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

// True when `text` is one whole literal token (so that in text it cannot
// merge with its neighbours) that lexes back as written: not one with a
// leading `-`, nor one holding a CR (line ends are read as LF).
bool is_one_literal(std::string_view text) {
  if (text.empty() || text[0] == '-') return false;
  if (text.find('\r') != std::string_view::npos) return false;
  syntax::LiteralScan scan = syntax::scan_literal(text, 0);
  return !scan.error && scan.length == text.size();
}

// True for a leaf entry (of stream `s`) that may go into text on its own
// terms (a Joint punct is checked with its follower, by
// `OutputWriter::run_end`).
bool leaf_fits_text(const TokenStream& s, const Token& t) {
  if (!at_call_site(t)) return false;
  std::string_view text = s.text_of(t);
  switch (t.kind) {
    case TokenKind::Ident:
      return is_plain_ident(text);
    case TokenKind::Punct:
      return text.size() == 1 && is_punct_char(text[0]) && text[0] != '\'' &&
             t.spacing == Spacing::Alone;
    case TokenKind::Literal:
      return is_one_literal(text);
    case TokenKind::Group:
      break;
  }
  return false;
}

// True for a Joint punct entry that may be written in text if its follower
// may.
bool joint_fits_text(const TokenStream& s, const Token& t) {
  return t.kind == TokenKind::Punct && t.spacing == Spacing::Joint &&
         at_call_site(t) && t.size == 1 && is_punct_char(s.text_of(t)[0]);
}

// Appends the source text of the entries [begin, end) of `s`, whole trees
// that `OutputWriter::run_end` accepted: each token followed by a blank,
// but a Joint punct.
void write_text(const TokenStream& s, uint32_t begin, uint32_t end,
                std::string& text) {
  static constexpr const char* kOpen[] = {"( ", "{ ", "[ "};
  static constexpr const char* kClose[] = {") ", "} ", "] "};
  // The groups open at `i`: their close texts and where they end.
  struct Open {
    // The group's delimiter.
    size_t delimiter;
    // One past its last entry.
    uint32_t end;
  };
  syntax::List<Open> open;
  for (uint32_t i = begin; i < end; ++i) {
    while (!open.empty() && open.back().end == i) {
      text.append(kClose[open.back().delimiter], 2);
      open.pop_back();
    }
    const Token& t = s.entry(i);
    switch (t.kind) {
      case TokenKind::Group: {
        size_t d = static_cast<size_t>(t.delimiter);
        text.append(kOpen[d], 2);
        open.push_back(Open{d, i + 1 + t.size});
        break;
      }
      case TokenKind::Ident:
        if (t.raw) text.append("r#", 2);
        text.append(s.text_of(t)).push_back(' ');
        break;
      case TokenKind::Punct: {
        const char pair[2] = {s.text_of(t)[0], ' '};
        text.append(pair, t.spacing == Spacing::Alone ? 2 : 1);
        break;
      }
      case TokenKind::Literal:
        text.append(s.text_of(t)).push_back(' ');
        break;
    }
  }
  while (!open.empty()) {
    text.append(kClose[open.back().delimiter], 2);
    open.pop_back();
  }
}

// Writes an output stream: runs of call-site trees as text entries (their
// text, each run in parentheses, goes to `text`), every other tree one by
// one. A first pass marks every group that can go into text whole, so that
// each tree is looked at a bounded number of times however deep it is.
class OutputWriter {
 public:
  OutputWriter(Writer& w, std::string& text, uint32_t span_count,
               const TokenStream& stream)
      : w_(w), text_(text), span_count_(span_count), s_(stream) {}

  void write() {
    mark(0, s_.entry_count(), 0);
    size_t cursor = 0;
    write_stream(0, s_.entry_count(), 0, cursor);
  }

 private:
  // Records, for every group of the entries [begin, end) and below (in
  // preorder), whether it fits text and where its groups end; returns
  // whether all of them fit text. `depth` is their nesting.
  bool mark(uint32_t begin, uint32_t end, size_t depth) {
    size_t first = groups_.size();
    bool groups_fit = true;
    for (uint32_t i = begin; i < end; i += s_.entry(i).width()) {
      const Token& t = s_.entry(i);
      if (t.kind != TokenKind::Group) continue;
      size_t at = groups_.size();
      groups_.push_back(0);
      // Past the limit the writer refuses the group: no need to look inside.
      bool inner =
          depth < VORNA_MAX_DEPTH && mark(i + 1, i + 1 + t.size, depth + 1);
      bool fits = inner && at_call_site(t) && t.delimiter != Delimiter::None;
      groups_[at] = groups_.size() << 1 | (fits ? 1 : 0);
      groups_fit = groups_fit && fits;
    }
    if (!groups_fit) return false;
    size_t cursor = first;
    return run_end(begin, end, cursor) == end;
  }

  // The end of the longest run of trees from entry `begin` (up to `stop`)
  // that can cross as text (`begin` when the tree there cannot). `cursor` is
  // the preorder index of the first group from `begin` on, and is moved past
  // the run's groups.
  uint32_t run_end(uint32_t begin, uint32_t stop, size_t& cursor) const {
    uint32_t end = begin;
    while (end != stop) {
      // A chain of Joint puncts goes with the token that ends it (a punct or
      // an identifier, never a group), or not at all.
      uint32_t last = end;
      while (s_.entry(last).kind == TokenKind::Punct &&
             s_.entry(last).spacing == Spacing::Joint) {
        const Token& joint = s_.entry(last);
        uint32_t next = last + 1;
        if (next == stop || !joint_fits_text(s_, joint) ||
            !joins_in_text(s_.text_of(joint)[0], s_, s_.entry(next))) {
          return end;
        }
        last = next;
      }
      const Token& t = s_.entry(last);
      if (t.kind == TokenKind::Group) {
        if ((groups_[cursor] & 1) == 0) return end;
        cursor = groups_[cursor] >> 1;
      } else if (!leaf_fits_text(s_, t)) {
        return end;
      }
      end = last + t.width();
    }
    return end;
  }

  void write_stream(uint32_t begin, uint32_t stop, size_t depth,
                    size_t& cursor) {
    size_t count_at = w_.reserve_u32();
    uint64_t entries = 0;
    for (uint32_t i = begin; i != stop; ++entries) {
      uint32_t end = run_end(i, stop, cursor);
      if (end != i) {
        w_.u8(kKindText);
        text_ += text_.empty() ? " ( " : "( ";
        write_text(s_, i, end, text_);
        text_ += ") ";
        i = end;
        continue;
      }
      TokenTree tree(s_, i);
      i += tree.token().width();
      if (tree.is_group() && depth + 1 > VORNA_MAX_DEPTH) {
        throw InternalError(
            "internal error: generated groups nested too deeply");
      }
      write_tree(w_, tree, span_count_);
      if (!tree.is_group()) continue;
      size_t next = groups_[cursor] >> 1;
      ++cursor;
      TokenSlice inner = tree.stream();
      write_stream(inner.begin_entry(), inner.end_entry(), depth + 1, cursor);
      cursor = next;
    }
    if (entries > std::numeric_limits<uint32_t>::max()) {
      w_.length(entries, "token stream");  // throws
    }
    w_.patch(count_at, static_cast<uint32_t>(entries));
  }

  Writer& w_;
  std::string& text_;
  uint32_t span_count_;
  // The stream written.
  const TokenStream& s_;
  // Per group, in preorder: the index just past its own groups, shifted
  // left by one, with bit 0 set when the group fits text whole.
  std::vector<size_t> groups_;
};

}  // namespace

bool is_punct_char(char ch) {
  switch (ch) {
    case '=': case '<': case '>': case '!': case '~': case '+': case '-':
    case '*': case '/': case '%': case '^': case '&': case '|': case '@':
    case '.': case ',': case ';': case ':': case '#': case '$': case '?':
    case '\'':
      return true;
    default:
      return false;
  }
}

void encode_input(const TokenStream& tokens, uint32_t span_count, Bytes& out) {
  Writer w(out);
  w.magic();
  w.u32(span_count);
  write_input_stream(w, tokens, span_count, 0);
}

Input decode_input(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  r.magic();
  Input input;
  input.span_count = r.u32("span count");
  if (input.span_count == 0) r.fail("empty span table");
  input.tokens = read_stream(r, input.span_count, &input.too_deep, nullptr);
  r.expect_end();
  return input;
}

void encode_tokens(const TokenStream& tokens, uint32_t span_count, Bytes& out) {
  // The text comes first, so the shim can lex it before it meets the
  // entries that stand for its runs.
  Bytes trees;
  std::string text;
  // Room for the most either can take, so neither grows while written: a
  // text run is each token's text and a blank (`r#` and a group's two
  // delimiters and blanks included), an entry's encoding at most 14 bytes.
  size_t entries = tokens.entry_count();
  text.reserve(tokens.text_size() + 4 * entries + 4);
  trees.reserve(14 * entries + tokens.text_size() + 8);
  Writer tree_writer(trees);
  OutputWriter(tree_writer, text, span_count, tokens).write();
  Writer w(out);
  w.magic();
  w.u8(kStatusTokens);
  w.str(text, "output text");
  w.bytes(trees);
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
    std::string text = r.str("output text");
    TextRuns runs = lex_runs(r, text);
    output.tokens = read_stream(r, span_count, nullptr, &runs);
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
