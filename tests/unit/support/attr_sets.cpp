/*
 * Turns an item's source text into attribute sets that tests can inspect, and renders name sets,
 * paths and lifetime sets as plain strings for comparison. The reader lexes and parses into one
 * heap object, then walks the variants and their fields with a single error context. That context
 * is checked once, after the last read, so errors from different variants and fields end up in the
 * same list.
 */
#include "support/attr_sets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "syntax/printer.h"

const internals::attr::Field& AttrSets::field() const {
  if (fields.empty() || fields.front().empty()) {
    // ADD_FAILURE records the failure but does not leave the function, hence the throw below. An
    // enum whose first variant is a unit lands here even if later variants have fields.
    ADD_FAILURE() << "no field in:\n" << source.text;
    // Keeps the caller from reading a missing field.
    throw std::logic_error("no field");
  }
  return fields.front().front();
}

namespace {

// Reads the field sets of one field list.
std::vector<internals::attr::Field> read_fields(
    const internals::ctxt::Ctxt& cx, const syntax::Fields& fields,
    const internals::attr::Variant* variant,
    const internals::attr::Default& container_default,
    const syntax::Ident& private_ident) {
  std::vector<internals::attr::Field> out;
  const syntax::Punctuated<syntax::Field, syntax::Comma>* list = fields.list();
  // A unit shape still yields an empty list, which the caller pushes, so `fields[i]` stays aligned
  // with `variants[i]`.
  if (list == nullptr) return out;
  for (size_t i = 0; i < list->size(); ++i) {
    out.push_back(internals::attr::Field::from_ast(
        cx, i, (*list)[i], variant, container_default, private_ident));
  }
  return out;
}

}  // namespace

std::unique_ptr<AttrSets> read_attr_sets(
    std::string text, internals::attr::Default container_default) {
  auto sets = std::make_unique<AttrSets>();
  sets->source = lex_source(std::move(text));
  sets->input = parse_item(sets->source);

  internals::ctxt::Ctxt cx;
  syntax::Ident private_ident = syntax::Ident::make("__private229");
  if (const syntax::DataEnum* data = sets->input.data.enum_data()) {
    for (const syntax::Variant& variant : data->variants) {
      sets->variants.push_back(internals::attr::Variant::from_ast(cx, variant));
      // The pointer to the variant just added holds only until the next push_back, which may
      // reallocate the vector.
      sets->fields.push_back(read_fields(cx, variant.fields,
                                         &sets->variants.back(),
                                         container_default, private_ident));
    }
  } else if (const syntax::DataStruct* data = sets->input.data.struct_data()) {
    sets->fields.push_back(read_fields(cx, data->fields, nullptr,
                                       container_default, private_ident));
  }
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    sets->errors = reported(sets->source, *error);
  }
  return sets;
}

std::string names_text(const internals::name::NameSet& names) {
  std::string out;
  for (const internals::name::Name& name : names) {
    // The separator goes in only once `out` has text, so names a and b give "a b" with no blank at
    // either end.
    out += (out.empty() ? "" : " ") + name.value;
  }
  return out;
}

std::string path_text_or_dash(const syntax::ExprPath* path) {
  if (path == nullptr) return "-";
  syntax::TokenStream tokens;
  to_tokens(*path, tokens);
  return syntax::to_compact(tokens);
}

std::string lifetimes_text(const internals::attr::LifetimeSet& lifetimes) {
  std::string out;
  for (const syntax::Lifetime& lifetime : lifetimes) {
    out += (out.empty() ? "" : " ") + lifetime.to_string();
  }
  return out;
}
