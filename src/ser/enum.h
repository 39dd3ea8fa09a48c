// The Serialize bodies of enums: the `match` on the value with one arm per
// variant, the arm bodies of the four representations, and the statements
// of tuple and struct variants (flattened fields included).
#ifndef VORNA_SER_ENUM_H
#define VORNA_SER_ENUM_H

#include <cstdint>
#include <string_view>

#include "fragment.h"
#include "internals/ast.h"
#include "internals/attr/container.h"
#include "internals/name.h"
#include "ser/ser.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace ser {

// ---------------------------------------------------------------------------
// Dispatch and arms

// `match *#value_var { .. }` with one arm per variant, and for a remote
// `non_exhaustive` enum a last arm for values of unknown variants. Throws
// past 4294967295 variants.
fragment::Fragment serialize_enum(
    const Parameters& params,
    const syntax::List<internals::ast::Variant>& variants,
    const internals::attr::Container& cattrs);

// One match arm: the pattern binding every field by reference, `=>`, and
// the body of the enum's representation (or the error of a skipped
// variant). `variant_index` is the position among all variants.
syntax::TokenStream serialize_variant(const Parameters& params,
                                      const internals::ast::Variant& variant,
                                      uint32_t variant_index,
                                      const internals::attr::Container& cattrs);

// The shape a variant is serialized as: a newtype variant whose one field
// is `skip_serializing` counts as a unit variant.
internals::ast::Style effective_style(const internals::ast::Variant& variant);

// The one field of a newtype variant; throws when there is not exactly one.
const internals::ast::Field& newtype_field(
    const internals::ast::Variant& variant);

// The value a newtype variant's arm hands on: the binding `__field0`, or the
// field's serialize-with wrapper around it.
syntax::TokenStream newtype_field_expr(const Parameters& params,
                                       const internals::ast::Field& field);

// The names under which a match arm binds the fields, skipped ones
// included, in declaration order: a named field under its own identifier,
// an unnamed one as `__field{i}`.
syntax::List<syntax::TokenStream> field_bindings(
    const syntax::List<internals::ast::Field>& fields);

// The printed type of every field, skipped ones included, in declaration
// order: the element types of the hidden structs that hold a variant's
// references.
syntax::List<syntax::TokenStream> field_types(
    const syntax::List<internals::ast::Field>& fields);

// ---------------------------------------------------------------------------
// Arm bodies of the representations

// An externally tagged variant: the serializer's variant methods with the
// enum's name, the index and the variant's name.
fragment::Fragment serialize_externally_tagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    uint32_t variant_index, const internals::attr::Container& cattrs);

// An internally tagged variant: a struct whose first field is `tag`, or
// `serialize_tagged_newtype` for a newtype or serialize-with variant.
fragment::Fragment serialize_internally_tagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs, std::string_view tag);

// An adjacently tagged variant: a struct of the `tag` field and, unless the
// variant is a unit, the `content` field; always a block.
fragment::Fragment serialize_adjacently_tagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs, uint32_t variant_index,
    std::string_view tag, std::string_view content);

// An untagged variant (of an untagged enum, or marked `untagged`): its
// content alone.
fragment::Fragment serialize_untagged_variant(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs);

// The content of a variant with nothing that names the variant, a struct
// variant's fields under `struct_name`: the body of an untagged variant and
// the content of an adjacently tagged one.
fragment::Fragment serialize_untagged_content(
    const Parameters& params, const internals::ast::Variant& variant,
    const internals::name::Name& struct_name);

// ---------------------------------------------------------------------------
// Tuple and struct variants

// How a tuple variant is framed. Refers to names owned by the model.
struct TupleVariantContext {
  // The two framings.
  enum class Kind : uint8_t {
    // `serialize_tuple_variant` with the names and the index.
    ExternallyTagged,
    // A plain `serialize_tuple`.
    Untagged,
  };

  // Which framing.
  Kind kind = Kind::Untagged;
  // ExternallyTagged: the enum's serialize name.
  const internals::name::Name* type_name = nullptr;
  // ExternallyTagged: the variant's position among all variants.
  uint32_t variant_index = 0;
  // ExternallyTagged: the variant's serialize name.
  const internals::name::Name* variant_name = nullptr;

  // The externally tagged framing.
  static TupleVariantContext externally_tagged(
      const internals::name::Name& type_name, uint32_t variant_index,
      const internals::name::Name& variant_name) {
    return TupleVariantContext{Kind::ExternallyTagged, &type_name,
                               variant_index, &variant_name};
  }
  // The untagged framing.
  static TupleVariantContext untagged() { return TupleVariantContext{}; }
};

// How a struct variant is framed. Refers to names owned by the model.
struct StructVariantContext {
  // The three framings.
  enum class Kind : uint8_t {
    // `serialize_struct_variant` with the index and the variant's name.
    ExternallyTagged,
    // A struct (or map) whose first entry is the tag.
    InternallyTagged,
    // A plain struct (or map).
    Untagged,
  };

  // Which framing.
  Kind kind = Kind::Untagged;
  // ExternallyTagged: the variant's position among all variants.
  uint32_t variant_index = 0;
  // InternallyTagged: the tag key; refers to the container's attribute set.
  std::string_view tag;
  // ExternallyTagged, InternallyTagged: the variant's serialize name.
  const internals::name::Name* variant_name = nullptr;

  // The externally tagged framing.
  static StructVariantContext externally_tagged(
      uint32_t variant_index, const internals::name::Name& variant_name) {
    return StructVariantContext{Kind::ExternallyTagged, variant_index, {},
                                &variant_name};
  }
  // The internally tagged framing under `tag`.
  static StructVariantContext internally_tagged(
      std::string_view tag, const internals::name::Name& variant_name) {
    return StructVariantContext{Kind::InternallyTagged, 0, tag,
                                &variant_name};
  }
  // The untagged framing.
  static StructVariantContext untagged() { return StructVariantContext{}; }
};

// The block that serializes a tuple variant's fields through the arm's
// bindings `__field{i}`, framed by `context`.
fragment::Fragment serialize_tuple_variant(
    TupleVariantContext context, const Parameters& params,
    const syntax::List<internals::ast::Field>& fields);

// The block that serializes a struct variant's fields through the arm's
// bindings, framed by `context`; `name` is the struct name given to the
// runtime. A variant with a flattened field goes to the map form.
fragment::Fragment serialize_struct_variant(
    StructVariantContext context, const Parameters& params,
    const syntax::List<internals::ast::Field>& fields,
    const internals::name::Name& name);

// The map form of a struct variant with a flattened field: a map of unknown
// length, behind a hidden `__EnumFlatten` value when externally tagged.
fragment::Fragment serialize_struct_variant_with_flatten(
    StructVariantContext context, const Parameters& params,
    const syntax::List<internals::ast::Field>& fields,
    const internals::name::Name& name);

}  // namespace ser

#endif  // VORNA_SER_ENUM_H
