// Attributes: parser and printer, string-literal contents, and the
// nested-attribute walk.
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace {

// The content of `#[...]`: a path, then nothing, a group, or `= expr`.
Meta parse_meta(ParseStream& input) {
  Path path = parse_mod_style_path(input);
  // Nothing after the path, as in `#[test]`. This is tested before the peek below, so the code
  // after it deals with a token that is really there.
  if (input.is_empty()) return Meta(std::move(path));
  TokenTree t = input.peek();
  // An invisible group is not an argument list; it falls through to the error at the end.
  if (t.is_group() && t.delimiter() != Delimiter::None) {
    TokenTree group = input.advance();
    MetaList list;
    list.path = std::move(path);
    list.delimiter = group.delimiter();
    list.delim = DelimSpan::of(group);
    // The arguments are kept as raw tokens, because their grammar belongs to whoever reads the
    // attribute; parse_nested_meta walks them later.
    list.tokens = group.stream().to_stream();
    // Refuses anything after the group, such as the `c` in `#[a(b) c]`.
    input.expect_end();
    return Meta(std::move(list));
  }
  if (input.peek_op("=")) {
    MetaNameValue name_value;
    name_value.path = std::move(path);
    name_value.eq = input.expect_op("=");
    name_value.value = parse_expr(input);
    input.expect_end();
    return Meta(std::move(name_value));
  }
  // None of these peeks can match, since each case was handled above; they are made only for the
  // error that the Lookahead then builds.
  Lookahead lookahead(input);
  lookahead.peek_group(Delimiter::Parenthesis);
  lookahead.peek_group(Delimiter::Bracket);
  lookahead.peek_group(Delimiter::Brace);
  lookahead.peek_op("=");
  throw lookahead.error();
}

// The path of one nested item: `a`, `a::b`, `::a`; keywords allowed.
Path parse_meta_path(ParseStream& input) {
  Path path;
  if (input.peek_op("::")) path.leading_colon = input.expect_op("::");
  PathSegment first;
  first.ident = input.expect_ident();
  path.segments.push_value(std::move(first));
  // Values and separators must alternate: `a::b` pushes `a`, then `::`, then `b`. An identifier is
  // required after each `::`, so `a::` is refused.
  while (input.peek_op("::")) {
    path.segments.push_separator(input.expect_op("::"));
    PathSegment segment;
    segment.ident = input.expect_ident();
    path.segments.push_value(std::move(segment));
  }
  return path;
}

// One item: its path, then whatever the callback reads after it.
void walk_item(ParseStream& input,
               NestedCallback callback) {
  // The callback has to consume all that belongs to the item. For `rename = "x", skip` it gets the
  // path `rename` and should call value(); otherwise the walk meets `=` where it expects a comma.
  Path path = parse_meta_path(input);
  NestedMeta meta(std::move(path), input);
  callback(meta);
}

// The walk over a list cursor.
void walk_nested(ParseStream& input,
                 NestedCallback callback) {
  // Held for the whole walk, because a callback can re-enter walk_nested through
  // NestedMeta::parse_nested, taking one more guard per nesting level.
  DepthGuard guard(input);
  while (true) {
    TokenTree next = input.peek();
    if (next.is_group(Delimiter::None)) {
      // `$meta` from a macro: one item inside an invisible group; what the
      // callback leaves in it is refused as it would be outside.
      TokenTree group = input.advance();
      // The item is bound to the group's own stream, so the callback's value() or parse_nested()
      // cannot read past the end of the group.
      ParseStream inner = input.nested(group);
      walk_item(inner, callback);
      if (!inner.is_empty()) inner.expect_op(",");
    } else {
      walk_item(input, callback);
    }
    if (input.is_empty()) return;
    input.expect_op(",");
    // Allows a trailing comma: `a, b` returns at the check before the comma, `a, b,` returns here.
    if (input.is_empty()) return;
  }
}

}  // namespace

List<Attribute> parse_outer_attributes(ParseStream& input) {
  List<Attribute> attrs;
  // Looks at two tokens before consuming either. In `#![a]` the token after `#` is `!`, so the
  // loop ends with the input untouched.
  while (input.peek_punct('#') && input.peek_group(Delimiter::Bracket, 1)) {
    Attribute attr;
    attr.pound = input.expect_punct('#');
    TokenTree group = input.advance();
    attr.bracket = DelimSpan::of(group);
    ParseStream inner = input.nested(group);
    // `#[$meta]` from a macro: the content is one invisible group.
    TokenTree only = inner.peek();
    // The group has to be the only content. If more tokens follow it, it is merely the start of
    // the meta, and parse_meta reads the bracket's whole content.
    if (only.is_group(Delimiter::None) &&
        group.stream().size() == 1) {
      TokenTree meta_group = inner.advance();
      ParseStream meta_input = inner.nested(meta_group);
      // Remembered so that printing can put the invisible group back around the meta.
      attr.meta_group = DelimSpan::of(meta_group);
      attr.meta = parse_meta(meta_input);
    } else {
      attr.meta = parse_meta(inner);
    }
    attrs.push_back(std::move(attr));
  }
  return attrs;
}

void to_tokens(const MetaList& node, TokenStream& out) {
  to_tokens(node.path, out);
  push_group(out, node.delimiter, node.delim, node.tokens);
}

void to_tokens(const MetaNameValue& node, TokenStream& out) {
  to_tokens(node.path, out);
  to_tokens(node.eq, out);
  to_tokens(node.value, out);
}

// With the list and name-value forms ruled out only the path form is left, so path_form() is
// dereferenced without a test.
void to_tokens(const Meta& node, TokenStream& out) {
  if (const MetaList* list = node.list()) return to_tokens(*list, out);
  if (const MetaNameValue* nv = node.name_value()) return to_tokens(*nv, out);
  to_tokens(*node.path_form(), out);
}

void to_tokens(const Attribute& node, TokenStream& out) {
  to_tokens(node.pound, out);
  to_tokens(node.bang, out);
  TokenStream inner;
  to_tokens(node.meta, inner);
  // Rebuilds the invisible group that parse_outer_attributes took off, so `#[$meta]` prints with
  // the same nesting it was read with.
  if (node.meta_group) {
    TokenStream grouped;
    push_group(grouped, Delimiter::None, *node.meta_group, std::move(inner));
    inner = std::move(grouped);
  }
  push_group(out, Delimiter::Bracket, node.bracket, std::move(inner));
}

// ---------------------------------------------------------------------------
// String-literal contents

TokenStream lit_str_tokens(const Lit& lit) {
  // Works on the literal's source text; an empty result means it is some other literal, such as a
  // number.
  std::optional<StringLiteral> value = string_literal_value(lit.text);
  if (!value) throw Error(lit.span, "expected string literal");
  // A literal like `"a"u8` is refused rather than having its suffix dropped.
  if (!value->suffix.empty()) {
    throw Error(lit.span,
                "unexpected suffix `" + value->suffix + "` on string literal");
  }
  TokenStream tokens;
  // Lexes the contents, not the quoted text. Positions inside the string are not reported: a
  // lexing error is thrown at the span of the whole literal.
  if (std::optional<LexError> error = lex(value->value, lit.span, tokens)) {
    throw Error(lit.span, error->message);
  }
  return tokens;
}

Type parse_lit_str_type(const Lit& lit) {
  return parse_lit_str(lit, [](ParseStream& input) { return parse_type(input); });
}

// Reads the contents with the path grammar of types, where Rust allows `Vec<u8>`;
// parse_lit_str_expr_path serves expression paths, where generic arguments need `::` before them.
Path parse_lit_str_path(const Lit& lit) {
  return parse_lit_str(lit,
                       [](ParseStream& input) { return parse_type_path(input); });
}

ExprPath parse_lit_str_expr_path(const Lit& lit) {
  return parse_lit_str(lit,
                       [](ParseStream& input) { return parse_expr_path(input); });
}

Punctuated<WherePredicate, Comma> parse_lit_str_where_predicates(
    const Lit& lit) {
  return parse_lit_str(lit, [](ParseStream& input) {
    return parse_where_predicates(input);
  });
}

// ---------------------------------------------------------------------------
// The nested-attribute walk

Expr NestedMeta::value() {
  // Expects the path to have been read already and the stream to stand at `=`. It consumes both
  // the sign and the expression, so it can be called once per item.
  input_->expect_op("=");
  return parse_expr(*input_);
}

void NestedMeta::parse_nested(
    NestedCallback callback) {
  // Checked before advancing, so nothing is consumed when it fails. Only parentheses pass: `a[b]`
  // is refused.
  if (!peek_paren()) throw input_->error("expected parentheses");
  TokenTree group = input_->advance();
  ParseStream inner = input_->nested(group);
  walk_nested(inner, callback);
}

Error NestedMeta::error(std::string message) const {
  // Spans from the start of the path to the last token read, so the error grows with what the
  // callback has consumed: just `rename` before value(), all of `rename = "x"` after it.
  return Error(internal::first_span(path_), input_->prev_span(),
               std::move(message));
}

void parse_nested_meta(TokenSlice tokens, Span end, NestedCallback callback) {
  ParseStream input(tokens, end);
  walk_nested(input, callback);
}

// Only the list form has items to walk; the other two throw a message showing the expected shape,
// such as `#[a(...)]`. The list's delimiter is not tested, so `#[a{b}]` is walked like `#[a(b)]`.
void parse_nested_meta(const Attribute& attr, NestedCallback callback) {
  const std::string path = internal::path_to_string(attr.path());
  if (const MetaList* list = attr.meta.list()) {
    // The closing delimiter serves as the end position of the token stream.
    parse_nested_meta(list->tokens, list->delim.close, callback);
    return;
  }
  if (const MetaNameValue* name_value = attr.meta.name_value()) {
    // Collects `= value` so that the error marks the part that should have been parentheses, not
    // the path.
    TokenStream tokens;
    to_tokens(name_value->eq, tokens);
    to_tokens(name_value->value, tokens);
    throw Error::spanning(tokens, "expected parentheses: #[" + path + "(...)]");
  }
  throw Error::new_spanned(attr.path(),
                           "expected attribute arguments in parentheses: #[" +
                               path + "(...)]");
}

}  // namespace syntax
