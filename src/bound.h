// Generics of generated implementations: the item's parameters without type
// defaults, with the predicates written in `bound` attributes, the bounds
// inferred from the fields' types, a bound on the item's own type, and a new
// lifetime that every parameter outlives. Each operation returns a new copy
// and leaves its input unchanged.
#ifndef VORNA_BOUND_H
#define VORNA_BOUND_H

#include <span>
#include <string_view>

#include "syntax/ast.h"
#include "syntax/containers.h"

namespace internals::ast {
struct Container;
}  // namespace internals::ast

namespace internals::attr {
class Field;
class Variant;
}  // namespace internals::attr

namespace bound {

// Chooses the fields whose types are walked for inferred bounds: a field's
// attribute set and that of its variant (null for a struct's field).
using FieldFilter = bool (*)(const internals::attr::Field& field,
                             const internals::attr::Variant* variant);
// The `bound` predicates written on a field, or null.
using FieldSelector = const syntax::List<syntax::WherePredicate>* (*)(
    const internals::attr::Field& field);
// The `bound` predicates written on a variant, or null.
using VariantSelector = const syntax::List<syntax::WherePredicate>* (*)(
    const internals::attr::Variant& variant);

// The generics without the defaults of type parameters; const parameters
// keep theirs.
syntax::Generics without_defaults(const syntax::Generics& generics);

// The generics without any default, of type or const parameters: the form in
// which a generated helper type declares its parameters whole (a const
// default left before a parameter that lost its default is invalid Rust).
syntax::Generics without_any_defaults(const syntax::Generics& generics);

// The generics with `predicates` appended to the where clause (created when
// absent).
syntax::Generics with_where_predicates(
    const syntax::Generics& generics,
    std::span<const syntax::WherePredicate> predicates);

// The generics with each field's selected predicates appended, fields of
// every variant in order; the where clause is always created.
syntax::Generics with_where_predicates_from_fields(
    const internals::ast::Container& cont, const syntax::Generics& generics,
    FieldSelector selector);

// For an enum, the generics with each variant's selected predicates
// appended in order (the where clause always created); for a struct, a
// plain copy.
syntax::Generics with_where_predicates_from_variants(
    const internals::ast::Container& cont, const syntax::Generics& generics,
    VariantSelector selector);

// The generics with `T: bound` for each type parameter, in declaration
// order, that the types of the fields accepted by `filter` use, then
// `T::Assoc: bound` for each accepted field whose whole type is such an
// associated type, in field order. The where clause is always created.
syntax::Generics with_bound(const internals::ast::Container& cont,
                            const syntax::Generics& generics,
                            FieldFilter filter, const syntax::Path& bound);

// The generics with `Item<params>: bound` appended. Throws InternalError
// when the item has a const parameter.
syntax::Generics with_self_bound(const internals::ast::Container& cont,
                                 const syntax::Generics& generics,
                                 const syntax::Path& bound);

// The generics with the lifetime `lifetime` (text with its apostrophe, such
// as "'__a") as a new first parameter, added to the bounds of every lifetime
// and type parameter; the where clause is unchanged.
syntax::Generics with_lifetime_bound(const syntax::Generics& generics,
                                     std::string_view lifetime);

// The item's own type, its identifier with its parameters as arguments:
// `S<'a, T>`, or `S<>` without parameters. Throws InternalError when the
// item has a const parameter.
syntax::Type type_of_item(const internals::ast::Container& cont);

}  // namespace bound

#endif  // VORNA_BOUND_H
