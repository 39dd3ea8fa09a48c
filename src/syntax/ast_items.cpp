// Constructors, copies, moves and destructors of the generics, field, variant and item nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Gives the parts of a derive input value semantics, from a single generic parameter up to the
// whole DeriveInput. Concrete nodes have only defaulted members, while GenericParam,
// WherePredicate, Fields and Data are sum types that also take each of their forms by value and
// move it into `node`. Code that builds a tree fills a concrete node first and wraps it last.
TypeParam::TypeParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeParam)

ConstParam::ConstParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ConstParam)

GenericParam::GenericParam() = default;
// Edits of generics find the form again through accessors such as lifetime() and type(), whose
// result is tested as a pointer. A ConstParam matches neither, which is how those edits pass over
// it.
GenericParam::GenericParam(LifetimeParam form) : node(std::move(form)) {}
GenericParam::GenericParam(TypeParam form) : node(std::move(form)) {}
GenericParam::GenericParam(ConstParam form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(GenericParam)

PredicateLifetime::PredicateLifetime() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PredicateLifetime)

PredicateType::PredicateType() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PredicateType)

WherePredicate::WherePredicate() = default;
// type_predicate() ends here: it fills a PredicateType for, say, `T: Clone` and wraps it, so that
// it can join the predicates of a where clause.
WherePredicate::WherePredicate(PredicateLifetime form) : node(std::move(form)) {}
WherePredicate::WherePredicate(PredicateType form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(WherePredicate)

WhereClause::WhereClause() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(WhereClause)

Generics::Generics() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Generics)

VisRestricted::VisRestricted() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(VisRestricted)

Visibility::Visibility() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Visibility)

Field::Field() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Field)

FieldsNamed::FieldsNamed() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(FieldsNamed)

FieldsUnnamed::FieldsUnnamed() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(FieldsUnnamed)

Fields::Fields() = default;
// The wrapped form decides between named and unnamed fields, so no separate flag has to be kept in
// step with it.
Fields::Fields(FieldsNamed form) : node(std::move(form)) {}
Fields::Fields(FieldsUnnamed form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Fields)

Discriminant::Discriminant() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Discriminant)

Variant::Variant() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Variant)

DataStruct::DataStruct() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(DataStruct)

DataEnum::DataEnum() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(DataEnum)

DataUnion::DataUnion() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(DataUnion)

Data::Data() = default;
// As with the other sum types, a new form needs its own constructor here and a matching
// declaration in the header.
Data::Data(DataStruct form) : node(std::move(form)) {}
Data::Data(DataEnum form) : node(std::move(form)) {}
Data::Data(DataUnion form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Data)

DeriveInput::DeriveInput() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(DeriveInput)

}  // namespace syntax
