// The body of `visit_map` for a struct with named fields or a struct
// variant: the keys read as `__Field` into one slot per field, unknown keys
// ignored, rejected or buffered for flattened fields, absent fields filled
// from their defaults, flattened fields read from the buffered entries, and
// the value built.
#include <cstdint>
#include <utility>

#include "de/de.h"
#include "field_i.h"
#include "private.h"
#include "span_of.h"
#include "syntax/containers.h"
#include "syntax/quote.h"

namespace de::struct_ {

namespace {

using internals::ast::Field;

// How the map body treats one field.
enum class MapFieldClass : uint8_t {
  // Read by its key into a slot.
  Kept,
  // Read from the buffered entries of unknown keys.
  Flattened,
  // Never read: built from its missing-value expression.
  Skipped,
};

// The class of `field`.
MapFieldClass map_field_class(const Field& field) {
  if (field.attrs.skip_deserializing()) return MapFieldClass::Skipped;
  if (field.attrs.flatten()) return MapFieldClass::Flattened;
  return MapFieldClass::Kept;
}

// The value a field arm reads for `field` from `__map`.
syntax::TokenStream map_read_value(const Parameters& params,
                                   const Field& field) {
  syntax::TokenStream out;
  if (const syntax::ExprPath* path = field.attrs.deserialize_with()) {
    DeserializeWith with = wrap_deserialize_field_with(params, field.ty, *path);
    VORNA_QUOTE(out, R"(
      {
        #wrapper
        match _vorna::de::MapAccess::next_value::<#wrapper_ty>(&mut __map) {
          _vorna::#private::Ok(__wrapper) => __wrapper.value,
          _vorna::#private::Err(__err) => {
            return _vorna::#private::Err(__err);
          }
        }
      }
    )",
                {"wrapper", std::move(with.wrapper)},
                {"wrapper_ty", std::move(with.wrapper_ty)},
                {"private", private_::Private{}});
    return out;
  }
  // The call's path points at the field, so that a type without
  // Deserialize is reported there.
  VORNA_QUOTE_SPANNED(out, span_of::field(field),
                      "_vorna::de::MapAccess::next_value::<#field_ty>",
                      {"field_ty", field.ty});
  VORNA_QUOTE(out, "(&mut __map)?");
  return out;
}

// The match arm of a kept field: a second occurrence of its key is an
// error, the first fills its slot.
syntax::TokenStream map_field_arm(const Parameters& params, const Field& field,
                                  const syntax::Ident& field_ident) {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    __Field::#field_ident => {
      if _vorna::#private::Option::is_some(&#field_ident) {
        return _vorna::#private::Err(
            <__A::Error as _vorna::de::Error>::duplicate_field(#field_name));
      }
      #field_ident = _vorna::#private::Some(#read_value);
    }
  )",
              {"field_ident", field_ident}, {"private", private_::Private{}},
              {"field_name", field.attrs.name().deserialize_name()},
              {"read_value", map_read_value(params, field)});
  return out;
}

// The arm for keys that name no field, or nothing when every key names one.
syntax::TokenStream map_catch_all_arm(const internals::attr::Container& cattrs,
                                      bool has_flatten) {
  syntax::TokenStream out;
  if (has_flatten) {
    VORNA_QUOTE(out, R"(
      __Field::__other(__name) => {
        __collect.push(_vorna::#private::Some((
            __name,
            _vorna::de::MapAccess::next_value_seed(
                &mut __map, _vorna::#private::de::ContentVisitor::new())?)));
      }
    )",
                {"private", private_::Private{}});
  } else if (!cattrs.deny_unknown_fields()) {
    VORNA_QUOTE(out, R"(
      _ => {
        let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
            &mut __map)?;
      }
    )");
  }
  return out;
}

// The loop over the keys, or, when `__Field` has no value at all, the one
// read that can only find the map empty.
syntax::TokenStream map_key_loop(const Parameters& params,
                                 const syntax::List<Field>& fields,
                                 const internals::attr::Container& cattrs,
                                 bool has_flatten, bool all_skipped) {
  syntax::TokenStream out;
  if (cattrs.deny_unknown_fields() && all_skipped) {
    VORNA_QUOTE(out, R"(
      _vorna::#private::Option::map(
          _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?,
          |__impossible| match __impossible {});
    )",
                {"private", private_::Private{}});
    return out;
  }
  syntax::TokenStream arms;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (map_field_class(fields[i]) != MapFieldClass::Kept) continue;
    arms.append(map_field_arm(params, fields[i], field_i(i)));
  }
  arms.append(map_catch_all_arm(cattrs, has_flatten));
  VORNA_QUOTE(out, R"(
    while let _vorna::#private::Some(__key) =
        _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
      match __key {
        #arms
      }
    }
  )",
              {"private", private_::Private{}}, {"arms", std::move(arms)});
  return out;
}

// A flattened field read from the buffered entries of unknown keys.
syntax::TokenStream map_flattened_read(const Field& field,
                                       const syntax::Ident& field_ident) {
  syntax::TokenStream flatten_fn;
  if (const syntax::ExprPath* path = field.attrs.deserialize_with()) {
    to_tokens(*path, flatten_fn);
  } else {
    VORNA_QUOTE_SPANNED(flatten_fn, span_of::field(field),
                        "_vorna::de::Deserialize::deserialize");
  }
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    let #field_ident: #field_ty = #flatten_fn(
        _vorna::#private::de::FlatMapDeserializer(
            &mut __collect, _vorna::#private::PhantomData))?;
  )",
              {"field_ident", field_ident}, {"field_ty", field.ty},
              {"flatten_fn", std::move(flatten_fn)},
              {"private", private_::Private{}});
  return out;
}

// Rejects the first buffered entry that no flattened field took. The
// iterator calls name their traits, which a module without the prelude
// does not bring into scope.
syntax::TokenStream map_leftover_check() {
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    if let _vorna::#private::Some(_vorna::#private::Some((__key, _))) =
        _vorna::#private::Iterator::next(&mut _vorna::#private::Iterator::filter(
            _vorna::#private::IntoIterator::into_iter(__collect),
            _vorna::#private::Option::is_some)) {
      if let _vorna::#private::Some(__key) =
          _vorna::#private::de::content_as_str(&__key) {
        return _vorna::#private::Err(_vorna::de::Error::custom(
            format_args!(#unknown_field_text, &__key)));
      } else {
        return _vorna::#private::Err(_vorna::de::Error::custom(
            format_args!(#unexpected_key_text)));
      }
    }
  )",
              {"private", private_::Private{}},
              {"unknown_field_text", syntax::lit_str("unknown field `{}`")},
              {"unexpected_key_text", syntax::lit_str("unexpected map key")});
  return out;
}

}  // namespace

fragment::Fragment deserialize_map(
    const syntax::TokenStream& type_path, const Parameters& params,
    const syntax::List<Field>& fields,
    const internals::attr::Container& cattrs, bool has_flatten) {
  bool all_skipped = true;
  for (const Field& field : fields) {
    if (!field.attrs.skip_deserializing()) all_skipped = false;
  }

  syntax::TokenStream out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (map_field_class(fields[i]) != MapFieldClass::Kept) continue;
    VORNA_QUOTE(out, R"(
      let mut #field_ident: _vorna::#private::Option<#field_ty> =
          _vorna::#private::None;
    )",
                {"field_ident", field_i(i)}, {"private", private_::Private{}},
                {"field_ty", fields[i].ty});
  }

  if (has_flatten) {
    VORNA_QUOTE(out, R"(
      let mut __collect = _vorna::#private::Vec::<_vorna::#private::Option<(
          _vorna::#private::de::Content,
          _vorna::#private::de::Content)>>::new();
    )",
                {"private", private_::Private{}});
  }

  out.append(map_key_loop(params, fields, cattrs, has_flatten, all_skipped));
  out.append(let_default(cattrs));

  for (size_t i = 0; i < fields.size(); ++i) {
    if (map_field_class(fields[i]) != MapFieldClass::Kept) continue;
    VORNA_QUOTE(out, R"(
      let #field_ident = match #field_ident {
        _vorna::#private::Some(#field_ident) => #field_ident,
        _vorna::#private::None => #missing_arm
      };
    )",
                {"field_ident", field_i(i)}, {"private", private_::Private{}},
                {"missing_arm",
                 fragment::Match{expr_is_missing(fields[i], cattrs)}});
  }

  for (size_t i = 0; i < fields.size(); ++i) {
    if (map_field_class(fields[i]) != MapFieldClass::Flattened) continue;
    out.append(map_flattened_read(fields[i], field_i(i)));
  }

  if (has_flatten && cattrs.deny_unknown_fields()) {
    out.append(map_leftover_check());
  }

  syntax::List<syntax::TokenStream> inits;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    syntax::TokenStream init;
    if (map_field_class(field) == MapFieldClass::Skipped) {
      VORNA_QUOTE(init, "#member: #value", {"member", field.member},
                  {"value", fragment::Expr{expr_is_missing(field, cattrs)}});
    } else {
      VORNA_QUOTE(init, "#member: #value", {"member", field.member},
                  {"value", field_i(i)});
    }
    inits.push_back(std::move(init));
  }
  syntax::TokenStream literal;
  VORNA_QUOTE(literal, "#type_path { #(#inits),* }", {"type_path", type_path},
              {"inits", inits});
  VORNA_QUOTE(out, "_vorna::#private::Ok(#construction)",
              {"private", private_::Private{}},
              {"construction", into_target(params, std::move(literal))});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace de::struct_
