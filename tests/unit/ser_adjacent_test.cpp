// The arm bodies of adjacently tagged variants: the tag value, the unit and
// newtype forms, and the hidden `__AdjacentlyTagged` struct that holds the
// arm's references for every other content, with its generics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_enum_fixture.h"

namespace {

// A variant of a source and the arm expected for it.
struct Case {
  // The variant.
  std::string variant;
  // The expected arm.
  std::string expected;
};

// The tag value of variant `name` at `index` of the enum `E`.
std::string tag_value(const std::string& index, const std::string& name) {
  return R"(&_vorna::__private229::ser::AdjacentlyTaggedEnumVariant {
      enum_name: "E", variant_index: )" +
         index + R"(, variant_name: ")" + name + R"(", })";
}

// The arm body that writes the content through `__AdjacentlyTagged`.
std::string through_wrapper(const std::string& generics,
                            const std::string& impl_generics,
                            const std::string& ty_generics,
                            const std::string& where_clause,
                            const std::string& phantom_ty,
                            const std::string& data_ty,
                            const std::string& bindings,
                            const std::string& inner,
                            const std::string& tag) {
  return R"({
    #[doc(hidden)]
    struct __AdjacentlyTagged )" +
         generics + " " + where_clause + R"( {
      data: ()" + data_ty + R"(),
      phantom: _vorna::__private229::PhantomData<)" +
         phantom_ty + R"(>,
    }
    #[automatically_derived]
    impl )" + impl_generics +
         " _vorna::Serialize for __AdjacentlyTagged " + ty_generics + " " +
         where_clause + R"( {
      fn serialize<__S>(&self, __serializer: __S)
          -> _vorna::__private229::Result<__S::Ok, __S::Error>
      where __S: _vorna::Serializer,
      {
        #[allow(unused_variables)]
        let ()" + bindings + R"() = self.data;
        )" + inner + R"(
      }
    }
    let mut __struct = _vorna::Serializer::serialize_struct(
        __serializer, "E", 2)?;
    _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "t", )" +
         tag + R"()?;
    _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "c",
        &__AdjacentlyTagged {
          data: ()" + bindings + R"(),
          phantom: _vorna::__private229::PhantomData::<)" +
         phantom_ty + R"(>,
        })?;
    _vorna::ser::SerializeStruct::end(__struct)
  })";
}

TEST(SerAdjacentTest, Arms) {
  const std::string source = R"(
    #[vorna(tag = "t", content = "c")]
    enum E {
      U,
      N(u8),
      Skipped(#[vorna(skip_serializing)] u8),
      T(A, #[vorna(skip_serializing)] B),
      #[vorna(rename = "s")] S { x: u8 },
      #[vorna(serialize_with = "f")] W,
    }
  )";
  const std::vector<Case> cases = {
      {"U", R"(E::U => {
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "E", 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "t", )" +
                tag_value("0u32", "U") + R"()?;
          _vorna::ser::SerializeStruct::end(__struct)
        })"},
      {"N", R"(E::N(ref __field0) => {
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "E", 2)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "t", )" +
                tag_value("1u32", "N") + R"()?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __struct, "c", __field0)?;
          _vorna::ser::SerializeStruct::end(__struct)
        })"},
      {"Skipped", R"(E::Skipped(ref __field0) => {
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "E", 1)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "t", )" +
                      tag_value("2u32", "Skipped") + R"()?;
          _vorna::ser::SerializeStruct::end(__struct)
        })"},
      // The skipped field is held and unpacked; only the inner statements
      // leave it out. The content is a plain tuple.
      {"T", "E::T(ref __field0, ref __field1) => " +
                through_wrapper("<'__a>", "<'__a>", "<'__a>", "", "E",
                                "&'__a A, &'__a B,", "__field0, __field1,",
                                R"(
                  let mut __vorna_state = _vorna::Serializer::serialize_tuple(
                      __serializer, 0 + 1)?;
                  _vorna::ser::SerializeTuple::serialize_element(
                      &mut __vorna_state, __field0)?;
                  _vorna::ser::SerializeTuple::end(__vorna_state))",
                                tag_value("3u32", "T"))},
      // The content is a struct named after the variant.
      {"S", "E::S { ref x } => " +
                through_wrapper("<'__a>", "<'__a>", "<'__a>", "", "E",
                                "&'__a u8,", "x,", R"(
                  let mut __vorna_state = _vorna::Serializer::serialize_struct(
                      __serializer, "s", 0 + 1,)?;
                  _vorna::ser::SerializeStruct::serialize_field(
                      &mut __vorna_state, "x", x)?;
                  _vorna::ser::SerializeStruct::end(__vorna_state))",
                                tag_value("4u32", "s"))},
      // No binding: no `'__a`, `data: ()`.
      {"W", "E::W => " +
                through_wrapper("", "", "", "", "E", "", "", R"(
                  _vorna::Serialize::serialize(&{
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
                  }, __serializer))",
                                tag_value("5u32", "W"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    EXPECT_EQ(arm_text(source, c.variant), expected_text(c.expected));
  }
}

TEST(SerAdjacentTest, WrapperGenerics) {
  // The serialize generics with `'__a` first, bounding every parameter; the
  // declaration prints them whole without defaults, `phantom` names the
  // enum with its arguments only.
  struct Generic {
    // The derive input, whose variant `V` is written through the wrapper.
    std::string source;
    // The declaration's, the impl's and the type's generics.
    std::string generics, impl_generics, ty_generics;
    // The where clause, and the enum type in `phantom`.
    std::string where_clause, phantom;
    // The type of the first field.
    std::string first_ty;
  };
  const std::string attr = R"(#[vorna(tag = "t", content = "c")])";
  const std::vector<Generic> cases = {
      {attr + " enum E<T> { V(T, u8) }", "<'__a, T: '__a>", "<'__a, T: '__a>",
       "<'__a, T>", "where T: _vorna::Serialize", "E<T>", "T"},
      {attr + " enum E<'x, T = u8, const N: usize = 3> { V(&'x T, u8) }",
       "<'__a, 'x: '__a, T: '__a, const N: usize>",
       "<'__a, 'x: '__a, T: '__a, const N: usize>", "<'__a, 'x, T, N>",
       "where T: _vorna::Serialize", "E<'x, T, N>", "&'x T"},
  };
  for (const Generic& c : cases) {
    SCOPED_TRACE(c.source);
    std::string arm = arm_text(c.source, "V");
    std::string declaration = expected_text(
        "struct __AdjacentlyTagged " + c.generics + " " + c.where_clause +
        " { data: (&'__a " + c.first_ty +
        ", &'__a u8,), phantom: _vorna::__private229::PhantomData<" +
        c.phantom + ">, }");
    EXPECT_NE(arm.find(declaration), std::string::npos) << arm;
    std::string impl = expected_text(
        "impl " + c.impl_generics +
        " _vorna::Serialize for __AdjacentlyTagged " + c.ty_generics + " " +
        c.where_clause);
    EXPECT_NE(arm.find(impl), std::string::npos) << arm;
    EXPECT_NE(arm.find(expected_text("phantom: _vorna::__private229::"
                                     "PhantomData::<" +
                                     c.phantom + ">,")),
              std::string::npos)
        << arm;
  }
}

TEST(SerAdjacentTest, NewtypeFieldSpan) {
  // The path that writes the content field carries the field's span; the
  // tag field's path keeps the call site.
  SpannedArm arm = spanned_arm(
      R"(#[vorna(tag = "t", content = "c")] enum E { N(Inner) })", "N");
  using Texts = std::vector<std::string>;
  EXPECT_EQ(arm.covered_by("serialize_field"), (Texts{"<call site>", "Inner"}));
  EXPECT_EQ(arm.covered_by("SerializeStruct"),
            (Texts{"<call site>", "Inner", "<call site>"}));
  EXPECT_EQ(arm.covered_by("\"c\""), Texts{"<call site>"});
}

}  // namespace
