// The arm bodies of externally and internally tagged variants: the names
// and index handed to the serializer, newtype fields with their span and
// their serialize-with wrapper, variant serialize functions, and the struct
// that holds an internal tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen_golden.h"
#include "syntax/error.h"
#include "ser/enum.h"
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

// The wrapper `&__SerializeWith { .. }` of one `u8` value `expr` serialized
// by `f`, in an enum `E` without generics.
std::string wrapped_u8(const std::string& expr) {
  return R"(&{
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
      values: ()" + expr + R"(,),
      phantom: _vorna::__private229::PhantomData::<E>,
    }
  })";
}

// The wrapper of no value, serialized by `f`, in an enum `E`.
const char kWrappedNothing[] = R"(&{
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
  })";

TEST(SerTaggedTest, ExternallyTaggedArms) {
  const std::string source = R"(
    enum E {
      A,
      N(u8),
      #[vorna(rename = "w")] W(#[vorna(serialize_with = "f")] u8),
      T(u8, #[vorna(skip_serializing_if = "p")] u8),
      S { #[vorna(rename = "x")] a: u8 },
      #[vorna(serialize_with = "f")] U,
    }
  )";
  const std::vector<Case> cases = {
      {source, "A", R"(E::A => _vorna::Serializer::serialize_unit_variant(
          __serializer, "E", 0u32, "A",),)"},
      {source, "N", R"(E::N(ref __field0) =>
          _vorna::Serializer::serialize_newtype_variant(
              __serializer, "E", 1u32, "N", __field0,),)"},
      {source, "W", R"(E::W(ref __field0) =>
          _vorna::Serializer::serialize_newtype_variant(
              __serializer, "E", 2u32, "w", )" +
                        wrapped_u8("__field0") + ",),"},
      {source, "T", R"(E::T(ref __field0, ref __field1) => {
          let mut __vorna_state = _vorna::Serializer::serialize_tuple_variant(
              __serializer, "E", 3u32, "T",
              0 + 1 + if p(__field1) { 0 } else { 1 })?;
          _vorna::ser::SerializeTupleVariant::serialize_field(
              &mut __vorna_state, __field0)?;
          if !p(__field1) {
            _vorna::ser::SerializeTupleVariant::serialize_field(
                &mut __vorna_state, __field1)?;
          }
          _vorna::ser::SerializeTupleVariant::end(__vorna_state)
        })"},
      {source, "S", R"(E::S { ref a } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct_variant(
              __serializer, "E", 4u32, "S", 0 + 1,)?;
          _vorna::ser::SerializeStructVariant::serialize_field(
              &mut __vorna_state, "x", a)?;
          _vorna::ser::SerializeStructVariant::end(__vorna_state)
        })"},
      // A unit variant with its own function is written as a newtype.
      {source, "U", R"(E::U => _vorna::Serializer::serialize_newtype_variant(
          __serializer, "E", 5u32, "U", )" +
                        std::string(kWrappedNothing) + ",),"},
      // The container's rename names the enum.
      {R"(#[vorna(rename = "Z")] enum E { A })", "A",
       R"(E::A => _vorna::Serializer::serialize_unit_variant(
          __serializer, "Z", 0u32, "A",),)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    EXPECT_EQ(arm_text(c.source, c.variant), expected_text(c.expected));
  }
}

TEST(SerTaggedTest, InternallyTaggedArms) {
  const std::string source = R"(
    #[vorna(tag = "kind", rename_all = "snake_case")]
    enum MyEnum {
      UnitOne,
      NewOne(Inner),
      WithFn(#[vorna(serialize_with = "f")] u8),
      StructOne { a: u8, #[vorna(skip_serializing)] b: u8 },
      #[vorna(serialize_with = "f")] Custom,
      r#Raw(Inner),
    }
  )";
  const std::vector<Case> cases = {
      {source, "UnitOne", R"(MyEnum::UnitOne => {
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "MyEnum", 1)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __struct, "kind", "unit_one")?;
          _vorna::ser::SerializeStruct::end(__struct)
        })"},
      // The identifiers go unrenamed beside the renamed tag value.
      {source, "NewOne", R"(MyEnum::NewOne(ref __field0) =>
          _vorna::__private229::ser::serialize_tagged_newtype(
              __serializer, "MyEnum", "NewOne", "kind", "new_one",
              __field0,),)"},
      // The identifier as written, `r#` included; the name without it.
      {source, "r#Raw", R"(MyEnum::r#Raw(ref __field0) =>
          _vorna::__private229::ser::serialize_tagged_newtype(
              __serializer, "MyEnum", "r#Raw", "kind", "raw", __field0,),)"},
      {source, "StructOne", R"(
        MyEnum::StructOne { ref a, ref b } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "MyEnum", 0 + 1 + 1,)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "kind", "struct_one",)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "a", a)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    EXPECT_EQ(arm_text(c.source, c.variant), expected_text(c.expected));
  }

  // Serialize functions, of the field or of the whole variant (a unit one
  // included), go through `serialize_tagged_newtype`.
  const std::string wrapped = R"(#[vorna(tag = "t")] enum E {
      W(#[vorna(serialize_with = "f")] u8),
      #[vorna(serialize_with = "f")] U,
    })";
  EXPECT_EQ(arm_text(wrapped, "W"),
            expected_text(R"(E::W(ref __field0) =>
                _vorna::__private229::ser::serialize_tagged_newtype(
                    __serializer, "E", "W", "t", "W", )" +
                          wrapped_u8("__field0") + ",),"));
  EXPECT_EQ(arm_text(wrapped, "U"),
            expected_text(R"(E::U =>
                _vorna::__private229::ser::serialize_tagged_newtype(
                    __serializer, "E", "U", "t", "U", )" +
                          std::string(kWrappedNothing) + ",),"));
}

TEST(SerTaggedTest, RemoteEnumNamesTheRemoteType) {
  // The tagged newtype receives the remote type's last segment; the struct
  // names and patterns follow the local declaration and the remote path.
  EXPECT_EQ(arm_text(R"(
      #[vorna(remote = "other::Shape", tag = "t")]
      enum Local { N(u8) }
    )", "N"),
            expected_text(R"(other::Shape::N(ref __field0) =>
                _vorna::__private229::ser::serialize_tagged_newtype(
                    __serializer, "Shape", "N", "t", "N", __field0,),)"));
}

TEST(SerTaggedTest, Spans) {
  // The path that takes a newtype's field carries the field's span (its
  // first token); names carry the spans of their identifiers or literals.
  SpannedArm external = spanned_arm(
      R"(enum E { #[vorna(rename = "n")] N(#[vorna(serialize_with = "f")] u8) })",
      "N");
  using Texts = std::vector<std::string>;
  EXPECT_EQ(external.covered_by("serialize_newtype_variant"), Texts{"#"});
  // The second is the wrapper's `__S: _vorna::Serializer`.
  EXPECT_EQ(external.covered_by("Serializer"), (Texts{"#", "<call site>"}));
  EXPECT_EQ(external.covered_by("\"E\""), Texts{"E"});
  EXPECT_EQ(external.covered_by("\"n\""), Texts{"\"n\""});
  EXPECT_EQ(external.covered_by("0u32"), Texts{"<call site>"});

  SpannedArm internal = spanned_arm(R"(#[vorna(tag = "t")] enum E { N(Inner) })",
                                 "N");
  EXPECT_EQ(internal.covered_by("serialize_tagged_newtype"), Texts{"Inner"});
  EXPECT_EQ(internal.covered_by("_vorna"), Texts{"Inner"});
  EXPECT_EQ(internal.covered_by("__private229"), Texts{"<call site>"});
  EXPECT_EQ(internal.covered_by("\"N\""), (Texts{"<call site>", "N"}));
  EXPECT_EQ(internal.covered_by("\"t\""), Texts{"<call site>"});
}

TEST(SerTaggedTest, InternallyTaggedTupleIsInternal) {
  // The attribute checks refuse tuple variants under `tag`; reaching one
  // anyway ends the request.
  auto e = ser_enum("enum E { T(u8, u8) }");
  try {
    ser::serialize_internally_tagged_variant(e->params, e->variant("T"),
                                             e->cont().attrs, "t");
    ADD_FAILURE() << "no internal error";
  } catch (const syntax::InternalError& error) {
    EXPECT_EQ(error.message(),
              "internal error: entered unreachable code: checked in "
              "vorna_derive_internals");
  }
}

}  // namespace
