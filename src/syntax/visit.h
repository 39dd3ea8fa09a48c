// Walks over the syntax tree: one traversal per node group, shared by a
// read-only visitor (`Visit`) and a mutable one (`VisitMut`).
//
// Each hook `visit_x` by default calls `walk_x`, which visits the node's
// children in source order through their own hooks. A user overrides the
// hooks it cares about; inside an override it calls `walk_x(*this, node)` to
// descend, or does not call it to stop descent there. The default walks go
// everywhere: attributes, visibility paths, bounds, array lengths, const
// arguments and defaults, discriminants, and the paths of macros (never
// their tokens; a hook receives the Macro node and may read its tokens).
#ifndef VORNA_SYNTAX_VISIT_H
#define VORNA_SYNTAX_VISIT_H

#include "syntax/ast.h"

namespace syntax {

// A read-only visitor; override hooks to collect what you need.
class Visit {
 public:
  virtual ~Visit() = default;

  virtual void visit_derive_input(const DeriveInput& node);
  virtual void visit_attribute(const Attribute& node);
  virtual void visit_visibility(const Visibility& node);
  virtual void visit_generics(const Generics& node);
  virtual void visit_generic_param(const GenericParam& node);
  virtual void visit_where_predicate(const WherePredicate& node);
  virtual void visit_bound_lifetimes(const BoundLifetimes& node);
  virtual void visit_data(const Data& node);
  virtual void visit_variant(const Variant& node);
  virtual void visit_fields(const Fields& node);
  virtual void visit_field(const Field& node);
  virtual void visit_type(const Type& node);
  virtual void visit_type_path(const TypePath& node);
  virtual void visit_qself(const QSelf& node);
  virtual void visit_path(const Path& node);
  virtual void visit_path_segment(const PathSegment& node);
  virtual void visit_path_arguments(const PathArguments& node);
  virtual void visit_generic_argument(const GenericArgument& node);
  virtual void visit_return_type(const ReturnType& node);
  virtual void visit_type_param_bound(const TypeParamBound& node);
  virtual void visit_lifetime(const Lifetime& node);
  virtual void visit_macro(const Macro& node);
  virtual void visit_expr(const Expr& node);
  virtual void visit_expr_path(const ExprPath& node);
};

// The default traversals of the read-only visitor: children in source order.
void walk_derive_input(Visit& v, const DeriveInput& node);
// The meta's path, and the value of a name-value attribute.
void walk_attribute(Visit& v, const Attribute& node);
// The path of a restricted visibility.
void walk_visibility(Visit& v, const Visibility& node);
// Parameters, then the where clause's predicates.
void walk_generics(Visit& v, const Generics& node);
// Attributes; lifetime and its bounds / bounds and default type / type and
// default value.
void walk_generic_param(Visit& v, const GenericParam& node);
// Lifetime predicate: lifetime and bounds; type predicate: binder, bounded
// type, bounds.
void walk_where_predicate(Visit& v, const WherePredicate& node);
// Each bound lifetime as a generic parameter.
void walk_bound_lifetimes(Visit& v, const BoundLifetimes& node);
// Struct and union fields, or each variant.
void walk_data(Visit& v, const Data& node);
// Attributes, fields, discriminant.
void walk_variant(Visit& v, const Variant& node);
// Each field.
void walk_fields(Visit& v, const Fields& node);
// Attributes, visibility, type.
void walk_field(Visit& v, const Field& node);
// The children of each type form (a TypePath goes to visit_type_path; a
// macro to visit_macro; verbatim, infer and never have none).
void walk_type(Visit& v, const Type& node);
// The qualified self, then the path.
void walk_type_path(Visit& v, const TypePath& node);
// The self type.
void walk_qself(Visit& v, const QSelf& node);
// Each segment.
void walk_path(Visit& v, const Path& node);
// The segment's arguments.
void walk_path_segment(Visit& v, const PathSegment& node);
// Angle-bracketed: each argument; parenthesized: inputs, then the output.
void walk_path_arguments(Visit& v, const PathArguments& node);
// Lifetime, type, const expression; a binding's own generic arguments, then
// its type, value or bounds.
void walk_generic_argument(Visit& v, const GenericArgument& node);
// The returned type.
void walk_return_type(Visit& v, const ReturnType& node);
// Trait bound: binder, then path; lifetime bound: the lifetime; the rest:
// nothing.
void walk_type_param_bound(Visit& v, const TypeParamBound& node);
// Nothing (a lifetime has no children).
void walk_lifetime(Visit& v, const Lifetime& node);
// The macro's path (its tokens are not parsed).
void walk_macro(Visit& v, const Macro& node);
// The children of each expression form in source order (a path goes to
// visit_expr_path); verbatim and literals have none.
void walk_expr(Visit& v, const Expr& node);
// The qualified self, then the path.
void walk_expr_path(Visit& v, const ExprPath& node);

// A mutable visitor; override hooks to rewrite nodes in place.
class VisitMut {
 public:
  virtual ~VisitMut() = default;

  virtual void visit_derive_input(DeriveInput& node);
  virtual void visit_attribute(Attribute& node);
  virtual void visit_visibility(Visibility& node);
  virtual void visit_generics(Generics& node);
  virtual void visit_generic_param(GenericParam& node);
  virtual void visit_where_predicate(WherePredicate& node);
  virtual void visit_bound_lifetimes(BoundLifetimes& node);
  virtual void visit_data(Data& node);
  virtual void visit_variant(Variant& node);
  virtual void visit_fields(Fields& node);
  virtual void visit_field(Field& node);
  virtual void visit_type(Type& node);
  virtual void visit_type_path(TypePath& node);
  virtual void visit_qself(QSelf& node);
  virtual void visit_path(Path& node);
  virtual void visit_path_segment(PathSegment& node);
  virtual void visit_path_arguments(PathArguments& node);
  virtual void visit_generic_argument(GenericArgument& node);
  virtual void visit_return_type(ReturnType& node);
  virtual void visit_type_param_bound(TypeParamBound& node);
  virtual void visit_lifetime(Lifetime& node);
  virtual void visit_macro(Macro& node);
  virtual void visit_expr(Expr& node);
  virtual void visit_expr_path(ExprPath& node);
};

// The default traversals of the mutable visitor; the same order as above.
void walk_derive_input(VisitMut& v, DeriveInput& node);
void walk_attribute(VisitMut& v, Attribute& node);
void walk_visibility(VisitMut& v, Visibility& node);
void walk_generics(VisitMut& v, Generics& node);
void walk_generic_param(VisitMut& v, GenericParam& node);
void walk_where_predicate(VisitMut& v, WherePredicate& node);
void walk_bound_lifetimes(VisitMut& v, BoundLifetimes& node);
void walk_data(VisitMut& v, Data& node);
void walk_variant(VisitMut& v, Variant& node);
void walk_fields(VisitMut& v, Fields& node);
void walk_field(VisitMut& v, Field& node);
void walk_type(VisitMut& v, Type& node);
void walk_type_path(VisitMut& v, TypePath& node);
void walk_qself(VisitMut& v, QSelf& node);
void walk_path(VisitMut& v, Path& node);
void walk_path_segment(VisitMut& v, PathSegment& node);
void walk_path_arguments(VisitMut& v, PathArguments& node);
void walk_generic_argument(VisitMut& v, GenericArgument& node);
void walk_return_type(VisitMut& v, ReturnType& node);
void walk_type_param_bound(VisitMut& v, TypeParamBound& node);
void walk_lifetime(VisitMut& v, Lifetime& node);
void walk_macro(VisitMut& v, Macro& node);
void walk_expr(VisitMut& v, Expr& node);
void walk_expr_path(VisitMut& v, ExprPath& node);

}  // namespace syntax

#endif  // VORNA_SYNTAX_VISIT_H
