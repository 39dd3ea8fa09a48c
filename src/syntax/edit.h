// Builders and edits of paths and generics, and the split of generics into
// the pieces of an impl header.
#ifndef VORNA_SYNTAX_EDIT_H
#define VORNA_SYNTAX_EDIT_H

#include <string_view>

#include "syntax/ast.h"

namespace syntax {

// ---------------------------------------------------------------------------
// Builders

// A one-segment path of `ident`, no leading `::`, no arguments.
Path path_from_ident(Ident ident);
// Appends a segment `ident` to `path`, the `::` before it at `span` (no
// `::` when the path is empty).
void push_segment(Path& path, Ident ident, Span span = Span::call_site());
// A path type of a path.
Type type_from_path(Path path);
// A trait bound of a path (no parentheses, modifier or binder).
TypeParamBound trait_bound(Path path);
// The type predicate `ty: bound`, the `:` at the call site.
WherePredicate type_predicate(Type ty, TypeParamBound bound);
// A lifetime parameter without attributes and bounds.
GenericParam lifetime_param(Lifetime lifetime);

// ---------------------------------------------------------------------------
// Edits of generics

// Removes the `= default` of every type parameter (const parameters keep
// theirs).
void strip_type_param_defaults(Generics& generics);
// Returns the where clause, creating an empty one (`where` at the call
// site) when there is none.
WhereClause& ensure_where_clause(Generics& generics);
// Appends a predicate after those already there, adding a `,` when the last
// one has none (a trailing `,` the user wrote is reused).
void push_where_predicate(Generics& generics, WherePredicate predicate);
// Makes `param` the first parameter, adding `<` `>` when there were none.
void prepend_param(Generics& generics, GenericParam param);
// Appends `lifetime` to the bounds of every lifetime and type parameter,
// adding `:` or `+` where needed (`'a` -> `'a: 'x`, `T: Clone` ->
// `T: Clone + 'x`); const parameters are left unchanged.
void add_lifetime_bound_to_params(Generics& generics, const Lifetime& lifetime);

// ---------------------------------------------------------------------------
// The pieces of an impl header: `impl #impl_generics Trait for Ty
// #ty_generics #where_clause`.

// Prints `<...>` with every parameter's attributes and bounds but no
// defaults (nor const defaults), lifetimes first; nothing when there is no
// parameter.
struct ImplGenerics {
  // The generics printed (must outlive the view).
  const Generics* generics = nullptr;
};

// Prints `<'a, T, N>`: every parameter's name only, lifetimes first;
// nothing when there is no parameter.
struct TypeGenerics {
  // The generics printed (must outlive the view).
  const Generics* generics = nullptr;
};

// The turbofish form `::<'a, T, N>` of the type generics; nothing when
// there is no parameter.
struct Turbofish {
  // The generics printed (must outlive the view).
  const Generics* generics = nullptr;
};

// The where clause, printed only when present with at least one predicate.
struct WhereClauseView {
  // The where clause, or null.
  const WhereClause* where_clause = nullptr;
};

// The three pieces of an impl header, and the turbofish.
struct SplitGenerics {
  // The impl's own parameters.
  ImplGenerics impl_generics;
  // The arguments of the implemented type.
  TypeGenerics ty_generics;
  // The where clause.
  WhereClauseView where_clause;

  // The turbofish form of ty_generics.
  Turbofish turbofish() const { return Turbofish{ty_generics.generics}; }
};

// Splits generics into views for an impl header (the generics must outlive
// them).
SplitGenerics split_for_impl(const Generics& generics);

void to_tokens(const ImplGenerics& node, TokenStream& out);
void to_tokens(const TypeGenerics& node, TokenStream& out);
void to_tokens(const Turbofish& node, TokenStream& out);
void to_tokens(const WhereClauseView& node, TokenStream& out);

}  // namespace syntax

#endif  // VORNA_SYNTAX_EDIT_H
