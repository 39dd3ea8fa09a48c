// The statements of tuple and struct variants inside their match arms,
// framed by the enum's representation, and the map form of struct variants
// with a flattened field.

#include "bound.h"
#include "field_i.h"
#include "private.h"
#include "ser/enum.h"
#include "syntax/containers.h"
#include "syntax/edit.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace ser {

namespace {

using internals::ast::Field;

// The start term `0` of a variant's field count.
syntax::TokenStream zero() {
  syntax::TokenStream out;
  VORNA_QUOTE(out, "0");
  return out;
}

}  // namespace

fragment::Fragment serialize_tuple_variant(TupleVariantContext context,
                                           const Parameters& params,
                                           const syntax::List<Field>& fields) {
  TupleTrait trait = context.kind == TupleVariantContext::Kind::ExternallyTagged
                         ? TupleTrait::SerializeTupleVariant
                         : TupleTrait::SerializeTuple;
  syntax::List<syntax::TokenStream> stmts =
      serialize_tuple_struct_visitor(fields, params, true, trait);
  syntax::Opt<syntax::Ident> let_mut = mut_if(has_serialized_field(fields));
  // The bindings already are references: the predicate takes them as they
  // are.
  syntax::TokenStream len = field_count(zero(), fields, [](size_t i) {
    syntax::TokenStream binding;
    to_tokens(de::field_i(i), binding);
    return binding;
  });

  syntax::TokenStream out;
  switch (context.kind) {
    case TupleVariantContext::Kind::ExternallyTagged:
      VORNA_QUOTE(out, R"(
        let #let_mut __vorna_state = _vorna::Serializer::serialize_tuple_variant(
            __serializer, #type_name, #variant_index, #variant_name, #len)?;
        #(#stmts)*
        _vorna::ser::SerializeTupleVariant::end(__vorna_state)
      )",
                  {"let_mut", let_mut}, {"type_name", *context.type_name},
                  {"variant_index", syntax::lit_u32(context.variant_index)},
                  {"variant_name", *context.variant_name}, {"len", len},
                  {"stmts", stmts});
      break;
    case TupleVariantContext::Kind::Untagged:
      VORNA_QUOTE(out, R"(
        let #let_mut __vorna_state = _vorna::Serializer::serialize_tuple(
            __serializer, #len)?;
        #(#stmts)*
        _vorna::ser::SerializeTuple::end(__vorna_state)
      )",
                  {"let_mut", let_mut}, {"len", len}, {"stmts", stmts});
      break;
  }
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment serialize_struct_variant(StructVariantContext context,
                                            const Parameters& params,
                                            const syntax::List<Field>& fields,
                                            const internals::name::Name& name) {
  for (const Field& field : fields) {
    if (field.attrs.flatten()) {
      return serialize_struct_variant_with_flatten(context, params, fields,
                                                   name);
    }
  }

  StructTrait trait =
      context.kind == StructVariantContext::Kind::ExternallyTagged
          ? StructTrait::SerializeStructVariant
          : StructTrait::SerializeStruct;
  syntax::List<syntax::TokenStream> stmts =
      serialize_struct_visitor(fields, params, true, trait);
  syntax::Opt<syntax::Ident> let_mut = mut_if(has_serialized_field(fields));
  syntax::TokenStream len = field_count(zero(), fields, [&fields](size_t i) {
    syntax::TokenStream member;
    to_tokens(fields[i].member, member);
    return member;
  });

  syntax::TokenStream out;
  switch (context.kind) {
    case StructVariantContext::Kind::ExternallyTagged:
      VORNA_QUOTE(out, R"(
        let #let_mut __vorna_state = _vorna::Serializer::serialize_struct_variant(
            __serializer, #name, #variant_index, #variant_name, #len,)?;
        #(#stmts)*
        _vorna::ser::SerializeStructVariant::end(__vorna_state)
      )",
                  {"let_mut", let_mut}, {"name", name},
                  {"variant_index", syntax::lit_u32(context.variant_index)},
                  {"variant_name", *context.variant_name}, {"len", len},
                  {"stmts", stmts});
      break;
    case StructVariantContext::Kind::InternallyTagged:
      // The tag statement always borrows the state mutably.
      VORNA_QUOTE(out, R"(
        let mut __vorna_state = _vorna::Serializer::serialize_struct(
            __serializer, #name, #len + 1,)?;
        _vorna::ser::SerializeStruct::serialize_field(
            &mut __vorna_state, #tag, #variant_name,)?;
        #(#stmts)*
        _vorna::ser::SerializeStruct::end(__vorna_state)
      )",
                  {"name", name}, {"len", len},
                  {"tag", syntax::lit_str(context.tag)},
                  {"variant_name", *context.variant_name}, {"stmts", stmts});
      break;
    case StructVariantContext::Kind::Untagged:
      VORNA_QUOTE(out, R"(
        let #let_mut __vorna_state = _vorna::Serializer::serialize_struct(
            __serializer, #name, #len,)?;
        #(#stmts)*
        _vorna::ser::SerializeStruct::end(__vorna_state)
      )",
                  {"let_mut", let_mut}, {"name", name}, {"len", len},
                  {"stmts", stmts});
      break;
  }
  return fragment::Fragment::block(std::move(out));
}

fragment::Fragment serialize_struct_variant_with_flatten(
    StructVariantContext context, const Parameters& params,
    const syntax::List<Field>& fields, const internals::name::Name& name) {
  syntax::List<syntax::TokenStream> stmts =
      serialize_struct_visitor(fields, params, true, StructTrait::SerializeMap);
  syntax::Opt<syntax::Ident> let_mut = mut_if(has_serialized_field(fields));

  syntax::TokenStream out;
  switch (context.kind) {
    case StructVariantContext::Kind::ExternallyTagged: {
      syntax::List<syntax::TokenStream> field_tys = field_types(fields);
      syntax::List<syntax::TokenStream> members = field_bindings(fields);
      syntax::Generics wrapper_generics =
          bound::with_lifetime_bound(params.generics, "'__a");
      // The declaration prints the parameters whole: a const default kept
      // there would be invalid after a parameter without one.
      syntax::Generics declared_generics =
          bound::without_any_defaults(wrapper_generics);
      syntax::SplitGenerics split = syntax::split_for_impl(params.generics);
      syntax::SplitGenerics wrapper_split =
          syntax::split_for_impl(wrapper_generics);
      VORNA_QUOTE(out, R"(
        #[doc(hidden)]
        struct __EnumFlatten #wrapper_generics #where_clause {
          data: (#(&'__a #field_ty,)*),
          phantom: _vorna::#private::PhantomData<#this_type #ty_generics>,
        }

        #[automatically_derived]
        impl #wrapper_impl_generics _vorna::Serialize
            for __EnumFlatten #wrapper_ty_generics #where_clause {
          fn serialize<__S>(&self, __serializer: __S)
              -> _vorna::#private::Result<__S::Ok, __S::Error>
          where
            __S: _vorna::Serializer,
          {
            let (#(#member,)*) = self.data;
            let #let_mut __vorna_state = _vorna::Serializer::serialize_map(
                __serializer, _vorna::#private::None)?;
            #(#stmts)*
            _vorna::ser::SerializeMap::end(__vorna_state)
          }
        }

        _vorna::Serializer::serialize_newtype_variant(
            __serializer, #name, #variant_index, #variant_name,
            &__EnumFlatten {
              data: (#(#member,)*),
              phantom: _vorna::#private::PhantomData::<#this_type #ty_generics>,
            })
      )",
                  {"wrapper_generics", declared_generics},
                  {"where_clause", split.where_clause},
                  {"field_ty", field_tys}, {"private", private_::Private{}},
                  {"this_type", params.this_type},
                  {"ty_generics", split.ty_generics},
                  {"wrapper_impl_generics", wrapper_split.impl_generics},
                  {"wrapper_ty_generics", wrapper_split.ty_generics},
                  {"member", members},
                  {"let_mut", let_mut}, {"stmts", stmts}, {"name", name},
                  {"variant_index", syntax::lit_u32(context.variant_index)},
                  {"variant_name", *context.variant_name});
      break;
    }
    case StructVariantContext::Kind::InternallyTagged:
      // The tag entry always borrows the state mutably.
      VORNA_QUOTE(out, R"(
        let mut __vorna_state = _vorna::Serializer::serialize_map(
            __serializer, _vorna::#private::None)?;
        _vorna::ser::SerializeMap::serialize_entry(
            &mut __vorna_state, #tag, #variant_name,)?;
        #(#stmts)*
        _vorna::ser::SerializeMap::end(__vorna_state)
      )",
                  {"private", private_::Private{}},
                  {"tag", syntax::lit_str(context.tag)},
                  {"variant_name", *context.variant_name}, {"stmts", stmts});
      break;
    case StructVariantContext::Kind::Untagged:
      VORNA_QUOTE(out, R"(
        let #let_mut __vorna_state = _vorna::Serializer::serialize_map(
            __serializer, _vorna::#private::None)?;
        #(#stmts)*
        _vorna::ser::SerializeMap::end(__vorna_state)
      )",
                  {"let_mut", let_mut}, {"private", private_::Private{}},
                  {"stmts", stmts});
      break;
  }
  return fragment::Fragment::block(std::move(out));
}

}  // namespace ser
