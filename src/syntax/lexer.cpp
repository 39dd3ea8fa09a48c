#include "syntax/lexer.h"

#include <utility>

#include "syntax/literal.h"
#include "syntax/unicode.h"

namespace syntax {

Span SourceMap::add(size_t begin, size_t end) {
  ranges_.emplace_back(begin, end);
  return Span{first_id_ + static_cast<uint32_t>(ranges_.size() - 1)};
}

bool SourceMap::contains(Span span) const {
  return span.id >= first_id_ && span.id - first_id_ < ranges_.size();
}

std::pair<size_t, size_t> SourceMap::range(Span span) const {
  if (!contains(span)) return {0, 0};
  return ranges_[span.id - first_id_];
}

namespace {

// True for the characters that are punctuation tokens on their own.
bool is_op_char(char c) {
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?':
      return true;
    default:
      return false;
  }
}

// The code point at `pos` (NUL past the end; the text is valid UTF-8).
char32_t char_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  return unicode::decode_utf8(text, pos).code_point;
}

// Offset of the first byte that is not valid UTF-8, or npos.
size_t first_invalid_utf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    size_t length = unicode::decode_utf8(text, pos).length;
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

// Turns one source text into token trees. One use per text.
class Lexer {
 public:
  // With `map`, each token gets its own span recorded there; without, every
  // token gets `fixed`.
  Lexer(std::string_view source, Span fixed, SourceMap* map)
      : source_(source), fixed_(fixed), map_(map) {}

  // Lexes the whole text; on success moves the trees into `out`.
  std::optional<LexError> run(TokenStream& out);

 private:
  // A group whose closing delimiter has not been seen yet.
  struct OpenGroup {
    // Its delimiter.
    Delimiter delimiter;
    // Byte offset of the opening delimiter.
    size_t offset;
    // Its entry in the stream being lexed.
    uint32_t entry;
  };

  // The span for the bytes [begin, end).
  Span span(size_t begin, size_t end) {
    return map_ != nullptr ? map_->add(begin, end) : fixed_;
  }
  // The stream new trees go to (inside the innermost open group, if any).
  TokenStream& current() { return top_; }
  // Records the error and returns false.
  bool fail(size_t offset, std::string message) {
    error_ = LexError{std::move(message), offset};
    return false;
  }

  // Lexes the token, comment or blank at pos_ and moves past it.
  bool step();
  bool line_comment();
  bool block_comment();
  bool open_group(Delimiter delimiter);
  bool close_group(Delimiter delimiter);
  bool literal();
  bool quote();
  bool identifier();
  bool raw_identifier();
  bool punct();
  // Appends `#[doc = "..."]` (or `#![...]` when `inner`) for a doc comment
  // whose text is [text_begin, text_end) and which covers [begin, end).
  bool doc_comment(bool inner, bool block, size_t text_begin, size_t text_end,
                   size_t begin, size_t end);

  // The text being lexed.
  std::string_view source_;
  // The span of every token when there is no map.
  Span fixed_;
  // Where per-token spans are recorded, or null.
  SourceMap* map_;
  // Byte offset of the next character to lex.
  size_t pos_ = 0;
  // The trees lexed so far, those of the open groups included.
  TokenStream top_;
  // Groups opened and not yet closed, innermost last.
  std::vector<OpenGroup> groups_;
  // The failure, once one happened.
  std::optional<LexError> error_;
};

std::optional<LexError> Lexer::run(TokenStream& out) {
  size_t invalid = first_invalid_utf8(source_);
  if (invalid != std::string_view::npos) {
    return LexError{"invalid UTF-8 in source text", invalid};
  }
  while (pos_ < source_.size()) {
    if (!step()) return error_;
  }
  if (!groups_.empty()) {
    return LexError{"this file contains an unclosed delimiter",
                    groups_.back().offset};
  }
  out.append(std::move(top_));
  return std::nullopt;
}

bool Lexer::step() {
  char c = source_[pos_];
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
      ++pos_;
      return true;
    case '/':
      if (unicode::byte_at(source_, pos_ + 1) == '/') return line_comment();
      if (unicode::byte_at(source_, pos_ + 1) == '*') return block_comment();
      return punct();
    case '(':
      return open_group(Delimiter::Parenthesis);
    case '[':
      return open_group(Delimiter::Bracket);
    case '{':
      return open_group(Delimiter::Brace);
    case ')':
      return close_group(Delimiter::Parenthesis);
    case ']':
      return close_group(Delimiter::Bracket);
    case '}':
      return close_group(Delimiter::Brace);
    case '\'':
      return quote();
    case '"':
      return literal();
    case 'r': {
      char c1 = unicode::byte_at(source_, pos_ + 1);
      if (c1 == '#' && unicode::is_ident_start(char_at(source_, pos_ + 2))) {
        return raw_identifier();
      }
      if (c1 == '#' || c1 == '"') return literal();
      return identifier();
    }
    case 'b':
    case 'c': {
      char c1 = unicode::byte_at(source_, pos_ + 1);
      char c2 = unicode::byte_at(source_, pos_ + 2);
      if ((c1 == '\'' && c == 'b') || c1 == '"' ||
          (c1 == 'r' && (c2 == '"' || c2 == '#'))) {
        return literal();
      }
      return identifier();
    }
    default:
      break;
  }
  if (unicode::is_ascii_digit(c)) return literal();
  if (is_op_char(c)) return punct();
  char32_t cp = char_at(source_, pos_);
  if (unicode::is_whitespace(cp)) {
    pos_ += unicode::char_length(source_, pos_);
    return true;
  }
  if (unicode::is_ident_start(cp)) return identifier();
  return fail(pos_, "unknown start of token: " + unicode::message_form(cp));
}

bool Lexer::line_comment() {
  size_t begin = pos_;
  size_t end = source_.find('\n', begin);
  if (end == std::string_view::npos) end = source_.size();
  pos_ = end;
  char c2 = unicode::byte_at(source_, begin + 2);
  bool inner = c2 == '!';
  bool outer = c2 == '/' && unicode::byte_at(source_, begin + 3) != '/';
  if (!inner && !outer) return true;
  size_t text_end = end;
  // The CR of a CR LF line end is not part of the comment.
  if (text_end > begin + 3 && source_[text_end - 1] == '\r') --text_end;
  return doc_comment(inner, /*block=*/false, begin + 3, text_end, begin,
                     text_end);
}

bool Lexer::block_comment() {
  size_t begin = pos_;
  char c2 = unicode::byte_at(source_, begin + 2);
  char c3 = unicode::byte_at(source_, begin + 3);
  bool inner = c2 == '!';
  bool outer = c2 == '*' && c3 != '*' && c3 != '/';
  size_t depth = 1;
  size_t p = begin + 2;
  while (p < source_.size()) {
    char c = source_[p];
    if (c == '/' && unicode::byte_at(source_, p + 1) == '*') {
      ++depth;
      p += 2;
    } else if (c == '*' && unicode::byte_at(source_, p + 1) == '/') {
      p += 2;
      if (--depth == 0) break;
    } else {
      ++p;
    }
  }
  if (depth != 0) {
    return fail(begin, inner || outer ? "unterminated block doc-comment"
                                      : "unterminated block comment");
  }
  pos_ = p;
  if (!inner && !outer) return true;
  return doc_comment(inner, /*block=*/true, begin + 3, p - 2, begin, p);
}

bool Lexer::doc_comment(bool inner, bool block, size_t text_begin,
                        size_t text_end, size_t begin, size_t end) {
  if (groups_.size() >= kMaxGroupDepth) {
    return fail(begin, "delimiters nested too deeply");
  }
  // The attribute's string literal holds the comment text, each character
  // escaped as the compiler escapes doc comments (quotes of both kinds).
  std::string text = "\"";
  size_t p = text_begin;
  while (p < text_end) {
    char32_t c = char_at(source_, p);
    if (c == '\r') {
      if (p + 1 < text_end && source_[p + 1] == '\n') {
        ++p;
        continue;
      }
      return fail(p, block ? "bare CR not allowed in block doc-comment"
                           : "bare CR not allowed in doc-comment");
    }
    append_char_escape(text, c, /*escape_single_quote=*/true);
    p += unicode::char_length(source_, p);
  }
  text.push_back('"');

  // Every token of the attribute carries the comment's span.
  Span s = span(begin, end);
  TokenStream& out = current();
  out.push_punct('#', Spacing::Alone, s);
  if (inner) out.push_punct('!', Spacing::Alone, s);
  uint32_t group = out.open_group(Delimiter::Bracket, s);
  out.push_ident("doc", s);
  out.push_punct('=', Spacing::Alone, s);
  out.push_literal(text, s);
  out.close_group(group);
  return true;
}

bool Lexer::open_group(Delimiter delimiter) {
  if (groups_.size() >= kMaxGroupDepth) {
    return fail(pos_, "delimiters nested too deeply");
  }
  Span open = span(pos_, pos_ + 1);
  groups_.push_back(
      OpenGroup{delimiter, pos_, current().open_group(delimiter, open)});
  ++pos_;
  return true;
}

bool Lexer::close_group(Delimiter delimiter) {
  char close = source_[pos_];
  if (groups_.empty()) {
    return fail(pos_,
                std::string("unexpected closing delimiter: `") + close + "`");
  }
  if (groups_.back().delimiter != delimiter) {
    return fail(pos_,
                std::string("mismatched closing delimiter: `") + close + "`");
  }
  uint32_t entry = groups_.back().entry;
  groups_.pop_back();
  current().close_group(entry, span(pos_, pos_ + 1));
  ++pos_;
  return true;
}

bool Lexer::literal() {
  LiteralScan scan = scan_literal(source_, pos_);
  if (scan.error) return fail(scan.error->offset, scan.error->message);
  std::string_view text = source_.substr(pos_, scan.length);
  LiteralError error;
  if (!read_literal(text, &error)) {
    return fail(pos_ + error.offset, error.message);
  }
  Span s = span(pos_, pos_ + scan.length);
  pos_ += scan.length;
  if (text.find('\r') == std::string_view::npos) {
    current().push_literal(text, s);
    return true;
  }
  // The compiler reads CR LF line ends as LF, so a literal spanning lines
  // holds LF only (a lone CR was refused above).
  std::string normalized;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    normalized.push_back(text[i]);
  }
  current().push_literal(normalized, s);
  return true;
}

bool Lexer::quote() {
  size_t begin = pos_;
  size_t first = begin + 1;
  if (first >= source_.size()) return literal();
  char32_t c1 = char_at(source_, first);
  size_t after_first = first + unicode::char_length(source_, first);
  // `'x'` is a character; `'x` followed by anything else may be a lifetime.
  bool can_be_lifetime =
      unicode::byte_at(source_, after_first) != '\'' &&
      (unicode::is_ident_start(c1) || (c1 >= '0' && c1 <= '9'));
  if (!can_be_lifetime) return literal();

  bool raw = false;
  size_t name_begin = first;
  size_t end;
  if (c1 == 'r' && unicode::byte_at(source_, first + 1) == '#' &&
      unicode::is_ident_start(char_at(source_, first + 2))) {
    raw = true;
    name_begin = first + 2;
    end = name_begin + unicode::ident_length(source_, name_begin);
  } else {
    end = after_first;
    while (end < source_.size() &&
           unicode::is_xid_continue(char_at(source_, end))) {
      end += unicode::char_length(source_, end);
    }
    // `'ab'`: a character literal with too much in it, reported as such.
    if (unicode::byte_at(source_, end) == '\'') return literal();
    bool starts_with_number = c1 >= '0' && c1 <= '9';
    if (starts_with_number) {
      return fail(begin, "lifetimes cannot start with a number");
    }
    if (unicode::byte_at(source_, end) == '#') {
      return fail(begin, "prefix `" +
                             std::string(source_.substr(begin, end - begin)) +
                             "` is unknown");
    }
  }
  std::string_view name = source_.substr(name_begin, end - name_begin);
  if (raw && name == "_") {
    return fail(begin, "`_` cannot be a raw lifetime");
  }
  // Like the compiler, the quote and the name share the lifetime's span.
  Span s = span(begin, end);
  TokenStream& out = current();
  out.push_punct('\'', Spacing::Joint, s);
  out.push_name(name, raw, s);
  pos_ = end;
  return true;
}

bool Lexer::identifier() {
  size_t begin = pos_;
  size_t length = unicode::ident_length(source_, begin);
  if (length == 0) {
    return fail(begin, "unknown start of token: " +
                           unicode::message_form(char_at(source_, begin)));
  }
  size_t end = begin + length;
  char next = unicode::byte_at(source_, end);
  // Any prefix before a quote or `#` other than those of literals and raw
  // identifiers is reserved.
  if (next == '#' || next == '"' || next == '\'') {
    return fail(begin, "prefix `" + std::string(source_.substr(begin, length)) +
                           "` is unknown");
  }
  current().push_name(source_.substr(begin, length), false, span(begin, end));
  pos_ = end;
  return true;
}

bool Lexer::raw_identifier() {
  size_t begin = pos_;
  size_t name_begin = begin + 2;
  size_t end = name_begin + unicode::ident_length(source_, name_begin);
  std::string_view name = source_.substr(name_begin, end - name_begin);
  if (name == "_" || name == "crate" || name == "self" || name == "super" ||
      name == "Self") {
    return fail(begin,
                "`" + std::string(name) + "` cannot be a raw identifier");
  }
  current().push_name(name, true, span(begin, end));
  pos_ = end;
  return true;
}

bool Lexer::punct() {
  char c = source_[pos_];
  // Joint when the next character starts another punctuation token (a `/`
  // that starts a comment does not).
  char next = unicode::byte_at(source_, pos_ + 1);
  bool joint = is_op_char(next);
  if (next == '/') {
    char after = unicode::byte_at(source_, pos_ + 2);
    joint = after != '/' && after != '*';
  }
  current().push_punct(c, joint ? Spacing::Joint : Spacing::Alone,
                       span(pos_, pos_ + 1));
  ++pos_;
  return true;
}

}  // namespace

std::optional<LexError> lex(std::string_view source, Span span,
                            TokenStream& out) {
  Lexer lexer(source, span, nullptr);
  return lexer.run(out);
}

std::optional<LexError> lex(std::string_view source, SourceMap& map,
                            TokenStream& out) {
  Lexer lexer(source, Span::call_site(), &map);
  return lexer.run(out);
}

}  // namespace syntax
