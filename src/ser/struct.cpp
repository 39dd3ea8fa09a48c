// The body of a struct with named fields: a struct of announced length, or
// a map of unknown length when a serialized field is flattened.
#include <cstdint>
#include <string>

#include "fragment.h"
#include "private.h"
#include "ser/ser.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;

// True when some serialized field is flattened: the map form is needed.
bool has_flatten(const syntax::List<Field>& fields) {
  for (const Field& field : fields) {
    if (field.attrs.flatten() && !field.attrs.skip_serializing()) return true;
  }
  return false;
}

}  // namespace

fragment::Fragment serialize_struct(const Parameters& params,
                                    const syntax::List<Field>& fields,
                                    const internals::attr::Container& cattrs) {
  constexpr uint64_t kMaxFields = UINT32_MAX;
  if (fields.size() > kMaxFields) {
    throw syntax::InternalError(
        "too many fields in " + cattrs.name().serialize_name().value + ": " +
        std::to_string(fields.size()) + ", maximum supported count is " +
        std::to_string(kMaxFields));
  }
  if (has_flatten(fields)) {
    return serialize_struct_as_map(params, fields, cattrs);
  }
  return serialize_struct_as_struct(params, fields, cattrs);
}

syntax::TokenStream serialize_struct_tag_field(
    const internals::attr::Container& cattrs, StructTrait trait) {
  syntax::TokenStream out;
  const internals::attr::TagType& tag = cattrs.tag();
  // The empty stream is a signal as well as a result: both callers derive `has_tag` from it.
  if (tag.kind != internals::attr::TagType::Kind::Internal) return out;
  // The tag belongs to no field, so the call takes the derive's own span. Its value is the
  // container's serialized name.
  VORNA_QUOTE(out, "#func(&mut __vorna_state, #tag, #name)?;",
              {"func", serialize_field(trait, syntax::Span::call_site())},
              {"tag", syntax::lit_str(tag.tag)},
              {"name", cattrs.name().serialize_name()});
  return out;
}

fragment::Fragment serialize_struct_as_struct(
    const Parameters& params, const syntax::List<Field>& fields,
    const internals::attr::Container& cattrs) {
  syntax::List<syntax::TokenStream> statements = serialize_struct_visitor(
      fields, params, false, StructTrait::SerializeStruct);
  syntax::TokenStream tag_field =
      serialize_struct_tag_field(cattrs, StructTrait::SerializeStruct);
  bool has_tag = !tag_field.empty();

  syntax::TokenStream start;
  VORNA_QUOTE(start, "#flag as usize",
              {"flag", syntax::Ident::make(has_tag ? "true" : "false")});
  syntax::TokenStream len = field_count(start, fields, [&](size_t i) {
    return get_member(params, fields[i], fields[i].member);
  });

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    let #let_mut __vorna_state =
        _vorna::Serializer::serialize_struct(__serializer, #name, #len)?;
    #tag_field
    #(#statements)*
    _vorna::ser::SerializeStruct::end(__vorna_state)
  )",
              {"let_mut", mut_if(has_serialized_field(fields) || has_tag)},
              {"name", cattrs.name().serialize_name()}, {"len", len},
              {"tag_field", tag_field}, {"statements", statements});
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment serialize_struct_as_map(
    const Parameters& params, const syntax::List<Field>& fields,
    const internals::attr::Container& cattrs) {
  syntax::List<syntax::TokenStream> statements = serialize_struct_visitor(
      fields, params, false, StructTrait::SerializeMap);
  syntax::TokenStream tag_field =
      serialize_struct_tag_field(cattrs, StructTrait::SerializeMap);
  bool has_tag = !tag_field.empty();

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    let #let_mut __vorna_state = _vorna::Serializer::serialize_map(
        __serializer, _vorna::#private::None)?;
    #tag_field
    #(#statements)*
    _vorna::ser::SerializeMap::end(__vorna_state)
  )",
              {"let_mut", mut_if(has_serialized_field(fields) || has_tag)},
              {"private", private_::Private{}}, {"tag_field", tag_field},
              {"statements", statements});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace ser
