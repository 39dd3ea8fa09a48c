// The arm bodies of untagged variants, of untagged enums and of variants
// marked `untagged` in tagged enums: the content alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_enum_fixture.h"

namespace {

// A variant of a source and the arm expected for it.
struct Case {
  // The derive input.
  std::string source;
  // The variant.
  std::string variant;
  // The expected arm.
  std::string expected;
};

// An untagged arm hands `__serializer` straight to the content, so neither a variant index nor a
// variant name may appear in the expected text. A field's or variant's own function is reached
// through a local `__SerializeWith` value, whose `serialize` passes `self.values` on to `f`.
TEST(SerUntaggedTest, Arms) {
  // The two renames pull apart names that could be confused: `Renamed` has to show up as the
  // struct name in the arm of `S`, while `s` has to show up in no arm.
  const std::string source = R"(
    #[vorna(untagged, rename = "Renamed")]
    enum E {
      U,
      N(u8),
      W(#[vorna(serialize_with = "f")] u8),
      T(u8, u8),
      #[vorna(rename = "s")] S { a: u8, b: u8 },
      #[vorna(serialize_with = "f")] F,
    }
  )";
  // Counts cover the content only, with no term for a tag: `T` and `S` have two fields each and
  // announce `0 + 1 + 1`. The case with its own source announces `0 + 1` and mentions neither `t`
  // nor `c`, because the variant's `untagged` overrides the enum's tagging.
  const std::vector<Case> cases = {
      {source, "U", "E::U => _vorna::Serializer::serialize_unit(__serializer),"},
      {source, "N", R"(E::N(ref __field0) =>
          _vorna::Serialize::serialize(__field0, __serializer),)"},
      {source, "W", R"(E::W(ref __field0) => _vorna::Serialize::serialize(&{
          #[doc(hidden)]
          struct __SerializeWith<'__a> {
            values: (&'__a u8,),
            phantom: _vorna::__private229::PhantomData<E>,
          }
          #[automatically_derived]
          impl<'__a> _vorna::Serialize for __SerializeWith<'__a> {
            fn serialize<__S>(&self, __s: __S)
                -> _vorna::__private229::Result<__S::Ok, __S::Error>
            where __S: _vorna::Serializer,
            { f(self.values.0, __s) }
          }
          __SerializeWith {
            values: (__field0,),
            phantom: _vorna::__private229::PhantomData::<E>,
          }
        }, __serializer),)"},
      {source, "T", R"(E::T(ref __field0, ref __field1) => {
          let mut __vorna_state = _vorna::Serializer::serialize_tuple(
              __serializer, 0 + 1 + 1)?;
          _vorna::ser::SerializeTuple::serialize_element(
              &mut __vorna_state, __field0)?;
          _vorna::ser::SerializeTuple::serialize_element(
              &mut __vorna_state, __field1)?;
          _vorna::ser::SerializeTuple::end(__vorna_state)
        })"},
      // A struct variant is named after the container, never the variant.
      {source, "S", R"(E::S { ref a, ref b } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "Renamed", 0 + 1 + 1,)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "a", a)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "b", b)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
      {R"(#[vorna(tag = "t", content = "c")]
          enum E { A, #[vorna(untagged)] S { a: u8 } })",
       "S", R"(E::S { ref a } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", 0 + 1,)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "a", a)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
      // A variant's own function writes it, a unit variant included.
      {source, "F", R"(E::F => _vorna::Serialize::serialize(&{
          #[doc(hidden)]
          struct __SerializeWith {
            values: (),
            phantom: _vorna::__private229::PhantomData<E>,
          }
          #[automatically_derived]
          impl _vorna::Serialize for __SerializeWith {
            fn serialize<__S>(&self, __s: __S)
                -> _vorna::__private229::Result<__S::Ok, __S::Error>
            where __S: _vorna::Serializer,
            { f(__s) }
          }
          __SerializeWith {
            values: (),
            phantom: _vorna::__private229::PhantomData::<E>,
          }
        }, __serializer),)"},
  };
  for (const Case& c : cases) {
    // All cases but one share `source`, so the variant is the more useful name in a failure.
    SCOPED_TRACE(c.variant);
    // The expected arms are laid out for reading, so they go through `expected_text` before they
    // are compared with the string from `arm_text`.
    EXPECT_EQ(arm_text(c.source, c.variant), expected_text(c.expected));
  }
}

TEST(SerUntaggedTest, NewtypeFieldSpan) {
  // Only the path that takes the field carries the field's span.
  SpannedArm arm = spanned_arm("#[vorna(untagged)] enum E { N(Inner) }", "N");
  using Texts = std::vector<std::string>;
  // The list holds one source text for each occurrence of the token, so this also checks that
  // `Serialize` occurs once. A list of two texts would need parentheses around it, as braces do
  // not keep the macro from splitting at the comma.
  EXPECT_EQ(arm.covered_by("Serialize"), Texts{"Inner"});
  // Whole tokens are matched: `__serializer` also contains this text but adds no second entry.
  EXPECT_EQ(arm.covered_by("serialize"), Texts{"Inner"});
  // The argument is not part of the field's path and stays at the call site.
  EXPECT_EQ(arm.covered_by("__serializer"), Texts{"<call site>"});
}

}  // namespace
