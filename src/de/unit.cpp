// Unit structs, and the visitor scaffold that every visitor-based body
// shares: the hidden `__Visitor` with its phantom fields, the head of its
// Visitor implementation, and its construction.
#include <utility>

#include "de/de.h"
#include "private.h"
#include "span_of.h"
#include "syntax/quote.h"

namespace de {

// The container's own text is returned as a copy and is not combined with the default, so callers
// can build the default without checking for an override.
std::string expecting_text(const internals::attr::Container& cattrs,
                           std::string default_text) {
  if (const std::string* expecting = cattrs.expecting()) return *expecting;
  return default_text;
}

// Emits the visitor type and its implementation but no value of it. `visitor_expr` writes the
// matching struct literal, so a field added here must be added there too. `methods` must be
// complete trait methods, since they are placed directly in the `impl` body.
syntax::TokenStream visitor_scaffold(const Parameters& params,
                                     const std::string& expecting,
                                     syntax::TokenStream methods) {
  // Two sets of generics are in play. The visitor is declared with the deserializer lifetime
  // added, while the container's type keeps its own arguments, because it does not declare that
  // lifetime.
  GenericsWithDe generics = params.generics_with_de_lifetime();
  syntax::TokenStream out;
  // Rust rejects type and lifetime parameters that a struct never uses. `marker` uses the
  // container's parameters and `lifetime` uses the added one, and neither takes up space at run
  // time.
  VORNA_QUOTE(out, R"(
    #[doc(hidden)]
    struct __Visitor #de_impl_generics #where_clause {
      marker: _vorna::#private::PhantomData<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData<& #delife ()>,
    }

    #[automatically_derived]
    impl #de_impl_generics _vorna::de::Visitor<#delife>
        for __Visitor #de_ty_generics #where_clause {
      type Value = #this_type #ty_generics;

      fn expecting(&self, __formatter: &mut _vorna::#private::Formatter)
          -> _vorna::#private::fmt::Result {
        _vorna::#private::Formatter::write_str(__formatter, #expecting)
      }

      #methods
    }
  )",
              {"de_impl_generics", generics.de_impl_generics},
              {"where_clause", generics.where_clause},
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", generics.ty_generics},
              {"delife", params.de_lifetime()},
              {"de_ty_generics", generics.de_ty_generics},
              {"expecting", syntax::lit_str(expecting)},
              {"methods", std::move(methods)});
  return out;
}

// Only `marker` spells out its type, which fixes the container's arguments. The type of `lifetime`
// is left to inference from the call that receives the visitor.
syntax::TokenStream visitor_expr(const Parameters& params) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    __Visitor {
      marker: _vorna::#private::PhantomData::<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData,
    }
  )",
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", syntax::split_for_impl(params.generics).ty_generics});
  return out;
}

// Gives the path that a generated constructor starts with. A null `variant` yields the struct's
// path alone, and a variant `B` appends `::B` to it.
syntax::TokenStream construct_path(const Parameters& params,
                                   const syntax::Ident* variant) {
  syntax::TokenStream out;
  // With getters the value is first built as the local type. `into_target` tests the same flag and
  // converts it, so the two must change together or a visitor would return a type other than its
  // `Value`.
  if (params.has_getter) {
    to_tokens(params.local_ident, out);
  } else {
    to_tokens(params.this_value, out);
  }
  if (variant != nullptr) {
    VORNA_QUOTE(out, "::#variant", {"variant", *variant});
  }
  return out;
}

// Without getters the value comes back untouched. Otherwise the target type is written out in
// `Into::<...>`, so the conversion does not depend on inference at the place of use.
syntax::TokenStream into_target(const Parameters& params,
                                syntax::TokenStream value) {
  if (!params.has_getter) return value;
  syntax::TokenStream out;
  VORNA_QUOTE(out,
              "_vorna::#private::Into::<#this_type #ty_generics>::into(#value)",
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", syntax::split_for_impl(params.generics).ty_generics},
              {"value", std::move(value)});
  return out;
}

// Binds `__default` for fields that fall back to the container's default. The type is written
// `Self::Value`, so the statement only compiles inside a visitor method; `deserialize_transparent`
// has no visitor and spells the type out instead.
syntax::TokenStream let_default(const internals::attr::Container& cattrs) {
  const internals::attr::Default& default_value = cattrs.default_();
  syntax::TokenStream out;
  switch (default_value.kind) {
    // No default gives an empty stream, so callers can splice the result in unconditionally.
    case internals::attr::Default::Kind::None:
      break;
    case internals::attr::Default::Kind::Default:
      VORNA_QUOTE(out,
                  "let __default: Self::Value = "
                  "_vorna::#private::Default::default();",
                  {"private", private_::Private{}});
      break;
    case internals::attr::Default::Kind::Path:
      // The span makes a type mismatch in the call show up at the path in the attribute.
      VORNA_QUOTE_SPANNED(out, span_of::expr_path(*default_value.path),
                          "let __default: Self::Value = #path();",
                          {"path", *default_value.path});
      break;
  }
  return out;
}

}  // namespace de

namespace de::unit {

// Only `visit_unit` is supplied, so input of another shape is left to the default methods of the
// Visitor trait. No data is read, and the method just returns the struct's value.
fragment::Fragment deserialize(const Parameters& params,
                               const internals::attr::Container& cattrs) {
  std::string expecting =
      expecting_text(cattrs, "unit struct " + params.type_name());
  syntax::TokenStream methods;
  VORNA_QUOTE(methods, R"(
    #[inline]
    fn visit_unit<__E>(self) -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      _vorna::#private::Ok(#this_value)
    }
  )",
              {"private", private_::Private{}},
              {"this_value", params.this_value});

  syntax::TokenStream out = visitor_scaffold(params, expecting,
                                             std::move(methods));
  // Appended after the scaffold's items, this call is the value of the block.
  VORNA_QUOTE(out, R"(
    _vorna::Deserializer::deserialize_unit_struct(
        __deserializer, #deserialize_name, #visitor,)
  )",
              {"deserialize_name", cattrs.name().deserialize_name()},
              {"visitor", visitor_expr(params)});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace de::unit
