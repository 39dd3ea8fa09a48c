// Constructors, copies, moves and destructors of the expression and attribute nodes of the
// syntax tree, defined once here rather than inline in every source.
#include "syntax/ast.h"

#include <utility>

namespace syntax {

// Defaulting it outside the class makes this a user-provided constructor, so `new ExprBinary()`
// runs it without zeroing the object first. A plain field such as a bool or a pointer therefore
// needs its own initializer in the class; the same holds for the other nodes defaulted this way.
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

#define VORNA_EXPR_FORMS(X) \
  X(Verbatim, ExprVerbatim) \
  X(Binary, ExprBinary) \
  X(Call, ExprCall) \
  X(Cast, ExprCast) \
  X(Field, ExprField) \
  X(Group, ExprGroup) \
  X(Index, ExprIndex) \
  X(Lit, ExprLit) \
  X(Paren, ExprParen) \
  X(Path, ExprPath) \
  X(Unary, ExprUnary)
VORNA_SYNTAX_SUM_DEFINE(Expr, VORNA_EXPR_FORMS)
#undef VORNA_EXPR_FORMS
Expr::Expr() : Expr(Kind::Verbatim, new ExprVerbatim()) {}
// Takes the node by value and moves it to the heap, so passing an lvalue copies it and leaves the
// caller's node intact, while a temporary is moved from.
Expr::Expr(ExprVerbatim form)
    : Expr(Kind::Verbatim, new ExprVerbatim(std::move(form))) {}
// The Kind given here has to be the one listed beside ExprBinary in VORNA_EXPR_FORMS. A new form
// needs both an entry in that list and a constructor like this one.
Expr::Expr(ExprBinary form)
    : Expr(Kind::Binary, new ExprBinary(std::move(form))) {}
Expr::Expr(ExprCall form)
    : Expr(Kind::Call, new ExprCall(std::move(form))) {}
Expr::Expr(ExprCast form)
    : Expr(Kind::Cast, new ExprCast(std::move(form))) {}
Expr::Expr(ExprField form)
    : Expr(Kind::Field, new ExprField(std::move(form))) {}
Expr::Expr(ExprGroup form)
    : Expr(Kind::Group, new ExprGroup(std::move(form))) {}
Expr::Expr(ExprIndex form)
    : Expr(Kind::Index, new ExprIndex(std::move(form))) {}
Expr::Expr(ExprLit form)
    : Expr(Kind::Lit, new ExprLit(std::move(form))) {}
Expr::Expr(ExprParen form)
    : Expr(Kind::Paren, new ExprParen(std::move(form))) {}
Expr::Expr(ExprPath form)
    : Expr(Kind::Path, new ExprPath(std::move(form))) {}
Expr::Expr(ExprUnary form)
    : Expr(Kind::Unary, new ExprUnary(std::move(form))) {}

MetaList::MetaList() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(MetaList)

MetaNameValue::MetaNameValue() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(MetaNameValue)

#define VORNA_META_FORMS(X) \
  X(Path, Path) \
  X(List, MetaList) \
  X(NameValue, MetaNameValue)
VORNA_SYNTAX_SUM_DEFINE(Meta, VORNA_META_FORMS)
#undef VORNA_META_FORMS
Meta::Meta() : Meta(Kind::Path, new Path()) {}
// A bare path, as in `#[test]`. The default constructor picks this same kind with an empty Path,
// so Kind::Path alone does not show that anything was parsed.
Meta::Meta(Path form)
    : Meta(Kind::Path, new Path(std::move(form))) {}
// A path with a delimited group: `#[derive(Debug)]` has the path `derive` and the tokens `Debug`,
// which stay unparsed in the list.
Meta::Meta(MetaList form)
    : Meta(Kind::List, new MetaList(std::move(form))) {}
// A path, `=` and an expression, as in `#[path = "a.rs"]`.
Meta::Meta(MetaNameValue form)
    : Meta(Kind::NameValue, new MetaNameValue(std::move(form))) {}

Attribute::Attribute() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Attribute)

}  // namespace syntax
