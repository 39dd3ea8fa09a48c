// The container model: the validated view of one derive input that every
// generator reads. It refers into the parsed item, which must outlive it and
// must not be changed while it exists; it owns its attribute sets and lists.
#ifndef VORNA_INTERNALS_AST_H
#define VORNA_INTERNALS_AST_H

#include <cstddef>
#include <cstdint>
#include <utility>

#include "internals/attr/container.h"
#include "internals/attr/field.h"
#include "internals/attr/variant.h"
#include "internals/ctxt.h"
#include "internals/derive.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::ast {

// The shape of a field list.
enum class Style : uint8_t {
  // Named fields in braces, any count, zero included.
  Struct,
  // Unnamed fields in parentheses, any count but one, zero included.
  Tuple,
  // Exactly one unnamed field.
  Newtype,
  // No field list at all.
  Unit,
};

// How a field is reached in an expression: `self.name` or `self.0`.
struct Member {
  // The identifier of a named field; absent for an unnamed one.
  syntax::Opt<syntax::Ident> ident;
  // The position of an unnamed field among all fields of its list.
  uint32_t index = 0;
  // The span an unnamed member prints with (the call site).
  syntax::Span span;

  // A named member.
  static Member named(syntax::Ident ident) {
    return Member{std::move(ident), 0, syntax::Span::call_site()};
  }
  // An unnamed member at `index`, printed at `span`.
  static Member unnamed(uint32_t index,
                        syntax::Span span = syntax::Span::call_site()) {
    return Member{{}, index, span};
  }
  // The unnamed member at `position` of a parsed list, at the call site.
  // Positions stop below 4294967295: a later one ends the request with an
  // internal error rather than wrapping around.
  static Member at_position(size_t position);
  // True for a named field.
  bool is_named() const { return ident.has_value(); }
};

// Prints the identifier, or the bare decimal position (unsuffixed).
void to_tokens(const Member& member, syntax::TokenStream& out);

// One field of a struct or variant.
struct Field {
  // How the field is reached (`self.#member`).
  Member member;
  // Its attribute set; after the checks at most one field of a transparent
  // container is marked transparent in it.
  attr::Field attrs;
  // The field's type in the parsed item.
  const syntax::Type& ty;
  // The parsed field; field-level errors span it.
  const syntax::Field& syntax;
};

// One variant of an enum.
struct Variant {
  // A copy of the variant's identifier.
  syntax::Ident ident;
  // Its attribute set.
  attr::Variant attrs;
  // The shape of its field list.
  Style style = Style::Unit;
  // Its fields in declaration order.
  syntax::List<Field> fields;
  // The parsed variant; variant-level errors span it.
  const syntax::Variant& syntax;
};

// The data of the container: an enum's variants, or a struct's shaped list
// of fields.
struct Data {
  // Which of the two.
  enum class Kind : uint8_t { Enum, Struct };

  // Enum or struct.
  Kind kind = Kind::Struct;
  // Enum: the variants in declaration order; empty for a struct.
  syntax::List<Variant> variants;
  // Struct: the shape of its field list.
  Style style = Style::Unit;
  // Struct: its fields in declaration order; empty for an enum.
  syntax::List<Field> fields;

  // True for an enum.
  bool is_enum() const { return kind == Kind::Enum; }
  // True for a struct.
  bool is_struct() const { return kind == Kind::Struct; }

  // Every field: for an enum each variant's fields in variant order, for a
  // struct its fields; skipped ones included.
  syntax::List<const Field*> all_fields() const;
  // True when some field has a `getter`.
  bool has_getter() const;
};

// The model of one derive input.
struct Container {
  // A copy of the item's identifier.
  syntax::Ident ident;
  // The container attribute set.
  attr::Container attrs;
  // The variants or fields.
  Data data;
  // The item's generics, as rewritten by the `Self` replacement.
  const syntax::Generics& generics;
  // The whole parsed item; container-level errors span it.
  const syntax::DeriveInput& syntax;

  // Builds the model of `item` (attribute sets, data, rename rules, then the
  // cross-attribute checks for `derive`), recording every user error in
  // `cx`. Nothing for a union. `private_ident` is the runtime library's
  // private-module identifier, handed to field attribute parsing.
  static syntax::Opt<Container> from_ast(const ctxt::Ctxt& cx,
                                           const syntax::DeriveInput& item,
                                           Derive derive,
                                           const syntax::Ident& private_ident);
};

// Builds the variants of an enum, then reports untagged variants placed
// before a tagged one.
syntax::List<Variant> enum_from_ast(
    const ctxt::Ctxt& cx,
    const syntax::Punctuated<syntax::Variant, syntax::Comma>& variants,
    const attr::Default& container_default,
    const syntax::Ident& private_ident);

// Classifies a field list and builds its fields; `variant` is the attribute
// set of the variant that owns the list (null for a struct).
std::pair<Style, syntax::List<Field>> struct_from_ast(
    const ctxt::Ctxt& cx, const syntax::Fields& fields,
    const attr::Variant* variant, const attr::Default& container_default,
    const syntax::Ident& private_ident);

// Builds the fields of a list that exists, in declaration order.
syntax::List<Field> fields_from_ast(
    const ctxt::Ctxt& cx,
    const syntax::Punctuated<syntax::Field, syntax::Comma>& fields,
    const attr::Variant* variant, const attr::Default& container_default,
    const syntax::Ident& private_ident);

}  // namespace internals::ast

#endif  // VORNA_INTERNALS_AST_H
