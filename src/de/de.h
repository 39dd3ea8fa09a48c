// The Deserialize generator: the derive's expansion, the per-request
// parameters with the `'de` lifetime, and the struct and identifier
// generators with the pieces they share (visitor scaffold, sequence and map
// bodies, missing values, deserialize-with wrappers). The enum bodies are
// declared in de/enum.h.
#ifndef VORNA_DE_DE_H
#define VORNA_DE_DE_H

#include <cstdint>
#include <string>

#include "fragment.h"
#include "internals/ast.h"
#include "internals/attr/container.h"
#include "internals/attr/field.h"
#include "internals/attr/variant.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/edit.h"
#include "syntax/error.h"
#include "syntax/token.h"

namespace de {

// ---------------------------------------------------------------------------
// Driver

// The wrapped implementation, or the error holding every recorded message.
using Expansion = syntax::Expansion;

// Expands `#[derive(Deserialize)]` on `input`, which the `Self` replacement
// rewrites in place. Throws syntax::InternalError for a limit or a broken
// invariant.
Expansion expand_derive_deserialize(syntax::DeriveInput& input);

// Runs both preconditions, the sized one first.
void precondition(const internals::ctxt::Ctxt& cx,
                  const internals::ast::Container& cont);
// Refuses a struct whose last field is a slice `[T]`.
void precondition_sized(const internals::ctxt::Ctxt& cx,
                        const internals::ast::Container& cont);
// Refuses a lifetime parameter named `'de` unless the deserializer lifetime
// is `'static`.
void precondition_no_de_lifetime(const internals::ctxt::Ctxt& cx,
                                 const internals::ast::Container& cont);

// ---------------------------------------------------------------------------
// Parameters

// The lifetimes that the deserializer lifetime must outlive.
struct BorrowedLifetimes {
  // The two forms.
  enum class Kind : uint8_t {
    // `'de`, bounded by `lifetimes` (possibly none).
    Borrowed,
    // Some field borrows `'static`: `'static` stands wherever `'de` would.
    Static,
  };
  // Which form.
  Kind kind = Kind::Borrowed;
  // Borrowed: the lifetimes by name, each with the span it was written at.
  internals::attr::LifetimeSet lifetimes;

  // True in the Static form.
  bool is_static() const { return kind == Kind::Static; }
  // `'de`, or `'static` in the Static form, at the call site.
  syntax::Lifetime de_lifetime() const;
  // The parameter `'de: 'a + 'b` (call site) in the Borrowed form; nothing in
  // the Static form.
  syntax::Opt<syntax::LifetimeParam> de_lifetime_param() const;
};

// The lifetimes borrowed by the fields that are read, in field order.
BorrowedLifetimes borrowed_lifetimes(const internals::ast::Container& cont);

struct Parameters;

// Prints the impl generics with the `'de` parameter first (none in the
// Static form): `<'de: 'a, 'a, T: Bound>`.
struct DeImplGenerics {
  // The parameters printed (must outlive the view).
  const Parameters* parameters = nullptr;
};
// Prints the type generics with a bare `'de` first (none in the Static
// form): `<'de, 'a, T>`.
struct DeTypeGenerics {
  // The parameters printed (must outlive the view).
  const Parameters* parameters = nullptr;
};
void to_tokens(const DeImplGenerics& view, syntax::TokenStream& out);
void to_tokens(const DeTypeGenerics& view, syntax::TokenStream& out);

// Appends the type generics of `generics` with a bare `'de` first in the
// Borrowed form of `borrowed`.
void de_type_generics_to_tokens(const syntax::Generics& generics,
                                const BorrowedLifetimes& borrowed,
                                syntax::TokenStream& out);

// The four generics pieces of a generated item that carries `'de`.
struct GenericsWithDe {
  // `#de_impl_generics`.
  DeImplGenerics de_impl_generics;
  // `#de_ty_generics`.
  DeTypeGenerics de_ty_generics;
  // `#ty_generics`: the item's own type generics, without `'de`.
  syntax::TypeGenerics ty_generics;
  // `#where_clause`: printed only when it has predicates.
  syntax::WhereClauseView where_clause;
};

// What every body generator of one request reads; built once the checks
// have passed, never changed afterwards. Views into it must not outlive it,
// and it must not move while they exist.
struct Parameters {
  // The container's identifier: the local type, also for a remote derive.
  syntax::Ident local_ident;
  // The target type's path in type position (`a::B<T>`).
  syntax::Path this_type;
  // The target type's path in expression position (`a::B::<T>`).
  syntax::Path this_value;
  // The container's generics with the explicit and inferred bounds.
  syntax::Generics generics;
  // The lifetimes `'de` outlives, or the Static form.
  BorrowedLifetimes borrowed_lifetimes;
  // Some field has a getter: bodies build the local type and convert it.
  bool has_getter = false;
  // The item is `repr(packed)`.
  bool is_packed = false;
  // `#de_impl_generics` printed once, since every generated visitor repeats
  // it.
  syntax::TokenStream de_impl_generics_tokens;
  // `#de_ty_generics` printed once.
  syntax::TokenStream de_ty_generics_tokens;

  // The parameters of `cont`.
  static Parameters new_(const internals::ast::Container& cont);

  // The last segment of `this_type` as written (`r#` kept), for the
  // expected-input texts.
  std::string type_name() const;
  // The four generics pieces.
  GenericsWithDe generics_with_de_lifetime() const;
  // `#delife`: `'de`, or `'static` in the Static form.
  syntax::Lifetime de_lifetime() const {
    return borrowed_lifetimes.de_lifetime();
  }
};

// The container's generics without type defaults, with the `bound`
// predicates of fields and variants, then either the container's `bound`
// or the inferred ones (self default, `Deserialize<#delife>`, `Default`).
syntax::Generics build_generics(const internals::ast::Container& cont,
                                const BorrowedLifetimes& borrowed);

// True for a field whose type parameters need an inferred Deserialize
// bound: read, without its own function or bound, in a variant (when given)
// that is read without its own function or bound.
bool needs_deserialize_bound(const internals::attr::Field& field,
                             const internals::attr::Variant* variant);

// True for a field whose default is the type's own default value.
bool requires_default(const internals::attr::Field& field,
                      const internals::attr::Variant* variant);

// Chooses the body generator for the container and returns its body.
fragment::Fragment deserialize_body(const internals::ast::Container& cont,
                                    const Parameters& params);

// ---------------------------------------------------------------------------
// Shared pieces of the bodies

// The expected-input text: the container's `expecting` text when given,
// else `default_text`.
std::string expecting_text(const internals::attr::Container& cattrs,
                           std::string default_text);

// The visitor scaffold's two items: the hidden `__Visitor` struct with its
// phantom fields, and its `_vorna::de::Visitor<#delife>` implementation
// holding `type Value`, `expecting` (writing `expecting`) and then
// `methods`.
syntax::TokenStream visitor_scaffold(const Parameters& params,
                                     const std::string& expecting,
                                     syntax::TokenStream methods);

// The construction of the scaffold: `__Visitor { marker: .., lifetime: .., }`.
syntax::TokenStream visitor_expr(const Parameters& params);

// The path the bodies build the value with: the local identifier when some
// field has a getter, else `this_value`; followed by `::#variant` when a
// variant is given.
syntax::TokenStream construct_path(const Parameters& params,
                                   const syntax::Ident* variant);

// `value` itself, or with getters `_vorna::__private229::Into::<#this_type
// #ty_generics>::into(#value)`: the local type converted into the target.
syntax::TokenStream into_target(const Parameters& params,
                                syntax::TokenStream value);

// `let __default: Self::Value = ...;` for a container default, nothing
// without one. A function path lends its span to the whole statement.
syntax::TokenStream let_default(const internals::attr::Container& cattrs);

// ---------------------------------------------------------------------------
// Transparent and converted containers

// `transparent`: the one transparent field read in place of the struct.
fragment::Fragment deserialize_transparent(
    const internals::ast::Container& cont, const Parameters& params);

// `from`: the `from` type read and converted with `From`.
fragment::Fragment deserialize_from(const syntax::Type& from_type);

// `try_from`: the `try_from` type read and converted with `TryFrom`, its
// error made a custom error.
fragment::Fragment deserialize_try_from(const syntax::Type& try_from_type);

// ---------------------------------------------------------------------------
// Sequence body and missing values

// The statements of `visit_seq`: one element per field that is read, skipped
// fields from their defaults, then the value built with `type_path`
// (named fields when `is_struct`). `expecting` describes the struct or
// variant in the invalid-length errors.
fragment::Fragment deserialize_seq(
    const syntax::TokenStream& type_path, const Parameters& params,
    const syntax::List<internals::ast::Field>& fields, bool is_struct,
    const internals::attr::Container& cattrs, const std::string& expecting);

// The value of a field absent from a map or never read: its default, the
// container's through `__default`, or the missing-field result.
fragment::Fragment expr_is_missing(const internals::ast::Field& field,
                                   const internals::attr::Container& cattrs);

// The value of the missing sequence element at `index` (kept fields
// counted): a default, or the invalid-length error described by
// `expecting`.
syntax::TokenStream expr_is_missing_seq(
    size_t index, const internals::ast::Field& field,
    const internals::attr::Container& cattrs, const std::string& expecting);

// The shape of a variant once a skipped newtype field is discounted: Unit
// for a newtype variant whose field is skipped, else the shape as written.
internals::ast::Style effective_style(const internals::ast::Variant& variant);

// True when some field is `flatten` and read.
bool has_flatten(const syntax::List<internals::ast::Field>& fields);

// ---------------------------------------------------------------------------
// Deserialize-with wrappers and variant constructors

// A hidden wrapper type whose Deserialize implementation calls the user's
// function.
struct DeserializeWith {
  // The struct `__DeserializeWith` and its implementation.
  syntax::TokenStream wrapper;
  // `__DeserializeWith #de_ty_generics`.
  syntax::TokenStream wrapper_ty;
};

// The wrapper holding a `value_ty` read by `deserialize_with`.
DeserializeWith wrap_deserialize_with(const Parameters& params,
                                      const syntax::TokenStream& value_ty,
                                      const syntax::ExprPath& deserialize_with);

// The wrapper of one field's type.
DeserializeWith wrap_deserialize_field_with(
    const Parameters& params, const syntax::Type& field_ty,
    const syntax::ExprPath& deserialize_with);

// The closure that builds `variant` from the tuple of its field values: the
// wrapper's `value` when `with_wrapper`, else the tuple itself.
syntax::TokenStream unwrap_to_variant_closure(
    const Parameters& params, const internals::ast::Variant& variant,
    bool with_wrapper);

// ---------------------------------------------------------------------------
// Identifiers

// One entry of an identifier visitor: `ident` stands for any name of
// `aliases`.
struct FieldWithAliases {
  // The identifier value the entry produces (`__field0`, or the user's own
  // variant).
  syntax::Ident ident;
  // The accepted names in name order; owned by the container model.
  const internals::name::NameSet* aliases = nullptr;
};

}  // namespace de

namespace de::identifier {

// The hidden `__Field` enum of `entries` with its visitor and Deserialize
// implementation. `catch_all` is appended to the enum's variants (with its
// own comma); `fallthrough` is the result for unknown names and indices.
fragment::Fragment deserialize_generated(
    const syntax::List<FieldWithAliases>& entries, bool has_flatten,
    bool is_variant, syntax::Opt<syntax::TokenStream> catch_all,
    syntax::Opt<syntax::TokenStream> fallthrough);

// The visitor methods (`expecting` first) that turn an index, a name or
// bytes into `#this_value::#ident` of an entry. `borrowed_fallthrough`
// serves borrowed names; `collect_other_fields` turns unknown keys into
// buffered content; `expecting` replaces the default text. The borrowed
// methods name `borrowed_lifetime` in their argument types.
fragment::Fragment deserialize_identifier(
    const syntax::TokenStream& this_value,
    const syntax::List<FieldWithAliases>& entries, bool is_variant,
    syntax::Opt<syntax::TokenStream> fallthrough,
    syntax::Opt<syntax::TokenStream> borrowed_fallthrough,
    bool collect_other_fields, const std::string* expecting,
    const syntax::Lifetime& borrowed_lifetime);

// The body of a `field_identifier` or `variant_identifier` enum written by
// the user.
fragment::Fragment deserialize_custom(
    const Parameters& params,
    const syntax::List<internals::ast::Variant>& variants,
    const internals::attr::Container& cattrs);

}  // namespace de::identifier

namespace de::unit {

// A unit struct: `deserialize_unit_struct` with a visitor of `visit_unit`.
fragment::Fragment deserialize(const Parameters& params,
                               const internals::attr::Container& cattrs);

}  // namespace de::unit

namespace de::tuple {

// Where a list of unnamed fields is read.
struct TupleMode {
  // The three settings.
  enum class Kind : uint8_t {
    // A tuple or newtype struct, read from `__deserializer`.
    Plain,
    // A tuple variant of an externally tagged enum, read from `__variant`.
    ExternallyTagged,
    // A tuple variant read without a tag from the buffered `__deserializer`.
    Untagged,
  };
  // Which setting.
  Kind kind = Kind::Plain;
  // The variant's identifier in the two variant settings.
  const syntax::Ident* variant = nullptr;

  // A struct.
  static TupleMode plain() { return TupleMode{}; }
  // A variant of an externally tagged enum.
  static TupleMode externally_tagged(const syntax::Ident& variant) {
    return TupleMode{Kind::ExternallyTagged, &variant};
  }
  // A variant read without a tag.
  static TupleMode untagged(const syntax::Ident& variant) {
    return TupleMode{Kind::Untagged, &variant};
  }
};

// The visitor block of a tuple or newtype struct, or of a tuple variant.
// Throws InternalError for a flattened field that is read.
fragment::Fragment deserialize(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs, TupleMode mode);

// The `visit_newtype_struct` method that reads the one field and builds
// `type_path(__field0)`.
syntax::TokenStream deserialize_newtype_struct(
    const syntax::TokenStream& type_path, const Parameters& params,
    const internals::ast::Field& field,
    const internals::attr::Container& cattrs);

}  // namespace de::tuple

namespace de::struct_ {

// Where a list of named fields is read.
struct StructMode {
  // The four settings.
  enum class Kind : uint8_t {
    // A struct, read from `__deserializer`.
    Plain,
    // A struct variant of an externally tagged enum, read from `__variant`.
    ExternallyTagged,
    // A struct variant of an internally tagged enum, from buffered content.
    InternallyTagged,
    // A struct variant read without a tag, from buffered content.
    Untagged,
  };
  // Which setting.
  Kind kind = Kind::Plain;
  // The variant's identifier in the three variant settings.
  const syntax::Ident* variant = nullptr;

  // A struct.
  static StructMode plain() { return StructMode{}; }
  // A variant of an externally tagged enum.
  static StructMode externally_tagged(const syntax::Ident& variant) {
    return StructMode{Kind::ExternallyTagged, &variant};
  }
  // A variant of an internally tagged enum.
  static StructMode internally_tagged(const syntax::Ident& variant) {
    return StructMode{Kind::InternallyTagged, &variant};
  }
  // A variant read without a tag.
  static StructMode untagged(const syntax::Ident& variant) {
    return StructMode{Kind::Untagged, &variant};
  }
};

// The visitor block of a struct with named fields, or of a struct variant:
// field identifier, visitor with `visit_seq` and `visit_map`, `FIELDS`, and
// the call that starts the visitor.
fragment::Fragment deserialize(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs, StructMode mode);

// The field identifier `__Field` of `entries`, with its catch-all variant
// chosen by `has_flatten` and `deny_unknown_fields`.
fragment::Stmts deserialize_field_identifier(
    const syntax::List<FieldWithAliases>& entries,
    const internals::attr::Container& cattrs, bool has_flatten);

// The statements of `visit_map`: the key loop over `__Field`, defaults and
// missing fields, flattened fields from the collected entries, and the value
// built with `type_path`.
fragment::Fragment deserialize_map(
    const syntax::TokenStream& type_path, const Parameters& params,
    const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs, bool has_flatten);

}  // namespace de::struct_

#endif  // VORNA_DE_DE_H
