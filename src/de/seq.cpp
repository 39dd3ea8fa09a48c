// The sequence body of the struct and tuple visitors, and the values that
// stand in for fields absent from the input: defaults, the container
// default's field, or the missing-field and invalid-length errors.
#include <string>
#include <utility>

#include "de/de.h"
#include "field_i.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de {

namespace {

using internals::ast::Field;

// The statement that reads the field at `index` of the sequence (kept fields
// counted) into `var`, falling back to its missing value.
syntax::TokenStream seq_read_statement(const syntax::Ident& var, size_t index,
                                       const Field& field,
                                       const Parameters& params,
                                       const internals::attr::Container& cattrs,
                                       const std::string& expecting) {
  syntax::TokenStream read;
  if (const syntax::ExprPath* with = field.attrs.deserialize_with()) {
    // The custom function is reached through a generated wrapper type that next_element can read
    // as an element. The surrounding `Option::map` then takes the field's value out of the wrapper
    // and leaves `None` as it is.
    DeserializeWith wrap = wrap_deserialize_field_with(params, field.ty, *with);
    VORNA_QUOTE(read, R"(
      {
        #wrapper
        _vorna::#private::Option::map(
            _vorna::de::SeqAccess::next_element::<#wrapper_ty>(&mut __seq)?,
            |__wrap| __wrap.value)
      }
    )",
                {"wrapper", std::move(wrap.wrapper)},
                {"private", private_::Private{}},
                {"wrapper_ty", std::move(wrap.wrapper_ty)});
  } else {
    // The call's path points at the field, so a missing Deserialize
    // implementation is reported there.
    VORNA_QUOTE_SPANNED(read, span_of::field(field),
                        "_vorna::de::SeqAccess::next_element::<#field_ty>",
                        {"field_ty", field.ty});
    // Appended to the path written just above, which completes the call. It is quoted separately
    // so that only the path carries the field's span.
    VORNA_QUOTE(read, "(&mut __seq)?");
  }

  syntax::TokenStream out;
  // `None` means that the sequence ended before this field. The `#if_none` expression then either
  // gives a default or returns an error from the enclosing method, so the match has the field's
  // type in both cases.
  VORNA_QUOTE(out, R"(
    let #var = match #read {
      _vorna::#private::Some(__value) => __value,
      _vorna::#private::None => #if_none,
    };
  )",
              {"var", var}, {"read", std::move(read)},
              {"private", private_::Private{}},
              {"if_none", expr_is_missing_seq(index, field, cattrs, expecting)});
  return out;
}

}  // namespace

// Emits one `let` per field in declaration order and then builds the value from those variables.
// With three fields of which the middle one is skipped, two elements are read, at indices 0 and 1,
// yet three variables exist, numbered 0, 1 and 2.
fragment::Fragment deserialize_seq(
    const syntax::TokenStream& type_path, const Parameters& params,
    const syntax::List<Field>& fields, bool is_struct,
    const internals::attr::Container& cattrs, const std::string& expecting) {
  size_t kept = 0;
  for (const Field& field : fields) {
    if (!field.attrs.skip_deserializing()) ++kept;
  }

  std::string description;
  // A container's own expecting text is used as it stands, with no element count added. Otherwise
  // "struct S" becomes "struct S with 1 element" or "struct S with 2 elements", and zero also
  // takes the plural.
  if (const std::string* text = cattrs.expecting()) {
    description = *text;
  } else if (kept == 1) {
    description = expecting + " with 1 element";
  } else {
    description = expecting + " with " + std::to_string(kept) + " elements";
  }

  syntax::List<syntax::Ident> vars;
  syntax::List<syntax::TokenStream> statements;
  vars.reserve(fields.size());
  statements.reserve(fields.size());
  // Counts only the fields that consume an element, whereas `i` counts them all. The two drift
  // apart after the first skipped field, and the invalid-length error needs this one.
  size_t index = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    vars.push_back(field_i(i));
    if (field.attrs.skip_deserializing()) {
      syntax::TokenStream statement;
      // Takes nothing from `__seq`, so the next kept field still receives the next element. The
      // variable is declared all the same, because the constructor below names one for each field.
      VORNA_QUOTE(statement, "let #var = #missing;", {"var", vars.back()},
                  {"missing", fragment::Expr{expr_is_missing(field, cattrs)}});
      statements.push_back(std::move(statement));
      continue;
    }
    statements.push_back(seq_read_statement(vars.back(), index, field, params,
                                            cattrs, description));
    ++index;
  }

  syntax::TokenStream result;
  if (is_struct) {
    syntax::List<internals::ast::Member> members;
    members.reserve(fields.size());
    for (const Field& field : fields) members.push_back(field.member);
    // Members and variables are paired by position, so both lists need one entry per field,
    // skipped ones included.
    VORNA_QUOTE(result, "#type_path { #(#member: #var),* }",
                {"type_path", type_path}, {"member", members},
                {"var", vars});
  } else {
    // The tuple form has no member names, so the order of `vars` alone decides which value lands
    // in which field.
    VORNA_QUOTE(result, "#type_path(#(#var),*)", {"type_path", type_path},
                {"var", vars});
  }

  syntax::TokenStream out;
  // `#let_default` has to precede the field statements, since their fallbacks may refer to
  // `__default`.
  VORNA_QUOTE(out, R"(
    #let_default
    #(#statement)*
    _vorna::#private::Ok(#result)
  )",
              {"let_default", let_default(cattrs)}, {"statement", statements},
              {"private", private_::Private{}},
              {"result", into_target(params, std::move(result))});
  return fragment::Fragment::block(std::move(out));
}

// Picks the fallback in a fixed order: the field's own default, then the container's, then the
// missing-field handling. The resulting expression may name `__default` and `__A`, so it fits only
// inside a visitor method that declares `__A` and has already emitted let_default.
fragment::Fragment expr_is_missing(const Field& field,
                                   const internals::attr::Container& cattrs) {
  syntax::TokenStream out;
  const internals::attr::Default& own = field.attrs.default_();
  switch (own.kind) {
    case internals::attr::Default::Kind::Default:
      VORNA_QUOTE_SPANNED(out, span_of::field(field),
                          "_vorna::#private::Default::default",
                          {"private", private_::Private{}});
      VORNA_QUOTE(out, "()");
      return fragment::Fragment::expr(std::move(out));
    case internals::attr::Default::Kind::Path:
      // The span is that of the user's path, so a compile error about the function points to the
      // attribute that names it. `own.path` must be set for this kind.
      VORNA_QUOTE_SPANNED(out, span_of::expr_path(*own.path), "#path()",
                          {"path", *own.path});
      return fragment::Fragment::expr(std::move(out));
    case internals::attr::Default::Kind::None:
      break;
  }

  // Either kind of container default counts here. The value was built once by let_default, and
  // each absent field takes its own member from it.
  if (!cattrs.default_().is_none()) {
    VORNA_QUOTE(out, "__default.#member", {"member", field.member});
    return fragment::Fragment::expr(std::move(out));
  }

  const internals::name::Name& name = field.attrs.name().deserialize_name();
  if (field.attrs.deserialize_with() == nullptr) {
    // The runtime helper yields a value where the type allows one (an
    // `Option` is `None`), else the missing-field error.
    VORNA_QUOTE_SPANNED(out, span_of::field(field),
                        "_vorna::#private::de::missing_field",
                        {"private", private_::Private{}});
    VORNA_QUOTE(out, "(#name)?", {"name", name});
    return fragment::Fragment::expr(std::move(out));
  }
  // The user's function decides what the field's type is; nothing can be
  // assumed of it, so its absence is an error.
  VORNA_QUOTE(out, R"(
    return _vorna::#private::Err(
        <__A::Error as _vorna::de::Error>::missing_field(#name))
  )",
              {"private", private_::Private{}}, {"name", name});
  return fragment::Fragment::expr(std::move(out));
}

// Follows the same order of defaults as expr_is_missing but ends in an invalid-length error, even
// for an `Option` field. With three kept fields and two elements of input, the third read fails
// with index 2, the number of elements already obtained, and a text such as "struct S with 3
// elements".
syntax::TokenStream expr_is_missing_seq(
    size_t index, const Field& field,
    const internals::attr::Container& cattrs, const std::string& expecting) {
  syntax::TokenStream out;
  const internals::attr::Default& own = field.attrs.default_();
  switch (own.kind) {
    case internals::attr::Default::Kind::Default:
      VORNA_QUOTE_SPANNED(out, span_of::field(field),
                          "_vorna::#private::Default::default()",
                          {"private", private_::Private{}});
      return out;
    case internals::attr::Default::Kind::Path:
      VORNA_QUOTE_SPANNED(out, span_of::expr_path(*own.path), "#path()",
                          {"path", *own.path});
      return out;
    case internals::attr::Default::Kind::None:
      break;
  }

  if (!cattrs.default_().is_none()) {
    VORNA_QUOTE(out, "__default.#member", {"member", field.member});
    return out;
  }

  VORNA_QUOTE(out, R"(
    return _vorna::#private::Err(
        _vorna::de::Error::invalid_length(#index, &#expecting))
  )",
              {"private", private_::Private{}},
              {"index", syntax::lit_usize(index)},
              {"expecting", syntax::lit_str(expecting)});
  return out;
}

internals::ast::Style effective_style(const internals::ast::Variant& variant) {
  // A newtype variant whose only field is skipped has no content to read, so it is handled as a
  // unit variant. front() relies on a newtype variant having its one field.
  if (variant.style == internals::ast::Style::Newtype &&
      variant.fields.front().attrs.skip_deserializing()) {
    return internals::ast::Style::Unit;
  }
  return variant.style;
}

bool has_flatten(const syntax::List<Field>& fields) {
  for (const Field& field : fields) {
    // A skipped flattened field takes no entries from the input, so on its own it must not switch
    // the struct to buffering unknown keys.
    if (field.attrs.flatten() && !field.attrs.skip_deserializing()) return true;
  }
  return false;
}

}  // namespace de
