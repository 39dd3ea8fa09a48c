// Serialize-with wrappers: a hidden local struct that holds references to
// the values and serializes them by calling the user's function.

#include "bound.h"
#include "private.h"
#include "ser/enum.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/edit.h"
#include "syntax/quote.h"

namespace ser {

// Builds the tokens of an expression that borrows a wrapper around zero or more values, so that
// the function named by a path can serialize them as if they were one value. The shared builder
// takes parallel lists of types and expressions: entry n of each describes tuple slot n, so both
// need the same length and order. It quotes the call to the user's function first and then places
// it inside the generated impl. The field and variant entry points only shape their input into
// those lists and pass it on.
syntax::TokenStream wrap_serialize_with(
    const Parameters& params, const syntax::ExprPath& serialize_with,
    const syntax::List<const syntax::Type*>& field_tys,
    const syntax::List<syntax::TokenStream>& field_exprs) {
  // Without a value there is nothing to borrow, and no `'__a`: the wrapper
  // declares the container's own generics.
  syntax::Opt<syntax::Generics> with_lifetime;
  if (!field_exprs.empty()) {
    with_lifetime = bound::with_lifetime_bound(params.generics, "'__a");
  }
  // The container's own split still supplies the where clause and the type arguments inside
  // PhantomData, since the container type does not take `'__a`.
  syntax::SplitGenerics split = syntax::split_for_impl(params.generics);
  // Points into `with_lifetime` when that is set, so the Opt must stay alive and unchanged while
  // the wrapper's generics are in use.
  const syntax::Generics* wrapper_generics =
      with_lifetime ? &*with_lifetime : &params.generics;
  syntax::SplitGenerics wrapper_split =
      syntax::split_for_impl(*wrapper_generics);

  syntax::List<syntax::TokenStream> types;
  types.reserve(field_tys.size());
  for (const syntax::Type* ty : field_tys) {
    syntax::TokenStream tokens;
    to_tokens(*ty, tokens);
    types.push_back(std::move(tokens));
  }

  // The call's parentheses, dots, `values` and commas carry the span of the
  // path written in the attribute, so a signature mismatch is shown there.
  syntax::List<syntax::LitInt> positions;
  positions.reserve(field_exprs.size());
  // Tuple slots count from 0: two values print as `path(self.values.0, self.values.1, __s)`, and
  // no values as `path(__s)`.
  for (size_t n = 0; n < field_exprs.size(); ++n) {
    positions.push_back(syntax::lit_int(n));
  }
  syntax::TokenStream call;
  // `self` and `__s` go in as identifiers made at the call site, so they do not take the
  // attribute's span as the literal tokens of the template do.
  VORNA_QUOTE_SPANNED(call, span_of::expr_path(serialize_with),
                      "#serialize_with(#(#self_value.values.#n,)* #s)",
                      {"serialize_with", serialize_with},
                      {"self_value", syntax::Ident::make("self")},
                      {"n", positions}, {"s", syntax::Ident::make("__s")});

  syntax::TokenStream out;
  // The block scopes the struct's name, so several wrappers in one function do not clash. The
  // comma after each tuple entry makes a single value `(x,)`, which `.values.0` can index, and not
  // a parenthesized `x`. PhantomData mentions the container's parameters because Rust rejects a
  // struct with a type or lifetime parameter that no field uses.
  VORNA_QUOTE(out, R"(
    &{
      #[doc(hidden)]
      struct __SerializeWith #wrapper_impl_generics #where_clause {
        values: (#(&'__a #field_ty,)*),
        phantom: _vorna::#private::PhantomData<#this_type #ty_generics>,
      }

      #[automatically_derived]
      impl #wrapper_impl_generics _vorna::Serialize
          for __SerializeWith #wrapper_ty_generics #where_clause {
        fn serialize<__S>(&self, __s: __S)
            -> _vorna::#private::Result<__S::Ok, __S::Error>
        where
          __S: _vorna::Serializer,
        {
          #call
        }
      }

      __SerializeWith {
        values: (#(#field_expr,)*),
        phantom: _vorna::#private::PhantomData::<#this_type #ty_generics>,
      }
    }
  )",
              {"wrapper_impl_generics", wrapper_split.impl_generics},
              {"wrapper_ty_generics", wrapper_split.ty_generics},
              {"where_clause", split.where_clause}, {"field_ty", types},
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", split.ty_generics}, {"call", call},
              {"field_expr", field_exprs});
  return out;
}

syntax::TokenStream wrap_serialize_field_with(
    const Parameters& params, const syntax::Type& field_ty,
    const syntax::ExprPath& serialize_with,
    const syntax::TokenStream& field_expr) {
  return wrap_serialize_with(params, serialize_with, {&field_ty},
                             {field_expr});
}

syntax::TokenStream wrap_serialize_variant_with(
    const Parameters& params, const syntax::ExprPath& serialize_with,
    const internals::ast::Variant& variant) {
  // Holds the addresses of the variant's own types, not copies. A variant without fields leaves
  // the list empty.
  syntax::List<const syntax::Type*> field_tys;
  field_tys.reserve(variant.fields.size());
  for (const internals::ast::Field& field : variant.fields) {
    field_tys.push_back(&field.ty);
  }
  return wrap_serialize_with(params, serialize_with, field_tys,
                             field_bindings(variant.fields));
}

}  // namespace ser
