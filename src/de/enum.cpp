// The enum bodies' entry: the tagged variants go to the generator of the
// container's representation, and trailing `untagged` variants are tried
// after the tagged ones have failed. Also the variant identifier and the
// `VARIANTS` constant that the three tagged representations share.
#include <algorithm>
#include <utility>

#include "de/enum.h"
#include "field_i.h"
#include "private.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::enum_ {

namespace {

using internals::ast::Variant;
using internals::attr::TagType;

}  // namespace

fragment::Fragment deserialize(const Parameters& params,
                               const syntax::List<Variant>& variants,
                               const internals::attr::Container& cattrs) {
  auto first_untagged =
      std::find_if(variants.begin(), variants.end(),
                   [](const Variant& variant) { return variant.attrs.untagged(); });
  if (first_untagged == variants.end()) {
    return deserialize_homogeneous_enum(params, variants, cattrs);
  }

  // The model only lets untagged variants stand at the end, so everything
  // from the first one on is untagged.
  std::span<const Variant> all(variants);
  size_t split = static_cast<size_t>(first_untagged - variants.begin());
  fragment::Fragment tagged =
      deserialize_homogeneous_enum(params, all.first(split), cattrs);

  // The closure's error type is spelled out: a tagged body that never fails
  // would leave it uninferred.
  syntax::TokenStream first_attempt;
  VORNA_QUOTE(first_attempt, R"(
    if let _vorna::#private::Result::<_, __D::Error>::Ok(__ok) = (|| #tagged)() {
      return _vorna::#private::Ok(__ok);
    }
  )",
              {"private", private_::Private{}},
              {"tagged", fragment::Expr{std::move(tagged)}});
  return enum_untagged::deserialize(params, all.subspan(split), cattrs,
                                    std::move(first_attempt));
}

fragment::Fragment deserialize_homogeneous_enum(
    const Parameters& params, std::span<const Variant> variants,
    const internals::attr::Container& cattrs) {
  const TagType& tag = cattrs.tag();
  switch (tag.kind) {
    case TagType::Kind::External:
      return enum_externally::deserialize(params, variants, cattrs);
    case TagType::Kind::Internal:
      return enum_internally::deserialize(params, variants, cattrs, tag.tag);
    case TagType::Kind::Adjacent:
      return enum_adjacently::deserialize(params, variants, cattrs, tag.tag,
                                          tag.content);
    case TagType::Kind::None:
      break;
  }
  return enum_untagged::deserialize(params, variants, cattrs, {});
}

VariantEnum prepare_enum_variant_enum(std::span<const Variant> variants) {
  syntax::List<FieldWithAliases> entries;
  syntax::List<internals::name::Name> names;
  syntax::Opt<syntax::TokenStream> fallthrough;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& variant = variants[i];
    if (variant.attrs.skip_deserializing()) continue;
    // Unknown names and indices become the `other` variant.
    if (!fallthrough && variant.attrs.other()) {
      fallthrough.emplace();
      VORNA_QUOTE(*fallthrough, "_vorna::#private::Ok(__Field::#field_i)",
                  {"private", private_::Private{}}, {"field_i", field_i(i)});
    }
    entries.push_back(FieldWithAliases{field_i(i), &variant.attrs.aliases()});
    for (const internals::name::Name& name : variant.attrs.aliases())
      names.push_back(name);
  }

  VariantEnum out;
  VORNA_QUOTE(out.variants_const, R"(
    #[doc(hidden)]
    const VARIANTS: &'static [&'static str] = &[#(#names),*];
  )",
              {"names", names});
  out.variant_visitor = fragment::Stmts{identifier::deserialize_generated(
      entries, false, true, {}, std::move(fallthrough))};
  return out;
}

fragment::Fragment deserialize_variant_with(
    const Parameters& params, const internals::ast::Variant& variant,
    const syntax::ExprPath& deserialize_with) {
  syntax::TokenStream out;
  VORNA_QUOTE(out,
              "_vorna::#private::Result::map(#path(__deserializer), #unwrap)",
              {"private", private_::Private{}}, {"path", deserialize_with},
              {"unwrap", unwrap_to_variant_closure(params, variant, false)});
  return fragment::Fragment::block(std::move(out));
}

syntax::Opt<syntax::TokenStream> skipped_newtype_value(
    const internals::ast::Variant& variant,
    const internals::attr::Container& cattrs) {
  if (variant.fields.empty()) return {};
  syntax::TokenStream out;
  VORNA_QUOTE(out, "(#missing)",
              {"missing",
               fragment::Expr{expr_is_missing(variant.fields[0], cattrs)}});
  return out;
}

}  // namespace de::enum_
