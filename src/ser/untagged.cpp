// The arm bodies of untagged variants: the content alone, with nothing that
// names the enum or the variant.
#include "ser/enum.h"
#include "span_of.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;
using internals::ast::Style;
using internals::ast::Variant;

}  // namespace

fragment::Fragment serialize_untagged_variant(
    const Parameters& params, const Variant& variant,
    const internals::attr::Container& cattrs) {
  // The enum's serialized name is passed on only for the struct arm, whose serializer call needs
  // some name; the other arms do not use it.
  return serialize_untagged_content(params, variant,
                                    cattrs.name().serialize_name());
}

fragment::Fragment serialize_untagged_content(
    const Parameters& params, const Variant& variant,
    const internals::name::Name& struct_name) {
  syntax::TokenStream out;
  // The wrapper is serialized directly in place of the variant, so the function alone decides the
  // output. It takes precedence over every style below.
  if (const syntax::ExprPath* with = variant.attrs.serialize_with()) {
    syntax::TokenStream ser = wrap_serialize_variant_with(params, *with, variant);
    VORNA_QUOTE(out, "_vorna::Serialize::serialize(#ser, __serializer)",
                {"ser", ser});
    return fragment::Fragment::expr(std::move(out));
  }

  switch (effective_style(variant)) {
    case Style::Unit:
      // Nothing identifies the variant in the output: two unit variants of one enum serialize
      // identically.
      VORNA_QUOTE(out, "_vorna::Serializer::serialize_unit(__serializer)");
      return fragment::Fragment::expr(std::move(out));
    case Style::Newtype: {
      const Field& field = newtype_field(variant);
      syntax::TokenStream func;
      // The field's value receives the serializer itself, with no newtype layer around it. The
      // span makes a missing `Serialize` implementation show up at the field.
      VORNA_QUOTE_SPANNED(func, span_of::field(field),
                          "_vorna::Serialize::serialize");
      VORNA_QUOTE(out, "#func(#field_expr, __serializer)", {"func", func},
                  {"field_expr", newtype_field_expr(params, field)});
      return fragment::Fragment::expr(std::move(out));
    }
    case Style::Tuple:
      return serialize_tuple_variant(TupleVariantContext::untagged(), params,
                                     variant.fields);
    case Style::Struct:
      // This is the one arm that hands `struct_name` on; the untagged context itself carries no
      // names.
      return serialize_struct_variant(StructVariantContext::untagged(), params,
                                      variant.fields, struct_name);
  }
  // Each style returns above, so this is reached only by a value outside the enum.
  throw syntax::InternalError("internal error: entered unreachable code");
}

}  // namespace ser
