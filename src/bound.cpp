#include "bound.h"

#include <string>
#include <utility>

#include "internals/ast.h"
#include "internals/ungroup.h"
#include "syntax/edit.h"
#include "syntax/error.h"

namespace bound {

namespace {

// The walk of the selected fields' types that finds which type parameters
// they use, and which fields have an associated type of one as their type.
class FindTyParams {
 public:
  // Starts with the type parameters of `generics` and nothing found.
  explicit FindTyParams(const syntax::Generics& generics) {
    for (const syntax::GenericParam& param : generics.params) {
      if (const syntax::TypeParam* type = param.type()) {
        all_type_params_.insert(type->ident.to_string());
      }
    }
  }

  // Records a field whose whole type is `T::Assoc`, then walks its type.
  void visit_field(const internals::ast::Field& field) {
    const syntax::Type& ty = internals::ungroup(field.ty);
    if (const syntax::TypePath* path = ty.as<syntax::TypePath>()) {
      const auto& segments = path->path.segments;
      if (segments.size() >= 2 && is_type_param(segments.front().ident)) {
        associated_type_usage_.push_back(path);
      }
    }
    visit_type(field.ty);
  }

  // True when the walk found `ident` used as a type.
  bool is_relevant(const syntax::Ident& ident) const {
    return relevant_type_params_.contains(ident.to_string());
  }

  // The fields' associated types, in the order found, repeats kept.
  const syntax::List<const syntax::TypePath*>& associated_type_usage() const {
    return associated_type_usage_;
  }

 private:
  // True for the name of a type parameter of the generics.
  bool is_type_param(const syntax::Ident& ident) const {
    return all_type_params_.contains(ident.to_string());
  }

  void visit_type(const syntax::Type& ty) {
    using Kind = syntax::Type::Kind;
    switch (ty.kind()) {
      case Kind::Array:
        // The length expression is not looked at.
        visit_type(*ty.as<syntax::TypeArray>()->elem);
        return;
      case Kind::BareFn: {
        const auto& function = *ty.as<syntax::TypeBareFn>();
        for (const syntax::BareFnArg& arg : function.inputs) {
          visit_type(*arg.ty);
        }
        if (function.output) visit_type(*function.output->ty);
        return;
      }
      case Kind::Group:
        visit_type(*ty.as<syntax::TypeGroup>()->elem);
        return;
      case Kind::ImplTrait:
        for (const auto& bound : ty.as<syntax::TypeImplTrait>()->bounds) {
          visit_type_param_bound(bound);
        }
        return;
      case Kind::Paren:
        visit_type(*ty.as<syntax::TypeParen>()->elem);
        return;
      case Kind::Path: {
        const auto& path = *ty.as<syntax::TypePath>();
        if (path.qself) visit_type(*path.qself->ty);
        visit_path(path.path);
        return;
      }
      case Kind::Ptr:
        visit_type(*ty.as<syntax::TypePtr>()->elem);
        return;
      case Kind::Reference:
        // The lifetime is not looked at.
        visit_type(*ty.as<syntax::TypeReference>()->elem);
        return;
      case Kind::Slice:
        visit_type(*ty.as<syntax::TypeSlice>()->elem);
        return;
      case Kind::TraitObject:
        for (const auto& bound : ty.as<syntax::TypeTraitObject>()->bounds) {
          visit_type_param_bound(bound);
        }
        return;
      case Kind::Tuple:
        for (const syntax::Type& elem : ty.as<syntax::TypeTuple>()->elems) {
          visit_type(elem);
        }
        return;
      case Kind::Verbatim:
      case Kind::Infer:
      case Kind::Macro:
      case Kind::Never:
        // Macro tokens and unparsed types are not looked into.
        return;
    }
  }

  void visit_path(const syntax::Path& path) {
    // Nothing of a `PhantomData` path counts, its arguments included.
    if (!path.segments.empty() &&
        path.segments.back().ident == std::string_view("PhantomData")) {
      return;
    }
    if (!path.leading_colon && path.segments.size() == 1 &&
        is_type_param(path.segments.front().ident)) {
      relevant_type_params_.insert(path.segments.front().ident.to_string());
    }
    for (const syntax::PathSegment& segment : path.segments) {
      visit_path_arguments(segment.arguments);
    }
  }

  void visit_path_arguments(const syntax::PathArguments& arguments) {
    if (const syntax::AngleBracketedArgs* angle = arguments.angle()) {
      for (const syntax::GenericArgument& arg : angle->args) {
        if (const syntax::Type* ty = arg.type()) {
          visit_type(*ty);
        } else if (const syntax::AssocType* binding = arg.assoc_type()) {
          // The binding's own generic arguments are not looked at.
          visit_type(*binding->ty);
        }
        // Lifetimes, const arguments, associated const bindings and
        // constraints `Name: Bounds` name no type to bound.
      }
      return;
    }
    if (const syntax::ParenthesizedArgs* paren = arguments.paren()) {
      for (const syntax::Type& input : paren->inputs) visit_type(input);
      if (paren->output) visit_type(*paren->output->ty);
    }
  }

  void visit_type_param_bound(const syntax::TypeParamBound& bound) {
    // The binder and the `?` modifier do not matter; lifetime, precise
    // capture and unparsed bounds name no type.
    if (const syntax::TraitBound* trait = bound.trait()) {
      visit_path(trait->path);
    }
  }

  // The names of the type parameters of the generics.
  syntax::OrderedSet<std::string> all_type_params_;
  // The type parameters found used by a selected field's type.
  syntax::OrderedSet<std::string> relevant_type_params_;
  // The selected fields' types that are an associated type of a parameter.
  syntax::List<const syntax::TypePath*> associated_type_usage_;
};

// `ty: bound`, the bound a copy of the path.
syntax::WherePredicate bounded(syntax::Type ty, const syntax::Path& bound) {
  return syntax::type_predicate(std::move(ty), syntax::trait_bound(bound));
}

// Appends a copy of each predicate of `predicates`, when there are any.
void append_predicates(syntax::Generics& generics,
                       const syntax::List<syntax::WherePredicate>* predicates) {
  if (predicates == nullptr) return;
  for (const syntax::WherePredicate& predicate : *predicates) {
    syntax::push_where_predicate(generics, predicate);
  }
}

}  // namespace

syntax::Generics without_defaults(const syntax::Generics& generics) {
  syntax::Generics copy = generics;
  syntax::strip_type_param_defaults(copy);
  return copy;
}

syntax::Generics without_any_defaults(const syntax::Generics& generics) {
  syntax::Generics copy = without_defaults(generics);
  for (syntax::GenericParam& param : copy.params) {
    if (syntax::ConstParam* konst = param.const_param()) {
      konst->eq.reset();
      konst->default_value.reset();
    }
  }
  return copy;
}

syntax::Generics with_where_predicates(
    const syntax::Generics& generics,
    std::span<const syntax::WherePredicate> predicates) {
  syntax::Generics copy = generics;
  syntax::ensure_where_clause(copy);
  for (const syntax::WherePredicate& predicate : predicates) {
    syntax::push_where_predicate(copy, predicate);
  }
  return copy;
}

syntax::Generics with_where_predicates_from_fields(
    const internals::ast::Container& cont, const syntax::Generics& generics,
    FieldSelector selector) {
  syntax::Generics copy = generics;
  syntax::ensure_where_clause(copy);
  for (const internals::ast::Field* field : cont.data.all_fields()) {
    append_predicates(copy, selector(field->attrs));
  }
  return copy;
}

syntax::Generics with_where_predicates_from_variants(
    const internals::ast::Container& cont, const syntax::Generics& generics,
    VariantSelector selector) {
  syntax::Generics copy = generics;
  if (!cont.data.is_enum()) return copy;
  syntax::ensure_where_clause(copy);
  for (const internals::ast::Variant& variant : cont.data.variants) {
    append_predicates(copy, selector(variant.attrs));
  }
  return copy;
}

syntax::Generics with_bound(const internals::ast::Container& cont,
                            const syntax::Generics& generics,
                            FieldFilter filter, const syntax::Path& bound) {
  FindTyParams visitor(generics);
  if (cont.data.is_enum()) {
    for (const internals::ast::Variant& variant : cont.data.variants) {
      for (const internals::ast::Field& field : variant.fields) {
        if (filter(field.attrs, &variant.attrs)) visitor.visit_field(field);
      }
    }
  } else {
    for (const internals::ast::Field& field : cont.data.fields) {
      if (filter(field.attrs, nullptr)) visitor.visit_field(field);
    }
  }

  syntax::Generics copy = generics;
  syntax::ensure_where_clause(copy);
  for (const syntax::GenericParam& param : generics.params) {
    const syntax::TypeParam* type = param.type();
    if (type == nullptr || !visitor.is_relevant(type->ident)) continue;
    syntax::Type param_type =
        syntax::type_from_path(syntax::path_from_ident(type->ident));
    syntax::push_where_predicate(copy, bounded(std::move(param_type), bound));
  }
  for (const syntax::TypePath* path : visitor.associated_type_usage()) {
    syntax::push_where_predicate(copy, bounded(syntax::Type{*path}, bound));
  }
  return copy;
}

syntax::Generics with_self_bound(const internals::ast::Container& cont,
                                 const syntax::Generics& generics,
                                 const syntax::Path& bound) {
  syntax::Generics copy = generics;
  syntax::push_where_predicate(copy, bounded(type_of_item(cont), bound));
  return copy;
}

syntax::Generics with_lifetime_bound(const syntax::Generics& generics,
                                     std::string_view lifetime) {
  syntax::Lifetime new_lifetime = syntax::Lifetime::make(lifetime);
  syntax::Generics copy = generics;
  syntax::add_lifetime_bound_to_params(copy, new_lifetime);
  syntax::prepend_param(copy, syntax::lifetime_param(std::move(new_lifetime)));
  return copy;
}

syntax::Type type_of_item(const internals::ast::Container& cont) {
  syntax::AngleBracketedArgs args;
  args.lt = syntax::Punct::make("<");
  args.gt = syntax::Punct::make(">");
  for (const syntax::GenericParam& param : cont.generics.params) {
    syntax::GenericArgument arg;
    if (const syntax::LifetimeParam* lifetime = param.lifetime()) {
      arg = syntax::GenericArgument(lifetime->lifetime);
    } else if (const syntax::TypeParam* type = param.type()) {
      arg = syntax::GenericArgument(
          syntax::type_from_path(syntax::path_from_ident(type->ident)));
    } else {
      throw syntax::InternalError("Vorna does not support const generics yet");
    }
    args.args.push(std::move(arg));
  }

  syntax::Path path = syntax::path_from_ident(cont.ident);
  path.segments.front().arguments = syntax::PathArguments(std::move(args));
  return syntax::type_from_path(std::move(path));
}

}  // namespace bound
