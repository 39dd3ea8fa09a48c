// Paths, qualified paths and generic arguments: parsers and printers.
#include <algorithm>

#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace internal {

namespace {

// True when `::` followed by `<` comes next (a turbofish).
bool peek_turbofish(const ParseStream& input) {
  // The index is 2 because `::` takes up two trees.
  return input.peek_op("::") && input.peek_punct('<', 2);
}

// One path segment's identifier: any identifier (keywords such as `crate`,
// `self`, `super` and `Self` are segments too).
Ident parse_segment_ident(ParseStream& input) {
  // expect_ident does not consult is_reserved_word, which is why keywords are accepted here and
  // refused by parse_declared_name.
  return input.expect_ident();
}

// `(A, B) -> R` (the next tree is a parenthesized group).
ParenthesizedArgs parse_parenthesized_args(ParseStream& input) {
  ParenthesizedArgs args;
  TokenTree group = input.advance();
  args.paren = DelimSpan::of(group);
  // The inputs are read from a stream of their own, so the loop ends at the closing parenthesis
  // and cannot run into the tokens after it.
  ParseStream inner = input.nested(group);
  while (!inner.is_empty()) {
    args.inputs.push_value(parse_type(inner, true));
    // Leaving here covers a list without a trailing comma. With one, as in `(A, B,)`, the loop
    // condition ends it, and `()` yields no inputs at all.
    if (inner.is_empty()) break;
    args.inputs.push_separator(inner.expect_op(","));
  }
  // The return type stands after the group, so it is read from the outer stream.
  args.output = parse_return_type(input, false);
  return args;
}

// An identifier followed by `=` or `:` (not `::`), possibly with generics
// of its own: a binding or a constraint. The identifier and its generics are
// already read.
GenericArgument finish_binding(ParseStream& input, Ident ident,
                               Opt<AngleBracketedArgs> generics) {
  GenericArgument arg;
  if (input.peek_op("=")) {
    Punct eq = input.expect_op("=");
    // Only forms that cannot be a type count as constants: `N = 3` gives an AssocConst. A plain
    // name such as `N = M` is ambiguous and becomes an AssocType.
    if (peek_const_arg(input)) {
      arg = GenericArgument(AssocConst{std::move(ident), std::move(generics),
                            std::move(eq), Box<Expr>(parse_const_arg(input))});
    } else {
      arg = GenericArgument(AssocType{std::move(ident), std::move(generics),
                                      std::move(eq),
                                      Box<Type>(parse_type(input, true))});
    }
    return arg;
  }
  // Without an `=` the next token has to be a single `:`, and expect_op throws on anything else,
  // `::` included.
  Constraint constraint;
  constraint.ident = std::move(ident);
  constraint.generics = std::move(generics);
  constraint.colon = input.expect_op(":");
  constraint.bounds = parse_bounds(input);
  arg = GenericArgument(std::move(constraint));
  return arg;
}

}  // namespace

// Reads the arguments that may follow one segment and returns empty arguments, consuming nothing,
// when the style does not allow what comes next.
PathArguments parse_path_arguments(ParseStream& input, PathStyle style) {
  PathArguments arguments;
  switch (style) {
    case PathStyle::Mod:
      return arguments;
    case PathStyle::Expr:
      // In an expression a bare `<` may be a comparison, so `a < b` leaves the `<` unread and only
      // `a::<b>` opens arguments.
      if (peek_turbofish(input)) {
        Punct colon2 = input.expect_op("::");
        AngleBracketedArgs args = parse_angle_args(input);
        // parse_angle_args starts at the `<`, so the `::` is taken before it and attached
        // afterwards for the printer to write back.
        args.colon2 = std::move(colon2);
        arguments = PathArguments(std::move(args));
      }
      return arguments;
    case PathStyle::Type:
      if (peek_turbofish(input)) {
        Punct colon2 = input.expect_op("::");
        AngleBracketedArgs args = parse_angle_args(input);
        args.colon2 = std::move(colon2);
        arguments = PathArguments(std::move(args));
      } else if (input.peek_punct('<') && !input.peek_op("<=")) {
        arguments = PathArguments(parse_angle_args(input));
      } else if (input.peek_group(Delimiter::Parenthesis)) {
        arguments = PathArguments(parse_parenthesized_args(input));
      }
      return arguments;
  }
  return arguments;
}

AngleBracketedArgs parse_angle_args(ParseStream& input) {
  // Angle brackets are plain punctuation and not groups, so ParseStream::nested never counts them.
  // The guard gives each nested list a level of its own and keeps recursion bounded.
  DepthGuard guard(input);
  AngleBracketedArgs args;
  args.lt = input.expect_punct('<');
  // Testing the character and not the operator lets `Vec<Vec<T>>` close properly: the inner list
  // takes the first `>` of `>>`, the outer one the second. An empty list `<>` and a trailing comma
  // `<T,>` both end here.
  while (!input.peek_punct('>')) {
    args.args.push_value(parse_generic_argument(input));
    if (input.peek_punct('>')) break;
    if (!input.peek_op(",")) {
      // Neither test can succeed at this point. They are run to record what was expected, so `<A
      // B>` reports "expected one of: `,`, `>`".
      Lookahead lookahead(input);
      lookahead.peek_op(",");
      lookahead.peek_op(">");
      throw lookahead.error();
    }
    args.args.push_separator(input.expect_op(","));
  }
  args.gt = input.expect_punct('>');
  return args;
}

// Continues a path that already has its first segment, since each turn adds a separator and then a
// segment. parse_path, parse_qpath and parse_generic_argument all read that first segment
// themselves.
void parse_path_rest(ParseStream& input, Path& path, PathStyle style) {
  while (input.peek_op("::") && !(style != PathStyle::Mod &&
                                  input.peek_punct('<', 2))) {
    // `a::{...}` or `a::*` are not paths: stop before the `::`.
    if (!input.peek_ident(2)) break;
    path.segments.push_separator(input.expect_op("::"));
    PathSegment segment;
    segment.ident = parse_segment_ident(input);
    segment.arguments = parse_path_arguments(input, style);
    path.segments.push_value(std::move(segment));
  }
}

Path parse_path(ParseStream& input, PathStyle style) {
  Path path;
  if (input.peek_op("::")) path.leading_colon = input.expect_op("::");
  PathSegment first;
  first.ident = parse_segment_ident(input);
  first.arguments = parse_path_arguments(input, style);
  path.segments.push_value(std::move(first));
  parse_path_rest(input, path, style);
  return path;
}

// Reads `<T>::name` or `<T as Trait>::name`. All segments go into one path, and `position` says
// how many of its leading ones belong to the trait. `qself` is set only at the end, so a throw
// leaves it untouched, though `path` may already be partly filled.
void parse_qpath(ParseStream& input, PathStyle style,
                 Opt<QSelf>& qself, Path& path) {
  QSelf q;
  q.lt = input.expect_punct('<');
  q.ty = parse_type(input, true);
  path = Path{};
  if (input.peek_keyword("as")) {
    q.as_token = input.expect_keyword("as");
    // The trait path, in type style; it ends at the `>`.
    if (input.peek_op("::")) path.leading_colon = input.expect_op("::");
    PathSegment first;
    first.ident = parse_segment_ident(input);
    first.arguments = parse_path_arguments(input, PathStyle::Type);
    path.segments.push_value(std::move(first));
    parse_path_rest(input, path, PathStyle::Type);
    // For `<T as a::B>::c` this is 2: `a` and `B` lie inside the brackets and `c`, added below,
    // lies outside.
    q.position = path.segments.size();
  }
  q.gt = input.expect_punct('>');
  Punct colon2 = input.expect_op("::");
  // The `::` after `>` needs a place in the path. Without a trait there is no segment before it,
  // so `<T>::new` keeps it as the leading colon. With a trait it becomes the separator after the
  // trait's last segment, and the leading colon stays the trait path's own.
  if (q.position == 0) {
    path.leading_colon = std::move(colon2);
  } else {
    path.segments.push_separator(std::move(colon2));
  }
  PathSegment segment;
  segment.ident = parse_segment_ident(input);
  // From here the caller's style applies, while the trait path was read in type style. In an
  // expression `<T as A<B>>::f::<C>` therefore needs the turbofish only on `f`.
  segment.arguments = parse_path_arguments(input, style);
  path.segments.push_value(std::move(segment));
  parse_path_rest(input, path, style);
  qself = std::move(q);
}

// Accepts only what can be told from a type by looking ahead. A plain identifier is left out, as
// it may name either a type or a constant.
bool peek_const_arg(const ParseStream& input) {
  if (input.peek_literal()) return true;
  if (input.peek_punct('-') && input.peek_literal(1)) return true;
  if (input.peek_group(Delimiter::Brace)) return true;
  return input.peek_keyword("true") || input.peek_keyword("false");
}

Expr parse_const_arg(ParseStream& input) {
  Expr expr;
  if (input.peek_literal()) {
    expr = Expr(ExprLit{input.expect_literal()});
    return expr;
  }
  if (input.peek_punct('-') && input.peek_literal(1)) {
    ExprUnary unary;
    unary.op = input.expect_punct('-');
    unary.expr = Expr{ExprLit{input.expect_literal()}};
    expr = Expr(std::move(unary));
    return expr;
  }
  // This has to come before the path branch below, because `true` and `false` are identifiers to
  // the token stream and would be read as paths.
  if (input.peek_group(Delimiter::Brace) || input.peek_keyword("true") ||
      input.peek_keyword("false")) {
    size_t start = input.position();
    input.advance();
    // The one tree just passed is kept as tokens. A block's contents are not parsed, so errors
    // inside it do not surface here.
    expr = Expr(ExprVerbatim{input.since(start).to_stream()});
    return expr;
  }
  // peek_const_arg does not announce this form, so a caller that tests it first never reaches this
  // branch. A direct call uses it to read a named constant such as `N` or `::a::N`.
  if (input.peek_ident() || input.peek_op("::")) {
    ExprPath path;
    path.path = parse_path(input, PathStyle::Expr);
    expr = Expr(std::move(path));
    return expr;
  }
  throw input.error("expected a const argument");
}

}  // namespace internal

using internal::PathStyle;

// The order of the tests matters: lifetimes and clear constants come first, then bindings, and
// whatever remains is read as a type.
GenericArgument parse_generic_argument(ParseStream& input) {
  GenericArgument arg;
  if (input.peek_lifetime()) {
    arg = GenericArgument(input.expect_lifetime());
    return arg;
  }
  if (internal::peek_const_arg(input)) {
    arg = GenericArgument(internal::parse_const_arg(input));
    return arg;
  }
  // `Item = T`, `Item: Bound`, `Item<'a> = T`, or a type starting with an
  // identifier; the identifier and its generics are read once either way.
  if (input.peek_ident() && !input.peek_keyword("dyn") &&
      !input.peek_keyword("impl") && !input.peek_keyword("fn") &&
      !input.peek_keyword("unsafe") && !input.peek_keyword("extern") &&
      !input.peek_keyword("for")) {
    // A look one tree ahead selects `Item = T`, `Item: B` and `Vec<T>`. In `a::b` the first colon
    // is part of `::`, so peek_op(":") is false and the argument goes to parse_type.
    bool binding_next = input.peek_op("=", 1) || input.peek_op(":", 1) ||
                        (input.peek_punct('<', 1) && !input.peek_op("<=", 1));
    if (binding_next) {
      Ident ident = input.expect_ident();
      Opt<AngleBracketedArgs> generics;
      if (input.peek_punct('<')) generics = internal::parse_angle_args(input);
      // Only now can `Item<'a> = T` be told from `Vec<T>`, because the list of generics may be of
      // any length.
      if (input.peek_op("=") || input.peek_op(":")) {
        return internal::finish_binding(input, std::move(ident),
                                        std::move(generics));
      }
      // A type after all, `Vec<T>...`: continue it from what was read (never
      // reading the arguments twice, which would be exponential in nesting).
      Path path;
      PathSegment first;
      first.ident = std::move(ident);
      if (generics) first.arguments = PathArguments(std::move(*generics));
      path.segments.push_value(std::move(first));
      internal::parse_path_rest(input, path, PathStyle::Type);
      arg = GenericArgument(
          internal::finish_path_type(input, std::move(path), true));
      return arg;
    }
  }
  arg = GenericArgument(parse_type(input));
  return arg;
}

Path parse_type_path(ParseStream& input) {
  return internal::parse_path(input, PathStyle::Type);
}

// Stops before any `<` or `(`, which stay unread for the caller.
Path parse_mod_style_path(ParseStream& input) {
  return internal::parse_path(input, PathStyle::Mod);
}

ExprPath parse_expr_path(ParseStream& input) {
  ExprPath path;
  // A leading `<` can only open a qualified path here. Otherwise `qself` stays unset, and
  // print_qpath takes that to mean a plain path.
  if (input.peek_punct('<')) {
    internal::parse_qpath(input, PathStyle::Expr, path.qself, path.path);
  } else {
    path.path = internal::parse_path(input, PathStyle::Expr);
  }
  return path;
}

// ---------------------------------------------------------------------------
// Printers

void to_tokens(const AngleBracketedArgs& node, TokenStream& out) {
  // Set by parse_path_arguments for a turbofish only, so `A<T>` and `A::<T>` each print in the
  // form they were read.
  to_tokens(node.colon2, out);
  to_tokens(node.lt, out);
  to_tokens(node.args, out);
  to_tokens(node.gt, out);
}

void to_tokens(const ReturnType& node, TokenStream& out) {
  to_tokens(node.arrow, out);
  to_tokens(node.ty, out);
}

void to_tokens(const ParenthesizedArgs& node, TokenStream& out) {
  // The inputs are gathered in a stream of their own because they must end up inside the group,
  // while the return type goes after it.
  TokenStream inner;
  to_tokens(node.inputs, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
  to_tokens(node.output, out);
}

void to_tokens(const PathArguments& node, TokenStream& out) {
  if (const AngleBracketedArgs* angle = node.angle()) to_tokens(*angle, out);
  if (const ParenthesizedArgs* paren = node.paren()) to_tokens(*paren, out);
}

void to_tokens(const PathSegment& node, TokenStream& out) {
  to_tokens(node.ident, out);
  to_tokens(node.arguments, out);
}

// Knows nothing of a QSelf, so a path that has one must go through print_qpath to get its `<`,
// `as` and `>`.
void to_tokens(const Path& node, TokenStream& out) {
  to_tokens(node.leading_colon, out);
  to_tokens(node.segments, out);
}

void to_tokens(const AssocType& node, TokenStream& out) {
  to_tokens(node.ident, out);
  to_tokens(node.generics, out);
  to_tokens(node.eq, out);
  to_tokens(node.ty, out);
}

void to_tokens(const AssocConst& node, TokenStream& out) {
  to_tokens(node.ident, out);
  to_tokens(node.generics, out);
  to_tokens(node.eq, out);
  to_tokens(node.value, out);
}

void to_tokens(const Constraint& node, TokenStream& out) {
  to_tokens(node.ident, out);
  to_tokens(node.generics, out);
  to_tokens(node.colon, out);
  to_tokens(node.bounds, out);
}

// There is no default case: a new kind without a case here would print nothing.
void to_tokens(const GenericArgument& node, TokenStream& out) {
  switch (node.kind()) {
    case GenericArgument::Kind::Lifetime:
      return to_tokens(*node.lifetime(), out);
    case GenericArgument::Kind::Type:
      return to_tokens(*node.type(), out);
    case GenericArgument::Kind::Const:
      return to_tokens(*node.const_expr(), out);
    case GenericArgument::Kind::AssocType:
      return to_tokens(*node.assoc_type(), out);
    case GenericArgument::Kind::AssocConst:
      return to_tokens(*node.assoc_const(), out);
    case GenericArgument::Kind::Constraint:
      return to_tokens(*node.constraint(), out);
  }
}

// The inverse of parse_qpath: it puts the `>` back at the point in the segment list that
// `position` marks.
void print_qpath(const Opt<QSelf>& qself, const Path& path,
                 TokenStream& out) {
  if (!qself) {
    to_tokens(path, out);
    return;
  }
  to_tokens(qself->lt, out);
  to_tokens(qself->ty, out);
  // Limits a position larger than the path, so the loop below never indexes past the last segment.
  size_t pos = std::min(qself->position, path.segments.size());
  size_t i = 0;
  if (pos > 0) {
    if (qself->as_token) {
      to_tokens(*qself->as_token, out);
    } else {
      // A node built without the token still needs the word, or the type and the trait path would
      // run together.
      to_tokens(Ident::make("as"), out);
    }
    to_tokens(path.leading_colon, out);
    for (; i < pos; ++i) {
      to_tokens(path.segments[i], out);
      // The `>` goes between the trait's last segment and the separator after it. For `<T as
      // a::B>::c` the loop writes `a`, `::`, `B`, `>`, `::`, and the last loop adds `c`.
      if (i + 1 == pos) to_tokens(qself->gt, out);
      if (const Punct* sep = path.segments.separator_after(i)) {
        to_tokens(*sep, out);
      }
    }
  } else {
    // Without a trait the leading colon is the `::` after the bracket, so it follows the `>`, as
    // in `<T>::new`.
    to_tokens(qself->gt, out);
    to_tokens(path.leading_colon, out);
  }
  for (; i < path.segments.size(); ++i) {
    to_tokens(path.segments[i], out);
    if (const Punct* sep = path.segments.separator_after(i)) {
      to_tokens(*sep, out);
    }
  }
}

}  // namespace syntax
