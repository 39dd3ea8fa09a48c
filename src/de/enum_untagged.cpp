// Untagged enums and untagged variants: the input is buffered once, then
// each variant is tried in order on a deserializer that borrows the buffer,
// and the first that succeeds gives the value.
#include <utility>

#include "de/enum.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::enum_untagged {

namespace {

using internals::ast::Field;
using internals::ast::Style;
using internals::ast::Variant;


}  // namespace

fragment::Fragment deserialize(const Parameters& params,
                               std::span<const Variant> variants,
                               const internals::attr::Container& cattrs,
                               syntax::Opt<syntax::TokenStream> first_attempt) {
  syntax::List<syntax::TokenStream> attempts;
  for (const Variant& variant : variants) {
    if (variant.attrs.skip_deserializing()) continue;
    attempts.push_back(
        fragment::into_expr(deserialize_variant(params, variant, cattrs)));
  }
  std::string message = expecting_text(
      cattrs, "data did not match any variant of untagged enum " +
                  params.type_name());

  // The tagged part of a partly untagged enum reads the buffer too, and is
  // tried before the untagged variants.
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    let __content = _vorna::de::DeserializeSeed::deserialize(
        _vorna::#private::de::ContentVisitor::new(), __deserializer)?;
    let __deserializer =
        _vorna::#private::de::ContentRefDeserializer::<__D::Error>::new(&__content);

    #first_attempt

    #(
      if let _vorna::#private::Ok(__ok) = #attempts {
        return _vorna::#private::Ok(__ok);
      }
    )*

    _vorna::#private::Err(_vorna::de::Error::custom(#message))
  )",
              {"private", private_::Private{}},
              {"first_attempt", std::move(first_attempt).value_or(syntax::TokenStream{})},
              {"attempts", attempts}, {"message", syntax::lit_str(message)});
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment deserialize_variant(const Parameters& params,
                                       const Variant& variant,
                                       const internals::attr::Container& cattrs) {
  // The user's function returns the tuple of the field values, whatever the
  // shape.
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
        match _vorna::Deserializer::deserialize_any(
            __deserializer,
            _vorna::#private::de::UntaggedUnitVisitor::new(#type_name, #variant_name)) {
          _vorna::#private::Ok(()) => _vorna::#private::Ok(#this_value::#variant #default),
          _vorna::#private::Err(__err) => _vorna::#private::Err(__err),
        }
      )",
                  {"private", private_::Private{}},
                  {"type_name", syntax::lit_str(params.type_name())},
                  {"variant_name", syntax::lit_str(variant.ident.to_string())},
                  {"this_value", params.this_value},
                  {"variant", variant.ident}, {"default", default_value});
      return fragment::Fragment::expr(std::move(out));
    }
    case Style::Newtype:
      return deserialize_newtype_variant(variant.ident, params,
                                         variant.fields[0]);
    case Style::Tuple:
      return tuple::deserialize(params, variant.fields, cattrs,
                                tuple::TupleMode::untagged(variant.ident));
    case Style::Struct:
      break;
  }
  return struct_::deserialize(params, variant.fields, cattrs,
                              struct_::StructMode::untagged(variant.ident));
}

fragment::Fragment deserialize_newtype_variant(const syntax::Ident& variant,
                                               const Parameters& params,
                                               const Field& field) {
  if (const syntax::ExprPath* path = field.attrs.deserialize_with()) {
    syntax::TokenStream out;
    VORNA_QUOTE(out, R"(
      let __value: _vorna::#private::Result<#field_ty, _> = #path(__deserializer);
      _vorna::#private::Result::map(__value, #this_value::#variant)
    )",
                {"private", private_::Private{}}, {"field_ty", field.ty},
                {"path", *path}, {"this_value", params.this_value},
                {"variant", variant});
    return fragment::Fragment::block(std::move(out));
  }

  // A type error in the field's type points at the field.
  syntax::TokenStream deserialize_fn;
  VORNA_QUOTE_SPANNED(deserialize_fn, span_of::field(field),
                      "<#field_ty as _vorna::Deserialize>::deserialize",
                      {"field_ty", field.ty});
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    _vorna::#private::Result::map(
        #deserialize_fn(__deserializer), #this_value::#variant)
  )",
              {"private", private_::Private{}},
              {"deserialize_fn", std::move(deserialize_fn)},
              {"this_value", params.this_value}, {"variant", variant});
  return fragment::Fragment::expr(std::move(out));
}

}  // namespace de::enum_untagged
