// Bodies that make one call into the runtime: transparent containers,
// conversion through `into`, unit structs and newtype structs.
#include "fragment.h"
#include "private.h"
#include "ser/ser.h"
#include "span_of.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

// The container's serialize name, printed as a string literal at its span.
const internals::name::Name& container_name(
    const internals::attr::Container& cattrs) {
  return cattrs.name().serialize_name();
}

}  // namespace

fragment::Fragment serialize_transparent(const internals::ast::Container& cont,
                                         const Parameters& params) {
  if (!cont.data.is_struct()) {
    throw syntax::InternalError("internal error: entered unreachable code");
  }
  const internals::ast::Field* transparent = nullptr;
  for (const internals::ast::Field& field : cont.data.fields) {
    if (field.attrs.transparent()) {
      transparent = &field;
      break;
    }
  }
  if (transparent == nullptr) {
    throw syntax::InternalError("internal error: entered unreachable code");
  }

  // The field is read like in every other body, so a packed struct
  // serializes a copy and a remote field goes through its getter.
  syntax::TokenStream member = get_member(params, *transparent,
                                          transparent->member);
  syntax::TokenStream path;
  if (const syntax::ExprPath* with = transparent->attrs.serialize_with()) {
    to_tokens(*with, path);
  } else {
    VORNA_QUOTE_SPANNED(path, span_of::field(*transparent),
                        "_vorna::Serialize::serialize");
  }
  syntax::TokenStream out;
  VORNA_QUOTE(out, "#path(#member, __serializer)", {"path", path},
              {"member", member});
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment serialize_into(const Parameters& params,
                                  const syntax::Type& into) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    _vorna::Serialize::serialize(
        &_vorna::#private::Into::<#into>::into(
            _vorna::#private::Clone::clone(#v)),
        __serializer)
  )",
              {"private", private_::Private{}}, {"into", into},
              {"v", params.value_var});
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment serialize_unit_struct(
    const internals::attr::Container& cattrs) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, "_vorna::Serializer::serialize_unit_struct(__serializer, #name)",
              {"name", container_name(cattrs)});
  return fragment::Fragment::expr(std::move(out));
}

fragment::Fragment serialize_newtype_struct(
    const Parameters& params, const internals::ast::Field& field,
    const internals::attr::Container& cattrs) {
  // A skipped only field leaves nothing to write: the struct is written as
  // a unit struct, and its type needs no Serialize bound.
  if (field.attrs.skip_serializing()) return serialize_unit_struct(cattrs);

  syntax::TokenStream expr =
      get_member(params, field, internals::ast::Member::unnamed(0));
  if (const syntax::ExprPath* with = field.attrs.serialize_with()) {
    expr = wrap_serialize_field_with(params, field.ty, *with, expr);
  }
  syntax::TokenStream func;
  VORNA_QUOTE_SPANNED(func, span_of::field(field),
                      "_vorna::Serializer::serialize_newtype_struct");
  syntax::TokenStream out;
  VORNA_QUOTE(out, "#func(__serializer, #name, #expr)", {"func", func},
              {"name", container_name(cattrs)}, {"expr", expr});
  return fragment::Fragment::expr(std::move(out));
}

}  // namespace ser
