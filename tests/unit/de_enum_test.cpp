// Enum bodies: the choice of generator by representation, the split at the
// first `untagged` variant, and the variant constant and identifier that the
// tagged representations share.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "de/enum.h"
#include "field_i.h"
#include "support/de_fixture.h"
#include "syntax/quote.h"

namespace {

using internals::ast::Variant;

// Which generator a body must come from.
enum class Representation { External, Internal, Adjacent, Untagged };

// An enum and the generator its body comes from.
struct DispatchCase {
  // The item.
  std::string source;
  // The generator.
  Representation representation;
};

TEST(DeEnum, DispatchByRepresentation) {
  const std::vector<DispatchCase> cases = {
      {"enum E { A, B(u8) }", Representation::External},
      {R"(#[vorna(tag = "t")] enum E { A, B(u8) })", Representation::Internal},
      {R"(#[vorna(tag = "t", content = "c")] enum E { A, B(u8) })",
       Representation::Adjacent},
      {"#[vorna(untagged)] enum E { A, B(u8) }", Representation::Untagged},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    std::span<const Variant> variants(m.cont().data.variants);
    const internals::attr::Container& cattrs = m.cont().attrs;
    fragment::Fragment expected;
    switch (c.representation) {
      case Representation::External:
        expected = de::enum_externally::deserialize(*m.params, variants, cattrs);
        break;
      case Representation::Internal:
        expected =
            de::enum_internally::deserialize(*m.params, variants, cattrs, "t");
        break;
      case Representation::Adjacent:
        expected = de::enum_adjacently::deserialize(*m.params, variants,
                                                    cattrs, "t", "c");
        break;
      case Representation::Untagged:
        expected = de::enum_untagged::deserialize(*m.params, variants, cattrs,
                                                  {});
        break;
    }
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              ser_token_text(de_stmts(std::move(expected))));
  }
}

// The buffering statements of every untagged body.
constexpr std::string_view kBuffer = R"(
  let __content = _vorna::de::DeserializeSeed::deserialize(
      _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
  let __deserializer =
      _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
)";

TEST(DeEnum, UntaggedVariantsAfterTheTaggedAttempt) {
  // The tagged part runs first, on the buffer, in a closure whose error type
  // is fixed; the untagged variants follow in order.
  {
    DeModel m = de_model(
        "enum E { A, #[vorna(untagged)] B(u8), #[vorna(untagged)] C }");
    std::span<const Variant> variants(m.cont().data.variants);
    fragment::Fragment tagged = de::enum_externally::deserialize(
        *m.params, variants.first(1), m.cont().attrs);
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(std::string(kBuffer) + R"(
      if let _vorna::__private229::Result::<_, __D::Error>::Ok(__ok) =
          (|| { #tagged })() {
        return _vorna::__private229::Ok(__ok);
      }
      if let _vorna::__private229::Ok(__ok) = _vorna::__private229::Result::map(
          <u8 as _vorna::Deserialize>::deserialize(__deserializer), E::B) {
        return _vorna::__private229::Ok(__ok);
      }
      if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
          __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "C")) {
        _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::C),
        _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
      } {
        return _vorna::__private229::Ok(__ok);
      }
      _vorna::__private229::Err(_vorna::de::Error::custom(
          "data did not match any variant of untagged enum E"))
    )",
                      {{"tagged", de_stmts(std::move(tagged))}}));
  }
  // Every variant untagged: the tagged attempt still stands, over no
  // variant; the internal tag reaches it.
  {
    DeModel m = de_model(R"(#[vorna(tag = "t")]
        enum E { #[vorna(untagged)] A(u8) })");
    fragment::Fragment tagged = de::enum_internally::deserialize(
        *m.params, std::span<const Variant>(), m.cont().attrs, "t");
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(std::string(kBuffer) + R"(
      if let _vorna::__private229::Result::<_, __D::Error>::Ok(__ok) =
          (|| { #tagged })() {
        return _vorna::__private229::Ok(__ok);
      }
      if let _vorna::__private229::Ok(__ok) = _vorna::__private229::Result::map(
          <u8 as _vorna::Deserialize>::deserialize(__deserializer), E::A) {
        return _vorna::__private229::Ok(__ok);
      }
      _vorna::__private229::Err(_vorna::de::Error::custom(
          "data did not match any variant of untagged enum E"))
    )",
                      {{"tagged", de_stmts(std::move(tagged))}}));
  }
  // An untagged container: an untagged body over the leading variants is
  // the first attempt of the one over the marked variants.
  {
    DeModel m = de_model(R"(#[vorna(untagged, expecting = "an E")]
        enum E { A, #[vorna(untagged)] B })");
    EXPECT_DE_TOKENS(de_body_tokens(m), std::string(kBuffer) + R"(
      if let _vorna::__private229::Result::<_, __D::Error>::Ok(__ok) = (|| {
        let __content = _vorna::de::DeserializeSeed::deserialize(
            _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
        let __deserializer =
            _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
        if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
            __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "A")) {
          _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::A),
          _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
        } {
          return _vorna::__private229::Ok(__ok);
        }
        _vorna::__private229::Err(_vorna::de::Error::custom("an E"))
      })() {
        return _vorna::__private229::Ok(__ok);
      }
      if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
          __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "B")) {
        _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::B),
        _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
      } {
        return _vorna::__private229::Ok(__ok);
      }
      _vorna::__private229::Err(_vorna::de::Error::custom("an E"))
    )");
  }
}

// An enum and the `VARIANTS` constant of its variants.
struct VariantsCase {
  // The item.
  std::string source;
  // The expected constant.
  std::string expected;
};

TEST(DeEnum, VariantsConstant) {
  const std::vector<VariantsCase> cases = {
      // Skipped variants are left out; aliases follow in name order.
      {R"(enum E { A, #[vorna(skip_deserializing)] B, #[vorna(alias = "c2")] C })",
       R"(#[doc(hidden)] const VARIANTS: &'static [&'static str] = &["A", "C", "c2"];)"},
      // Byte order within a variant; a name shared by two is listed twice.
      {R"(enum E { #[vorna(rename = "z", alias = "a")] A, #[vorna(alias = "a")] B })",
       R"(#[doc(hidden)] const VARIANTS: &'static [&'static str] = &["a", "z", "B", "a"];)"},
      {R"(#[vorna(rename_all = "snake_case")] enum E { FirstOne, #[vorna(other)] Second })",
       R"(#[doc(hidden)] const VARIANTS: &'static [&'static str] = &["first_one", "second"];)"},
      {"enum E { #[vorna(skip_deserializing)] A }",
       R"(#[doc(hidden)] const VARIANTS: &'static [&'static str] = &[];)"},
      {"enum E {}",
       R"(#[doc(hidden)] const VARIANTS: &'static [&'static str] = &[];)"},
  };
  for (const VariantsCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    EXPECT_DE_TOKENS(
        de::enum_::prepare_enum_variant_enum(m.cont().data.variants).variants_const,
        c.expected);
  }
}

TEST(DeEnum, VariantNamesKeepTheirSpans) {
  DeModel m = de_model(R"(enum E { A, #[vorna(alias = "c2")] C })");
  syntax::TokenStream tokens =
      de::enum_::prepare_enum_variant_enum(m.cont().data.variants).variants_const;
  const LexedSource& source = m.model->source;
  EXPECT_EQ(literal_span_text(source, tokens, "\"A\""), "A");
  EXPECT_EQ(literal_span_text(source, tokens, "\"c2\""), "\"c2\"");
  EXPECT_EQ(literal_span_text(source, tokens, "\"C\""), "C");
}

// An enum, the positions of the variants its identifier reads, and the
// position of its `other` variant.
struct IdentifierCase {
  // The item.
  std::string source;
  // Per entry, the variant's position among all variants.
  std::vector<size_t> positions;
  // The position that unknown names and indices give, if any.
  std::optional<size_t> other;
  // The identifier enum's variants as written.
  std::string field_enum;
};

TEST(DeEnum, VariantIdentifier) {
  const std::vector<IdentifierCase> cases = {
      // Positions count the skipped variant: no renumbering.
      {R"(enum E { A, #[vorna(skip_deserializing)] B, #[vorna(alias = "c2")] C })",
       {0, 2}, std::nullopt, "enum __Field { __field0, __field2, }"},
      {"enum E { A, B, #[vorna(other)] C }", {0, 1, 2}, 2,
       "enum __Field { __field0, __field1, __field2, }"},
      // A skipped `other` variant falls through nowhere.
      {"enum E { A, #[vorna(other, skip_deserializing)] B }", {0}, std::nullopt,
       "enum __Field { __field0, }"},
      {"enum E { #[vorna(skip_deserializing)] A }", {}, std::nullopt,
       "enum __Field { }"},
  };
  for (const IdentifierCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    const syntax::List<Variant>& variants = m.cont().data.variants;
    syntax::List<de::FieldWithAliases> entries;
    for (size_t position : c.positions) {
      entries.push_back(de::FieldWithAliases{
          de::field_i(position), &variants[position].attrs.aliases()});
    }
    syntax::Opt<syntax::TokenStream> fallthrough;
    if (c.other) {
      fallthrough = ser_token_stream_of(
          "_vorna::__private229::Ok(__Field::" +
          de::field_i(*c.other).to_string() + ")");
    }
    syntax::TokenStream actual;
    to_tokens(de::enum_::prepare_enum_variant_enum(variants).variant_visitor,
              actual);
    std::string text = ser_token_text(actual);
    EXPECT_EQ(text, ser_token_text(de_stmts(de::identifier::deserialize_generated(
                        entries, false, true, {}, fallthrough))));
    EXPECT_NE(text.find(ser_token_text(std::string_view(c.field_enum))),
              std::string::npos)
        << text;
  }
}

}  // namespace
