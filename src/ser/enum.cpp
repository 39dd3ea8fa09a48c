// The `match` that serializes an enum: one arm per variant, whose pattern
// binds every field by reference and whose body the enum's representation
// chooses.
#include <cstdint>
#include <string>

#include "field_i.h"
#include "private.h"
#include "ser/enum.h"
#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;
using internals::ast::Style;
using internals::ast::Variant;
using internals::attr::TagType;

// The arm of a variant that is never serialized: a run-time error.
syntax::TokenStream skipped_variant_arm(const Parameters& params,
                                        const Variant& variant) {
  // The identifier as written, `r#` included.
  syntax::LitStr message = syntax::lit_str(
      "the enum variant " + params.type_name() +
      "::" + variant.ident.to_string() + " cannot be serialized");
  syntax::TokenStream pattern;
  // Chosen by the declared style, since a Rust pattern must fit the variant as written. The
  // patterns use `..` instead of bindings because the error message needs no field values.
  switch (variant.style) {
    case Style::Struct:
      VORNA_QUOTE(pattern, "#this_value::#variant_ident { .. }",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident});
      break;
    case Style::Tuple:
    case Style::Newtype:
      VORNA_QUOTE(pattern, "#this_value::#variant_ident ( .. )",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident});
      break;
    case Style::Unit:
      VORNA_QUOTE(pattern, "#this_value::#variant_ident",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident});
      break;
  }
  syntax::TokenStream out;
  // The arm evaluates to `Err` without a `return`, like the other arms, whose values become the
  // value of the whole `match`. It carries its own trailing comma because serialize_enum joins
  // arms without a separator.
  VORNA_QUOTE(out, R"(
    #pattern => _vorna::#private::Err(_vorna::ser::Error::custom(#message)),
  )",
              {"pattern", pattern}, {"private", private_::Private{}},
              {"message", message});
  return out;
}

// Appends the pattern that binds every field of `variant` by reference:
// named fields under their own identifiers, unnamed ones as `__field{i}`.
void binding_pattern(const Parameters& params, const Variant& variant,
                     syntax::TokenStream& out) {
  // Uses the declared style, not effective_style. A newtype variant with a skipped field is
  // serialized as a unit, yet its pattern still has to be `V ( ref __field0 )` to compile.
  switch (variant.style) {
    case Style::Struct:
      // `ref` is repeated with each name, so fields `a` and `b` give `{ ref a, ref b }`. The arm
      // bodies rely on these being references.
      VORNA_QUOTE(out, "#this_value::#variant_ident { #(ref #binding),* }",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident},
                  {"binding", field_bindings(variant.fields)});
      return;
    case Style::Tuple:
    case Style::Newtype:
      // A newtype variant shares this case and so binds `__field0`, the name newtype_field_expr
      // writes out literally.
      VORNA_QUOTE(out, "#this_value::#variant_ident ( #(ref #binding),* )",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident},
                  {"binding", field_bindings(variant.fields)});
      return;
    case Style::Unit:
      VORNA_QUOTE(out, "#this_value::#variant_ident",
                  {"this_value", params.this_value},
                  {"variant_ident", variant.ident});
      return;
  }
}

}  // namespace

fragment::Fragment serialize_enum(const Parameters& params,
                                  const syntax::List<Variant>& variants,
                                  const internals::attr::Container& cattrs) {
  if (static_cast<uint64_t>(variants.size()) > UINT32_MAX) {
    throw syntax::InternalError(
        "assertion failed: variants.len() as u64 <= u64::from(u32::MAX)");
  }
  syntax::List<syntax::TokenStream> arms;
  arms.reserve(variants.size() + 1);
  for (size_t i = 0; i < variants.size(); ++i) {
    arms.push_back(serialize_variant(params, variants[i],
                                     static_cast<uint32_t>(i), cattrs));
  }
  // A remote non-exhaustive enum may hold a variant added after the local
  // definition was written.
  if (cattrs.remote() != nullptr && cattrs.non_exhaustive()) {
    syntax::TokenStream arm;
    VORNA_QUOTE(arm, R"(
      ref unrecognized => _vorna::#private::Err(_vorna::ser::Error::custom(
          _vorna::#private::ser::CannotSerializeVariant(unrecognized))),
    )",
                {"private", private_::Private{}});
    arms.push_back(std::move(arm));
  }
  syntax::TokenStream out;
  VORNA_QUOTE(out, "match *#value_var { #(#arm)* }",
              {"value_var", params.value_var}, {"arm", arms});
  return fragment::Fragment::expr(std::move(out));
}

syntax::TokenStream serialize_variant(const Parameters& params,
                                      const Variant& variant,
                                      uint32_t variant_index,
                                      const internals::attr::Container& cattrs) {
  // Tested before the representation, so a skipped variant gives the run-time error under any
  // tagging, even when it is also marked `untagged`.
  if (variant.attrs.skip_serializing()) {
    return skipped_variant_arm(params, variant);
  }
  const TagType& tag = cattrs.tag();
  // The variant's own `untagged` overrides the container's tagging. One enum can therefore mix
  // externally tagged arms with an untagged one.
  bool untagged = variant.attrs.untagged() || tag.kind == TagType::Kind::None;
  fragment::Fragment body;
  if (untagged) {
    body = serialize_untagged_variant(params, variant, cattrs);
  } else {
    switch (tag.kind) {
      case TagType::Kind::External:
        body = serialize_externally_tagged_variant(params, variant,
                                                   variant_index, cattrs);
        break;
      case TagType::Kind::Internal:
        body = serialize_internally_tagged_variant(params, variant, cattrs,
                                                   tag.tag);
        break;
      case TagType::Kind::Adjacent:
        body = serialize_adjacently_tagged_variant(
            params, variant, cattrs, variant_index, tag.tag, tag.content);
        break;
      // Already handled by the `untagged` branch above; it is listed so that the switch names each
      // kind.
      case TagType::Kind::None:
        break;
    }
  }

  // A skipped field is bound but never named: the `automatically_derived`
  // impl keeps the compiler from reporting the unused binding.
  syntax::TokenStream out;
  // The pattern is written first and the `=>` part is then appended to the same stream, so the two
  // calls must keep this order. Match prints the body in arm form, which lets serialize_enum put
  // the arms side by side with nothing between them.
  binding_pattern(params, variant, out);
  VORNA_QUOTE(out, "=> #body", {"body", fragment::Match{std::move(body)}});
  return out;
}

// Decides the shape of the output, not of the pattern. `V(T)` with its field skipped becomes Unit,
// while tuple and struct variants keep their style even if their fields are skipped.
Style effective_style(const Variant& variant) {
  if (variant.style != Style::Newtype) return variant.style;
  if (newtype_field(variant).attrs.skip_serializing()) return Style::Unit;
  return Style::Newtype;
}

syntax::List<syntax::TokenStream> field_bindings(
    const syntax::List<Field>& fields) {
  syntax::List<syntax::TokenStream> bindings;
  bindings.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    syntax::TokenStream binding;
    if (fields[i].member.is_named()) {
      to_tokens(fields[i].member, binding);
    } else {
      to_tokens(de::field_i(i), binding);
    }
    bindings.push_back(std::move(binding));
  }
  return bindings;
}

syntax::List<syntax::TokenStream> field_types(
    const syntax::List<Field>& fields) {
  syntax::List<syntax::TokenStream> types;
  types.reserve(fields.size());
  for (const Field& field : fields) {
    syntax::TokenStream tokens;
    to_tokens(field.ty, tokens);
    types.push_back(std::move(tokens));
  }
  return types;
}

const Field& newtype_field(const Variant& variant) {
  // Makes the index below valid. The returned reference points into the variant, so it must not
  // outlive the model.
  if (variant.fields.size() != 1) {
    throw syntax::InternalError(
        "internal error: entered unreachable code: a newtype variant has one "
        "field");
  }
  return variant.fields[0];
}

syntax::TokenStream newtype_field_expr(const Parameters& params,
                                       const Field& field) {
  syntax::TokenStream binding;
  // Matches the name field_bindings gives to an unnamed field at position 0; a change to that
  // naming scheme has to be made here as well.
  VORNA_QUOTE(binding, "__field0");
  // The field's own function replaces the plain binding with a wrapper expression. Callers can
  // splice either result in the same place without knowing which one they got.
  if (const syntax::ExprPath* with = field.attrs.serialize_with()) {
    return wrap_serialize_field_with(params, field.ty, *with, binding);
  }
  return binding;
}

}  // namespace ser
