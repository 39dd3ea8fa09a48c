// Parsing: a cursor over a token stream, lookahead, the parse function of
// every node, string-literal content parsing and the nested-attribute walk.
//
// Parse functions throw `syntax::Error` at the offending token; at the end of
// the input the message starts with "unexpected end of input, " and carries
// the span of the closing delimiter (or of the literal, or the call site).
#ifndef VORNA_SYNTAX_PARSE_H
#define VORNA_SYNTAX_PARSE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "syntax/ast.h"
#include "syntax/error.h"
#include "syntax/token.h"

namespace syntax {

// How deeply types, expressions, bounds and groups may nest before the
// parser gives up with an error at the deep token.
inline constexpr int kMaxParseDepth = 128;

// A cursor over the trees of one token slice (whose stream must outlive it).
// Copying a cursor forks it: the copy advances independently.
class ParseStream {
 public:
  // A cursor at the start of `tokens`; errors at the end carry `end`.
  explicit ParseStream(TokenSlice tokens, Span end = Span::call_site(),
                       int depth = 0)
      : stream_(tokens.owner()),
        start_(tokens.begin_entry()),
        pos_(tokens.begin_entry()),
        stop_(tokens.end_entry()),
        end_(end),
        depth_(depth) {}

  // True when every tree was consumed.
  bool is_empty() const { return pos_ >= stop_; }
  // The tree `n` positions ahead, or the null tree past the end.
  TokenTree peek(size_t n = 0) const;
  // True when the tree `n` ahead is the punctuation character `ch`.
  bool peek_punct(char ch, size_t n = 0) const;
  // True when the trees `n` ahead spell exactly the operator `op` (`=` does not
  // match the start of `==` or `=>`; `:` does not match `::`).
  bool peek_op(std::string_view op, size_t n = 0) const;
  // True when the tree `n` ahead is the identifier `word` (not raw).
  bool peek_keyword(std::string_view word, size_t n = 0) const;
  // True when the tree `n` ahead is any identifier.
  bool peek_ident(size_t n = 0) const;
  // True when a lifetime (`'` Joint + identifier) starts `n` trees ahead.
  bool peek_lifetime(size_t n = 0) const;
  // True when the tree `n` ahead is a literal.
  bool peek_literal(size_t n = 0) const;
  // True when the tree `n` ahead is a group with this delimiter.
  bool peek_group(Delimiter delimiter, size_t n = 0) const;

  // Consumes one tree; throws at the end of input.
  TokenTree advance();
  // Consumes the operator `op`; throws "expected `op`".
  Punct expect_op(std::string_view op);
  // Consumes one punctuation character regardless of what follows it (to
  // split `>>` or `&&`); throws "expected `ch`".
  Punct expect_punct(char ch);
  // Consumes the keyword `word`; throws "expected `word`".
  Ident expect_keyword(std::string_view word);
  // Consumes any identifier; throws "expected identifier".
  Ident expect_ident();
  // Consumes a lifetime; throws "expected lifetime".
  Lifetime expect_lifetime();
  // Consumes a literal; throws "expected literal".
  Lit expect_literal();
  // Consumes a group with this delimiter; throws "expected `what`".
  TokenTree expect_group(Delimiter delimiter, std::string_view what);
  // Throws "unexpected token" at the next tree unless the input is used up.
  void expect_end() const;

  // An error at the next tree's first token, or at the end span with
  // "unexpected end of input, " before `message`.
  Error error(std::string message) const;
  // The span of the last token consumed (the end span before any).
  Span prev_span() const;
  // The span used for errors at the end of input.
  Span end_span() const { return end_; }
  // The position of the next tree, for forks and rewinding.
  size_t position() const { return pos_; }
  // Rewinds or advances to a position obtained from position().
  void set_position(size_t pos) { pos_ = static_cast<uint32_t>(pos); }
  // The trees not yet consumed.
  TokenSlice rest() const { return TokenSlice(*stream_, pos_, stop_); }
  // The trees from `start` (a position) to the current position.
  TokenSlice since(size_t start) const {
    return TokenSlice(*stream_, static_cast<uint32_t>(start), pos_);
  }

  // A cursor over the inside of `group` (a group tree of this stream),
  // nested one level deeper; throws when too deep.
  ParseStream nested(TokenTree group) const;
  // The current nesting depth.
  int depth() const { return depth_; }

 private:
  friend class DepthGuard;
  // The stream walked (null for an empty slice of no stream).
  const TokenStream* stream_;
  // The entry of the first tree of the slice.
  uint32_t start_;
  // The entry of the next tree.
  uint32_t pos_;
  // One past the last entry of the slice.
  uint32_t stop_;
  // Span for errors at the end.
  Span end_;
  // Nesting depth of recursive parses and groups.
  int depth_ = 0;
};

// Counts one level of recursion on a cursor for its lifetime; throws
// "nesting too deep" at the next token past kMaxParseDepth.
class DepthGuard {
 public:
  explicit DepthGuard(ParseStream& input);
  ~DepthGuard() { input_.depth_ -= levels_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

  // Counts one more level until the guard ends: a loop that stacks nodes
  // (`a + b + c`, `a.b.c`) makes the tree deeper without recursing.
  void deepen();

 private:
  // The cursor whose depth is counted.
  ParseStream& input_;
  // Levels added to the cursor's depth.
  int levels_ = 0;
};

// A one-token lookahead that remembers what it was asked about, so that its
// error names every alternative: "expected one of: `=`, parentheses" (or
// "expected `=`" for a single one).
class Lookahead {
 public:
  explicit Lookahead(const ParseStream& input) : input_(&input) {}

  // Operator `op` next (names "`op`").
  bool peek_op(std::string_view op);
  // Keyword `word` next (names "`word`").
  bool peek_keyword(std::string_view word);
  // Any identifier next (names "identifier").
  bool peek_ident();
  // A lifetime next (names "lifetime").
  bool peek_lifetime();
  // A literal next (names "literal").
  bool peek_literal();
  // A group next (names "parentheses", "square brackets", "curly braces").
  bool peek_group(Delimiter delimiter);
  // The error naming every alternative asked about, at the next token.
  Error error() const;

 private:
  // The cursor looked at.
  const ParseStream* input_;
  // What was asked about, in order.
  List<std::string> expected_;
};

// ---------------------------------------------------------------------------
// Node parsers (each reads one node from the cursor and throws on failure)

// Outer attributes `#[...]`, as many as there are.
List<Attribute> parse_outer_attributes(ParseStream& input);
// A visibility (inherited when nothing matches).
Visibility parse_visibility(ParseStream& input);
// A type, including bare trait objects `A + B`.
Type parse_type(ParseStream& input);
// A type where a following `+` is not part of it (`&A + B` is an error
// elsewhere; here it stops): a reference's, pointer's or return's type.
Type parse_type_no_plus(ParseStream& input);
// A type-position path: `a::B<T>`, `a::B::<T>`, `Fn(A) -> B`.
Path parse_type_path(ParseStream& input);
// A path without arguments, keywords allowed as segments (attribute paths,
// `pub(in path)`).
Path parse_mod_style_path(ParseStream& input);
// An expression-position path with optional qualified self: `a::b::<T>`,
// `<T as Tr>::f`.
ExprPath parse_expr_path(ParseStream& input);
// One expression; stops before a top-level `,` or `;` (a turbofish's commas
// do not end it).
Expr parse_expr(ParseStream& input);
// One lifetime.
Lifetime parse_lifetime(ParseStream& input);
// One bound of a parameter or predicate.
TypeParamBound parse_type_param_bound(ParseStream& input);
// Bounds separated by `+` (a trailing `+` is kept), up to `,`, `>`, `=`,
// `{`, `;`, a where clause or the end.
Punctuated<TypeParamBound, Plus> parse_bounds(ParseStream& input);
// A generic argument inside `<...>`.
GenericArgument parse_generic_argument(ParseStream& input);
// `<params>` when the next token is `<`; empty generics otherwise. The
// where clause is not read here.
Generics parse_generics(ParseStream& input);
// `where` and its predicates, when the next token is `where`.
Opt<WhereClause> parse_where_clause(ParseStream& input);
// One where-clause predicate.
WherePredicate parse_where_predicate(ParseStream& input);
// Predicates separated by commas (trailing comma allowed) until the end of
// the input; an empty input gives an empty list.
Punctuated<WherePredicate, Comma> parse_where_predicates(ParseStream& input);
// Named fields `{ ... }` (the next tree must be a brace group).
FieldsNamed parse_fields_named(ParseStream& input);
// Unnamed fields `( ... )` (the next tree must be a parenthesized group).
FieldsUnnamed parse_fields_unnamed(ParseStream& input);
// The item a derive is written on; throws `syntax::Error`. The compiler
// hands over only items it has already parsed, so a field type this parser
// cannot read is future syntax: it is kept as verbatim tokens up to the next
// top-level `,` (outside `<...>`) instead of being refused.
DeriveInput parse_derive_input(TokenSlice tokens);

// ---------------------------------------------------------------------------
// Whole-stream parsing: the parse must use up every token.

// Runs `parse` over `tokens` and requires the input to be used up
// ("unexpected token" at the first leftover).
template <typename F>
auto parse_all(TokenSlice tokens, Span end, F&& parse) {
  ParseStream input(tokens, end);
  auto result = parse(input);
  input.expect_end();
  return result;
}

// Lexes the value of a string literal (plain or raw) with every token at
// the literal's span. Throws at the literal's span for a literal that is not
// a string, has a suffix ("unexpected suffix `x` on string literal"), or whose
// value cannot be split into tokens.
TokenStream lit_str_tokens(const Lit& lit);

// Parses the value of a string literal with `parse` (a function of
// ParseStream& returning a node), requiring every token to be used. Every
// token and every error carries the literal's span.
template <typename F>
auto parse_lit_str(const Lit& lit, F&& parse) {
  TokenStream tokens = lit_str_tokens(lit);
  return parse_all(tokens, lit.span, std::forward<F>(parse));
}

// The four content parsers the attribute readers use.
Type parse_lit_str_type(const Lit& lit);
Path parse_lit_str_path(const Lit& lit);
ExprPath parse_lit_str_expr_path(const Lit& lit);
Punctuated<WherePredicate, Comma> parse_lit_str_where_predicates(
    const Lit& lit);

// ---------------------------------------------------------------------------
// The nested-attribute walk: `#[vorna(a, b = "x", c(d = "y"))]`.

class NestedMeta;

// The callback of the nested-attribute walk: a reference to any callable
// taking `NestedMeta&`, which must outlive the walk (a lambda written in the
// call does). Unlike `std::function` it never copies or allocates.
class NestedCallback {
 public:
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, NestedCallback>)
  NestedCallback(F&& callable)  // NOLINT: any callable converts
      : object_(const_cast<void*>(static_cast<const void*>(&callable))),
        call_(&invoke<std::remove_reference_t<F>>) {}

  // Calls the callable.
  void operator()(NestedMeta& meta) const { call_(object_, meta); }

 private:
  // Calls the callable of type F at `object`.
  template <typename F>
  static void invoke(void* object, NestedMeta& meta) {
    (*static_cast<F*>(object))(meta);
  }

  // The callable.
  void* object_;
  // How to call it.
  void (*call_)(void* object, NestedMeta& meta);
};

// The handle given to the callback for one item of the list: the item's path
// has been read, the cursor is right after it.
class NestedMeta {
 public:
  NestedMeta(Path path, ParseStream& input)
      : path_(std::move(path)), input_(&input) {}

  // The item's path.
  const Path& path() const { return path_; }
  // The cursor after the path, for callers reading their own forms.
  ParseStream& input() { return *input_; }
  // True when `=` comes next.
  bool peek_eq() const { return input_->peek_op("="); }
  // True when a parenthesized group comes next.
  bool peek_paren() const {
    return input_->peek_group(Delimiter::Parenthesis);
  }
  // Reads `=` ("expected `=`") and one expression after it.
  Expr value();
  // Walks the parenthesized group that comes next as a nested list
  // ("expected parentheses" when there is none).
  void parse_nested(NestedCallback callback);
  // An error spanning from the item's path to the last token read.
  Error error(std::string message) const;
  // A lookahead at the token after what was read so far.
  Lookahead lookahead() const { return Lookahead(*input_); }

 private:
  // The item's path.
  Path path_;
  // The cursor after the path.
  ParseStream* input_;
};

// Walks `tokens` as comma-separated items, each beginning with a path (a
// trailing comma is fine; an empty list is an error), calling `callback`
// once per item. After the callback the next token must be `,` or the end
// ("expected `,`"). An error thrown by the callback ends the walk and
// propagates; `end` is the span for errors at the end of the list.
void parse_nested_meta(TokenSlice tokens, Span end,
                       NestedCallback callback);
// Walks the list of an attribute of the list form (any delimiter); an
// attribute of another form is an error: "expected attribute arguments in
// parentheses: #[path(...)]" for a bare path, "expected parentheses:
// #[path(...)]" for a name-value pair.
void parse_nested_meta(const Attribute& attr,
                       NestedCallback callback);

}  // namespace syntax

#endif  // VORNA_SYNTAX_PARSE_H
