// Bodies of structs with named fields: the struct form with its announced
// length and `mut`, the internal tag, and the map form of flattened fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_fixture.h"

namespace {

struct Case {
  // The item.
  std::string source;
  // The generated body as Rust text.
  std::string body;
};

TEST(SerStruct, Bodies) {
  const std::vector<Case> cases = {
      {"struct P { x: i32, y: i32 }",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "P", false as usize + 1 + 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", &self.x)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "y", &self.y)?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      // Nothing borrows the state: no `mut`.
      {"struct E {}",
       R"(let __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", false as usize)?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      // The tag counts as one field and is written first.
      {R"(#[vorna(tag = "type")] struct E {})",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", true as usize)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "type", "E")?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      {"struct E { #[vorna(skip_serializing)] f: u8 }",
       R"(let __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", false as usize)?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      {R"(struct E { #[vorna(skip_serializing_if = "p")] f: u8 })",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", false as usize + if p(&self.f) { 0 } else { 1 })?;
          if !p(&self.f) {
            _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "f", &self.f)?;
          } else {
            _vorna::ser::SerializeStruct::skip_field(&mut __vorna_state, "f")?;
          }
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      // The container's serialize name is both the struct name and the tag.
      {R"(#[vorna(rename = "Point", tag = "t")] struct P { x: i32 })",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "Point", true as usize + 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "t", "Point")?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", &self.x)?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
      // A flattened field selects the map form, entries in declaration order.
      {"struct S { #[vorna(flatten)] extra: M, a: u8 }",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::Serialize::serialize(&&self.extra,
              _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state))?;
          _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "a", &self.a)?;
          _vorna::ser::SerializeMap::end(__vorna_state))"},
      {R"(#[vorna(tag = "t")] struct S { a: u8, #[vorna(flatten)] extra: M })",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "t", "S")?;
          _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "a", &self.a)?;
          _vorna::Serialize::serialize(&&self.extra,
              _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state))?;
          _vorna::ser::SerializeMap::end(__vorna_state))"},
      // A map entry has no `skip_field` branch.
      {R"(struct S { #[vorna(flatten)] extra: M,
                     #[vorna(skip_serializing_if = "Option::is_none")] x: Option<u8> })",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::Serialize::serialize(&&self.extra,
              _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state))?;
          if !Option::is_none(&self.x) {
            _vorna::ser::SerializeMap::serialize_entry(&mut __vorna_state, "x", &self.x)?;
          }
          _vorna::ser::SerializeMap::end(__vorna_state))"},
      // A flattened field that is not serialized keeps the struct form.
      {"struct S { #[vorna(flatten, skip_serializing)] extra: M, a: u8 }",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "S", false as usize + 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "a", &self.a)?;
          _vorna::ser::SerializeStruct::end(__vorna_state))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    SerModel model = ser_model(c.source);
    EXPECT_SER_TOKENS(ser_body_tokens(model), c.body);
  }
}

// The struct name and the tag value carry the span of the serialize name:
// the identifier, or the `rename` literal.
TEST(SerStruct, NameSpans) {
  SerModel plain = ser_model(R"(#[vorna(tag = "t")] struct Plain { x: u8 })");
  syntax::TokenStream body = ser_body_tokens(plain);
  EXPECT_EQ(literal_span_text(plain.model->source, body, "\"Plain\"", 0),
            "Plain");
  EXPECT_EQ(literal_span_text(plain.model->source, body, "\"Plain\"", 1),
            "Plain");
  EXPECT_EQ(literal_span_text(plain.model->source, body, "\"t\""), "<call site>");

  SerModel renamed = ser_model(R"(#[vorna(rename = "Q")] struct P { x: u8 })");
  EXPECT_EQ(literal_span_text(renamed.model->source, ser_body_tokens(renamed),
                              "\"Q\""),
            "\"Q\"");
}

}  // namespace
