// The road of one Serialize request: model, checks, parameters, body, and
// the implementation in its trait or remote form, wrapped for the runtime.
#include <utility>

#include "bound.h"
#include "deprecated.h"
#include "dummy.h"
#include "fragment.h"
#include "internals/ast.h"
#include "internals/receiver.h"
#include "pretend.h"
#include "private.h"
#include "ser/enum.h"
#include "ser/ser.h"
#include "syntax/edit.h"
#include "syntax/error.h"
#include "syntax/quote.h"
#include "this.h"

namespace ser {

namespace {

using internals::ast::Container;
using internals::ast::Style;

// The serialize side of a field's `bound`.
const internals::attr::WherePredicates* field_ser_bound(
    const internals::attr::Field& field) {
  // build_generics passes this function as a callback. A null result means the field has no
  // serialize-side bound of its own, which needs_serialize_bound also tests.
  return field.ser_bound();
}

// The serialize side of a variant's `bound`.
const internals::attr::WherePredicates* variant_ser_bound(
    const internals::attr::Variant& variant) {
  return variant.ser_bound();
}

// The bound every inferred predicate names: `_vorna::Serialize`.
syntax::Path serialize_trait_path() {
  // The first segment is the same `_vorna` name the templates print, so inferred bounds and
  // generated calls refer to one trait.
  syntax::Path path = syntax::path_from_ident(syntax::Ident::make("_vorna"));
  syntax::push_segment(path, syntax::Ident::make("Serialize"));
  return path;
}

// The implementation of `_vorna::Serialize` for the local type.
syntax::TokenStream trait_impl(const Container& cont, const Parameters& params,
                               syntax::TokenStream body,
                               const syntax::TokenStream& allowance) {
  // The bounds gathered by build_generics reach the output through these pieces: the parameters
  // after `impl`, the arguments after the type, and the where clause.
  syntax::SplitGenerics split = syntax::split_for_impl(params.generics);
  syntax::TokenStream out;
  // The receiver has to be `self`, since the body was generated with the value_var that
  // Parameters::new_ picks for a container without a remote type.
  VORNA_QUOTE(out, R"(
    #[automatically_derived]
    #allowance
    impl #impl_generics _vorna::Serialize for #ident #ty_generics #where_clause {
      fn serialize<__S>(&self, __serializer: __S)
          -> _vorna::#private::Result<__S::Ok, __S::Error>
      where
        __S: _vorna::Serializer,
      {
        #body
      }
    }
  )",
              {"allowance", allowance}, {"impl_generics", split.impl_generics},
              {"ident", cont.ident}, {"ty_generics", split.ty_generics},
              {"where_clause", split.where_clause},
              {"private", private_::Private{}}, {"body", std::move(body)});
  return out;
}

// The inherent `serialize` function of a local type that mirrors a remote
// one: the value is passed explicitly as a reference to the remote type.
syntax::TokenStream remote_impl(const Container& cont, const Parameters& params,
                                const syntax::Path& remote,
                                syntax::TokenStream body,
                                const syntax::TokenStream& allowance) {
  syntax::SplitGenerics split = syntax::split_for_impl(params.generics);
  // These tokens are placed ahead of the body because the body's last expression is the function's
  // return value, and nothing may follow it.
  syntax::TokenStream used = pretend::pretend_used(cont, params.is_packed);
  syntax::TokenStream out;
  // This is an inherent function, not a trait method, so its first parameter can be a reference to
  // another type. That parameter is named `__self` to match value_var for remote containers. The
  // local type's generic arguments are appended to the remote path, so the remote type must accept
  // the same arguments in the same order. The function takes the visibility of the local type.
  VORNA_QUOTE(out, R"(
    #[automatically_derived]
    #allowance
    impl #impl_generics #ident #ty_generics #where_clause {
      #vis fn serialize<__S>(__self: &#remote #ty_generics, __serializer: __S)
          -> _vorna::#private::Result<__S::Ok, __S::Error>
      where
        __S: _vorna::Serializer,
      {
        #used
        #body
      }
    }
  )",
              {"allowance", allowance}, {"impl_generics", split.impl_generics},
              {"ident", cont.ident}, {"ty_generics", split.ty_generics},
              {"where_clause", split.where_clause}, {"vis", cont.syntax.vis},
              {"remote", remote}, {"private", private_::Private{}},
              {"used", used}, {"body", std::move(body)});
  return out;
}

}  // namespace

Expansion expand_derive_serialize(syntax::DeriveInput& input) {
  internals::receiver::replace_receiver(input);

  internals::ctxt::Ctxt cx;
  syntax::Opt<Container> cont = Container::from_ast(
      cx, input, internals::Derive::Serialize, private_::ident());
  if (!cont) {
    syntax::Opt<syntax::Error> error = cx.check();
    if (error) return std::move(*error);
    throw syntax::InternalError(
        "internal error: entered unreachable code: a union records its error");
  }
  precondition(cx, *cont);
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    return std::move(*error);
  }
  // The context is done with here: an unchecked one is a bug in this driver.
  cx.ensure_checked();

  Parameters params = Parameters::new_(*cont);
  // The body goes in as statements, moved rather than copied.
  syntax::TokenStream body =
      fragment::into_stmts(serialize_body(*cont, params));
  syntax::TokenStream allowance = deprecated::allow_deprecated(input);

  syntax::TokenStream impl_block;
  if (const syntax::Path* remote = cont->attrs.remote()) {
    impl_block =
        remote_impl(*cont, params, *remote, std::move(body), allowance);
  } else {
    impl_block = trait_impl(*cont, params, std::move(body), allowance);
  }
  return dummy::wrap_in_const(cont->attrs.custom_vorna_path(),
                              std::move(impl_block));
}

Parameters Parameters::new_(const Container& cont) {
  Parameters params;
  params.is_remote = cont.attrs.remote() != nullptr;
  // `self` can't be a parameter of an unrelated type in Rust, so the remote form uses an ordinary
  // name. An enum body then starts with `match *__self` instead of `match *self`.
  params.value_var =
      syntax::Ident::make(params.is_remote ? "__self" : "self");
  params.this_type = this_::this_type(cont);
  params.this_value = this_::this_value(cont);
  params.is_packed = cont.attrs.is_packed();
  params.generics = build_generics(cont);
  return params;
}

// Takes the identifier of the last segment alone, without its generic arguments: a path
// `a::b::Thing<T>` gives `Thing`.
std::string Parameters::type_name() const {
  if (this_type.segments.empty()) {
    throw syntax::InternalError(
        "internal error: entered unreachable code: a path has a last segment");
  }
  return this_type.segments.back().ident.to_string();
}

// Records an error but neither throws nor stops the caller, which has to check the context
// afterwards. Ordinary containers, marked `No`, pass without a record.
void precondition(const internals::ctxt::Ctxt& cx, const Container& cont) {
  switch (cont.attrs.identifier()) {
    case internals::attr::Identifier::No:
      return;
    case internals::attr::Identifier::Field:
      cx.error_spanned_by(cont.syntax, "field identifiers cannot be serialized");
      return;
    case internals::attr::Identifier::Variant:
      cx.error_spanned_by(cont.syntax,
                          "variant identifiers cannot be serialized");
      return;
  }
}

syntax::Generics build_generics(const Container& cont) {
  // Defaults go first because Rust doesn't allow them on the parameters of an impl. Each later
  // step then adds to the result of the one before.
  syntax::Generics generics = bound::without_defaults(cont.generics);
  generics =
      bound::with_where_predicates_from_fields(cont, generics, field_ser_bound);
  generics = bound::with_where_predicates_from_variants(cont, generics,
                                                        variant_ser_bound);
  // A container-level bound replaces the inference below, while predicates already taken from
  // fields and variants stay. With a container bound of `T: Display`, no `T: Serialize` is
  // inferred in addition.
  if (const internals::attr::WherePredicates* predicates =
          cont.attrs.ser_bound()) {
    return bound::with_where_predicates(generics, *predicates);
  }
  return bound::with_bound(cont, generics, needs_serialize_bound,
                           serialize_trait_path());
}

bool needs_serialize_bound(const internals::attr::Field& field,
                           const internals::attr::Variant* variant) {
  // A field that is skipped, has its own serializer function or states its own bound gives no
  // reason to require `Serialize` of its type.
  if (field.skip_serializing() || field.serialize_with() != nullptr ||
      field.ser_bound() != nullptr) {
    return false;
  }
  // Null stands for a field of a struct, which has no variant to ask, and must be tested before
  // the dereference below. Inside a variant, the variant's attributes can also rule the bound out:
  // a plain field in a variant with serialize-with yields false.
  if (variant == nullptr) return true;
  return !variant->skip_serializing() && variant->serialize_with() == nullptr &&
         variant->ser_bound() == nullptr;
}

fragment::Fragment serialize_body(const Container& cont,
                                  const Parameters& params) {
  if (cont.attrs.transparent()) return serialize_transparent(cont, params);
  if (const syntax::Type* into = cont.attrs.type_into()) {
    return serialize_into(params, *into);
  }
  if (cont.data.is_enum()) {
    return serialize_enum(params, cont.data.variants, cont.attrs);
  }
  const syntax::List<internals::ast::Field>& fields = cont.data.fields;
  switch (cont.data.style) {
    case Style::Struct:
      return serialize_struct(params, fields, cont.attrs);
    case Style::Tuple:
      return serialize_tuple_struct(params, fields, cont.attrs);
    case Style::Newtype:
      if (fields.size() != 1) {
        throw syntax::InternalError(
            "internal error: entered unreachable code: a newtype struct has "
            "one field");
      }
      return serialize_newtype_struct(params, fields[0], cont.attrs);
    case Style::Unit:
      return serialize_unit_struct(cont.attrs);
  }
  throw syntax::InternalError("internal error: entered unreachable code");
}

syntax::Opt<syntax::Ident> mut_if(bool is_mut) {
  if (!is_mut) return {};
  return syntax::Ident::make("mut");
}

}  // namespace ser
