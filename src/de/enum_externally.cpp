// Externally tagged enums, the default representation: the deserializer's
// enum access yields the variant identifier, then the variant's content in
// the variant's shape.
#include <utility>

#include "de/enum.h"
#include "field_i.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::enum_externally {

namespace {

using internals::ast::Field;
using internals::ast::Style;
using internals::ast::Variant;

// True when no variant of `variants` is read: `__Field` has no value then.
bool none_read(std::span<const Variant> variants) {
  // An empty span also gives true. That matters when an enum's first variant is already `untagged`
  // and the tagged part handed over here has no variants.
  for (const Variant& variant : variants) {
    if (!variant.attrs.skip_deserializing()) return false;
  }
  return true;
}

}  // namespace

fragment::Fragment deserialize(const Parameters& params,
                               std::span<const Variant> variants,
                               const internals::attr::Container& cattrs) {
  std::string expecting = expecting_text(cattrs, "enum " + params.type_name());
  enum_::VariantEnum variant_enum = enum_::prepare_enum_variant_enum(variants);

  syntax::TokenStream match_variant;
  if (none_read(variants)) {
    // An uninhabited `__Field` proves the visitor's result type by itself.
    VORNA_QUOTE(match_variant, R"(
      _vorna::#private::Result::map(
          _vorna::de::EnumAccess::variant::<__Field>(__data),
          |(__impossible, _)| match __impossible {})
    )",
                {"private", private_::Private{}});
  } else {
    syntax::List<syntax::TokenStream> arms;
    for (size_t i = 0; i < variants.size(); ++i) {
      const Variant& variant = variants[i];
      if (variant.attrs.skip_deserializing()) continue;
      syntax::TokenStream arm;
      VORNA_QUOTE(arm, R"(
        _vorna::#private::Ok((__Field::#variant_id, __variant)) => #content
      )",
                  {"private", private_::Private{}},
                  {"variant_id", field_i(i)},
                  {"content", fragment::Match{deserialize_externally_tagged_variant(
                                  params, variant, cattrs)}});
      arms.push_back(std::move(arm));
    }
    VORNA_QUOTE(match_variant, R"(
      match _vorna::de::EnumAccess::variant(__data) {
        #(#arms)*
        _vorna::#private::Err(__err) => _vorna::#private::Err(__err),
      }
    )",
                {"arms", arms}, {"private", private_::Private{}});
  }

  syntax::TokenStream methods;
  VORNA_QUOTE(methods, R"(
    fn visit_enum<__A>(self, __data: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::EnumAccess<#delife>,
    {
      #match_variant
    }
  )",
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()},
              {"match_variant", std::move(match_variant)});

  syntax::TokenStream out =
      fragment::into_stmts(std::move(variant_enum.variant_visitor.fragment));
  out.append(visitor_scaffold(params, expecting, std::move(methods)));
  VORNA_QUOTE(out, R"(
    #variants_stmt
    _vorna::Deserializer::deserialize_enum(
        __deserializer, #deserialize_name, VARIANTS, #visitor,)
  )",
              {"variants_stmt", std::move(variant_enum.variants_const)},
              {"deserialize_name", cattrs.name().deserialize_name()},
              {"visitor", visitor_expr(params)});
  return fragment::Fragment::block(std::move(out));
}

// A variant-level function is checked before the style, so it overrides any attributes on the
// individual fields. Each path consumes `__variant` exactly once, by the access method that fits
// the shape.
fragment::Fragment deserialize_externally_tagged_variant(
    const Parameters& params, const Variant& variant,
    const internals::attr::Container& cattrs) {
  // The user's function reads the whole variant, as one newtype variant,
  // whatever its shape.
  if (const syntax::ExprPath* path = variant.attrs.deserialize_with()) {
    // The wrapper items have to be in the same block as the `newtype_variant` call that names
    // their type. The closure then takes the wrapper apart and builds the variant.
    VariantWith with = wrap_deserialize_variant_with(params, variant, *path);
    syntax::TokenStream out;
    VORNA_QUOTE(out, R"(
      #wrapper
      _vorna::#private::Result::map(
          _vorna::de::VariantAccess::newtype_variant::<#wrapper_ty>(__variant),
          #unwrap_fn)
    )",
                {"wrapper", std::move(with.wrapper)},
                {"private", private_::Private{}},
                {"wrapper_ty", std::move(with.wrapper_ty)},
                {"unwrap_fn", std::move(with.unwrap_fn)});
    return fragment::Fragment::block(std::move(out));
  }

  // The shape as written: a newtype variant whose field is skipped still
  // takes the newtype row, which reads a unit variant for it.
  switch (variant.style) {
    case Style::Unit: {
      syntax::TokenStream out;
      // The unit read has to happen even though it yields no data: it lets the format reject
      // content where none belongs, and `?` passes that error on before the variant is built.
      VORNA_QUOTE(out, R"(
        _vorna::de::VariantAccess::unit_variant(__variant)?;
        _vorna::#private::Ok(#this_value::#variant)
      )",
                  {"private", private_::Private{}},
                  {"this_value", params.this_value},
                  {"variant", variant.ident});
      return fragment::Fragment::block(std::move(out));
    }
    case Style::Newtype:
      return deserialize_externally_tagged_newtype_variant(
          variant.ident, params, variant.fields[0], cattrs);
    case Style::Tuple:
      return tuple::deserialize(params, variant.fields, cattrs,
                                tuple::TupleMode::externally_tagged(variant.ident));
    case Style::Struct:
      break;
  }
  return struct_::deserialize(
      params, variant.fields, cattrs,
      struct_::StructMode::externally_tagged(variant.ident));
}

// The order of the cases matters. A skipped field wins over its `deserialize_with`, and only a
// field with neither is read directly through its own type.
fragment::Fragment deserialize_externally_tagged_newtype_variant(
    const syntax::Ident& variant, const Parameters& params, const Field& field,
    const internals::attr::Container& cattrs) {
  if (field.attrs.skip_deserializing()) {
    syntax::TokenStream out;
    // The input for such a variant carries no content, so it is read like a unit variant and the
    // field is filled with its missing value. Reading it as a newtype variant would demand data
    // for a field that is skipped.
    VORNA_QUOTE(out, R"(
      _vorna::de::VariantAccess::unit_variant(__variant)?;
      _vorna::#private::Ok(#this_value::#variant(#default))
    )",
                {"private", private_::Private{}},
                {"this_value", params.this_value}, {"variant", variant},
                {"default", fragment::Expr{expr_is_missing(field, cattrs)}});
    return fragment::Fragment::block(std::move(out));
  }

  if (const syntax::ExprPath* path = field.attrs.deserialize_with()) {
    // The wrapper type stands in for the field's type in the `newtype_variant` call, and its
    // deserialization runs the user's function. The closure then takes the result out of `value`.
    DeserializeWith with = wrap_deserialize_field_with(params, field.ty, *path);
    syntax::TokenStream out;
    VORNA_QUOTE(out, R"(
      #wrapper
      _vorna::#private::Result::map(
          _vorna::de::VariantAccess::newtype_variant::<#wrapper_ty>(__variant),
          |__wrapper| #this_value::#variant(__wrapper.value))
    )",
                {"wrapper", std::move(with.wrapper)},
                {"private", private_::Private{}},
                {"wrapper_ty", std::move(with.wrapper_ty)},
                {"this_value", params.this_value}, {"variant", variant});
    return fragment::Fragment::block(std::move(out));
  }

  // A type error in the field's type points at the field.
  syntax::Span span = span_of::field(field);
  // The call is split around the type so that the path and both angle brackets carry the field's
  // span, while `field.ty` keeps its own tokens in between.
  syntax::TokenStream open;
  VORNA_QUOTE_SPANNED(open, span,
                      "_vorna::de::VariantAccess::newtype_variant::<");
  syntax::TokenStream close;
  VORNA_QUOTE_SPANNED(close, span, ">");
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    _vorna::#private::Result::map(
        #open #field_ty #close(__variant), #this_value::#variant)
  )",
              {"private", private_::Private{}}, {"open", std::move(open)},
              {"field_ty", field.ty}, {"close", std::move(close)},
              {"this_value", params.this_value}, {"variant", variant});
  // A single expression without items or statements, so it needs no block, unlike the two cases
  // above.
  return fragment::Fragment::expr(std::move(out));
}

VariantWith wrap_deserialize_variant_with(
    const Parameters& params, const Variant& variant,
    const syntax::ExprPath& deserialize_with) {
  // The function returns every field value in one tuple: `()` for a unit
  // variant, the one type in parentheses for a newtype variant.
  syntax::List<syntax::TokenStream> field_types;
  field_types.resize(variant.fields.size());
  for (size_t i = 0; i < variant.fields.size(); ++i) {
    to_tokens(variant.fields[i].ty, field_types[i]);
  }
  syntax::TokenStream field_tys;
  VORNA_QUOTE(field_tys, "(#(#tys),*)", {"tys", field_types});

  DeserializeWith with = wrap_deserialize_with(params, field_tys, deserialize_with);
  return VariantWith{std::move(with.wrapper), std::move(with.wrapper_ty),
                     unwrap_to_variant_closure(params, variant, true)};
}

}  // namespace de::enum_externally
