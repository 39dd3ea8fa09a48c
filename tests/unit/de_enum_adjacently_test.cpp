// Adjacently tagged enums: the seed that reads an identified variant's
// content, the key state machine of `visit_map`, `visit_seq`, and the value
// of a map that holds the tag alone.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "de/enum.h"
#include "field_i.h"
#include "support/de_fixture.h"
#include "support/trees.h"
#include "syntax/quote.h"

namespace {

using internals::ast::Variant;

// What varies between the bodies of two adjacently tagged enums, as Rust
// text; the defaults are those of a plain enum `E` with tag "t" and content
// "c".
struct Expected {
  // `deny_unknown_fields`.
  bool deny = false;
  // Some variant is read.
  bool kept = true;
  // The names listed in `VARIANTS`.
  std::string variants;
  // The arms of the seed's `match self.variant`.
  std::string seed_arms;
  // The value of a map that holds the tag alone.
  std::string content_absent = R"(
    _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("c"))
  )";
  // The name handed to `deserialize_struct`.
  std::string deserialize_name = "\"E\"";
  // The text `expecting` writes.
  std::string expecting = "\"adjacently tagged enum E\"";
  // `#de_impl_generics`, `#de_ty_generics` and `#delife`.
  std::string de_impl_generics = "<'de>";
  std::string de_ty_generics = "<'de>";
  std::string delife = "'de";
};

// The key read, with the seed that `deny_unknown_fields` chooses.
std::string read_key(const Expected& e) {
  std::string seed =
      e.deny ? "TagOrContentFieldVisitor" : "TagContentOtherFieldVisitor";
  return "_vorna::de::MapAccess::next_key_seed(&mut __map, "
         "_vorna::__private229::de::" + seed + R"( {
           tag: "t",
           content: "c",
         })?)";
}

// The next relevant key: other keys skipped unless they are denied.
std::string relevant_key(const Expected& e) {
  if (e.deny) return read_key(e);
  return R"({
    let mut __rk : _vorna::__private229::Option<_vorna::__private229::de::TagOrContentField> =
        _vorna::__private229::None;
    while let _vorna::__private229::Some(__k) = )" + read_key(e) + R"( {
      match __k {
        _vorna::__private229::de::TagContentOtherField::Other => {
          let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut __map)?;
          continue;
        },
        _vorna::__private229::de::TagContentOtherField::Tag => {
          __rk = _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag);
          break;
        }
        _vorna::__private229::de::TagContentOtherField::Content => {
          __rk = _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content);
          break;
        }
      }
    }
    __rk
  })";
}

// The whole body; the variant identifier stands at `#variant_identifier`.
std::string body(const Expected& e) {
  const std::string read_tag_value = R"(
    _vorna::de::MapAccess::next_value_seed(
        &mut __map,
        _vorna::__private229::de::AdjacentlyTaggedEnumVariantSeed::<__Field> {
          enum_name: "E",
          variants: VARIANTS,
          fields_enum: _vorna::__private229::PhantomData
        })?
  )";
  const std::string end_check = "match " + relevant_key(e) + R"( {
      _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag) => {
        _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("t"))
      }
      _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content) => {
        _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("c"))
      }
      _vorna::__private229::None => _vorna::__private229::Ok(__ret),
    })";
  const std::string tag_after_content =
      e.kept ? R"(
        let __seed = __Seed {
          variant: )" + read_tag_value + R"(,
          marker: _vorna::__private229::PhantomData,
          lifetime: _vorna::__private229::PhantomData,
        };
        let __deserializer =
            _vorna::__private229::de::ContentDeserializer::<__A::Error>::new(__content);
        let __ret = _vorna::de::DeserializeSeed::deserialize(__seed, __deserializer)?;
      )" + end_check
             : "match " + read_tag_value + " {}";
  const std::string phantoms =
      "marker: _vorna::__private229::PhantomData<E>, "
      "lifetime: _vorna::__private229::PhantomData<&" + e.delife + " ()>,";
  return R"(
    #variant_identifier
    #[doc(hidden)]
    const VARIANTS: &'static [&'static str] = &[)" + e.variants + R"(];

    #[doc(hidden)]
    struct __Seed )" + e.de_impl_generics + R"( { variant: __Field, )" + phantoms + R"( }

    #[automatically_derived]
    impl )" + e.de_impl_generics + " _vorna::de::DeserializeSeed<" + e.delife +
         "> for __Seed " + e.de_ty_generics + R"( {
      type Value = E;
      fn deserialize<__D>(self, __deserializer: __D)
          -> _vorna::__private229::Result<Self::Value, __D::Error>
      where
        __D: _vorna::Deserializer<)" + e.delife + R"(>,
      {
        match self.variant { )" + e.seed_arms + R"( }
      }
    }

    #[doc(hidden)]
    struct __Visitor )" + e.de_impl_generics + " { " + phantoms + R"( }

    #[automatically_derived]
    impl )" + e.de_impl_generics + " _vorna::de::Visitor<" + e.delife +
         "> for __Visitor " + e.de_ty_generics + R"( {
      type Value = E;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, )" + e.expecting + R"()
      }

      fn visit_map<__A>(self, mut __map: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where
        __A: _vorna::de::MapAccess<)" + e.delife + R"(>,
      {
        match )" + relevant_key(e) + R"( {
          _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag) => {
            let __field = )" + read_tag_value + R"(;
            match )" + relevant_key(e) + R"( {
              _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag) => {
                _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("t"))
              }
              _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content) => {
                let __ret = _vorna::de::MapAccess::next_value_seed(&mut __map, __Seed {
                  variant: __field,
                  marker: _vorna::__private229::PhantomData,
                  lifetime: _vorna::__private229::PhantomData,
                })?;
                )" + end_check + R"(
              }
              _vorna::__private229::None => )" + e.content_absent + R"(
            }
          }
          _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content) => {
            let __content = _vorna::de::MapAccess::next_value_seed(
                &mut __map, _vorna::__private229::de::ContentVisitor::new())?;
            match )" + relevant_key(e) + R"( {
              _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Tag) => {
                )" + tag_after_content + R"(
              }
              _vorna::__private229::Some(_vorna::__private229::de::TagOrContentField::Content) => {
                _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::duplicate_field("c"))
              }
              _vorna::__private229::None => {
                _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("t"))
              }
            }
          }
          _vorna::__private229::None => {
            _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("t"))
          }
        }
      }

      fn visit_seq<__A>(self, mut __seq: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where
        __A: _vorna::de::SeqAccess<)" + e.delife + R"(>,
      {
        match _vorna::de::SeqAccess::next_element(&mut __seq) {
          _vorna::__private229::Ok(_vorna::__private229::Some(__variant)) => {
            match _vorna::de::SeqAccess::next_element_seed(
                &mut __seq,
                __Seed {
                  variant: __variant,
                  marker: _vorna::__private229::PhantomData,
                  lifetime: _vorna::__private229::PhantomData,
                },
            ) {
              _vorna::__private229::Ok(_vorna::__private229::Some(__ret)) =>
                _vorna::__private229::Ok(__ret),
              _vorna::__private229::Ok(_vorna::__private229::None) => {
                _vorna::__private229::Err(_vorna::de::Error::invalid_length(1, &self))
              }
              _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
            }
          }
          _vorna::__private229::Ok(_vorna::__private229::None) => {
            _vorna::__private229::Err(_vorna::de::Error::invalid_length(0, &self))
          }
          _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
        }
      }
    }

    #[doc(hidden)]
    const FIELDS: &'static [&'static str] = &["t", "c"];

    _vorna::Deserializer::deserialize_struct(__deserializer, )" +
         e.deserialize_name + R"(, FIELDS, __Visitor {
      marker: _vorna::__private229::PhantomData::<E>,
      lifetime: _vorna::__private229::PhantomData,
    },)
  )";
}

// The seed arm of a unit variant `E::#name` read without a tag.
std::string unit_seed_arm(std::string_view field, std::string_view name) {
  return "__Field::" + std::string(field) + R"( =>
      match _vorna::Deserializer::deserialize_any(__deserializer,
          _vorna::__private229::de::UntaggedUnitVisitor::new("E", ")" +
         std::string(name) + R"(")) {
        _vorna::__private229::Ok(()) => _vorna::__private229::Ok(E::)" +
         std::string(name) + R"(),
        _vorna::__private229::Err(__err) => _vorna::__private229::Err(__err),
      },)";
}

TEST(DeEnumAdjacently, Bodies) {
  // Each shape of variant, a skipped one leaving its position unused; the
  // struct variant's content is its untagged block.
  {
    DeModel m = de_model(R"(#[vorna(tag = "t", content = "c")]
        enum E { A, #[vorna(skip_deserializing)] S, B(u8), C { x: u8 } })");
    const Variant& c = m.cont().data.variants[3];
    Expected e;
    e.variants = R"("A", "B", "C")";
    e.seed_arms = unit_seed_arm("__field0", "A") + R"(
        __Field::__field2 => _vorna::__private229::Result::map(
            <u8 as _vorna::Deserialize>::deserialize(__deserializer), E::B),
        __Field::__field3 => { #c_body })";
    e.content_absent = R"(match __field {
        __Field::__field0 => _vorna::__private229::Ok(E::A),
        __Field::__field2 => _vorna::__private229::de::missing_field("c").map(E::B),
        _ => _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("c"))
      })";
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(body(e), {{"variant_identifier", variant_identifier(m)},
                                {"c_body", de_stmts(de::struct_::deserialize(
                                               *m.params, c.fields, m.cont().attrs,
                                               de::struct_::StructMode::untagged(
                                                   c.ident)))}}));
  }
  // No variant is read: no seed arm, and reading the tag after the content
  // yields no value.
  {
    DeModel m = de_model(R"(#[vorna(tag = "t", content = "c")]
        enum E { #[vorna(skip_deserializing)] A })");
    Expected e;
    e.kept = false;
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(body(e), {{"variant_identifier", variant_identifier(m)}}));
  }
  // Denied unknown keys: one key read per relevant key. Only unit
  // variants: no closing arm. `rename` names the struct, not `enum_name`;
  // `expecting` replaces the text.
  {
    DeModel m = de_model(R"(
        #[vorna(tag = "t", content = "c", deny_unknown_fields, rename = "R",
                expecting = "an E")]
        enum E { A, B })");
    Expected e;
    e.deny = true;
    e.variants = R"("A", "B")";
    e.seed_arms = unit_seed_arm("__field0", "A") + unit_seed_arm("__field1", "B");
    e.content_absent = R"(match __field {
        __Field::__field0 => _vorna::__private229::Ok(E::A),
        __Field::__field1 => _vorna::__private229::Ok(E::B),
      })";
    e.deserialize_name = "\"R\"";
    e.expecting = "\"an E\"";
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(body(e), {{"variant_identifier", variant_identifier(m)}}));
  }
  // A field borrowing `'static`: `'static` for every `'de` of the body's
  // own items, and no lifetime parameter.
  {
    DeModel m = de_model(R"(#[vorna(tag = "t", content = "c")]
        enum E { A(&'static str) })");
    Expected e;
    e.variants = R"("A")";
    e.seed_arms = R"(__Field::__field0 => _vorna::__private229::Result::map(
        <&'static str as _vorna::Deserialize>::deserialize(__deserializer), E::A),)";
    e.content_absent = R"(match __field {
        __Field::__field0 => _vorna::__private229::de::missing_field("c").map(E::A),
      })";
    e.de_impl_generics = "";
    e.de_ty_generics = "";
    e.delife = "'static";
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(body(e), {{"variant_identifier", variant_identifier(m)}}));
  }
}

// An adjacently tagged enum and the value of a map that holds its tag
// alone.
struct AbsentCase {
  // The variants.
  std::string variants;
  // The names listed in `VARIANTS`.
  std::string names;
  // The expected value.
  std::string expected;
};

TEST(DeEnumAdjacently, ContentAbsent) {
  const std::string plain =
      R"(_vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("c")))";
  const std::vector<AbsentCase> cases = {
      // One closing arm however many variants need their content.
      {"A, B { x: u8 }, C(u8, u8), #[vorna(skip_deserializing)] S, D",
       R"("A", "B", "C", "D")", R"(match __field {
         __Field::__field0 => _vorna::__private229::Ok(E::A),
         __Field::__field4 => _vorna::__private229::Ok(E::D),
         _ => _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("c"))
       })"},
      // No arm of its own: no `match`.
      {"B { x: u8 }, C(u8, u8), D(), F {}", R"("B", "C", "D", "F")", plain},
      {R"(#[vorna(deserialize_with = "f")] B(u8))", R"("B")", plain},
      // The field's own function is not bypassed: its content is missing.
      {R"(B(#[vorna(deserialize_with = "f")] u8))", R"("B")", plain},
      // A skipped newtype field: a unit variant, the field from its
      // missing value.
      {"B(#[vorna(skip_deserializing)] u8), C { x: u8 }", R"("B", "C")",
       R"(match __field {
         __Field::__field0 =>
           _vorna::__private229::Ok(E::B(_vorna::__private229::Default::default())),
         _ => _vorna::__private229::Err(<__A::Error as _vorna::de::Error>::missing_field("c"))
       })"},
      // A unit variant needs no content, its own function aside.
      {R"(#[vorna(deserialize_with = "f")] A)", R"("A")", R"(match __field {
         __Field::__field0 => _vorna::__private229::Ok(E::A),
       })"},
  };
  for (const AbsentCase& c : cases) {
    std::string source =
        R"(#[vorna(tag = "t", content = "c")] enum E { )" + c.variants + " }";
    SCOPED_TRACE(source);
    DeModel m = de_model(source);
    const syntax::List<Variant>& variants = m.cont().data.variants;
    // The seed arms come from the untagged variant code; only the absent
    // content is under test here.
    syntax::TokenStream seed_arms;
    for (size_t i = 0; i < variants.size(); ++i) {
      if (variants[i].attrs.skip_deserializing()) continue;
      seed_arms.append(ser_token_stream_of("__Field::" +
                                           de::field_i(i).to_string() + " =>"));
      to_tokens(fragment::Match{de::enum_untagged::deserialize_variant(
                    *m.params, variants[i], m.cont().attrs)},
                seed_arms);
    }
    Expected e;
    e.variants = c.names;
    e.seed_arms = "#seed_arms";
    e.content_absent = c.expected;
    EXPECT_EQ(ser_token_text(de_body_tokens(m)),
              spliced(body(e), {{"variant_identifier", variant_identifier(m)},
                                {"seed_arms", seed_arms}}));
  }
}

// The source text covered by each token of the call `#path(..).map(..)`
// whose path ends in `last`, the path included.
std::vector<std::string> call_spans(const LexedSource& source,
                                    syntax::TokenSlice tokens,
                                    std::string_view last) {
  std::vector<syntax::TokenTree> trees = trees_of(tokens);
  for (size_t i = 0; i < trees.size(); ++i) {
    syntax::TokenTree tree = trees[i];
    if (tree.is_group()) {
      std::vector<std::string> found = call_spans(source, tree.stream(), last);
      if (!found.empty()) return found;
      continue;
    }
    if (!tree.is_ident(last) || i < 9 || i + 3 >= trees.size() ||
        !trees[i + 2].is_punct('.')) {
      continue;
    }
    std::vector<std::string> out;
    for (size_t k = i - 9; k <= i + 3; ++k) {
      out.push_back(source.covered(trees[k].first_span()));
    }
    return out;
  }
  return {};
}

TEST(DeEnumAdjacently, NewtypeMissingContentAtTheVariantSpan) {
  // The runtime path points at the variant; its private module and the
  // call after it stay at the call site.
  DeModel m = de_model(R"(#[vorna(tag = "t", content = "c")]
      enum E { #[allow(unused)] B(u8) })");
  using Texts = std::vector<std::string>;
  // _vorna :: __private229 :: de :: missing_field ("c") . map (E::B)
  EXPECT_EQ(call_spans(m.model->source, de_body_tokens(m), "missing_field"),
            (Texts{"#", "#", "#", "<call site>", "#", "#", "#", "#", "#", "#",
                   "<call site>", "<call site>", "<call site>"}));
}

}  // namespace
