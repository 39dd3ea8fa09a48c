// The syntax tree of derive inputs: every node, and its printer.
//
// Nodes are plain structs that own their children (`Box` where recursion
// needs indirection, `Opt` for what may be absent, `List` and `Punctuated`
// for lists); copying a node copies the whole subtree. Every token a node was
// parsed from is kept with its span, so `to_tokens(node, out)` gives back the
// parsed tokens exactly. A node with several forms is a kind tag and the
// form's node, owned through a plain pointer; `kind()` names the form, and
// `as<T>()` or a named accessor returns a pointer to it (null for another
// form). Such a node is built from one of its forms (`Type{TypePath{...}}`);
// a moved-from one may only be assigned to or destroyed. Nodes that own
// other nodes have their copy, moves and destructor defined out of line, in
// ast.cpp, ast_types.cpp, ast_exprs.cpp and ast_items.cpp, so that they are
// compiled once. Syntax the derive never inspects is kept as a Verbatim form
// holding its tokens unchanged.
#ifndef VORNA_SYNTAX_AST_H
#define VORNA_SYNTAX_AST_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/punctuated.h"
#include "syntax/token.h"

// Declares the copy constructor, the moves and the destructor of a node; one
// of the ast*.cpp files defines them, once: the copies of every subtree are
// then compiled in one place instead of in every source that copies, moves
// or destroys a node. Copy assignment, which the core seldom uses, stays
// inline (compiled only where it is used).
#define VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Node)     \
  Node(const Node& other);                         \
  Node(Node&& other) noexcept;                     \
  Node& operator=(const Node& other) = default;    \
  Node& operator=(Node&& other) noexcept;          \
  ~Node()

// Defines, in one .cpp, what VORNA_SYNTAX_NODE_SPECIAL_MEMBERS declares, as
// the compiler would define it implicitly.
#define VORNA_SYNTAX_NODE_SPECIAL_MEMBERS_DEFAULT(Node)   \
  Node::Node(const Node& other) = default;                \
  Node::Node(Node&& other) noexcept = default;            \
  Node& Node::operator=(Node&& other) noexcept = default; \
  Node::~Node() = default;

// Declares the copy constructor, copy assignment, moves and destructor of a
// node with several forms; VORNA_SYNTAX_SUM_DEFINE defines them in one .cpp.
#define VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Sum) \
  Sum(const Sum& other);                      \
  Sum(Sum&& other) noexcept;                  \
  Sum& operator=(const Sum& other);           \
  Sum& operator=(Sum&& other) noexcept;       \
  ~Sum()

// Defines, in one .cpp, the copy, moves and destructor that
// VORNA_SYNTAX_SUM_SPECIAL_MEMBERS declares and the form table that
// VORNA_SYNTAX_SUM_STORAGE declares. FORMS(X) lists `X(Kind, Type)` for
// every form that has a node; a form without one stays null.
#define VORNA_SYNTAX_SUM_DEFINE(Sum, FORMS)                              \
  void* Sum::clone(Kind kind, const void* node) {                        \
    if (node == nullptr) return nullptr;                                 \
    switch (kind) {                                                      \
      FORMS(VORNA_SYNTAX_SUM_CLONE_CASE)                                 \
      default:                                                           \
        break;                                                           \
    }                                                                    \
    return nullptr;                                                      \
  }                                                                      \
  void Sum::destroy(Kind kind, void* node) {                             \
    switch (kind) {                                                      \
      FORMS(VORNA_SYNTAX_SUM_DESTROY_CASE)                               \
      default:                                                           \
        break;                                                           \
    }                                                                    \
  }                                                                      \
  Sum::Sum(const Sum& other)                                             \
      : kind_(other.kind_), node_(clone(other.kind_, other.node_)) {}    \
  Sum::Sum(Sum&& other) noexcept : kind_(other.kind_), node_(other.node_) { \
    other.node_ = nullptr;                                               \
  }                                                                      \
  Sum& Sum::operator=(const Sum& other) {                                \
    if (this != &other) {                                                \
      void* copy = clone(other.kind_, other.node_);                      \
      destroy(kind_, node_);                                             \
      kind_ = other.kind_;                                               \
      node_ = copy;                                                      \
    }                                                                    \
    return *this;                                                        \
  }                                                                      \
  Sum& Sum::operator=(Sum&& other) noexcept {                            \
    if (this != &other) {                                                \
      destroy(kind_, node_);                                             \
      kind_ = other.kind_;                                               \
      node_ = other.node_;                                               \
      other.node_ = nullptr;                                             \
    }                                                                    \
    return *this;                                                        \
  }                                                                      \
  Sum::~Sum() { destroy(kind_, node_); }

// The cases of the form table's copy and deletion.
#define VORNA_SYNTAX_SUM_CLONE_CASE(K, T) \
  case Kind::K:                           \
    return new T(*static_cast<const T*>(node));
#define VORNA_SYNTAX_SUM_DESTROY_CASE(K, T) \
  case Kind::K:                             \
    delete static_cast<T*>(node);           \
    return;

// The private part of a node with several forms: its storage (the kind and
// the owned node of that form) and what its members are built from.
#define VORNA_SYNTAX_SUM_STORAGE(Sum)                                        \
  /* A node of form `kind` that takes ownership of `node`. */                \
  Sum(Kind kind, void* node) : kind_(kind), node_(node) {}                   \
  /* The node of form K (whose type is T), or null for another form. */      \
  template <Kind K, typename T>                                              \
  T* form() const {                                                          \
    return kind_ == K ? static_cast<T*>(node_) : nullptr;                    \
  }                                                                          \
  /* A copy of a node of form `kind` (null stays null). */                   \
  static void* clone(Kind kind, const void* node);                           \
  /* Deletes a node of form `kind` (null is fine). */                        \
  static void destroy(Kind kind, void* node);                                \
  /* Which form this is. */                                                  \
  Kind kind_;                                                                \
  /* The form's node, owned; null for a form without a node, and after a */  \
  /* move. */                                                                \
  void* node_

namespace syntax {

// ---------------------------------------------------------------------------
// Leaves

// The spans of a group: the whole group and each of its delimiters.
struct DelimSpan {
  // Span of the whole group.
  Span span;
  // Span of the opening delimiter.
  Span open;
  // Span of the closing delimiter.
  Span close;

  // All three at one span.
  static DelimSpan at(Span span = Span::call_site()) {
    return DelimSpan{span, span, span};
  }
  // The spans of an existing group token.
  static DelimSpan of(TokenTree group) {
    return DelimSpan{group.span(), group.span_open(), group.span_close()};
  }
};

// An identifier, keyword or raw identifier (`r#type`), with its span.
struct Ident {
  // The name without `r#`.
  std::string text;
  // Whether it was written `r#text`.
  bool raw = false;
  // The token's span.
  Span span;

  Ident() = default;
  // An identifier from its parts; `Ident{text, raw, span}`.
  Ident(std::string text, bool raw, Span span);
  // Copies, moves and destruction are defined once, in ast.cpp.
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Ident);

  // An identifier from its written form (a leading "r#" sets `raw`).
  static Ident make(std::string_view written, Span span = Span::call_site());
  // The written form, with `r#` for a raw identifier.
  std::string to_string() const { return raw ? "r#" + text : text; }
};

// Equal when the written forms are equal (spans are ignored): `r#a` != `a`.
inline bool operator==(const Ident& a, const Ident& b) {
  return a.raw == b.raw && a.text == b.text;
}
// True when the written form is `word` (so `r#rename` != "rename").
inline bool operator==(const Ident& a, std::string_view word) {
  return a.to_string() == word;
}
// Prints the identifier token.
void to_tokens(const Ident& ident, TokenStream& out);

// A lifetime `'a`: the Joint apostrophe and the identifier after it.
struct Lifetime {
  // Span of the `'` token.
  Span apostrophe;
  // The name after the apostrophe.
  Ident ident;
  // The invisible group around it, when a macro's `$lifetime` put one there.
  Opt<DelimSpan> group = {};

  // A lifetime from its text with the apostrophe ("'a"); both tokens at span.
  static Lifetime make(std::string_view text, Span span = Span::call_site());
  // The lifetime as written, apostrophe included ("'a").
  std::string to_string() const { return "'" + ident.to_string(); }
};

// Equal when the names are equal (spans are ignored).
inline bool operator==(const Lifetime& a, const Lifetime& b) {
  return a.ident == b.ident;
}
// Orders by the name's text, for ordered lifetime sets.
inline bool operator<(const Lifetime& a, const Lifetime& b) {
  return a.ident.to_string() < b.ident.to_string();
}
// Prints `'` (Joint) and the identifier, in its invisible group when it
// has one.
void to_tokens(const Lifetime& lifetime, TokenStream& out);

// A literal token (string, number, char, byte string ...) as written,
// suffix included. `true` and `false` are identifiers, not literals.
struct Lit {
  // The exact source text.
  std::string text;
  // The token's span.
  Span span;

  Lit() = default;
  // A literal from its parts; `Lit{text, span}`.
  Lit(std::string text, Span span);
  // Copies, moves and destruction are defined once, in ast.cpp.
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Lit);
};

// Prints the literal token.
void to_tokens(const Lit& lit, TokenStream& out);

// Appends a group with these spans around `inner`.
void push_group(TokenStream& out, Delimiter delimiter, const DelimSpan& spans,
                const TokenStream& inner);
// Opens a group with these spans in `out`; the trees appended until
// `out.close_group` with the returned index are its content.
uint32_t open_group(TokenStream& out, Delimiter delimiter,
                    const DelimSpan& spans);

// ---------------------------------------------------------------------------
// Paths

struct Type;
struct Expr;
struct TypeParamBound;

// The forms of a type (`Type::Kind`).
enum class TypeKind : uint8_t {
  Verbatim,
  Array,
  BareFn,
  Group,
  ImplTrait,
  Infer,
  Macro,
  Never,
  Paren,
  Path,
  Ptr,
  Reference,
  Slice,
  TraitObject,
  Tuple,
};

// The forms of an expression (`Expr::Kind`).
enum class ExprKind : uint8_t {
  Verbatim,
  Binary,
  Call,
  Cast,
  Field,
  Group,
  Index,
  Lit,
  Paren,
  Path,
  Unary,
};
struct Attribute;
struct GenericArgument;

// The qualified-self part of a path: `<T as Trait>::X` or `<T>::X`. The
// trait's segments are the first `position` segments of the path that goes
// with it; the `::` after `>` is the separator after the last of them (or the
// path's leading `::` when `position` is 0).
struct QSelf {
  // The `<` token.
  Punct lt;
  // The self type.
  Box<Type> ty;
  // How many leading segments of the path name the trait (0: no `as`).
  size_t position = 0;
  // The `as` keyword, present when position > 0.
  Opt<Ident> as_token;
  // The `>` token.
  Punct gt;

  // Defined in ast.cpp, with the copy, moves and destructor.
  QSelf();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(QSelf);
};

// Angle-bracketed generic arguments `<'a, T, N = 3>`, optionally preceded
// by `::` (the turbofish of expression paths).
struct AngleBracketedArgs {
  // The `::` before `<`, when written.
  Opt<Punct> colon2;
  // The `<` token.
  Punct lt;
  // The arguments.
  Punctuated<GenericArgument, Comma> args;
  // The `>` token.
  Punct gt;

  // Defined in ast.cpp, with the copy, moves and destructor.
  AngleBracketedArgs();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(AngleBracketedArgs);
};

// The return type `-> T` of a function type or parenthesized arguments.
struct ReturnType {
  // The `->` token.
  Punct arrow;
  // The returned type.
  Box<Type> ty;

  // Defined in ast.cpp, with the copy, moves and destructor.
  ReturnType();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ReturnType);
};

// Parenthesized arguments `(A, B) -> R`, as in `Fn(A, B) -> R`.
struct ParenthesizedArgs {
  // The parentheses.
  DelimSpan paren;
  // The input types.
  Punctuated<Type, Comma> inputs;
  // The output type, when written.
  Opt<ReturnType> output;

  // Defined in ast.cpp, with the copy, moves and destructor.
  ParenthesizedArgs();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ParenthesizedArgs);
};

// The arguments of one path segment: none, angle-bracketed or parenthesized.
struct PathArguments {
  // Which form.
  enum class Kind : uint8_t { None, AngleBracketed, Parenthesized };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast.cpp.
  PathArguments();
  // One constructor per form, as `PathArguments{form}` builds it.
  explicit PathArguments(AngleBracketedArgs form);
  explicit PathArguments(ParenthesizedArgs form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(PathArguments);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The angle-bracketed arguments, or null.
  const AngleBracketedArgs* angle() const {
    return form<Kind::AngleBracketed, AngleBracketedArgs>();
  }
  AngleBracketedArgs* angle() {
    return form<Kind::AngleBracketed, AngleBracketedArgs>();
  }
  // The parenthesized arguments, or null.
  const ParenthesizedArgs* paren() const {
    return form<Kind::Parenthesized, ParenthesizedArgs>();
  }
  ParenthesizedArgs* paren() {
    return form<Kind::Parenthesized, ParenthesizedArgs>();
  }
  // True for no arguments or an empty `<>`.
  bool empty() const;

 private:
  VORNA_SYNTAX_SUM_STORAGE(PathArguments);
};

// One segment of a path: an identifier and its arguments.
struct PathSegment {
  // The segment's identifier (keywords such as `crate`, `self`, `Self` too).
  Ident ident;
  // Its generic arguments.
  PathArguments arguments;

  // Defined in ast.cpp, with the copy, moves and destructor.
  PathSegment();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(PathSegment);
};

// A path `::a::b<T>::c`: an optional leading `::` and at least one segment
// (a parsed path never has zero segments).
struct Path {
  // The leading `::`, when written.
  Opt<Punct> leading_colon;
  // The segments with their `::` separators.
  Punctuated<PathSegment, PathSep> segments;

  // True when the path is the single identifier `word` with no leading `::`
  // and no arguments (an empty `<>` counts as none).
  bool is_ident(std::string_view word) const;
  // The identifier of a one-segment path without leading `::` or arguments,
  // or null.
  const Ident* get_ident() const;

  // Defined in ast.cpp, with the copy, moves and destructor.
  Path();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Path);
};

// An associated type binding `Item = T` (with optional generics of its own).
struct AssocType {
  // The associated type's name.
  Ident ident;
  // Its own generic arguments, as in `Item<'a> = T`.
  Opt<AngleBracketedArgs> generics;
  // The `=` token.
  Punct eq;
  // The bound type.
  Box<Type> ty;
};

// An associated const binding `N = 3` or `N = { 3 }`.
struct AssocConst {
  // The constant's name.
  Ident ident;
  // Its own generic arguments.
  Opt<AngleBracketedArgs> generics;
  // The `=` token.
  Punct eq;
  // The value.
  Box<Expr> value;
};

// An associated type constraint `Item: Bound + Other`.
struct Constraint {
  // The associated type's name.
  Ident ident;
  // Its own generic arguments.
  Opt<AngleBracketedArgs> generics;
  // The `:` token.
  Punct colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;

  // Defined in ast.cpp, with the copy, moves and destructor.
  Constraint();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Constraint);
};

// One generic argument inside `<...>`: a lifetime `'a`; a type; a const
// expression (literal, `-literal`, block `{ N }`; a bare identifier parses as
// a type); or one of the three bindings.
struct GenericArgument {
  // Which form.
  enum class Kind : uint8_t {
    Lifetime,
    Type,
    Const,
    AssocType,
    AssocConst,
    Constraint
  };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast.cpp.
  GenericArgument();
  // One constructor per form, as `GenericArgument{form}` builds it.
  explicit GenericArgument(Lifetime form);
  explicit GenericArgument(Type form);
  explicit GenericArgument(Expr form);
  explicit GenericArgument(AssocType form);
  explicit GenericArgument(AssocConst form);
  explicit GenericArgument(Constraint form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(GenericArgument);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The lifetime argument, or null.
  const Lifetime* lifetime() const { return form<Kind::Lifetime, Lifetime>(); }
  Lifetime* lifetime() { return form<Kind::Lifetime, Lifetime>(); }
  // The type argument, or null.
  const Type* type() const { return form<Kind::Type, Type>(); }
  Type* type() { return form<Kind::Type, Type>(); }
  // The const argument, or null.
  const Expr* const_expr() const { return form<Kind::Const, Expr>(); }
  Expr* const_expr() { return form<Kind::Const, Expr>(); }
  // The associated type binding, or null.
  const AssocType* assoc_type() const {
    return form<Kind::AssocType, AssocType>();
  }
  AssocType* assoc_type() { return form<Kind::AssocType, AssocType>(); }
  // The associated const binding, or null.
  const AssocConst* assoc_const() const {
    return form<Kind::AssocConst, AssocConst>();
  }
  AssocConst* assoc_const() { return form<Kind::AssocConst, AssocConst>(); }
  // The constraint, or null.
  const Constraint* constraint() const {
    return form<Kind::Constraint, Constraint>();
  }
  Constraint* constraint() { return form<Kind::Constraint, Constraint>(); }

 private:
  VORNA_SYNTAX_SUM_STORAGE(GenericArgument);
};

// ---------------------------------------------------------------------------
// Lifetime parameters, binders and bounds

// A lifetime parameter `'a: 'b + 'c`, with its attributes.
struct LifetimeParam {
  // Outer attributes (`#[cfg(...)]`).
  List<Attribute> attrs;
  // The lifetime declared.
  Lifetime lifetime;
  // The `:` before the bounds, when written.
  Opt<Punct> colon;
  // The lifetimes it outlives.
  Punctuated<Lifetime, Plus> bounds;

  // Defined in ast.cpp, with the copy, moves and destructor.
  LifetimeParam();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(LifetimeParam);
};

// A higher-ranked binder `for<'a, 'b>`.
struct BoundLifetimes {
  // The `for` keyword.
  Ident for_token;
  // The `<` token.
  Punct lt;
  // The lifetimes bound.
  Punctuated<LifetimeParam, Comma> lifetimes;
  // The `>` token.
  Punct gt;

  // Defined in ast.cpp, with the copy, moves and destructor.
  BoundLifetimes();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(BoundLifetimes);
};

// A trait bound `Trait`, `?Sized`, `for<'a> Fn(&'a T)`, `(Trait)`.
struct TraitBound {
  // The parentheses around the bound, when written.
  Opt<DelimSpan> paren;
  // The invisible group around the bound, when a macro's `$path` put one
  // there (never together with `paren`).
  Opt<DelimSpan> group = {};
  // The `?` modifier, when written.
  Opt<Punct> question;
  // The `for<...>` binder, when written.
  Opt<BoundLifetimes> lifetimes;
  // The trait.
  Path path;

  // Defined in ast.cpp, with the copy, moves and destructor.
  TraitBound();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TraitBound);
};

// One parameter of a precise-capture bound: a lifetime or a type/const name.
struct CapturedParam {
  // Which form.
  enum class Kind : uint8_t { Lifetime, Ident };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast.cpp.
  CapturedParam();
  // One constructor per form, as `CapturedParam{form}` builds it.
  explicit CapturedParam(Lifetime form);
  explicit CapturedParam(Ident form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(CapturedParam);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The lifetime, or null.
  const Lifetime* lifetime() const { return form<Kind::Lifetime, Lifetime>(); }
  Lifetime* lifetime() { return form<Kind::Lifetime, Lifetime>(); }
  // The type or const name, or null.
  const Ident* ident() const { return form<Kind::Ident, Ident>(); }
  Ident* ident() { return form<Kind::Ident, Ident>(); }

 private:
  VORNA_SYNTAX_SUM_STORAGE(CapturedParam);
};

// A precise-capture bound `use<'a, T>`.
struct PreciseCapture {
  // The `use` keyword.
  Ident use_token;
  // The `<` token.
  Punct lt;
  // The captured parameters.
  Punctuated<CapturedParam, Comma> params;
  // The `>` token.
  Punct gt;

  // Defined in ast.cpp, with the copy, moves and destructor.
  PreciseCapture();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(PreciseCapture);
};

// A bound the parser keeps as tokens (`~const Trait`, `async Fn()` ...).
struct BoundVerbatim {
  // The tokens as written.
  TokenStream tokens;
};

// One bound of a type parameter, trait object, `impl` type or predicate.
struct TypeParamBound {
  // Which form.
  enum class Kind : uint8_t { Trait, Lifetime, PreciseCapture, Verbatim };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast.cpp.
  TypeParamBound();
  // One constructor per form, as `TypeParamBound{form}` builds it.
  explicit TypeParamBound(TraitBound form);
  explicit TypeParamBound(Lifetime form);
  explicit TypeParamBound(PreciseCapture form);
  explicit TypeParamBound(BoundVerbatim form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(TypeParamBound);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The trait bound, or null.
  const TraitBound* trait() const { return form<Kind::Trait, TraitBound>(); }
  TraitBound* trait() { return form<Kind::Trait, TraitBound>(); }
  // The lifetime bound, or null.
  const Lifetime* lifetime() const { return form<Kind::Lifetime, Lifetime>(); }
  Lifetime* lifetime() { return form<Kind::Lifetime, Lifetime>(); }
  // The precise-capture bound, or null.
  const PreciseCapture* precise_capture() const {
    return form<Kind::PreciseCapture, PreciseCapture>();
  }
  PreciseCapture* precise_capture() {
    return form<Kind::PreciseCapture, PreciseCapture>();
  }
  // The bound kept as tokens, or null.
  const BoundVerbatim* verbatim() const {
    return form<Kind::Verbatim, BoundVerbatim>();
  }
  BoundVerbatim* verbatim() { return form<Kind::Verbatim, BoundVerbatim>(); }

 private:
  VORNA_SYNTAX_SUM_STORAGE(TypeParamBound);
};

// A macro invocation `path!(tokens)`; its tokens are kept unparsed.
struct Macro {
  // The macro's path.
  Path path;
  // The `!` token.
  Punct bang;
  // The delimiter of the arguments.
  Delimiter delimiter = Delimiter::Parenthesis;
  // The spans of the delimiters.
  DelimSpan delim;
  // The tokens between the delimiters.
  TokenStream tokens;

  // Defined in ast.cpp, with the copy, moves and destructor.
  Macro();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Macro);
};

// ---------------------------------------------------------------------------
// Types

// Tokens kept as written: a type form the parser does not model.
struct TypeVerbatim {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Verbatim;
  // The tokens.
  TokenStream tokens;
};

// An array `[T; N]`.
struct TypeArray {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Array;
  // The brackets.
  DelimSpan bracket;
  // The element type.
  Box<Type> elem;
  // The `;` token.
  Punct semi;
  // The length expression.
  Box<Expr> len;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeArray();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeArray);
};

// The `extern "abi"` of a function type.
struct Abi {
  // The `extern` keyword.
  Ident extern_token;
  // The ABI string literal, when written.
  Opt<Lit> name;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  Abi();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Abi);
};

// A parameter of a function type: `T` or `name: T` (also `_: T`).
struct BareFnArg {
  // Outer attributes.
  List<Attribute> attrs;
  // The parameter name, when written.
  Opt<Ident> name;
  // The `:` after the name.
  Opt<Punct> colon;
  // The parameter type.
  Box<Type> ty;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  BareFnArg();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(BareFnArg);
};

// The variadic `...` of a function type, optionally named (`args: ...`).
struct BareVariadic {
  // Outer attributes.
  List<Attribute> attrs;
  // The name, when written.
  Opt<Ident> name;
  // The `:` after the name.
  Opt<Punct> colon;
  // The `...` token.
  Punct dots;
  // A trailing `,` after the dots.
  Opt<Punct> comma;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  BareVariadic();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(BareVariadic);
};

// A function pointer type `for<'a> unsafe extern "C" fn(A, b: B) -> R`.
struct TypeBareFn {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::BareFn;
  // The `for<...>` binder.
  Opt<BoundLifetimes> lifetimes;
  // The `unsafe` keyword.
  Opt<Ident> unsafety;
  // The `extern "abi"`.
  Opt<Abi> abi;
  // The `fn` keyword.
  Ident fn_token;
  // The parentheses.
  DelimSpan paren;
  // The parameters.
  Punctuated<BareFnArg, Comma> inputs;
  // The variadic `...`, last in the parentheses.
  Opt<BareVariadic> variadic;
  // The return type, when written.
  Opt<ReturnType> output;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeBareFn();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeBareFn);
};

// An invisible group around a type (macro expansion puts one around an
// interpolated type).
struct TypeGroup {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Group;
  // The group's spans.
  DelimSpan group;
  // The type inside.
  Box<Type> elem;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeGroup();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeGroup);
};

// `impl Bound + Bound`.
struct TypeImplTrait {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::ImplTrait;
  // The `impl` keyword.
  Ident impl_token;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeImplTrait();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeImplTrait);
};

// The inferred type `_`.
struct TypeInfer {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Infer;
  // The `_` token (an identifier token).
  Ident underscore;
};

// A macro invocation in type position.
struct TypeMacro {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Macro;
  // The invocation.
  Macro mac;
};

// The never type `!`.
struct TypeNever {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Never;
  // The `!` token.
  Punct bang;
};

// A parenthesized type `(T)` (distinct from the 1-tuple `(T,)`).
struct TypeParen {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Paren;
  // The parentheses.
  DelimSpan paren;
  // The type inside.
  Box<Type> elem;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeParen();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeParen);
};

// A path type, optionally qualified: `a::B<T>`, `<T as Tr>::X`, `<T>::X`.
struct TypePath {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Path;
  // The qualified self, when written.
  Opt<QSelf> qself;
  // The path.
  Path path;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypePath();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypePath);
};

// A raw pointer `*const T` / `*mut T`.
struct TypePtr {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Ptr;
  // The `*` token.
  Punct star;
  // The `const` keyword, when written.
  Opt<Ident> const_token;
  // The `mut` keyword, when written.
  Opt<Ident> mut_token;
  // The pointee.
  Box<Type> elem;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypePtr();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypePtr);
};

// A reference `&'a mut T`.
struct TypeReference {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Reference;
  // The `&` token.
  Punct and_token;
  // The lifetime, when written.
  Opt<Lifetime> lifetime;
  // The `mut` keyword, when written.
  Opt<Ident> mut_token;
  // The referenced type.
  Box<Type> elem;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeReference();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeReference);
};

// A slice `[T]`.
struct TypeSlice {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Slice;
  // The brackets.
  DelimSpan bracket;
  // The element type.
  Box<Type> elem;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeSlice();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeSlice);
};

// A trait object `dyn A + B`, or a bare one `A + B` where that is legal.
struct TypeTraitObject {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::TraitObject;
  // The `dyn` keyword, when written.
  Opt<Ident> dyn_token;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeTraitObject();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeTraitObject);
};

// A tuple `(A, B)`, the 1-tuple `(A,)` or the unit type `()`.
struct TypeTuple {
  // The form of `Type` this is.
  static constexpr TypeKind kKind = TypeKind::Tuple;
  // The parentheses.
  DelimSpan paren;
  // The element types.
  Punctuated<Type, Comma> elems;

  // Defined in ast_types.cpp, with the copy, moves and destructor.
  TypeTuple();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeTuple);
};

// A type.
struct Type {
  // Which form.
  using Kind = TypeKind;

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_types.cpp.
  Type();
  // One constructor per form, as `Type{form}` builds it.
  explicit Type(TypeVerbatim form);
  explicit Type(TypeArray form);
  explicit Type(TypeBareFn form);
  explicit Type(TypeGroup form);
  explicit Type(TypeImplTrait form);
  explicit Type(TypeInfer form);
  explicit Type(TypeMacro form);
  explicit Type(TypeNever form);
  explicit Type(TypeParen form);
  explicit Type(TypePath form);
  explicit Type(TypePtr form);
  explicit Type(TypeReference form);
  explicit Type(TypeSlice form);
  explicit Type(TypeTraitObject form);
  explicit Type(TypeTuple form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Type);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The form `T`, or null.
  template <typename T>
  T* as() {
    return kind_ == T::kKind ? static_cast<T*>(node_) : nullptr;
  }
  template <typename T>
  const T* as() const {
    return kind_ == T::kKind ? static_cast<const T*>(node_) : nullptr;
  }

 private:
  VORNA_SYNTAX_SUM_STORAGE(Type);
};

// ---------------------------------------------------------------------------
// Expressions

// Tokens kept as written: an expression form the parser does not model
// (blocks, method calls, macros, closures, literals of structs ...).
struct ExprVerbatim {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Verbatim;
  // The tokens.
  TokenStream tokens;
};

// A binary operation `a + b`, `a && b`, `a = b`, `a += b` ...
struct ExprBinary {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Binary;
  // The left operand.
  Box<Expr> left;
  // The operator.
  Punct op;
  // The right operand.
  Box<Expr> right;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprBinary();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprBinary);
};

// A call `f(a, b)`.
struct ExprCall {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Call;
  // The callee.
  Box<Expr> func;
  // The parentheses.
  DelimSpan paren;
  // The arguments.
  Punctuated<Expr, Comma> args;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprCall();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprCall);
};

// A cast `e as T`.
struct ExprCast {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Cast;
  // The operand.
  Box<Expr> expr;
  // The `as` keyword.
  Ident as_token;
  // The target type.
  Box<Type> ty;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprCast();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprCast);
};

// A field access `e.f` or `e.0`.
struct ExprField {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Field;
  // The base expression.
  Box<Expr> base;
  // The `.` token.
  Punct dot;
  // The member: one identifier or integer literal token.
  TokenStream member;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprField();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprField);
};

// An invisible group around an expression.
struct ExprGroup {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Group;
  // The group's spans.
  DelimSpan group;
  // The expression inside.
  Box<Expr> expr;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprGroup();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprGroup);
};

// An index `e[i]`.
struct ExprIndex {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Index;
  // The indexed expression.
  Box<Expr> expr;
  // The brackets.
  DelimSpan bracket;
  // The index.
  Box<Expr> index;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprIndex();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprIndex);
};

// A literal, including a string literal.
struct ExprLit {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Lit;
  // The literal token.
  Lit lit;
};

// A parenthesized expression `(e)`.
struct ExprParen {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Paren;
  // The parentheses.
  DelimSpan paren;
  // The expression inside.
  Box<Expr> expr;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprParen();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprParen);
};

// A path in expression position, optionally qualified: `a::b::<T>`,
// `<T as Tr>::f`. Generic arguments are written with `::<`.
struct ExprPath {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Path;
  // The qualified self, when written.
  Opt<QSelf> qself;
  // The path.
  Path path;
};

// A unary operation `-e`, `!e`, `*e`.
struct ExprUnary {
  // The form of `Expr` this is.
  static constexpr ExprKind kKind = ExprKind::Unary;
  // The operator.
  Punct op;
  // The operand.
  Box<Expr> expr;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  ExprUnary();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ExprUnary);
};

// An expression.
struct Expr {
  // Which form.
  using Kind = ExprKind;

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_exprs.cpp.
  Expr();
  // One constructor per form, as `Expr{form}` builds it.
  explicit Expr(ExprVerbatim form);
  explicit Expr(ExprBinary form);
  explicit Expr(ExprCall form);
  explicit Expr(ExprCast form);
  explicit Expr(ExprField form);
  explicit Expr(ExprGroup form);
  explicit Expr(ExprIndex form);
  explicit Expr(ExprLit form);
  explicit Expr(ExprParen form);
  explicit Expr(ExprPath form);
  explicit Expr(ExprUnary form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Expr);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The form `T`, or null.
  template <typename T>
  T* as() {
    return kind_ == T::kKind ? static_cast<T*>(node_) : nullptr;
  }
  template <typename T>
  const T* as() const {
    return kind_ == T::kKind ? static_cast<const T*>(node_) : nullptr;
  }

 private:
  VORNA_SYNTAX_SUM_STORAGE(Expr);
};

// ---------------------------------------------------------------------------
// Attributes

// The argument list form `path(tokens)` (any delimiter); tokens unparsed.
struct MetaList {
  // The attribute's path.
  Path path;
  // The delimiter of the list.
  Delimiter delimiter = Delimiter::Parenthesis;
  // The delimiter spans.
  DelimSpan delim;
  // The tokens between the delimiters.
  TokenStream tokens;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  MetaList();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(MetaList);
};

// The name-value form `path = expr`.
struct MetaNameValue {
  // The attribute's path.
  Path path;
  // The `=` token.
  Punct eq;
  // The value.
  Expr value;

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  MetaNameValue();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(MetaNameValue);
};

// The content of an attribute: a bare path, a list, or a name-value pair.
struct Meta {
  // Which form.
  enum class Kind : uint8_t { Path, List, NameValue };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_exprs.cpp.
  Meta();
  // One constructor per form, as `Meta{form}` builds it.
  explicit Meta(Path form);
  explicit Meta(MetaList form);
  explicit Meta(MetaNameValue form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Meta);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The bare path form, or null.
  const Path* path_form() const { return form<Kind::Path, Path>(); }
  Path* path_form() { return form<Kind::Path, Path>(); }
  // The list form, or null.
  const MetaList* list() const { return form<Kind::List, MetaList>(); }
  MetaList* list() { return form<Kind::List, MetaList>(); }
  // The name-value form, or null.
  const MetaNameValue* name_value() const {
    return form<Kind::NameValue, MetaNameValue>();
  }
  MetaNameValue* name_value() { return form<Kind::NameValue, MetaNameValue>(); }
  // The path, whatever the form.
  const Path& path() const;

 private:
  VORNA_SYNTAX_SUM_STORAGE(Meta);
};

// An outer attribute `#[meta]` (doc comments arrive as `#[doc = "..."]`), or
// an inner one `#![meta]`.
struct Attribute {
  // The `#` token.
  Punct pound;
  // The `!` of an inner attribute.
  Opt<Punct> bang;
  // The brackets.
  DelimSpan bracket;
  // The invisible group around the content, when a macro's `$meta` put one
  // there (`#[$meta]`).
  Opt<DelimSpan> meta_group;
  // The content.
  Meta meta;

  // The attribute's path.
  const Path& path() const { return meta.path(); }

  // Defined in ast_exprs.cpp, with the copy, moves and destructor.
  Attribute();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Attribute);
};

// ---------------------------------------------------------------------------
// Generics

// A type parameter `T: Bound = Default`, with its attributes.
struct TypeParam {
  // Outer attributes.
  List<Attribute> attrs;
  // The parameter's name.
  Ident ident;
  // The `:` before the bounds, when written.
  Opt<Punct> colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
  // The `=` before the default, when written.
  Opt<Punct> eq;
  // The default type, when written.
  Opt<Box<Type>> default_type;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  TypeParam();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(TypeParam);
};

// A const parameter `const N: usize = 3`, with its attributes.
struct ConstParam {
  // Outer attributes.
  List<Attribute> attrs;
  // The `const` keyword.
  Ident const_token;
  // The parameter's name.
  Ident ident;
  // The `:` token.
  Punct colon;
  // The parameter's type.
  Box<Type> ty;
  // The `=` before the default, when written.
  Opt<Punct> eq;
  // The default value, when written.
  Opt<Box<Expr>> default_value;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  ConstParam();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(ConstParam);
};

// One generic parameter.
struct GenericParam {
  // Which form.
  enum class Kind : uint8_t { Lifetime, Type, Const };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_items.cpp.
  GenericParam();
  // One constructor per form, as `GenericParam{form}` builds it.
  explicit GenericParam(LifetimeParam form);
  explicit GenericParam(TypeParam form);
  explicit GenericParam(ConstParam form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(GenericParam);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The lifetime parameter, or null.
  const LifetimeParam* lifetime() const {
    return form<Kind::Lifetime, LifetimeParam>();
  }
  LifetimeParam* lifetime() { return form<Kind::Lifetime, LifetimeParam>(); }
  // The type parameter, or null.
  const TypeParam* type() const { return form<Kind::Type, TypeParam>(); }
  TypeParam* type() { return form<Kind::Type, TypeParam>(); }
  // The const parameter, or null.
  const ConstParam* const_param() const {
    return form<Kind::Const, ConstParam>();
  }
  ConstParam* const_param() { return form<Kind::Const, ConstParam>(); }

 private:
  VORNA_SYNTAX_SUM_STORAGE(GenericParam);
};

// A lifetime predicate `'a: 'b + 'c`.
struct PredicateLifetime {
  // The bounded lifetime.
  Lifetime lifetime;
  // The `:` token.
  Punct colon;
  // The lifetimes it outlives.
  Punctuated<Lifetime, Plus> bounds;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  PredicateLifetime();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(PredicateLifetime);
};

// A type predicate `for<'a> T: Bound + Bound`.
struct PredicateType {
  // The `for<...>` binder, when written.
  Opt<BoundLifetimes> lifetimes;
  // The bounded type.
  Type bounded_ty;
  // The `:` token.
  Punct colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  PredicateType();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(PredicateType);
};

// One where-clause predicate.
struct WherePredicate {
  // Which form.
  enum class Kind : uint8_t { Lifetime, Type };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_items.cpp.
  WherePredicate();
  // One constructor per form, as `WherePredicate{form}` builds it.
  explicit WherePredicate(PredicateLifetime form);
  explicit WherePredicate(PredicateType form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(WherePredicate);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The lifetime predicate, or null.
  const PredicateLifetime* lifetime() const {
    return form<Kind::Lifetime, PredicateLifetime>();
  }
  PredicateLifetime* lifetime() {
    return form<Kind::Lifetime, PredicateLifetime>();
  }
  // The type predicate, or null.
  const PredicateType* type() const {
    return form<Kind::Type, PredicateType>();
  }
  PredicateType* type() { return form<Kind::Type, PredicateType>(); }

 private:
  VORNA_SYNTAX_SUM_STORAGE(WherePredicate);
};

// A where clause `where A: B, C: D`. Prints nothing when it has no predicate.
struct WhereClause {
  // The `where` keyword.
  Ident where_token;
  // The predicates.
  Punctuated<WherePredicate, Comma> predicates;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  WhereClause();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(WhereClause);
};

// The generics of an item: `<'a, T: Clone, const N: usize>` and the where
// clause (which the item prints at its own position). Printing a Generics
// gives only the angle-bracketed parameters.
struct Generics {
  // The `<` token, when written.
  Opt<Punct> lt;
  // The parameters.
  Punctuated<GenericParam, Comma> params;
  // The `>` token, when written.
  Opt<Punct> gt;
  // The where clause, when written or ensured.
  Opt<WhereClause> where_clause;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  Generics();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Generics);
};

// ---------------------------------------------------------------------------
// Items

// `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`.
struct VisRestricted {
  // The `pub` keyword.
  Ident pub_token;
  // The parentheses.
  DelimSpan paren;
  // The `in` keyword, when written.
  Opt<Ident> in_token;
  // The path inside (`crate`, `self`, `super`, or the path after `in`).
  Path path;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  VisRestricted();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(VisRestricted);
};

// A visibility: inherited (nothing written), `pub`, or restricted.
struct Visibility {
  // Which form.
  enum class Kind : uint8_t { Inherited, Public, Restricted };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_items.cpp.
  Visibility();
  // One constructor per form, as `Visibility{form}` builds it.
  explicit Visibility(Ident form);
  explicit Visibility(VisRestricted form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Visibility);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The `pub` keyword of the public form, or null.
  const Ident* pub_token() const { return form<Kind::Public, Ident>(); }
  Ident* pub_token() { return form<Kind::Public, Ident>(); }
  // The restricted form, or null.
  const VisRestricted* restricted() const {
    return form<Kind::Restricted, VisRestricted>();
  }
  VisRestricted* restricted() {
    return form<Kind::Restricted, VisRestricted>();
  }
  // The invisible group around it, when a macro's `$vis` put one there (an
  // empty group for an inherited visibility).
  Opt<DelimSpan> group = {};

 private:
  VORNA_SYNTAX_SUM_STORAGE(Visibility);
};

// A field: named (`pub a: T`) or unnamed (`pub T`).
struct Field {
  // Outer attributes.
  List<Attribute> attrs;
  // The visibility.
  Visibility vis;
  // The name of a named field.
  Opt<Ident> ident;
  // The `:` after the name.
  Opt<Punct> colon;
  // The field's type.
  Type ty;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  Field();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Field);
};

// Named fields `{ a: A, b: B }`.
struct FieldsNamed {
  // The braces.
  DelimSpan brace;
  // The fields.
  Punctuated<Field, Comma> named;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  FieldsNamed();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(FieldsNamed);
};

// Unnamed fields `(A, B)`.
struct FieldsUnnamed {
  // The parentheses.
  DelimSpan paren;
  // The fields.
  Punctuated<Field, Comma> unnamed;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  FieldsUnnamed();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(FieldsUnnamed);
};

// The field list of a struct or variant. The unit form prints as nothing.
struct Fields {
  // Which form.
  enum class Kind : uint8_t { Unit, Named, Unnamed };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_items.cpp.
  Fields();
  // One constructor per form, as `Fields{form}` builds it.
  explicit Fields(FieldsNamed form);
  explicit Fields(FieldsUnnamed form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Fields);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The named fields, or null.
  const FieldsNamed* named() const { return form<Kind::Named, FieldsNamed>(); }
  FieldsNamed* named() { return form<Kind::Named, FieldsNamed>(); }
  // The unnamed fields, or null.
  const FieldsUnnamed* unnamed() const {
    return form<Kind::Unnamed, FieldsUnnamed>();
  }
  FieldsUnnamed* unnamed() { return form<Kind::Unnamed, FieldsUnnamed>(); }
  // The fields in order (empty for the unit form).
  const Punctuated<Field, Comma>* list() const;
  Punctuated<Field, Comma>* list();
  // Number of fields.
  size_t size() const;

 private:
  VORNA_SYNTAX_SUM_STORAGE(Fields);
};

// The `= expr` discriminant of a variant.
struct Discriminant {
  // The `=` token.
  Punct eq;
  // The value (usually kept verbatim).
  Expr expr;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  Discriminant();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Discriminant);
};

// An enum variant `#[attr] Name(A, B) = 3`.
struct Variant {
  // Outer attributes.
  List<Attribute> attrs;
  // A visibility written on the variant (the compiler refuses it later;
  // kept so that the item prints back as written).
  Visibility vis;
  // The variant's name.
  Ident ident;
  // Its fields.
  Fields fields;
  // The discriminant, when written.
  Opt<Discriminant> discriminant;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  Variant();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(Variant);
};

// The data of a struct; the where clause lives in the item's generics.
struct DataStruct {
  // The `struct` keyword.
  Ident struct_token;
  // The fields.
  Fields fields;
  // The `;` of a tuple or unit struct.
  Opt<Punct> semi;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  DataStruct();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(DataStruct);
};

// The data of an enum.
struct DataEnum {
  // The `enum` keyword.
  Ident enum_token;
  // The braces.
  DelimSpan brace;
  // The variants.
  Punctuated<Variant, Comma> variants;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  DataEnum();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(DataEnum);
};

// The data of a union.
struct DataUnion {
  // The `union` keyword.
  Ident union_token;
  // The fields.
  FieldsNamed fields;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  DataUnion();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(DataUnion);
};

// The data of a derive input: struct, enum or union.
struct Data {
  // Which form.
  enum class Kind : uint8_t { Struct, Enum, Union };

  // The first form, default-constructed. This constructor, the ones below
  // and the copy, moves and destructor are defined in ast_items.cpp.
  Data();
  // One constructor per form, as `Data{form}` builds it.
  explicit Data(DataStruct form);
  explicit Data(DataEnum form);
  explicit Data(DataUnion form);
  VORNA_SYNTAX_SUM_SPECIAL_MEMBERS(Data);

  // Which form this is.
  Kind kind() const { return kind_; }
  // The struct data, or null.
  const DataStruct* struct_data() const {
    return form<Kind::Struct, DataStruct>();
  }
  DataStruct* struct_data() { return form<Kind::Struct, DataStruct>(); }
  // The enum data, or null.
  const DataEnum* enum_data() const { return form<Kind::Enum, DataEnum>(); }
  DataEnum* enum_data() { return form<Kind::Enum, DataEnum>(); }
  // The union data, or null.
  const DataUnion* union_data() const { return form<Kind::Union, DataUnion>(); }
  DataUnion* union_data() { return form<Kind::Union, DataUnion>(); }
  // The `struct`, `enum` or `union` keyword.
  const Ident& keyword() const;

 private:
  VORNA_SYNTAX_SUM_STORAGE(Data);
};

// The item a derive is written on.
struct DeriveInput {
  // Outer attributes, in source order.
  List<Attribute> attrs;
  // The visibility.
  Visibility vis;
  // The item's name.
  Ident ident;
  // The generics with the where clause.
  Generics generics;
  // The data.
  Data data;

  // Defined in ast_items.cpp, with the copy, moves and destructor.
  DeriveInput();
  VORNA_SYNTAX_NODE_SPECIAL_MEMBERS(DeriveInput);
};

// ---------------------------------------------------------------------------
// Printing: each prints the node's tokens as parsed, spans included.

void to_tokens(const QSelf& node, TokenStream& out) = delete;
void to_tokens(const AngleBracketedArgs& node, TokenStream& out);
void to_tokens(const ReturnType& node, TokenStream& out);
void to_tokens(const ParenthesizedArgs& node, TokenStream& out);
void to_tokens(const PathArguments& node, TokenStream& out);
void to_tokens(const PathSegment& node, TokenStream& out);
void to_tokens(const Path& node, TokenStream& out);
void to_tokens(const AssocType& node, TokenStream& out);
void to_tokens(const AssocConst& node, TokenStream& out);
void to_tokens(const Constraint& node, TokenStream& out);
void to_tokens(const GenericArgument& node, TokenStream& out);
void to_tokens(const LifetimeParam& node, TokenStream& out);
void to_tokens(const BoundLifetimes& node, TokenStream& out);
void to_tokens(const TraitBound& node, TokenStream& out);
void to_tokens(const CapturedParam& node, TokenStream& out);
void to_tokens(const PreciseCapture& node, TokenStream& out);
void to_tokens(const BoundVerbatim& node, TokenStream& out);
void to_tokens(const TypeParamBound& node, TokenStream& out);
void to_tokens(const Macro& node, TokenStream& out);
void to_tokens(const Abi& node, TokenStream& out);
void to_tokens(const BareFnArg& node, TokenStream& out);
void to_tokens(const BareVariadic& node, TokenStream& out);
void to_tokens(const TypeVerbatim& node, TokenStream& out);
void to_tokens(const TypeArray& node, TokenStream& out);
void to_tokens(const TypeBareFn& node, TokenStream& out);
void to_tokens(const TypeGroup& node, TokenStream& out);
void to_tokens(const TypeImplTrait& node, TokenStream& out);
void to_tokens(const TypeInfer& node, TokenStream& out);
void to_tokens(const TypeMacro& node, TokenStream& out);
void to_tokens(const TypeNever& node, TokenStream& out);
void to_tokens(const TypeParen& node, TokenStream& out);
void to_tokens(const TypePath& node, TokenStream& out);
void to_tokens(const TypePtr& node, TokenStream& out);
void to_tokens(const TypeReference& node, TokenStream& out);
void to_tokens(const TypeSlice& node, TokenStream& out);
void to_tokens(const TypeTraitObject& node, TokenStream& out);
void to_tokens(const TypeTuple& node, TokenStream& out);
void to_tokens(const Type& node, TokenStream& out);
void to_tokens(const ExprVerbatim& node, TokenStream& out);
void to_tokens(const ExprBinary& node, TokenStream& out);
void to_tokens(const ExprCall& node, TokenStream& out);
void to_tokens(const ExprCast& node, TokenStream& out);
void to_tokens(const ExprField& node, TokenStream& out);
void to_tokens(const ExprGroup& node, TokenStream& out);
void to_tokens(const ExprIndex& node, TokenStream& out);
void to_tokens(const ExprLit& node, TokenStream& out);
void to_tokens(const ExprParen& node, TokenStream& out);
void to_tokens(const ExprPath& node, TokenStream& out);
void to_tokens(const ExprUnary& node, TokenStream& out);
void to_tokens(const Expr& node, TokenStream& out);
void to_tokens(const MetaList& node, TokenStream& out);
void to_tokens(const MetaNameValue& node, TokenStream& out);
void to_tokens(const Meta& node, TokenStream& out);
void to_tokens(const Attribute& node, TokenStream& out);
void to_tokens(const TypeParam& node, TokenStream& out);
void to_tokens(const ConstParam& node, TokenStream& out);
void to_tokens(const GenericParam& node, TokenStream& out);
void to_tokens(const PredicateLifetime& node, TokenStream& out);
void to_tokens(const PredicateType& node, TokenStream& out);
void to_tokens(const WherePredicate& node, TokenStream& out);
// Prints nothing when there is no predicate.
void to_tokens(const WhereClause& node, TokenStream& out);
// Prints `<params>` (nothing when neither brackets nor parameters exist);
// the where clause is not printed.
void to_tokens(const Generics& node, TokenStream& out);
// Prints nothing for the inherited visibility (but its invisible group,
// when it has one).
void to_tokens(const Visibility& node, TokenStream& out);
void to_tokens(const Field& node, TokenStream& out);
void to_tokens(const FieldsNamed& node, TokenStream& out);
void to_tokens(const FieldsUnnamed& node, TokenStream& out);
// Prints nothing for the unit form.
void to_tokens(const Fields& node, TokenStream& out);
void to_tokens(const Variant& node, TokenStream& out);
// Prints the whole item, the where clause at its written position.
void to_tokens(const DeriveInput& node, TokenStream& out);

// Prints a list of attributes in order.
void to_tokens(const List<Attribute>& attrs, TokenStream& out);

// Prints a qualified path (`<T as Tr>::X`) or a plain path when `qself` is
// absent; used by TypePath and ExprPath.
void print_qpath(const Opt<QSelf>& qself, const Path& path,
                 TokenStream& out);

}  // namespace syntax

#endif  // VORNA_SYNTAX_AST_H
