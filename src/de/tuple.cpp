// Tuple and newtype structs, and tuple variants: a visitor that reads the
// fields as a sequence (and, for a one-field struct, from a newtype
// wrapper), started by the dispatch call that fits where it is read.
#include <string>
#include <utility>

#include "de/de.h"
#include "private.h"
#include "span_of.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace de::tuple {

fragment::Fragment deserialize(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs, TupleMode mode) {
  if (has_flatten(fields)) {
    throw syntax::InternalError(
        "tuples and tuple variants cannot have flatten fields");
  }

  size_t field_count = 0;
  for (const internals::ast::Field& field : fields) {
    if (!field.attrs.skip_deserializing()) ++field_count;
  }

  bool is_plain = mode.kind == TupleMode::Kind::Plain;
  syntax::TokenStream type_path =
      construct_path(params, is_plain ? nullptr : mode.variant);
  std::string expecting = expecting_text(
      cattrs, is_plain ? "tuple struct " + params.type_name()
                       : "tuple variant " + params.type_name() +
                             "::" + mode.variant->to_string());
  bool is_newtype = is_plain && fields.size() == 1;

  syntax::TokenStream methods;
  if (is_newtype) {
    methods =
        deserialize_newtype_struct(type_path, params, fields.front(), cattrs);
  }
  syntax::TokenStream visitor_var;
  if (field_count > 0) {
    VORNA_QUOTE(visitor_var, "mut __seq");
  } else {
    VORNA_QUOTE(visitor_var, "_");
  }
  VORNA_QUOTE(methods, R"(
    #[inline]
    fn visit_seq<__A>(self, #visitor_var: __A)
        -> _vorna::#private::Result<Self::Value, __A::Error>
    where
      __A: _vorna::de::SeqAccess<#delife>,
    {
      #visit_seq
    }
  )",
              {"visitor_var", std::move(visitor_var)},
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()},
              {"visit_seq",
               fragment::into_stmts(deserialize_seq(type_path, params, fields,
                                                    false, cattrs,
                                                    expecting))});

  syntax::TokenStream out =
      visitor_scaffold(params, expecting, std::move(methods));
  syntax::TokenStream visitor = visitor_expr(params);
  switch (mode.kind) {
    case TupleMode::Kind::Plain:
      if (is_newtype) {
        VORNA_QUOTE(out, R"(
          _vorna::Deserializer::deserialize_newtype_struct(
              __deserializer, #deserialize_name, #visitor)
        )",
                    {"deserialize_name", cattrs.name().deserialize_name()},
                    {"visitor", std::move(visitor)});
      } else {
        VORNA_QUOTE(out, R"(
          _vorna::Deserializer::deserialize_tuple_struct(
              __deserializer, #deserialize_name, #field_count, #visitor)
        )",
                    {"deserialize_name", cattrs.name().deserialize_name()},
                    {"field_count", syntax::lit_usize(field_count)},
                    {"visitor", std::move(visitor)});
      }
      break;
    case TupleMode::Kind::ExternallyTagged:
      VORNA_QUOTE(out, R"(
        _vorna::de::VariantAccess::tuple_variant(
            __variant, #field_count, #visitor)
      )",
                  {"field_count", syntax::lit_usize(field_count)},
                  {"visitor", std::move(visitor)});
      break;
    case TupleMode::Kind::Untagged:
      VORNA_QUOTE(out, R"(
        _vorna::Deserializer::deserialize_tuple(
            __deserializer, #field_count, #visitor)
      )",
                  {"field_count", syntax::lit_usize(field_count)},
                  {"visitor", std::move(visitor)});
      break;
  }
  return fragment::Fragment::block(std::move(out));
}

// Generates the method that receives the wrapped value's own deserializer as `__e`. For `struct
// W(u32)` the body is `let __field0: u32 = <u32 as _vorna::Deserialize>::deserialize(__e)?;`
// followed by `Ok(W(__field0))`.
syntax::TokenStream deserialize_newtype_struct(
    const syntax::TokenStream& type_path, const Parameters& params,
    const internals::ast::Field& field,
    const internals::attr::Container& cattrs) {
  // A skipped field is never read into: the wrapped value is read and
  // ignored, and the field takes its missing value.
  syntax::TokenStream value;
  // The ignored read still ends in `?`, so malformed input fails even though its value is dropped.
  // `#let_default` stands before `__field0` because the missing value's expression may refer to
  // `__default`, which must be bound by then.
  if (field.attrs.skip_deserializing()) {
    VORNA_QUOTE(value, R"(
      let _ = <_vorna::de::IgnoredAny as _vorna::Deserialize>::deserialize(__e)?;
      #let_default
      let __field0: #field_ty = #missing;
    )",
                {"let_default", let_default(cattrs)}, {"field_ty", field.ty},
                {"missing", fragment::Expr{expr_is_missing(field, cattrs)}});
  } else {
    syntax::TokenStream read;
    if (const syntax::ExprPath* with = field.attrs.deserialize_with()) {
      // The call's parentheses and `?` point at the attribute.
      VORNA_QUOTE_SPANNED(read, span_of::expr_path(*with), "#path(#e)?",
                          {"path", *with},
                          {"e", syntax::Ident::make("__e")});
    } else {
      // The path points at the field, where a missing Deserialize
      // implementation is reported.
      VORNA_QUOTE_SPANNED(read, span_of::field(field),
                          "<#field_ty as _vorna::Deserialize>::deserialize",
                          {"field_ty", field.ty});
      // This appends to the path already in `read`. Quoting the call separately keeps the field's
      // span on the path alone.
      VORNA_QUOTE(read, "(__e)?");
    }
    VORNA_QUOTE(value, "let __field0: #field_ty = #read;",
                {"field_ty", field.ty}, {"read", std::move(read)});
  }

  syntax::TokenStream result;
  // `type_path` may name the local type instead of the target, so the result passes through
  // `into_target` before it is wrapped in `Ok`.
  VORNA_QUOTE(result, "#type_path(__field0)", {"type_path", type_path});

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    #[inline]
    fn visit_newtype_struct<__E>(self, __e: __E)
        -> _vorna::#private::Result<Self::Value, __E::Error>
    where
      __E: _vorna::Deserializer<#delife>,
    {
      #value
      _vorna::#private::Ok(#result)
    }
  )",
              {"private", private_::Private{}},
              {"delife", params.de_lifetime()}, {"value", std::move(value)},
              {"result", into_target(params, std::move(result))});
  return out;
}

}  // namespace de::tuple
