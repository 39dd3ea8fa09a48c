// Builders and edits of paths and generics.
#include "syntax/edit.h"

namespace syntax {

// Builds small syntax nodes from their parts and edits generics in place. The builders take parts
// by value and move them into the result, wrapping a concrete node in its sum type last. The edits
// work through a Generics reference and add missing punctuation only where none is present, so
// tokens already there keep their spans.
Path path_from_ident(Ident ident) {
  Path path;
  PathSegment segment;
  segment.ident = std::move(ident);
  path.segments.push_value(std::move(segment));
  return path;
}

void push_segment(Path& path, Ident ident, Span span) {
  PathSegment segment;
  segment.ident = std::move(ident);
  // A path that already ends in `::` reuses that separator: pushing onto `a::` gives `a::b`, not a
  // doubled `::`.
  if (!path.segments.empty() && !path.segments.trailing_separator()) {
    path.segments.push_separator(Punct::make("::", span));
  }
  path.segments.push_value(std::move(segment));
}

Type type_from_path(Path path) {
  TypePath type;
  type.path = std::move(path);
  return Type{std::move(type)};
}

TypeParamBound trait_bound(Path path) {
  TraitBound bound;
  bound.path = std::move(path);
  return TypeParamBound{std::move(bound)};
}

WherePredicate type_predicate(Type ty, TypeParamBound bound) {
  PredicateType predicate;
  predicate.bounded_ty = std::move(ty);
  predicate.colon = Punct::make(":");
  predicate.bounds.push_value(std::move(bound));
  return WherePredicate{std::move(predicate)};
}

GenericParam lifetime_param(Lifetime lifetime) {
  LifetimeParam param;
  param.lifetime = std::move(lifetime);
  return GenericParam{std::move(param)};
}

void strip_type_param_defaults(Generics& generics) {
  for (GenericParam& param : generics.params) {
    if (TypeParam* type = param.type()) {
      // Both parts must go together, or a `=` without a type would remain.
      type->eq.reset();
      type->default_type.reset();
    }
  }
}

WhereClause& ensure_where_clause(Generics& generics) {
  // An existing clause is returned as it is. The reference points into `generics`, so it must not
  // be used after the clause is replaced or `generics` is destroyed.
  if (!generics.where_clause) {
    WhereClause clause;
    clause.where_token = Ident::make("where");
    generics.where_clause = std::move(clause);
  }
  return *generics.where_clause;
}

void push_where_predicate(Generics& generics, WherePredicate predicate) {
  ensure_where_clause(generics).predicates.push(std::move(predicate));
}

void prepend_param(Generics& generics, GenericParam param) {
  if (!generics.lt) generics.lt = Punct::make("<");
  if (!generics.gt) generics.gt = Punct::make(">");
  generics.params.insert(0, std::move(param));
}

void add_lifetime_bound_to_params(Generics& generics,
                                  const Lifetime& lifetime) {
  for (GenericParam& param : generics.params) {
    if (LifetimeParam* lt = param.lifetime()) {
      if (!lt->colon) lt->colon = Punct::make(":");
      // Must run before the push, while the bounds can still be empty. A colon without bounds may
      // have been joined to the punctuation after it; now the lifetime follows, so it is set to
      // stand alone.
      if (lt->bounds.empty()) lt->colon->spacing = Spacing::Alone;
      lt->bounds.push(lifetime);
      continue;
    }
    if (TypeParam* type = param.type()) {
      if (!type->colon) type->colon = Punct::make(":");
      // Same order as for lifetimes: `T` becomes `T: 'x`, while the colon of `T: Clone` keeps its
      // spacing.
      if (type->bounds.empty()) type->colon->spacing = Spacing::Alone;
      type->bounds.push(TypeParamBound{lifetime});
    }
  }
}

}  // namespace syntax
