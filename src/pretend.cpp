/*
 * Builds `match` expressions over `None`, whose `Some` arms can never be taken but must still
 * type-check. pretend_used joins two independent parts: the fields part destructures the type with
 * a template chosen by its shape, and the variants part constructs each variant of an enum in a
 * match of its own. Where members are paired with numbered placeholders, both lists come from the
 * same fields and so have equal lengths.
 */
#include "pretend.h"

#include <string>

#include "internals/ast.h"
#include "private.h"
#include "syntax/edit.h"
#include "syntax/quote.h"

namespace pretend {

namespace {

using internals::ast::Container;
using internals::ast::Field;
using internals::ast::Member;
using internals::ast::Style;
using internals::ast::Variant;

// The members of `fields` in declaration order.
syntax::List<Member> members_of(const syntax::List<Field>& fields) {
  syntax::List<Member> members;
  members.reserve(fields.size());
  for (const Field& field : fields) members.push_back(field.member);
  return members;
}

// The placeholders `__v0` ... for `count` values, at the call site.
syntax::List<syntax::Ident> placeholders(size_t count) {
  syntax::List<syntax::Ident> idents;
  idents.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Numbering restarts at `__v0` on every call; a name must be unique only within one pattern,
    // as each arm has its own scope.
    idents.push_back(syntax::Ident::make("__v" + std::to_string(i)));
  }
  return idents;
}

}  // namespace

syntax::TokenStream pretend_used(const Container& cont, bool is_packed) {
  syntax::TokenStream out = pretend_fields_used(cont, is_packed);
  out.append(pretend_variants_used(cont));
  return out;
}

syntax::TokenStream pretend_fields_used(const Container& cont,
                                        bool is_packed) {
  // Enums are tested first and ignore `is_packed`, as Rust allows a packed representation only on
  // structs and unions.
  if (cont.data.is_enum()) {
    return pretend_fields_used_enum(cont, cont.data.variants);
  }
  if (cont.data.style == Style::Unit) return syntax::TokenStream();
  // Binding a field through `&T` makes a reference to it, which Rust rejects for a packed field
  // that may be misaligned.
  if (is_packed) return pretend_fields_used_struct_packed(cont, cont.data.fields);
  return pretend_fields_used_struct(cont, cont.data.fields);
}

syntax::TokenStream pretend_fields_used_struct(
    const Container& cont, const syntax::List<Field>& fields) {
  syntax::SplitGenerics split = syntax::split_for_impl(cont.generics);
  syntax::List<Member> members = members_of(fields);
  syntax::List<syntax::Ident> values = placeholders(fields.size());

  syntax::TokenStream out;
  // For `struct P` with fields `a` and `b` the arm is `Some(P { a: __v0, b: __v1 })`. The type on
  // `None` fixes the generic arguments, which the pattern alone would leave open.
  VORNA_QUOTE(out, R"(
    match _vorna::#private::None::<&#T #ty_generics> {
      _vorna::#private::Some(#T { #(#members: #values),* }) => {}
      _ => {}
    }
  )",
              {"private", private_::Private{}}, {"T", cont.ident},
              {"ty_generics", split.ty_generics}, {"members", members},
              {"values", values});
  return out;
}

syntax::TokenStream pretend_fields_used_struct_packed(
    const Container& cont, const syntax::List<Field>& fields) {
  syntax::SplitGenerics split = syntax::split_for_impl(cont.generics);
  syntax::List<Member> members = members_of(fields);

  syntax::TokenStream out;
  // `_` matches a field without binding it, so no reference arises; `addr_of!` then names the
  // field through `__v` and yields only a raw pointer.
  VORNA_QUOTE(out, R"(
    match _vorna::#private::None::<&#T #ty_generics> {
      _vorna::#private::Some(__v @ #T { #(#members: _),* }) => {
        #(let _ = _vorna::#private::ptr::addr_of!(__v.#members);)*
      }
      _ => {}
    }
  )",
              {"private", private_::Private{}}, {"T", cont.ident},
              {"ty_generics", split.ty_generics}, {"members", members});
  return out;
}

syntax::TokenStream pretend_fields_used_enum(
    const Container& cont, const syntax::List<Variant>& variants) {
  syntax::SplitGenerics split = syntax::split_for_impl(cont.generics);
  syntax::List<syntax::Ident> names;
  syntax::List<syntax::List<Member>> members;
  syntax::List<syntax::List<syntax::Ident>> values;
  for (const Variant& variant : variants) {
    // Skipped in all three lists at once, so one index means the same variant in each. For `A,
    // B(u8), C { x: u8 }` the names are `B, C` and the placeholders `[__v0], [__v0]`.
    if (variant.style == Style::Unit) continue;
    names.push_back(variant.ident);
    members.push_back(members_of(variant.fields));
    values.push_back(placeholders(variant.fields.size()));
  }

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    match _vorna::#private::None::<&#T #ty_generics> {
      #(
        _vorna::#private::Some(#T::#V { #(#members: #values),* }) => {}
      )*
      _ => {}
    }
  )",
              {"private", private_::Private{}}, {"T", cont.ident},
              {"ty_generics", split.ty_generics}, {"V", names},
              {"members", members}, {"values", values});
  return out;
}

syntax::TokenStream pretend_variants_used(const Container& cont) {
  syntax::TokenStream out;
  if (!cont.data.is_enum()) return out;
  syntax::SplitGenerics split = syntax::split_for_impl(cont.generics);
  // The constructor is an expression, so its generic arguments need `::<...>`. They are spelled
  // out because a unit variant offers nothing to infer them from.
  syntax::Turbofish turbofish = split.turbofish();

  for (const Variant& variant : cont.data.variants) {
    syntax::List<syntax::Ident> values = placeholders(variant.fields.size());
    syntax::TokenStream pattern;
    switch (variant.style) {
      case Style::Struct: {
        syntax::List<Member> members = members_of(variant.fields);
        VORNA_QUOTE(pattern, "{ #(#members: #values),* }",
                    {"members", members}, {"values", values});
        break;
      }
      case Style::Tuple:
      case Style::Newtype:
        VORNA_QUOTE(pattern, "(#(#values),*)", {"values", values});
        break;
      case Style::Unit:
        break;
    }

    // The comma inside `#(#values,)*` keeps a single placeholder a tuple, `(__v0,)`, and no
    // placeholders give `()`. This `None` needs no type, since the constructor fixes those of the
    // placeholders.
    VORNA_QUOTE(out, R"(
      match _vorna::#private::None {
        _vorna::#private::Some((#(#values,)*)) => {
          let _ = #T::#V #turbofish #pattern;
        }
        _ => {}
      }
    )",
                {"private", private_::Private{}}, {"values", values},
                {"T", cont.ident}, {"V", variant.ident},
                {"turbofish", turbofish}, {"pattern", pattern});
  }
  return out;
}

}  // namespace pretend
