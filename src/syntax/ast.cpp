// Leaves of the syntax tree, node accessors, the printers of leaves, and the
// special members of the path, generic argument and bound nodes.
#include "syntax/ast.h"

#include "syntax/error.h"

namespace syntax {

// Constructors, copies, moves and destructors of the path, generic argument
// and bound nodes (the other nodes': ast_types.cpp, ast_exprs.cpp,
// ast_items.cpp; split so that they compile in parallel).

QSelf::QSelf() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(QSelf)

AngleBracketedArgs::AngleBracketedArgs() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(AngleBracketedArgs)

ReturnType::ReturnType() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ReturnType)

ParenthesizedArgs::ParenthesizedArgs() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(ParenthesizedArgs)

PathArguments::PathArguments() = default;
PathArguments::PathArguments(AngleBracketedArgs form) : node(std::move(form)) {}
PathArguments::PathArguments(ParenthesizedArgs form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PathArguments)

PathSegment::PathSegment() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PathSegment)

Path::Path() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Path)

Constraint::Constraint() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Constraint)

GenericArgument::GenericArgument() = default;
GenericArgument::GenericArgument(Lifetime form) : node(std::move(form)) {}
GenericArgument::GenericArgument(Box<Type> form) : node(std::move(form)) {}
GenericArgument::GenericArgument(Box<Expr> form) : node(std::move(form)) {}
GenericArgument::GenericArgument(AssocType form) : node(std::move(form)) {}
GenericArgument::GenericArgument(AssocConst form) : node(std::move(form)) {}
GenericArgument::GenericArgument(Constraint form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(GenericArgument)

LifetimeParam::LifetimeParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(LifetimeParam)

BoundLifetimes::BoundLifetimes() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(BoundLifetimes)

TraitBound::TraitBound() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TraitBound)

CapturedParam::CapturedParam() = default;
CapturedParam::CapturedParam(Lifetime form) : node(std::move(form)) {}
CapturedParam::CapturedParam(Ident form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(CapturedParam)

PreciseCapture::PreciseCapture() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PreciseCapture)

TypeParamBound::TypeParamBound() = default;
TypeParamBound::TypeParamBound(TraitBound form) : node(std::move(form)) {}
TypeParamBound::TypeParamBound(Lifetime form) : node(std::move(form)) {}
TypeParamBound::TypeParamBound(PreciseCapture form) : node(std::move(form)) {}
TypeParamBound::TypeParamBound(BoundVerbatim form) : node(std::move(form)) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TypeParamBound)

Macro::Macro() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Macro)

Punct Punct::make(std::string_view op, Span span) {
  Punct p;
  p.op = std::string(op);
  for (Span& s : p.spans) s = span;
  return p;
}

void to_tokens(const Punct& punct, TokenStream& out) {
  const size_t n = punct.op.size();
  for (size_t i = 0; i < n; ++i) {
    Spacing spacing = i + 1 < n ? Spacing::Joint : punct.spacing;
    out.push_punct(punct.op[i], spacing, punct.spans[i < 3 ? i : 2]);
  }
}

Ident Ident::make(std::string_view written, Span span) {
  Ident ident;
  if (written.substr(0, 2) == "r#") {
    written.remove_prefix(2);
    ident.raw = true;
  }
  ident.text = std::string(written);
  ident.span = span;
  return ident;
}

void to_tokens(const Ident& ident, TokenStream& out) {
  out.push_name(ident.text, ident.raw, ident.span);
}

Lifetime Lifetime::make(std::string_view text, Span span) {
  if (!text.empty() && text[0] == '\'') text.remove_prefix(1);
  Lifetime lifetime;
  lifetime.apostrophe = span;
  lifetime.ident = Ident::make(text, span);
  return lifetime;
}

void to_tokens(const Lifetime& lifetime, TokenStream& out) {
  uint32_t group = 0;
  if (lifetime.group) group = open_group(out, Delimiter::None, *lifetime.group);
  out.push_punct('\'', Spacing::Joint, lifetime.apostrophe);
  to_tokens(lifetime.ident, out);
  if (lifetime.group) out.close_group(group);
}

void to_tokens(const Lit& lit, TokenStream& out) {
  out.push_literal(lit.text, lit.span);
}

void push_group(TokenStream& out, Delimiter delimiter, const DelimSpan& spans,
                const TokenStream& inner) {
  uint32_t group = open_group(out, delimiter, spans);
  out.append(inner);
  out.close_group(group);
}

uint32_t open_group(TokenStream& out, Delimiter delimiter,
                    const DelimSpan& spans) {
  return out.open_group(delimiter, spans.span, spans.open, spans.close);
}

bool PathArguments::empty() const {
  switch (kind()) {
    case Kind::None:
      return true;
    case Kind::AngleBracketed:
      return angle()->args.empty();
    case Kind::Parenthesized:
      return false;
  }
  return true;
}

bool Path::is_ident(std::string_view word) const {
  const Ident* ident = get_ident();
  return ident != nullptr && *ident == word;
}

const Ident* Path::get_ident() const {
  if (leading_colon || segments.size() != 1) return nullptr;
  const PathSegment& segment = segments[0];
  if (!segment.arguments.empty()) return nullptr;
  return &segment.ident;
}

const Type* GenericArgument::type() const {
  const Box<Type>* ty = std::get_if<Box<Type>>(&node);
  return ty ? ty->get() : nullptr;
}

Type* GenericArgument::type() {
  Box<Type>* ty = std::get_if<Box<Type>>(&node);
  return ty ? ty->get() : nullptr;
}

const Expr* GenericArgument::const_expr() const {
  const Box<Expr>* expr = std::get_if<Box<Expr>>(&node);
  return expr ? expr->get() : nullptr;
}

Expr* GenericArgument::const_expr() {
  Box<Expr>* expr = std::get_if<Box<Expr>>(&node);
  return expr ? expr->get() : nullptr;
}

const Path& Meta::path() const {
  switch (kind()) {
    case Kind::Path:
      return std::get<Path>(node);
    case Kind::List:
      return std::get<MetaList>(node).path;
    case Kind::NameValue:
      return std::get<MetaNameValue>(node).path;
  }
  return std::get<Path>(node);
}

const Punctuated<Field, Comma>* Fields::list() const {
  if (const FieldsNamed* n = named()) return &n->named;
  if (const FieldsUnnamed* u = unnamed()) return &u->unnamed;
  return nullptr;
}

Punctuated<Field, Comma>* Fields::list() {
  if (FieldsNamed* n = named()) return &n->named;
  if (FieldsUnnamed* u = unnamed()) return &u->unnamed;
  return nullptr;
}

size_t Fields::size() const {
  const Punctuated<Field, Comma>* fields = list();
  return fields ? fields->size() : 0;
}

const Ident& Data::keyword() const {
  switch (kind()) {
    case Kind::Struct:
      return struct_data()->struct_token;
    case Kind::Enum:
      return enum_data()->enum_token;
    case Kind::Union:
      return union_data()->union_token;
  }
  return struct_data()->struct_token;
}

void to_tokens(const std::vector<Attribute>& attrs, TokenStream& out) {
  for (const Attribute& attr : attrs) to_tokens(attr, out);
}

}  // namespace syntax
