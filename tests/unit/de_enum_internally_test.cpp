// Internally tagged enums: the tag read beside the buffered rest, then the
// variant chosen by the tag read from the buffer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "de/enum.h"
#include "support/de_fixture.h"
#include "syntax/error.h"
#include "syntax/quote.h"

namespace {

using internals::ast::Variant;

// An enum and its whole body, the variant identifier spliced in at
// `#variant_identifier`.
struct BodyCase {
  // The item.
  std::string source;
  // The expected body.
  std::string expected;
};

TEST(DeEnumInternally, Bodies) {
  const std::vector<BodyCase> cases = {
      // A skipped variant leaves a gap in the arms; a unit variant is read
      // by the unit visitor under its identifier as written; a newtype
      // variant reads its type from the buffer.
      {R"(#[vorna(tag = "t")]
          enum E { #[vorna(rename = "a")] A, #[vorna(skip_deserializing)] B, C(Inner) })",
       R"(
         #variant_identifier
         #[doc(hidden)]
         const VARIANTS: &'static [&'static str] = &["a", "C"];
         let (__tag, __content) = _vorna::Deserializer::deserialize_any(
             __deserializer,
             _vorna::__private229::de::TaggedContentVisitor::<__Field>::new(
                 "t", "internally tagged enum E"))?;
         let __deserializer =
             _vorna::__private229::de::ContentDeserializer::<__D::Error>::new(__content);
         match __tag {
           __Field::__field0 => {
             _vorna::Deserializer::deserialize_any(
                 __deserializer,
                 _vorna::__private229::de::InternallyTaggedUnitVisitor::new("E", "A"))?;
             _vorna::__private229::Ok(E::A)
           }
           __Field::__field2 => _vorna::__private229::Result::map(
               <Inner as _vorna::Deserialize>::deserialize(__deserializer), E::C),
         }
       )"},
      // No variant is read: no arm. `expecting` replaces the text.
      {R"(#[vorna(tag = "kind", expecting = "an E")]
          enum E { #[vorna(skip_deserializing)] A })",
       R"(
         #variant_identifier
         #[doc(hidden)]
         const VARIANTS: &'static [&'static str] = &[];
         let (__tag, __content) = _vorna::Deserializer::deserialize_any(
             __deserializer,
             _vorna::__private229::de::TaggedContentVisitor::<__Field>::new("kind", "an E"))?;
         let __deserializer =
             _vorna::__private229::de::ContentDeserializer::<__D::Error>::new(__content);
         match __tag {}
       )"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(c.expected, {{"variant_identifier", variant_identifier(m)}}));
  }
}

// An internally tagged enum of one variant and the arm body for it.
struct ArmCase {
  // The item.
  std::string source;
  // The expected arm body; a struct variant's block is spliced in at
  // `#body`.
  std::string expected;
};

TEST(DeEnumInternally, VariantArms) {
  const std::vector<ArmCase> cases = {
      // A skipped newtype field: read as a unit variant, the field from its
      // missing value.
      {R"(#[vorna(tag = "t")] enum E { V(#[vorna(skip_deserializing)] u8) })", R"({
         _vorna::Deserializer::deserialize_any(
             __deserializer,
             _vorna::__private229::de::InternallyTaggedUnitVisitor::new("E", "V"))?;
         _vorna::__private229::Ok(E::V(_vorna::__private229::Default::default()))
       })"},
      {R"(#[vorna(tag = "t")] enum E { V(#[vorna(deserialize_with = "f")] u8) })", R"({
         let __value: _vorna::__private229::Result<u8, _> = f(__deserializer);
         _vorna::__private229::Result::map(__value, E::V)
       })"},
      // A variant's own function reads the buffer, whatever the shape.
      {R"(#[vorna(tag = "t")] enum E { #[vorna(deserialize_with = "f")] V })", R"({
         _vorna::__private229::Result::map(f(__deserializer), |__wrap: ()| E::V)
       })"},
      {R"(#[vorna(tag = "t")] enum E { #[vorna(deserialize_with = "m::f")] V { a: u8, b: u16 } })", R"({
         _vorna::__private229::Result::map(m::f(__deserializer),
             |__wrap: (u8, u16)| E::V { a: __wrap.0, b: __wrap.1 })
       })"},
      {R"(#[vorna(tag = "t")] enum E { V { a: u8 } })", "{ #body }"},
  };
  for (const ArmCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    const Variant& variant = m.cont().data.variants[0];
    syntax::TokenStream actual;
    to_tokens(fragment::Match{de::enum_internally::deserialize_internally_tagged_variant(
                  *m.params, variant, m.cont().attrs)},
              actual);
    std::string expected;
    if (c.expected.find("#body") == std::string::npos) {
      expected = ser_token_text(std::string_view(c.expected));
    } else {
      expected = spliced(c.expected,
                         {{"body", de_stmts(de::struct_::deserialize(
                                       *m.params, variant.fields, m.cont().attrs,
                                       de::struct_::StructMode::internally_tagged(
                                           variant.ident)))}});
    }
    EXPECT_EQ(ser_token_text(actual), expected);
  }
}

TEST(DeEnumInternally, TupleVariantIsUnreachable) {
  // The model refuses `tag` with tuple variants; reaching one anyway is a
  // bug of the derive.
  DeModel m = de_model("enum E { V(u8, u8) }");
  try {
    de::enum_internally::deserialize_internally_tagged_variant(
        *m.params, m.cont().data.variants[0], m.cont().attrs);
    FAIL() << "no error";
  } catch (const syntax::InternalError& error) {
    EXPECT_EQ(error.message(),
              "internal error: entered unreachable code: checked in "
              "vorna_derive_internals");
  }
}

}  // namespace
