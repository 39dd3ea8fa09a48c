// Bodies that make one call: unit, newtype, transparent and `into`
// containers, with the container's name, the field access of each container
// kind, and the spans of the calls.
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

// The wrapper `&{ .. }` around one `u8` value `expr`
// serialized by `f`, for a container `S` without generics.
std::string u8_wrapper(const std::string& expr) {
  return R"(&{
    #[doc(hidden)]
    struct __SerializeWith<'__a> {
      values: (&'__a u8,),
      phantom: _vorna::__private229::PhantomData<S>,
    }
    #[automatically_derived]
    impl<'__a> _vorna::Serialize for __SerializeWith<'__a> {
      fn serialize<__S>(&self, __s: __S)
          -> _vorna::__private229::Result<__S::Ok, __S::Error>
      where __S: _vorna::Serializer,
      { f(self.values.0, __s) }
    }
    __SerializeWith {
      values: ()" + expr + R"(,),
      phantom: _vorna::__private229::PhantomData::<S>,
    }
  })";
}

TEST(SerWhole, Bodies) {
  const std::vector<Case> cases = {
      {"struct Unit;",
       R"(_vorna::Serializer::serialize_unit_struct(__serializer, "Unit"))"},
      {R"(#[vorna(rename = "U")] struct Unit;)",
       R"(_vorna::Serializer::serialize_unit_struct(__serializer, "U"))"},
      {"struct Meters(f64);",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "Meters", &self.0))"},
      {"#[repr(packed)] struct Meters(f64);",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "Meters", &{self.0}))"},
      {R"(struct S(#[vorna(serialize_with = "f")] u8);)",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "S", )" +
           u8_wrapper("&self.0") + ")"},
      // `skip_serializing_if` plays no part in a newtype struct.
      {R"(struct S(#[vorna(skip_serializing_if = "p")] u8);)",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "S", &self.0))"},
      // A skipped only field leaves a unit struct to write.
      {"struct S(#[vorna(skip_serializing)] u8);",
       R"(_vorna::Serializer::serialize_unit_struct(__serializer, "S"))"},
      {R"(#[vorna(remote = "R")] struct S(#[vorna(getter = "inner")] T);)",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "S",
              _vorna::__private229::ser::constrain::<T>(&inner(__self))))"},
      {R"(#[vorna(remote = "R")] struct S(T);)",
       R"(_vorna::Serializer::serialize_newtype_struct(__serializer, "S",
              _vorna::__private229::ser::constrain::<T>(&__self.0)))"},
      {"#[vorna(transparent)] struct W { #[vorna(skip_serializing)] a: A, b: B }",
       "_vorna::Serialize::serialize(&self.b, __serializer)"},
      {R"(#[vorna(transparent)] struct W { a: PhantomData<A>,
                                            #[vorna(serialize_with = "f")] b: B })",
       "f(&self.b, __serializer)"},
      {"#[vorna(transparent)] struct W(u8);",
       "_vorna::Serialize::serialize(&self.0, __serializer)"},
      // The transparent field is read like any other: a copy of a packed
      // field, the getter of a remote one.
      {"#[vorna(transparent)] #[repr(packed)] struct W { b: u8 }",
       "_vorna::Serialize::serialize(&{self.b}, __serializer)"},
      {R"(#[vorna(transparent, remote = "R")] struct W { #[vorna(getter = "g")] b: B })",
       R"(_vorna::Serialize::serialize(
              _vorna::__private229::ser::constrain::<B>(&g(__self)), __serializer))"},
      {R"(#[vorna(into = "String")] struct S { a: u8 })",
       R"(_vorna::Serialize::serialize(
              &_vorna::__private229::Into::<String>::into(
                  _vorna::__private229::Clone::clone(self)),
              __serializer))"},
      // `into` takes precedence over the shape, enums included.
      {R"(#[vorna(into = "u8")] enum E { A })",
       R"(_vorna::Serialize::serialize(
              &_vorna::__private229::Into::<u8>::into(
                  _vorna::__private229::Clone::clone(self)),
              __serializer))"},
      {R"(#[vorna(into = "String", remote = "R")] struct S;)",
       R"(_vorna::Serialize::serialize(
              &_vorna::__private229::Into::<String>::into(
                  _vorna::__private229::Clone::clone(__self)),
              __serializer))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    SerModel model = ser_model(c.source);
    EXPECT_SER_TOKENS(ser_body_tokens(model), c.body);
  }
}

// The runtime call that takes the field carries the span of the field's
// declaration; the name carries its own; user paths keep theirs.
TEST(SerWhole, Spans) {
  SerModel newtype = ser_model("struct Meters(pub f64);");
  syntax::TokenStream body = ser_body_tokens(newtype);
  const LexedSource& source = newtype.model->source;
  EXPECT_EQ(ident_span_text(source, body, "_vorna"), "pub");
  EXPECT_EQ(ident_span_text(source, body, "serialize_newtype_struct"), "pub");
  EXPECT_EQ(ident_span_text(source, body, "__serializer"), "<call site>");
  EXPECT_EQ(literal_span_text(source, body, "\"Meters\""), "Meters");

  SerModel transparent = ser_model(
      "#[vorna(transparent)] struct W { #[vorna(skip_serializing)] a: A, b: B }");
  body = ser_body_tokens(transparent);
  EXPECT_EQ(ident_span_text(transparent.model->source, body, "serialize"), "b");
  EXPECT_EQ(ident_span_text(transparent.model->source, body, "b"), "b");

  SerModel with = ser_model(
      R"(#[vorna(transparent)] struct W { #[vorna(serialize_with = "f")] b: B })");
  EXPECT_EQ(ident_span_text(with.model->source, ser_body_tokens(with), "f"),
            "\"f\"");

  SerModel into = ser_model(R"(#[vorna(into = "String")] struct S;)");
  EXPECT_EQ(ident_span_text(into.model->source, ser_body_tokens(into), "String"),
            "\"String\"");
}

}  // namespace
