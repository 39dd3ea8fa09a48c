// Constructors, copies, moves and destructors of the expression and attribute nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Gives expression and attribute nodes value semantics: the concrete nodes are
// default-constructed, filled in field by field, then moved into the `node` of an Expr or a Meta.
// Those two are the sum types, and the form held in `node` tells which expression or attribute it
// is. The definitions share no state and run no logic beyond moving or copying members.
ExprBinary::ExprBinary() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprBinary)

ExprCall::ExprCall() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprCall)

ExprCast::ExprCast() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprCast)

ExprField::ExprField() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprField)

ExprGroup::ExprGroup() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprGroup)

ExprIndex::ExprIndex() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprIndex)

ExprParen::ExprParen() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprParen)

ExprUnary::ExprUnary() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ExprUnary)

Expr::Expr() = default;
// The argument type picks the form by overload. `form` is a named parameter and so an lvalue:
// without std::move it would be copied into `node` instead of moved.
Expr::Expr(ExprVerbatim form) : node(std::move(form)) {}
Expr::Expr(ExprBinary form) : node(std::move(form)) {}
Expr::Expr(ExprCall form) : node(std::move(form)) {}
Expr::Expr(ExprCast form) : node(std::move(form)) {}
Expr::Expr(ExprField form) : node(std::move(form)) {}
Expr::Expr(ExprGroup form) : node(std::move(form)) {}
Expr::Expr(ExprIndex form) : node(std::move(form)) {}
Expr::Expr(ExprLit form) : node(std::move(form)) {}
Expr::Expr(ExprParen form) : node(std::move(form)) {}
Expr::Expr(ExprPath form) : node(std::move(form)) {}
Expr::Expr(ExprUnary form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Expr)

MetaList::MetaList() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(MetaList)

MetaNameValue::MetaNameValue() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(MetaNameValue)

Meta::Meta() = default;
// One constructor for each shape of attribute content: a bare path as in `#[a]`, a list as in
// `#[a(b)]`, and a name with a value as in `#[a = 1]`.
Meta::Meta(Path form) : node(std::move(form)) {}
Meta::Meta(MetaList form) : node(std::move(form)) {}
Meta::Meta(MetaNameValue form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Meta)

Attribute::Attribute() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Attribute)

}  // namespace syntax
