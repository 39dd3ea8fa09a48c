// Field serialization: the field expression of each container kind, skipped
// and conditionally skipped fields, `serialize_with`, flatten, keys, and the
// spans of the generated method paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_fixture.h"
#include "syntax/error.h"

namespace {

struct Case {
  // The item.
  std::string source;
  // The statements of the struct visitor (SerializeStruct, not in an enum).
  std::string statements;
};

// The statements `serialize_struct_visitor` gives for the item's fields.
syntax::TokenStream struct_statements(const SerModel& model,
                                      ser::StructTrait trait, bool is_enum) {
  syntax::TokenStream out;
  for (const syntax::TokenStream& statement : ser::serialize_struct_visitor(
           model.cont().data.fields, *model.params, is_enum, trait)) {
    out.append(statement);
  }
  return out;
}

// The statements `serialize_tuple_struct_visitor` gives.
syntax::TokenStream tuple_statements(const SerModel& model,
                                     ser::TupleTrait trait, bool is_enum) {
  syntax::TokenStream out;
  for (const syntax::TokenStream& statement :
       ser::serialize_tuple_struct_visitor(model.cont().data.fields,
                                           *model.params, is_enum, trait)) {
    out.append(statement);
  }
  return out;
}

TEST(SerField, StructStatements) {
  const std::vector<Case> cases = {
      {"struct S { a: u8, #[vorna(skip_serializing)] b: u8, c: u8 }",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "a", &self.a)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "c", &self.c)?;)"},
      {R"(struct S { #[vorna(rename = "b")] a: u8 })",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "b", &self.a)?;)"},
      {"#[repr(packed)] struct S { x: u8 }",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", &{self.x})?;)"},
      {R"(#[vorna(remote = "R")] struct S { x: T })",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x",
              _vorna::__private229::ser::constrain::<T>(&__self.x))?;)"},
      {R"(#[vorna(remote = "R")] #[repr(packed)] struct S { x: T })",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x",
              _vorna::__private229::ser::constrain::<T>(&{__self.x}))?;)"},
      // A getter takes the value itself, packed or not.
      {R"(#[vorna(remote = "R")] #[repr(packed)]
          struct S { #[vorna(getter = "get_x")] x: T })",
       R"(_vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x",
              _vorna::__private229::ser::constrain::<T>(&get_x(__self)))?;)"},
      {"struct S { #[vorna(flatten)] extra: M }",
       R"(_vorna::Serialize::serialize(&&self.extra,
              _vorna::__private229::ser::FlatMapSerializer(&mut __vorna_state))?;)"},
      {"struct S { #[vorna(skip_serializing)] a: u8 }", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    SerModel model = ser_model(c.source);
    EXPECT_SER_TOKENS(
        struct_statements(model, ser::StructTrait::SerializeStruct, false),
        c.statements);
  }
}

// The skip test reads the unwrapped field; the statement gets the wrapper.
TEST(SerField, SkipTestBeforeSerializeWith) {
  SerModel model = ser_model(
      R"(struct S { #[vorna(skip_serializing_if = "Option::is_none",
                           serialize_with = "w")] x: Option<u8> })");
  syntax::TokenStream wrapped = ser::wrap_serialize_field_with(
      *model.params, model.cont().data.fields[0].ty,
      *model.cont().data.fields[0].attrs.serialize_with(),
      ser_token_stream_of("&self.x"));
  // The wrapper's own text is replaced by `W` before the comparison.
  std::string actual = ser_token_text(
      struct_statements(model, ser::StructTrait::SerializeStruct, false));
  std::string wrapper_text = ser_token_text(wrapped);
  size_t at = actual.find(wrapper_text);
  ASSERT_NE(at, std::string::npos) << actual;
  actual.replace(at, wrapper_text.size(), "W");
  EXPECT_EQ(actual, ser_token_text(std::string_view(R"(
      if !Option::is_none(&self.x) {
        _vorna::ser::SerializeStruct::serialize_field(&mut __vorna_state, "x", W)?;
      } else {
        _vorna::ser::SerializeStruct::skip_field(&mut __vorna_state, "x")?;
      })")));
}

// Each trait's method paths; only struct traits without a map skip fields.
TEST(SerField, TraitPaths) {
  using ser::StructTrait;
  using ser::TupleTrait;
  syntax::Span span = syntax::Span::call_site();
  EXPECT_SER_TOKENS(ser::serialize_element(TupleTrait::SerializeTuple, span),
                    "_vorna::ser::SerializeTuple::serialize_element");
  EXPECT_SER_TOKENS(
      ser::serialize_element(TupleTrait::SerializeTupleStruct, span),
      "_vorna::ser::SerializeTupleStruct::serialize_field");
  EXPECT_SER_TOKENS(
      ser::serialize_element(TupleTrait::SerializeTupleVariant, span),
      "_vorna::ser::SerializeTupleVariant::serialize_field");
  EXPECT_SER_TOKENS(ser::serialize_field(StructTrait::SerializeMap, span),
                    "_vorna::ser::SerializeMap::serialize_entry");
  EXPECT_SER_TOKENS(ser::serialize_field(StructTrait::SerializeStruct, span),
                    "_vorna::ser::SerializeStruct::serialize_field");
  EXPECT_SER_TOKENS(
      ser::serialize_field(StructTrait::SerializeStructVariant, span),
      "_vorna::ser::SerializeStructVariant::serialize_field");
  EXPECT_FALSE(ser::skip_field(StructTrait::SerializeMap, span).has_value());
  EXPECT_SER_TOKENS(*ser::skip_field(StructTrait::SerializeStruct, span),
                    "_vorna::ser::SerializeStruct::skip_field");
  EXPECT_SER_TOKENS(*ser::skip_field(StructTrait::SerializeStructVariant, span),
                    "_vorna::ser::SerializeStructVariant::skip_field");

  syntax::TokenStream path =
      ser::serialize_field(StructTrait::SerializeStruct, syntax::Span{7});
  for (const syntax::TokenTree& tree : path) EXPECT_EQ(tree.span().id, 7u);
}

// In a variant the fields are reached through the arm's bindings: their own
// identifiers, or `__field{i}` by position among all fields.
TEST(SerField, VariantBindings) {
  SerModel named = ser_model(
      R"(struct S { a: u8, #[vorna(skip_serializing_if = "p")] b: u8 })");
  EXPECT_SER_TOKENS(
      struct_statements(named, ser::StructTrait::SerializeStructVariant, true),
      R"(_vorna::ser::SerializeStructVariant::serialize_field(&mut __vorna_state, "a", a)?;
         if !p(b) {
           _vorna::ser::SerializeStructVariant::serialize_field(&mut __vorna_state, "b", b)?;
         } else {
           _vorna::ser::SerializeStructVariant::skip_field(&mut __vorna_state, "b")?;
         })");

  SerModel unnamed = ser_model(
      R"(struct S(#[vorna(skip_serializing)] u8, #[vorna(skip_serializing_if = "p")] u8);)");
  EXPECT_SER_TOKENS(
      tuple_statements(unnamed, ser::TupleTrait::SerializeTuple, true),
      R"(if !p(__field1) {
           _vorna::ser::SerializeTuple::serialize_element(&mut __vorna_state, __field1)?;
         })");
  // Tuple statements never skip a field, whatever the trait.
  EXPECT_SER_TOKENS(
      tuple_statements(unnamed, ser::TupleTrait::SerializeTupleStruct, false),
      R"(if !p(&self.1) {
           _vorna::ser::SerializeTupleStruct::serialize_field(&mut __vorna_state, &self.1)?;
         })");
}

// Method paths carry the span of the field's declaration (its first token),
// keys the span of the serialize name, members their own span.
TEST(SerField, Spans) {
  SerModel model = ser_model(
      R"(struct S { #[vorna(rename = "k")] pub a: u8, b: u8,
                    #[vorna(flatten)] m: M })");
  syntax::TokenStream statements =
      struct_statements(model, ser::StructTrait::SerializeMap, false);
  const LexedSource& source = model.model->source;
  EXPECT_EQ(ident_span_text(source, statements, "_vorna", 0), "#");
  EXPECT_EQ(ident_span_text(source, statements, "serialize_entry", 0), "#");
  EXPECT_EQ(ident_span_text(source, statements, "serialize_entry", 1), "b");
  EXPECT_EQ(literal_span_text(source, statements, "\"k\""), "\"k\"");
  EXPECT_EQ(literal_span_text(source, statements, "\"b\""), "b");
  EXPECT_EQ(ident_span_text(source, statements, "a"), "a");
  EXPECT_EQ(ident_span_text(source, statements, "self"), "<call site>");
  // The flattened field's `_vorna::Serialize::serialize` is at the field,
  // its `FlatMapSerializer` at the call site.
  EXPECT_EQ(ident_span_text(source, statements, "serialize"), "#");
  EXPECT_EQ(ident_span_text(source, statements, "FlatMapSerializer"),
            "<call site>");
}

// A getter on a local type is refused by the checks; reaching the field
// expression with one anyway is an internal error.
TEST(SerField, GetterWithoutRemoteIsInternal) {
  SerModel model = ser_model(
      R"(#[vorna(remote = "R")] struct S { #[vorna(getter = "g")] x: u8 })");
  ser::Parameters local = *model.params;
  local.is_remote = false;
  const internals::ast::Field& field = model.cont().data.fields[0];
  try {
    ser::get_member(local, field, field.member);
    ADD_FAILURE() << "no internal error";
  } catch (const syntax::InternalError& error) {
    EXPECT_EQ(error.message(),
              "internal error: entered unreachable code: getter is only "
              "allowed for remote impls");
  }
}

TEST(SerField, CountTerms) {
  SerModel model = ser_model(
      R"(struct S { a: u8, #[vorna(skip_serializing)] b: u8,
                    #[vorna(skip_serializing_if = "p")] c: u8 })");
  const syntax::List<internals::ast::Field>& fields = model.cont().data.fields;
  syntax::TokenStream start = ser_token_stream_of("0");
  EXPECT_SER_TOKENS(ser::field_count(start, fields,
                                     [&](size_t i) {
                                       return ser::get_member(
                                           *model.params, fields[i],
                                           fields[i].member);
                                     }),
                    "0 + 1 + if p(&self.c) { 0 } else { 1 }");
}

}  // namespace
