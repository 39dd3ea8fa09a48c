// The rewrite of `Self` in a derive input: every `Self` in the field types,
// generic bounds and where-predicates becomes the item's concrete type, since
// generated code lives where `Self` means something else (or nothing).
#ifndef VORNA_INTERNALS_RECEIVER_H
#define VORNA_INTERNALS_RECEIVER_H


#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::receiver {

// Rewrites `input` in place: its generics' bounds and where-predicates, then
// the type of every field. Attributes, discriminants, macros and blocks are
// left alone.
void replace_receiver(syntax::DeriveInput& input);

// The rewriting visitor of one request: walks only the places where a
// replaced `Self` is meaningful.
class ReplaceReceiver {
 public:
  // `self_ty` is the item's identifier with its type generics; it must
  // outlive the visitor.
  explicit ReplaceReceiver(const syntax::TypePath& self_ty)
      : self_ty_(&self_ty) {}

  // A copy of the self type with every token at `span`.
  syntax::TypePath self_ty(syntax::Span span) const;

  // Generic parameters' bounds, then the where-clause's predicates.
  void visit_generics_mut(syntax::Generics& generics);
  // The type of every field of a struct or of every variant.
  void visit_data_mut(syntax::Data& data);
  // The type rule: `Self` itself is replaced; other types are entered.
  void visit_type_mut(syntax::Type& ty);
  // The type rule for every form but a bare `Self` path.
  void visit_type_mut_impl(syntax::Type& ty);
  // A path type: `Self::Assoc` becomes qualified; arguments are entered.
  void visit_type_path_mut(syntax::TypePath& ty);
  // The path type rule once the bare `Self` case is excluded.
  void visit_type_path_mut_impl(syntax::TypePath& ty);
  // The expression rule: only a few expression forms are entered.
  void visit_expr_mut(syntax::Expr& expr);
  // An expression path: `Self` becomes the self type's turbofish path.
  void visit_expr_path_mut(syntax::ExprPath& expr);
  // The expression path rule.
  void visit_expr_path_mut_impl(syntax::ExprPath& expr);
  // The argument rule on every segment of `path`.
  void visit_path_mut(syntax::Path& path);
  // The types inside one segment's arguments.
  void visit_path_arguments_mut(syntax::PathArguments& arguments);
  // The returned type.
  void visit_return_type_mut(syntax::ReturnType& ret);
  // A trait bound's arguments (its path is never rewritten itself).
  void visit_type_param_bound_mut(syntax::TypeParamBound& bound);
  // Macros are left untouched.
  void visit_macro_mut(syntax::Macro& mac);

  // The path rule for a path without qualified self: `Self` alone becomes
  // the expression form, `Self::Rest` becomes `<SelfTy>::Rest`.
  void self_to_qself(syntax::Opt<syntax::QSelf>& qself, syntax::Path& path);
  // Replaces a `Self` path by the self type's path, with `::` before every
  // non-empty argument list.
  void self_to_expr_path(syntax::Path& path);

 private:
  // The item's type with its generics; not owned.
  const syntax::TypePath* self_ty_;
};

}  // namespace internals::receiver

#endif  // VORNA_INTERNALS_RECEIVER_H
