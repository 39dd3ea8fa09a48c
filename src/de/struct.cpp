// Structs with named fields, and struct variants in every enum
// representation: the field identifier `__Field`, the visitor with its
// `visit_seq` and `visit_map` methods, the `FIELDS` constant, and the call
// that starts the visitor on the deserializer or the variant access.
#include <string>
#include <utility>

#include "de/de.h"
#include "field_i.h"
#include "private.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::struct_ {

namespace {

using internals::ast::Field;
using internals::name::Name;

// True when the mode reads a struct variant rather than a struct.
bool is_variant_mode(StructMode mode) {
  return mode.kind != StructMode::Kind::Plain;
}

// The expected-input text: "struct S", or "struct variant E::V" with the
// variant's identifier as written, unless the container replaces it.
std::string struct_expecting(const Parameters& params,
                             const internals::attr::Container& cattrs,
                             StructMode mode) {
  if (!is_variant_mode(mode)) {
    return expecting_text(cattrs, "struct " + params.type_name());
  }
  // Every mode other than Plain must come with a non-null `variant`, as its name is read here.
  return expecting_text(cattrs, "struct variant " + params.type_name() +
                                    "::" + mode.variant->to_string());
}

// One identifier entry per field that is read by name: neither skipped nor
// flattened, numbered by its position among all fields.
syntax::List<FieldWithAliases> struct_field_entries(
    const syntax::List<Field>& fields) {
  syntax::List<FieldWithAliases> entries;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.attrs.skip_deserializing() || field.attrs.flatten()) continue;
    // The number is the position among all fields, because deserialize_map names its slots and
    // match arms the same way. With a skipped second field out of three, the entries are numbered
    // 0 and 2. The alias set is held by pointer, so `fields` must outlive the entries.
    entries.push_back(FieldWithAliases{field_i(i), &field.attrs.aliases()});
  }
  return entries;
}

// Every name the entries accept, entries in order and names in set order.
syntax::List<Name> struct_field_names(
    const syntax::List<FieldWithAliases>& entries) {
  syntax::List<Name> names;
  for (const FieldWithAliases& entry : entries) {
    // Aliases are included, so FIELDS can hold more names than there are fields.
    for (const Name& name : *entry.aliases) names.push_back(name);
  }
  return names;
}

// The `visit_seq` method over the fields in order.
syntax::TokenStream struct_visit_seq(
    const syntax::TokenStream& type_path, const Parameters& params,
    const syntax::List<Field>& fields, const internals::attr::Container& cattrs,
    const std::string& expecting, bool has_entries) {
  syntax::TokenStream seq_param;
  // Without entries the body never touches the sequence, and a named `mut __seq` would cause
  // unused warnings in the user's crate. This method is not generated for flattened structs, so no
  // entries means that every field is skipped.
  if (has_entries) {
    VORNA_QUOTE(seq_param, "mut __seq");
  } else {
    VORNA_QUOTE(seq_param, "_");
  }
  // The `true` selects the form with braces and member names, which struct variants need as much
  // as structs do.
  syntax::TokenStream body = fragment::into_stmts(
      deserialize_seq(type_path, params, fields, true, cattrs, expecting));
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    #[inline]
    fn visit_seq<__A>(self, #seq_param: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::SeqAccess<#delife>,
    {
      #body
    }
  )",
              {"seq_param", std::move(seq_param)},
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()}, {"body", std::move(body)});
  return out;
}

// The `visit_map` method: the map body of the fields.
syntax::TokenStream struct_visit_map(const syntax::TokenStream& type_path,
                                     const Parameters& params,
                                     const syntax::List<Field>& fields,
                                     const internals::attr::Container& cattrs,
                                     bool has_flatten) {
  // `has_flatten` must be the same value that shaped `__Field`, since the map body matches on
  // `__other` only when that variant exists.
  syntax::TokenStream body = fragment::into_stmts(
      deserialize_map(type_path, params, fields, cattrs, has_flatten));
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    #[inline]
    fn visit_map<__A>(self, mut __map: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::MapAccess<#delife>,
    {
      #body
    }
  )",
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()}, {"body", std::move(body)});
  return out;
}

// The visitor as its own seed: a newtype variant whose content is read as a
// map.
syntax::TokenStream struct_visitor_seed(const Parameters& params) {
  GenericsWithDe generics = params.generics_with_de_lifetime();
  syntax::TokenStream out;
  // Lets the visitor be passed where a seed is expected: its deserialize simply calls
  // deserialize_map with itself as the visitor. `__Visitor` takes the arguments with `'de`,
  // whereas `Value` is the target type and takes only its own.
  VORNA_QUOTE(out, R"(
    #[automatically_derived]
    impl #de_impl_generics _vorna::de::DeserializeSeed<#delife>
        for __Visitor #de_ty_generics #where_clause {
      type Value = #this_type #ty_generics;

      fn deserialize<__D>(self, __deserializer: __D)
          -> _vorna::#private::Result<Self::Value, __D::Error>
      where
        __D: _vorna::Deserializer<#delife>,
      {
        _vorna::Deserializer::deserialize_map(__deserializer, self)
      }
    }
  )",
              {"de_impl_generics", generics.de_impl_generics},
              {"delife", params.de_lifetime()},
              {"de_ty_generics", generics.de_ty_generics},
              {"where_clause", generics.where_clause},
              {"this_type", params.this_type},
              {"ty_generics", generics.ty_generics},
              {"private", private_::Private{}});
  return out;
}

// The call that hands the visitor to the deserializer or variant access.
syntax::TokenStream struct_dispatch(const Parameters& params,
                                    const internals::attr::Container& cattrs,
                                    StructMode mode, bool has_flatten) {
  // Built once and moved into whichever call the mode selects, as exactly one branch runs.
  syntax::TokenStream visitor = visitor_expr(params);
  syntax::TokenStream out;
  switch (mode.kind) {
    case StructMode::Kind::Plain:
      if (has_flatten) {
        // A flattened struct accepts keys that are not known in advance, so it is requested as a
        // plain map. FIELDS is not emitted in this case, and naming it here would not compile.
        VORNA_QUOTE(out,
                    "_vorna::Deserializer::deserialize_map(__deserializer, "
                    "#visitor)",
                    {"visitor", std::move(visitor)});
      } else {
        VORNA_QUOTE(out, R"(
          _vorna::Deserializer::deserialize_struct(
              __deserializer, #deserialize_name, FIELDS, #visitor)
        )",
                    {"deserialize_name", cattrs.name().deserialize_name()},
                    {"visitor", std::move(visitor)});
      }
      break;
    case StructMode::Kind::ExternallyTagged:
      if (has_flatten) {
        // struct_variant wants a fixed list of fields, which flattening cannot give. The content
        // is read as a newtype variant instead, with the visitor as seed, and this depends on the
        // impl from struct_visitor_seed.
        VORNA_QUOTE(out,
                    "_vorna::de::VariantAccess::newtype_variant_seed("
                    "__variant, #visitor)",
                    {"visitor", std::move(visitor)});
      } else {
        VORNA_QUOTE(out,
                    "_vorna::de::VariantAccess::struct_variant("
                    "__variant, FIELDS, #visitor)",
                    {"visitor", std::move(visitor)});
      }
      break;
    case StructMode::Kind::InternallyTagged:
    case StructMode::Kind::Untagged:
      // deserialize_any leaves it to the input which visitor method is called. An internally
      // tagged variant without flattening has both visit_seq and visit_map, an untagged one only
      // visit_map.
      VORNA_QUOTE(out,
                  "_vorna::Deserializer::deserialize_any(__deserializer, "
                  "#visitor)",
                  {"visitor", std::move(visitor)});
      break;
  }
  return out;
}

}  // namespace

// Puts together a block that holds the field identifier, the visitor, an optional seed impl, the
// optional FIELDS constant and finally the call that starts the visitor. Whether a field is
// flattened is worked out once and passed on, because the identifier, the methods, the constant
// and the call must all follow the same choice.
fragment::Fragment deserialize(const Parameters& params,
                               const syntax::List<Field>& fields,
                               const internals::attr::Container& cattrs,
                               StructMode mode) {
  // For a plain struct the variant is passed as null, so the path names the type itself.
  syntax::TokenStream type_path =
      construct_path(params, is_variant_mode(mode) ? mode.variant : nullptr);
  std::string expecting = struct_expecting(params, cattrs, mode);
  syntax::List<FieldWithAliases> entries = struct_field_entries(fields);
  bool flatten = has_flatten(fields);

  syntax::TokenStream field_identifier = fragment::into_stmts(std::move(
      deserialize_field_identifier(entries, cattrs, flatten).fragment));

  syntax::TokenStream methods;
  // Flattened fields gather entries by key, and a sequence has no keys, so visit_seq is left out
  // for them. It is also left out for untagged variants, which are read only from a map.
  if (mode.kind != StructMode::Kind::Untagged && !flatten) {
    methods = struct_visit_seq(type_path, params, fields, cattrs, expecting,
                               !entries.empty());
  }
  methods.append(struct_visit_map(type_path, params, fields, cattrs, flatten));

  syntax::TokenStream seed;
  // The same condition under which struct_dispatch calls newtype_variant_seed; if one changes, the
  // other must follow.
  if (mode.kind == StructMode::Kind::ExternallyTagged && flatten) {
    seed = struct_visitor_seed(params);
  }

  syntax::TokenStream fields_const;
  if (!flatten) {
    VORNA_QUOTE(fields_const, R"(
      #[doc(hidden)]
      const FIELDS: &'static [&'static str] = &[#(#names),*];
    )",
                {"names", struct_field_names(entries)});
  }

  syntax::TokenStream out = std::move(field_identifier);
  out.append(visitor_scaffold(params, expecting, std::move(methods)));
  out.append(std::move(seed));
  out.append(std::move(fields_const));
  // The call comes last because it is the tail expression and so gives the block its value;
  // everything before it is an item.
  out.append(struct_dispatch(params, cattrs, mode, flatten));
  return fragment::Fragment::block(std::move(out));
}

// Chooses what `__Field` does with a key that matches no entry. Flattening buffers it as
// `__other`, a tolerant container maps it to `__ignore`, and with unknown fields denied both
// options stay empty and no extra variant is added. Flattening is tested first, so a container
// that also denies unknown fields still buffers them, and deserialize_map rejects what is left
// over after the flattened fields are read.
fragment::Stmts deserialize_field_identifier(
    const syntax::List<FieldWithAliases>& entries,
    const internals::attr::Container& cattrs, bool has_flatten) {
  syntax::Opt<syntax::TokenStream> catch_all;
  syntax::Opt<syntax::TokenStream> fallthrough;
  if (has_flatten) {
    // Unknown keys travel on as buffered content for the flattened fields.
    catch_all.emplace();
    VORNA_QUOTE(*catch_all, "__other(_vorna::#private::de::Content<'de>),",
                {"private", private_::Private{}});
    fallthrough.emplace();
    // Refers to `__value`, which the identifier code that receives this expression has to bind to
    // the buffered key.
    VORNA_QUOTE(*fallthrough,
                "_vorna::#private::Ok(__Field::__other(__value))",
                {"private", private_::Private{}});
  } else if (!cattrs.deny_unknown_fields()) {
    catch_all.emplace();
    // The key's text is not kept. The map body's `_` arm reads the matching value as `IgnoredAny`
    // and drops it, which leaves the map ready for its next key.
    VORNA_QUOTE(*catch_all, "__ignore,");
    fallthrough.emplace();
    VORNA_QUOTE(*fallthrough, "_vorna::#private::Ok(__Field::__ignore)",
                {"private", private_::Private{}});
  }
  // With unknown fields denied and every field skipped, `__Field` ends up with no variants at all.
  // The map body relies on this when it matches a key with an empty `match`.
  return fragment::Stmts{identifier::deserialize_generated(
      entries, has_flatten, false, std::move(catch_all),
      std::move(fallthrough))};
}

}  // namespace de::struct_
