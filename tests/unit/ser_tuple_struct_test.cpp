// Bodies of tuple structs: the announced length over the serialized fields,
// positions counted over all fields, and `mut` only when a field is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_fixture.h"

namespace {

// `source` is parsed by `ser_model`, and `body` is held against the tokens that `ser_body_tokens`
// makes from that model.
struct Case {
  // The item.
  std::string source;
  // The generated body as Rust text.
  std::string body;
};

// The remote, packed case reads through `__self` and copies each field out with a block,
// `&{__self.1}`, because Rust refuses a reference to a packed field that may be misaligned. The
// name written stays `S`, not the remote `R`.
TEST(SerTupleStruct, Bodies) {
  // The length starts at 0 and gains a term for each field that may be written: none for
  // `skip_serializing`, an `if` for a predicate, 1 otherwise. For the fields A, B and C this gives
  // 1 when `p` holds and 2 when it does not. The write of B is guarded by the same predicate on
  // the same argument, so count and writes follow one test.
  const std::vector<Case> cases = {
      {"struct S();",
       R"(let __vorna_state = _vorna::Serializer::serialize_tuple_struct(__serializer, "S", 0)?;
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
      {"struct S(#[vorna(skip_serializing)] u8, #[vorna(skip_serializing)] u8);",
       R"(let __vorna_state = _vorna::Serializer::serialize_tuple_struct(__serializer, "S", 0)?;
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
      {"struct S(u8, u16);",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_tuple_struct(
              __serializer, "S", 0 + 1 + 1)?;
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.0)?;
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
      // The second field keeps position 1 although the first is skipped.
      {R"(struct S(#[vorna(skip_serializing)] A, #[vorna(skip_serializing_if = "p")] B, C);)",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_tuple_struct(
              __serializer, "S", 0 + if p(&self.1) { 0 } else { 1 } + 1)?;
          if !p(&self.1) {
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
          }
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.2)?;
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
      {R"(#[vorna(rename = "T2")] struct S(u8, u8);)",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_tuple_struct(
              __serializer, "T2", 0 + 1 + 1)?;
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.0)?;
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
      {R"(#[vorna(remote = "R")] #[repr(packed)] struct S(u8, #[vorna(skip_serializing_if = "p")] u8);)",
       R"(let mut __vorna_state = _vorna::Serializer::serialize_tuple_struct(
              __serializer, "S",
              0 + 1 + if p(_vorna::__private229::ser::constrain::<u8>(&{__self.1})) { 0 } else { 1 })?;
          _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state,
              _vorna::__private229::ser::constrain::<u8>(&{__self.0}))?;
          if !p(_vorna::__private229::ser::constrain::<u8>(&{__self.1})) {
            _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state,
                _vorna::__private229::ser::constrain::<u8>(&{__self.1}))?;
          }
          _vorna::ser::SerializeTupleStruct::end(__vorna_state))"},
  };
  for (const Case& c : cases) {
    // All cases fail at the same line, so the trace tells which item was at fault.
    SCOPED_TRACE(c.source);
    SerModel model = ser_model(c.source);
    EXPECT_SER_TOKENS(ser_body_tokens(model), c.body);
  }
}

// Each field's method path carries the span of that field's first token.
TEST(SerTupleStruct, Spans) {
  // `pub` sets the first field's first token apart from its type: a span taken from the type would
  // read `u8`. The second field has no visibility and starts at its type.
  SerModel model = ser_model("struct S(pub u8, u16);");
  syntax::TokenStream body = ser_body_tokens(model);
  // This refers into `model`, which has to outlive the checks below.
  const LexedSource& source = model.model->source;
  EXPECT_EQ(ident_span_text(source, body, "serialize_field", 0), "pub");
  EXPECT_EQ(ident_span_text(source, body, "serialize_field", 1), "u16");
  // The opening call serves the whole struct, so it takes no field's span.
  EXPECT_EQ(ident_span_text(source, body, "serialize_tuple_struct"),
            "<call site>");
}

}  // namespace
