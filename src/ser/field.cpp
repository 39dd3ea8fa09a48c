// Field serialization shared by every body that writes fields one by one:
// the runtime trait paths, the access to one field, the per-field
// statements and the count terms.
#include "field_i.h"
#include "private.h"
#include "ser/ser.h"
#include "span_of.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;

// The path `_vorna::ser::#trait_name::#method`, every token at `span`.
syntax::TokenStream trait_method(std::string_view trait_name,
                                 std::string_view method, syntax::Span span) {
  syntax::TokenStream out;
  // Both names become identifiers at `span`, like the quoted text around them, so the whole path
  // carries one source position. Per-field callers pass the field's span, which makes a type error
  // in the generated call point at that field.
  VORNA_QUOTE_SPANNED(out, span, "_vorna::ser::#trait_name::#method",
                      {"trait_name", syntax::Ident::make(trait_name, span)},
                      {"method", syntax::Ident::make(method, span)});
  return out;
}

// The statement of one serialized named field, before its skip test.
syntax::TokenStream struct_field_statement(const Field& field,
                                           const syntax::TokenStream& expr,
                                           StructTrait trait,
                                           syntax::Span span) {
  syntax::TokenStream out;
  // The flattened case ignores `trait` and writes no key of its own. It relies on the caller
  // having chosen the map form, because `FlatMapSerializer` borrows `__vorna_state` as the map
  // that receives the entries.
  if (field.attrs.flatten()) {
    // The field writes its own entries into the enclosing map; `expr` is
    // already a reference, and `serialize` takes a reference to it.
    syntax::TokenStream func;
    // Only the function path takes the field's span; the arguments are quoted separately below.
    VORNA_QUOTE_SPANNED(func, span, "_vorna::Serialize::serialize");
    VORNA_QUOTE(out, R"(
      #func(&#expr, _vorna::#private::ser::FlatMapSerializer(&mut __vorna_state))?;
    )",
                {"func", func}, {"expr", expr},
                {"private", private_::Private{}});
    return out;
  }
  // For a plain field `x` of a struct this gives
  // `_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, KEY, &self.x)?;`, where KEY
  // is the serialized name, which a rename can make differ from `x`.
  VORNA_QUOTE(out, "#func(&mut __vorna_state, #key, #expr)?;",
              {"func", serialize_field(trait, span)},
              {"key", field.attrs.name().serialize_name()}, {"expr", expr});
  return out;
}

}  // namespace

syntax::TokenStream serialize_element(TupleTrait trait, syntax::Span span) {
  // The method name is not uniform: only `SerializeTuple` calls it `serialize_element`.
  switch (trait) {
    case TupleTrait::SerializeTuple:
      return trait_method("SerializeTuple", "serialize_element", span);
    case TupleTrait::SerializeTupleStruct:
      return trait_method("SerializeTupleStruct", "serialize_field", span);
    case TupleTrait::SerializeTupleVariant:
      return trait_method("SerializeTupleVariant", "serialize_field", span);
  }
  // Each enumerator returns above, so only a value outside the enum gets here. A new enumerator
  // without a case would also end in this throw.
  throw syntax::InternalError("internal error: entered unreachable code");
}

syntax::TokenStream serialize_field(StructTrait trait, syntax::Span span) {
  switch (trait) {
    case StructTrait::SerializeMap:
      return trait_method("SerializeMap", "serialize_entry", span);
    case StructTrait::SerializeStruct:
      return trait_method("SerializeStruct", "serialize_field", span);
    case StructTrait::SerializeStructVariant:
      return trait_method("SerializeStructVariant", "serialize_field", span);
  }
  throw syntax::InternalError("internal error: entered unreachable code");
}

syntax::Opt<syntax::TokenStream> skip_field(StructTrait trait,
                                              syntax::Span span) {
  switch (trait) {
    case StructTrait::SerializeMap:
      return {};
    case StructTrait::SerializeStruct:
      return trait_method("SerializeStruct", "skip_field", span);
    case StructTrait::SerializeStructVariant:
      return trait_method("SerializeStructVariant", "skip_field", span);
  }
  throw syntax::InternalError("internal error: entered unreachable code");
}

syntax::TokenStream get_member(const Parameters& params, const Field& field,
                               const internals::ast::Member& member) {
  syntax::TokenStream out;
  // A getter replaces the field access completely: `member` and `is_packed` play no part once it
  // is present.
  if (const syntax::ExprPath* getter = field.attrs.getter()) {
    // Earlier checks are expected to refuse a getter on a local type, so this reports a broken
    // invariant and not a user mistake.
    if (!params.is_remote) {
      throw syntax::InternalError(
          "internal error: entered unreachable code: getter is only allowed "
          "for remote impls");
    }
    // The getter receives the value variable as it stands, and its result is borrowed, so the
    // caller gets a reference here just as it does from a plain access.
    VORNA_QUOTE(out, "_vorna::#private::ser::constrain::<#ty>(&#getter(#v))",
                {"private", private_::Private{}}, {"ty", field.ty},
                {"getter", *getter}, {"v", params.value_var});
    return out;
  }
  syntax::TokenStream access;
  if (params.is_packed) {
    // A packed field cannot be borrowed in place: borrow a copy of it.
    VORNA_QUOTE(access, "&{#v.#m}", {"v", params.value_var}, {"m", member});
  } else {
    VORNA_QUOTE(access, "&#v.#m", {"v", params.value_var}, {"m", member});
  }
  // A local type needs no type check on the access. For a remote one the declared field type is
  // spelled out, so a declaration that disagrees with the real type fails to compile. Packed and
  // remote combine: field `x` of type `T` gives `constrain::<T>(&{__self.x})`.
  if (!params.is_remote) return access;
  VORNA_QUOTE(out, "_vorna::#private::ser::constrain::<#ty>(#access)",
              {"private", private_::Private{}}, {"ty", field.ty},
              {"access", access});
  return out;
}

syntax::List<syntax::TokenStream> serialize_struct_visitor(
    const syntax::List<Field>& fields, const Parameters& params, bool is_enum,
    StructTrait trait) {
  syntax::List<syntax::TokenStream> statements;
  for (const Field& field : fields) {
    if (field.attrs.skip_serializing()) continue;

    syntax::TokenStream expr0;
    if (is_enum) {
      to_tokens(field.member, expr0);
    } else {
      expr0 = get_member(params, field, field.member);
    }
    // The statement takes the wrapper when there is one; the skip test
    // always reads the unwrapped field.
    syntax::TokenStream wrapped;
    if (const syntax::ExprPath* with = field.attrs.serialize_with()) {
      wrapped = wrap_serialize_field_with(params, field.ty, *with, expr0);
    }
    const syntax::TokenStream& expr =
        field.attrs.serialize_with() != nullptr ? wrapped : expr0;
    syntax::Span span = span_of::field(field);
    syntax::TokenStream ser = struct_field_statement(field, expr, trait, span);

    const syntax::ExprPath* pred = field.attrs.skip_serializing_if();
    if (pred == nullptr) {
      statements.push_back(std::move(ser));
      continue;
    }
    syntax::TokenStream out;
    if (syntax::Opt<syntax::TokenStream> skip = skip_field(trait, span)) {
      VORNA_QUOTE(out, R"(
        if !#pred(#expr0) {
          #ser
        } else {
          #skip(&mut __vorna_state, #key)?;
        }
      )",
                  {"pred", *pred}, {"expr0", expr0}, {"ser", ser},
                  {"skip", *skip},
                  {"key", field.attrs.name().serialize_name()});
    } else {
      VORNA_QUOTE(out, "if !#pred(#expr0) { #ser }", {"pred", *pred},
                  {"expr0", expr0}, {"ser", ser});
    }
    statements.push_back(std::move(out));
  }
  return statements;
}

syntax::List<syntax::TokenStream> serialize_tuple_struct_visitor(
    const syntax::List<Field>& fields, const Parameters& params, bool is_enum,
    TupleTrait trait) {
  syntax::List<syntax::TokenStream> statements;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.attrs.skip_serializing()) continue;

    syntax::TokenStream expr0;
    if (is_enum) {
      to_tokens(de::field_i(i), expr0);
    } else {
      expr0 = get_member(params, field,
                         internals::ast::Member::unnamed(
                             static_cast<uint32_t>(i)));
    }
    syntax::TokenStream wrapped;
    if (const syntax::ExprPath* with = field.attrs.serialize_with()) {
      wrapped = wrap_serialize_field_with(params, field.ty, *with, expr0);
    }
    const syntax::TokenStream& expr =
        field.attrs.serialize_with() != nullptr ? wrapped : expr0;
    syntax::TokenStream ser;
    VORNA_QUOTE(ser, "#func(&mut __vorna_state, #expr)?;",
                {"func", serialize_element(trait, span_of::field(field))},
                {"expr", expr});

    const syntax::ExprPath* pred = field.attrs.skip_serializing_if();
    if (pred == nullptr) {
      statements.push_back(std::move(ser));
      continue;
    }
    syntax::TokenStream out;
    VORNA_QUOTE(out, "if !#pred(#expr0) { #ser }", {"pred", *pred},
                {"expr0", expr0}, {"ser", ser});
    statements.push_back(std::move(out));
  }
  return statements;
}

bool has_serialized_field(const syntax::List<Field>& fields) {
  for (const Field& field : fields) {
    if (!field.attrs.skip_serializing()) return true;
  }
  return false;
}

syntax::TokenStream field_count_term(const Field& field,
                                     const syntax::TokenStream& expr) {
  syntax::TokenStream out;
  const syntax::ExprPath* pred = field.attrs.skip_serializing_if();
  if (pred == nullptr) {
    VORNA_QUOTE(out, "1");
    return out;
  }
  // The test is the reverse of the one in the statement: a true predicate means the field is
  // omitted and adds 0.
  VORNA_QUOTE(out, "if #pred(#expr) { 0 } else { 1 }", {"pred", *pred},
              {"expr", expr});
  return out;
}

}  // namespace ser
