/*
 * Spells out the item's own type wherever a derive input says `Self`. replace_receiver builds that
 * type once, then walks the generics and the field types with a visitor that edits the tree in
 * place. visit_type_mut is the hub: nested types, path arguments, bounds and casts lead back to
 * it. It swaps a bare `Self` directly, while longer paths such as `Self::Item` go through
 * self_to_qself. The visitor's only state is a pointer to the self type, and each replacement is a
 * new copy made by printing, respanning and parsing it.
 */
#include "internals/receiver.h"

#include <utility>

#include "internals/respan.h"
#include "syntax/edit.h"
#include "syntax/error.h"
#include "syntax/parse.h"

namespace internals::receiver {

namespace {

// True for the identifier `Self` as written (not raw).
bool is_self_ident(const syntax::Ident& ident) {
  return !ident.raw && ident.text == "Self";
}

// True for a path that is exactly `Self`: no leading `::`, one segment and
// no arguments at all (an empty `<>` is an argument list).
bool is_bare_self(const syntax::Path& path) {
  return !path.leading_colon && path.segments.size() == 1 &&
         is_self_ident(path.segments[0].ident) &&
         path.segments[0].arguments.kind() ==
             syntax::PathArguments::Kind::None;
}

// Reads a printed type back as a type path; the self type always reads back
// since it was built as one.
syntax::TypePath read_type_path(const syntax::TokenStream& tokens) {
  syntax::Type ty = syntax::parse_all(
      tokens, syntax::Span::call_site(),
      [](syntax::ParseStream& input) { return syntax::parse_type(input); });
  // `as` gives null for another kind of type. On success `path` points into the local `ty`, so the
  // node is moved out by value before `ty` is destroyed.
  syntax::TypePath* path = ty.as<syntax::TypePath>();
  if (path == nullptr) {
    throw syntax::InternalError(
        "internal error: the self type does not read back as a type path");
  }
  return std::move(*path);
}

// The item's identifier followed by its type generics: `Foo<'a, T, N>`.
syntax::TypePath build_self_ty(const syntax::DeriveInput& input) {
  syntax::TokenStream tokens;
  to_tokens(input.ident, tokens);
  // Type generics are the parameter names without bounds or defaults: `struct Foo<T: Clone>` gives
  // `Foo<T>`, and an item without parameters gives just `Foo`.
  to_tokens(syntax::split_for_impl(input.generics).ty_generics, tokens);
  return read_type_path(tokens);
}

}  // namespace

void replace_receiver(syntax::DeriveInput& input) {
  // Built before any edit and kept in this frame, because the visitor stores only its address and
  // reads it at each replacement.
  syntax::TypePath self_ty = build_self_ty(input);
  ReplaceReceiver visitor(self_ty);
  visitor.visit_generics_mut(input.generics);
  visitor.visit_data_mut(input.data);
}

syntax::TypePath ReplaceReceiver::self_ty(syntax::Span span) const {
  syntax::TokenStream tokens;
  to_tokens(*self_ty_, tokens);
  return read_type_path(respan::respan(tokens, span));
}

void ReplaceReceiver::visit_generics_mut(syntax::Generics& generics) {
  for (syntax::GenericParam& param : generics.params) {
    // Lifetime and const parameters yield null here; they have no bounds that could name a type.
    syntax::TypeParam* type_param = param.type();
    if (type_param == nullptr) continue;
    for (syntax::TypeParamBound& bound : type_param->bounds) {
      visit_type_param_bound_mut(bound);
    }
  }
  if (!generics.where_clause) return;
  for (syntax::WherePredicate& predicate :
       generics.where_clause->predicates) {
    syntax::PredicateType* type_predicate = predicate.type();
    if (type_predicate == nullptr) continue;
    // The bounded type follows the full type rule, so `Self: Clone` becomes `Foo<T>: Clone`.
    visit_type_mut(type_predicate->bounded_ty);
    for (syntax::TypeParamBound& bound : type_predicate->bounds) {
      visit_type_param_bound_mut(bound);
    }
  }
}

void ReplaceReceiver::visit_data_mut(syntax::Data& data) {
  auto visit_fields = [this](syntax::Fields& fields) {
    syntax::Punctuated<syntax::Field, syntax::Comma>* list = fields.list();
    if (list == nullptr) return;
    for (syntax::Field& field : *list) visit_type_mut(field.ty);
  };
  if (syntax::DataStruct* data_struct = data.struct_data()) {
    visit_fields(data_struct->fields);
  } else if (syntax::DataEnum* data_enum = data.enum_data()) {
    for (syntax::Variant& variant : data_enum->variants) {
      visit_fields(variant.fields);
    }
  }
  // A union's fields are left alone.
}

void ReplaceReceiver::visit_type_mut(syntax::Type& ty) {
  if (syntax::TypePath* path = ty.as<syntax::TypePath>()) {
    // The bare form must be caught here: further down, self_to_qself would give it the expression
    // spelling `Foo::<T>` instead of `Foo<T>`. With a qualified self, the type sits in `qself` and
    // is visited later.
    if (!path->qself && is_bare_self(path->path)) {
      // Copied first, since the assignment below destroys the node that `path` points into. The
      // new type is not entered, as it names the item and holds no `Self`.
      syntax::Span span = path->path.segments[0].ident.span;
      ty = syntax::Type(self_ty(span));
      return;
    }
  }
  visit_type_mut_impl(ty);
}

void ReplaceReceiver::visit_type_mut_impl(syntax::Type& ty) {
  using Kind = syntax::Type::Kind;
  switch (ty.kind()) {
    case Kind::Array: {
      auto& array = *ty.as<syntax::TypeArray>();
      visit_type_mut(*array.elem);
      // The length is an expression, so `[u8; Self::N]` leaves the type walk here and comes out as
      // `[u8; <Foo<T>>::N]`.
      visit_expr_mut(*array.len);
      return;
    }
    case Kind::BareFn: {
      auto& bare_fn = *ty.as<syntax::TypeBareFn>();
      for (syntax::BareFnArg& arg : bare_fn.inputs) visit_type_mut(*arg.ty);
      if (bare_fn.output) visit_return_type_mut(*bare_fn.output);
      return;
    }
    case Kind::Group:
      visit_type_mut(*ty.as<syntax::TypeGroup>()->elem);
      return;
    case Kind::Paren:
      visit_type_mut(*ty.as<syntax::TypeParen>()->elem);
      return;
    case Kind::Ptr:
      visit_type_mut(*ty.as<syntax::TypePtr>()->elem);
      return;
    case Kind::Reference:
      visit_type_mut(*ty.as<syntax::TypeReference>()->elem);
      return;
    case Kind::Slice:
      visit_type_mut(*ty.as<syntax::TypeSlice>()->elem);
      return;
    case Kind::ImplTrait:
      for (syntax::TypeParamBound& bound :
           ty.as<syntax::TypeImplTrait>()->bounds) {
        visit_type_param_bound_mut(bound);
      }
      return;
    case Kind::TraitObject:
      for (syntax::TypeParamBound& bound :
           ty.as<syntax::TypeTraitObject>()->bounds) {
        visit_type_param_bound_mut(bound);
      }
      return;
    case Kind::Tuple:
      for (syntax::Type& elem : ty.as<syntax::TypeTuple>()->elems) {
        visit_type_mut(elem);
      }
      return;
    case Kind::Path:
      visit_type_path_mut(*ty.as<syntax::TypePath>());
      return;
    case Kind::Macro:
      visit_macro_mut(ty.as<syntax::TypeMacro>()->mac);
      return;
    case Kind::Verbatim:
    case Kind::Infer:
    case Kind::Never:
      return;
  }
}

void ReplaceReceiver::visit_type_path_mut(syntax::TypePath& ty) {
  // Runs before the arguments are walked, so the rest of the path is still visited:
  // `Self::Out<Self>` first becomes `<Foo<T>>::Out<Self>`, then `<Foo<T>>::Out<Foo<T>>`.
  if (!ty.qself) self_to_qself(ty.qself, ty.path);
  visit_type_path_mut_impl(ty);
}

void ReplaceReceiver::visit_type_path_mut_impl(syntax::TypePath& ty) {
  // Covers `<Self as Trait>::Out`, where the `Self` is inside the brackets. In a qualified self
  // just built by self_to_qself this visit finds nothing to replace.
  if (ty.qself) visit_type_mut(*ty.qself->ty);
  visit_path_mut(ty.path);
}

void ReplaceReceiver::visit_expr_mut(syntax::Expr& expr) {
  using Kind = syntax::Expr::Kind;
  switch (expr.kind()) {
    case Kind::Binary: {
      auto& binary = *expr.as<syntax::ExprBinary>();
      visit_expr_mut(*binary.left);
      visit_expr_mut(*binary.right);
      return;
    }
    case Kind::Call: {
      auto& call = *expr.as<syntax::ExprCall>();
      visit_expr_mut(*call.func);
      for (syntax::Expr& arg : call.args) visit_expr_mut(arg);
      return;
    }
    case Kind::Cast: {
      auto& cast = *expr.as<syntax::ExprCast>();
      visit_expr_mut(*cast.expr);
      visit_type_mut(*cast.ty);
      return;
    }
    case Kind::Field:
      visit_expr_mut(*expr.as<syntax::ExprField>()->base);
      return;
    case Kind::Index: {
      auto& index = *expr.as<syntax::ExprIndex>();
      visit_expr_mut(*index.expr);
      visit_expr_mut(*index.index);
      return;
    }
    case Kind::Paren:
      visit_expr_mut(*expr.as<syntax::ExprParen>()->expr);
      return;
    case Kind::Path:
      visit_expr_path_mut(*expr.as<syntax::ExprPath>());
      return;
    case Kind::Unary:
      visit_expr_mut(*expr.as<syntax::ExprUnary>()->expr);
      return;
    case Kind::Verbatim:
    case Kind::Group:
    case Kind::Lit:
      // Blocks, macros, literals and the other kept forms are not entered.
      return;
  }
}

void ReplaceReceiver::visit_expr_path_mut(syntax::ExprPath& expr) {
  // No shortcut for a bare `Self` as in visit_type_mut: in an expression it has to reach
  // self_to_expr_path and become `Foo::<T>`.
  if (!expr.qself) self_to_qself(expr.qself, expr.path);
  visit_expr_path_mut_impl(expr);
}

void ReplaceReceiver::visit_expr_path_mut_impl(syntax::ExprPath& expr) {
  if (expr.qself) visit_type_mut(*expr.qself->ty);
  visit_path_mut(expr.path);
}

void ReplaceReceiver::visit_path_mut(syntax::Path& path) {
  for (syntax::PathSegment& segment : path.segments) {
    visit_path_arguments_mut(segment.arguments);
  }
}

void ReplaceReceiver::visit_path_arguments_mut(
    syntax::PathArguments& arguments) {
  if (syntax::AngleBracketedArgs* angle = arguments.angle()) {
    for (syntax::GenericArgument& arg : angle->args) {
      if (syntax::Type* ty = arg.type()) {
        visit_type_mut(*ty);
      } else if (syntax::AssocType* assoc = arg.assoc_type()) {
        // The type of a binding, so `Iterator<Item = Self>` becomes `Iterator<Item = Foo<T>>`.
        visit_type_mut(*assoc->ty);
      }
      // Lifetimes, const arguments, const bindings and constraints stay.
    }
    return;
  }
  // The `Fn(Self) -> Self` form. A segment without arguments matches neither branch and is left as
  // it is.
  if (syntax::ParenthesizedArgs* paren = arguments.paren()) {
    for (syntax::Type& input : paren->inputs) visit_type_mut(input);
    if (paren->output) visit_return_type_mut(*paren->output);
  }
}

void ReplaceReceiver::visit_return_type_mut(syntax::ReturnType& ret) {
  visit_type_mut(*ret.ty);
}

void ReplaceReceiver::visit_type_param_bound_mut(
    syntax::TypeParamBound& bound) {
  // Only the arguments of a trait bound; its path is never replaced.
  if (syntax::TraitBound* trait = bound.trait()) visit_path_mut(trait->path);
}

void ReplaceReceiver::visit_macro_mut(syntax::Macro& /*mac*/) {
  // A macro's tokens cannot be understood here; `Self` inside stays.
}

void ReplaceReceiver::self_to_qself(syntax::Opt<syntax::QSelf>& qself,
                                    syntax::Path& path) {
  // Reads the first segment without a size check, so a path without a leading `::` must have at
  // least one segment.
  if (path.leading_colon || !is_self_ident(path.segments[0].ident)) return;
  if (path.segments.size() == 1) {
    self_to_expr_path(path);
    return;
  }
  // For `Self::A::B` in `Foo<T>` there are three segments and two separators. The qualified self
  // becomes `<Foo<T>>`, the first `::` moves to the leading colon, and the front of both lists is
  // erased. That leaves `A::B` with one separator, printed as `<Foo<T>>::A::B`.
  syntax::Span span = path.segments[0].ident.span;
  syntax::QSelf new_qself;
  new_qself.lt = syntax::Punct::make("<", span);
  new_qself.ty = syntax::Type{self_ty(span)};
  // Zero, because `<Foo<T>>` has no `as Trait` part that would claim leading segments of the path.
  new_qself.position = 0;
  new_qself.gt = syntax::Punct::make(">", span);
  qself = std::move(new_qself);

  // `Self :: Rest` becomes `:: Rest` after the qualified self, the `::`
  // keeping its own span.
  auto& values = path.segments.values_mut();
  auto& separators = path.segments.separators_mut();
  // front() on an empty list is undefined, so this check must come before the move.
  if (separators.empty()) {
    throw syntax::InternalError(
        "internal error: a path of several segments without `::`");
  }
  path.leading_colon = std::move(separators.front());
  separators.erase(separators.begin());
  values.erase(values.begin());
}

void ReplaceReceiver::self_to_expr_path(syntax::Path& path) {
  syntax::Span span = path.segments[0].ident.span;
  // Overwrites the whole path, so the span has to be read first, and further segments would be
  // lost.
  path = self_ty(span).path;
  for (syntax::PathSegment& segment : path.segments) {
    syntax::AngleBracketedArgs* angle = segment.arguments.angle();
    // In an expression the `<` of `Foo<T>` would read as less-than, hence `Foo::<T>`. Segments
    // without arguments need no `::`, and one already present is kept.
    if (angle == nullptr || angle->args.empty() || angle->colon2) continue;
    angle->colon2 = syntax::Punct::make("::");
  }
}

}  // namespace internals::receiver
