// The parse cursor, its depth guard and the one-token lookahead.
#include <array>

#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace {

// Operators of two or three characters: a single `=` followed by a joint
// `=` is the start of `==`, not an `=`.
constexpr std::array<std::string_view, 24> kMultiCharOps = {
    "::", "->", "=>", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=",
    "/=", "%=", "^=", "&=", "|=", "<<", ">>", "<<=", ">>=", "..", "...", "..="};

bool is_multi_char_op(std::string_view op) {
  for (std::string_view known : kMultiCharOps) {
    if (known == op) return true;
  }
  return false;
}

// The delimiter names used in messages.
std::string_view delimiter_name(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Parenthesis:
      return "parentheses";
    case Delimiter::Bracket:
      return "square brackets";
    case Delimiter::Brace:
      return "curly braces";
    case Delimiter::None:
      return "invisible group";
  }
  return "group";
}

}  // namespace

// Counts whole trees, so a group is one step however much it holds. Past the end the result is an
// empty TokenTree, which is what lets the other peeks ask without checking for the end first.
TokenTree ParseStream::peek(size_t n) const {
  uint32_t i = pos_;
  for (; n > 0 && i < stop_; --n) i += stream_->entry(i).width();
  if (i >= stop_) return TokenTree();
  return TokenTree(*stream_, i);
}

bool ParseStream::peek_punct(char ch, size_t n) const {
  return peek(n).is_punct(ch);
}

// Matches one character per tree, with each character except the last Joint to the next, so `: :`
// with a blank between is not `::`. `n` counts trees, not operators: what follows a `::` is at `n
// + 2`.
bool ParseStream::peek_op(std::string_view op, size_t n) const {
  if (op.empty()) return false;
  TokenTree last;
  for (size_t i = 0; i < op.size(); ++i) {
    TokenTree t = peek(n + i);
    if (!t.is_punct(op[i])) return false;
    if (i + 1 < op.size() && t.spacing() != Spacing::Joint) return false;
    last = t;
  }
  // The operator must not be the start of a longer one.
  TokenTree after = peek(n + op.size());
  // One further character is enough to decide. For `=` on `==`, the first `=` is Joint and the
  // next character makes `==`, a known operator, so the answer is false. For `<` before a Joint
  // `-`, `<-` is not in the table and `<` still matches.
  if (last.spacing() == Spacing::Joint && after.is_punct()) {
    std::string longer(op);
    longer += after.ch();
    if (is_multi_char_op(longer)) return false;
  }
  return true;
}

bool ParseStream::peek_keyword(std::string_view word, size_t n) const {
  return peek(n).is_ident(word);
}

bool ParseStream::peek_ident(size_t n) const { return peek(n).is_ident(); }

namespace {

// True for `'` (Joint) followed by an identifier.
bool is_lifetime_pair(TokenTree quote, TokenTree name) {
  return quote.is_punct('\'') && quote.spacing() == Spacing::Joint &&
         name.is_ident();
}

// True for an invisible group holding exactly one lifetime, as a macro's
// `$lifetime` arrives.
bool is_lifetime_group(TokenTree tree) {
  if (!tree.is_group(Delimiter::None)) return false;
  TokenSlice inner = tree.stream();
  return inner.size() == 2 &&
         is_lifetime_pair(inner.front(), inner.back());
}

}  // namespace

// A lifetime is two trees when written out but one tree when it comes as an invisible group, so
// callers that skip over one cannot assume a fixed width.
bool ParseStream::peek_lifetime(size_t n) const {
  TokenTree t = peek(n);
  if (!t) return false;
  if (is_lifetime_group(t)) return true;
  return is_lifetime_pair(t, peek(n + 1));
}

bool ParseStream::peek_literal(size_t n) const {
  return peek(n).is_literal();
}

bool ParseStream::peek_group(Delimiter delimiter, size_t n) const {
  return peek(n).is_group(delimiter);
}

TokenTree ParseStream::advance() {
  if (is_empty()) throw Error(end_, "unexpected end of input");
  TokenTree t(*stream_, pos_);
  // The width of a group covers its contents, so the cursor lands on the tree after the group and
  // never inside it.
  pos_ += t.token().width();
  return t;
}

Punct ParseStream::expect_op(std::string_view op) {
  if (!peek_op(op)) throw error("expected `" + std::string(op) + "`");
  return internal::take_op(*this, op.size());
}

// Looks at the character alone, unlike expect_op, so it can split an operator: on `>>` it takes
// the first `>` and leaves the second for an enclosing list of generic arguments.
Punct ParseStream::expect_punct(char ch) {
  if (!peek_punct(ch)) throw error(std::string("expected `") + ch + "`");
  return internal::take_op(*this, 1);
}

Ident ParseStream::expect_keyword(std::string_view word) {
  if (!peek_keyword(word)) {
    throw error("expected `" + std::string(word) + "`");
  }
  TokenTree t = advance();
  return Ident{std::string(t.text()), t.raw(), t.span()};
}

Ident ParseStream::expect_ident() {
  if (!peek_ident()) throw error("expected identifier");
  TokenTree t = advance();
  return Ident{std::string(t.text()), t.raw(), t.span()};
}

Lifetime ParseStream::expect_lifetime() {
  if (!peek_lifetime()) throw error("expected lifetime");
  TokenTree first = advance();
  Lifetime lifetime;
  // The group form is one tree, already consumed by the advance above. Both parts come from its
  // contents, and the group's delimiter spans are kept beside them.
  if (first.is_group()) {
    TokenSlice inner = first.stream();
    TokenTree name = inner.back();
    lifetime.apostrophe = inner.front().span();
    lifetime.ident = Ident{std::string(name.text()), name.raw(), name.span()};
    lifetime.group = DelimSpan::of(first);
    return lifetime;
  }
  lifetime.apostrophe = first.span();
  // peek_lifetime has already seen an identifier after the quote, so this cannot fail here.
  lifetime.ident = expect_ident();
  return lifetime;
}

Lit ParseStream::expect_literal() {
  if (!peek_literal()) throw error("expected literal");
  TokenTree t = advance();
  return Lit{std::string(t.text()), t.span()};
}

TokenTree ParseStream::expect_group(Delimiter delimiter,
                                           std::string_view what) {
  if (!peek_group(delimiter)) throw error("expected " + std::string(what));
  return advance();
}

void ParseStream::expect_end() const {
  if (!is_empty()) throw error("unexpected token");
}

Error ParseStream::error(std::string message) const {
  TokenTree t = peek();
  // With no tree left there is no token to point at, so the end span is used and the message
  // becomes, for example, "unexpected end of input, expected identifier".
  if (!t) return Error(end_, "unexpected end of input, " + message);
  return Error(t.first_span(), t.last_span(), std::move(message));
}

Span ParseStream::prev_span() const {
  if (pos_ == start_) return end_;
  // The tree before the cursor: a walk from the start, as only errors ask.
  uint32_t prev = start_;
  for (uint32_t i = start_; i < pos_; i += stream_->entry(i).width()) prev = i;
  // For a group this is the span of its closing delimiter, the point where the cursor has just
  // passed. At the start of the stream nothing precedes the cursor and the end span stands in.
  return stream_->entry(prev).close;
}

// The new stream starts one level deeper and carries the group's closing span. This stream is left
// unchanged: its cursor does not move, so the caller must have advanced past the group itself.
ParseStream ParseStream::nested(TokenTree group) const {
  if (depth_ + 1 > kMaxParseDepth) {
    throw internal::DepthError(group.first_span(), "nesting too deep");
  }
  return ParseStream(group.stream(), group.span_close(), depth_ + 1);
}

DepthGuard::DepthGuard(ParseStream& input) : input_(input) { deepen(); }

void DepthGuard::deepen() {
  // The check comes before both counters change. When the constructor throws, no destructor runs
  // for the guard, so a level added earlier would stay on the stream.
  if (input_.depth_ + 1 > kMaxParseDepth) {
    TokenTree t = input_.peek();
    Span span = t ? t.first_span() : input_.prev_span();
    throw internal::DepthError(span, "nesting too deep");
  }
  ++input_.depth_;
  // Counts the levels this guard has added, since deepen can be called again after construction.
  ++levels_;
}

// A failed test is remembered as an expectation and a successful one is not. Tests should
// therefore run in the order the message is to list them, all before error() is called.
bool Lookahead::peek_op(std::string_view op) {
  if (input_->peek_op(op)) return true;
  expected_.push_back("`" + std::string(op) + "`");
  return false;
}

bool Lookahead::peek_keyword(std::string_view word) {
  if (input_->peek_keyword(word)) return true;
  expected_.push_back("`" + std::string(word) + "`");
  return false;
}

bool Lookahead::peek_ident() {
  if (input_->peek_ident()) return true;
  expected_.push_back("identifier");
  return false;
}

bool Lookahead::peek_lifetime() {
  if (input_->peek_lifetime()) return true;
  expected_.push_back("lifetime");
  return false;
}

bool Lookahead::peek_literal() {
  if (input_->peek_literal()) return true;
  expected_.push_back("literal");
  return false;
}

bool Lookahead::peek_group(Delimiter delimiter) {
  if (input_->peek_group(delimiter)) return true;
  expected_.push_back(std::string(delimiter_name(delimiter)));
  return false;
}

// The message depends on how many tests failed: none gives "unexpected token", one names it alone,
// and more are joined, as in "expected one of: `,`, `>`". The span is that of the token at the
// cursor.
Error Lookahead::error() const {
  if (expected_.empty()) return input_->error("unexpected token");
  if (expected_.size() == 1) return input_->error("expected " + expected_[0]);
  std::string message = "expected one of: ";
  for (size_t i = 0; i < expected_.size(); ++i) {
    if (i > 0) message += ", ";
    message += expected_[i];
  }
  return input_->error(std::move(message));
}

namespace internal {

// Checks nothing about the characters, so the caller has to peek first. Each character keeps its
// own span, while the spacing is overwritten on each turn and ends as that of the last character.
Punct take_op(ParseStream& input, size_t chars) {
  Punct punct;
  for (size_t i = 0; i < chars; ++i) {
    TokenTree t = input.advance();
    punct.push(t.ch(), t.span());
    punct.spacing = t.spacing();
  }
  return punct;
}

TokenSlice scan_verbatim_until_comma(ParseStream& input) {
  size_t start = input.position();
  int angle = 0;
  while (!input.is_empty()) {
    // The `>` of an arrow must not close an angle bracket. In `X<fn() -> T, U>, y` counting it
    // would bring the depth to 0 and stop at the comma before `U`.
    if (input.peek_op("->")) {
      input.advance();
      input.advance();
      continue;
    }
    TokenTree t = input.peek();
    // The comma or semicolon that ends the scan is left unread. Commas inside parentheses,
    // brackets or braces never show up here, because advance steps over a group whole.
    if (t.is_punct(',') && angle == 0) break;
    if (t.is_punct(';') && angle == 0) break;
    if (t.is_punct('<')) ++angle;
    if (t.is_punct('>') && angle > 0) --angle;
    input.advance();
  }
  return input.since(start);
}

bool is_reserved_word(std::string_view word) {
  // `async`, `await`, `dyn` and `try` are left out: a crate of edition 2015
  // may use them as names.
  static constexpr std::array<std::string_view, 48> kReserved = {
      "_",       "Self",    "abstract", "as",     "become",  "box",
      "break",   "const",   "continue", "crate",  "do",      "else",
      "enum",    "extern",  "false",    "final",  "fn",      "for",
      "if",      "impl",    "in",       "let",    "loop",    "macro",
      "match",   "mod",     "move",     "mut",    "override", "priv",
      "pub",     "ref",     "return",   "self",   "static",  "struct",
      "super",   "trait",   "true",     "type",   "typeof",  "unsafe",
      "unsized", "use",     "virtual",  "where",  "while",   "yield"};
  for (std::string_view reserved : kReserved) {
    if (reserved == word) return true;
  }
  return false;
}

Ident parse_declared_name(ParseStream& input) {
  TokenTree t = input.peek();
  // A raw identifier passes, so `r#type` is a valid name while `type` is reported as a keyword. An
  // empty tree fails the first test and gets its error from expect_ident.
  if (t.is_ident() && !t.raw() && is_reserved_word(t.text())) {
    const char* what = t.text() == "_" ? "reserved identifier" : "keyword";
    throw input.error("expected identifier, found " + std::string(what) +
                      " `" + std::string(t.text()) + "`");
  }
  return input.expect_ident();
}

Span first_span(const Path& path) {
  if (path.leading_colon) return path.leading_colon->span();
  if (!path.segments.empty()) return path.segments[0].ident.span;
  // A path with neither a leading `::` nor a segment has no token of its own to point at.
  return Span::call_site();
}

// Generic arguments are dropped: `::a::B<T>` becomes `::a::B`.
std::string path_to_string(const Path& path) {
  std::string out;
  if (path.leading_colon) out += "::";
  for (size_t i = 0; i < path.segments.size(); ++i) {
    if (i > 0) out += "::";
    out += path.segments[i].ident.to_string();
  }
  return out;
}

}  // namespace internal

}  // namespace syntax
