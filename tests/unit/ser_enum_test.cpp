// The match of an enum body: one arm per variant with its index, the
// patterns that bind the fields, skipped variants, the arm of unknown
// variants of a remote non-exhaustive enum, and the choice of the arm body
// by representation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ser/enum.h"
#include "support/ser_enum_fixture.h"

namespace {

// A source and the text expected from it.
struct Case {
  // The derive input.
  std::string source;
  // The expected Rust text.
  std::string expected;
};

// The whole match is compared, so a missing arm, an extra arm or a changed order fails here. In
// the second case B writes no index but still uses up number 1, so A gets 0u32 and C gets 2u32. An
// enum without variants still gives a match, with no arms, which Rust accepts because such a type
// has no values.
TEST(SerEnumTest, MatchWithArmPerVariant) {
  // The last three cases set `remote` and `non_exhaustive` together and then each alone, which
  // shows that the catch-all needs both. Rust demands such an arm when matching a non-exhaustive
  // enum of another crate. A remote derive also matches on `*__self` and puts the remote path in
  // its patterns, while the serializer is still given the local name "E".
  const std::vector<Case> cases = {
      {"enum E {}", "match *self {}"},
      // The index counts skipped variants.
      {"enum E { A, #[vorna(skip_serializing)] B, C }", R"(
        match *self {
          E::A => _vorna::Serializer::serialize_unit_variant(
              __serializer, "E", 0u32, "A",),
          E::B => _vorna::__private229::Err(_vorna::ser::Error::custom(
              "the enum variant E::B cannot be serialized")),
          E::C => _vorna::Serializer::serialize_unit_variant(
              __serializer, "E", 2u32, "C",),
        }
      )"},
      // Only a remote enum that is non_exhaustive gets the catch-all arm.
      {R"(#[vorna(remote = "a::R")] #[non_exhaustive] enum E {})", R"(
        match *__self {
          ref unrecognized => _vorna::__private229::Err(
              _vorna::ser::Error::custom(
                  _vorna::__private229::ser::CannotSerializeVariant(
                      unrecognized))),
        }
      )"},
      {"#[non_exhaustive] enum E { A }", R"(
        match *self {
          E::A => _vorna::Serializer::serialize_unit_variant(
              __serializer, "E", 0u32, "A",),
        }
      )"},
      {R"(#[vorna(remote = "a::R")] enum E { A })", R"(
        match *__self {
          a::R::A => _vorna::Serializer::serialize_unit_variant(
              __serializer, "E", 0u32, "A",),
        }
      )"},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ does not stop the loop, so several cases can fail in one run; the trace tells
    // which source each failure belongs to.
    SCOPED_TRACE(c.source);
    EXPECT_EQ(body_text(c.source), expected_text(c.expected));
  }
}

// A skipped variant still needs an arm, or the generated match would not be exhaustive. The arm
// fails when serialized, not when compiled. Its pattern follows the variant's form, a bare path,
// `{ .. }` or `( .. )`, and binds nothing because the error uses no field.
TEST(SerEnumTest, SkippedVariantArms) {
  // `S` uses `skip` where the others use `skip_serializing`, and both give the same arm. `N` is
  // also `untagged`, and the skip wins: its arm is the error, not untagged content.
  const std::string source = R"(
    enum Shape {
      #[vorna(skip_serializing)] Hidden,
      #[vorna(skip)] S { a: u8 },
      #[vorna(skip_serializing)] T(u8, u8),
      #[vorna(skip_serializing)] r#match,
      #[vorna(skip_serializing, untagged)] N(u8),
    }
  )";
  // Here `source` of a case holds the name of a variant in the enum above, not a derive input.
  const std::vector<Case> cases = {
      {"Hidden", R"(Shape::Hidden => _vorna::__private229::Err(
          _vorna::ser::Error::custom(
              "the enum variant Shape::Hidden cannot be serialized")),)"},
      {"S", R"(Shape::S { .. } => _vorna::__private229::Err(
          _vorna::ser::Error::custom(
              "the enum variant Shape::S cannot be serialized")),)"},
      {"T", R"(Shape::T ( .. ) => _vorna::__private229::Err(
          _vorna::ser::Error::custom(
              "the enum variant Shape::T cannot be serialized")),)"},
      {"N", R"(Shape::N ( .. ) => _vorna::__private229::Err(
          _vorna::ser::Error::custom(
              "the enum variant Shape::N cannot be serialized")),)"},
      // The identifier's text as written, `r#` included.
      {"r#match", R"(Shape::r#match => _vorna::__private229::Err(
          _vorna::ser::Error::custom(
              "the enum variant Shape::r#match cannot be serialized")),)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(arm_text(source, c.source), expected_text(c.expected));
  }

  // A remote derive names the remote type in the pattern and the message.
  EXPECT_EQ(arm_text(R"(
    #[vorna(remote = "a::Shape")] enum Local { #[vorna(skip)] Hidden }
  )", "Hidden"),
            expected_text(R"(a::Shape::Hidden => _vorna::__private229::Err(
                _vorna::ser::Error::custom(
                    "the enum variant Shape::Hidden cannot be serialized")),)"));
}

// An empty tuple or struct variant is not treated as a unit variant: it keeps its brackets in the
// pattern and opens a compound serializer of length 0. The length is a sum with one term per
// written field, so `Pair` gives 0 + 1 and `Named` gives 0 + 1 + 1.
TEST(SerEnumTest, PatternsBindEveryFieldByReference) {
  const std::string source = R"(
    enum E {
      Empty(),
      EmptyStruct {},
      Pair(u8, #[vorna(skip_serializing)] u8),
      Named { a: u8, b: u8 },
    }
  )";
  // The state is declared `mut` only when a field statement borrows it mutably; for the two empty
  // variants `mut` would draw an unused warning in the user's crate.
  const std::vector<Case> cases = {
      {"Empty", R"(E::Empty () => {
          let __vorna_state = _vorna::Serializer::serialize_tuple_variant(
              __serializer, "E", 0u32, "Empty", 0)?;
          _vorna::ser::SerializeTupleVariant::end(__vorna_state)
        })"},
      {"EmptyStruct", R"(E::EmptyStruct {} => {
          let __vorna_state = _vorna::Serializer::serialize_struct_variant(
              __serializer, "E", 1u32, "EmptyStruct", 0,)?;
          _vorna::ser::SerializeStructVariant::end(__vorna_state)
        })"},
      // The skipped field is still bound; nothing names it.
      {"Pair", R"(
        E::Pair (ref __field0, ref __field1) => {
          let mut __vorna_state = _vorna::Serializer::serialize_tuple_variant(
              __serializer, "E", 2u32, "Pair", 0 + 1)?;
          _vorna::ser::SerializeTupleVariant::serialize_field(
              &mut __vorna_state, __field0)?;
          _vorna::ser::SerializeTupleVariant::end(__vorna_state)
        })"},
      {"Named", R"(E::Named { ref a, ref b } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct_variant(
              __serializer, "E", 3u32, "Named", 0 + 1 + 1,)?;
          _vorna::ser::SerializeStructVariant::serialize_field(
              &mut __vorna_state, "a", a)?;
          _vorna::ser::SerializeStructVariant::serialize_field(
              &mut __vorna_state, "b", b)?;
          _vorna::ser::SerializeStructVariant::end(__vorna_state)
        })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(arm_text(source, c.source), expected_text(c.expected));
  }
}

// With its only field skipped, a newtype has no content left, so its effective style differs from
// the declared one. `B` lacks the attribute and shows that the style otherwise stays Newtype.
TEST(SerEnumTest, NewtypeWithSkippedFieldIsAUnitVariant) {
  auto e = ser_enum("enum E { A(#[vorna(skip_serializing)] u8), B(u8) }");
  EXPECT_EQ(ser::effective_style(e->variant("A")),
            internals::ast::Style::Unit);
  EXPECT_EQ(ser::effective_style(e->variant("B")),
            internals::ast::Style::Newtype);

  // The same variant is written under three representations, and each takes its unit form; the
  // internally tagged struct has length 1, for the tag alone. The pattern still follows the
  // declared fields, so `ref __field0` stays although the body never reads it.
  const std::vector<Case> cases = {
      {"enum E { A(#[vorna(skip_serializing)] u8) }", R"(
        E::A (ref __field0) => _vorna::Serializer::serialize_unit_variant(
            __serializer, "E", 0u32, "A",),
      )"},
      {R"(#[vorna(tag = "t")] enum E { A(#[vorna(skip_serializing)] u8) })",
       R"(
        E::A (ref __field0) => {
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "E", 1)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __struct, "t", "A")?;
          _vorna::ser::SerializeStruct::end(__struct)
        }
      )"},
      {"#[vorna(untagged)] enum E { A(#[vorna(skip_serializing)] u8) }", R"(
        E::A (ref __field0) => _vorna::Serializer::serialize_unit(__serializer),
      )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(arm_text(c.source, "A"), expected_text(c.expected));
  }
}

TEST(SerEnumTest, UntaggedVariantsOfTaggedEnums) {
  // Written exactly as in an untagged enum, whatever the representation.
  const std::string untagged_body =
      "_vorna::Serializer::serialize_unit(__serializer),";
  // The loop variable is a std::string because the list holds string literals, and `attr + "
  // enum..."` could not join two character pointers.
  for (const std::string attr :
       {"", R"(#[vorna(tag = "t")])", R"(#[vorna(tag = "t", content = "c")])",
        "#[vorna(untagged)]"}) {
    std::string source = attr + " enum E { A, #[vorna(untagged)] B }";
    SCOPED_TRACE(source);
    // The expected arm is the same for every attribute and holds no enum name, index, variant name
    // or tag, so any trace of the container's representation would fail the comparison.
    EXPECT_EQ(arm_text(source, "B"), expected_text("E::B => " + untagged_body));
  }
}

}  // namespace
