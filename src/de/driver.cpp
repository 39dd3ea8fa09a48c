// The road of one Deserialize request: model, checks, preconditions,
// parameters, body, and the implementation in its trait or remote form,
// wrapped for the runtime.
#include <utility>

#include "de/de.h"
#include "de/enum.h"
#include "deprecated.h"
#include "dummy.h"
#include "fragment.h"
#include "internals/ast.h"
#include "internals/receiver.h"
#include "internals/ungroup.h"
#include "pretend.h"
#include "private.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace de {

namespace {

using internals::ast::Container;
using internals::ast::Style;

// The implementation of `_vorna::Deserialize<#delife>` for the local type.
syntax::TokenStream de_trait_impl(const Container& cont,
                                  const Parameters& params,
                                  syntax::TokenStream body,
                                  const syntax::TokenStream& allowance) {
  // These views point into `params`, so `params` must stay alive and unmoved until the quote below
  // has printed them.
  GenericsWithDe generics = params.generics_with_de_lifetime();
  syntax::TokenStream out;
  // For a type `S<'a>` whose field borrows `'a`, the header comes out as `impl<'de: 'a, 'a>
  // _vorna::Deserialize<'de> for S<'a>`. In the Static form `#de_impl_generics` prints no `'de`
  // and `#delife` prints `'static`, so the two must come from the same `params`.
  VORNA_QUOTE(out, R"(
    #[automatically_derived]
    #allowance
    impl #de_impl_generics _vorna::Deserialize<#delife>
        for #ident #ty_generics #where_clause {
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::#private::Result<Self, __D::Error>
      where
        __D: _vorna::Deserializer<#delife>,
      {
        #body
      }
    }
  )",
              {"allowance", allowance},
              {"de_impl_generics", generics.de_impl_generics},
              {"delife", params.de_lifetime()}, {"ident", cont.ident},
              {"ty_generics", generics.ty_generics},
              {"where_clause", generics.where_clause},
              {"private", private_::Private{}}, {"body", std::move(body)});
  return out;
}

// The inherent `deserialize` function of a local type that mirrors a remote
// one: it returns the remote type.
syntax::TokenStream de_remote_impl(const Container& cont,
                                   const Parameters& params,
                                   const syntax::Path& remote,
                                   syntax::TokenStream body,
                                   const syntax::TokenStream& allowance) {
  GenericsWithDe generics = params.generics_with_de_lifetime();
  // Spliced in ahead of the body, which has to stay last because its final expression is the
  // function's return value.
  syntax::TokenStream used = pretend::pretend_used(cont, params.is_packed);
  syntax::TokenStream out;
  // No trait is named here, so the function carries the container's own visibility. The return
  // type applies the local type's generics to the remote path, so the remote type has to accept
  // the same arguments.
  VORNA_QUOTE(out, R"(
    #[automatically_derived]
    #allowance
    impl #de_impl_generics #ident #ty_generics #where_clause {
      #vis fn deserialize<__D>(__deserializer: __D)
          -> _vorna::#private::Result<#remote #ty_generics, __D::Error>
      where
        __D: _vorna::Deserializer<#delife>,
      {
        #used
        #body
      }
    }
  )",
              {"allowance", allowance},
              {"de_impl_generics", generics.de_impl_generics},
              {"ident", cont.ident}, {"ty_generics", generics.ty_generics},
              {"where_clause", generics.where_clause}, {"vis", cont.syntax.vis},
              {"private", private_::Private{}}, {"remote", remote},
              {"delife", params.de_lifetime()}, {"used", used},
              {"body", std::move(body)});
  return out;
}

}  // namespace

Expansion expand_derive_deserialize(syntax::DeriveInput& input) {
  // Must come before the model is built. Generated bodies sit partly inside the implementations of
  // helper types such as `__Visitor`, where a `Self` left over from the item would name the
  // helper.
  internals::receiver::replace_receiver(input);

  internals::ctxt::Ctxt cx;
  syntax::Opt<Container> cont = Container::from_ast(
      cx, input, internals::Derive::Deserialize, private_::ident());
  // Without a model the recorded messages are the whole answer. An empty record here breaks an
  // invariant, so it is thrown instead of returned as the user's error.
  if (!cont) {
    syntax::Opt<syntax::Error> error = cx.check();
    if (error) return std::move(*error);
    throw syntax::InternalError(
        "internal error: entered unreachable code: a union records its error");
  }
  precondition(cx, *cont);
  // `from_ast` can return a container and still have recorded errors, so this check gathers those
  // along with the precondition errors. The generators below therefore run only on a container
  // without recorded errors.
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    return std::move(*error);
  }
  // The context is done with here: an unchecked one is a bug in this driver.
  cx.ensure_checked();

  // Lives to the end of the function, since the generics views used for the body and the
  // implementation point into it.
  Parameters params = Parameters::new_(*cont);
  // The body goes in as statements, moved rather than copied.
  syntax::TokenStream body =
      fragment::into_stmts(deserialize_body(*cont, params));
  syntax::TokenStream allowance = deprecated::allow_deprecated(input);

  syntax::TokenStream impl_block;
  // The remote form yields an inherent function returning the remote type; the trait form yields
  // `Self`. Both take over the body, and only one branch runs.
  if (const syntax::Path* remote = cont->attrs.remote()) {
    impl_block =
        de_remote_impl(*cont, params, *remote, std::move(body), allowance);
  } else {
    impl_block = de_trait_impl(*cont, params, std::move(body), allowance);
  }
  return dummy::wrap_in_const(cont->attrs.custom_vorna_path(),
                              std::move(impl_block));
}

void precondition(const internals::ctxt::Ctxt& cx, const Container& cont) {
  // Neither check stops the other: both only record into `cx`, so one expansion can report both
  // faults.
  precondition_sized(cx, cont);
  precondition_no_de_lifetime(cx, cont);
}

void precondition_sized(const internals::ctxt::Ctxt& cx,
                        const Container& cont) {
  // Enums pass, and the emptiness test also guards the `back()` call below.
  if (!cont.data.is_struct() || cont.data.fields.empty()) return;
  // Rust allows an unsized type only as a struct's last field, so the earlier ones need no look.
  // Ungrouping comes first so that a slice wrapped in a group is still recognised: `[u8]` is
  // refused, `Vec<u8>` passes.
  const syntax::Type& last = internals::ungroup(cont.data.fields.back().ty);
  if (last.kind() == syntax::Type::Kind::Slice) {
    cx.error_spanned_by(cont.syntax,
                        "cannot deserialize a dynamically sized struct");
  }
}

void precondition_no_de_lifetime(const internals::ctxt::Ctxt& cx,
                                 const Container& cont) {
  // In the Static form the generated code declares no `'de` parameter, so one written by the user
  // cannot clash. The set is computed here because `Parameters` is built only after the checks
  // pass.
  if (borrowed_lifetimes(cont).is_static()) return;
  for (const syntax::GenericParam& param : cont.generics.params) {
    const syntax::LifetimeParam* lifetime = param.lifetime();
    // `lifetime()` is null for a parameter of another kind. The compared text includes the
    // apostrophe.
    if (lifetime == nullptr || lifetime->lifetime.to_string() != "'de") {
      continue;
    }
    cx.error_spanned_by(
        lifetime->lifetime,
        "cannot deserialize when there is a lifetime parameter called 'de");
    return;
  }
}

fragment::Fragment deserialize_body(const Container& cont,
                                    const Parameters& params) {
  // The order is a precedence: `transparent`, then `from`, then `try_from`. These conversions are
  // tested before the item's shape, so `from` and `try_from` replace the body of a struct and an
  // enum alike.
  if (cont.attrs.transparent()) return deserialize_transparent(cont, params);
  if (const syntax::Type* from = cont.attrs.type_from()) {
    return deserialize_from(*from);
  }
  if (const syntax::Type* try_from = cont.attrs.type_try_from()) {
    return deserialize_try_from(*try_from);
  }
  bool is_identifier =
      cont.attrs.identifier() != internals::attr::Identifier::No;
  if (cont.data.is_enum()) {
    if (is_identifier) {
      return identifier::deserialize_custom(params, cont.data.variants,
                                            cont.attrs);
    }
    return enum_::deserialize(params, cont.data.variants, cont.attrs);
  }
  // Only enums may be identifiers, and the enum branch has already returned. A struct arriving
  // here means the earlier checks let it through.
  if (is_identifier) {
    throw syntax::InternalError(
        "internal error: entered unreachable code: checked in "
        "vorna_derive_internals");
  }
  const syntax::List<internals::ast::Field>& fields = cont.data.fields;
  switch (cont.data.style) {
    case Style::Struct:
      return struct_::deserialize(params, fields, cont.attrs,
                                  struct_::StructMode::plain());
    case Style::Tuple:
    case Style::Newtype:
      return tuple::deserialize(params, fields, cont.attrs,
                                tuple::TupleMode::plain());
    case Style::Unit:
      return unit::deserialize(params, cont.attrs);
  }
  // Every listed style returns above, so this is reached only by a value outside them; throwing
  // keeps control from running off the end without a result.
  throw syntax::InternalError("internal error: entered unreachable code");
}

}  // namespace de
