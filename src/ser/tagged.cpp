// The arm bodies of externally tagged variants (the enum's name, the index
// and the variant's name go to the serializer's variant methods) and of
// internally tagged ones (the variant's name is the first field of a struct).
#include <string_view>

#include "private.h"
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

fragment::Fragment serialize_externally_tagged_variant(
    const Parameters& params, const Variant& variant, uint32_t variant_index,
    const internals::attr::Container& cattrs) {
  const internals::name::Name& type_name = cattrs.name().serialize_name();
  const internals::name::Name& variant_name =
      variant.attrs.name().serialize_name();
  // The quoted arms splice this literal, while the tuple and struct contexts below take the plain
  // number.
  syntax::LitInt index = syntax::lit_u32(variant_index);

  syntax::TokenStream out;
  // A function on the variant wins over its style: whatever its shape, the variant goes out as a
  // newtype variant whose single payload is the wrapper.
  if (const syntax::ExprPath* with = variant.attrs.serialize_with()) {
    syntax::TokenStream ser = wrap_serialize_variant_with(params, *with, variant);
    VORNA_QUOTE(out, R"(
      _vorna::Serializer::serialize_newtype_variant(
          __serializer, #type_name, #variant_index, #variant_name, #ser,)
    )",
                {"type_name", type_name}, {"variant_index", index},
                {"variant_name", variant_name}, {"ser", ser});
    return fragment::Fragment::expr(std::move(out));
  }

  // Unit and newtype arms are a single call and return an expression; the tuple and struct arms
  // are handed to the shared variant generators.
  switch (effective_style(variant)) {
    case Style::Unit:
      VORNA_QUOTE(out, R"(
        _vorna::Serializer::serialize_unit_variant(
            __serializer, #type_name, #variant_index, #variant_name,)
      )",
                  {"type_name", type_name}, {"variant_index", index},
                  {"variant_name", variant_name});
      return fragment::Fragment::expr(std::move(out));
    case Style::Newtype: {
      const Field& field = newtype_field(variant);
      syntax::TokenStream func;
      // The field's span goes on the function path, so an error about the payload type points at
      // the field and not at the derive.
      VORNA_QUOTE_SPANNED(func, span_of::field(field),
                          "_vorna::Serializer::serialize_newtype_variant");
      VORNA_QUOTE(out, R"(
        #func(__serializer, #type_name, #variant_index, #variant_name,
              #field_expr,)
      )",
                  {"func", func}, {"type_name", type_name},
                  {"variant_index", index}, {"variant_name", variant_name},
                  {"field_expr", newtype_field_expr(params, field)});
      return fragment::Fragment::expr(std::move(out));
    }
    case Style::Tuple:
      // The enum's name travels inside the context here, whereas the struct generator below takes
      // it as its last argument.
      return serialize_tuple_variant(
          TupleVariantContext::externally_tagged(type_name, variant_index,
                                                 variant_name),
          params, variant.fields);
    case Style::Struct:
      return serialize_struct_variant(
          StructVariantContext::externally_tagged(variant_index, variant_name),
          params, variant.fields, type_name);
  }
  throw syntax::InternalError("internal error: entered unreachable code");
}

fragment::Fragment serialize_internally_tagged_variant(
    const Parameters& params, const Variant& variant,
    const internals::attr::Container& cattrs, std::string_view tag) {
  const internals::name::Name& type_name = cattrs.name().serialize_name();
  const internals::name::Name& variant_name =
      variant.attrs.name().serialize_name();
  // These two are the names from the source, not the serialized ones, and only
  // `serialize_tagged_newtype` receives them. For a variant `A` renamed to `a`, the helper gets
  // "A" as the identifier and "a" as the value to write under the tag.
  syntax::LitStr enum_ident_str = syntax::lit_str(params.type_name());
  syntax::LitStr variant_ident_str =
      syntax::lit_str(variant.ident.to_string());
  syntax::LitStr tag_lit = syntax::lit_str(tag);

  syntax::TokenStream out;
  // What the function will write is unknown at expansion time, so no field count can be announced
  // here. The runtime helper gets the tag and the variant's name together with the wrapper and
  // combines them.
  if (const syntax::ExprPath* with = variant.attrs.serialize_with()) {
    syntax::TokenStream ser = wrap_serialize_variant_with(params, *with, variant);
    VORNA_QUOTE(out, R"(
      _vorna::#private::ser::serialize_tagged_newtype(
          __serializer, #enum_ident_str, #variant_ident_str, #tag,
          #variant_name, #ser,)
    )",
                {"private", private_::Private{}},
                {"enum_ident_str", enum_ident_str},
                {"variant_ident_str", variant_ident_str}, {"tag", tag_lit},
                {"variant_name", variant_name}, {"ser", ser});
    return fragment::Fragment::expr(std::move(out));
  }

  switch (effective_style(variant)) {
    case Style::Unit:
      // The tag is the only field, hence the constant length 1 and the unconditional `mut`.
      // Several statements are needed, so this arm returns a block where the single-call arms
      // return an expression.
      VORNA_QUOTE(out, R"(
        let mut __struct = _vorna::Serializer::serialize_struct(
            __serializer, #type_name, 1)?;
        _vorna::ser::SerializeStruct::serialize_field(
            &mut __struct, #tag, #variant_name)?;
        _vorna::ser::SerializeStruct::end(__struct)
      )",
                  {"type_name", type_name}, {"tag", tag_lit},
                  {"variant_name", variant_name});
      return fragment::Fragment::block(std::move(out));
    // The payload serializes itself through its own type, so the tag cannot be placed by
    // statements generated here; the same helper as for a variant-level function takes both.
    case Style::Newtype: {
      const Field& field = newtype_field(variant);
      syntax::TokenStream func;
      VORNA_QUOTE_SPANNED(func, span_of::field(field),
                          "_vorna::#private::ser::serialize_tagged_newtype",
                          {"private", private_::Private{}});
      // The tag and the serialized variant name come before the payload, in the same argument
      // order as the call for a variant-level function above.
      VORNA_QUOTE(out, R"(
        #func(__serializer, #enum_ident_str, #variant_ident_str, #tag,
              #variant_name, #field_expr,)
      )",
                  {"func", func}, {"enum_ident_str", enum_ident_str},
                  {"variant_ident_str", variant_ident_str}, {"tag", tag_lit},
                  {"variant_name", variant_name},
                  {"field_expr", newtype_field_expr(params, field)});
      return fragment::Fragment::expr(std::move(out));
    }
    case Style::Struct:
      // The context takes the tag as text, not as the literal quoted by the other arms. The enum's
      // name is passed on as the name of the struct.
      return serialize_struct_variant(
          StructVariantContext::internally_tagged(tag, variant_name), params,
          variant.fields, type_name);
    // A tuple has no keys, so there is no place for a tag beside its elements. An earlier check is
    // expected to refuse this shape; the `break` leads to the throw below.
    case Style::Tuple:
      break;
  }
  throw syntax::InternalError(
      "internal error: entered unreachable code: checked in "
      "vorna_derive_internals");
}

}  // namespace ser
