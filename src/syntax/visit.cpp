// The traversals of the read-only and the mutable visitor. Each traversal is
// written once, as a template over the visitor and the node's constness; the
// hooks of Visit and VisitMut share their names, so one body serves both.
#include "syntax/visit.h"

namespace syntax {

namespace {

// `Attrs` is deduced as const for the read-only visitor and as mutable for the other, and `auto&`
// carries that through to the hook.
template <typename V, typename Attrs>
void walk_attrs(V& v, Attrs& attrs) {
  for (auto& attr : attrs) v.visit_attribute(attr);
}

// The templates reach child nodes through the visitor's hooks and not by calling each other's
// traversal directly, so a visitor that replaces a hook sees nested nodes too. The order here is
// attributes, visibility, generics, then the data.
template <typename V, typename N>
void walk_derive_input_t(V& v, N& node) {
  walk_attrs(v, node.attrs);
  v.visit_visibility(node.vis);
  v.visit_generics(node.generics);
  v.visit_data(node.data);
}

// The path is visited in each form, but only the name-value form has a further child, its
// expression. For a list only the path is visited.
template <typename V, typename N>
void walk_attribute_t(V& v, N& node) {
  auto& meta = node.meta;
  switch (meta.kind()) {
    case Meta::Kind::Path:
      v.visit_path(*meta.path_form());
      return;
    case Meta::Kind::List:
      v.visit_path(meta.list()->path);
      return;
    case Meta::Kind::NameValue: {
      auto& nv = *meta.name_value();
      v.visit_path(nv.path);
      v.visit_expr(nv.value);
      return;
    }
  }
}

// Only the restricted form, such as `pub(in some::path)`, has a child. For others `restricted()`
// is null and nothing is called.
template <typename V, typename N>
void walk_visibility_t(V& v, N& node) {
  if (auto* restricted = node.restricted()) {
    v.visit_path(restricted->path);
  }
}

// Parameters come before the predicates of the `where` clause, which is optional and tested first.
template <typename V, typename N>
void walk_generics_t(V& v, N& node) {
  for (auto& param : node.params) v.visit_generic_param(param);
  if (node.where_clause) {
    for (auto& predicate : node.where_clause->predicates) {
      v.visit_where_predicate(predicate);
    }
  }
}

template <typename V, typename N>
void walk_generic_param_t(V& v, N& node) {
  if (auto* lifetime = node.lifetime()) {
    walk_attrs(v, lifetime->attrs);
    v.visit_lifetime(lifetime->lifetime);
    // Bounds of a lifetime are lifetimes themselves, so they go to the same hook as the declared
    // one. For `'a: 'b + 'c` it runs three times.
    for (auto& bound : lifetime->bounds) v.visit_lifetime(bound);
    return;
  }
  if (auto* type = node.type()) {
    walk_attrs(v, type->attrs);
    for (auto& bound : type->bounds) v.visit_type_param_bound(bound);
    // One dereference opens the optional and the second the pointer inside it, which gives the
    // type itself.
    if (type->default_type) v.visit_type(**type->default_type);
    return;
  }
  // What is neither a lifetime nor a type parameter is taken to be a const parameter without a
  // further test. Another form would need its own branch above this line.
  auto* konst = node.const_param();
  walk_attrs(v, konst->attrs);
  v.visit_type(*konst->ty);
  if (konst->default_value) v.visit_expr(**konst->default_value);
}

// A predicate is either about a lifetime or about a type. In the type case the optional `for<...>`
// binder is visited first, then the bounded type, then its bounds, as in the source.
template <typename V, typename N>
void walk_where_predicate_t(V& v, N& node) {
  if (auto* lifetime = node.lifetime()) {
    v.visit_lifetime(lifetime->lifetime);
    for (auto& bound : lifetime->bounds) v.visit_lifetime(bound);
    return;
  }
  auto* type = node.type();
  if (type->lifetimes) v.visit_bound_lifetimes(*type->lifetimes);
  v.visit_type(type->bounded_ty);
  for (auto& bound : type->bounds) v.visit_type_param_bound(bound);
}

// The binder's parameters have no hook of their own, so their attributes, lifetime and bounds are
// visited from here.
template <typename V, typename N>
void walk_bound_lifetimes_t(V& v, N& node) {
  for (auto& param : node.lifetimes) {
    walk_attrs(v, param.attrs);
    v.visit_lifetime(param.lifetime);
    for (auto& bound : param.bounds) v.visit_lifetime(bound);
  }
}

// Struct fields go through `visit_fields`, while those of a union go straight to `visit_field`. A
// visitor that has to see the fields of both should therefore work in `visit_field`. What is
// neither struct nor enum is taken to be a union.
template <typename V, typename N>
void walk_data_t(V& v, N& node) {
  if (auto* s = node.struct_data()) {
    v.visit_fields(s->fields);
    return;
  }
  if (auto* e = node.enum_data()) {
    for (auto& variant : e->variants) v.visit_variant(variant);
    return;
  }
  for (auto& field : node.union_data()->fields.named) v.visit_field(field);
}

template <typename V, typename N>
void walk_variant_t(V& v, N& node) {
  walk_attrs(v, node.attrs);
  v.visit_visibility(node.vis);
  v.visit_fields(node.fields);
  // The discriminant is optional, and only its expression is visited.
  if (node.discriminant) v.visit_expr(node.discriminant->expr);
}

// `list()` is null when there are no fields to hold, as in a unit struct, and then nothing is
// visited.
template <typename V, typename N>
void walk_fields_t(V& v, N& node) {
  if (auto* list = node.list()) {
    for (auto& field : *list) v.visit_field(field);
  }
}

template <typename V, typename N>
void walk_field_t(V& v, N& node) {
  walk_attrs(v, node.attrs);
  v.visit_visibility(node.vis);
  v.visit_type(node.ty);
}

// Shared by `impl` types, trait objects and associated type constraints, which all hold the same
// kind of bound list.
template <typename V, typename Bounds>
void walk_bounds(V& v, Bounds& bounds) {
  for (auto& bound : bounds) v.visit_type_param_bound(bound);
}

template <typename V, typename N>
void walk_type_t(V& v, N& node) {
  switch (node.kind()) {
    // These kinds have no child nodes. The tokens of a verbatim type are unparsed, so a visitor is
    // not told about paths or lifetimes within them.
    case Type::Kind::Verbatim:
    case Type::Kind::Infer:
    case Type::Kind::Never:
      return;
    case Type::Kind::Array: {
      auto& n = (*node.template as<TypeArray>());
      v.visit_type(*n.elem);
      v.visit_expr(*n.len);
      return;
    }
    // The parts follow source order: binder, parameters, variadic, return type. The variadic has
    // no type, so only its attributes are visited.
    case Type::Kind::BareFn: {
      auto& n = (*node.template as<TypeBareFn>());
      if (n.lifetimes) v.visit_bound_lifetimes(*n.lifetimes);
      for (auto& arg : n.inputs) {
        walk_attrs(v, arg.attrs);
        v.visit_type(*arg.ty);
      }
      if (n.variadic) walk_attrs(v, n.variadic->attrs);
      if (n.output) v.visit_return_type(*n.output);
      return;
    }
    case Type::Kind::Group:
      v.visit_type(*(*node.template as<TypeGroup>()).elem);
      return;
    case Type::Kind::ImplTrait:
      walk_bounds(v, (*node.template as<TypeImplTrait>()).bounds);
      return;
    case Type::Kind::Macro:
      v.visit_macro((*node.template as<TypeMacro>()).mac);
      return;
    case Type::Kind::Paren:
      v.visit_type(*(*node.template as<TypeParen>()).elem);
      return;
    // Goes to a hook of its own, so a visitor can handle path types without testing the kind of
    // each type.
    case Type::Kind::Path:
      v.visit_type_path((*node.template as<TypePath>()));
      return;
    case Type::Kind::Ptr:
      v.visit_type(*(*node.template as<TypePtr>()).elem);
      return;
    case Type::Kind::Reference: {
      auto& n = (*node.template as<TypeReference>());
      if (n.lifetime) v.visit_lifetime(*n.lifetime);
      v.visit_type(*n.elem);
      return;
    }
    case Type::Kind::Slice:
      v.visit_type(*(*node.template as<TypeSlice>()).elem);
      return;
    case Type::Kind::TraitObject:
      walk_bounds(v, (*node.template as<TypeTraitObject>()).bounds);
      return;
    case Type::Kind::Tuple:
      for (auto& elem : (*node.template as<TypeTuple>()).elems)
        v.visit_type(elem);
      return;
  }
}

// Serves both path types and path expressions, which is why it relies only on the members `qself`
// and `path`. In `<T as Trait>::Item` the type `T` is visited before the path.
template <typename V, typename N>
void walk_qpath_t(V& v, N& node) {
  if (node.qself) v.visit_qself(*node.qself);
  v.visit_path(node.path);
}

template <typename V, typename N>
void walk_qself_t(V& v, N& node) {
  v.visit_type(*node.ty);
}

template <typename V, typename N>
void walk_path_t(V& v, N& node) {
  for (auto& segment : node.segments) v.visit_path_segment(segment);
}

// No hook is called for the segment's name. A visitor that needs it must take it from the segment
// in `visit_path_segment`.
template <typename V, typename N>
void walk_path_segment_t(V& v, N& node) {
  v.visit_path_arguments(node.arguments);
}

// Arguments are in angle brackets, as in `Vec<T>`, or in parentheses, as in `Fn(A) -> B`. A
// segment without arguments matches neither and is passed over.
template <typename V, typename N>
void walk_path_arguments_t(V& v, N& node) {
  if (auto* angle = node.angle()) {
    for (auto& arg : angle->args) v.visit_generic_argument(arg);
    return;
  }
  if (auto* paren = node.paren()) {
    for (auto& input : paren->inputs) v.visit_type(input);
    if (paren->output) v.visit_return_type(*paren->output);
  }
}

// Generics on an associated item are optional, as in `Item<'a> = T` against `Item = T`, so they
// are tested before use.
template <typename V, typename Angle>
void walk_binding_generics(V& v, Angle& generics) {
  if (!generics) return;
  for (auto& arg : generics->args) v.visit_generic_argument(arg);
}

// For the three associated forms the item's own generics are visited first, then what stands to
// the right: a type, an expression or the bounds.
template <typename V, typename N>
void walk_generic_argument_t(V& v, N& node) {
  switch (node.kind()) {
    case GenericArgument::Kind::Lifetime:
      v.visit_lifetime(*node.lifetime());
      return;
    case GenericArgument::Kind::Type:
      v.visit_type(*node.type());
      return;
    case GenericArgument::Kind::Const:
      v.visit_expr(*node.const_expr());
      return;
    case GenericArgument::Kind::AssocType: {
      auto* binding = node.assoc_type();
      walk_binding_generics(v, binding->generics);
      v.visit_type(*binding->ty);
      return;
    }
    case GenericArgument::Kind::AssocConst: {
      auto* binding = node.assoc_const();
      walk_binding_generics(v, binding->generics);
      v.visit_expr(*binding->value);
      return;
    }
    case GenericArgument::Kind::Constraint: {
      auto* constraint = node.constraint();
      walk_binding_generics(v, constraint->generics);
      walk_bounds(v, constraint->bounds);
      return;
    }
  }
}

template <typename V, typename N>
void walk_return_type_t(V& v, N& node) {
  v.visit_type(*node.ty);
}

// Trait bounds and lifetimes have children to visit. The other kinds, precise captures and
// verbatim bounds, match neither test and cause no call.
template <typename V, typename N>
void walk_type_param_bound_t(V& v, N& node) {
  if (auto* trait = node.trait()) {
    if (trait->lifetimes) v.visit_bound_lifetimes(*trait->lifetimes);
    v.visit_path(trait->path);
    return;
  }
  if (auto* lifetime = node.lifetime()) v.visit_lifetime(*lifetime);
}

// Only the path is visited, because the macro's arguments are kept as raw tokens and not as nodes.
template <typename V, typename N>
void walk_macro_t(V& v, N& node) {
  v.visit_path(node.path);
}

// Operands are visited in source order, as with the callee before its arguments. Literals and
// verbatim expressions are leaves.
template <typename V, typename N>
void walk_expr_t(V& v, N& node) {
  switch (node.kind()) {
    case Expr::Kind::Verbatim:
    case Expr::Kind::Lit:
      return;
    case Expr::Kind::Binary: {
      auto& n = (*node.template as<ExprBinary>());
      v.visit_expr(*n.left);
      v.visit_expr(*n.right);
      return;
    }
    case Expr::Kind::Call: {
      auto& n = (*node.template as<ExprCall>());
      v.visit_expr(*n.func);
      for (auto& arg : n.args) v.visit_expr(arg);
      return;
    }
    case Expr::Kind::Cast: {
      auto& n = (*node.template as<ExprCast>());
      v.visit_expr(*n.expr);
      v.visit_type(*n.ty);
      return;
    }
    case Expr::Kind::Field:
      v.visit_expr(*(*node.template as<ExprField>()).base);
      return;
    case Expr::Kind::Group:
      v.visit_expr(*(*node.template as<ExprGroup>()).expr);
      return;
    case Expr::Kind::Index: {
      auto& n = (*node.template as<ExprIndex>());
      v.visit_expr(*n.expr);
      v.visit_expr(*n.index);
      return;
    }
    case Expr::Kind::Paren:
      v.visit_expr(*(*node.template as<ExprParen>()).expr);
      return;
    // Uses a separate hook, which leads to the same traversal as for path types.
    case Expr::Kind::Path:
      v.visit_expr_path((*node.template as<ExprPath>()));
      return;
    case Expr::Kind::Unary:
      v.visit_expr(*(*node.template as<ExprUnary>()).expr);
      return;
  }
}

}  // namespace

// The hooks and walk functions of both visitors, generated from one list.
#define VORNA_VISIT_NODE(Name, Node, template_name)                       \
  void Visit::visit_##Name(const Node& node) { walk_##Name(*this, node); } \
  void VisitMut::visit_##Name(Node& node) { walk_##Name(*this, node); }    \
  void walk_##Name(Visit& v, const Node& node) { template_name(v, node); } \
  void walk_##Name(VisitMut& v, Node& node) { template_name(v, node); }

// Each entry defines a hook and a `walk_` function for both visitors. The default hook calls
// `walk_`, which runs the template, which calls the hooks of the children. A replaced hook that
// does not call `walk_` itself therefore leaves everything below that node unvisited. `type_path`
// and `expr_path` share one template.
VORNA_VISIT_NODE(derive_input, DeriveInput, walk_derive_input_t)
VORNA_VISIT_NODE(attribute, Attribute, walk_attribute_t)
VORNA_VISIT_NODE(visibility, Visibility, walk_visibility_t)
VORNA_VISIT_NODE(generics, Generics, walk_generics_t)
VORNA_VISIT_NODE(generic_param, GenericParam, walk_generic_param_t)
VORNA_VISIT_NODE(where_predicate, WherePredicate, walk_where_predicate_t)
VORNA_VISIT_NODE(bound_lifetimes, BoundLifetimes, walk_bound_lifetimes_t)
VORNA_VISIT_NODE(data, Data, walk_data_t)
VORNA_VISIT_NODE(variant, Variant, walk_variant_t)
VORNA_VISIT_NODE(fields, Fields, walk_fields_t)
VORNA_VISIT_NODE(field, Field, walk_field_t)
VORNA_VISIT_NODE(type, Type, walk_type_t)
VORNA_VISIT_NODE(type_path, TypePath, walk_qpath_t)
VORNA_VISIT_NODE(qself, QSelf, walk_qself_t)
VORNA_VISIT_NODE(path, Path, walk_path_t)
VORNA_VISIT_NODE(path_segment, PathSegment, walk_path_segment_t)
VORNA_VISIT_NODE(path_arguments, PathArguments, walk_path_arguments_t)
VORNA_VISIT_NODE(generic_argument, GenericArgument, walk_generic_argument_t)
VORNA_VISIT_NODE(return_type, ReturnType, walk_return_type_t)
VORNA_VISIT_NODE(type_param_bound, TypeParamBound, walk_type_param_bound_t)
VORNA_VISIT_NODE(macro, Macro, walk_macro_t)
VORNA_VISIT_NODE(expr, Expr, walk_expr_t)
VORNA_VISIT_NODE(expr_path, ExprPath, walk_qpath_t)

#undef VORNA_VISIT_NODE

// A lifetime has no children.
void Visit::visit_lifetime(const Lifetime&) {}
void VisitMut::visit_lifetime(Lifetime&) {}
// Does nothing, but lets a replaced `visit_lifetime` end with a `walk_` call like any other hook.
void walk_lifetime(Visit&, const Lifetime&) {}
void walk_lifetime(VisitMut&, Lifetime&) {}

}  // namespace syntax
