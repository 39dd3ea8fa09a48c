// Generics and where clauses: parsers, printers and the impl-header split.
#include "syntax/edit.h"
#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace {

// True at a token that ends a where clause: a body, `;`, or `=` (a type
// alias), or the end.
bool at_where_clause_end(const ParseStream& input) {
  // Only peeks, so the body, `;` or `=` stays in the input for the caller. Testing this before
  // each predicate also lets a bare `where` or a trailing comma pass: in `where {` the loop in
  // parse_where_clause runs zero times.
  return input.is_empty() || input.peek_group(Delimiter::Brace) ||
         input.peek_punct(';') || input.peek_op("=");
}

// The attributes arrive as an argument because parse_generics has to read past them before it can
// tell which kind of parameter follows.
LifetimeParam parse_lifetime_param(ParseStream& input,
                                   List<Attribute> attrs) {
  LifetimeParam param;
  param.attrs = std::move(attrs);
  param.lifetime = input.expect_lifetime();
  if (input.peek_op(":")) {
    param.colon = input.expect_op(":");
    param.bounds = internal::parse_lifetime_bounds(input);
  }
  return param;
}

// Bounds and default are independent, but the order is fixed: `T: Clone = u8` takes both branches,
// `T = u8` only the second.
TypeParam parse_type_param(ParseStream& input, List<Attribute> attrs) {
  TypeParam param;
  param.attrs = std::move(attrs);
  param.ident = internal::parse_declared_name(input);
  if (input.peek_op(":")) {
    param.colon = input.expect_op(":");
    param.bounds = parse_bounds(input);
  }
  if (input.peek_op("=")) {
    param.eq = input.expect_op("=");
    param.default_type = Box<Type>(parse_type(input));
  }
  return param;
}

// Unlike a type parameter, the colon and the type after it are required; only the default is
// optional.
ConstParam parse_const_param(ParseStream& input, List<Attribute> attrs) {
  ConstParam param;
  param.attrs = std::move(attrs);
  param.const_token = input.expect_keyword("const");
  param.ident = internal::parse_declared_name(input);
  param.colon = input.expect_op(":");
  param.ty = parse_type(input);
  if (input.peek_op("=")) {
    param.eq = input.expect_op("=");
    // In `<const N: usize = 3>` the `>` after the 3 must stay in the input, since parse_generics
    // needs it to close the list.
    param.default_value = Box<Expr>(internal::parse_const_arg(input));
  }
  return param;
}

}  // namespace

// Without a list this consumes nothing and leaves `lt` and `gt` unset, while a written `<>` sets
// both with no parameters; the Generics printer relies on that difference. The where clause is not
// read here: the item parsers fill it in, because its place depends on the kind of item.
Generics parse_generics(ParseStream& input) {
  Generics generics;
  // The single-character test also matches the start of `<=`, so that operator has to be ruled out
  // separately.
  if (!input.peek_punct('<') || input.peek_op("<=")) return generics;
  generics.lt = input.expect_punct('<');
  // This condition ends the loop for `<>` and after a trailing comma, as in `<T,>`. For `<T, U>`
  // the break after the last parameter ends it instead.
  while (!input.peek_punct('>')) {
    // Attributes come before every kind of parameter, so they are read first and then moved into
    // whichever parser is chosen.
    List<Attribute> attrs = parse_outer_attributes(input);
    GenericParam param;
    Lookahead lookahead(input);
    if (lookahead.peek_lifetime()) {
      param = GenericParam(parse_lifetime_param(input, std::move(attrs)));
    } else if (lookahead.peek_keyword("const")) {
      param = GenericParam(parse_const_param(input, std::move(attrs)));
    } else if (lookahead.peek_ident()) {
      param = GenericParam(parse_type_param(input, std::move(attrs)));
    } else {
      throw lookahead.error();
    }
    generics.params.push_value(std::move(param));
    if (input.peek_punct('>')) break;
    if (!input.peek_op(",")) {
      // The results of these peeks are ignored on purpose. They tell the lookahead what would have
      // been accepted, so that its error can mention both `,` and `>`.
      Lookahead after(input);
      after.peek_op(",");
      after.peek_op(">");
      throw after.error();
    }
    generics.params.push_separator(input.expect_op(","));
  }
  generics.gt = input.expect_punct('>');
  return generics;
}

// A leading lifetime settles the form at once; everything else is read as a type predicate, with
// an optional `for<...>` in front.
WherePredicate parse_where_predicate(ParseStream& input) {
  WherePredicate predicate;
  if (input.peek_lifetime()) {
    PredicateLifetime lifetime;
    lifetime.lifetime = input.expect_lifetime();
    lifetime.colon = input.expect_op(":");
    lifetime.bounds = internal::parse_lifetime_bounds(input);
    predicate = WherePredicate(std::move(lifetime));
    return predicate;
  }
  PredicateType type;
  // `for` counts as a binder only with `<` right behind it. The binder is taken before the type is
  // parsed, so in `for<'a> fn(&'a u8): Tr` it is stored in `lifetimes` and not in the type.
  if (input.peek_keyword("for") && input.peek_punct('<', 1)) {
    type.lifetimes = internal::parse_bound_lifetimes(input);
  }
  type.bounded_ty = parse_type_no_plus(input);
  type.colon = input.expect_op(":");
  type.bounds = parse_bounds(input);
  predicate = WherePredicate(std::move(type));
  return predicate;
}

// An empty result means no `where` was written; a bare `where` gives a clause with zero
// predicates. Callers depend on telling the two apart.
Opt<WhereClause> parse_where_clause(ParseStream& input) {
  if (!input.peek_keyword("where")) return {};
  WhereClause clause;
  clause.where_token = input.expect_keyword("where");
  while (!at_where_clause_end(input)) {
    clause.predicates.push_value(parse_where_predicate(input));
    // Without a comma the clause is over, and whatever comes next is left for the caller to accept
    // or refuse.
    if (!input.peek_op(",")) break;
    clause.predicates.push_separator(input.expect_op(","));
  }
  return clause;
}

// Reads predicates without the `where` keyword and has to use up the whole input: after a
// predicate only a `,` or the end will do, whereas parse_where_clause stops at the first token it
// cannot use. Empty input gives an empty list, and a trailing comma is kept.
Punctuated<WherePredicate, Comma> parse_where_predicates(ParseStream& input) {
  Punctuated<WherePredicate, Comma> predicates;
  while (!input.is_empty()) {
    predicates.push_value(parse_where_predicate(input));
    if (input.is_empty()) break;
    predicates.push_separator(input.expect_op(","));
  }
  return predicates;
}

// ---------------------------------------------------------------------------
// Printers

void to_tokens(const TypeParam& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.ident, out);
  to_tokens(node.colon, out);
  to_tokens(node.bounds, out);
  to_tokens(node.eq, out);
  to_tokens(node.default_type, out);
}

void to_tokens(const ConstParam& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.const_token, out);
  to_tokens(node.ident, out);
  to_tokens(node.colon, out);
  to_tokens(node.ty, out);
  to_tokens(node.eq, out);
  to_tokens(node.default_value, out);
}

void to_tokens(const GenericParam& node, TokenStream& out) {
  switch (node.kind()) {
    case GenericParam::Kind::Lifetime:
      return to_tokens(*node.lifetime(), out);
    case GenericParam::Kind::Type:
      return to_tokens(*node.type(), out);
    case GenericParam::Kind::Const:
      return to_tokens(*node.const_param(), out);
  }
}

void to_tokens(const PredicateLifetime& node, TokenStream& out) {
  to_tokens(node.lifetime, out);
  to_tokens(node.colon, out);
  to_tokens(node.bounds, out);
}

void to_tokens(const PredicateType& node, TokenStream& out) {
  to_tokens(node.lifetimes, out);
  to_tokens(node.bounded_ty, out);
  to_tokens(node.colon, out);
  to_tokens(node.bounds, out);
}

void to_tokens(const WherePredicate& node, TokenStream& out) {
  switch (node.kind()) {
    case WherePredicate::Kind::Lifetime:
      return to_tokens(*node.lifetime(), out);
    case WherePredicate::Kind::Type:
      return to_tokens(*node.type(), out);
  }
}

void to_tokens(const WhereClause& node, TokenStream& out) {
  // With no predicates even the `where` token is dropped. Item printing wants the keyword kept and
  // goes through print_item_where in item.cpp.
  if (node.predicates.empty()) return;
  to_tokens(node.where_token, out);
  to_tokens(node.predicates, out);
}

// Prints the parameters in stored order with their defaults. The where clause is left out, since
// the item printer must place it.
void to_tokens(const Generics& node, TokenStream& out) {
  // A written `<>` has `lt` set and is printed again. A list with parameters but no stored
  // brackets gets new ones below.
  if (!node.lt && node.params.empty()) return;
  if (node.lt) {
    to_tokens(*node.lt, out);
  } else {
    out.push_op("<");
  }
  to_tokens(node.params, out);
  if (node.gt) {
    to_tokens(*node.gt, out);
  } else {
    out.push_op(">");
  }
}

// ---------------------------------------------------------------------------
// The impl-header split

namespace {

// How a parameter is printed in one of the split views.
enum class ParamForm { Impl, Type };

// Prints one parameter in the given form.
void print_param(const GenericParam& param, ParamForm form, TokenStream& out) {
  if (const LifetimeParam* lifetime = param.lifetime()) {
    if (form == ParamForm::Type) {
      to_tokens(lifetime->lifetime, out);
      return;
    }
    to_tokens(*lifetime, out);
    return;
  }
  if (const TypeParam* type = param.type()) {
    // The default is skipped because Rust does not allow defaults in impl generics: `T: Clone =
    // u8` prints as `T: Clone` here and as `T` in the Type form.
    if (form == ParamForm::Impl) {
      to_tokens(type->attrs, out);
      to_tokens(type->ident, out);
      // A colon with no bounds after it is dropped, so `T:` prints as `T`. Bounds stored without a
      // colon get a new one.
      if (!type->bounds.empty()) {
        if (type->colon) {
          to_tokens(*type->colon, out);
        } else {
          out.push_op(":");
        }
        to_tokens(type->bounds, out);
      }
      return;
    }
    to_tokens(type->ident, out);
    return;
  }
  const ConstParam* konst = param.const_param();
  // For `const N: usize = 3` this form gives `const N: usize`, and the Type form below gives `N`.
  if (form == ParamForm::Impl) {
    to_tokens(konst->attrs, out);
    to_tokens(konst->const_token, out);
    to_tokens(konst->ident, out);
    to_tokens(konst->colon, out);
    to_tokens(konst->ty, out);
    return;
  }
  to_tokens(konst->ident, out);
}

// Prints `<...>`: lifetimes first, then the other parameters. Between two
// printed parameters goes the separator written after the first of them (a
// new `,` where none was written); after the last, the list's trailing
// separator when it had one.
void print_params(const Generics& generics, ParamForm form, TokenStream& out) {
  const auto& params = generics.params;
  // Unlike the Generics printer, this prints nothing for an empty list, even when `<>` was
  // written.
  if (params.empty()) return;
  if (generics.lt) {
    to_tokens(*generics.lt, out);
  } else {
    out.push_op("<");
  }
  // Counts over both passes, because the last parameter printed need not be the last one stored.
  size_t printed = 0;
  // Pass 0 takes the lifetimes and pass 1 the rest, each in stored order, so `<T, 'a, const N:
  // usize>` gives `<'a, T, N>` in the Type form.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < params.size(); ++i) {
      bool is_lifetime = params[i].lifetime() != nullptr;
      if (is_lifetime != (pass == 0)) continue;
      ++printed;
      print_param(params[i], form, out);
      // The trailing separator is held back for the final parameter. For `<T, 'a,>`, `'a` prints
      // first; the comma after it is the trailing one, so a new `,` is pushed instead, and `T`
      // then gets the written one: `<'a, T,>`.
      if (printed == params.size()) {
        if (params.trailing_separator()) {
          to_tokens(params.separators().back(), out);
        }
      } else if (const Punct* sep = params.separator_after(i);
                 sep != nullptr && i + 1 < params.size()) {
        to_tokens(*sep, out);
      } else {
        out.push_op(",");
      }
    }
  }
  if (generics.gt) {
    to_tokens(*generics.gt, out);
  } else {
    out.push_op(">");
  }
}

}  // namespace

// Nothing is copied: the three views point into `generics`, which must outlive them and stay in
// place until they are printed. A missing where clause becomes a null pointer, which prints
// nothing.
SplitGenerics split_for_impl(const Generics& generics) {
  SplitGenerics split;
  split.impl_generics.generics = &generics;
  split.ty_generics.generics = &generics;
  split.where_clause.where_clause =
      generics.where_clause ? &*generics.where_clause : nullptr;
  return split;
}

void to_tokens(const ImplGenerics& node, TokenStream& out) {
  if (node.generics != nullptr) print_params(*node.generics, ParamForm::Impl, out);
}

void to_tokens(const TypeGenerics& node, TokenStream& out) {
  if (node.generics != nullptr) print_params(*node.generics, ParamForm::Type, out);
}

void to_tokens(const Turbofish& node, TokenStream& out) {
  // The empty case has to be caught before `::` is pushed; print_params would add nothing after it
  // and leave a stray `::`.
  if (node.generics == nullptr || node.generics->params.empty()) return;
  out.push_op("::");
  print_params(*node.generics, ParamForm::Type, out);
}

void to_tokens(const WhereClauseView& node, TokenStream& out) {
  if (node.where_clause != nullptr) to_tokens(*node.where_clause, out);
}

}  // namespace syntax
