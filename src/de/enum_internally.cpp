// Internally tagged enums: the runtime's tag reader returns the tag, read as
// the variant identifier, and the rest of the input buffered; the variant
// chosen by the tag is then read from the buffer.
#include <utility>

#include "de/enum.h"
#include "field_i.h"
#include "private.h"
#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace de::enum_internally {

namespace {

using internals::ast::Style;
using internals::ast::Variant;

}  // namespace

fragment::Fragment deserialize(const Parameters& params,
                               std::span<const Variant> variants,
                               const internals::attr::Container& cattrs,
                               const std::string& tag) {
  enum_::VariantEnum variant_enum = enum_::prepare_enum_variant_enum(variants);
  std::string expecting =
      expecting_text(cattrs, "internally tagged enum " + params.type_name());

  syntax::List<syntax::TokenStream> arms;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& variant = variants[i];
    if (variant.attrs.skip_deserializing()) continue;
    syntax::TokenStream arm;
    VORNA_QUOTE(arm, "__Field::#field_ident => #arm_body",
                {"field_ident", field_i(i)},
                {"arm_body", fragment::Match{deserialize_internally_tagged_variant(
                                 params, variant, cattrs)}});
    arms.push_back(std::move(arm));
  }

  syntax::TokenStream out =
      fragment::into_stmts(std::move(variant_enum.variant_visitor.fragment));
  VORNA_QUOTE(out, R"(
    #variants_const

    let (__tag, __content) = _vorna::Deserializer::deserialize_any(
        __deserializer,
        _vorna::#private::de::TaggedContentVisitor::<__Field>::new(#tag, #expecting))?;
    let __deserializer =
        _vorna::#private::de::ContentDeserializer::<__D::Error>::new(__content);

    match __tag {
      #(#arms)*
    }
  )",
              {"variants_const", std::move(variant_enum.variants_const)},
              {"private", private_::Private{}}, {"tag", syntax::lit_str(tag)},
              {"expecting", syntax::lit_str(expecting)}, {"arms", arms});
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment deserialize_internally_tagged_variant(
    const Parameters& params, const Variant& variant,
    const internals::attr::Container& cattrs) {
  // The user's function reads the buffered content, whatever the shape.
  if (const syntax::ExprPath* path = variant.attrs.deserialize_with()) {
    return enum_::deserialize_variant_with(params, variant, *path);
  }

  switch (effective_style(variant)) {
    case Style::Unit: {
      // A newtype variant whose field is skipped reads as a unit variant and
      // fills the field with its missing value.
      syntax::Opt<syntax::TokenStream> default_value =
          enum_::skipped_newtype_value(variant, cattrs);
      syntax::TokenStream out;
      VORNA_QUOTE(out, R"(
        _vorna::Deserializer::deserialize_any(
            __deserializer,
            _vorna::#private::de::InternallyTaggedUnitVisitor::new(
                #type_name, #variant_name))?;
        _vorna::#private::Ok(#this_value::#variant #default)
      )",
                  {"private", private_::Private{}},
                  {"type_name", syntax::lit_str(params.type_name())},
                  {"variant_name", syntax::lit_str(variant.ident.to_string())},
                  {"this_value", params.this_value},
                  {"variant", variant.ident}, {"default", default_value});
      return fragment::Fragment::block(std::move(out));
    }
    case Style::Newtype:
      return enum_untagged::deserialize_newtype_variant(variant.ident, params,
                                                        variant.fields[0]);
    case Style::Struct:
      return struct_::deserialize(
          params, variant.fields, cattrs,
          struct_::StructMode::internally_tagged(variant.ident));
    case Style::Tuple:
      break;
  }
  // The model refuses `tag` on an enum with a tuple variant.
  throw syntax::InternalError(
      "internal error: entered unreachable code: checked in "
      "vorna_derive_internals");
}

}  // namespace de::enum_internally
