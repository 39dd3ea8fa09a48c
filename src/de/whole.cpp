// Bodies that read another value in place of the container's own shape:
// transparent structs, and conversion from the `from` and `try_from` types.
#include <utility>

#include "de/de.h"
#include "private.h"
#include "span_of.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace de {

namespace {

using internals::ast::Field;

// True for a field that takes its value from the container's default: one
// that is never read, has no default of its own, in a container that has.
bool takes_container_default(const Field& field,
                             const internals::attr::Container& cattrs) {
  // All three conditions matter. A skipped field with its own default uses that one, and a field
  // that is not skipped never draws on the container, even when the container has a default.
  return field.attrs.skip_deserializing() &&
         field.attrs.default_().is_none() && !cattrs.default_().is_none();
}

// The initializer of a field that is not the transparent one.
syntax::TokenStream transparent_other_value(
    const Field& field, const internals::attr::Container& cattrs) {
  syntax::TokenStream out;
  // The container case must be tested first, because such a field has kind None and would
  // otherwise get `PhantomData` from the switch. The expression moves the member out of
  // `__default`, which the caller has to bind beforehand.
  if (takes_container_default(field, cattrs)) {
    VORNA_QUOTE(out, "__default.#member", {"member", field.member});
    return out;
  }
  const internals::attr::Default& default_value = field.attrs.default_();
  switch (default_value.kind) {
    case internals::attr::Default::Kind::None:
      // With no default from either place, the initializer is `PhantomData`. The generated struct
      // literal type-checks only if the field has that type.
      VORNA_QUOTE(out, "_vorna::#private::PhantomData",
                  {"private", private_::Private{}});
      break;
    case internals::attr::Default::Kind::Default:
      VORNA_QUOTE(out, "_vorna::#private::Default::default()",
                  {"private", private_::Private{}});
      break;
    case internals::attr::Default::Kind::Path: {
      // The parentheses are quoted apart so that they carry the span of the attribute's path,
      // where an error about the call is then reported.
      syntax::TokenStream parens;
      VORNA_QUOTE_SPANNED(parens, span_of::expr_path(*default_value.path),
                          "()");
      VORNA_QUOTE(out, "#path #parens", {"path", *default_value.path},
                  {"parens", parens});
      break;
    }
  }
  return out;
}

// The container's default value, for the fields that take theirs from it.
syntax::TokenStream container_default_value(
    const internals::attr::Container& cattrs) {
  // Called only after `takes_container_default` held for some field, which rules out kind None.
  // The else branch therefore stands for the plain `Default` kind.
  const internals::attr::Default& default_value = cattrs.default_();
  syntax::TokenStream out;
  if (default_value.kind == internals::attr::Default::Kind::Path) {
    syntax::TokenStream parens;
    VORNA_QUOTE_SPANNED(parens, span_of::expr_path(*default_value.path), "()");
    VORNA_QUOTE(out, "#path #parens", {"path", *default_value.path},
                {"parens", parens});
  } else {
    VORNA_QUOTE(out, "_vorna::#private::Default::default()",
                {"private", private_::Private{}});
  }
  return out;
}

}  // namespace

fragment::Fragment deserialize_transparent(
    const internals::ast::Container& cont, const Parameters& params) {
  if (!cont.data.is_struct()) {
    throw syntax::InternalError("internal error: entered unreachable code");
  }
  const Field* transparent = nullptr;
  for (const Field& field : cont.data.fields) {
    if (field.attrs.transparent()) {
      transparent = &field;
      break;
    }
  }
  if (transparent == nullptr) {
    throw syntax::InternalError("internal error: entered unreachable code");
  }

  syntax::TokenStream path;
  if (const syntax::ExprPath* with = transparent->attrs.deserialize_with()) {
    to_tokens(*with, path);
  } else {
    VORNA_QUOTE_SPANNED(path, span_of::field(*transparent),
                        "_vorna::Deserialize::deserialize");
  }

  bool needs_default = false;
  syntax::List<syntax::TokenStream> assigns;
  assigns.reserve(cont.data.fields.size());
  for (const Field& field : cont.data.fields) {
    syntax::TokenStream assign;
    if (&field == transparent) {
      VORNA_QUOTE(assign, "#member: __transparent", {"member", field.member});
    } else {
      needs_default |= takes_container_default(field, cont.attrs);
      VORNA_QUOTE(assign, "#member: #value", {"member", field.member},
                  {"value", transparent_other_value(field, cont.attrs)});
    }
    assigns.push_back(std::move(assign));
  }

  syntax::TokenStream out;
  if (needs_default) {
    // A skipped field without a default of its own is the container
    // default's field, as in the sequence and map bodies.
    VORNA_QUOTE(out, "let __default: #this_type #ty_generics = #value;",
                {"this_type", params.this_type},
                {"ty_generics",
                 syntax::split_for_impl(params.generics).ty_generics},
                {"value", container_default_value(cont.attrs)});
  }
  VORNA_QUOTE(out, R"(
    _vorna::#private::Result::map(
        #path(__deserializer),
        |__transparent| #this_value { #(#assigns),* })
  )",
              {"private", private_::Private{}}, {"path", path},
              {"this_value", params.this_value}, {"assigns", assigns});
  return fragment::Fragment::block(std::move(out));
}

// Needs only the source type: `From::from` infers its target from the result type of the function
// the block is placed in. The conversion cannot fail, so `map` is enough and only the read can
// produce an error.
fragment::Fragment deserialize_from(const syntax::Type& from_type) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    _vorna::#private::Result::map(
        <#from_type as _vorna::Deserialize>::deserialize(__deserializer),
        _vorna::#private::From::from)
  )",
              {"private", private_::Private{}}, {"from_type", from_type});
  return fragment::Fragment::block(std::move(out));
}

// Here the conversion can fail as well, so `and_then` is used to keep one `Result` from nesting in
// another. `custom` turns the conversion's error into the deserializer's error type, which gives
// both failures the same type.
fragment::Fragment deserialize_try_from(const syntax::Type& try_from_type) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    _vorna::#private::Result::and_then(
        <#try_from_type as _vorna::Deserialize>::deserialize(__deserializer),
        |v| _vorna::#private::TryFrom::try_from(v)
                .map_err(_vorna::de::Error::custom))
  )",
              {"private", private_::Private{}},
              {"try_from_type", try_from_type});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace de
