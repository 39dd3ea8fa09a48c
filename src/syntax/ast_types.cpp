// Constructors, copies, moves and destructors of the type nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Gives the type nodes and their parts value semantics, and lets each form of type be wrapped in a
// Type. Abi, BareFnArg and BareVariadic are not forms themselves: no constructor of Type takes
// them. The other concrete nodes are filled in and then moved into the `node` of a Type, whose
// held form tells what kind of type it is.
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

Type::Type() = default;
// Each constructor takes its form by value, so a caller can give up a node with std::move or pass
// an lvalue and keep its own copy. The second move, into `node`, avoids copying the parameter.
Type::Type(TypeVerbatim form) : node(std::move(form)) {}
Type::Type(TypeArray form) : node(std::move(form)) {}
Type::Type(TypeBareFn form) : node(std::move(form)) {}
Type::Type(TypeGroup form) : node(std::move(form)) {}
Type::Type(TypeImplTrait form) : node(std::move(form)) {}
Type::Type(TypeInfer form) : node(std::move(form)) {}
Type::Type(TypeMacro form) : node(std::move(form)) {}
Type::Type(TypeNever form) : node(std::move(form)) {}
Type::Type(TypeParen form) : node(std::move(form)) {}
// type_from_path() relies on this one: it puts the path into a TypePath, then wraps that as a
// Type.
Type::Type(TypePath form) : node(std::move(form)) {}
Type::Type(TypePtr form) : node(std::move(form)) {}
Type::Type(TypeReference form) : node(std::move(form)) {}
Type::Type(TypeSlice form) : node(std::move(form)) {}
Type::Type(TypeTraitObject form) : node(std::move(form)) {}
Type::Type(TypeTuple form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Type)

}  // namespace syntax
