// The Serialize generator: the derive's expansion, the per-request
// parameters, and the pieces every serialize body shares (field access,
// per-field statements, counts, serialize-with wrappers). The enum bodies are
// declared in ser/enum.h.
#ifndef VORNA_SER_SER_H
#define VORNA_SER_SER_H

#include <cstdint>
#include <string>

#include "fragment.h"
#include "internals/ast.h"
#include "internals/attr/container.h"
#include "internals/attr/field.h"
#include "internals/attr/variant.h"
#include "internals/ctxt.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/token.h"

namespace ser {

// ---------------------------------------------------------------------------
// Driver

// The wrapped implementation, or the error holding every recorded message.
using Expansion = syntax::Expansion;

// Expands `#[derive(Serialize)]` on `input`, which the `Self` replacement
// rewrites in place. Throws syntax::InternalError for a limit or a broken
// invariant.
Expansion expand_derive_serialize(syntax::DeriveInput& input);

// What every body generator of one request reads; built once the checks
// have passed, never changed afterwards.
struct Parameters {
  // `self`, or `__self` for a remote derive: every access to the value.
  syntax::Ident value_var;
  // The target type's path in type position (`a::B<T>`).
  syntax::Path this_type;
  // The target type's path in expression position (`a::B::<T>`).
  syntax::Path this_value;
  // The container's generics with the synthesized bounds.
  syntax::Generics generics;
  // The container has `remote`.
  bool is_remote = false;
  // The item is `repr(packed)`.
  bool is_packed = false;

  // The parameters of `cont`.
  static Parameters new_(const internals::ast::Container& cont);

  // The last segment of `this_type` as written (`r#` kept): the declared
  // name, or the remote type's last segment.
  std::string type_name() const;
};

// Refuses identifier enums, which exist only for deserialization.
void precondition(const internals::ctxt::Ctxt& cx,
                  const internals::ast::Container& cont);

// The container's generics without defaults, with the `bound` predicates of
// fields and variants, and either the container's `bound` or the inferred
// `T: _vorna::Serialize` bounds.
syntax::Generics build_generics(const internals::ast::Container& cont);

// True for a field whose type parameters need an inferred Serialize bound:
// serialized, without its own function or bound, in a variant (when given)
// that is serialized without its own function or bound.
bool needs_serialize_bound(const internals::attr::Field& field,
                           const internals::attr::Variant* variant);

// Chooses the body generator for the container and returns its body.
fragment::Fragment serialize_body(const internals::ast::Container& cont,
                                  const Parameters& params);

// The identifier `mut` when `is_mut`, else nothing: spliced as
// `let #let_mut __vorna_state`.
syntax::Opt<syntax::Ident> mut_if(bool is_mut);

// ---------------------------------------------------------------------------
// Whole-container bodies

// `transparent`: serializes the one transparent field in place of the value.
fragment::Fragment serialize_transparent(const internals::ast::Container& cont,
                                         const Parameters& params);

// `into`: serializes a clone of the value converted into `into`.
fragment::Fragment serialize_into(const Parameters& params,
                                  const syntax::Type& into);

// A unit struct: `serialize_unit_struct` with the container's name.
fragment::Fragment serialize_unit_struct(
    const internals::attr::Container& cattrs);

// A newtype struct: `serialize_newtype_struct` with its one field.
fragment::Fragment serialize_newtype_struct(
    const Parameters& params, const internals::ast::Field& field,
    const internals::attr::Container& cattrs);

// ---------------------------------------------------------------------------
// Named-field structs

// A struct with named fields: the struct form, or the map form when a
// serialized field is flattened. Throws past 4294967295 fields.
fragment::Fragment serialize_struct(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs);

// The struct form: `serialize_struct` with a count, one field per statement.
fragment::Fragment serialize_struct_as_struct(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs);

// The map form: `serialize_map` of unknown length, flattened fields through
// `FlatMapSerializer`.
fragment::Fragment serialize_struct_as_map(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs);

// ---------------------------------------------------------------------------
// Tuple structs

// A tuple struct (any field count but one): `serialize_tuple_struct`.
fragment::Fragment serialize_tuple_struct(
    const Parameters& params, const syntax::List<internals::ast::Field>& fields,
    const internals::attr::Container& cattrs);

// ---------------------------------------------------------------------------
// Field serialization

// The runtime trait through which the statements of unnamed fields go.
enum class TupleTrait : uint8_t {
  // `SerializeTuple`: untagged tuple variants, adjacently tagged content.
  SerializeTuple,
  // `SerializeTupleStruct`: tuple structs.
  SerializeTupleStruct,
  // `SerializeTupleVariant`: externally tagged tuple variants.
  SerializeTupleVariant,
};

// The runtime trait through which the statements of named fields go.
enum class StructTrait : uint8_t {
  // `SerializeMap`: bodies with a flattened field.
  SerializeMap,
  // `SerializeStruct`: structs, internally tagged and untagged variants.
  SerializeStruct,
  // `SerializeStructVariant`: externally tagged struct variants.
  SerializeStructVariant,
};

// The path of the trait's method that writes one element, every token at
// `span`: `_vorna::ser::SerializeTupleStruct::serialize_field`.
syntax::TokenStream serialize_element(TupleTrait trait, syntax::Span span);

// The path of the trait's method that writes one field (`serialize_entry`
// for a map), every token at `span`.
syntax::TokenStream serialize_field(StructTrait trait, syntax::Span span);

// The path of the trait's `skip_field`, every token at `span`; nothing for a
// map, which has no such method.
syntax::Opt<syntax::TokenStream> skip_field(StructTrait trait,
                                              syntax::Span span);

// The statement writing the container's internal tag as the first field, or
// nothing when the container is not internally tagged.
syntax::TokenStream serialize_struct_tag_field(
    const internals::attr::Container& cattrs, StructTrait trait);

// The expression that borrows one field of the value: `&self.x`, the copy
// `&{self.x}` of a packed struct, or the `constrain`ed access or getter call
// of a remote type.
syntax::TokenStream get_member(const Parameters& params,
                               const internals::ast::Field& field,
                               const internals::ast::Member& member);

// One statement per serialized named field, in declaration order. In an
// enum variant (`is_enum`) each field is reached through its binding.
syntax::List<syntax::TokenStream> serialize_struct_visitor(
    const syntax::List<internals::ast::Field>& fields, const Parameters& params,
    bool is_enum, StructTrait trait);

// One statement per serialized unnamed field, in declaration order. In an
// enum variant (`is_enum`) field `i` is reached through `__field{i}`.
syntax::List<syntax::TokenStream> serialize_tuple_struct_visitor(
    const syntax::List<internals::ast::Field>& fields, const Parameters& params,
    bool is_enum, TupleTrait trait);

// True when some field is not `skip_serializing`, so that a statement
// borrows the serializer state mutably.
bool has_serialized_field(const syntax::List<internals::ast::Field>& fields);

// The count term of one serialized field: `1`, or `if #pred(#expr) { 0 }
// else { 1 }` for a field with `skip_serializing_if`, `expr` being the
// unwrapped field expression.
syntax::TokenStream field_count_term(const internals::ast::Field& field,
                                     const syntax::TokenStream& expr);

// The flat sum `#start + #term...` over the fields that are not
// `skip_serializing`; `expr_of(i)` gives the unwrapped expression of the
// field at position `i`.
template <typename ExprOf>
syntax::TokenStream field_count(
    const syntax::TokenStream& start,
    const syntax::List<internals::ast::Field>& fields, ExprOf expr_of) {
  syntax::TokenStream len = start;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].attrs.skip_serializing()) continue;
    len.push_punct('+', syntax::Spacing::Alone);
    len.append(field_count_term(fields[i], expr_of(i)));
  }
  return len;
}

// ---------------------------------------------------------------------------
// Serialize-with wrappers

// `&__SerializeWith { .. }`: a reference to a local value whose
// serialization calls `serialize_with` with `field_exprs` (each a `&T` for the
// type at the same position of `field_tys`) and the serializer.
syntax::TokenStream wrap_serialize_with(
    const Parameters& params, const syntax::ExprPath& serialize_with,
    const syntax::List<const syntax::Type*>& field_tys,
    const syntax::List<syntax::TokenStream>& field_exprs);

// The wrapper of one field's value `field_expr` of type `field_ty`.
syntax::TokenStream wrap_serialize_field_with(
    const Parameters& params, const syntax::Type& field_ty,
    const syntax::ExprPath& serialize_with,
    const syntax::TokenStream& field_expr);

// The wrapper of every field of `variant`, skipped ones included, through
// the match arm's bindings (`__field{i}`, or the field's own identifier).
syntax::TokenStream wrap_serialize_variant_with(
    const Parameters& params, const syntax::ExprPath& serialize_with,
    const internals::ast::Variant& variant);

}  // namespace ser

#endif  // VORNA_SER_SER_H
