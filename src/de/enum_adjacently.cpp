// Adjacently tagged enums: a map with a tag key naming the variant and a
// content key holding its data, in either order, or a sequence of the two.
// A seed carrying the identified variant reads the content through the
// untagged variant code.
#include <utility>

#include "de/enum.h"
#include "field_i.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::enum_adjacently {

namespace {

using internals::ast::Style;
using internals::ast::Variant;

// The value of `visit_map` when the tag was read and the map ends without
// the content: the unit variants (a skipped newtype field counting as none)
// are complete, a plain newtype variant asks the runtime for a missing
// value of its field, and every other variant is missing its content.
syntax::TokenStream content_absent(const Parameters& params,
                                   std::span<const Variant> variants,
                                   const internals::attr::Container& cattrs,
                                   const syntax::LitStr& content) {
  syntax::List<syntax::TokenStream> arms;
  bool needs_closing_arm = false;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& variant = variants[i];
    if (variant.attrs.skip_deserializing()) continue;
    syntax::TokenStream arm;
    if (effective_style(variant) == Style::Unit) {
      syntax::Opt<syntax::TokenStream> default_value =
          enum_::skipped_newtype_value(variant, cattrs);
      VORNA_QUOTE(arm, R"(
        __Field::#field_i => _vorna::#private::Ok(#this_value::#ident #default),
      )",
                  {"field_i", field_i(i)}, {"private", private_::Private{}},
                  {"this_value", params.this_value}, {"ident", variant.ident},
                  {"default", default_value});
    } else if (variant.style == Style::Newtype &&
               variant.attrs.deserialize_with() == nullptr &&
               variant.fields[0].attrs.deserialize_with() == nullptr) {
      // A type error about the field's missing value points at the variant.
      syntax::TokenStream missing_field;
      VORNA_QUOTE_SPANNED(missing_field, span_of::variant(variant),
                          "_vorna::#private::de::missing_field",
                          {"private", private_::Private{}});
      VORNA_QUOTE(arm, R"(
        __Field::#field_i => #missing_field(#content).map(#this_value::#ident),
      )",
                  {"field_i", field_i(i)},
                  {"missing_field", std::move(missing_field)},
                  {"content", content}, {"this_value", params.this_value},
                  {"ident", variant.ident});
    } else {
      // A user's function or a field list: the content cannot be absent.
      needs_closing_arm = true;
      continue;
    }
    arms.push_back(std::move(arm));
  }

  syntax::TokenStream out;
  if (arms.empty()) {
    VORNA_QUOTE(out, R"(
      _vorna::#private::Err(<__A::Error as _vorna::de::Error>::missing_field(#content))
    )",
                {"private", private_::Private{}}, {"content", content});
    return out;
  }
  syntax::Opt<syntax::TokenStream> closing_arm;
  if (needs_closing_arm) {
    closing_arm.emplace();
    VORNA_QUOTE(*closing_arm, R"(
      _ => _vorna::#private::Err(<__A::Error as _vorna::de::Error>::missing_field(#content))
    )",
                {"private", private_::Private{}}, {"content", content});
  }
  VORNA_QUOTE(out, "match __field { #(#arms)* #closing_arm }",
              {"arms", arms}, {"closing_arm", closing_arm});
  return out;
}

// The next relevant key, an optional `TagOrContentField`. Unless unknown
// fields are denied, other keys before it are read and their values
// skipped.
syntax::TokenStream relevant_key(const internals::attr::Container& cattrs,
                                 syntax::TokenStream read_key) {
  // With unknown fields denied, the key visitor chosen in `deserialize` already yields a
  // `TagOrContentField`, so the plain read has the type callers match on. Otherwise it yields the
  // three-way `TagContentOtherField`, which the loop below narrows. Both places test the same flag
  // and must keep doing so.
  if (cattrs.deny_unknown_fields()) return read_key;
  syntax::TokenStream out;
  // The loop stops right after a tag or content key, leaving that key's value unread for the
  // caller to take next. The value of any other key must be consumed before the next key is
  // requested, as map access alternates keys and values. For the keys `x`, tag, the first pass
  // discards the value of `x` and the second sets `__rk` and breaks. If the map ends first, `__rk`
  // stays `None`. The `?` returns from the enclosing `visit_map`.
  VORNA_QUOTE(out, R"(
    {
      let mut __rk : _vorna::#private::Option<_vorna::#private::de::TagOrContentField> =
          _vorna::#private::None;
      while let _vorna::#private::Some(__k) = #read_key {
        match __k {
          _vorna::#private::de::TagContentOtherField::Other => {
            let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut __map)?;
            continue;
          },
          _vorna::#private::de::TagContentOtherField::Tag => {
            __rk = _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Tag);
            break;
          }
          _vorna::#private::de::TagContentOtherField::Content => {
            __rk = _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Content);
            break;
          }
        }
      }
      __rk
    }
  )",
              {"private", private_::Private{}},
              {"read_key", std::move(read_key)});
  return out;
}

}  // namespace

fragment::Fragment deserialize(const Parameters& params,
                               std::span<const Variant> variants,
                               const internals::attr::Container& cattrs,
                               const std::string& tag,
                               const std::string& content) {
  GenericsWithDe generics = params.generics_with_de_lifetime();
  syntax::LitStr tag_lit = syntax::lit_str(tag);
  syntax::LitStr content_lit = syntax::lit_str(content);
  enum_::VariantEnum variant_enum = enum_::prepare_enum_variant_enum(variants);

  syntax::List<syntax::TokenStream> seed_arms;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& variant = variants[i];
    if (variant.attrs.skip_deserializing()) continue;
    syntax::TokenStream arm;
    VORNA_QUOTE(arm, "__Field::#field_i => #read_variant",
                {"field_i", field_i(i)},
                {"read_variant", fragment::Match{enum_untagged::deserialize_variant(
                                     params, variant, cattrs)}});
    seed_arms.push_back(std::move(arm));
  }

  syntax::TokenStream key_visitor;
  if (cattrs.deny_unknown_fields()) {
    VORNA_QUOTE(key_visitor, "_vorna::#private::de::TagOrContentFieldVisitor",
                {"private", private_::Private{}});
  } else {
    VORNA_QUOTE(key_visitor, "_vorna::#private::de::TagContentOtherFieldVisitor",
                {"private", private_::Private{}});
  }

  syntax::TokenStream read_key;
  VORNA_QUOTE(read_key, R"(
    _vorna::de::MapAccess::next_key_seed(&mut __map, #key_visitor {
      tag: #tag,
      content: #content,
    })?
  )",
              {"key_visitor", std::move(key_visitor)}, {"tag", tag_lit},
              {"content", content_lit});
  // Printed at every place that reads a key.
  syntax::TokenStream next_relevant_key = relevant_key(cattrs, std::move(read_key));

  // `enum_name` is the type's own name, not its deserialize name.
  syntax::TokenStream read_tag_value;
  VORNA_QUOTE(read_tag_value, R"(
    _vorna::de::MapAccess::next_value_seed(
        &mut __map,
        _vorna::#private::de::AdjacentlyTaggedEnumVariantSeed::<__Field> {
          enum_name: #type_name,
          variants: VARIANTS,
          fields_enum: _vorna::#private::PhantomData
        })?
  )",
              {"private", private_::Private{}},
              {"type_name", syntax::lit_str(params.type_name())});

  // After both keys: any further relevant key is a duplicate.
  syntax::TokenStream end_check;
  VORNA_QUOTE(end_check, R"(
    match #relevant_key {
      _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Tag) => {
        _vorna::#private::Err(<__A::Error as _vorna::de::Error>::duplicate_field(#tag))
      }
      _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Content) => {
        _vorna::#private::Err(<__A::Error as _vorna::de::Error>::duplicate_field(#content))
      }
      _vorna::#private::None => _vorna::#private::Ok(__ret),
    }
  )",
              {"relevant_key", next_relevant_key},
              {"private", private_::Private{}}, {"tag", tag_lit},
              {"content", content_lit});

  // The content was buffered first: it is replayed once the tag is known.
  syntax::TokenStream tag_after_content;
  if (seed_arms.empty()) {
    VORNA_QUOTE(tag_after_content, "match #read_tag_value {}",
                {"read_tag_value", read_tag_value});
  } else {
    VORNA_QUOTE(tag_after_content, R"(
      let __seed = __Seed {
        variant: #read_tag_value,
        marker: _vorna::#private::PhantomData,
        lifetime: _vorna::#private::PhantomData,
      };
      let __deserializer =
          _vorna::#private::de::ContentDeserializer::<__A::Error>::new(__content);
      let __ret = _vorna::de::DeserializeSeed::deserialize(__seed, __deserializer)?;
      #end_check
    )",
                {"read_tag_value", read_tag_value},
                {"private", private_::Private{}}, {"end_check", end_check});
  }

  syntax::TokenStream methods;
  VORNA_QUOTE(methods, R"(
    fn visit_map<__A>(self, mut __map: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::MapAccess<#delife>,
    {
      match #relevant_key {
        _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Tag) => {
          let __field = #read_tag_value;
          match #relevant_key {
            _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Tag) => {
              _vorna::#private::Err(<__A::Error as _vorna::de::Error>::duplicate_field(#tag))
            }
            _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Content) => {
              let __ret = _vorna::de::MapAccess::next_value_seed(&mut __map, __Seed {
                variant: __field,
                marker: _vorna::#private::PhantomData,
                lifetime: _vorna::#private::PhantomData,
              })?;
              #end_check
            }
            _vorna::#private::None => #content_absent
          }
        }
        _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Content) => {
          let __content = _vorna::de::MapAccess::next_value_seed(
              &mut __map, _vorna::#private::de::ContentVisitor::new())?;
          match #relevant_key {
            _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Tag) => {
              #tag_after_content
            }
            _vorna::#private::Some(_vorna::#private::de::TagOrContentField::Content) => {
              _vorna::#private::Err(<__A::Error as _vorna::de::Error>::duplicate_field(#content))
            }
            _vorna::#private::None => {
              _vorna::#private::Err(<__A::Error as _vorna::de::Error>::missing_field(#tag))
            }
          }
        }
        _vorna::#private::None => {
          _vorna::#private::Err(<__A::Error as _vorna::de::Error>::missing_field(#tag))
        }
      }
    }

    fn visit_seq<__A>(self, mut __seq: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::SeqAccess<#delife>,
    {
      match _vorna::de::SeqAccess::next_element(&mut __seq) {
        _vorna::#private::Ok(_vorna::#private::Some(__variant)) => {
          match _vorna::de::SeqAccess::next_element_seed(
              &mut __seq,
              __Seed {
                variant: __variant,
                marker: _vorna::#private::PhantomData,
                lifetime: _vorna::#private::PhantomData,
              },
          ) {
            _vorna::#private::Ok(_vorna::#private::Some(__ret)) => _vorna::#private::Ok(__ret),
            _vorna::#private::Ok(_vorna::#private::None) => {
              _vorna::#private::Err(_vorna::de::Error::invalid_length(1, &self))
            }
            _vorna::#private::Err(__err) => _vorna::#private::Err(__err),
          }
        }
        _vorna::#private::Ok(_vorna::#private::None) => {
          _vorna::#private::Err(_vorna::de::Error::invalid_length(0, &self))
        }
        _vorna::#private::Err(__err) => _vorna::#private::Err(__err),
      }
    }
  )",
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()},
              {"relevant_key", next_relevant_key},
              {"read_tag_value", read_tag_value}, {"tag", tag_lit},
              {"end_check", end_check},
              {"content_absent", content_absent(params, variants, cattrs, content_lit)},
              {"content", content_lit},
              {"tag_after_content", std::move(tag_after_content)});

  syntax::TokenStream out =
      fragment::into_stmts(std::move(variant_enum.variant_visitor.fragment));
  VORNA_QUOTE(out, R"(
    #variants_const

    #[doc(hidden)]
    struct __Seed #de_impl_generics #where_clause {
      variant: __Field,
      marker: _vorna::#private::PhantomData<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData<& #delife ()>,
    }

    #[automatically_derived]
    impl #de_impl_generics _vorna::de::DeserializeSeed<#delife>
        for __Seed #de_ty_generics #where_clause {
      type Value = #this_type #ty_generics;

      fn deserialize<__D>(self, __deserializer: __D)
          -> _vorna::#private::Result<Self::Value, __D::Error>
      where
        __D: _vorna::Deserializer<#delife>,
      {
        match self.variant {
          #(#seed_arms)*
        }
      }
    }
  )",
              {"variants_const", std::move(variant_enum.variants_const)},
              {"de_impl_generics", generics.de_impl_generics},
              {"where_clause", generics.where_clause},
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", generics.ty_generics},
              {"delife", params.de_lifetime()},
              {"de_ty_generics", generics.de_ty_generics},
              {"seed_arms", seed_arms});
  std::string expecting =
      expecting_text(cattrs, "adjacently tagged enum " + params.type_name());
  out.append(visitor_scaffold(params, expecting, std::move(methods)));
  VORNA_QUOTE(out, R"(
    #[doc(hidden)]
    const FIELDS: &'static [&'static str] = &[#tag, #content];

    _vorna::Deserializer::deserialize_struct(
        __deserializer, #deserialize_name, FIELDS, #visitor,)
  )",
              {"tag", tag_lit}, {"content", content_lit},
              {"deserialize_name", cattrs.name().deserialize_name()},
              {"visitor", visitor_expr(params)});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace de::enum_adjacently
