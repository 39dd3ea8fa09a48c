// The syntax tree of derive inputs: every node, and its printer.
//
// Nodes are plain aggregates that own their children (`Box` where recursion
// needs indirection, `std::vector` and `Punctuated` for lists); copying a node
// copies the whole subtree. Every token a node was parsed from is kept with its
// span, so `to_tokens(node, out)` gives back the parsed tokens exactly. A node
// with several forms holds a `std::variant` named `node`; `kind()` names the
// alternative and `as<T>()` returns a pointer to it (null for another form).
// Syntax the derive never inspects is kept as a Verbatim alternative holding
// its tokens unchanged.
#ifndef VORNA_SYNTAX_AST_H
#define VORNA_SYNTAX_AST_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "syntax/punctuated.h"
#include "syntax/token.h"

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
  static DelimSpan of(const TokenTree& group) {
    return DelimSpan{group.span, group.span_open, group.span_close};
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
  std::optional<DelimSpan> group = std::nullopt;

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
};

// Prints the literal token.
void to_tokens(const Lit& lit, TokenStream& out);

// Appends a group with these spans around `inner`.
void push_group(TokenStream& out, Delimiter delimiter, const DelimSpan& spans,
                TokenStream inner);

// ---------------------------------------------------------------------------
// Paths

struct Type;
struct Expr;
struct TypeParamBound;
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
  std::optional<Ident> as_token;
  // The `>` token.
  Punct gt;
};

// Angle-bracketed generic arguments `<'a, T, N = 3>`, optionally preceded
// by `::` (the turbofish of expression paths).
struct AngleBracketedArgs {
  // The `::` before `<`, when written.
  std::optional<Punct> colon2;
  // The `<` token.
  Punct lt;
  // The arguments.
  Punctuated<GenericArgument, Comma> args;
  // The `>` token.
  Punct gt;
};

// The return type `-> T` of a function type or parenthesized arguments.
struct ReturnType {
  // The `->` token.
  Punct arrow;
  // The returned type.
  Box<Type> ty;
};

// Parenthesized arguments `(A, B) -> R`, as in `Fn(A, B) -> R`.
struct ParenthesizedArgs {
  // The parentheses.
  DelimSpan paren;
  // The input types.
  Punctuated<Type, Comma> inputs;
  // The output type, when written.
  std::optional<ReturnType> output;
};

// The arguments of one path segment: none, angle-bracketed or parenthesized.
struct PathArguments {
  // Which form.
  enum class Kind { None, AngleBracketed, Parenthesized };
  // The arguments.
  std::variant<std::monostate, AngleBracketedArgs, ParenthesizedArgs> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // True for no arguments or an empty `<>`.
  bool empty() const;
  // The angle-bracketed arguments, or null.
  AngleBracketedArgs* angle() { return std::get_if<AngleBracketedArgs>(&node); }
  const AngleBracketedArgs* angle() const {
    return std::get_if<AngleBracketedArgs>(&node);
  }
  // The parenthesized arguments, or null.
  ParenthesizedArgs* paren() { return std::get_if<ParenthesizedArgs>(&node); }
  const ParenthesizedArgs* paren() const {
    return std::get_if<ParenthesizedArgs>(&node);
  }
};

// One segment of a path: an identifier and its arguments.
struct PathSegment {
  // The segment's identifier (keywords such as `crate`, `self`, `Self` too).
  Ident ident;
  // Its generic arguments.
  PathArguments arguments;
};

// A path `::a::b<T>::c`: an optional leading `::` and at least one segment
// (a parsed path never has zero segments).
struct Path {
  // The leading `::`, when written.
  std::optional<Punct> leading_colon;
  // The segments with their `::` separators.
  Punctuated<PathSegment, PathSep> segments;

  // True when the path is the single identifier `word` with no leading `::`
  // and no arguments (an empty `<>` counts as none).
  bool is_ident(std::string_view word) const;
  // The identifier of a one-segment path without leading `::` or arguments,
  // or null.
  const Ident* get_ident() const;
};

// An associated type binding `Item = T` (with optional generics of its own).
struct AssocType {
  // The associated type's name.
  Ident ident;
  // Its own generic arguments, as in `Item<'a> = T`.
  std::optional<AngleBracketedArgs> generics;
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
  std::optional<AngleBracketedArgs> generics;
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
  std::optional<AngleBracketedArgs> generics;
  // The `:` token.
  Punct colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
};

// One generic argument inside `<...>`.
struct GenericArgument {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Lifetime, Type, Const, AssocType, AssocConst, Constraint };
  // A lifetime `'a`; a type; a const expression (literal, `-literal`, block
  // `{ N }`; a bare identifier parses as a type); the three bindings.
  std::variant<Lifetime, Box<Type>, Box<Expr>, AssocType, AssocConst,
               Constraint>
      node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // The lifetime argument, or null.
  const Lifetime* lifetime() const { return std::get_if<Lifetime>(&node); }
  Lifetime* lifetime() { return std::get_if<Lifetime>(&node); }
  // The type argument, or null.
  const Type* type() const;
  Type* type();
  // The const argument, or null.
  const Expr* const_expr() const;
  Expr* const_expr();
  // The associated type binding, or null.
  const AssocType* assoc_type() const { return std::get_if<AssocType>(&node); }
  AssocType* assoc_type() { return std::get_if<AssocType>(&node); }
  // The associated const binding, or null.
  const AssocConst* assoc_const() const {
    return std::get_if<AssocConst>(&node);
  }
  AssocConst* assoc_const() { return std::get_if<AssocConst>(&node); }
  // The constraint, or null.
  const Constraint* constraint() const {
    return std::get_if<Constraint>(&node);
  }
  Constraint* constraint() { return std::get_if<Constraint>(&node); }
};

// ---------------------------------------------------------------------------
// Lifetime parameters, binders and bounds

// A lifetime parameter `'a: 'b + 'c`, with its attributes.
struct LifetimeParam {
  // Outer attributes (`#[cfg(...)]`).
  std::vector<Attribute> attrs;
  // The lifetime declared.
  Lifetime lifetime;
  // The `:` before the bounds, when written.
  std::optional<Punct> colon;
  // The lifetimes it outlives.
  Punctuated<Lifetime, Plus> bounds;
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
};

// A trait bound `Trait`, `?Sized`, `for<'a> Fn(&'a T)`, `(Trait)`.
struct TraitBound {
  // The parentheses around the bound, when written.
  std::optional<DelimSpan> paren;
  // The invisible group around the bound, when a macro's `$path` put one
  // there (never together with `paren`).
  std::optional<DelimSpan> group = std::nullopt;
  // The `?` modifier, when written.
  std::optional<Punct> question;
  // The `for<...>` binder, when written.
  std::optional<BoundLifetimes> lifetimes;
  // The trait.
  Path path;
};

// One parameter of a precise-capture bound: a lifetime or a type/const name.
struct CapturedParam {
  // Which one.
  std::variant<Lifetime, Ident> node;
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
};

// A bound the parser keeps as tokens (`~const Trait`, `async Fn()` ...).
struct BoundVerbatim {
  // The tokens as written.
  TokenStream tokens;
};

// One bound of a type parameter, trait object, `impl` type or predicate.
struct TypeParamBound {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Trait, Lifetime, PreciseCapture, Verbatim };
  // The bound.
  std::variant<TraitBound, Lifetime, PreciseCapture, BoundVerbatim> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // The trait bound, or null.
  const TraitBound* trait() const { return std::get_if<TraitBound>(&node); }
  TraitBound* trait() { return std::get_if<TraitBound>(&node); }
  // The lifetime bound, or null.
  const Lifetime* lifetime() const { return std::get_if<Lifetime>(&node); }
  Lifetime* lifetime() { return std::get_if<Lifetime>(&node); }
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
};

// ---------------------------------------------------------------------------
// Types

// Tokens kept as written: a type form the parser does not model.
struct TypeVerbatim {
  // The tokens.
  TokenStream tokens;
};

// An array `[T; N]`.
struct TypeArray {
  // The brackets.
  DelimSpan bracket;
  // The element type.
  Box<Type> elem;
  // The `;` token.
  Punct semi;
  // The length expression.
  Box<Expr> len;
};

// The `extern "abi"` of a function type.
struct Abi {
  // The `extern` keyword.
  Ident extern_token;
  // The ABI string literal, when written.
  std::optional<Lit> name;
};

// A parameter of a function type: `T` or `name: T` (also `_: T`).
struct BareFnArg {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // The parameter name, when written.
  std::optional<Ident> name;
  // The `:` after the name.
  std::optional<Punct> colon;
  // The parameter type.
  Box<Type> ty;
};

// The variadic `...` of a function type, optionally named (`args: ...`).
struct BareVariadic {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // The name, when written.
  std::optional<Ident> name;
  // The `:` after the name.
  std::optional<Punct> colon;
  // The `...` token.
  Punct dots;
  // A trailing `,` after the dots.
  std::optional<Punct> comma;
};

// A function pointer type `for<'a> unsafe extern "C" fn(A, b: B) -> R`.
struct TypeBareFn {
  // The `for<...>` binder.
  std::optional<BoundLifetimes> lifetimes;
  // The `unsafe` keyword.
  std::optional<Ident> unsafety;
  // The `extern "abi"`.
  std::optional<Abi> abi;
  // The `fn` keyword.
  Ident fn_token;
  // The parentheses.
  DelimSpan paren;
  // The parameters.
  Punctuated<BareFnArg, Comma> inputs;
  // The variadic `...`, last in the parentheses.
  std::optional<BareVariadic> variadic;
  // The return type, when written.
  std::optional<ReturnType> output;
};

// An invisible group around a type (macro expansion puts one around an
// interpolated type).
struct TypeGroup {
  // The group's spans.
  DelimSpan group;
  // The type inside.
  Box<Type> elem;
};

// `impl Bound + Bound`.
struct TypeImplTrait {
  // The `impl` keyword.
  Ident impl_token;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
};

// The inferred type `_`.
struct TypeInfer {
  // The `_` token (an identifier token).
  Ident underscore;
};

// A macro invocation in type position.
struct TypeMacro {
  // The invocation.
  Macro mac;
};

// The never type `!`.
struct TypeNever {
  // The `!` token.
  Punct bang;
};

// A parenthesized type `(T)` (distinct from the 1-tuple `(T,)`).
struct TypeParen {
  // The parentheses.
  DelimSpan paren;
  // The type inside.
  Box<Type> elem;
};

// A path type, optionally qualified: `a::B<T>`, `<T as Tr>::X`, `<T>::X`.
struct TypePath {
  // The qualified self, when written.
  std::optional<QSelf> qself;
  // The path.
  Path path;
};

// A raw pointer `*const T` / `*mut T`.
struct TypePtr {
  // The `*` token.
  Punct star;
  // The `const` keyword, when written.
  std::optional<Ident> const_token;
  // The `mut` keyword, when written.
  std::optional<Ident> mut_token;
  // The pointee.
  Box<Type> elem;
};

// A reference `&'a mut T`.
struct TypeReference {
  // The `&` token.
  Punct and_token;
  // The lifetime, when written.
  std::optional<Lifetime> lifetime;
  // The `mut` keyword, when written.
  std::optional<Ident> mut_token;
  // The referenced type.
  Box<Type> elem;
};

// A slice `[T]`.
struct TypeSlice {
  // The brackets.
  DelimSpan bracket;
  // The element type.
  Box<Type> elem;
};

// A trait object `dyn A + B`, or a bare one `A + B` where that is legal.
struct TypeTraitObject {
  // The `dyn` keyword, when written.
  std::optional<Ident> dyn_token;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
};

// A tuple `(A, B)`, the 1-tuple `(A,)` or the unit type `()`.
struct TypeTuple {
  // The parentheses.
  DelimSpan paren;
  // The element types.
  Punctuated<Type, Comma> elems;
};

// A type.
struct Type {
  // Which form (the order of the alternatives of `node`).
  enum class Kind {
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
  // The type.
  std::variant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait,
               TypeInfer, TypeMacro, TypeNever, TypeParen, TypePath, TypePtr,
               TypeReference, TypeSlice, TypeTraitObject, TypeTuple>
      node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // The alternative `T`, or null.
  template <typename T>
  T* as() {
    return std::get_if<T>(&node);
  }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&node);
  }
};

// ---------------------------------------------------------------------------
// Expressions

// Tokens kept as written: an expression form the parser does not model
// (blocks, method calls, macros, closures, literals of structs ...).
struct ExprVerbatim {
  // The tokens.
  TokenStream tokens;
};

// A binary operation `a + b`, `a && b`, `a = b`, `a += b` ...
struct ExprBinary {
  // The left operand.
  Box<Expr> left;
  // The operator.
  Punct op;
  // The right operand.
  Box<Expr> right;
};

// A call `f(a, b)`.
struct ExprCall {
  // The callee.
  Box<Expr> func;
  // The parentheses.
  DelimSpan paren;
  // The arguments.
  Punctuated<Expr, Comma> args;
};

// A cast `e as T`.
struct ExprCast {
  // The operand.
  Box<Expr> expr;
  // The `as` keyword.
  Ident as_token;
  // The target type.
  Box<Type> ty;
};

// A field access `e.f` or `e.0`.
struct ExprField {
  // The base expression.
  Box<Expr> base;
  // The `.` token.
  Punct dot;
  // The member: an identifier or an integer literal token.
  TokenTree member;
};

// An invisible group around an expression.
struct ExprGroup {
  // The group's spans.
  DelimSpan group;
  // The expression inside.
  Box<Expr> expr;
};

// An index `e[i]`.
struct ExprIndex {
  // The indexed expression.
  Box<Expr> expr;
  // The brackets.
  DelimSpan bracket;
  // The index.
  Box<Expr> index;
};

// A literal, including a string literal.
struct ExprLit {
  // The literal token.
  Lit lit;
};

// A parenthesized expression `(e)`.
struct ExprParen {
  // The parentheses.
  DelimSpan paren;
  // The expression inside.
  Box<Expr> expr;
};

// A path in expression position, optionally qualified: `a::b::<T>`,
// `<T as Tr>::f`. Generic arguments are written with `::<`.
struct ExprPath {
  // The qualified self, when written.
  std::optional<QSelf> qself;
  // The path.
  Path path;
};

// A unary operation `-e`, `!e`, `*e`.
struct ExprUnary {
  // The operator.
  Punct op;
  // The operand.
  Box<Expr> expr;
};

// An expression.
struct Expr {
  // Which form (the order of the alternatives of `node`).
  enum class Kind {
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
  // The expression.
  std::variant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField,
               ExprGroup, ExprIndex, ExprLit, ExprParen, ExprPath, ExprUnary>
      node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // The alternative `T`, or null.
  template <typename T>
  T* as() {
    return std::get_if<T>(&node);
  }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&node);
  }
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
};

// The name-value form `path = expr`.
struct MetaNameValue {
  // The attribute's path.
  Path path;
  // The `=` token.
  Punct eq;
  // The value.
  Expr value;
};

// The content of an attribute: a bare path, a list, or a name-value pair.
struct Meta {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Path, List, NameValue };
  // The content.
  std::variant<Path, MetaList, MetaNameValue> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  // The path, whatever the form.
  const Path& path() const;
  // The list form, or null.
  const MetaList* list() const { return std::get_if<MetaList>(&node); }
  // The name-value form, or null.
  const MetaNameValue* name_value() const {
    return std::get_if<MetaNameValue>(&node);
  }
};

// An outer attribute `#[meta]` (doc comments arrive as `#[doc = "..."]`), or
// an inner one `#![meta]`.
struct Attribute {
  // The `#` token.
  Punct pound;
  // The `!` of an inner attribute.
  std::optional<Punct> bang;
  // The brackets.
  DelimSpan bracket;
  // The invisible group around the content, when a macro's `$meta` put one
  // there (`#[$meta]`).
  std::optional<DelimSpan> meta_group;
  // The content.
  Meta meta;

  // The attribute's path.
  const Path& path() const { return meta.path(); }
};

// ---------------------------------------------------------------------------
// Generics

// A type parameter `T: Bound = Default`, with its attributes.
struct TypeParam {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // The parameter's name.
  Ident ident;
  // The `:` before the bounds, when written.
  std::optional<Punct> colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
  // The `=` before the default, when written.
  std::optional<Punct> eq;
  // The default type, when written.
  std::optional<Box<Type>> default_type;
};

// A const parameter `const N: usize = 3`, with its attributes.
struct ConstParam {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // The `const` keyword.
  Ident const_token;
  // The parameter's name.
  Ident ident;
  // The `:` token.
  Punct colon;
  // The parameter's type.
  Box<Type> ty;
  // The `=` before the default, when written.
  std::optional<Punct> eq;
  // The default value, when written.
  std::optional<Box<Expr>> default_value;
};

// One generic parameter.
struct GenericParam {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Lifetime, Type, Const };
  // The parameter.
  std::variant<LifetimeParam, TypeParam, ConstParam> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  const LifetimeParam* lifetime() const {
    return std::get_if<LifetimeParam>(&node);
  }
  LifetimeParam* lifetime() { return std::get_if<LifetimeParam>(&node); }
  const TypeParam* type() const { return std::get_if<TypeParam>(&node); }
  TypeParam* type() { return std::get_if<TypeParam>(&node); }
  const ConstParam* const_param() const {
    return std::get_if<ConstParam>(&node);
  }
  ConstParam* const_param() { return std::get_if<ConstParam>(&node); }
};

// A lifetime predicate `'a: 'b + 'c`.
struct PredicateLifetime {
  // The bounded lifetime.
  Lifetime lifetime;
  // The `:` token.
  Punct colon;
  // The lifetimes it outlives.
  Punctuated<Lifetime, Plus> bounds;
};

// A type predicate `for<'a> T: Bound + Bound`.
struct PredicateType {
  // The `for<...>` binder, when written.
  std::optional<BoundLifetimes> lifetimes;
  // The bounded type.
  Type bounded_ty;
  // The `:` token.
  Punct colon;
  // The bounds.
  Punctuated<TypeParamBound, Plus> bounds;
};

// One where-clause predicate.
struct WherePredicate {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Lifetime, Type };
  // The predicate.
  std::variant<PredicateLifetime, PredicateType> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  const PredicateLifetime* lifetime() const {
    return std::get_if<PredicateLifetime>(&node);
  }
  PredicateLifetime* lifetime() { return std::get_if<PredicateLifetime>(&node); }
  const PredicateType* type() const { return std::get_if<PredicateType>(&node); }
  PredicateType* type() { return std::get_if<PredicateType>(&node); }
};

// A where clause `where A: B, C: D`. Prints nothing when it has no predicate.
struct WhereClause {
  // The `where` keyword.
  Ident where_token;
  // The predicates.
  Punctuated<WherePredicate, Comma> predicates;
};

// The generics of an item: `<'a, T: Clone, const N: usize>` and the where
// clause (which the item prints at its own position). Printing a Generics
// gives only the angle-bracketed parameters.
struct Generics {
  // The `<` token, when written.
  std::optional<Punct> lt;
  // The parameters.
  Punctuated<GenericParam, Comma> params;
  // The `>` token, when written.
  std::optional<Punct> gt;
  // The where clause, when written or ensured.
  std::optional<WhereClause> where_clause;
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
  std::optional<Ident> in_token;
  // The path inside (`crate`, `self`, `super`, or the path after `in`).
  Path path;
};

// A visibility: inherited (nothing written), `pub`, or restricted.
struct Visibility {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Inherited, Public, Restricted };
  // Inherited, the `pub` keyword, or the restricted form.
  std::variant<std::monostate, Ident, VisRestricted> node;
  // The invisible group around it, when a macro's `$vis` put one there (an
  // empty group for an inherited visibility).
  std::optional<DelimSpan> group;

  Kind kind() const { return static_cast<Kind>(node.index()); }
};

// A field: named (`pub a: T`) or unnamed (`pub T`).
struct Field {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // The visibility.
  Visibility vis;
  // The name of a named field.
  std::optional<Ident> ident;
  // The `:` after the name.
  std::optional<Punct> colon;
  // The field's type.
  Type ty;
};

// Named fields `{ a: A, b: B }`.
struct FieldsNamed {
  // The braces.
  DelimSpan brace;
  // The fields.
  Punctuated<Field, Comma> named;
};

// Unnamed fields `(A, B)`.
struct FieldsUnnamed {
  // The parentheses.
  DelimSpan paren;
  // The fields.
  Punctuated<Field, Comma> unnamed;
};

// The field list of a struct or variant. The unit form prints as nothing.
struct Fields {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Unit, Named, Unnamed };
  // No field list, named fields, or unnamed fields.
  std::variant<std::monostate, FieldsNamed, FieldsUnnamed> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  const FieldsNamed* named() const { return std::get_if<FieldsNamed>(&node); }
  FieldsNamed* named() { return std::get_if<FieldsNamed>(&node); }
  const FieldsUnnamed* unnamed() const {
    return std::get_if<FieldsUnnamed>(&node);
  }
  FieldsUnnamed* unnamed() { return std::get_if<FieldsUnnamed>(&node); }
  // The fields in order (empty for the unit form).
  const Punctuated<Field, Comma>* list() const;
  Punctuated<Field, Comma>* list();
  // Number of fields.
  size_t size() const;
};

// The `= expr` discriminant of a variant.
struct Discriminant {
  // The `=` token.
  Punct eq;
  // The value (usually kept verbatim).
  Expr expr;
};

// An enum variant `#[attr] Name(A, B) = 3`.
struct Variant {
  // Outer attributes.
  std::vector<Attribute> attrs;
  // A visibility written on the variant (the compiler refuses it later;
  // kept so that the item prints back as written).
  Visibility vis;
  // The variant's name.
  Ident ident;
  // Its fields.
  Fields fields;
  // The discriminant, when written.
  std::optional<Discriminant> discriminant;
};

// The data of a struct; the where clause lives in the item's generics.
struct DataStruct {
  // The `struct` keyword.
  Ident struct_token;
  // The fields.
  Fields fields;
  // The `;` of a tuple or unit struct.
  std::optional<Punct> semi;
};

// The data of an enum.
struct DataEnum {
  // The `enum` keyword.
  Ident enum_token;
  // The braces.
  DelimSpan brace;
  // The variants.
  Punctuated<Variant, Comma> variants;
};

// The data of a union.
struct DataUnion {
  // The `union` keyword.
  Ident union_token;
  // The fields.
  FieldsNamed fields;
};

// The data of a derive input: struct, enum or union.
struct Data {
  // Which form (the order of the alternatives of `node`).
  enum class Kind { Struct, Enum, Union };
  // The data.
  std::variant<DataStruct, DataEnum, DataUnion> node;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  const DataStruct* struct_data() const {
    return std::get_if<DataStruct>(&node);
  }
  DataStruct* struct_data() { return std::get_if<DataStruct>(&node); }
  const DataEnum* enum_data() const { return std::get_if<DataEnum>(&node); }
  DataEnum* enum_data() { return std::get_if<DataEnum>(&node); }
  const DataUnion* union_data() const { return std::get_if<DataUnion>(&node); }
  DataUnion* union_data() { return std::get_if<DataUnion>(&node); }
  // The `struct`, `enum` or `union` keyword.
  const Ident& keyword() const;
};

// The item a derive is written on.
struct DeriveInput {
  // Outer attributes, in source order.
  std::vector<Attribute> attrs;
  // The visibility.
  Visibility vis;
  // The item's name.
  Ident ident;
  // The generics with the where clause.
  Generics generics;
  // The data.
  Data data;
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
void to_tokens(const std::vector<Attribute>& attrs, TokenStream& out);

// Prints a qualified path (`<T as Tr>::X`) or a plain path when `qself` is
// absent; used by TypePath and ExprPath.
void print_qpath(const std::optional<QSelf>& qself, const Path& path,
                 TokenStream& out);

}  // namespace syntax

#endif  // VORNA_SYNTAX_AST_H
