// Externally tagged enums: the `deserialize_enum` body with its
// `visit_enum`, and the content read for each shape of variant.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "de/enum.h"
#include "support/de_fixture.h"
#include "syntax/quote.h"

namespace {

using internals::ast::Variant;

TEST(DeEnumExternally, Bodies) {
  // No variant is read: the uninhabited identifier gives the result type.
  {
    DeModel m = de_model("enum E { #[vorna(skip_deserializing)] A }");
    EXPECT_EQ(ser_token_text(de_body_tokens(m)), spliced(R"(
      #variant_identifier
      #[doc(hidden)]
      struct __Visitor<'de> {
        marker: _vorna::__private229::PhantomData<E>,
        lifetime: _vorna::__private229::PhantomData<&'de ()>,
      }
      #[automatically_derived]
      impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
        type Value = E;
        fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
            -> _vorna::__private229::fmt::Result {
          _vorna::__private229::Formatter::write_str(__formatter, "enum E")
        }
        fn visit_enum<__A>(self, __data: __A)
            -> _vorna::__private229::Result<Self::Value, __A::Error>
        where
          __A: _vorna::de::EnumAccess<'de>,
        {
          _vorna::__private229::Result::map(
              _vorna::de::EnumAccess::variant::<__Field>(__data),
              |(__impossible, _)| match __impossible {})
        }
      }
      #[doc(hidden)]
      const VARIANTS: &'static [&'static str] = &[];
      _vorna::Deserializer::deserialize_enum(__deserializer, "E", VARIANTS,
          __Visitor {
            marker: _vorna::__private229::PhantomData::<E>,
            lifetime: _vorna::__private229::PhantomData,
          },)
    )",
                                                         {{"variant_identifier", variant_identifier(m)}}));
  }
  // One arm per read variant, by position; a block in braces, an expression
  // with a comma; the error arm last. `rename` names the enum in the call,
  // `expecting` replaces the text.
  {
    DeModel m = de_model(R"(
      #[vorna(rename = "Renamed", expecting = "an E")]
      enum E { A, B(u8), #[vorna(skip_deserializing)] C, D { x: u8 } }
    )");
    const Variant& d = m.cont().data.variants[3];
    fragment::Fragment d_body = de::struct_::deserialize(
        *m.params, d.fields, m.cont().attrs,
        de::struct_::StructMode::externally_tagged(d.ident));
    EXPECT_EQ(ser_token_text(de_body_tokens(m)), spliced(R"(
      #variant_identifier
      #[doc(hidden)]
      struct __Visitor<'de> {
        marker: _vorna::__private229::PhantomData<E>,
        lifetime: _vorna::__private229::PhantomData<&'de ()>,
      }
      #[automatically_derived]
      impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
        type Value = E;
        fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
            -> _vorna::__private229::fmt::Result {
          _vorna::__private229::Formatter::write_str(__formatter, "an E")
        }
        fn visit_enum<__A>(self, __data: __A)
            -> _vorna::__private229::Result<Self::Value, __A::Error>
        where
          __A: _vorna::de::EnumAccess<'de>,
        {
          match _vorna::de::EnumAccess::variant(__data) {
            _vorna::__private229::Ok((__Field::__field0, __variant)) => {
              _vorna::de::VariantAccess::unit_variant(__variant)?;
              _vorna::__private229::Ok(E::A)
            }
            _vorna::__private229::Ok((__Field::__field1, __variant)) =>
              _vorna::__private229::Result::map(
                  _vorna::de::VariantAccess::newtype_variant::<u8>(__variant), E::B),
            _vorna::__private229::Ok((__Field::__field3, __variant)) => { #d_body }
            _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
          }
        }
      }
      #[doc(hidden)]
      const VARIANTS: &'static [&'static str] = &["A", "B", "D"];
      _vorna::Deserializer::deserialize_enum(__deserializer, "Renamed", VARIANTS,
          __Visitor {
            marker: _vorna::__private229::PhantomData::<E>,
            lifetime: _vorna::__private229::PhantomData,
          },)
    )",
                                                         {{"variant_identifier", variant_identifier(m)},
                                                          {"d_body", de_stmts(std::move(d_body))}}));
  }
}

// What a case splices into its expected text.
enum class Piece {
  // Nothing: the text is complete.
  None,
  // `#wrapper`: the wrapper of the field's type and function.
  FieldWrapper,
  // `#wrapper`: the wrapper of the variant's tuple type and function.
  VariantWrapper,
  // `#body`: the tuple variant's visitor block.
  Tuple,
  // `#body`: the struct variant's visitor block.
  Struct,
};

// An enum of one variant and the content read for it.
struct ContentCase {
  // The item.
  std::string source;
  // The expected content, as a match-arm body.
  std::string expected;
  // What `expected` splices in.
  Piece piece = Piece::None;
  // VariantWrapper: the tuple type of the variant's fields.
  std::string value_ty = {};
};

TEST(DeEnumExternally, VariantContent) {
  const std::vector<ContentCase> cases = {
      {"enum E { V }", R"({
         _vorna::de::VariantAccess::unit_variant(__variant)?;
         _vorna::__private229::Ok(E::V)
       })"},
      {"enum E { V(u8) }", R"(_vorna::__private229::Result::map(
           _vorna::de::VariantAccess::newtype_variant::<u8>(__variant), E::V),)"},
      // The written shape decides: a skipped field still reads a unit
      // variant here, and takes its missing value.
      {"enum E { V(#[vorna(skip_deserializing)] u8) }", R"({
         _vorna::de::VariantAccess::unit_variant(__variant)?;
         _vorna::__private229::Ok(E::V(_vorna::__private229::Default::default()))
       })"},
      {R"(enum E { V(#[vorna(deserialize_with = "f")] u8) })", R"({
         #wrapper
         _vorna::__private229::Result::map(
             _vorna::de::VariantAccess::newtype_variant::<__DeserializeWith<'de>>(__variant),
             |__wrapper| E::V(__wrapper.value))
       })",
       Piece::FieldWrapper},
      // A variant's own function reads the whole variant as one newtype
      // variant, whatever its shape.
      {R"(enum E { #[vorna(deserialize_with = "f")] V })", R"({
         #wrapper
         _vorna::__private229::Result::map(
             _vorna::de::VariantAccess::newtype_variant::<__DeserializeWith<'de>>(__variant),
             |__wrap| E::V)
       })",
       Piece::VariantWrapper, "()"},
      {R"(enum E { #[vorna(deserialize_with = "f")] V(u8) })", R"({
         #wrapper
         _vorna::__private229::Result::map(
             _vorna::de::VariantAccess::newtype_variant::<__DeserializeWith<'de>>(__variant),
             |__wrap| E::V(__wrap.value))
       })",
       Piece::VariantWrapper, "(u8)"},
      {R"(enum E { #[vorna(deserialize_with = "f")] V(u8, u16) })", R"({
         #wrapper
         _vorna::__private229::Result::map(
             _vorna::de::VariantAccess::newtype_variant::<__DeserializeWith<'de>>(__variant),
             |__wrap| E::V(__wrap.value.0, __wrap.value.1))
       })",
       Piece::VariantWrapper, "(u8, u16)"},
      {R"(enum E { #[vorna(with = "m")] V { a: u8 } })", R"({
         #wrapper
         _vorna::__private229::Result::map(
             _vorna::de::VariantAccess::newtype_variant::<__DeserializeWith<'de>>(__variant),
             |__wrap| E::V { a: __wrap.value })
       })",
       Piece::VariantWrapper, "(u8)"},
      {"enum E { V(u8, u16) }", "{ #body }", Piece::Tuple},
      {"enum E { V() }", "{ #body }", Piece::Tuple},
      {"enum E { V { a: u8 } }", "{ #body }", Piece::Struct},
      {"enum E { V {} }", "{ #body }", Piece::Struct},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    const de::Parameters& params = *m.params;
    const internals::attr::Container& cattrs = m.cont().attrs;
    const Variant& variant = m.cont().data.variants[0];
    syntax::TokenStream actual;
    to_tokens(fragment::Match{de::enum_externally::deserialize_externally_tagged_variant(
                  params, variant, cattrs)},
              actual);
    std::string expected;
    switch (c.piece) {
      case Piece::None:
        expected = ser_token_text(std::string_view(c.expected));
        break;
      case Piece::FieldWrapper:
        expected = spliced(c.expected,
                           {{"wrapper", de::wrap_deserialize_field_with(
                                            params, variant.fields[0].ty,
                                            *variant.fields[0].attrs.deserialize_with())
                                            .wrapper}});
        break;
      case Piece::VariantWrapper:
        expected = spliced(c.expected,
                           {{"wrapper", de::wrap_deserialize_with(
                                            params, ser_token_stream_of(c.value_ty),
                                            *variant.attrs.deserialize_with())
                                            .wrapper}});
        break;
      case Piece::Tuple:
        expected = spliced(c.expected,
                           {{"body", de_stmts(de::tuple::deserialize(
                                         params, variant.fields, cattrs,
                                         de::tuple::TupleMode::externally_tagged(
                                             variant.ident)))}});
        break;
      case Piece::Struct:
        expected = spliced(c.expected,
                           {{"body", de_stmts(de::struct_::deserialize(
                                         params, variant.fields, cattrs,
                                         de::struct_::StructMode::externally_tagged(
                                             variant.ident)))}});
        break;
    }
    EXPECT_EQ(ser_token_text(actual), expected);
  }
}

// Each token of the group that holds `first` (searched depth first), with
// the source text its span covers.
std::vector<std::string> group_spans(const LexedSource& source,
                                     syntax::TokenSlice tokens,
                                     std::string_view first) {
  for (syntax::TokenTree tree : tokens) {
    if (!tree.is_group()) continue;
    syntax::TokenSlice inner = tree.stream();
    if (!inner.empty() && inner.front().is_ident(first)) {
      std::vector<std::string> out;
      for (syntax::TokenTree token : inner) {
        std::string text =
            token.is_group() ? "()" : std::string(token.text());
        out.push_back(text + "@" + source.covered(token.first_span()));
      }
      return out;
    }
    std::vector<std::string> found = group_spans(source, inner, first);
    if (!found.empty()) return found;
  }
  return {};
}

TEST(DeEnumExternally, NewtypeReadAtTheFieldSpan) {
  // The access call up to the angle brackets points at the field; the
  // type keeps its own spans, the rest is at the call site.
  DeModel m = de_model("enum E { V(#[allow(unused)] Inner) }");
  syntax::TokenStream tokens = de_stmts(
      de::enum_externally::deserialize_externally_tagged_newtype_variant(
          m.cont().data.variants[0].ident, *m.params,
          m.cont().data.variants[0].fields[0], m.cont().attrs));
  using Texts = std::vector<std::string>;
  EXPECT_EQ(group_spans(m.model->source, tokens, "_vorna"),
            (Texts{"_vorna@#", ":@#", ":@#", "de@#", ":@#", ":@#",
                   "VariantAccess@#", ":@#", ":@#", "newtype_variant@#", ":@#",
                   ":@#", "<@#", "Inner@Inner", ">@#", "()@<call site>",
                   ",@<call site>", "E@E", ":@<call site>",
                   ":@<call site>", "V@V"}));
}

}  // namespace
