// Untagged enums: the input buffered once and each variant tried on it in
// order, and the attempt for one variant read without a tag.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "de/enum.h"
#include "support/de_fixture.h"
#include "syntax/quote.h"

namespace {

using internals::ast::Variant;

// An untagged enum and its whole body.
struct BodyCase {
  // The item.
  std::string source;
  // The expected body.
  std::string expected;
};

TEST(DeEnumUntagged, Bodies) {
  const std::vector<BodyCase> cases = {
      // Declaration order is the order of the attempts; `rename` changes
      // neither the visitor's names nor the error text.
      {R"(#[vorna(untagged, rename = "R")]
          enum E { A(u8), #[vorna(skip_deserializing)] S, #[vorna(rename = "b")] B })",
       R"(
         let __content = _vorna::de::DeserializeSeed::deserialize(
             _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
         let __deserializer =
             _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
         if let _vorna::__private229::Ok(__ok) = _vorna::__private229::Result::map(
             <u8 as _vorna::Deserialize>::deserialize(__deserializer), E::A) {
           return _vorna::__private229::Ok(__ok);
         }
         if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
             __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "B")) {
           _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::B),
           _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
         } {
           return _vorna::__private229::Ok(__ok);
         }
         _vorna::__private229::Err(_vorna::de::Error::custom(
             "data did not match any variant of untagged enum E"))
       )"},
      // Nothing to try: the input is still read, then always refused with
      // the container's text.
      {R"(#[vorna(untagged, expecting = "an E")] enum E {})",
       R"(
         let __content = _vorna::de::DeserializeSeed::deserialize(
             _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
         let __deserializer =
             _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
         _vorna::__private229::Err(_vorna::de::Error::custom("an E"))
       )"},
      // A block attempt stands in braces.
      {R"(#[vorna(untagged)] enum E { A(#[vorna(deserialize_with = "f")] u8) })",
       R"(
         let __content = _vorna::de::DeserializeSeed::deserialize(
             _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
         let __deserializer =
             _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
         if let _vorna::__private229::Ok(__ok) = {
           let __value: _vorna::__private229::Result<u8, _> = f(__deserializer);
           _vorna::__private229::Result::map(__value, E::A)
         } {
           return _vorna::__private229::Ok(__ok);
         }
         _vorna::__private229::Err(_vorna::de::Error::custom(
             "data did not match any variant of untagged enum E"))
       )"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DE_TOKENS(de_body_tokens(de_model(c.source)), c.expected);
  }
}

TEST(DeEnumUntagged, FirstAttemptAfterTheBuffer) {
  DeModel m = de_model("#[vorna(untagged)] enum E { A }");
  fragment::Fragment body = de::enum_untagged::deserialize(
      *m.params, m.cont().data.variants, m.cont().attrs,
      ser_token_stream_of("first_attempt();"));
  EXPECT_DE_TOKENS(de_stmts(std::move(body)), R"(
    let __content = _vorna::de::DeserializeSeed::deserialize(
        _vorna::__private229::de::ContentVisitor::new(), __deserializer)?;
    let __deserializer =
        _vorna::__private229::de::ContentRefDeserializer::<__D::Error>::new(&__content);
    first_attempt();
    if let _vorna::__private229::Ok(__ok) = match _vorna::Deserializer::deserialize_any(
        __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "A")) {
      _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::A),
      _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
    } {
      return _vorna::__private229::Ok(__ok);
    }
    _vorna::__private229::Err(_vorna::de::Error::custom(
        "data did not match any variant of untagged enum E"))
  )");
}

// What a case splices into its expected text at `#body`.
enum class Piece { None, Tuple, Struct };

// An untagged enum of one variant and the attempt for it.
struct VariantCase {
  // The item.
  std::string source;
  // The expected attempt, as an expression.
  std::string expected;
  // What `expected` splices in.
  Piece piece = Piece::None;
};

TEST(DeEnumUntagged, VariantAttempts) {
  const std::vector<VariantCase> cases = {
      // A skipped newtype field: a unit variant with the field's missing
      // value.
      {R"(#[vorna(untagged)] enum E { V(#[vorna(skip_deserializing)] u8) })", R"(
         match _vorna::Deserializer::deserialize_any(
             __deserializer, _vorna::__private229::de::UntaggedUnitVisitor::new("E", "V")) {
           _vorna::__private229::Ok(()) =>
             _vorna::__private229::Ok(E::V(_vorna::__private229::Default::default())),
           _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
         }
       )"},
      // A variant's own function returns the tuple of the field values,
      // whatever the shape.
      {R"(#[vorna(untagged)] enum E { #[vorna(deserialize_with = "f")] V })", R"({
         _vorna::__private229::Result::map(f(__deserializer), |__wrap: ()| E::V)
       })"},
      {R"(#[vorna(untagged)] enum E { #[vorna(deserialize_with = "f")] V(u8) })", R"({
         _vorna::__private229::Result::map(f(__deserializer), |__wrap: (u8)| E::V(__wrap))
       })"},
      {R"(#[vorna(untagged)] enum E { #[vorna(deserialize_with = "f")] V(u8, u16) })", R"({
         _vorna::__private229::Result::map(f(__deserializer),
             |__wrap: (u8, u16)| E::V(__wrap.0, __wrap.1))
       })"},
      {R"(#[vorna(untagged)] enum E { #[vorna(deserialize_with = "f")] V { a: u8 } })", R"({
         _vorna::__private229::Result::map(f(__deserializer), |__wrap: (u8)| E::V { a: __wrap })
       })"},
      {"#[vorna(untagged)] enum E { V(u8, u16) }", "{ #body }", Piece::Tuple},
      {"#[vorna(untagged)] enum E { V { a: u8 } }", "{ #body }", Piece::Struct},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    const Variant& variant = m.cont().data.variants[0];
    syntax::TokenStream actual;
    to_tokens(fragment::Expr{de::enum_untagged::deserialize_variant(
                  *m.params, variant, m.cont().attrs)},
              actual);
    std::string expected;
    switch (c.piece) {
      case Piece::None:
        expected = ser_token_text(std::string_view(c.expected));
        break;
      case Piece::Tuple:
        expected = spliced(c.expected,
                           {{"body", de_stmts(de::tuple::deserialize(
                                         *m.params, variant.fields, m.cont().attrs,
                                         de::tuple::TupleMode::untagged(variant.ident)))}});
        break;
      case Piece::Struct:
        expected = spliced(c.expected,
                           {{"body", de_stmts(de::struct_::deserialize(
                                         *m.params, variant.fields, m.cont().attrs,
                                         de::struct_::StructMode::untagged(variant.ident)))}});
        break;
    }
    EXPECT_EQ(ser_token_text(actual), expected);
  }
}

TEST(DeEnumUntagged, NewtypeReadAtTheFieldSpan) {
  // The trait call points at the field, the type keeps its own spans, the
  // rest is at the call site.
  DeModel m = de_model("#[vorna(untagged)] enum E { V(#[allow(unused)] Inner) }");
  const Variant& variant = m.cont().data.variants[0];
  syntax::TokenStream tokens = de_stmts(de::enum_untagged::deserialize_newtype_variant(
      variant.ident, *m.params, variant.fields[0]));
  const LexedSource& source = m.model->source;
  ASSERT_EQ(tokens.size(), 11u);  // _vorna :: __private229 :: Result :: map (..)
  std::vector<std::string> covered;
  for (syntax::TokenTree token : tokens.at(tokens.size() - 1).stream()) {
    covered.push_back(source.covered(token.first_span()));
  }
  using Texts = std::vector<std::string>;
  // < Inner as _vorna :: Deserialize > :: deserialize (..) , E :: V
  EXPECT_EQ(covered, (Texts{"#", "Inner", "#", "#", "#", "#", "#", "#", "#",
                            "#", "#", "<call site>", "<call site>", "E",
                            "<call site>", "<call site>", "V"}));
  EXPECT_EQ(ident_span_text(source, tokens, "__private229"), "<call site>");
}

}  // namespace
