// Bound synthesis: defaults removed, `bound` predicates appended, bounds
// inferred from the fields' types, the bound on the item's own type, and the
// new lifetime of wrapper types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bound.h"
#include "gen_golden.h"
#include "internals/ast.h"
#include "support/model_fixture.h"
#include "syntax/edit.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace {

using gen_golden::token_text;
using internals::attr::Field;
using internals::attr::Variant;

// Lexes Rust text at the call site.
syntax::TokenStream rust(std::string_view text) {
  // lex returns a value only on failure. The expectation is non-fatal, so a bad snippet marks the
  // test as failed but still hands back whatever tokens are in `out`.
  syntax::TokenStream out;
  EXPECT_FALSE(syntax::lex(text, syntax::Span::call_site(), out).has_value());
  return out;
}

// A path parsed from Rust text.
syntax::Path path(std::string_view text) {
  syntax::TokenStream tokens = rust(text);
  return syntax::parse_all(tokens, syntax::Span::call_site(),
                           syntax::parse_type_path);
}

// Where-predicates parsed from Rust text.
syntax::List<syntax::WherePredicate> predicates(std::string_view text) {
  syntax::TokenStream tokens = rust(text);
  return syntax::parse_all(tokens, syntax::Span::call_site(),
                           syntax::parse_where_predicates)
      .values();
}

// The parameter list followed by the where clause, as token text.
std::string generics_text(const syntax::Generics& generics) {
  // Printing the generics writes only the parameter list, so the where clause has to be added
  // separately. A clause that is present but empty adds no text; tests that care about the
  // difference look at where_clause.has_value() instead.
  syntax::TokenStream out;
  to_tokens(generics, out);
  if (generics.where_clause) to_tokens(*generics.where_clause, out);
  return token_text(std::move(out));
}

bool accept_all(const Field&, const Variant*) { return true; }
// The variant is null for a struct's field, so the null test has to come before the call. A field
// passes only if neither it nor its variant is skipped for serializing.
bool not_skipped(const Field& field, const Variant* variant) {
  return !field.skip_serializing() &&
         (variant == nullptr || !variant->skip_serializing());
}
bool only_variant_fields(const Field&, const Variant* variant) {
  return variant != nullptr;
}

// These getters select which side's `bound` predicates the with_where_predicates_from_* functions
// collect. They return a pointer into the attributes, so the model must outlive its use.
const syntax::List<syntax::WherePredicate>* field_ser(const Field& f) {
  return f.ser_bound();
}
const syntax::List<syntax::WherePredicate>* field_de(const Field& f) {
  return f.de_bound();
}
const syntax::List<syntax::WherePredicate>* variant_ser(const Variant& v) {
  return v.ser_bound();
}

// The generics of `source`'s model after with_bound with `filter` and the
// bound `_vorna::Serialize`.
std::string inferred(const std::string& source,
                     bound::FieldFilter filter = accept_all) {
  // The model stays alive in `m` until the result has been turned into text. Its error message is
  // read only if the expectation fails, so indexing the empty list is not reached on success.
  auto m = build_model(source);
  EXPECT_TRUE(m->errors.empty()) << m->errors[0].message;
  syntax::Generics result = bound::with_bound(
      m->cont(), m->cont().generics, filter, path("_vorna::Serialize"));
  // with_bound creates a where clause even when it infers nothing, as for a lone `PhantomData<T>`
  // field, whose generics still print as `<T>`.
  EXPECT_TRUE(result.where_clause.has_value());
  return generics_text(result);
}

// Two kinds of predicate are inferred. A parameter used by itself anywhere in a field's type is
// bounded once, in declaration order. A path that starts at a parameter and is the field's whole
// type is bounded as a path, after all the parameters and once for each field. For `T::Assoc<U>`
// this gives `U` first and then `T::Assoc<U>`, while `T` gets no bound because it only begins the
// path.
TEST(GenBoundTest, InferredFromFieldTypes) {
  struct Case {
    // The item.
    std::string source;
    // The generics with the inferred bounds.
    std::string generics;
  };
  // `Vec<T::Assoc>` yields nothing, since the associated type is not the whole field type and `T`
  // does not stand alone there. `PhantomData` is recognised by the last segment of its path, so
  // the bare, `marker::` and `::core::marker::` spellings all suppress the bound, also when nested
  // in `Option`. In the enum row `V` is declared but named by no field, so it gets no predicate.
  const std::vector<Case> cases = {
      {"struct S<T> { a: T }", "<T> where T: _vorna::Serialize"},
      // Parameter order, not field order.
      {"struct S<T, U> { a: Vec<U>, b: T }",
       "<T, U> where T: _vorna::Serialize, U: _vorna::Serialize"},
      {"struct S<T> { a: PhantomData<T> }", "<T>"},
      {"struct S<T> { a: marker::PhantomData<T> }", "<T>"},
      {"struct S<T> { a: ::core::marker::PhantomData<T> }", "<T>"},
      {"struct S<T> { a: Option<PhantomData<T>>, b: u8 }", "<T>"},
      // An associated type as a field's whole type, repeats kept.
      {"struct S<T: Tr> { a: T::Assoc }",
       "<T: Tr> where T::Assoc: _vorna::Serialize"},
      {"struct S<T: Tr> { a: T::Assoc, b: T::Assoc }",
       "<T: Tr> where T::Assoc: _vorna::Serialize, "
       "T::Assoc: _vorna::Serialize"},
      {"struct S<T: Tr> { a: Vec<T::Assoc> }", "<T: Tr>"},
      {"struct S<T: Tr, U> { a: T::Assoc<U> }",
       "<T: Tr, U> where U: _vorna::Serialize, "
       "T::Assoc<U>: _vorna::Serialize"},
      {"struct S<T: Tr> { a: T::A::B }",
       "<T: Tr> where T::A::B: _vorna::Serialize"},
      // The qualified self type is walked; the trait path is not an
      // associated type of a parameter.
      {"struct S<T: Tr> { a: <T as Tr>::Assoc }",
       "<T: Tr> where T: _vorna::Serialize"},
      {"struct S<T> { a: <T>::Assoc }", "<T> where T: _vorna::Serialize"},
      {"struct S<'a, T> { a: &'a T, b: [T; 4] }",
       "<'a, T> where T: _vorna::Serialize"},
      {"struct S<'a> { a: &'a str }", "<'a>"},
      {"struct S<T, const N: usize> { a: [T; N] }",
       "<T, const N: usize> where T: _vorna::Serialize"},
      {"struct S<T, U> { a: fn(T) -> U }",
       "<T, U> where T: _vorna::Serialize, U: _vorna::Serialize"},
      {"struct S<T, U> { a: Box<dyn Fn(T) -> U> }",
       "<T, U> where T: _vorna::Serialize, U: _vorna::Serialize"},
      {"struct S<T> { a: Box<dyn Iterator<Item = T> + Send> }",
       "<T> where T: _vorna::Serialize"},
      {"struct S<T, U> { a: (T, *const U), b: [(T)] }",
       "<T, U> where T: _vorna::Serialize, U: _vorna::Serialize"},
      {"struct S<T> { a: &'static mut [T] }", "<T> where T: _vorna::Serialize"},
      // Macros are not looked into; `::T` and `x::T` are not the parameter.
      {"struct S<T> { a: m!(T) }", "<T>"},
      {"struct S<T> { a: ::T, b: x::T }", "<T>"},
      // The user's predicates come first; a trailing comma is reused.
      {"struct S<T> where T: Clone { a: T }",
       "<T> where T: Clone, T: _vorna::Serialize"},
      {"struct S<T> where T: Clone, { a: T }",
       "<T> where T: Clone, T: _vorna::Serialize"},
      {"enum E<T, U, V> { A(T), B { b: U }, C }",
       "<T, U, V> where T: _vorna::Serialize, U: _vorna::Serialize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The expected text goes through token_text as well, so its spacing need not match what the
    // printer produces.
    EXPECT_EQ(inferred(c.source), token_text(c.generics));
  }
}

TEST(GenBoundTest, FilterChoosesTheFields) {
  // A field the filter rejects contributes nothing, even if it names a
  // parameter; an enum's field is judged with its variant.
  EXPECT_EQ(inferred("struct S<T, U> { #[vorna(skip_serializing)] a: T, "
                     "b: U }",
                     not_skipped),
            token_text("<T, U> where U: _vorna::Serialize"));
  // Here the attribute sits on the variant, not on the field, so `T` is dropped only because the
  // filter also looks at the variant it is given.
  EXPECT_EQ(inferred("enum E<T, U> { #[vorna(skip_serializing)] A(T), "
                     "B(U) }",
                     not_skipped),
            token_text("<T, U> where U: _vorna::Serialize"));
  // Rejection covers associated types too: without the filter this field would add `T::Assoc:
  // _vorna::Serialize`.
  EXPECT_EQ(inferred("struct S<T: Tr> { #[vorna(skip_serializing)] "
                     "a: T::Assoc }",
                     not_skipped),
            token_text("<T: Tr>"));
  // Only an enum's fields come with a variant.
  EXPECT_EQ(inferred("struct S<T> { a: T }", only_variant_fields),
            token_text("<T>"));
  EXPECT_EQ(inferred("enum E<T> { A(T) }", only_variant_fields),
            token_text("<T> where T: _vorna::Serialize"));
}

TEST(GenBoundTest, InferredBoundSpans) {
  // The bounded parameter and an associated type keep the item's spans; the
  // new `:` is at the call site.
  auto m = build_model("struct S<T: Tr, U> { a: T::Assoc, b: U }");
  // `T` is used only as the start of `T::Assoc`, so exactly two predicates are expected. The one
  // for `U` comes first although field `b` is second, because parameters precede associated types.
  syntax::Generics result = bound::with_bound(
      m->cont(), m->cont().generics, accept_all, path("_vorna::Serialize"));
  const auto& preds = result.where_clause->predicates;
  ASSERT_EQ(preds.size(), 2u);
  const syntax::PredicateType* first = preds[0].type();
  const syntax::PredicateType* second = preds[1].type();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  syntax::TokenStream bounded;
  to_tokens(first->bounded_ty, bounded);
  // The covered text is `U` both at the declaration and at the field, so this shows that the span
  // lies in the input, not which of the two places it names.
  EXPECT_EQ(m->source.covered(bounded.at(0).span()), "U");
  EXPECT_EQ(first->colon.span(), syntax::Span::call_site());
  bounded = syntax::TokenStream();
  to_tokens(second->bounded_ty, bounded);
  // An associated type is several tokens, so the span is taken from its first to its last one.
  EXPECT_EQ(m->source.covered(bounded.at(0).span(),
                              bounded.at(bounded.size() - 1).span()),
            "T::Assoc");
  ASSERT_EQ(second->bounds.size(), 1u);
  EXPECT_FALSE(second->lifetimes.has_value());
}

// The two operations differ only in const parameters: without_defaults strips the defaults of type
// parameters and leaves `const N: usize = 3` alone, while without_any_defaults strips both.
TEST(GenBoundTest, WithoutDefaults) {
  struct Case {
    // The item.
    std::string source;
    // without_defaults, then without_any_defaults.
    std::string type_defaults_removed, all_defaults_removed;
  };
  // Declared bounds and the where clause must survive: `T: Clone = String` loses only `= String`,
  // and `where T: Copy` stays. The third row puts the const parameter first, so the result cannot
  // depend on the order of the kinds.
  const std::vector<Case> cases = {
      {"struct S<T = u8, const N: usize = 3>(T);",
       "<T, const N: usize = 3>", "<T, const N: usize>"},
      {"struct S<'a, T: Clone = String> where T: Copy { a: &'a T }",
       "<'a, T: Clone> where T: Copy", "<'a, T: Clone> where T: Copy"},
      {"struct S<const N: usize = 3, T = u8>(T);", "<const N: usize = 3, T>",
       "<const N: usize, T>"},
      {"struct S;", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    EXPECT_EQ(generics_text(bound::without_defaults(m->cont().generics)),
              token_text(c.type_defaults_removed));
    EXPECT_EQ(generics_text(bound::without_any_defaults(m->cont().generics)),
              token_text(c.all_defaults_removed));
  }
}

// The new lifetime is put in front of the list and added as a bound to every lifetime and type
// parameter. Const parameters are left as they are, because they cannot carry a lifetime bound.
TEST(GenBoundTest, WithLifetimeBound) {
  struct Case {
    // The item.
    std::string source;
    // The generics with `'__a`.
    std::string generics;
  };
  // The new bound goes after existing ones, so `'a: 'b` becomes `'a: 'b + '__a`, and a parameter
  // without bounds gains a colon. Defaults stay in place, giving `T: '__a = u8`. A trailing `+`,
  // as in `T: A +`, serves as the separator and is not doubled. An item without parameters, with
  // or without `<>`, ends up with a list of just the new lifetime.
  const std::vector<Case> cases = {
      {"struct S<'a, T: Clone, const N: usize>(&'a T);",
       "<'__a, 'a: '__a, T: Clone + '__a, const N: usize>"},
      {"struct S;", "<'__a>"},
      {"struct S<>;", "<'__a>"},
      {"struct S<'a: 'b, 'b, T = u8> where T: X { a: &'a &'b T }",
       "<'__a, 'a: 'b + '__a, 'b: '__a, T: '__a = u8> where T: X"},
      {"struct S<T: A +>(T);", "<'__a, T: A + '__a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    syntax::Generics result =
        bound::with_lifetime_bound(m->cont().generics, "'__a");
    EXPECT_EQ(generics_text(result), token_text(c.generics));
    // The new lifetime is one token pair `'` (Joint) `__a`.
    syntax::TokenStream out;
    to_tokens(result, out);
    // to_source separates tokens with a space unless they are joint, so a wrongly spaced quote
    // would print as `' __a` and not be found.
    EXPECT_NE(syntax::to_source(out).find("'__a"), std::string::npos);
  }
}

TEST(GenBoundTest, WithWherePredicates) {
  auto m = build_model("struct S<T, U>(T, U);");
  // This refers into the model, so `m` has to live as long as `generics` is used.
  const syntax::Generics& generics = m->cont().generics;
  EXPECT_EQ(generics_text(bound::with_where_predicates(
                generics, predicates("T: A, U: B + 'static"))),
            token_text("<T, U> where T: A, U: B + 'static"));
  // An empty list still creates the where clause, which prints as nothing; hence the separate
  // has_value() check next to the text comparison.
  syntax::Generics none = bound::with_where_predicates(generics, {});
  EXPECT_TRUE(none.where_clause.has_value());
  EXPECT_EQ(generics_text(none), token_text("<T, U>"));
  // The input is left unchanged.
  EXPECT_FALSE(generics.where_clause.has_value());
}

// Fields and variants are collected independently. In the enum row `T: V` and `T: W` come from
// variants and appear only in the last column, while `T: A` and `T: B` come from fields and never
// appear there. A plain `bound = ".."` counts for both sides; the `serialize` and `deserialize`
// forms count for their own side only.
TEST(GenBoundTest, WithWherePredicatesFromFieldsAndVariants) {
  struct Case {
    // The item.
    std::string source;
    // from_fields with the serialize side, then with the deserialize side,
    // then from_variants with the serialize side.
    std::string from_fields_ser, from_fields_de, from_variants;
  };
  // In the struct row field `c` is skipped, yet its predicates are still collected, `T: B` for one
  // side and `T: C` for the other. Field `b` has no `bound` and adds nothing. The item's own `T:
  // X` comes first in each result.
  const std::vector<Case> cases = {
      {R"(struct S<T> where T: X {
            #[vorna(bound = "T: A")] a: T,
            b: T,
            #[vorna(skip, bound(serialize = "T: B", deserialize = "T: C"))] c: T,
          })",
       "<T> where T: X, T: A, T: B", "<T> where T: X, T: A, T: C",
       "<T> where T: X"},
      {R"(enum E<T> {
            #[vorna(bound = "T: V")] A(#[vorna(bound = "T: A")] T),
            B { #[vorna(bound(deserialize = "T: B"))] b: T },
            #[vorna(bound(serialize = "T: W"))] C,
          })",
       "<T> where T: A", "<T> where T: A, T: B", "<T> where T: V, T: W"},
      {"struct S<T>(T);", "<T>", "<T>", "<T>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    ASSERT_TRUE(m->errors.empty()) << m->errors[0].message;
    const internals::ast::Container& cont = m->cont();
    syntax::Generics ser =
        bound::with_where_predicates_from_fields(cont, cont.generics, field_ser);
    // This holds for the last row too, where no field has a predicate and the clause is created
    // empty.
    EXPECT_TRUE(ser.where_clause.has_value());
    EXPECT_EQ(generics_text(ser), token_text(c.from_fields_ser));
    EXPECT_EQ(generics_text(bound::with_where_predicates_from_fields(
                  cont, cont.generics, field_de)),
              token_text(c.from_fields_de));
    EXPECT_EQ(generics_text(bound::with_where_predicates_from_variants(
                  cont, cont.generics, variant_ser)),
              token_text(c.from_variants));
  }
}

// A struct has no variants to walk, so the generics come back without a new where clause. The enum
// below has no variant predicates either but still gets an empty clause, so the outcome depends on
// the kind of item and not on whether predicates were found.
TEST(GenBoundTest, FromVariantsOnAStructIsAPlainCopy) {
  auto m = build_model("struct S<T>(T);");
  syntax::Generics result = bound::with_where_predicates_from_variants(
      m->cont(), m->cont().generics, variant_ser);
  EXPECT_FALSE(result.where_clause.has_value());
  auto e = build_model("enum E<T> { A(T) }");
  EXPECT_TRUE(bound::with_where_predicates_from_variants(
                  e->cont(), e->cont().generics, variant_ser)
                  .where_clause.has_value());
}

// The item's type names its parameters without their bounds or defaults, so `S<'a, T: Clone = u8>`
// is written `S<'a, T>`. The generics themselves keep both, and the new predicate follows the
// user's own.
TEST(GenBoundTest, SelfBound) {
  struct Case {
    // The item.
    std::string source;
    // The item's type, then the generics with the self bound.
    std::string type, generics;
  };
  // An item without parameters still gets an empty argument list, `S<>`, which is valid Rust for a
  // type that takes none.
  const std::vector<Case> cases = {
      {"struct S<'a, T> { a: &'a T }", "S<'a, T>",
       "<'a, T> where S<'a, T>: B"},
      {"struct S;", "S<>", "where S<>: B"},
      {"struct S<'a, T: Clone = u8> where T: X { a: &'a T }", "S<'a, T>",
       "<'a, T: Clone = u8> where T: X, S<'a, T>: B"},
      {"enum E<T> { A(T) }", "E<T>", "<T> where E<T>: B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    EXPECT_EQ(gen_golden::printed(bound::type_of_item(m->cont())),
              token_text(c.type));
    EXPECT_EQ(generics_text(bound::with_self_bound(
                  m->cont(), m->cont().generics, path("B"))),
              token_text(c.generics));
  }
}

TEST(GenBoundTest, SelfBoundNamesTheItemsOwnParameters) {
  // The generics handed in may differ from the item's; the type follows the
  // item, and keeps its identifier's span.
  auto m = build_model("struct Item<T>(T);");
  // After this step the generics start with `'de`, which `Item` does not declare. If the type were
  // built from these generics instead of the container, the predicate would name `Item<'de, T>`.
  syntax::Generics with_de =
      bound::with_lifetime_bound(m->cont().generics, "'de");
  syntax::Generics result =
      bound::with_self_bound(m->cont(), with_de, path("_vorna::Deserialize<'de>"));
  EXPECT_EQ(generics_text(result),
            token_text("<'de, T: 'de> where Item<T>: _vorna::Deserialize<'de>"));
  syntax::TokenStream type;
  to_tokens(bound::type_of_item(m->cont()), type);
  // Token 0 is the item's name from the input; token 1 is the generated `<`, which has no place in
  // the source.
  EXPECT_EQ(m->source.covered(type.at(0).span()), "Item");
  EXPECT_EQ(type.at(1).span(), syntax::Span::call_site());
}

// A const parameter makes with_self_bound throw an InternalError instead of recording a message in
// the model.
TEST(GenBoundTest, ConstGenericsEndTheRequestForTheSelfBound) {
  auto m = build_model("struct S<T, const N: usize>([T; N]);");
  try {
    bound::with_self_bound(m->cont(), m->cont().generics, path("B"));
    // Reached only if the call returns normally; without it a missing exception would let the test
    // pass.
    ADD_FAILURE() << "no internal error";
  } catch (const syntax::InternalError& error) {
    EXPECT_EQ(error.message(), "Vorna does not support const generics yet");
  }
  // The other operations take const parameters.
  EXPECT_EQ(generics_text(bound::with_bound(m->cont(), m->cont().generics,
                                            accept_all, path("B"))),
            token_text("<T, const N: usize> where T: B"));
}

}  // namespace
