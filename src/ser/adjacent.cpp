// The arm bodies of adjacently tagged variants: a struct named after the
// enum holding the tag field and, unless the variant is a unit, the content
// field. Content other than a newtype's field goes through a hidden local
// struct that holds the arm's references and serializes them untagged.
#include <string_view>

#include "bound.h"
#include "private.h"
#include "ser/enum.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/edit.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;
using internals::ast::Style;
using internals::ast::Variant;

}  // namespace

// Without `serialize_with`, a unit or newtype variant returns early with a short body. Everything
// else falls through to the wrapper struct, whose inner body comes from
// serialize_untagged_content. With tag `t` and content `c`, a unit variant writes only `t`, and
// `B(u8)` writes `t` and `c`.
fragment::Fragment serialize_adjacently_tagged_variant(
    const Parameters& params, const Variant& variant,
    const internals::attr::Container& cattrs, uint32_t variant_index,
    std::string_view tag, std::string_view content) {
  const internals::name::Name& type_name = cattrs.name().serialize_name();
  const internals::name::Name& variant_name =
      variant.attrs.name().serialize_name();
  syntax::LitStr tag_lit = syntax::lit_str(tag);
  syntax::LitStr content_lit = syntax::lit_str(content);

  syntax::TokenStream tag_value;
  // Built once and spliced into whichever body is produced. It begins with `&`, so the templates
  // can pass it as a reference as it stands.
  VORNA_QUOTE(tag_value, R"(
    &_vorna::#private::ser::AdjacentlyTaggedEnumVariant {
      enum_name: #type_name,
      variant_index: #variant_index,
      variant_name: #variant_name,
    }
  )",
              {"private", private_::Private{}}, {"type_name", type_name},
              {"variant_index", syntax::lit_u32(variant_index)},
              {"variant_name", variant_name});

  // With a custom function the style no longer matters here: even a unit variant goes through the
  // wrapper and writes two fields.
  if (variant.attrs.serialize_with() == nullptr) {
    syntax::TokenStream out;
    switch (effective_style(variant)) {
      case Style::Unit:
        // The length given to `serialize_struct` equals the number of `serialize_field` calls, 1
        // here and 2 in the other bodies; change both together.
        VORNA_QUOTE(out, R"(
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, #type_name, 1)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __struct, #tag, #tag_value)?;
          _vorna::ser::SerializeStruct::end(__struct)
        )",
                    {"type_name", type_name}, {"tag", tag_lit},
                    {"tag_value", tag_value});
        return fragment::Fragment::block(std::move(out));
      case Style::Newtype: {
        const Field& field = newtype_field(variant);
        syntax::TokenStream func;
        // Only this path carries the field's span, so a compile error about a field type lacking
        // `Serialize` points at the field.
        VORNA_QUOTE_SPANNED(func, span_of::field(field),
                            "_vorna::ser::SerializeStruct::serialize_field");
        VORNA_QUOTE(out, R"(
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, #type_name, 2)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __struct, #tag, #tag_value)?;
          #func(&mut __struct, #content, #field_expr)?;
          _vorna::ser::SerializeStruct::end(__struct)
        )",
                    {"type_name", type_name}, {"tag", tag_lit},
                    {"tag_value", tag_value}, {"func", func},
                    {"content", content_lit},
                    {"field_expr", newtype_field_expr(params, field)});
        return fragment::Fragment::block(std::move(out));
      }
      case Style::Tuple:
      case Style::Struct:
        break;
    }
  }

  // The content of the other variants is their untagged form, a struct
  // variant's fields named after the variant.
  fragment::Fragment inner =
      serialize_untagged_content(params, variant, variant_name);
  // Both lists come from `variant.fields` and have to line up, since the `data` tuple is declared
  // from the types and filled from the bindings.
  syntax::List<syntax::TokenStream> bindings = field_bindings(variant.fields);
  syntax::List<syntax::TokenStream> field_tys = field_types(variant.fields);

  // Without bindings `data` is `()` and nothing would use `'__a`. Rust rejects a struct with an
  // unused lifetime parameter, so the lifetime is added only when there are references to hold.
  syntax::Generics wrapper_generics =
      bindings.empty() ? params.generics
                       : bound::with_lifetime_bound(params.generics, "'__a");
  // The declaration prints the parameters whole: a const default kept there
  // would be invalid after a parameter without one.
  syntax::Generics declared_generics =
      bound::without_any_defaults(wrapper_generics);
  // The item's own split serves the phantom field, which mentions every parameter of the item,
  // even one that no field of this variant uses and that Rust would otherwise reject as unused.
  // The wrapper's split may carry the extra `'__a`.
  syntax::SplitGenerics split = syntax::split_for_impl(params.generics);
  syntax::SplitGenerics wrapper_split = syntax::split_for_impl(wrapper_generics);

  syntax::TokenStream out;
  // A nested `fn` cannot see the arm's variables, so the references travel in `data` and are
  // unpacked under the same names, which lets `inner` be spliced in unchanged. Moving `self.data`
  // out through `&self` works because a tuple of shared references is `Copy`. The comma after each
  // element keeps a one-element tuple a tuple.
  VORNA_QUOTE(out, R"(
    #[doc(hidden)]
    struct __AdjacentlyTagged #wrapper_generics #where_clause {
      data: (#(&'__a #field_ty,)*),
      phantom: _vorna::#private::PhantomData<#this_type #ty_generics>,
    }

    #[automatically_derived]
    impl #wrapper_impl_generics _vorna::Serialize
        for __AdjacentlyTagged #wrapper_ty_generics #where_clause {
      fn serialize<__S>(&self, __serializer: __S)
          -> _vorna::#private::Result<__S::Ok, __S::Error>
      where
        __S: _vorna::Serializer,
      {
        #[allow(unused_variables)]
        let (#(#binding,)*) = self.data;
        #inner
      }
    }

    let mut __struct = _vorna::Serializer::serialize_struct(
        __serializer, #type_name, 2)?;
    _vorna::ser::SerializeStruct::serialize_field(
        &mut __struct, #tag, #tag_value)?;
    _vorna::ser::SerializeStruct::serialize_field(
        &mut __struct, #content, &__AdjacentlyTagged {
          data: (#(#binding,)*),
          phantom: _vorna::#private::PhantomData::<#this_type #ty_generics>,
        })?;
    _vorna::ser::SerializeStruct::end(__struct)
  )",
              {"wrapper_generics", declared_generics},
              {"where_clause", split.where_clause}, {"field_ty", field_tys},
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", split.ty_generics},
              {"wrapper_impl_generics", wrapper_split.impl_generics},
              {"wrapper_ty_generics", wrapper_split.ty_generics},
              {"binding", bindings},
              {"inner", fragment::Stmts{std::move(inner)}},
              {"type_name", type_name}, {"tag", tag_lit},
              {"tag_value", tag_value}, {"content", content_lit});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace ser
