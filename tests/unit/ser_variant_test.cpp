// The statements of tuple and struct variants in each framing (counts with
// skip predicates, `mut` only when a statement borrows the state, the
// internal tag first) and the map form of struct variants with a flattened
// field, with its hidden `__EnumFlatten` value when externally tagged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ser_enum_fixture.h"

namespace {

// A source, one of its variants and the arm expected for it.
struct Case {
  // The derive input.
  std::string source;
  // The variant.
  std::string variant;
  // The expected arm.
  std::string expected;
};

// Runs each case through `arm_text` and compares the arm of its variant with the normalized
// expectation. A mismatch does not stop the loop, so one run reports all the cases that differ.
void expect_arms(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The cases in this file all name their variant `V`, so only the source tells them apart. The
    // trace ends with the iteration and does not leak into the next case.
    SCOPED_TRACE(c.source);
    EXPECT_EQ(arm_text(c.source, c.variant), expected_text(c.expected));
  }
}

// Tuple variants have no counterpart to `skip_field`: a field whose predicate holds is left out
// without an `else` branch, and the count has to allow for it. In the first case the skipped A
// adds no term and B adds an `if`, so the announced length is 0 when `p(__field1)` holds and 1
// otherwise.
TEST(SerVariantTest, TupleVariants) {
  // Skipped fields are still bound in the pattern, which keeps the numbering of the bindings equal
  // to the field positions. When all fields are skipped, as in the untagged case, only `end` uses
  // the state, and it takes it by value; a `mut` there would draw Rust's unused-`mut` warning in
  // the user's crate.
  expect_arms({
      // The binding keeps the position among all fields; it already is a
      // reference.
      {R"(enum E { V(#[vorna(skip_serializing)] A,
                      #[vorna(skip_serializing_if = "p")] B) })",
       "V", R"(
        E::V(ref __field0, ref __field1) => {
          let mut __vorna_state = _vorna::Serializer::serialize_tuple_variant(
              __serializer, "E", 0u32, "V",
              0 + if p(__field1) { 0 } else { 1 })?;
          if !p(__field1) {
            _vorna::ser::SerializeTupleVariant::serialize_field(
                &mut __vorna_state, __field1)?;
          }
          _vorna::ser::SerializeTupleVariant::end(__vorna_state)
        })"},
      {R"(#[vorna(untagged)] enum E {
            V(#[vorna(skip_serializing)] A, #[vorna(skip_serializing)] B) })",
       "V", R"(
        E::V(ref __field0, ref __field1) => {
          let __vorna_state = _vorna::Serializer::serialize_tuple(
              __serializer, 0)?;
          _vorna::ser::SerializeTuple::end(__vorna_state)
        })"},
  });
}

// The length is a sum that starts at 0, to which the internal tag adds 1 and each field its own
// term. The same skipped field `a` thus gives `0 + 1` under `tag` and plain `0` under `untagged`,
// and only the tagged arm needs `mut`.
TEST(SerVariantTest, StructVariants) {
  // The first case puts a unit variant `A` before `V` so that the index has to be `1u32`; with `V`
  // alone, an index fixed at 0 would pass as well.
  expect_arms({
      // The predicate takes the binding; the struct-variant trait can
      // announce the skipped field.
      {R"(enum E { A, V { #[vorna(skip_serializing_if = "p")] a: u8 } })", "V",
       R"(E::V { ref a } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct_variant(
              __serializer, "E", 1u32, "V",
              0 + if p(a) { 0 } else { 1 },)?;
          if !p(a) {
            _vorna::ser::SerializeStructVariant::serialize_field(
                &mut __vorna_state, "a", a)?;
          } else {
            _vorna::ser::SerializeStructVariant::skip_field(
                &mut __vorna_state, "a")?;
          }
          _vorna::ser::SerializeStructVariant::end(__vorna_state)
        })"},
      // The tag entry always borrows the state and always counts.
      {R"(#[vorna(tag = "t")] enum E { V {} })", "V", R"(E::V {} => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", 0 + 1,)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "t", "V",)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
      {R"(#[vorna(tag = "t")] enum E { V { #[vorna(skip_serializing)] a: u8 } })",
       "V", R"(E::V { ref a } => {
          let mut __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", 0 + 1,)?;
          _vorna::ser::SerializeStruct::serialize_field(
              &mut __vorna_state, "t", "V",)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
      {R"(#[vorna(untagged)] enum E { V { #[vorna(skip_serializing)] a: u8 } })",
       "V", R"(E::V { ref a } => {
          let __vorna_state = _vorna::Serializer::serialize_struct(
              __serializer, "E", 0,)?;
          _vorna::ser::SerializeStruct::end(__vorna_state)
        })"},
  });
}

// The map is opened with `None` as its length, because the number of entries a flattened value
// adds is not known when the arm is generated. Internally tagged and untagged arms write this map
// directly. An externally tagged arm cannot, since `serialize_newtype_variant` takes a single
// value as its content; the map is therefore written by the `serialize` of a local struct that
// borrows the fields.
TEST(SerVariantTest, FlattenedStructVariants) {
  // Inside a wrapper, `let (inner, x,) = self.data;` gives the borrowed fields the names they had
  // in the arm's pattern, so the statements that follow read the same with or without a wrapper.
  // The trailing commas matter for a single field: `(inner,)` is a tuple in Rust, while `(inner)`
  // is just `inner`. As in the other forms, `mut` depends on a borrow: a lone skipped field leaves
  // it out, unless a tag entry is written first.
  expect_arms({
      {R"(enum E { V { #[vorna(flatten)] inner: I, x: u8 } })", "V", R"(
        E::V { ref inner, ref x } => {
          #[doc(hidden)]
          struct __EnumFlatten<'__a> {
            data: (&'__a I, &'__a u8,),
            phantom: _vorna::__private229::PhantomData<E>,
          }
          #[automatically_derived]
          impl<'__a> _vorna::Serialize for __EnumFlatten<'__a> {
            fn serialize<__S>(&self, __serializer: __S)
                -> _vorna::__private229::Result<__S::Ok, __S::Error>
            where __S: _vorna::Serializer,
            {
              let (inner, x,) = self.data;
              let mut __vorna_state = _vorna::Serializer::serialize_map(
                  __serializer, _vorna::__private229::None)?;
              _vorna::Serialize::serialize(&inner,
                  _vorna::__private229::ser::FlatMapSerializer(
                      &mut __vorna_state))?;
              _vorna::ser::SerializeMap::serialize_entry(
                  &mut __vorna_state, "x", x)?;
              _vorna::ser::SerializeMap::end(__vorna_state)
            }
          }
          _vorna::Serializer::serialize_newtype_variant(
              __serializer, "E", 0u32, "V",
              &__EnumFlatten {
                data: (inner, x,),
                phantom: _vorna::__private229::PhantomData::<E>,
              })
        }
      )"},
      // A flattened field that is skipped still chooses the map form; it
      // stays in `data` and in the rebinding.
      {R"(enum E<T> { V { #[vorna(flatten, skip_serializing)] inner: T } })",
       "V", R"(
        E::V { ref inner } => {
          #[doc(hidden)]
          struct __EnumFlatten<'__a, T: '__a> {
            data: (&'__a T,),
            phantom: _vorna::__private229::PhantomData<E<T>>,
          }
          #[automatically_derived]
          impl<'__a, T: '__a> _vorna::Serialize for __EnumFlatten<'__a, T> {
            fn serialize<__S>(&self, __serializer: __S)
                -> _vorna::__private229::Result<__S::Ok, __S::Error>
            where __S: _vorna::Serializer,
            {
              let (inner,) = self.data;
              let __vorna_state = _vorna::Serializer::serialize_map(
                  __serializer, _vorna::__private229::None)?;
              _vorna::ser::SerializeMap::end(__vorna_state)
            }
          }
          _vorna::Serializer::serialize_newtype_variant(
              __serializer, "E", 0u32, "V",
              &__EnumFlatten {
                data: (inner,),
                phantom: _vorna::__private229::PhantomData::<E<T>>,
              })
        }
      )"},
      // The tag entry comes first, then each field at its place.
      {R"(#[vorna(tag = "t")] enum E {
            V { a: u8, #[vorna(flatten)] inner: I, b: u8 } })",
       "V", R"(E::V { ref a, ref inner, ref b } => {
          let mut __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::ser::SerializeMap::serialize_entry(
              &mut __vorna_state, "t", "V",)?;
          _vorna::ser::SerializeMap::serialize_entry(
              &mut __vorna_state, "a", a)?;
          _vorna::Serialize::serialize(&inner,
              _vorna::__private229::ser::FlatMapSerializer(
                  &mut __vorna_state))?;
          _vorna::ser::SerializeMap::serialize_entry(
              &mut __vorna_state, "b", b)?;
          _vorna::ser::SerializeMap::end(__vorna_state)
        })"},
      {R"(#[vorna(tag = "t")] enum E {
            V { #[vorna(flatten, skip_serializing)] inner: I } })",
       "V", R"(E::V { ref inner } => {
          let mut __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::ser::SerializeMap::serialize_entry(
              &mut __vorna_state, "t", "V",)?;
          _vorna::ser::SerializeMap::end(__vorna_state)
        })"},
      {R"(#[vorna(untagged)] enum E {
            V { #[vorna(flatten, skip_serializing)] inner: I } })",
       "V", R"(E::V { ref inner } => {
          let __vorna_state = _vorna::Serializer::serialize_map(
              __serializer, _vorna::__private229::None)?;
          _vorna::ser::SerializeMap::end(__vorna_state)
        })"},
      // The content of an adjacently tagged variant is the untagged map.
      {R"(#[vorna(tag = "t", content = "c")] enum E {
            V { #[vorna(flatten)] inner: I } })",
       "V", R"(E::V { ref inner } => {
          #[doc(hidden)]
          struct __AdjacentlyTagged<'__a> {
            data: (&'__a I,),
            phantom: _vorna::__private229::PhantomData<E>,
          }
          #[automatically_derived]
          impl<'__a> _vorna::Serialize for __AdjacentlyTagged<'__a> {
            fn serialize<__S>(&self, __serializer: __S)
                -> _vorna::__private229::Result<__S::Ok, __S::Error>
            where __S: _vorna::Serializer,
            {
              #[allow(unused_variables)]
              let (inner,) = self.data;
              let mut __vorna_state = _vorna::Serializer::serialize_map(
                  __serializer, _vorna::__private229::None)?;
              _vorna::Serialize::serialize(&inner,
                  _vorna::__private229::ser::FlatMapSerializer(
                      &mut __vorna_state))?;
              _vorna::ser::SerializeMap::end(__vorna_state)
            }
          }
          let mut __struct = _vorna::Serializer::serialize_struct(
              __serializer, "E", 2)?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "t",
              &_vorna::__private229::ser::AdjacentlyTaggedEnumVariant {
                enum_name: "E", variant_index: 0u32, variant_name: "V",
              })?;
          _vorna::ser::SerializeStruct::serialize_field(&mut __struct, "c",
              &__AdjacentlyTagged {
                data: (inner,),
                phantom: _vorna::__private229::PhantomData::<E>,
              })?;
          _vorna::ser::SerializeStruct::end(__struct)
        })"},
  });
}

}  // namespace

// A span shows where the compiler would point for a token, and the quotes in the expected text
// show its origin: `"F"` with quotes is the rename literal, `E` without them the identifier. The
// tag key reads as the call site even though the literal `t` stands in the source.
TEST(SerVariantTest, Spans) {
  // Names carry the spans of their identifiers or rename literals; the index
  // and the tag key are at the call site, in every framing.
  using Texts = std::vector<std::string>;
  // One check of one token. A source that needs several tokens checked is repeated, once for each
  // token.
  struct SpanCase {
    // The derive input, whose variant `V` is checked.
    std::string source;
    // The token text, and the source text under each of its occurrences.
    std::string text;
    // Holds one entry for each occurrence, in the form that `covered_by` returns; a single entry
    // therefore also says that the token occurs once in the arm.
    Texts covered;
  };
  // The sources go through the framings in turn: tuple variant, struct variant, internal tag,
  // flattened wrapper, and flattened map with a tag. The quotes inside the token texts are needed:
  // `"E"` with quotes is the string literal given to the serializer, whereas a bare `E` would be
  // the identifier in the pattern `E::V`.
  const std::vector<SpanCase> cases = {
      {R"(enum E { #[vorna(rename = "v")] V(u8, u8) })", "\"v\"",
       {"\"v\""}},
      {"enum E { V(u8, u8) }", "\"E\"", {"E"}},
      {"enum E { V(u8, u8) }", "0u32", {"<call site>"}},
      {R"(#[vorna(rename = "F")] enum E { V { a: u8 } })", "\"F\"",
       {"\"F\""}},
      {"enum E { V { a: u8 } }", "\"V\"", {"V"}},
      {"enum E { V { a: u8 } }", "0u32", {"<call site>"}},
      {R"(#[vorna(tag = "t")] enum E { V { a: u8 } })", "\"t\"",
       {"<call site>"}},
      {R"(#[vorna(tag = "t")] enum E { V { a: u8 } })", "\"V\"", {"V"}},
      {R"(#[vorna(tag = "t")] enum E { V { a: u8 } })", "\"E\"", {"E"}},
      {"enum E { V { #[vorna(flatten)] m: M } }", "\"E\"", {"E"}},
      {"enum E { V { #[vorna(flatten)] m: M } }", "\"V\"", {"V"}},
      {"enum E { V { #[vorna(flatten)] m: M } }", "0u32", {"<call site>"}},
      {R"(#[vorna(tag = "t")] enum E { V { #[vorna(flatten)] m: M } })",
       "\"t\"", {"<call site>"}},
      {R"(#[vorna(tag = "t")] enum E { V { #[vorna(flatten)] m: M } })",
       "\"V\"", {"V"}},
  };
  for (const SpanCase& c : cases) {
    // Several cases share a source, so the token text is added to tell them apart.
    SCOPED_TRACE(c.source + " " + c.text);
    // The whole list is compared, so a missing or additional occurrence fails just as a wrong span
    // does.
    EXPECT_EQ(spanned_arm(c.source, "V").covered_by(c.text), c.covered);
  }
}

// The enum has one parameter of each kind because each is treated differently: `'x` and `T` gain
// the bound `'__a`, as the wrapper holds references to data that mentions them, while the constant
// `N` can take no lifetime bound. The defaults `u8` and `3` have to be gone, since Rust does not
// accept parameter defaults on an impl.
TEST(SerVariantTest, FlattenWrapperGenerics) {
  // `'__a` first, bounding every lifetime and type parameter; the
  // declaration prints the parameters whole without defaults, the impl and
  // `phantom` the enum's own arguments.
  std::string arm = arm_text(R"(
      enum E<'x, T = u8, const N: usize = 3> where T: Copy {
        V { #[vorna(flatten)] inner: &'x T, a: [u8; N] }
      })",
                             "V");
  // The pieces are the wrapper's declaration, its impl header and the `phantom` value, which are
  // the places where generics are written. Parameters are declared in full after `struct` and
  // `impl`, as in `const N: usize`, but passed by name alone as arguments, as in `E<'x, T, N>`.
  // Both where clauses keep the enum's `T: Copy` and add `T: _vorna::Serialize`. The last piece
  // needs `::` before its arguments because it is an expression; the field type in the first piece
  // does not.
  const std::vector<std::string> pieces = {
      R"(struct __EnumFlatten<'__a, 'x: '__a, T: '__a, const N: usize>
         where T: Copy, T: _vorna::Serialize {
           data: (&'__a &'x T, &'__a [u8; N],),
           phantom: _vorna::__private229::PhantomData<E<'x, T, N>>,
         })",
      R"(impl<'__a, 'x: '__a, T: '__a, const N: usize> _vorna::Serialize
           for __EnumFlatten<'__a, 'x, T, N>
         where T: Copy, T: _vorna::Serialize)",
      "phantom: _vorna::__private229::PhantomData::<E<'x, T, N>>,",
  };
  // Each piece is looked up on its own, so a failure names the part that differs. The search does
  // not check the order of the pieces or how often one occurs.
  for (const std::string& piece : pieces) {
    // The piece has to pass through `expected_text` first, because `arm` is already in that
    // normalized form and the raw layout with its line breaks would not be found in it.
    EXPECT_NE(arm.find(expected_text(piece)), std::string::npos)
        << piece << "\nnot in\n"
        << arm;
  }
}
