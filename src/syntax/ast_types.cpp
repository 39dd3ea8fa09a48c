// Constructors, copies, moves and destructors of the type nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Defaulted outside the class, so it counts as user-provided and `new TypeArray()` does not zero
// the fields first; plain fields depend on initializers in the class.
TypeArray::TypeArray() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeArray)

Abi::Abi() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Abi)

BareFnArg::BareFnArg() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(BareFnArg)

BareVariadic::BareVariadic() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(BareVariadic)

TypeBareFn::TypeBareFn() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeBareFn)

TypeGroup::TypeGroup() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeGroup)

TypeImplTrait::TypeImplTrait() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeImplTrait)

TypeParen::TypeParen() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeParen)

TypePath::TypePath() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypePath)

TypePtr::TypePtr() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypePtr)

TypeReference::TypeReference() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeReference)

TypeSlice::TypeSlice() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeSlice)

TypeTraitObject::TypeTraitObject() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeTraitObject)

TypeTuple::TypeTuple() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeTuple)

#define VORNA_TYPE_FORMS(X) \
  X(Verbatim, TypeVerbatim) \
  X(Array, TypeArray) \
  X(BareFn, TypeBareFn) \
  X(Group, TypeGroup) \
  X(ImplTrait, TypeImplTrait) \
  X(Infer, TypeInfer) \
  X(Macro, TypeMacro) \
  X(Never, TypeNever) \
  X(Paren, TypeParen) \
  X(Path, TypePath) \
  X(Ptr, TypePtr) \
  X(Reference, TypeReference) \
  X(Slice, TypeSlice) \
  X(TraitObject, TypeTraitObject) \
  X(Tuple, TypeTuple)
VORNA_SYNTAX_SUM_DEFINE(Type, VORNA_TYPE_FORMS)
#undef VORNA_TYPE_FORMS
Type::Type() : Type(Kind::Verbatim, new TypeVerbatim()) {}
// The default constructor uses this kind too, with an empty TypeVerbatim, so a default Type has a
// node but stands for no parsed type.
Type::Type(TypeVerbatim form)
    : Type(Kind::Verbatim, new TypeVerbatim(std::move(form))) {}
// Follows the pattern of all the form constructors below: the node comes in by value, is moved
// into a heap allocation, and is handed over with its kind to the delegated constructor. If the
// allocation throws, no Type comes into being.
Type::Type(TypeArray form)
    : Type(Kind::Array, new TypeArray(std::move(form))) {}
Type::Type(TypeBareFn form)
    : Type(Kind::BareFn, new TypeBareFn(std::move(form))) {}
// Group and Paren are separate kinds, so a test for one does not match the other; code that wants
// to look through both has to check both.
Type::Type(TypeGroup form)
    : Type(Kind::Group, new TypeGroup(std::move(form))) {}
Type::Type(TypeImplTrait form)
    : Type(Kind::ImplTrait, new TypeImplTrait(std::move(form))) {}
// TypeInfer, TypeMacro, TypeNever and TypeVerbatim are in the form list but get no constructors or
// special members above, unlike the other eleven form types.
Type::Type(TypeInfer form)
    : Type(Kind::Infer, new TypeInfer(std::move(form))) {}
Type::Type(TypeMacro form)
    : Type(Kind::Macro, new TypeMacro(std::move(form))) {}
Type::Type(TypeNever form)
    : Type(Kind::Never, new TypeNever(std::move(form))) {}
Type::Type(TypeParen form)
    : Type(Kind::Paren, new TypeParen(std::move(form))) {}
// Takes a TypePath rather than a bare Path; a caller holding only a Path has to wrap it first.
Type::Type(TypePath form)
    : Type(Kind::Path, new TypePath(std::move(form))) {}
Type::Type(TypePtr form)
    : Type(Kind::Ptr, new TypePtr(std::move(form))) {}
Type::Type(TypeReference form)
    : Type(Kind::Reference, new TypeReference(std::move(form))) {}
Type::Type(TypeSlice form)
    : Type(Kind::Slice, new TypeSlice(std::move(form))) {}
Type::Type(TypeTraitObject form)
    : Type(Kind::TraitObject, new TypeTraitObject(std::move(form))) {}
// The kind must agree with the pair in VORNA_TYPE_FORMS, here Tuple with TypeTuple. Fifteen
// entries there match fifteen form constructors here, and a new form has to extend both.
Type::Type(TypeTuple form)
    : Type(Kind::Tuple, new TypeTuple(std::move(form))) {}

}  // namespace syntax
