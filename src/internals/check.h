// The cross-attribute checks: combinations that only the whole model shows
// (a container attribute against the shape of the data, a variant attribute
// against its fields', names against the internal tag). Each records its
// findings and returns, so one request reports every conflict.
#ifndef VORNA_INTERNALS_CHECK_H
#define VORNA_INTERNALS_CHECK_H

#include <string>

#include "internals/ast.h"
#include "internals/ctxt.h"
#include "internals/derive.h"

namespace internals::check {

// Runs every check below in order; marks the transparent field.
void check(const ctxt::Ctxt& cx, ast::Container& cont, Derive derive);

// In a tuple struct without a container default, every field after one with
// a default needs a default of its own (skipped fields aside).
void check_default_on_tuple(const ctxt::Ctxt& cx, const ast::Container& cont);

// A generic container's `remote` path must not carry generic arguments.
void check_remote_generic(const ctxt::Ctxt& cx, const ast::Container& cont);

// `getter` only in structs with `remote`, never in enums.
void check_getter(const ctxt::Ctxt& cx, const ast::Container& cont);

// `flatten` never in a tuple or newtype field list.
void check_flatten(const ctxt::Ctxt& cx, const ast::Container& cont);

// The flatten check of one field of a list of style `style`.
void check_flatten_field(const ctxt::Ctxt& cx, ast::Style style,
                         const ast::Field& field);

// Identifier enums and `other`: allowed shapes and placement of variants.
void check_identifier(const ctxt::Ctxt& cx, const ast::Container& cont);

// A variant's `serialize_with` / `deserialize_with` against skipping on the
// same side.
void check_variant_skip_attrs(const ctxt::Ctxt& cx,
                              const ast::Container& cont);

// In an internally tagged enum, no struct-variant field may be named like
// the tag; reported once.
void check_internal_tag_field_name_conflict(const ctxt::Ctxt& cx,
                                            const ast::Container& cont);

// In an adjacently tagged enum, tag and content must differ.
void check_adjacent_tag_conflict(const ctxt::Ctxt& cx,
                                 const ast::Container& cont);

// A transparent container must be a struct with exactly one field that
// `allow_transparent` accepts; marks that field.
void check_transparent(const ctxt::Ctxt& cx, ast::Container& cont,
                       Derive derive);

// Whether `field` may be the forwarded field of a transparent container for
// `derive` (never a `PhantomData`, never skipped, for Deserialize never
// defaulted).
bool allow_transparent(const ast::Field& field, Derive derive);

// `from` and `try_from` never together.
void check_from_and_try_from(const ctxt::Ctxt& cx,
                             const ast::Container& cont);

// How messages name a field: "`name`" or "#0".
std::string member_message(const ast::Member& member);

}  // namespace internals::check

#endif  // VORNA_INTERNALS_CHECK_H
