// The enum bodies of the Deserialize generator: the dispatch by
// representation with the split at the first `untagged` variant, the shared
// variant identifier, and one generator per representation.
#ifndef VORNA_DE_ENUM_H
#define VORNA_DE_ENUM_H

#include <span>
#include <string>

#include "de/de.h"
#include "fragment.h"
#include "internals/ast.h"
#include "internals/attr/container.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace de::enum_ {

// The body of an enum that is not an identifier enum: the tagged variants
// first, then the trailing `untagged` ones.
fragment::Fragment deserialize(
    const Parameters& params,
    const syntax::List<internals::ast::Variant>& variants,
    const internals::attr::Container& cattrs);

// The body for variants that all follow the container's representation.
fragment::Fragment deserialize_homogeneous_enum(
    const Parameters& params, std::span<const internals::ast::Variant> variants,
    const internals::attr::Container& cattrs);

// What the tagged representations share: the accepted variant names and
// the variant identifier.
struct VariantEnum {
  // `const VARIANTS: &'static [&'static str] = &[..];`.
  syntax::TokenStream variants_const;
  // The `__Field` enum of the variants that are read, with its visitor.
  fragment::Stmts variant_visitor;
};

// The `VARIANTS` constant and the variant identifier of `variants`.
VariantEnum prepare_enum_variant_enum(
    std::span<const internals::ast::Variant> variants);

// A variant read by its own `deserialize_with` function from
// `__deserializer`: the function's tuple of field values made the variant.
fragment::Fragment deserialize_variant_with(
    const Parameters& params, const internals::ast::Variant& variant,
    const syntax::ExprPath& deserialize_with);

// For a newtype variant read as a unit variant (its field is skipped), the
// field's missing value in parentheses; nothing for a unit variant.
syntax::Opt<syntax::TokenStream> skipped_newtype_value(
    const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs);

}  // namespace de::enum_

namespace de::enum_externally {

// The body of an externally tagged enum: `deserialize_enum` with a visitor
// whose `visit_enum` matches on the variant identifier.
fragment::Fragment deserialize(const Parameters& params,
                               std::span<const internals::ast::Variant> variants,
                               const internals::attr::Container& cattrs);

// The content of one variant, read from the variant access `__variant`.
fragment::Fragment deserialize_externally_tagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs);

// The content of a newtype variant.
fragment::Fragment deserialize_externally_tagged_newtype_variant(
    const syntax::Ident& variant, const Parameters& params,
    const internals::ast::Field& field,
    const internals::attr::Container& cattrs);

// The wrapper of a variant-level `deserialize_with` and the closure that
// builds the variant from it.
struct VariantWith {
  // The wrapper items.
  syntax::TokenStream wrapper;
  // The wrapper type.
  syntax::TokenStream wrapper_ty;
  // The closure from the wrapper to the variant.
  syntax::TokenStream unwrap_fn;
};
VariantWith wrap_deserialize_variant_with(
    const Parameters& params, const internals::ast::Variant& variant,
    const syntax::ExprPath& deserialize_with);

}  // namespace de::enum_externally

namespace de::enum_internally {

// The body of an internally tagged enum: the tag and the buffered rest,
// then the variant read from the buffer.
fragment::Fragment deserialize(const Parameters& params,
                               std::span<const internals::ast::Variant> variants,
                               const internals::attr::Container& cattrs,
                               const std::string& tag);

// The value of one variant read from the buffered `__deserializer`.
fragment::Fragment deserialize_internally_tagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs);

}  // namespace de::enum_internally

namespace de::enum_adjacently {

// The body of an adjacently tagged enum: a map of the tag and the content
// keys in either order, or a sequence of two elements.
fragment::Fragment deserialize(const Parameters& params,
                               std::span<const internals::ast::Variant> variants,
                               const internals::attr::Container& cattrs,
                               const std::string& tag,
                               const std::string& content);

}  // namespace de::enum_adjacently

namespace de::enum_untagged {

// The body of an untagged enum: the input buffered once, `first_attempt`
// (the tagged part of a partly untagged enum) run on it, then each variant
// tried in order.
fragment::Fragment deserialize(const Parameters& params,
                               std::span<const internals::ast::Variant> variants,
                               const internals::attr::Container& cattrs,
                               syntax::Opt<syntax::TokenStream> first_attempt);

// One variant read without a tag from `__deserializer`.
fragment::Fragment deserialize_variant(const Parameters& params,
                                       const internals::ast::Variant& variant,
                                       const internals::attr::Container& cattrs);

// A newtype variant read without a tag: the field's type, wrapped in the
// variant.
fragment::Fragment deserialize_newtype_variant(
    const syntax::Ident& variant, const Parameters& params,
    const internals::ast::Field& field);

}  // namespace de::enum_untagged

#endif  // VORNA_DE_ENUM_H
