// Identifier types: the generated `__Field` enum with its visitor and
// Deserialize implementation, the visitor methods over names, bytes and
// indices (with the flattened-field capture and the borrowed methods), and
// the bodies of user-written field and variant identifier enums.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "de/de.h"
#include "field_i.h"
#include "support/de_fixture.h"
#include "syntax/error.h"

namespace {

using internals::name::Name;
using internals::name::NameSet;

// A set of names at the call site.
NameSet names(std::vector<std::string> values) {
  // The result depends on which names are in the vector, not on the order they are given: the
  // first VisitorMethods case lists "b" before "a" and still expects the arm for "a" first.
  // Callers can therefore list aliases in any order.
  NameSet set;
  // The vector arrives by value, so its strings can be moved out. A caller that passes a const
  // vector, as the VisitorMethods loop does, gives up only a copy and its case table stays intact.
  for (std::string& value : values) {
    // With one span shared by all names, sets built here cannot show whether a name keeps its own
    // position in the source. CustomSpans checks that with names parsed from a real enum.
    set.insert(Name{std::move(value), syntax::Span::call_site()});
  }
  // Entries refer to a set by address, so the caller has to keep the returned set in a variable or
  // container that lives at least as long as the entries pointing at it.
  return set;
}

// Tokens lexed from Rust text.
syntax::TokenStream tokens(std::string_view rust) {
  // The text may be a fragment and need not be a complete item: "__ignore," is an enum variant
  // with its trailing comma, "V" is a bare path, and kIgnore is an expression.
  return ser_token_stream_of(rust);
}

// The fallthrough of a struct that ignores unknown fields.
constexpr std::string_view kIgnore = "_vorna::__private229::Ok(__Field::__ignore)";

// ---------------------------------------------------------------------------
// The generated `__Field`

TEST(DeIdentifier, GeneratedWithGapsAndCatchAll) {
  // Three fields with the second skipped: positions 0 and 2, indices 0 and 1.
  NameSet a = names({"a"});
  // The skipped field has no set and no entry at all. The generator learns of the gap only through
  // the identifier given to the next entry, so nothing here mentions a field "b".
  NameSet c = names({"c"});
  // Each entry pairs an identifier with the address of its name set, so a and c must outlive the
  // generator call. The number passed to field_i is the field's position in the struct and ends up
  // in the identifier: 2 gives __field2 although this is the second entry.
  syntax::List<de::FieldWithAliases> entries = {{de::field_i(0), &a},
                                                 {de::field_i(2), &c}};
  // The first flag reports a flattened field, the second selects variant wording over field
  // wording. The next argument is spliced in as the last variant of the enum, which is why its
  // text carries its own comma, and the last one is the expression used in the wildcard arms.
  fragment::Fragment block = de::identifier::deserialize_generated(
      entries, false, false, tokens("__ignore,"), tokens(kIgnore));
  // The kind is read before the fragment is moved into de_stmts on the next step; in the other
  // order the check would look at a moved-from object.
  EXPECT_EQ(block.kind, fragment::Fragment::Kind::Block);
  // Names and indices are numbered differently. Index 1 selects __field2 because visit_u64 counts
  // entries, and index 2 already falls to __ignore. As a fallthrough is given, the wildcard arms
  // hold just that expression: FIELDS is not mentioned, and visit_bytes does not convert the bytes
  // to text first.
  EXPECT_DE_TOKENS(de_stmts(std::move(block)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field { __field0, __field2, __ignore, }
    #[doc(hidden)]
    struct __FieldVisitor;
    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
      type Value = __Field;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
      }
      fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          0u64 => _vorna::__private229::Ok(__Field::__field0),
          1u64 => _vorna::__private229::Ok(__Field::__field2),
          _ => _vorna::__private229::Ok(__Field::__ignore),
        }
      }
      fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          "a" => _vorna::__private229::Ok(__Field::__field0),
          "c" => _vorna::__private229::Ok(__Field::__field2),
          _ => { _vorna::__private229::Ok(__Field::__ignore) }
        }
      }
      fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          b"a" => _vorna::__private229::Ok(__Field::__field0),
          b"c" => _vorna::__private229::Ok(__Field::__field2),
          _ => { _vorna::__private229::Ok(__Field::__ignore) }
        }
      }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for __Field {
      #[inline]
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::__private229::Result<Self, __D::Error>
      where __D: _vorna::Deserializer<'de>,
      {
        _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
      }
    }
  )");
}

// This is the lower boundary of the entry list. The upper end of the range in the index message is
// the number of entries, so zero entries give "0 <= i < 0", which no index satisfies, and each
// match is left with its wildcard arm alone.
TEST(DeIdentifier, GeneratedEmptyVariantIdentifier) {
  // No entries and no catch-all: a type without values, errors naming
  // VARIANTS. A flattened field is not consulted for variants.
  syntax::List<de::FieldWithAliases> entries;
  // The two empty arguments mean that there is neither an extra variant nor a fallthrough
  // expression. The generator then writes the error arms itself, and the second flag makes them
  // say "variant" and call unknown_variant instead of the field counterparts.
  fragment::Fragment block = de::identifier::deserialize_generated(
      entries, true, true, {}, {});
  // The block uses VARIANTS without declaring it, so the body it is placed in has to supply that
  // constant; the internally tagged body does so right after the identifier. In visit_bytes the
  // value is first rebound through from_utf8_lossy, because the unknown_variant error reports the
  // name as text.
  EXPECT_DE_TOKENS(de_stmts(std::move(block)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field {}
    #[doc(hidden)]
    struct __FieldVisitor;
    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
      type Value = __Field;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "variant identifier")
      }
      fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
              _vorna::de::Unexpected::Unsigned(__value),
              &"variant index 0 <= i < 0",)),
        }
      }
      fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          _ => { _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS)) }
        }
      }
      fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          _ => {
            let __value = &_vorna::__private229::from_utf8_lossy(__value);
            _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS))
          }
        }
      }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for __Field {
      #[inline]
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::__private229::Result<Self, __D::Error>
      where __D: _vorna::Deserializer<'de>,
      {
        _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
      }
    }
  )");
}

// With a flattened field an unknown key must be kept, not dropped or refused, since it may belong
// to the flattened value. Keys of other kinds than text are accepted too, and integers lose their
// meaning as positions: visit_u64 with 0 yields __other holding Content::U64(0), not __field0.
TEST(DeIdentifier, GeneratedFlattenCapturesUnknownKeys) {
  // One known name is enough to separate the two outcomes: "a" must still reach __field0 in the
  // owned and the borrowed methods for strings and bytes, while every other key is captured.
  NameSet a = names({"a"});
  // The flattened field itself is not an entry, because it has no key of its own; the generator
  // hears of it only through the first flag of the call below.
  syntax::List<de::FieldWithAliases> entries = {{de::field_i(0), &a}};
  // The fallthrough can wrap __value directly because each string and byte method rebinds __value
  // to a Content before using it. For example, visit_str with "b" first builds Content::String
  // from a copy of "b" and then returns __other around it. The extra variant names 'de, so __Field
  // needs that lifetime parameter as well.
  fragment::Fragment block = de::identifier::deserialize_generated(
      entries, true, false,
      tokens("__other(_vorna::__private229::de::Content<'de>),"),
      tokens("_vorna::__private229::Ok(__Field::__other(__value))"));
  // The string and byte methods differ in what they store. Input that lives only for the call is
  // copied into Content::String or Content::ByteBuf, while input that lives for 'de is kept by
  // reference as Content::Str or Content::Bytes. The lifetime then appears on the enum, on the
  // visitor's Value and on the Deserialize implementation, which have to agree.
  EXPECT_DE_TOKENS(de_stmts(std::move(block)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field<'de> { __field0, __other(_vorna::__private229::de::Content<'de>), }
    #[doc(hidden)]
    struct __FieldVisitor;
    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
      type Value = __Field<'de>;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
      }
      fn visit_bool<__E>(self, __value: bool) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::Bool(__value))) }
      fn visit_i8<__E>(self, __value: i8) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::I8(__value))) }
      fn visit_i16<__E>(self, __value: i16) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::I16(__value))) }
      fn visit_i32<__E>(self, __value: i32) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::I32(__value))) }
      fn visit_i64<__E>(self, __value: i64) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::I64(__value))) }
      fn visit_u8<__E>(self, __value: u8) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::U8(__value))) }
      fn visit_u16<__E>(self, __value: u16) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::U16(__value))) }
      fn visit_u32<__E>(self, __value: u32) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::U32(__value))) }
      fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::U64(__value))) }
      fn visit_f32<__E>(self, __value: f32) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::F32(__value))) }
      fn visit_f64<__E>(self, __value: f64) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::F64(__value))) }
      fn visit_char<__E>(self, __value: char) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::Char(__value))) }
      fn visit_unit<__E>(self) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      { _vorna::__private229::Ok(__Field::__other(_vorna::__private229::de::Content::Unit)) }
      fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          "a" => _vorna::__private229::Ok(__Field::__field0),
          _ => {
            let __value = _vorna::__private229::de::Content::String(
                _vorna::__private229::ToString::to_string(__value));
            _vorna::__private229::Ok(__Field::__other(__value))
          }
        }
      }
      fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          b"a" => _vorna::__private229::Ok(__Field::__field0),
          _ => {
            let __value = _vorna::__private229::de::Content::ByteBuf(__value.to_vec());
            _vorna::__private229::Ok(__Field::__other(__value))
          }
        }
      }
      fn visit_borrowed_str<__E>(self, __value: &'de str)
          -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          "a" => _vorna::__private229::Ok(__Field::__field0),
          _ => {
            let __value = _vorna::__private229::de::Content::Str(__value);
            _vorna::__private229::Ok(__Field::__other(__value))
          }
        }
      }
      fn visit_borrowed_bytes<__E>(self, __value: &'de [u8])
          -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          b"a" => _vorna::__private229::Ok(__Field::__field0),
          _ => {
            let __value = _vorna::__private229::de::Content::Bytes(__value);
            _vorna::__private229::Ok(__Field::__other(__value))
          }
        }
      }
    }
    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for __Field<'de> {
      #[inline]
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::__private229::Result<Self, __D::Error>
      where __D: _vorna::Deserializer<'de>,
      {
        _vorna::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
      }
    }
  )");
}

// The generated code for variants has no capturing __other variant, so methods that capture
// unknown keys would have nothing to build. The two calls below differ in the first flag alone,
// which makes that flag the only possible source of a difference.
TEST(DeIdentifier, GeneratedVariantsIgnoreFlatten) {
  // With the variant flag, a reported flattened field changes nothing.
  NameSet a = names({"A"});
  // An entry is present here, unlike in GeneratedEmptyVariantIdentifier, so the arms for known
  // names and indices are part of the comparison as well.
  syntax::List<de::FieldWithAliases> entries = {{de::field_i(0), &a}};
  syntax::TokenStream flattened = de_stmts(de::identifier::deserialize_generated(
      entries, true, true, {}, {}));
  // Both calls borrow the same entries and the same set, so neither the order nor the spelling of
  // names can differ between the two results.
  syntax::TokenStream plain = de_stmts(de::identifier::deserialize_generated(
      entries, false, true, {}, {}));
  // Equality alone says that the flag is ignored, not what the output looks like. The form without
  // capturing methods is written out in full in GeneratedEmptyVariantIdentifier, which also passes
  // the flag as true.
  EXPECT_EQ(ser_token_text(flattened), ser_token_text(plain));
  EXPECT_EQ(ser_token_text(plain).find("'de>"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The visitor methods

struct MethodsCase {
  // What the case shows.
  std::string what;
  // The entries' identifiers and names.
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;
  // The variant flag.
  bool is_variant = false;
  // The fallthrough and the borrowed fallthrough, as Rust text.
  std::optional<std::string> fallthrough;
  // Its presence also decides whether visit_borrowed_str and visit_borrowed_bytes are written at
  // all. In this table only the last case sets it, and only that case expects the two methods.
  std::optional<std::string> borrowed_fallthrough;
  // The expecting text.
  std::optional<std::string> expecting;
  // The lifetime of the borrowed methods.
  std::string lifetime = "'de";
  // The methods as Rust text.
  std::string methods;
};

// The method generator is called directly here, so the expected text has no enum, visitor struct
// or impl around it. The path "V" is put before each entry's identifier, giving arms such as
// V::__field2, and FIELDS or VARIANTS are again names that the surrounding code must declare.
TEST(DeIdentifier, VisitorMethods) {
  // The rows are filled by position, so the order of the members in MethodsCase matters. In the
  // first row "a" and "b" both lead to __field0 and share index 0, so "c" has index 1 and four
  // names end at "i < 3". In the second row the two bytes of the accented letter stay one
  // character in the string arm but become \xc3\xa9 in the byte arm, while quotes and backslashes
  // are escaped in both.
  const std::vector<MethodsCase> cases = {
      {"names in set order, one index per entry, indices counting entries",
       {{"__field0", {"b", "a"}}, {"__field2", {"c"}}, {"__field3", {"d"}}},
       false,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       "'de",
       R"(
        fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
            -> _vorna::__private229::fmt::Result {
          _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
        }
        fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            0u64 => _vorna::__private229::Ok(V::__field0),
            1u64 => _vorna::__private229::Ok(V::__field2),
            2u64 => _vorna::__private229::Ok(V::__field3),
            _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
                _vorna::de::Unexpected::Unsigned(__value),
                &"field index 0 <= i < 3",)),
          }
        }
        fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            "a" => _vorna::__private229::Ok(V::__field0),
            "b" => _vorna::__private229::Ok(V::__field0),
            "c" => _vorna::__private229::Ok(V::__field2),
            "d" => _vorna::__private229::Ok(V::__field3),
            _ => { _vorna::__private229::Err(_vorna::de::Error::unknown_field(__value, FIELDS)) }
          }
        }
        fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            b"a" => _vorna::__private229::Ok(V::__field0),
            b"b" => _vorna::__private229::Ok(V::__field0),
            b"c" => _vorna::__private229::Ok(V::__field2),
            b"d" => _vorna::__private229::Ok(V::__field3),
            _ => {
              let __value = &_vorna::__private229::from_utf8_lossy(__value);
              _vorna::__private229::Err(_vorna::de::Error::unknown_field(__value, FIELDS))
            }
          }
        }
       )"},
      {"byte strings escape every byte that is not printable ASCII",
       {{"A", {"caf\xC3\xA9", "a\"b\\c", "x y"}}},
       true,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       "'de",
       R"(
        fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
            -> _vorna::__private229::fmt::Result {
          _vorna::__private229::Formatter::write_str(__formatter, "variant identifier")
        }
        fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            0u64 => _vorna::__private229::Ok(V::A),
            _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
                _vorna::de::Unexpected::Unsigned(__value),
                &"variant index 0 <= i < 1",)),
          }
        }
        fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            "a\"b\\c" => _vorna::__private229::Ok(V::A),
            "café" => _vorna::__private229::Ok(V::A),
            "x y" => _vorna::__private229::Ok(V::A),
            _ => { _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS)) }
          }
        }
        fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            b"a\"b\\c" => _vorna::__private229::Ok(V::A),
            b"caf\xc3\xa9" => _vorna::__private229::Ok(V::A),
            b"x y" => _vorna::__private229::Ok(V::A),
            _ => {
              let __value = &_vorna::__private229::from_utf8_lossy(__value);
              _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS))
            }
          }
        }
       )"},
      {"a borrowed fallthrough adds the borrowed methods, at the given "
       "lifetime; the expecting text stays out of the index message",
       {{"A", {"a"}}},
       false,
       "fall(__value)",
       "borrowed(__value)",
       "a key",
       "'static",
       R"(
        fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
            -> _vorna::__private229::fmt::Result {
          _vorna::__private229::Formatter::write_str(__formatter, "a key")
        }
        fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            0u64 => _vorna::__private229::Ok(V::A),
            _ => fall(__value),
          }
        }
        fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            "a" => _vorna::__private229::Ok(V::A),
            _ => { fall(__value) }
          }
        }
        fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            b"a" => _vorna::__private229::Ok(V::A),
            _ => { fall(__value) }
          }
        }
        fn visit_borrowed_str<__E>(self, __value: &'static str)
            -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            "a" => _vorna::__private229::Ok(V::A),
            _ => { borrowed(__value) }
          }
        }
        fn visit_borrowed_bytes<__E>(self, __value: &'static [u8])
            -> _vorna::__private229::Result<Self::Value, __E>
        where __E: _vorna::de::Error,
        {
          match __value {
            b"a" => _vorna::__private229::Ok(V::A),
            _ => { borrowed(__value) }
          }
        }
       )"},
  };
  for (const MethodsCase& c : cases) {
    // A mismatch shows two long token texts that look much alike from case to case; the trace adds
    // the sentence that says which row failed and what it was meant to show.
    SCOPED_TRACE(c.what);
    // This vector owns the name sets for one case. It is declared before the entries that point
    // into it, so it is destroyed after them.
    std::vector<NameSet> sets;
    // Reserving is required for correctness, not speed. The entries keep the addresses of
    // elements, and a vector that grows moves its elements: in the first case, adding the set for
    // __field2 could otherwise leave the entry for __field0 pointing at freed memory.
    sets.reserve(c.entries.size());
    syntax::List<de::FieldWithAliases> entries;
    for (const auto& [ident, values] : c.entries) {
      // The set has to be in the vector before its address is taken below. The number of sets
      // added equals the size reserved above, so this never reallocates; adding further sets in
      // this loop would break that.
      sets.push_back(names(values));
      // The identifier is taken as written in the case and not built with field_i, which lets a
      // case use a variant name such as A as well as a numbered __field name.
      entries.push_back({syntax::Ident::make(ident), &sets.back()});
    }
    // The value stays absent when the case has no fallthrough, which is different from giving some
    // expression: absent asks for the generated error arms with invalid_value and unknown_field or
    // unknown_variant, whereas given text replaces all of them.
    syntax::Opt<syntax::TokenStream> fallthrough;
    if (c.fallthrough) fallthrough = tokens(*c.fallthrough);
    // This is separate from the plain fallthrough because the borrowed methods can treat their
    // input differently, for instance by keeping the reference. The last case uses different
    // function names, fall and borrowed, so that mixing up the two would show in the output.
    syntax::Opt<syntax::TokenStream> borrowed;
    if (c.borrowed_fallthrough) borrowed = tokens(*c.borrowed_fallthrough);
    // The expecting text is handed over as a pointer into the case, which outlives the call; null
    // selects the default "field identifier" or "variant identifier". The text replaces only what
    // the expecting method writes. The lifetime shows up just in the parameter types of the
    // borrowed methods, so a case without them is unaffected by it.
    fragment::Fragment methods = de::identifier::deserialize_identifier(
        tokens("V"), entries, c.is_variant, std::move(fallthrough),
        std::move(borrowed), false,
        c.expecting ? &*c.expecting : nullptr,
        syntax::Lifetime::make(c.lifetime));
    // As with the generated identifier, the kind must be checked while the fragment is still
    // whole, since the following comparison moves it away.
    EXPECT_EQ(methods.kind, fragment::Fragment::Kind::Block);
    EXPECT_DE_TOKENS(de_stmts(std::move(methods)), c.methods);
  }
}

// ---------------------------------------------------------------------------
// User-written identifier enums

struct CustomCase {
  // The enum.
  std::string source;
  // The body of `deserialize` as Rust text.
  std::string body;
};

// Here the enum itself is the value type, so no __Field is generated and the visitor returns the
// user's own variants. The cases start from the item's source and take the body that the derive
// chooses for it, so reading the attributes and choosing between field and variant identifiers are
// covered together with the generation.
TEST(DeIdentifier, CustomBodies) {
  // The rows cover the ways unknown input can end: a unit variant marked `other`, a last newtype
  // variant that reads the input, or an error. Only the error rows declare FIELDS or VARIANTS, as
  // only their arms use it. In the enum K the skipped C still counts, so index 1 gives K::C and
  // index 2 is refused with "0 <= i < 2"; the constant made for an ordinary enum leaves skipped
  // variants out.
  const std::vector<CustomCase> cases = {
      // `other` takes every unknown name or index, its own name included.
      {"#[vorna(field_identifier)] enum F { A, B, #[vorna(other)] Other }",
       R"(
        #[doc(hidden)]
        struct __FieldVisitor<'de> {
          marker: _vorna::__private229::PhantomData<F>,
          lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor<'de> {
          type Value = F;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
          }
          fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              0u64 => _vorna::__private229::Ok(F::A),
              1u64 => _vorna::__private229::Ok(F::B),
              _ => _vorna::__private229::Ok(F::Other),
            }
          }
          fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "A" => _vorna::__private229::Ok(F::A),
              "B" => _vorna::__private229::Ok(F::B),
              _ => { _vorna::__private229::Ok(F::Other) }
            }
          }
          fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"A" => _vorna::__private229::Ok(F::A),
              b"B" => _vorna::__private229::Ok(F::B),
              _ => { _vorna::__private229::Ok(F::Other) }
            }
          }
        }
        let __visitor = __FieldVisitor {
          marker: _vorna::__private229::PhantomData::<F>,
          lifetime: _vorna::__private229::PhantomData,
        };
        _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
       )"},
      // A last newtype variant reads unknown input as its field, borrowed
      // input through `Borrowed`.
      {"#[vorna(field_identifier)] enum F { A, Other(String) }",
       R"(
        #[doc(hidden)]
        struct __FieldVisitor<'de> {
          marker: _vorna::__private229::PhantomData<F>,
          lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor<'de> {
          type Value = F;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
          }
          fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              0u64 => _vorna::__private229::Ok(F::A),
              _ => _vorna::__private229::Result::map(
                  _vorna::Deserialize::deserialize(
                      _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                  F::Other),
            }
          }
          fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                    F::Other)
              }
            }
          }
          fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                    F::Other)
              }
            }
          }
          fn visit_borrowed_str<__E>(self, __value: &'de str)
              -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(
                            _vorna::__private229::de::Borrowed(__value))),
                    F::Other)
              }
            }
          }
          fn visit_borrowed_bytes<__E>(self, __value: &'de [u8])
              -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(
                            _vorna::__private229::de::Borrowed(__value))),
                    F::Other)
              }
            }
          }
        }
        let __visitor = __FieldVisitor {
          marker: _vorna::__private229::PhantomData::<F>,
          lifetime: _vorna::__private229::PhantomData,
        };
        _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
       )"},
      // Without a fallthrough: the names constant lists every name, aliases
      // and skipped variants included; the expecting text replaces the
      // default.
      {R"(#[vorna(variant_identifier, expecting = "a kind")]
          enum K { #[vorna(rename = "b", alias = "a")] B, #[vorna(skip_deserializing)] C })",
       R"(
        #[doc(hidden)]
        const VARIANTS: &'static [&'static str] = &["a", "b", "C"];
        #[doc(hidden)]
        struct __FieldVisitor<'de> {
          marker: _vorna::__private229::PhantomData<K>,
          lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor<'de> {
          type Value = K;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "a kind")
          }
          fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              0u64 => _vorna::__private229::Ok(K::B),
              1u64 => _vorna::__private229::Ok(K::C),
              _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
                  _vorna::de::Unexpected::Unsigned(__value),
                  &"variant index 0 <= i < 2",)),
            }
          }
          fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "a" => _vorna::__private229::Ok(K::B),
              "b" => _vorna::__private229::Ok(K::B),
              "C" => _vorna::__private229::Ok(K::C),
              _ => { _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS)) }
            }
          }
          fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"a" => _vorna::__private229::Ok(K::B),
              b"b" => _vorna::__private229::Ok(K::B),
              b"C" => _vorna::__private229::Ok(K::C),
              _ => {
                let __value = &_vorna::__private229::from_utf8_lossy(__value);
                _vorna::__private229::Err(_vorna::de::Error::unknown_variant(__value, VARIANTS))
              }
            }
          }
        }
        let __visitor = __FieldVisitor {
          marker: _vorna::__private229::PhantomData::<K>,
          lifetime: _vorna::__private229::PhantomData,
        };
        _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
       )"},
      // No variants: an empty constant and a visitor without entries.
      {"#[vorna(field_identifier)] enum E {}",
       R"(
        #[doc(hidden)]
        const FIELDS: &'static [&'static str] = &[];
        #[doc(hidden)]
        struct __FieldVisitor<'de> {
          marker: _vorna::__private229::PhantomData<E>,
          lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor<'de> {
          type Value = E;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
          }
          fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              _ => _vorna::__private229::Err(_vorna::de::Error::invalid_value(
                  _vorna::de::Unexpected::Unsigned(__value),
                  &"field index 0 <= i < 0",)),
            }
          }
          fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              _ => { _vorna::__private229::Err(_vorna::de::Error::unknown_field(__value, FIELDS)) }
            }
          }
          fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              _ => {
                let __value = &_vorna::__private229::from_utf8_lossy(__value);
                _vorna::__private229::Err(_vorna::de::Error::unknown_field(__value, FIELDS))
              }
            }
          }
        }
        let __visitor = __FieldVisitor {
          marker: _vorna::__private229::PhantomData::<E>,
          lifetime: _vorna::__private229::PhantomData,
        };
        _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
       )"},
      // The Static form: no `'de` anywhere, the borrowed methods included.
      {"#[vorna(field_identifier)] enum F { A, Other(&'static str) }",
       R"(
        #[doc(hidden)]
        struct __FieldVisitor {
          marker: _vorna::__private229::PhantomData<F>,
          lifetime: _vorna::__private229::PhantomData<&'static ()>,
        }
        #[automatically_derived]
        impl _vorna::de::Visitor<'static> for __FieldVisitor {
          type Value = F;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "field identifier")
          }
          fn visit_u64<__E>(self, __value: u64) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              0u64 => _vorna::__private229::Ok(F::A),
              _ => _vorna::__private229::Result::map(
                  _vorna::Deserialize::deserialize(
                      _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                  F::Other),
            }
          }
          fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                    F::Other)
              }
            }
          }
          fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(__value)),
                    F::Other)
              }
            }
          }
          fn visit_borrowed_str<__E>(self, __value: &'static str)
              -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              "A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(
                            _vorna::__private229::de::Borrowed(__value))),
                    F::Other)
              }
            }
          }
          fn visit_borrowed_bytes<__E>(self, __value: &'static [u8])
              -> _vorna::__private229::Result<Self::Value, __E>
          where __E: _vorna::de::Error,
          {
            match __value {
              b"A" => _vorna::__private229::Ok(F::A),
              _ => {
                _vorna::__private229::Result::map(
                    _vorna::Deserialize::deserialize(
                        _vorna::__private229::de::IdentifierDeserializer::from(
                            _vorna::__private229::de::Borrowed(__value))),
                    F::Other)
              }
            }
          }
        }
        let __visitor = __FieldVisitor {
          marker: _vorna::__private229::PhantomData::<F>,
          lifetime: _vorna::__private229::PhantomData,
        };
        _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
       )"},
  };
  for (const CustomCase& c : cases) {
    SCOPED_TRACE(c.source);
    // The item is parsed afresh for each row, so attributes such as `expecting` from one enum
    // cannot carry over into the next.
    DeModel model = de_model(c.source);
    // The whole body is compared, including the constant in front and the final call on the
    // deserializer, so an extra or missing item fails the case even if the visitor methods are
    // right.
    EXPECT_DE_TOKENS(de_body_tokens(model), c.body);
  }
}

// Only the parts that depend on the enum's generics are looked up here. The visitor methods for a
// last newtype variant are already written out in CustomBodies and do not change with the type
// parameter.
TEST(DeIdentifier, CustomGenericHeader) {
  // The visitor carries the enum's generics with `'de` first and the
  // inferred bound; the value type and the marker name the type generics.
  DeModel model =
      de_model("#[vorna(field_identifier)] enum F<T> { A, Other(T) }");
  // The body is turned into token text once, and each piece goes through the same conversion
  // below, so the line breaks and indentation in the raw strings do not have to match the
  // generated layout.
  std::string body = ser_token_text(de_body_tokens(model));
  // Rust rejects a struct with an unused type or lifetime parameter, so the visitor needs both
  // phantom fields: marker uses T through F<T>, and lifetime uses 'de. The parameter 'de belongs
  // to the visitor alone, hence __FieldVisitor<'de, T> beside plain F<T>. The type is written
  // PhantomData<F<T>> in the declaration but PhantomData::<F<T>> in the expression, where Rust
  // needs the extra colons.
  const std::vector<std::string> pieces = {
      R"(#[doc(hidden)]
         struct __FieldVisitor<'de, T> where T: _vorna::Deserialize<'de> {
           marker: _vorna::__private229::PhantomData<F<T>>,
           lifetime: _vorna::__private229::PhantomData<&'de ()>,
         })",
      R"(#[automatically_derived]
         impl<'de, T> _vorna::de::Visitor<'de> for __FieldVisitor<'de, T>
         where T: _vorna::Deserialize<'de>)",
      "type Value = F<T>;",
      R"(let __visitor = __FieldVisitor {
           marker: _vorna::__private229::PhantomData::<F<T>>,
           lifetime: _vorna::__private229::PhantomData,
         };
         _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor))",
  };
  // Every piece is searched for from the start of the body, so the test fixes the wording of each
  // one but neither their order nor how often they occur.
  for (const std::string& piece : pieces) {
    // On failure the comparison itself would print only a search position, which tells nothing, so
    // the missing piece and the full body are added to the message.
    EXPECT_NE(body.find(ser_token_text(std::string_view(piece))),
              std::string::npos)
        << "missing:\n" << piece << "\nin:\n" << body;
  }
}

// The other tests on identifiers compare token text, which does not show spans. Spans decide which
// source text the Rust compiler points at when generated code fails to compile, so a wrong one
// would go unnoticed without these checks.
TEST(DeIdentifier, CustomSpans) {
  // The two variants supply both origins of a name: "x" is written as a string literal in an
  // attribute, while "Alpha" is derived from an identifier. The enum has no fallthrough, so the
  // body also contains the FIELDS constant and each name occurs there as well as in visit_str.
  DeModel model = de_model(R"(#[vorna(field_identifier)]
      enum F { #[vorna(alias = "x")] Alpha, Beta })");
  syntax::TokenStream body = de_body_tokens(model);
  // This is a reference into the parsed model, which must stay alive while spans are looked up;
  // the model is therefore kept in a variable and not passed on as a temporary.
  const LexedSource& source = model.model->source;
  // Names keep their own spans, as string literals and in the constant.
  EXPECT_EQ(literal_span_text(source, body, "\"x\"", 0), "\"x\"");
  // The last argument selects the occurrence, counting from zero. The constant comes first in the
  // body, so 0 is the literal in FIELDS and 1 is the match arm in visit_str.
  EXPECT_EQ(literal_span_text(source, body, "\"x\"", 1), "\"x\"");
  // The token is a quoted string but its span covers the bare identifier, so the covered text has
  // no quotes, unlike the alias above, which was quoted in the source already.
  EXPECT_EQ(literal_span_text(source, body, "\"Alpha\"", 0), "Alpha");
  // Byte strings, indices and the written tokens are at the call site.
  EXPECT_EQ(literal_span_text(source, body, "b\"x\""), "<call site>");
  // An index is counted by the generator and has no counterpart in the source, so there is no text
  // for its span to cover.
  EXPECT_EQ(literal_span_text(source, body, "0u64"), "<call site>");
  EXPECT_EQ(ident_span_text(source, body, "__FieldVisitor"), "<call site>");
  // The produced values use the variants' own identifiers.
  EXPECT_EQ(ident_span_text(source, body, "Beta"), "Beta");
}

// The generator is called directly, past the choice that de_body_tokens goes through. An enum
// without field_identifier or variant_identifier should not arrive there, so the result is an
// InternalError, which marks a bug in the derive and not a mistake in the user's enum.
TEST(DeIdentifier, CustomRequiresIdentifierKind) {
  // This is an ordinary enum that the model accepts, so the exception expected below comes from
  // the generator and not from parsing.
  DeModel model = de_model("enum E { A }");
  // The check has to be an ASSERT, because the next statement dereferences params; with an EXPECT
  // the test would carry on and read through an empty value.
  ASSERT_TRUE(model.params);
  // Only the type of the exception is fixed here. The wording of the message may change without
  // failing the test, in contrast to TupleVariantIsUnreachable, which compares the message too.
  EXPECT_THROW(de::identifier::deserialize_custom(
                   *model.params, model.cont().data.variants,
                   model.cont().attrs),
               syntax::InternalError);
}

}  // namespace
