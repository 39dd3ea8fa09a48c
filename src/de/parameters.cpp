// The per-request parameters of the Deserialize generator: the target
// type's paths, the `'de` lifetime with the lifetimes it outlives, the
// generics views that put `'de` into generated items, and bound inference.
#include <utility>

#include "bound.h"
#include "de/de.h"
#include "private.h"
#include "syntax/parse.h"
#include "syntax/quote.h"
#include "this.h"

namespace de {

namespace {

using internals::ast::Container;
using internals::ast::Field;

// The deserialize side of a field's `bound`.
const internals::attr::WherePredicates* field_de_bound(
    const internals::attr::Field& field) {
  return field.de_bound();
}

// The deserialize side of a variant's `bound`.
const internals::attr::WherePredicates* variant_de_bound(
    const internals::attr::Variant& variant) {
  return variant.de_bound();
}

// A bound path written as tokens at the call site, parsed.
syntax::Path parse_bound_path(const syntax::TokenStream& tokens) {
  return syntax::parse_all(tokens, syntax::Span::call_site(),
                           [](syntax::ParseStream& input) {
                             return syntax::parse_type_path(input);
                           });
}

// Adds the borrowed lifetimes of every field in `fields` that is read.
void add_borrowed(const syntax::List<Field>& fields,
                  internals::attr::LifetimeSet& out) {
  for (const Field& field : fields) {
    // A skipped field is never read from the input, so whatever it holds puts no outlives bound on
    // `'de`.
    if (field.attrs.skip_deserializing()) continue;
    for (const syntax::Lifetime& lifetime : field.attrs.borrowed_lifetimes()) {
      out.insert(lifetime);
    }
  }
}

}  // namespace

// When some field borrows for `'static`, generated code names `'static` itself wherever `'de`
// would stand, giving for instance `Deserialize<'static>`. It must agree with de_lifetime_param,
// which declares no parameter in that case.
syntax::Lifetime BorrowedLifetimes::de_lifetime() const {
  return syntax::Lifetime::make(is_static() ? "'static" : "'de");
}

syntax::Opt<syntax::LifetimeParam> BorrowedLifetimes::de_lifetime_param()
    const {
  if (is_static()) return {};
  syntax::LifetimeParam param;
  param.lifetime = syntax::Lifetime::make("'de");
  // The colon is written only when a bound follows: borrowed `'a` and `'b` become bounds that
  // `'de` must outlive, while an empty set leaves a bare `'de`.
  if (!lifetimes.empty()) param.colon = syntax::Punct::make(":");
  for (const syntax::Lifetime& lifetime : lifetimes) param.bounds.push(lifetime);
  return param;
}

BorrowedLifetimes borrowed_lifetimes(const Container& cont) {
  internals::attr::LifetimeSet lifetimes;
  if (cont.data.is_enum()) {
    // A variant that is never read lends nothing: its fields do not count.
    for (const internals::ast::Variant& variant : cont.data.variants) {
      if (variant.attrs.skip_deserializing()) continue;
      add_borrowed(variant.fields, lifetimes);
    }
  } else {
    add_borrowed(cont.data.fields, lifetimes);
  }
  BorrowedLifetimes borrowed;
  // `'static` outlives the other lifetimes, so one such borrow settles the question for the whole
  // container. The rest of the set is dropped, and `lifetimes` stays empty for this kind.
  if (lifetimes.contains(syntax::Lifetime::make("'static"))) {
    borrowed.kind = BorrowedLifetimes::Kind::Static;
    return borrowed;
  }
  borrowed.lifetimes = std::move(lifetimes);
  return borrowed;
}

// Appends tokens that Parameters::new_ rendered once. The view holds only a pointer, so the
// Parameters object must stay alive and in place while the view is used.
void to_tokens(const DeImplGenerics& view, syntax::TokenStream& out) {
  out.append(view.parameters->de_impl_generics_tokens);
}

void to_tokens(const DeTypeGenerics& view, syntax::TokenStream& out) {
  out.append(view.parameters->de_ty_generics_tokens);
}

// Renders the arguments of a generated type that carries `'de`: for a target with `<'a, T>` the
// result is `<'de, 'a, T>`. In the `'static` case no `'de` is declared, so the target's own
// arguments are used unchanged.
void de_type_generics_to_tokens(const syntax::Generics& generics,
                                const BorrowedLifetimes& borrowed,
                                syntax::TokenStream& out) {
  if (borrowed.is_static()) {
    to_tokens(syntax::TypeGenerics{&generics}, out);
    return;
  }
  syntax::Generics copy = generics;
  syntax::prepend_param(copy,
                        syntax::lifetime_param(syntax::Lifetime::make("'de")));
  to_tokens(syntax::TypeGenerics{&copy}, out);
}

Parameters Parameters::new_(const Container& cont) {
  Parameters params;
  params.local_ident = cont.ident;
  params.this_type = this_::this_type(cont);
  params.this_value = this_::this_value(cont);
  // Must come before build_generics, which writes this lifetime into the inferred `Deserialize`
  // bounds. Both token renderings below need the finished generics in turn.
  params.borrowed_lifetimes = de::borrowed_lifetimes(cont);
  params.generics = build_generics(cont, params.borrowed_lifetimes);
  params.has_getter = cont.data.has_getter();
  params.is_packed = cont.attrs.is_packed();

  if (syntax::Opt<syntax::LifetimeParam> de_param =
          params.borrowed_lifetimes.de_lifetime_param()) {
    // `'de` goes into a copy, because `params.generics` must keep describing the target type,
    // which has no such parameter of its own.
    syntax::Generics with_de = params.generics;
    syntax::prepend_param(with_de, syntax::GenericParam{std::move(*de_param)});
    to_tokens(syntax::ImplGenerics{&with_de}, params.de_impl_generics_tokens);
  } else {
    to_tokens(syntax::ImplGenerics{&params.generics},
              params.de_impl_generics_tokens);
  }
  de_type_generics_to_tokens(params.generics, params.borrowed_lifetimes,
                             params.de_ty_generics_tokens);
  return params;
}

std::string Parameters::type_name() const {
  // Calling back() on an empty list would be undefined, so a path without segments is raised as an
  // internal error instead.
  if (this_type.segments.empty()) {
    throw syntax::InternalError(
        "internal error: entered unreachable code: a path has a last segment");
  }
  return this_type.segments.back().ident.to_string();
}

// Combines two sets of generics: the impl header and the visitor type include `'de`, while the
// target type's arguments and the where clause come from the plain `generics`. The views point at
// this object, so the result must not outlive it.
GenericsWithDe Parameters::generics_with_de_lifetime() const {
  syntax::SplitGenerics split = syntax::split_for_impl(generics);
  return GenericsWithDe{DeImplGenerics{this}, DeTypeGenerics{this},
                        split.ty_generics, split.where_clause};
}

syntax::Generics build_generics(const Container& cont,
                                const BorrowedLifetimes& borrowed) {
  // Rust does not accept parameter defaults in an impl header, so they are removed before anything
  // else is added.
  syntax::Generics generics = bound::without_defaults(cont.generics);
  generics =
      bound::with_where_predicates_from_fields(cont, generics, field_de_bound);
  generics = bound::with_where_predicates_from_variants(cont, generics,
                                                        variant_de_bound);
  // A `bound` on the container replaces inference: the function returns here and adds no
  // `Deserialize` or `Default` bounds of its own. Predicates written on fields and variants were
  // merged above and remain.
  if (const internals::attr::WherePredicates* predicates =
          cont.attrs.de_bound()) {
    return bound::with_where_predicates(generics, *predicates);
  }

  syntax::TokenStream default_tokens;
  VORNA_QUOTE(default_tokens, "_vorna::#private::Default",
              {"private", private_::Private{}});
  syntax::Path default_path = parse_bound_path(default_tokens);
  // A container-wide default fills absent fields out of a whole default value of the type, so the
  // type itself must implement `Default`.
  if (cont.attrs.default_().kind ==
      internals::attr::Default::Kind::Default) {
    generics = bound::with_self_bound(cont, generics, default_path);
  }

  syntax::TokenStream deserialize_tokens;
  VORNA_QUOTE(deserialize_tokens, "_vorna::Deserialize<#delife>",
              {"delife", borrowed.de_lifetime()});
  generics = bound::with_bound(cont, generics, needs_deserialize_bound,
                               parse_bound_path(deserialize_tokens));
  return bound::with_bound(cont, generics, requires_default, default_path);
}

// Decides whether a field's type takes part in the inferred `Deserialize` bound. Skipping, a
// custom function or an explicit `bound`, on the field or on its variant, each rule it out. A null
// `variant` means a struct field, for which the field's own attributes decide.
bool needs_deserialize_bound(const internals::attr::Field& field,
                             const internals::attr::Variant* variant) {
  if (field.skip_deserializing() || field.deserialize_with() != nullptr ||
      field.de_bound() != nullptr) {
    return false;
  }
  if (variant == nullptr) return true;
  return !variant->skip_deserializing() &&
         variant->deserialize_with() == nullptr &&
         variant->de_bound() == nullptr;
}

bool requires_default(const internals::attr::Field& field,
                      const internals::attr::Variant*) {
  // A default given as a path calls that function and needs no `Default` implementation. Skipping
  // is not tested, since a skipped field marked with the plain default is still built through
  // `Default::default`.
  return field.default_().kind == internals::attr::Default::Kind::Default;
}

}  // namespace de
