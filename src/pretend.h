// Code that never runs but names every field and every variant of the local
// definition of a `remote` derive, so that the compiler counts them as used:
// the generated code itself only works on the remote type.
#ifndef VORNA_PRETEND_H
#define VORNA_PRETEND_H


#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::ast {
struct Container;
struct Field;
struct Variant;
}  // namespace internals::ast

namespace pretend {

// The fields part followed by the variants part. `is_packed` tells whether
// the item has a packed representation (fields are then only addressed).
syntax::TokenStream pretend_used(const internals::ast::Container& cont,
                                 bool is_packed);

// A match naming every field in a pattern: nothing for a unit struct.
syntax::TokenStream pretend_fields_used(const internals::ast::Container& cont,
                                        bool is_packed);

// One match per variant of an enum constructing it: nothing for a struct.
syntax::TokenStream pretend_variants_used(
    const internals::ast::Container& cont);

// The match that binds each field of a struct.
syntax::TokenStream pretend_fields_used_struct(
    const internals::ast::Container& cont,
    const syntax::List<internals::ast::Field>& fields);

// The match that matches a packed struct and takes each field's address.
syntax::TokenStream pretend_fields_used_struct_packed(
    const internals::ast::Container& cont,
    const syntax::List<internals::ast::Field>& fields);

// The match with one arm per variant that has a field list.
syntax::TokenStream pretend_fields_used_enum(
    const internals::ast::Container& cont,
    const syntax::List<internals::ast::Variant>& variants);

}  // namespace pretend

#endif  // VORNA_PRETEND_H
