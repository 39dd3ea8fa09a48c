// Constructors, copies, moves and destructors of the generics, field, variant and item nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Both lines are needed once per node: this one defines the default constructor, the macro line
// the other special members.
TypeParam::TypeParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeParam)

ConstParam::ConstParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ConstParam)

#define VORNA_GENERIC_PARAM_FORMS(X) \
  X(Lifetime, LifetimeParam) \
  X(Type, TypeParam) \
  X(Const, ConstParam)
VORNA_SYNTAX_SUM_DEFINE(GenericParam, VORNA_GENERIC_PARAM_FORMS)
#undef VORNA_GENERIC_PARAM_FORMS
GenericParam::GenericParam()
    : GenericParam(Kind::Lifetime, new LifetimeParam()) {}
// The default constructor also chooses Kind::Lifetime, around an empty LifetimeParam, so a default
// GenericParam cannot be told by its kind from one built here.
GenericParam::GenericParam(LifetimeParam form)
    : GenericParam(Kind::Lifetime, new LifetimeParam(std::move(form))) {}
GenericParam::GenericParam(TypeParam form)
    : GenericParam(Kind::Type, new TypeParam(std::move(form))) {}
// Overload resolution picks the kind from the argument's type: for `const N: usize` a caller
// passes a ConstParam and gets Kind::Const without naming it.
GenericParam::GenericParam(ConstParam form)
    : GenericParam(Kind::Const, new ConstParam(std::move(form))) {}

PredicateLifetime::PredicateLifetime() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PredicateLifetime)

PredicateType::PredicateType() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PredicateType)

#define VORNA_WHERE_PREDICATE_FORMS(X) \
  X(Lifetime, PredicateLifetime) \
  X(Type, PredicateType)
VORNA_SYNTAX_SUM_DEFINE(WherePredicate, VORNA_WHERE_PREDICATE_FORMS)
#undef VORNA_WHERE_PREDICATE_FORMS
WherePredicate::WherePredicate()
    : WherePredicate(Kind::Lifetime, new PredicateLifetime()) {}
// As with GenericParam, the lifetime form doubles as the default, so the kind is meaningful only
// once a predicate has been stored.
WherePredicate::WherePredicate(PredicateLifetime form)
    : WherePredicate(Kind::Lifetime, new PredicateLifetime(std::move(form))) {}
WherePredicate::WherePredicate(PredicateType form)
    : WherePredicate(Kind::Type, new PredicateType(std::move(form))) {}

WhereClause::WhereClause() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(WhereClause)

Generics::Generics() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Generics)

VisRestricted::VisRestricted() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(VisRestricted)

// The visibility keeps its invisible group beside its form, so its copy and
// moves are written out here rather than by VORNA_SYNTAX_SUM_DEFINE.
void* Visibility::clone(Kind kind, const void* node) {
  // Covers more than Kind::Inherited: a moved-from visibility keeps its kind but has a null node,
  // and the casts below would dereference it.
  if (node == nullptr) return nullptr;
  // The node is an untyped pointer, so the kind is the only record of its real type. A new kind
  // that owns a node needs a case here and a matching one in destroy.
  switch (kind) {
    case Kind::Public:
      return new Ident(*static_cast<const Ident*>(node));
    case Kind::Restricted:
      return new VisRestricted(*static_cast<const VisRestricted*>(node));
    case Kind::Inherited:
      break;
  }
  return nullptr;
}
// Casts back to the real type before deleting, since deleting through `void*` would not run the
// destructor. A null node is fine for each kind, as deleting null does nothing; moved-from objects
// rely on this.
void Visibility::destroy(Kind kind, void* node) {
  switch (kind) {
    case Kind::Public:
      delete static_cast<Ident*>(node);
      return;
    case Kind::Restricted:
      delete static_cast<VisRestricted*>(node);
      return;
    case Kind::Inherited:
      return;
  }
}
// Inherited is the one kind that owns no node: null here is the normal state, not a missing value.
Visibility::Visibility() : Visibility(Kind::Inherited, nullptr) {}
Visibility::Visibility(Ident form)
    : Visibility(Kind::Public, new Ident(std::move(form))) {}
Visibility::Visibility(VisRestricted form)
    : Visibility(Kind::Restricted, new VisRestricted(std::move(form))) {}
// Clones the node, so two visibilities never own the same one and each destructor can delete its
// own.
Visibility::Visibility(const Visibility& other)
    : group(other.group),
      kind_(other.kind_),
      node_(clone(other.kind_, other.node_)) {}
// Takes over the node without allocating, which lets it be noexcept. The source keeps its kind_,
// so after a move from a Public one the kind still reads Public although the node is gone.
Visibility::Visibility(Visibility&& other) noexcept
    : group(std::move(other.group)), kind_(other.kind_), node_(other.node_) {
  // Without this both destructors would delete the same node.
  other.node_ = nullptr;
}
Visibility& Visibility::operator=(const Visibility& other) {
  if (this != &other) {
    // Cloned before the old node is destroyed: if the allocation throws, kind_ and node_ still
    // describe a live node.
    void* copy = clone(other.kind_, other.node_);
    destroy(kind_, node_);
    kind_ = other.kind_;
    node_ = copy;
    group = other.group;
  }
  return *this;
}
Visibility& Visibility::operator=(Visibility&& other) noexcept {
  // Needed for correctness here: on self-assignment, destroy would free the very node that is
  // about to be taken over.
  if (this != &other) {
    destroy(kind_, node_);
    kind_ = other.kind_;
    node_ = other.node_;
    // Ownership has passed to this object; the source's destructor now finds null and deletes
    // nothing.
    other.node_ = nullptr;
    group = std::move(other.group);
  }
  return *this;
}
Visibility::~Visibility() { destroy(kind_, node_); }

Field::Field() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Field)

FieldsNamed::FieldsNamed() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(FieldsNamed)

FieldsUnnamed::FieldsUnnamed() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(FieldsUnnamed)

#define VORNA_FIELDS_FORMS(X) \
  X(Named, FieldsNamed) \
  X(Unnamed, FieldsUnnamed)
VORNA_SYNTAX_SUM_DEFINE(Fields, VORNA_FIELDS_FORMS)
#undef VORNA_FIELDS_FORMS
Fields::Fields() : Fields(Kind::Unit, nullptr) {}
// Fields with names, as in `struct A { x: u8 }`. The default is Kind::Unit with a null node, and
// Unit has no entry in VORNA_FIELDS_FORMS because there is no node type to list for it.
Fields::Fields(FieldsNamed form)
    : Fields(Kind::Named, new FieldsNamed(std::move(form))) {}
// Fields known by position, as in `struct A(u8, u16);`.
Fields::Fields(FieldsUnnamed form)
    : Fields(Kind::Unnamed, new FieldsUnnamed(std::move(form))) {}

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

#define VORNA_DATA_FORMS(X) \
  X(Struct, DataStruct) \
  X(Enum, DataEnum) \
  X(Union, DataUnion)
VORNA_SYNTAX_SUM_DEFINE(Data, VORNA_DATA_FORMS)
#undef VORNA_DATA_FORMS
Data::Data() : Data(Kind::Struct, new DataStruct()) {}
// Unlike Fields, Data has no kind without a node: its default is an empty DataStruct, so even a
// default-constructed Data owns an allocation.
Data::Data(DataStruct form)
    : Data(Kind::Struct, new DataStruct(std::move(form))) {}
Data::Data(DataEnum form)
    : Data(Kind::Enum, new DataEnum(std::move(form))) {}
Data::Data(DataUnion form)
    : Data(Kind::Union, new DataUnion(std::move(form))) {}

DeriveInput::DeriveInput() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(DeriveInput)

}  // namespace syntax
