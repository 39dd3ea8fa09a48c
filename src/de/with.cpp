// Deserialize-with wrappers: a hidden struct whose Deserialize
// implementation calls the user's function, so that the access operations,
// which read a Deserialize type, can read through that function; and the
// closures that build an enum variant from the tuple of its field values.
#include <utility>

#include "de/de.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de {

// Returns two parts that belong together: the item definitions and the type that names them. The
// definitions must be in scope wherever the type is used, and the result is read from the
// wrapper's `value` field. The struct's name is fixed, so two wrappers in one Rust scope would
// clash and each needs a block of its own.
DeserializeWith wrap_deserialize_with(const Parameters& params,
                                      const syntax::TokenStream& value_ty,
                                      const syntax::ExprPath& deserialize_with) {
  GenericsWithDe generics = params.generics_with_de_lifetime();

  // The call's parentheses and `?` point at the attribute, where a
  // signature mismatch is reported.
  syntax::TokenStream value;
  // The `?` leaves the generated `deserialize` with the user function's error. `__deserializer` is
  // interpolated instead of written in the template, so it does not take the attribute's span, and
  // it must match the parameter name in the implementation below.
  VORNA_QUOTE_SPANNED(value, span_of::expr_path(deserialize_with),
                      "#deserialize_with(#deserializer)?",
                      {"deserialize_with", deserialize_with},
                      {"deserializer", syntax::Ident::make("__deserializer")});

  DeserializeWith out;
  // `value_ty` may mention only some of the container's parameters, or none. The two phantom
  // fields use the rest, since Rust rejects a struct with unused parameters.
  VORNA_QUOTE(out.wrapper, R"(
    #[doc(hidden)]
    struct __DeserializeWith #de_impl_generics #where_clause {
      value: #value_ty,
      phantom: _vorna::#private::PhantomData<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData<& #delife ()>,
    }

    #[automatically_derived]
    impl #de_impl_generics _vorna::Deserialize<#delife>
        for __DeserializeWith #de_ty_generics #where_clause {
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::#private::Result<Self, __D::Error>
      where
        __D: _vorna::Deserializer<#delife>,
      {
        _vorna::#private::Ok(__DeserializeWith {
          value: #value,
          phantom: _vorna::#private::PhantomData,
          lifetime: _vorna::#private::PhantomData,
        })
      }
    }
  )",
              {"de_impl_generics", generics.de_impl_generics},
              {"where_clause", generics.where_clause},
              {"value_ty", value_ty}, {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", generics.ty_generics},
              {"delife", params.de_lifetime()},
              {"de_ty_generics", generics.de_ty_generics},
              {"value", std::move(value)});
  // Carries the generics with the added lifetime, matching the declaration above.
  VORNA_QUOTE(out.wrapper_ty, "__DeserializeWith #de_ty_generics",
              {"de_ty_generics", generics.de_ty_generics});
  return out;
}

// Form for a single field. The general function takes tokens instead of a parsed type, so that it
// also accepts types assembled in code, such as a tuple of several field types.
DeserializeWith wrap_deserialize_field_with(
    const Parameters& params, const syntax::Type& field_ty,
    const syntax::ExprPath& deserialize_with) {
  syntax::TokenStream value_ty;
  to_tokens(field_ty, value_ty);
  return wrap_deserialize_with(params, value_ty, deserialize_with);
}

syntax::TokenStream unwrap_to_variant_closure(
    const Parameters& params, const internals::ast::Variant& variant,
    bool with_wrapper) {
  syntax::TokenStream arg;
  syntax::TokenStream wrapped;
  if (with_wrapper) {
    VORNA_QUOTE(arg, "__wrap");
    VORNA_QUOTE(wrapped, "__wrap.value");
  } else {
    // The value is the tuple of the field values: one field's type alone in
    // parentheses, `()` for none.
    syntax::List<syntax::TokenStream> types;
    types.reserve(variant.fields.size());
    for (const internals::ast::Field& field : variant.fields) {
      syntax::TokenStream tokens;
      to_tokens(field.ty, tokens);
      types.push_back(std::move(tokens));
    }
    VORNA_QUOTE(arg, "__wrap: (#(#field_ty),*)", {"field_ty", types});
    VORNA_QUOTE(wrapped, "__wrap");
  }

  syntax::List<syntax::LitInt> indices;
  syntax::List<internals::ast::Member> members;
  indices.reserve(variant.fields.size());
  members.reserve(variant.fields.size());
  for (size_t k = 0; k < variant.fields.size(); ++k) {
    indices.push_back(syntax::lit_int(k));
    members.push_back(variant.fields[k].member);
  }

  syntax::TokenStream out;
  switch (variant.style) {
    case internals::ast::Style::Struct:
      if (variant.fields.size() == 1) {
        // One field takes the whole value: `(T)` is no tuple.
        VORNA_QUOTE(out, "|#arg| #this_value::#variant { #member: #wrapped }",
                    {"arg", arg}, {"this_value", params.this_value},
                    {"variant", variant.ident}, {"member", members.front()},
                    {"wrapped", wrapped});
      } else {
        VORNA_QUOTE(out,
                    "|#arg| #this_value::#variant "
                    "{ #(#member: #wrapped.#index),* }",
                    {"arg", arg}, {"this_value", params.this_value},
                    {"variant", variant.ident}, {"member", members},
                    {"wrapped", wrapped}, {"index", indices});
      }
      break;
    case internals::ast::Style::Tuple:
      VORNA_QUOTE(out, "|#arg| #this_value::#variant(#(#wrapped.#index),*)",
                  {"arg", arg}, {"this_value", params.this_value},
                  {"variant", variant.ident}, {"wrapped", wrapped},
                  {"index", indices});
      break;
    case internals::ast::Style::Newtype:
      VORNA_QUOTE(out, "|#arg| #this_value::#variant(#wrapped)", {"arg", arg},
                  {"this_value", params.this_value},
                  {"variant", variant.ident}, {"wrapped", wrapped});
      break;
    case internals::ast::Style::Unit:
      VORNA_QUOTE(out, "|#arg| #this_value::#variant", {"arg", arg},
                  {"this_value", params.this_value},
                  {"variant", variant.ident});
      break;
  }
  return out;
}

}  // namespace de
