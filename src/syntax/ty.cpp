// Types, bounds, binders and macro calls: parsers and printers.
#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace internal {

namespace {

// A macro call after its path: `!` and one delimited group.
Macro parse_macro_after_path(ParseStream& input, Path path) {
  // The path has already been consumed by the caller and is moved in, so this function starts at
  // the `!`.
  Macro mac;
  mac.path = std::move(path);
  mac.bang = input.expect_op("!");
  // The group is peeked and checked before it is consumed, so a failed check leaves the input at
  // the offending token. A missing token fails the same test, and an invisible group is refused
  // because a macro call needs real brackets.
  TokenTree group = input.peek();
  if (!group || !group.is_group() ||
      group.delimiter() == Delimiter::None) {
    throw input.error("expected one of: parentheses, square brackets, curly "
                      "braces");
  }
  TokenTree g = input.advance();
  mac.delimiter = g.delimiter();
  mac.delim = DelimSpan::of(g);
  // The contents stay raw tokens. Nothing here parses them, since their grammar belongs to the
  // macro.
  mac.tokens = g.stream().to_stream();
  return mac;
}

// True when a bound can start here (for the bounds of `dyn` and `impl`).
bool peek_bound_start(const ParseStream& input) {
  return input.peek_lifetime() || input.peek_punct('?') ||
         input.peek_keyword("for") || input.peek_ident() ||
         input.peek_op("::") || input.peek_group(Delimiter::Parenthesis) ||
         input.peek_group(Delimiter::None) || input.peek_punct('~');
}

// The bounds of `dyn` or `impl`: one bound, or several joined by `+` when
// `allow_plus`.
Punctuated<TypeParamBound, Plus> parse_type_bounds(ParseStream& input,
                                                   bool allow_plus) {
  // With `allow_plus` off, exactly one bound is read and a following `+` stays in the input for
  // the caller. For `&dyn A + B` the reference therefore gets `dyn A`, and `+ B` is left over.
  if (allow_plus) return parse_bounds(input);
  Punctuated<TypeParamBound, Plus> bounds;
  bounds.push_value(parse_type_param_bound(input));
  return bounds;
}

// The parameters of a function type inside its parentheses.
void parse_bare_fn_params(ParseStream& inner, TypeBareFn& fn) {
  while (!inner.is_empty()) {
    // Attributes are read before it is known whether a parameter or the variadic follows, and are
    // then moved into whichever one it turns out to be. The name and colon are handled the same
    // way.
    List<Attribute> attrs = parse_outer_attributes(inner);
    Opt<Ident> name;
    Opt<Punct> colon;
    // Two tokens of lookahead are needed, because a name is optional: `x: u8` has one, while in
    // `u8` the identifier is already the type.
    if (inner.peek_ident() && inner.peek_op(":", 1)) {
      name = inner.expect_ident();
      colon = inner.expect_op(":");
    }
    // `...` has to be the last entry. After it and one optional comma the list must end, so `(...,
    // u8)` is an error.
    if (inner.peek_op("...")) {
      BareVariadic variadic;
      variadic.attrs = std::move(attrs);
      variadic.name = std::move(name);
      variadic.colon = std::move(colon);
      variadic.dots = inner.expect_op("...");
      if (inner.peek_op(",")) variadic.comma = inner.expect_op(",");
      fn.variadic = std::move(variadic);
      inner.expect_end();
      return;
    }
    BareFnArg arg;
    arg.attrs = std::move(attrs);
    arg.name = std::move(name);
    arg.colon = std::move(colon);
    arg.ty = parse_type(inner, true);
    fn.inputs.push_value(std::move(arg));
    // The end is tested before a comma is demanded, so the last parameter may go without one. A
    // trailing comma is stored as a separator, and the loop condition then ends the list.
    if (inner.is_empty()) return;
    fn.inputs.push_separator(inner.expect_op(","));
  }
}

// Parses a function type from `unsafe`, `extern` or `fn` onward. A leading `for<...>` was already
// consumed by `parse_type`, which passes it in as `lifetimes`. The qualifiers are accepted in one
// fixed order: `unsafe`, then `extern` with an optional ABI string, then the required `fn`.
Type parse_bare_fn(ParseStream& input,
                   Opt<BoundLifetimes> lifetimes) {
  TypeBareFn fn;
  fn.lifetimes = std::move(lifetimes);
  if (input.peek_keyword("unsafe")) fn.unsafety = input.expect_keyword("unsafe");
  if (input.peek_keyword("extern")) {
    Abi abi;
    abi.extern_token = input.expect_keyword("extern");
    if (input.peek_literal()) abi.name = input.expect_literal();
    fn.abi = std::move(abi);
  }
  fn.fn_token = input.expect_keyword("fn");
  TokenTree group = input.expect_group(Delimiter::Parenthesis,
                                              "parentheses");
  fn.paren = DelimSpan::of(group);
  ParseStream inner = input.nested(group);
  parse_bare_fn_params(inner, fn);
  // The return type is parsed without `+`, so in `fn() -> A + B` the function type ends after `A`.
  fn.output = parse_return_type(input, false);
  return Type{std::move(fn)};
}

// `(...)`: the unit type, a tuple or a parenthesized type.
Type parse_paren_type(ParseStream& input) {
  TokenTree group = input.advance();
  ParseStream inner = input.nested(group);
  // `()` has to be handled before an element type is parsed, since `parse_type` throws on empty
  // input.
  if (inner.is_empty()) {
    TypeTuple tuple;
    tuple.paren = DelimSpan::of(group);
    return Type{std::move(tuple)};
  }
  // Inside the parentheses `+` is allowed whatever the outer context was, because the closing
  // delimiter ends the bounds. This is how `&(dyn A + B)` can hold two bounds.
  Type first = parse_type(inner, true);
  // The comma decides between the forms: `(T)` ends here and is a parenthesized type, while `(T,)`
  // goes on and becomes a tuple of one element.
  if (inner.is_empty()) {
    TypeParen paren;
    paren.paren = DelimSpan::of(group);
    paren.elem = std::move(first);
    return Type{std::move(paren)};
  }
  TypeTuple tuple;
  tuple.paren = DelimSpan::of(group);
  tuple.elems.push_value(std::move(first));
  tuple.elems.push_separator(inner.expect_op(","));
  while (!inner.is_empty()) {
    tuple.elems.push_value(parse_type(inner, true));
    // Stops before a comma is demanded after the last element. With `(A, B,)` the trailing comma
    // is stored and the loop condition ends the list.
    if (inner.is_empty()) break;
    tuple.elems.push_separator(inner.expect_op(","));
  }
  return Type{std::move(tuple)};
}

// `[T]` or `[T; N]`.
Type parse_bracket_type(ParseStream& input) {
  TokenTree group = input.advance();
  ParseStream inner = input.nested(group);
  // Both forms begin with the element type, so it is parsed first. What follows it then decides:
  // nothing means a slice, `;` means an array with a length expression.
  Type elem = parse_type(inner, true);
  if (inner.is_empty()) {
    TypeSlice slice;
    slice.bracket = DelimSpan::of(group);
    slice.elem = std::move(elem);
    return Type{std::move(slice)};
  }
  TypeArray array;
  array.bracket = DelimSpan::of(group);
  array.elem = std::move(elem);
  array.semi = inner.expect_op(";");
  array.len = parse_expr(inner);
  inner.expect_end();
  return Type{std::move(array)};
}

// An invisible group: the type inside, or its tokens when they are not one
// type.
Type parse_invisible_group(ParseStream& input) {
  // The position is saved before the group is consumed, so that the fallback below can return the
  // group itself and not just what is inside it.
  size_t start = input.position();
  TokenTree group = input.advance();
  ParseStream inner = input.nested(group);
  try {
    Type elem = parse_type(inner, true);
    // Leftover tokens count as failure too. A group holding `A B` parses `A`, throws here and ends
    // up verbatim.
    inner.expect_end();
    TypeGroup result;
    result.group = DelimSpan::of(group);
    result.elem = std::move(elem);
    return Type{std::move(result)};
  } catch (const DepthError&) {
    // Running into the nesting limit must reach the caller. If it were caught by the handler
    // below, input that is too deep would be accepted as a verbatim type.
    throw;
  } catch (const Error&) {
    return Type{TypeVerbatim{input.since(start).to_stream()}};
  }
}

}  // namespace

// Decides what a path that was already parsed turns into, by the token after it: `!` makes a macro
// call, `+` makes a bare trait object when `allow_plus` is set, and anything else leaves a plain
// path type. The operators `!=` and `+=` are excluded, so `T != x` or `T += x` yields the path `T`
// with the operator unread.
Type finish_path_type(ParseStream& input, Path path, bool allow_plus) {
  if (input.peek_op("!") && !input.peek_op("!=")) {
    return Type{TypeMacro{parse_macro_after_path(input, std::move(path))}};
  }
  if (allow_plus && input.peek_punct('+') && !input.peek_op("+=")) {
    // A bare trait object `Trait + Send`.
    TypeTraitObject object;
    TraitBound first;
    first.path = std::move(path);
    object.bounds.push_value(TypeParamBound{std::move(first)});
    object.bounds.push_separator(input.expect_op("+"));
    // A trailing `+` is accepted. In `Trait +` followed by the end of input, the object keeps one
    // bound and its separator.
    if (peek_bound_start(input)) {
      Punctuated<TypeParamBound, Plus> rest = parse_bounds(input);
      // The remaining bounds are appended one by one with their separators, so the first bound and
      // the rest form a single list that prints in source order.
      for (size_t i = 0; i < rest.size(); ++i) {
        object.bounds.push_value(std::move(rest[i]));
        if (const Punct* sep = rest.separator_after(i)) {
          object.bounds.push_separator(*sep);
        }
      }
    }
    return Type{std::move(object)};
  }
  TypePath result;
  result.path = std::move(path);
  return Type{std::move(result)};
}

// The central type parser, choosing the form by the first token or two. The order of the tests
// matters: keyword forms such as `fn`, `impl` and `dyn` come before the general path case, which
// would otherwise see them as identifiers. `allow_plus` tells whether a `+` after a bound or a
// path belongs to this type.
Type parse_type(ParseStream& input, bool allow_plus) {
  // Nested types come back through this function, so holding the guard for the whole call covers
  // each level of nesting.
  DepthGuard guard(input);
  TokenTree t = input.peek();
  if (!t) throw input.error("expected type");
  if (t.is_group()) {
    switch (t.delimiter()) {
      case Delimiter::Parenthesis:
        return parse_paren_type(input);
      case Delimiter::Bracket:
        return parse_bracket_type(input);
      case Delimiter::None:
        return parse_invisible_group(input);
      case Delimiter::Brace:
        throw input.error("expected type");
    }
  }
  if (input.peek_op("!")) return Type{TypeNever{input.expect_op("!")}};
  if (input.peek_punct('*')) {
    TypePtr ptr;
    ptr.star = input.expect_punct('*');
    if (input.peek_keyword("const")) {
      ptr.const_token = input.expect_keyword("const");
    } else if (input.peek_keyword("mut")) {
      ptr.mut_token = input.expect_keyword("mut");
    } else {
      // A raw pointer needs `const` or `mut`. The two peeks here are known to fail and serve to
      // register both keywords, so that the error can name them as the expected tokens.
      Lookahead lookahead(input);
      lookahead.peek_keyword("const");
      lookahead.peek_keyword("mut");
      throw lookahead.error();
    }
    // `+` is not allowed in the pointee, so `*const A + B` stops after `A`. References below
    // follow the same rule.
    ptr.elem = parse_type(input, false);
    return Type{std::move(ptr)};
  }
  if (input.peek_punct('&')) {
    TypeReference ref;
    ref.and_token = input.expect_punct('&');
    if (input.peek_lifetime()) ref.lifetime = input.expect_lifetime();
    if (input.peek_keyword("mut")) ref.mut_token = input.expect_keyword("mut");
    ref.elem = parse_type(input, false);
    return Type{std::move(ref)};
  }
  if (input.peek_keyword("_")) {
    return Type{TypeInfer{input.expect_keyword("_")}};
  }
  if (input.peek_punct('<')) {
    TypePath path;
    parse_qpath(input, PathStyle::Type, path.qself, path.path);
    return Type{std::move(path)};
  }
  if (input.peek_keyword("fn") || input.peek_keyword("unsafe") ||
      input.peek_keyword("extern")) {
    return parse_bare_fn(input, Opt<BoundLifetimes>());
  }
  // The `<` is required as well, so `for` without a binder does not enter this case.
  if (input.peek_keyword("for") && input.peek_punct('<', 1)) {
    size_t start = input.position();
    BoundLifetimes lifetimes = parse_bound_lifetimes(input);
    if (input.peek_keyword("fn") || input.peek_keyword("unsafe") ||
        input.peek_keyword("extern")) {
      return parse_bare_fn(input, std::move(lifetimes));
    }
    // A bare trait object with a binder: `for<'a> Fn(&'a u8)`.
    input.set_position(start);
    TypeTraitObject object;
    object.bounds = parse_type_bounds(input, allow_plus);
    return Type{std::move(object)};
  }
  if (input.peek_keyword("impl")) {
    TypeImplTrait impl;
    impl.impl_token = input.expect_keyword("impl");
    impl.bounds = parse_type_bounds(input, allow_plus);
    return Type{std::move(impl)};
  }
  // `dyn` acts as a keyword only if a bound can follow it. Otherwise it falls through to the
  // identifier test below, as any other name would.
  if (input.peek_keyword("dyn") && peek_bound_start_after_dyn(input)) {
    TypeTraitObject object;
    object.dyn_token = input.expect_keyword("dyn");
    object.bounds = parse_type_bounds(input, allow_plus);
    return Type{std::move(object)};
  }
  // `?Trait` without `dyn` is also taken as a trait object. Its `?` is consumed by the bound
  // parser.
  if (input.peek_punct('?')) {
    TypeTraitObject object;
    object.bounds = parse_type_bounds(input, allow_plus);
    return Type{std::move(object)};
  }
  if (input.peek_ident() || input.peek_op("::")) {
    Path path = parse_path(input, PathStyle::Type);
    return finish_path_type(input, std::move(path), allow_plus);
  }
  throw input.error("expected type");
}

// Returns an empty result and consumes nothing when there is no `->`. Once the arrow is seen a
// type must follow, or `parse_type` throws.
Opt<ReturnType> parse_return_type(ParseStream& input,
                                            bool allow_plus) {
  if (!input.peek_op("->")) return {};
  ReturnType output;
  output.arrow = input.expect_op("->");
  output.ty = parse_type(input, allow_plus);
  return output;
}

// Parses `for<'a, 'b: 'a>`. The list may be empty, as in `for<>`, and may end in a comma. Each
// lifetime can carry attributes and its own bounds after a colon.
BoundLifetimes parse_bound_lifetimes(ParseStream& input) {
  BoundLifetimes binder;
  binder.for_token = input.expect_keyword("for");
  binder.lt = input.expect_punct('<');
  while (!input.peek_punct('>')) {
    LifetimeParam param;
    param.attrs = parse_outer_attributes(input);
    param.lifetime = input.expect_lifetime();
    if (input.peek_op(":")) {
      param.colon = input.expect_op(":");
      param.bounds = parse_lifetime_bounds(input);
    }
    binder.lifetimes.push_value(std::move(param));
    // Checked before a comma is demanded, so the last lifetime needs none. After a trailing comma
    // the loop condition finds the `>` instead.
    if (input.peek_punct('>')) break;
    binder.lifetimes.push_separator(input.expect_op(","));
  }
  binder.gt = input.expect_punct('>');
  return binder;
}

// Reads lifetimes joined by `+` and stops at the first token that is not a lifetime. Finding none
// is no error, so `'a:` gives an empty list, and in `'a + 'b +` the last `+` is kept as a trailing
// separator.
Punctuated<Lifetime, Plus> parse_lifetime_bounds(ParseStream& input) {
  Punctuated<Lifetime, Plus> bounds;
  while (input.peek_lifetime()) {
    bounds.push_value(input.expect_lifetime());
    if (!input.peek_punct('+') || input.peek_op("+=")) break;
    bounds.push_separator(input.expect_op("+"));
  }
  return bounds;
}

}  // namespace internal

using internal::PathStyle;

namespace {

// The tokens of a bound the parser does not model, up to the next
// top-level `+`, `,`, `>`, `=`, `;`, brace group or `where`.
TypeParamBound parse_verbatim_bound(ParseStream& input) {
  size_t start = input.position();
  int angle = 0;
  while (!input.is_empty()) {
    // The `>` of an arrow must not be counted as a closing angle bracket, so both characters of
    // `->` are skipped together.
    if (input.peek_op("->")) {
      input.advance();
      input.advance();
      continue;
    }
    TokenTree t = input.peek();
    // The stop tokens count only outside angle brackets. In `~const Tr<A, B> + C` the comma is met
    // at depth 1 and kept, and the `+` is met at depth 0 and ends the bound.
    if (angle == 0) {
      if (t.is_punct('+') || t.is_punct(',') || t.is_punct('>') ||
          t.is_punct(';') || input.peek_op("=") ||
          t.is_group(Delimiter::Brace) || t.is_ident("where")) {
        break;
      }
    }
    if (t.is_punct('<')) ++angle;
    // The depth cannot go below zero, because a `>` at depth 0 has already ended the loop above.
    if (t.is_punct('>')) --angle;
    input.advance();
  }
  // An empty bound is an error. This also means that a successful call has consumed at least one
  // token, which keeps the loop in `parse_bounds` moving forward.
  if (input.position() == start) throw input.error("expected a bound");
  return TypeParamBound{BoundVerbatim{input.since(start).to_stream()}};
}

// A trait bound without parentheses: `?`, `for<>`, then the path.
TraitBound parse_trait_bound(ParseStream& input) {
  TraitBound bound;
  // The modifiers are accepted in this order only: `?` first, then the binder.
  if (input.peek_punct('?')) bound.question = input.expect_punct('?');
  if (input.peek_keyword("for")) {
    bound.lifetimes = internal::parse_bound_lifetimes(input);
  }
  bound.path = internal::parse_path(input, PathStyle::Type);
  return bound;
}

// True when the identifier next can start a trait path (a keyword that
// only begins other forms cannot).
bool peek_trait_path(const ParseStream& input) {
  if (input.peek_op("::")) return true;
  if (!input.peek_ident()) return false;
  // Bounds that start with one of these words are not read as paths. `parse_type_param_bound`
  // sends them to the verbatim parser, so `const Trait` is kept as raw tokens.
  return !input.peek_keyword("const") && !input.peek_keyword("async") &&
         !input.peek_keyword("use") && !input.peek_keyword("dyn") &&
         !input.peek_keyword("impl");
}

}  // namespace

namespace internal {

// Makes the same tests as `peek_bound_start`, but one token further on, because the current token
// is still the unconsumed `dyn`. The two lists have to be changed together.
bool peek_bound_start_after_dyn(const ParseStream& input) {
  return input.peek_lifetime(1) || input.peek_punct('?', 1) ||
         input.peek_keyword("for", 1) || input.peek_ident(1) ||
         input.peek_op("::", 1) ||
         input.peek_group(Delimiter::Parenthesis, 1) ||
         input.peek_group(Delimiter::None, 1) || input.peek_punct('~', 1);
}

}  // namespace internal

// Parses one bound, choosing by its first token: a lifetime, a `use<...>` capture list, a bound
// wrapped in a group, or a trait path with its modifiers. Whatever fits none of these is kept as
// raw tokens up to the next stop token.
TypeParamBound parse_type_param_bound(ParseStream& input) {
  DepthGuard guard(input);
  if (input.peek_lifetime()) return TypeParamBound{input.expect_lifetime()};
  if (input.peek_keyword("use") && input.peek_punct('<', 1)) {
    PreciseCapture capture;
    capture.use_token = input.expect_keyword("use");
    capture.lt = input.expect_punct('<');
    // The list may be empty or end in a comma, and lifetimes and identifiers may be mixed in any
    // order.
    while (!input.peek_punct('>')) {
      if (input.peek_lifetime()) {
        capture.params.push_value(CapturedParam{input.expect_lifetime()});
      } else {
        capture.params.push_value(CapturedParam{input.expect_ident()});
      }
      if (input.peek_punct('>')) break;
      capture.params.push_separator(input.expect_op(","));
    }
    capture.gt = input.expect_punct('>');
    return TypeParamBound{std::move(capture)};
  }
  // `(Trait)`, or a macro's `$path` in an invisible group.
  if (input.peek_group(Delimiter::Parenthesis) ||
      input.peek_group(Delimiter::None)) {
    size_t start = input.position();
    TokenTree group = input.advance();
    ParseStream inner = input.nested(group);
    // The contents are parsed as a trait bound only if they look like the start of one. If that
    // fails or leaves tokens over, control drops to the rewind below and the bound is kept
    // verbatim.
    if (inner.peek_punct('?') || inner.peek_keyword("for") ||
        peek_trait_path(inner)) {
      try {
        TraitBound bound = parse_trait_bound(inner);
        if (inner.is_empty()) {
          // Records which kind of group enclosed the bound, so that the printer can put the same
          // one back around it.
          if (group.delimiter() == Delimiter::None) {
            bound.group = DelimSpan::of(group);
          } else {
            bound.paren = DelimSpan::of(group);
          }
          return TypeParamBound{std::move(bound)};
        }
      } catch (const internal::DepthError&) {
        // As with invisible groups in types, the nesting limit must not be turned into a verbatim
        // result.
        throw;
      } catch (const Error&) {
      }
    }
    // Goes back to before the group, so the verbatim bound contains the whole group and any tokens
    // that follow it up to the stop token.
    input.set_position(start);
    return parse_verbatim_bound(input);
  }
  if (input.peek_punct('?') || input.peek_keyword("for") ||
      peek_trait_path(input)) {
    return TypeParamBound{parse_trait_bound(input)};
  }
  return parse_verbatim_bound(input);
}

// Reads bounds joined by `+` until a token that ends a bound list. An empty list is allowed, as in
// `T:` before a comma, and so is a trailing `+`. A doubled `+` is not: in `A + + B` the second one
// reaches the verbatim parser, which finds no tokens for a bound and throws.
Punctuated<TypeParamBound, Plus> parse_bounds(ParseStream& input) {
  Punctuated<TypeParamBound, Plus> bounds;
  while (!input.is_empty()) {
    TokenTree t = input.peek();
    if (t.is_punct(',') || t.is_punct('>') || t.is_punct(';') ||
        input.peek_op("=") || t.is_group(Delimiter::Brace) ||
        t.is_ident("where")) {
      break;
    }
    bounds.push_value(parse_type_param_bound(input));
    // `+=` is an operator of its own, so it ends the list and stays unread.
    if (!input.peek_punct('+') || input.peek_op("+=")) break;
    bounds.push_separator(input.expect_op("+"));
  }
  return bounds;
}

// The public entry for places where `A + B` may be read as one bare trait object.
Type parse_type(ParseStream& input) { return internal::parse_type(input, true); }

// For places where a following `+` belongs to the caller: of `A + B` only `A` is consumed.
Type parse_type_no_plus(ParseStream& input) {
  return internal::parse_type(input, false);
}

Lifetime parse_lifetime(ParseStream& input) { return input.expect_lifetime(); }

// ---------------------------------------------------------------------------
// Printers

void to_tokens(const LifetimeParam& node, TokenStream& out) {
  // The printers emit fields in source order, so printing a parsed node gives back its tokens in
  // the order in which they were read.
  to_tokens(node.attrs, out);
  to_tokens(node.lifetime, out);
  to_tokens(node.colon, out);
  to_tokens(node.bounds, out);
}

void to_tokens(const BoundLifetimes& node, TokenStream& out) {
  to_tokens(node.for_token, out);
  to_tokens(node.lt, out);
  to_tokens(node.lifetimes, out);
  to_tokens(node.gt, out);
}

// Everything goes into a separate stream first, because the parser reads `?` and the binder from
// inside the group: `(?Sized)` must not print as `?(Sized)`. The parser sets at most one of
// `paren` and `group`; if both were set, the parentheses would win.
void to_tokens(const TraitBound& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.question, inner);
  to_tokens(node.lifetimes, inner);
  to_tokens(node.path, inner);
  if (node.paren) {
    push_group(out, Delimiter::Parenthesis, *node.paren, std::move(inner));
  } else if (node.group) {
    push_group(out, Delimiter::None, *node.group, std::move(inner));
  } else {
    out.append(std::move(inner));
  }
}

void to_tokens(const CapturedParam& node, TokenStream& out) {
  switch (node.kind()) {
    case CapturedParam::Kind::Lifetime:
      return to_tokens(*node.lifetime(), out);
    case CapturedParam::Kind::Ident:
      return to_tokens(*node.ident(), out);
  }
}

void to_tokens(const PreciseCapture& node, TokenStream& out) {
  to_tokens(node.use_token, out);
  to_tokens(node.lt, out);
  to_tokens(node.params, out);
  to_tokens(node.gt, out);
}

void to_tokens(const TypeParamBound& node, TokenStream& out) {
  switch (node.kind()) {
    case TypeParamBound::Kind::Trait:
      return to_tokens(*node.trait(), out);
    case TypeParamBound::Kind::Lifetime:
      return to_tokens(*node.lifetime(), out);
    case TypeParamBound::Kind::PreciseCapture:
      return to_tokens(*node.precise_capture(), out);
    case TypeParamBound::Kind::Verbatim:
      return to_tokens(*node.verbatim(), out);
  }
}

// Replays the captured tokens unchanged.
void to_tokens(const BoundVerbatim& node, TokenStream& out) {
  out.append(node.tokens);
}

void to_tokens(const Macro& node, TokenStream& out) {
  to_tokens(node.path, out);
  to_tokens(node.bang, out);
  push_group(out, node.delimiter, node.delim, node.tokens);
}

void to_tokens(const Abi& node, TokenStream& out) {
  to_tokens(node.extern_token, out);
  to_tokens(node.name, out);
}

// The parser sets name and colon together or leaves both empty, so an unnamed parameter prints as
// its type alone.
void to_tokens(const BareFnArg& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.name, out);
  to_tokens(node.colon, out);
  to_tokens(node.ty, out);
}

void to_tokens(const BareVariadic& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.name, out);
  to_tokens(node.colon, out);
  to_tokens(node.dots, out);
  to_tokens(node.comma, out);
}

void to_tokens(const TypeVerbatim& node, TokenStream& out) {
  out.append(node.tokens);
}

void to_tokens(const TypeArray& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.elem, inner);
  to_tokens(node.semi, inner);
  to_tokens(node.len, inner);
  push_group(out, Delimiter::Bracket, node.bracket, std::move(inner));
}

void to_tokens(const TypeBareFn& node, TokenStream& out) {
  to_tokens(node.lifetimes, out);
  to_tokens(node.unsafety, out);
  to_tokens(node.abi, out);
  to_tokens(node.fn_token, out);
  TokenStream inner;
  to_tokens(node.inputs, inner);
  // The variadic is stored apart from the inputs, so a comma must stand between them. Parsed `(u8,
  // ...)` already has it as the trailing separator of `inputs`. A list that ends without one gets
  // it added here, as otherwise `u8 ...` would be printed.
  if (node.variadic) {
    if (!node.inputs.empty() && !node.inputs.trailing_separator()) {
      inner.push_op(",");
    }
    to_tokens(*node.variadic, inner);
  }
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
  to_tokens(node.output, out);
}

// The invisible delimiters are printed again, so the type stays one unit and does not merge with
// the tokens around it.
void to_tokens(const TypeGroup& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.elem, inner);
  push_group(out, Delimiter::None, node.group, std::move(inner));
}

void to_tokens(const TypeImplTrait& node, TokenStream& out) {
  to_tokens(node.impl_token, out);
  to_tokens(node.bounds, out);
}

void to_tokens(const TypeInfer& node, TokenStream& out) {
  to_tokens(node.underscore, out);
}

void to_tokens(const TypeMacro& node, TokenStream& out) {
  to_tokens(node.mac, out);
}

void to_tokens(const TypeNever& node, TokenStream& out) {
  to_tokens(node.bang, out);
}

void to_tokens(const TypeParen& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.elem, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
}

// Both parts are passed together because they interleave: in `<T as Trait>::Item` part of the path
// lies inside the angle brackets.
void to_tokens(const TypePath& node, TokenStream& out) {
  print_qpath(node.qself, node.path, out);
}

// The parser sets exactly one of `const_token` and `mut_token`, so one keyword appears after the
// star.
void to_tokens(const TypePtr& node, TokenStream& out) {
  to_tokens(node.star, out);
  to_tokens(node.const_token, out);
  to_tokens(node.mut_token, out);
  to_tokens(node.elem, out);
}

void to_tokens(const TypeReference& node, TokenStream& out) {
  to_tokens(node.and_token, out);
  to_tokens(node.lifetime, out);
  to_tokens(node.mut_token, out);
  to_tokens(node.elem, out);
}

void to_tokens(const TypeSlice& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.elem, inner);
  push_group(out, Delimiter::Bracket, node.bracket, std::move(inner));
}

// `dyn_token` is empty for the bare forms, such as `A + B` or `?Sized`, which then print as their
// bounds alone.
void to_tokens(const TypeTraitObject& node, TokenStream& out) {
  to_tokens(node.dyn_token, out);
  to_tokens(node.bounds, out);
}

// The separators are part of `elems`. A tuple of one needs its trailing comma, since `(T)` would
// be read back as a parenthesized type.
void to_tokens(const TypeTuple& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.elems, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
}

// Dispatches on the kind, and each case asks `as` for the matching node type, so the pointer it
// dereferences fits the kind. A new kind needs a case here and in the type traversal of the
// visitors.
void to_tokens(const Type& node, TokenStream& out) {
  switch (node.kind()) {
    case Type::Kind::Verbatim:
      return to_tokens(*node.as<TypeVerbatim>(), out);
    case Type::Kind::Array:
      return to_tokens(*node.as<TypeArray>(), out);
    case Type::Kind::BareFn:
      return to_tokens(*node.as<TypeBareFn>(), out);
    case Type::Kind::Group:
      return to_tokens(*node.as<TypeGroup>(), out);
    case Type::Kind::ImplTrait:
      return to_tokens(*node.as<TypeImplTrait>(), out);
    case Type::Kind::Infer:
      return to_tokens(*node.as<TypeInfer>(), out);
    case Type::Kind::Macro:
      return to_tokens(*node.as<TypeMacro>(), out);
    case Type::Kind::Never:
      return to_tokens(*node.as<TypeNever>(), out);
    case Type::Kind::Paren:
      return to_tokens(*node.as<TypeParen>(), out);
    case Type::Kind::Path:
      return to_tokens(*node.as<TypePath>(), out);
    case Type::Kind::Ptr:
      return to_tokens(*node.as<TypePtr>(), out);
    case Type::Kind::Reference:
      return to_tokens(*node.as<TypeReference>(), out);
    case Type::Kind::Slice:
      return to_tokens(*node.as<TypeSlice>(), out);
    case Type::Kind::TraitObject:
      return to_tokens(*node.as<TypeTraitObject>(), out);
    case Type::Kind::Tuple:
      return to_tokens(*node.as<TypeTuple>(), out);
  }
}

}  // namespace syntax
