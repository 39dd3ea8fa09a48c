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

#define VORNA_PATH_ARGUMENTS_FORMS(X)        \
  X(AngleBracketed, AngleBracketedArgs) \
  X(Parenthesized, ParenthesizedArgs)
VORNA_SYNTAX_SUM_DEFINE(PathArguments, VORNA_PATH_ARGUMENTS_FORMS)
#undef VORNA_PATH_ARGUMENTS_FORMS
PathArguments::PathArguments() : PathArguments(Kind::None, nullptr) {}
// Hands the new node to the private constructor, which owns it as `void*`. The kind must match the
// allocated type, because clone and destroy cast the pointer back by kind alone; a wrong pair
// would copy or delete through the wrong type.
PathArguments::PathArguments(AngleBracketedArgs form)
    : PathArguments(Kind::AngleBracketed,
                    new AngleBracketedArgs(std::move(form))) {}
PathArguments::PathArguments(ParenthesizedArgs form)
    : PathArguments(Kind::Parenthesized,
                    new ParenthesizedArgs(std::move(form))) {}

PathSegment::PathSegment() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PathSegment)

Path::Path() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Path)

Constraint::Constraint() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Constraint)

#define VORNA_GENERIC_ARGUMENT_FORMS(X) \
  X(Lifetime, Lifetime)                 \
  X(Type, Type)                         \
  X(Const, Expr)                        \
  X(AssocType, AssocType)               \
  X(AssocConst, AssocConst)             \
  X(Constraint, Constraint)
VORNA_SYNTAX_SUM_DEFINE(GenericArgument, VORNA_GENERIC_ARGUMENT_FORMS)
#undef VORNA_GENERIC_ARGUMENT_FORMS
GenericArgument::GenericArgument()
    : GenericArgument(Kind::Lifetime, new Lifetime()) {}
GenericArgument::GenericArgument(Lifetime form)
    : GenericArgument(Kind::Lifetime, new Lifetime(std::move(form))) {}
GenericArgument::GenericArgument(Type form)
    : GenericArgument(Kind::Type, new Type(std::move(form))) {}
// The kind here is Const although the node is an Expr; the form table above pairs them the same
// way, and the two must stay in step.
GenericArgument::GenericArgument(Expr form)
    : GenericArgument(Kind::Const, new Expr(std::move(form))) {}
GenericArgument::GenericArgument(AssocType form)
    : GenericArgument(Kind::AssocType, new AssocType(std::move(form))) {}
GenericArgument::GenericArgument(AssocConst form)
    : GenericArgument(Kind::AssocConst, new AssocConst(std::move(form))) {}
GenericArgument::GenericArgument(Constraint form)
    : GenericArgument(Kind::Constraint, new Constraint(std::move(form))) {}

LifetimeParam::LifetimeParam() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(LifetimeParam)

BoundLifetimes::BoundLifetimes() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(BoundLifetimes)

TraitBound::TraitBound() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(TraitBound)

#define VORNA_CAPTURED_PARAM_FORMS(X) X(Lifetime, Lifetime) X(Ident, Ident)
VORNA_SYNTAX_SUM_DEFINE(CapturedParam, VORNA_CAPTURED_PARAM_FORMS)
#undef VORNA_CAPTURED_PARAM_FORMS
CapturedParam::CapturedParam()
    : CapturedParam(Kind::Lifetime, new Lifetime()) {}
CapturedParam::CapturedParam(Lifetime form)
    : CapturedParam(Kind::Lifetime, new Lifetime(std::move(form))) {}
// Takes any identifier, so a type name and a const name end up in the same form.
CapturedParam::CapturedParam(Ident form)
    : CapturedParam(Kind::Ident, new Ident(std::move(form))) {}

PreciseCapture::PreciseCapture() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(PreciseCapture)

#define VORNA_TYPE_PARAM_BOUND_FORMS(X) \
  X(Trait, TraitBound)                  \
  X(Lifetime, Lifetime)                 \
  X(PreciseCapture, PreciseCapture)     \
  X(Verbatim, BoundVerbatim)
VORNA_SYNTAX_SUM_DEFINE(TypeParamBound, VORNA_TYPE_PARAM_BOUND_FORMS)
#undef VORNA_TYPE_PARAM_BOUND_FORMS
TypeParamBound::TypeParamBound()
    : TypeParamBound(Kind::Trait, new TraitBound()) {}
TypeParamBound::TypeParamBound(TraitBound form)
    : TypeParamBound(Kind::Trait, new TraitBound(std::move(form))) {}
TypeParamBound::TypeParamBound(Lifetime form)
    : TypeParamBound(Kind::Lifetime, new Lifetime(std::move(form))) {}
TypeParamBound::TypeParamBound(PreciseCapture form)
    : TypeParamBound(Kind::PreciseCapture,
                     new PreciseCapture(std::move(form))) {}
// The tokens move into the node unparsed, so a bound kept this way can only be printed back, not
// inspected by part.
TypeParamBound::TypeParamBound(BoundVerbatim form)
    : TypeParamBound(Kind::Verbatim, new BoundVerbatim(std::move(form))) {}

Macro::Macro() = default;
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Macro)

Ident::Ident(std::string text, bool raw, Span span)
    : text(std::move(text)), raw(raw), span(span) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Ident)

Lit::Lit(std::string text, Span span) : text(std::move(text)), span(span) {}
VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Lit)

Punct Punct::make(std::string_view op, Span span) {
  // Characters beyond the third are dropped by `push`. For "->" slot 0 gets `-` and slot 1 gets
  // `>`, both at `span`.
  Punct p;
  for (char ch : op) p.push(ch, span);
  // Also fills the slots that `push` did not reach: for "=" only slot 0 was set, and the others
  // now hold the same span.
  for (Span& s : p.spans) s = span;
  return p;
}

// The current text length is the next free slot, so no separate count is kept. With `..` stored, n
// is 2 and `=` lands in slot 2, giving `..=`; another push then sees n as 3 and returns without
// storing anything.
void Punct::push(char ch, Span span) {
  size_t n = text().size();
  if (n == 3) return;
  op[n] = ch;
  spans[n] = span;
}

void list_too_long() { throw InternalError("list too long"); }

void to_tokens(const Punct& punct, TokenStream& out) {
  const size_t n = punct.text().size();
  for (size_t i = 0; i < n; ++i) {
    // Each character but the last is Joint, so the operator reads back as one token: `..=` prints
    // `.` Joint, `.` Joint, then `=` with the stored spacing. That last spacing keeps how the
    // operator related to the token after it.
    Spacing spacing = i + 1 < n ? Spacing::Joint : punct.spacing;
    // The index is capped at 2, the last span slot that `push` can fill.
    out.push_punct(punct.op[i], spacing, punct.spans[i < 3 ? i : 2]);
  }
}

Ident Ident::make(std::string_view written, Span span) {
  Ident ident;
  // "r#type" becomes the text "type" with `raw` set, while "type" keeps the same text without it.
  // A string shorter than two characters is fine, as `substr` then returns what there is.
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
  // The apostrophe is optional here: "'a" and "a" give the same lifetime. The empty check comes
  // first because `text[0]` needs a character.
  if (!text.empty() && text[0] == '\'') text.remove_prefix(1);
  Lifetime lifetime;
  lifetime.apostrophe = span;
  // Going through `Ident::make` means that a raw name such as "'r#a" is recognized too.
  lifetime.ident = Ident::make(text, span);
  return lifetime;
}

void to_tokens(const Lifetime& lifetime, TokenStream& out) {
  // The initial 0 is never passed on: the index is used only when a group was opened, under the
  // same test.
  uint32_t group = 0;
  if (lifetime.group) group = open_group(out, Delimiter::None, *lifetime.group);
  // Must be Joint: the compiler's token model writes a lifetime as a Joint apostrophe directly
  // followed by an identifier.
  out.push_punct('\'', Spacing::Joint, lifetime.apostrophe);
  to_tokens(lifetime.ident, out);
  if (lifetime.group) out.close_group(group);
}

void to_tokens(const Lit& lit, TokenStream& out) {
  out.push_literal(lit.text, lit.span);
}

// The group is closed with the index that opening it returned, after the content is appended;
// appending after the close would put the tokens outside the group.
void push_group(TokenStream& out, Delimiter delimiter, const DelimSpan& spans,
                const TokenStream& inner) {
  uint32_t group = open_group(out, delimiter, spans);
  out.append(inner);
  out.close_group(group);
}

uint32_t open_group(TokenStream& out, Delimiter delimiter,
                    const DelimSpan& spans) {
  // The whole-group span goes first, then the opening and closing delimiters.
  return out.open_group(delimiter, spans.span, spans.open, spans.close);
}

bool PathArguments::empty() const {
  switch (kind()) {
    case Kind::None:
      return true;
    case Kind::AngleBracketed:
      // `a<>` counts as having no arguments, so `get_ident` still accepts it.
      return angle()->args.empty();
    case Kind::Parenthesized:
      // Parentheses count even with nothing inside: `Fn()` is not the bare name `Fn`, so
      // `get_ident` returns null for it.
      return false;
  }
  return true;
}

bool Path::is_ident(std::string_view word) const {
  const Ident* ident = get_ident();
  // The comparison uses the written form, so a path `r#default` does not match "default".
  return ident != nullptr && *ident == word;
}

const Ident* Path::get_ident() const {
  // Of `a`, `::a` and `a::b` only the first passes. The size test also covers a
  // default-constructed path with zero segments, which makes the access to `segments[0]` below
  // valid.
  if (leading_colon || segments.size() != 1) return nullptr;
  const PathSegment& segment = segments[0];
  if (!segment.arguments.empty()) return nullptr;
  // The pointer refers into this path, so it is valid only while the path lives and its segments
  // are unchanged.
  return &segment.ident;
}

const Path& Meta::path() const {
  if (const MetaList* l = list()) return l->path;
  if (const MetaNameValue* nv = name_value()) return nv->path;
  // Only the bare path form is left here, so the pointer is non-null unless the Meta was moved
  // from.
  return *path_form();
}

// Hides the difference between braces and parentheses from callers that only walk the fields. The
// unit form gives null, not an empty list, so callers must test the result before using it.
const Punctuated<Field, Comma>* Fields::list() const {
  if (const FieldsNamed* n = named()) return &n->named;
  if (const FieldsUnnamed* u = unnamed()) return &u->unnamed;
  return nullptr;
}

// The same choice for a mutable node; edits through the pointer change this Fields itself.
Punctuated<Field, Comma>* Fields::list() {
  if (FieldsNamed* n = named()) return &n->named;
  if (FieldsUnnamed* u = unnamed()) return &u->unnamed;
  return nullptr;
}

size_t Fields::size() const {
  const Punctuated<Field, Comma>* fields = list();
  // `struct S;` has no list and `struct S {}` has an empty one; both count as 0.
  return fields ? fields->size() : 0;
}

// Returns a reference to the keyword token inside the active form, with its source span, so it
// must not outlive this Data or an assignment to it.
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

void to_tokens(const List<Attribute>& attrs, TokenStream& out) {
  // Nothing is printed between attributes, since each one carries its own `#` and brackets; an
  // empty list adds no tokens.
  for (const Attribute& attr : attrs) to_tokens(attr, out);
}

}  // namespace syntax
