#include "internals/ast.h"

#include <limits>

#include "internals/check.h"
#include "syntax/error.h"
#include "syntax/literal.h"

namespace internals::ast {

void to_tokens(const Member& member, syntax::TokenStream& out) {
  if (member.ident) {
    to_tokens(*member.ident, out);
    return;
  }
  out.push_literal(syntax::integer_literal(member.index), member.span);
}

Member Member::at_position(size_t position) {
  // The test precedes the cast, which would silently turn 4294967296 into 0. The largest accepted
  // position is 4294967294; 4294967295 itself already throws.
  if (position >= std::numeric_limits<uint32_t>::max()) {
    throw syntax::InternalError(
        "internal error: more than 4294967295 unnamed fields in one list");
  }
  return unnamed(static_cast<uint32_t>(position));
}

syntax::List<const Field*> Data::all_fields() const {
  syntax::List<const Field*> all;
  if (kind == Kind::Enum) {
    for (const Variant& variant : variants) {
      for (const Field& field : variant.fields) all.push_back(&field);
    }
    return all;
  }
  for (const Field& field : fields) all.push_back(&field);
  return all;
}

bool Data::has_getter() const {
  for (const Field* field : all_fields()) {
    if (field->attrs.getter() != nullptr) return true;
  }
  return false;
}

syntax::Opt<Container> Container::from_ast(
    const ctxt::Ctxt& cx, const syntax::DeriveInput& item, Derive derive,
    const syntax::Ident& private_ident) {
  // Container attributes come first, for a union too, so their errors are
  // recorded before anything else.
  attr::Container attrs = attr::Container::from_ast(cx, item);

  Data data;
  if (const syntax::DataStruct* data_struct = item.data.struct_data()) {
    auto [style, fields] = struct_from_ast(cx, data_struct->fields, nullptr,
                                           attrs.default_(), private_ident);
    data.kind = Data::Kind::Struct;
    data.style = style;
    data.fields = std::move(fields);
  } else if (const syntax::DataEnum* data_enum = item.data.enum_data()) {
    data.kind = Data::Kind::Enum;
    data.variants = enum_from_ast(cx, data_enum->variants, attrs.default_(),
                                  private_ident);
  } else {
    cx.error_spanned_by(item, "Vorna does not support derive for unions");
    return {};
  }

  // A container's `rename_all` renames a struct's fields or an enum's
  // variants; the fields inside variants follow the variant's own
  // `rename_all`, or else, side by side, the container's
  // `rename_all_fields`.
  if (data.is_enum()) {
    for (Variant& variant : data.variants) {
      variant.attrs.rename_by_rules(attrs.rename_all_rules());
      attr::RenameAllRules field_rules =
          variant.attrs.rename_all_rules().or_(attrs.rename_all_fields_rules());
      for (Field& field : variant.fields) {
        field.attrs.rename_by_rules(field_rules);
      }
    }
  } else {
    for (Field& field : data.fields) {
      field.attrs.rename_by_rules(attrs.rename_all_rules());
    }
  }

  syntax::Opt<Container> cont(Container{item.ident, std::move(attrs),
                                        std::move(data), item.generics, item});
  check::check(cx, *cont, derive);
  return cont;
}

syntax::List<Variant> enum_from_ast(
    const ctxt::Ctxt& cx,
    const syntax::Punctuated<syntax::Variant, syntax::Comma>& variants,
    const attr::Default& container_default,
    const syntax::Ident& private_ident) {
  syntax::List<Variant> result;
  result.reserve(variants.size());
  for (const syntax::Variant& variant : variants) {
    // The variant's attributes are read before its fields', which see the
    // variant's `borrow` request.
    attr::Variant attrs = attr::Variant::from_ast(cx, variant);
    auto [style, fields] = struct_from_ast(cx, variant.fields, &attrs,
                                           container_default, private_ident);
    result.push_back(Variant{variant.ident, std::move(attrs), style,
                             std::move(fields), variant});
  }

  // Untagged variants are tried after the tagged ones, so they must come
  // last; report each one that stands before a tagged variant.
  size_t last_tagged = result.size();
  for (size_t i = result.size(); i > 0; --i) {
    if (!result[i - 1].attrs.untagged()) {
      last_tagged = i - 1;
      break;
    }
  }
  for (size_t i = 0; i < last_tagged && last_tagged < result.size(); ++i) {
    if (!result[i].attrs.untagged()) continue;
    cx.error_spanned_by(result[i].ident,
                        "all variants with the #[vorna(untagged)] attribute "
                        "must be placed at the end of the enum");
  }
  return result;
}

std::pair<Style, syntax::List<Field>> struct_from_ast(
    const ctxt::Ctxt& cx, const syntax::Fields& fields,
    const attr::Variant* variant, const attr::Default& container_default,
    const syntax::Ident& private_ident) {
  if (const syntax::FieldsNamed* named = fields.named()) {
    return {Style::Struct, fields_from_ast(cx, named->named, variant,
                                           container_default, private_ident)};
  }
  if (const syntax::FieldsUnnamed* unnamed = fields.unnamed()) {
    Style style = unnamed->unnamed.size() == 1 ? Style::Newtype : Style::Tuple;
    return {style, fields_from_ast(cx, unnamed->unnamed, variant,
                                   container_default, private_ident)};
  }
  return {Style::Unit, {}};
}

syntax::List<Field> fields_from_ast(
    const ctxt::Ctxt& cx,
    const syntax::Punctuated<syntax::Field, syntax::Comma>& fields,
    const attr::Variant* variant, const attr::Default& container_default,
    const syntax::Ident& private_ident) {
  syntax::List<Field> result;
  result.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    const syntax::Field& field = fields[i];
    Member member =
        field.ident ? Member::named(*field.ident) : Member::at_position(i);
    attr::Field attrs = attr::Field::from_ast(cx, i, field, variant,
                                              container_default, private_ident);
    result.push_back(Field{std::move(member), std::move(attrs), field.ty,
                           field});
  }
  return result;
}

}  // namespace internals::ast
