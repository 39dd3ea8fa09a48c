// Bodies of structs with named fields and of struct variants: the field
// identifier with its catch-all variant, the visitor's `visit_seq` and
// `visit_map`, the visitor as its own seed, `FIELDS`, and the call that
// starts the visitor in each of the four settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "de/de.h"
#include "field_i.h"
#include "support/containers.h"
#include "support/de_fixture.h"

namespace {

using de::struct_::StructMode;

// Where the body under test is read.
enum class Setting { Plain, External, Internal, Untagged };

// The body of `struct_::deserialize` for the struct of `model`, or for the
// first variant of its enum in the given setting.
syntax::TokenStream struct_body(const DeModel& model, Setting setting) {
  const internals::ast::Container& cont = model.cont();
  if (setting == Setting::Plain) {
    return de_stmts(de::struct_::deserialize(*model.params, cont.data.fields,
                                             cont.attrs, StructMode::plain()));
  }
  const internals::ast::Variant& variant = checked_at(cont.data.variants, 0);
  StructMode mode = StructMode::untagged(variant.ident);
  if (setting == Setting::External) {
    mode = StructMode::externally_tagged(variant.ident);
  } else if (setting == Setting::Internal) {
    mode = StructMode::internally_tagged(variant.ident);
  }
  return de_stmts(de::struct_::deserialize(*model.params, variant.fields,
                                           cont.attrs, mode));
}

// The top-level items of a block, each ending after a brace group or a `;`;
// the tail expression, when there is one, is the last entry.
std::vector<syntax::TokenStream> block_items(const syntax::TokenStream& block) {
  // One empty item exists from the start, so `items.back()` is valid for the first token and a new
  // item can be opened as soon as the previous one ends.
  std::vector<syntax::TokenStream> items(1);
  for (const syntax::TokenTree& tree : block) {
    items.back().push(tree);
    // Only tokens at the top level of the block are looked at. Attributes such as `#[doc(hidden)]`
    // are bracket groups and stay with the item they precede, and the brackets in `&'static
    // [&'static str] = &["a"];` do not end the constant early. In the closing call, `__Visitor {
    // ... }` sits inside the parentheses, so its braces do not split the tail expression.
    if (tree.is_group(syntax::Delimiter::Brace) || tree.is_punct(';')) {
      items.emplace_back();
    }
  }
  // When the last token closed an item, the entry opened after it is still empty and is dropped.
  // An empty block gives an empty vector by the same step, so a caller that indexes the result
  // must allow for that or use `at`.
  if (items.back().empty()) items.pop_back();
  return items;
}

// True when `item` holds the identifier `word` outside any group.
bool names_at_top(const syntax::TokenStream& item, std::string_view word) {
  // Groups are not descended into, and that is what tells the items apart. The visitor
  // implementation has `type Value = __Field;` inside its braces, yet at the top it names
  // `__FieldVisitor`; the `Deserialize` implementation passes `__FieldVisitor` inside its body,
  // yet at the top it names `__Field`.
  for (const syntax::TokenTree& tree : item) {
    if (tree.is_ident(word)) return true;
  }
  return false;
}

// The block without the three items that follow `enum __Field`: the visitor
// of the field identifier and the two implementations, which only read the
// entries and the catch-all choice that the enum already shows.
syntax::TokenStream without_identifier_impls(const syntax::TokenStream& block) {
  // For `struct S { a: u8 }` the items are: 0 the enum, 1 `struct __FieldVisitor;`, 2 its
  // `Visitor` implementation, 3 the `Deserialize` implementation of `__Field`, 4 `struct
  // __Visitor`, 5 its implementation, 6 `FIELDS`, 7 the closing call. Items 0 and 4 to 7 are kept.
  std::vector<syntax::TokenStream> items = block_items(block);
  syntax::TokenStream out;
  // The size test comes first so that the four lookups cannot run past the end. The names are
  // checked before anything is removed, because dropping by position alone could discard an
  // unexpected item and hide a change in the order of the generated block.
  if (items.size() < 4 || !names_at_top(items[0], "__Field") ||
      !names_at_top(items[1], "__FieldVisitor") ||
      !names_at_top(items[2], "__FieldVisitor") ||
      !names_at_top(items[3], "__Field")) {
    // `ADD_FAILURE` records the failure and lets the function go on, which is needed here because
    // the fatal `FAIL` can be used only in functions returning void. The empty stream returned
    // next then also differs from the expected bodies, which are not empty.
    ADD_FAILURE() << "the block does not start with the field identifier: "
                  << ser_token_text(block);
    return out;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // Indexes 1, 2 and 3 are left out; the rest are appended in their original order, so the
    // comparison still covers the order of the items around the gap.
    if (i < 1 || i > 3) out.append(items[i]);
  }
  return out;
}

// The item of `block` that names `word` outside its groups, or nothing.
syntax::TokenStream item_naming(const syntax::TokenStream& block,
                                std::string_view word) {
  // The temporary vector lives until the loop ends. `item` is a reference into it, so the return
  // copies the stream out before the vector is destroyed. The first match wins, and no match gives
  // an empty stream, which the `FIELDS` checks use to express that the constant is absent.
  for (syntax::TokenStream& item : block_items(block)) {
    if (names_at_top(item, word)) return item;
  }
  return {};
}

// The number of literals of `tokens`, at any depth, written `text`.
size_t count_literal(syntax::TokenSlice tokens, std::string_view text) {
  size_t count = 0;
  for (syntax::TokenTree tree : tokens) {
    if (tree.is_literal() && tree.text() == text) ++count;
    if (tree.is_group()) count += count_literal(tree.stream(), text);
  }
  return count;
}

// This is the one test that spells out the field identifier's visitor and implementations in full;
// the tests that compare a body through `without_identifier_impls` rely on it for those items. It
// calls `struct_::deserialize` directly instead of `struct_body`, because the helper turns the
// fragment into statements and the fragment's kind would be lost.
TEST(DeStruct, WholeBlock) {
  DeModel model = de_model("struct S { a: u8 }");
  fragment::Fragment body = de::struct_::deserialize(
      *model.params, model.cont().data.fields, model.cont().attrs,
      StructMode::plain());
  // The kind has to be read before the next statement, which moves `body` away. A block is
  // expected because the result holds item declarations followed by a tail call.
  EXPECT_EQ(body.kind, fragment::Fragment::Kind::Block);
  // The expected text fixes how one field travels through both paths. In `visit_seq` a missing
  // element 0 returns `invalid_length(0usize, ...)`. In `visit_map` the field starts as `None`, a
  // second `a` key finds it already `Some` and returns `duplicate_field("a")`, and after the loop
  // a remaining `None` goes to `missing_field("a")`. Unknown keys arrive as `__ignore` and fall to
  // the `_` arm, which still consumes the value so that the next key can be read.
  EXPECT_DE_TOKENS(de_stmts(std::move(body)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field { __field0, __ignore, }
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
          _ => _vorna::__private229::Ok(__Field::__ignore),
        }
      }
      fn visit_str<__E>(self, __value: &str) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          "a" => _vorna::__private229::Ok(__Field::__field0),
          _ => { _vorna::__private229::Ok(__Field::__ignore) }
        }
      }
      fn visit_bytes<__E>(self, __value: &[u8]) -> _vorna::__private229::Result<Self::Value, __E>
      where __E: _vorna::de::Error,
      {
        match __value {
          b"a" => _vorna::__private229::Ok(__Field::__field0),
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
    #[doc(hidden)]
    struct __Visitor<'de> {
      marker: _vorna::__private229::PhantomData<S>,
      lifetime: _vorna::__private229::PhantomData<&'de ()>,
    }
    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
      type Value = S;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "struct S")
      }
      #[inline]
      fn visit_seq<__A>(self, mut __seq: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where __A: _vorna::de::SeqAccess<'de>,
      {
        let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
          _vorna::__private229::Some(__value) => __value,
          _vorna::__private229::None => return _vorna::__private229::Err(
              _vorna::de::Error::invalid_length(0usize, &"struct S with 1 element")),
        };
        _vorna::__private229::Ok(S { a: __field0 })
      }
      #[inline]
      fn visit_map<__A>(self, mut __map: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where __A: _vorna::de::MapAccess<'de>,
      {
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut __map)?;
            }
          }
        }
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        _vorna::__private229::Ok(S { a: __field0 })
      }
    }
    #[doc(hidden)]
    const FIELDS: &'static [&'static str] = &["a"];
    _vorna::Deserializer::deserialize_struct(__deserializer, "S", FIELDS,
        __Visitor {
          marker: _vorna::__private229::PhantomData::<S>,
          lifetime: _vorna::__private229::PhantomData,
        })
  )");
}

// One row of the settings table. `source` also labels failures. `setting` must suit the attributes
// written in `source`, since nothing derives one from the other. `body` begins with `enum
// __Field`, so the choice between `__ignore` and `__other` is still compared although the
// identifier's implementations are left out.
struct ModeCase {
  // The struct, or an enum whose first variant is read.
  std::string source;
  // Where it is read.
  Setting setting;
  // The block without the field identifier's visitor and implementations.
  std::string body;
};

// Which items each setting emits, with and without a flattened field; the
// plain struct without one is the whole block above.
TEST(DeStruct, SettingsWithAndWithoutFlatten) {
  // The rows differ in three places. `visit_seq` is expected for the externally tagged variant
  // with `a` and for the internally tagged empty one. `FIELDS` is expected wherever no field is
  // flattened. The closing call is `deserialize_map` for the flattened plain struct,
  // `struct_variant` or, with a flattened field, `newtype_variant_seed` for external tagging, and
  // `deserialize_any` for internal tagging and untagged. The `DeserializeSeed` implementation
  // appears solely with `newtype_variant_seed`, which needs the visitor to be a seed.
  const std::vector<ModeCase> cases = {
      // A flattened field: a map of unknown keys, no `visit_seq`, no FIELDS.
      {"struct S { #[vorna(flatten)] m: M }", Setting::Plain, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field<'de> { __other(_vorna::__private229::de::Content<'de>), }
        #[doc(hidden)]
        struct __Visitor<'de> {
          marker: _vorna::__private229::PhantomData<S>,
          lifetime: _vorna::__private229::PhantomData<&'de ()>,
        }
        #[automatically_derived]
        impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
          type Value = S;
          fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
              -> _vorna::__private229::fmt::Result {
            _vorna::__private229::Formatter::write_str(__formatter, "struct S")
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
                _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__other(__name) => {
                  __collect.push(_vorna::__private229::Some((__name,
                      _vorna::de::MapAccess::next_value_seed(&mut __map,
                          _vorna::__private229::de::ContentVisitor::new())?)));
                }
              }
            }
            let __field0: M = _vorna::de::Deserialize::deserialize(
                _vorna::__private229::de::FlatMapDeserializer(
                    &mut __collect, _vorna::__private229::PhantomData))?;
            _vorna::__private229::Ok(S { m: __field0 })
          }
        }
        _vorna::Deserializer::deserialize_map(__deserializer,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<S>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      {"enum E { V { a: u8 } }", Setting::External, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field { __field0, __ignore, }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_seq<__A>(self, mut __seq: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::SeqAccess<'de>,
          {
            let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
              _vorna::__private229::Some(__value) => __value,
              _vorna::__private229::None => return _vorna::__private229::Err(
                  _vorna::de::Error::invalid_length(0usize,
                      &"struct variant E::V with 1 element")),
            };
            _vorna::__private229::Ok(E::V { a: __field0 })
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__field0 => {
                  if _vorna::__private229::Option::is_some(&__field0) {
                    return _vorna::__private229::Err(
                        <__A::Error as _vorna::de::Error>::duplicate_field("a"));
                  }
                  __field0 = _vorna::__private229::Some(
                      _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
                }
                _ => {
                  let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                      &mut __map)?;
                }
              }
            }
            let __field0 = match __field0 {
              _vorna::__private229::Some(__field0) => __field0,
              _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
            };
            _vorna::__private229::Ok(E::V { a: __field0 })
          }
        }
        #[doc(hidden)]
        const FIELDS: &'static [&'static str] = &["a"];
        _vorna::de::VariantAccess::struct_variant(__variant, FIELDS,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      // The visitor serves as the seed of a newtype variant read as a map.
      {"enum E { V { #[vorna(flatten)] m: M } }", Setting::External, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field<'de> { __other(_vorna::__private229::de::Content<'de>), }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
                _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__other(__name) => {
                  __collect.push(_vorna::__private229::Some((__name,
                      _vorna::de::MapAccess::next_value_seed(&mut __map,
                          _vorna::__private229::de::ContentVisitor::new())?)));
                }
              }
            }
            let __field0: M = _vorna::de::Deserialize::deserialize(
                _vorna::__private229::de::FlatMapDeserializer(
                    &mut __collect, _vorna::__private229::PhantomData))?;
            _vorna::__private229::Ok(E::V { m: __field0 })
          }
        }
        #[automatically_derived]
        impl<'de> _vorna::de::DeserializeSeed<'de> for __Visitor<'de> {
          type Value = E;
          fn deserialize<__D>(self, __deserializer: __D)
              -> _vorna::__private229::Result<Self::Value, __D::Error>
          where __D: _vorna::Deserializer<'de>,
          {
            _vorna::Deserializer::deserialize_map(__deserializer, self)
          }
        }
        _vorna::de::VariantAccess::newtype_variant_seed(__variant,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      // Internally tagged: `visit_seq` and FIELDS although the call names
      // neither; without fields the sequence is never touched.
      {R"(#[vorna(tag = "t")] enum E { V {} })", Setting::Internal, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field { __ignore, }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_seq<__A>(self, _: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::SeqAccess<'de>,
          {
            _vorna::__private229::Ok(E::V {})
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                _ => {
                  let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                      &mut __map)?;
                }
              }
            }
            _vorna::__private229::Ok(E::V {})
          }
        }
        #[doc(hidden)]
        const FIELDS: &'static [&'static str] = &[];
        _vorna::Deserializer::deserialize_any(__deserializer,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      {R"(#[vorna(tag = "t")] enum E { V { #[vorna(flatten)] m: M } })",
       Setting::Internal, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field<'de> { __other(_vorna::__private229::de::Content<'de>), }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
                _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__other(__name) => {
                  __collect.push(_vorna::__private229::Some((__name,
                      _vorna::de::MapAccess::next_value_seed(&mut __map,
                          _vorna::__private229::de::ContentVisitor::new())?)));
                }
              }
            }
            let __field0: M = _vorna::de::Deserialize::deserialize(
                _vorna::__private229::de::FlatMapDeserializer(
                    &mut __collect, _vorna::__private229::PhantomData))?;
            _vorna::__private229::Ok(E::V { m: __field0 })
          }
        }
        _vorna::Deserializer::deserialize_any(__deserializer,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      // Untagged: FIELDS but never `visit_seq`.
      {"#[vorna(untagged)] enum E { V { a: u8 } }", Setting::Untagged, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field { __field0, __ignore, }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__field0 => {
                  if _vorna::__private229::Option::is_some(&__field0) {
                    return _vorna::__private229::Err(
                        <__A::Error as _vorna::de::Error>::duplicate_field("a"));
                  }
                  __field0 = _vorna::__private229::Some(
                      _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
                }
                _ => {
                  let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                      &mut __map)?;
                }
              }
            }
            let __field0 = match __field0 {
              _vorna::__private229::Some(__field0) => __field0,
              _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
            };
            _vorna::__private229::Ok(E::V { a: __field0 })
          }
        }
        #[doc(hidden)]
        const FIELDS: &'static [&'static str] = &["a"];
        _vorna::Deserializer::deserialize_any(__deserializer,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
      {"#[vorna(untagged)] enum E { V { #[vorna(flatten)] m: M } }",
       Setting::Untagged, R"(
        #[allow(non_camel_case_types)]
        #[doc(hidden)]
        enum __Field<'de> { __other(_vorna::__private229::de::Content<'de>), }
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
            _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
          }
          #[inline]
          fn visit_map<__A>(self, mut __map: __A)
              -> _vorna::__private229::Result<Self::Value, __A::Error>
          where __A: _vorna::de::MapAccess<'de>,
          {
            let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
                _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
            while let _vorna::__private229::Some(__key) =
                _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
              match __key {
                __Field::__other(__name) => {
                  __collect.push(_vorna::__private229::Some((__name,
                      _vorna::de::MapAccess::next_value_seed(&mut __map,
                          _vorna::__private229::de::ContentVisitor::new())?)));
                }
              }
            }
            let __field0: M = _vorna::de::Deserialize::deserialize(
                _vorna::__private229::de::FlatMapDeserializer(
                    &mut __collect, _vorna::__private229::PhantomData))?;
            _vorna::__private229::Ok(E::V { m: __field0 })
          }
        }
        _vorna::Deserializer::deserialize_any(__deserializer,
            __Visitor {
              marker: _vorna::__private229::PhantomData::<E>,
              lifetime: _vorna::__private229::PhantomData,
            })
      )"},
  };
  // In the flattened rows every key reaches `__other`, because `m` has no entry of its own. Each
  // key and its buffered value go into `__collect`, and `M` is read from that buffer after the
  // loop. The order matters: `M` may need any of the collected keys, so it cannot be built while
  // the map is still being read.
  for (const ModeCase& c : cases) {
    // The comparison below sits on one line for all rows, so the trace is what tells which source
    // failed.
    SCOPED_TRACE(c.source);
    // Each row gets a fresh model, held in a local variable because `struct_body` takes it by
    // reference and reads the parameters, fields and attributes through it.
    DeModel model = de_model(c.source);
    // The removal of the identifier's items can fail by itself. In that case the log holds its
    // message with the block's text, followed by the mismatch against an empty stream.
    EXPECT_DE_TOKENS(without_identifier_impls(struct_body(model, c.setting)),
                     c.body);
  }
}

// One row of the identifier table. The two expected items are compared separately, so a wrong enum
// and a wrong constant are reported apart. An empty `fields_const` means that the constant must
// not be emitted at all, which differs from a constant holding an empty list, `&[]`.
struct IdentifierCase {
  // The struct.
  std::string source;
  // The `enum __Field` item.
  std::string field_enum;
  // The FIELDS item, or empty when there is none.
  std::string fields_const;
};

// The entries, their numbering, the catch-all variant and the accepted
// names.
TEST(DeStruct, FieldIdentifierAndFieldsConstant) {
  // In the alias row the field `a` gives `"a"`, `"b"`, `"z"`, sorted although the source writes
  // `z` before `b`. The next field gives `"Y"`, which sorts before `"a"` by bytes but still comes
  // last, because sorting never crosses fields. Its identifier `c` is not listed, since the rename
  // replaces it. In the first row `b` is skipped at position 1, which leaves the variants
  // `__field0` and `__field2`.
  const std::vector<IdentifierCase> cases = {
      // Positions count skipped fields; a skipped field is no entry.
      {"struct S { a: u8, #[vorna(skip_deserializing)] b: u8, c: u8 }",
       "#[allow(non_camel_case_types)] #[doc(hidden)] "
       "enum __Field { __field0, __field2, __ignore, }",
       R"(#[doc(hidden)] const FIELDS: &'static [&'static str] = &["a", "c"];)"},
      // Every accepted name, in byte order within the field, fields in order.
      {R"(struct S { #[vorna(alias = "z", alias = "b")] a: u8,
                     #[vorna(rename = "Y")] c: u8 })",
       "#[allow(non_camel_case_types)] #[doc(hidden)] "
       "enum __Field { __field0, __field1, __ignore, }",
       R"(#[doc(hidden)] const FIELDS: &'static [&'static str] =
              &["a", "b", "z", "Y"];)"},
      {"struct S {}",
       "#[allow(non_camel_case_types)] #[doc(hidden)] enum __Field { __ignore, }",
       "#[doc(hidden)] const FIELDS: &'static [&'static str] = &[];"},
      // Unknown names are the identifier's error: no catch-all variant.
      {"#[vorna(deny_unknown_fields)] struct S { a: u8 }",
       "#[allow(non_camel_case_types)] #[doc(hidden)] enum __Field { __field0, }",
       R"(#[doc(hidden)] const FIELDS: &'static [&'static str] = &["a"];)"},
      {"#[vorna(deny_unknown_fields)] struct S { #[vorna(skip)] a: u8 }",
       "#[allow(non_camel_case_types)] #[doc(hidden)] enum __Field {}",
       "#[doc(hidden)] const FIELDS: &'static [&'static str] = &[];"},
      // A flattened field keeps unknown keys even when they are denied; it
      // is no entry but counts in the numbering.
      {R"(#[vorna(deny_unknown_fields)]
          struct S { #[vorna(flatten)] m: M, b: u8 })",
       "#[allow(non_camel_case_types)] #[doc(hidden)] enum __Field<'de> "
       "{ __field1, __other(_vorna::__private229::de::Content<'de>), }",
       ""},
      // A skipped flattened field is neither an entry nor a flattened field.
      {"struct S { #[vorna(flatten, skip_deserializing)] m: M, b: u8 }",
       "#[allow(non_camel_case_types)] #[doc(hidden)] "
       "enum __Field { __field1, __ignore, }",
       R"(#[doc(hidden)] const FIELDS: &'static [&'static str] = &["b"];)"},
  };
  for (const IdentifierCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    // The rows are plain structs, so one setting serves them all. The body is kept in a variable
    // because both checks below take their item from it.
    syntax::TokenStream body = struct_body(model, Setting::Plain);
    // The enum is the first item of the block, so it is taken by position. This also holds for the
    // row with no variants, since the empty braces of `enum __Field {}` still end the item. `at`
    // turns an empty block into a failed test.
    EXPECT_DE_TOKENS(block_items(body).at(0), c.field_enum);
    // The closing call passes `FIELDS` too, but inside its parentheses, so the lookup finds the
    // constant and not the call. In the flattened row there is no such item, and the empty result
    // is compared with the empty expected text.
    EXPECT_DE_TOKENS(item_naming(body, "FIELDS"), c.fields_const);
  }
}

// One row of the catch-all table. The two optional texts are both present or both absent in the
// rows below: a variant that collects unknown names needs a result that produces it, and without
// the variant there is nothing to fall through to.
struct CatchAllCase {
  // The struct.
  std::string source;
  // The catch-all variant handed to the identifier, or nothing.
  std::optional<std::string> catch_all;
  // The fallthrough handed to it, or nothing.
  std::optional<std::string> fallthrough;
};

// What the field identifier is generated from: the entries with the
// catch-all variant and the result for unknown names.
TEST(DeStruct, FieldIdentifierCatchAll) {
  const std::vector<CatchAllCase> cases = {
      {"struct S { a: u8 }", "__ignore,",
       "_vorna::__private229::Ok(__Field::__ignore)"},
      {"#[vorna(deny_unknown_fields)] struct S { a: u8 }", std::nullopt,
       std::nullopt},
      {"#[vorna(deny_unknown_fields)] struct S { a: u8, #[vorna(flatten)] m: M }",
       "__other(_vorna::__private229::de::Content<'de>),",
       "_vorna::__private229::Ok(__Field::__other(__value))"},
  };
  for (const CatchAllCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    const internals::ast::Container& cont = model.cont();
    const internals::ast::Field& a = checked_at(cont.data.fields, 0);
    syntax::List<de::FieldWithAliases> entries = {
        {de::field_i(0), &a.attrs.aliases()}};
    bool flatten = de::has_flatten(cont.data.fields);

    syntax::Opt<syntax::TokenStream> catch_all;
    syntax::Opt<syntax::TokenStream> fallthrough;
    if (c.catch_all) catch_all = ser_token_stream_of(*c.catch_all);
    if (c.fallthrough) fallthrough = ser_token_stream_of(*c.fallthrough);
    syntax::TokenStream expected = de_stmts(de::identifier::deserialize_generated(
        entries, flatten, false, std::move(catch_all), std::move(fallthrough)));

    syntax::TokenStream actual;
    to_tokens(de::struct_::deserialize_field_identifier(entries, cont.attrs,
                                                        flatten),
              actual);
    EXPECT_EQ(ser_token_text(actual), ser_token_text(expected));
  }
}

// One row of the table of expected-input texts. `text` and `seq_text` carry their own quotes,
// because `count_literal` compares them with literals as written. `elements` must equal the number
// of fields in `source`; the counts below are derived from it.
struct ExpectingCase {
  // The struct, or an enum whose first variant is read externally tagged.
  std::string source;
  // Where it is read.
  Setting setting;
  // The text `expecting` writes.
  std::string text;
  // The description of the sequence's invalid-length errors.
  std::string seq_text;
  // The number of fields, one invalid-length error each.
  size_t elements;
};

// Checks the two descriptions that end up in error messages: the one written by `expecting` and
// the one given to `invalid_length`. They are counted over the body instead of being compared in
// place, so the test does not depend on the code around them.
TEST(DeStruct, ExpectedInput) {
  // Without a container text, the sequence description is the first text followed by the number of
  // fields: one field gives `with 1 element`, two give `with 2 elements`. A row needs a setting
  // whose body has `visit_seq`, so an untagged or flattened case does not fit here; it would have
  // no sequence errors to count.
  const std::vector<ExpectingCase> cases = {
      // The type's identifier, not its serialized name.
      {R"(#[vorna(rename = "T")] struct S { a: u8 })", Setting::Plain,
       R"("struct S")", R"("struct S with 1 element")", 1},
      // The variant's identifier as written, not its serialized name.
      {R"(enum E { #[vorna(rename = "w")] V { a: u8, b: u8 } })",
       Setting::External, R"("struct variant E::V")",
       R"("struct variant E::V with 2 elements")", 2},
      // The container's text replaces both, count included.
      {R"(#[vorna(expecting = "a point")] struct S { a: u8 })", Setting::Plain,
       R"("a point")", R"("a point")", 1},
      {R"(#[vorna(expecting = "an E")] enum E { V { a: u8 } })",
       Setting::External, R"("an E")", R"("an E")", 1},
  };
  for (const ExpectingCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel model = de_model(c.source);
    syntax::TokenStream body = struct_body(model, c.setting);
    // Once in `expecting` and once per element in `visit_seq`; the
    // container's text stands in both.
    if (c.text == c.seq_text) {
      // When the two texts are equal, one search finds both uses. With one field that is 1 in
      // `expecting` plus 1 in `visit_seq`, so 2. Counting them separately would expect 1 for the
      // first text and find 2.
      EXPECT_EQ(count_literal(body, c.text), 1 + c.elements);
    } else {
      // For the variant with `a` and `b`, `"struct variant E::V"` is expected once and `"struct
      // variant E::V with 2 elements"` twice, one for each element that can be missing.
      EXPECT_EQ(count_literal(body, c.text), 1u);
      EXPECT_EQ(count_literal(body, c.seq_text), c.elements);
    }
  }
}

// With a getter the local type is built and converted into the remote one,
// while the visitor's value and marker stay the remote type.
TEST(DeStruct, RemoteWithGetter) {
  // The remote path `other::P` and the local name `P` are different types here. The generated
  // conversion is `Into::<other::P>::into(...)`, so the code that uses the derive has to provide a
  // conversion from the local type into the remote one.
  DeModel model = de_model(R"(
    #[vorna(remote = "other::P")]
    struct P { #[vorna(getter = "other::P::a")] a: u8 }
  )");
  // Both `visit_seq` and `visit_map` must end in the conversion, since either one can produce the
  // value. The path shows up where a type is meant: `type Value`, the marker and the `Into`
  // target. The texts and the name passed to `deserialize_struct` use the bare `P`.
  EXPECT_DE_TOKENS(without_identifier_impls(struct_body(model, Setting::Plain)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field { __field0, __ignore, }
    #[doc(hidden)]
    struct __Visitor<'de> {
      marker: _vorna::__private229::PhantomData<other::P>,
      lifetime: _vorna::__private229::PhantomData<&'de ()>,
    }
    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __Visitor<'de> {
      type Value = other::P;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "struct P")
      }
      #[inline]
      fn visit_seq<__A>(self, mut __seq: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where __A: _vorna::de::SeqAccess<'de>,
      {
        let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
          _vorna::__private229::Some(__value) => __value,
          _vorna::__private229::None => return _vorna::__private229::Err(
              _vorna::de::Error::invalid_length(0usize, &"struct P with 1 element")),
        };
        _vorna::__private229::Ok(
            _vorna::__private229::Into::<other::P>::into(P { a: __field0 }))
      }
      #[inline]
      fn visit_map<__A>(self, mut __map: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where __A: _vorna::de::MapAccess<'de>,
      {
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut __map)?;
            }
          }
        }
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        _vorna::__private229::Ok(
            _vorna::__private229::Into::<other::P>::into(P { a: __field0 }))
      }
    }
    #[doc(hidden)]
    const FIELDS: &'static [&'static str] = &["a"];
    _vorna::Deserializer::deserialize_struct(__deserializer, "P", FIELDS,
        __Visitor {
          marker: _vorna::__private229::PhantomData::<other::P>,
          lifetime: _vorna::__private229::PhantomData,
        })
  )");
}

// A field borrowing `'static`: `'static` in the methods and the seed, while
// the identifier's buffered content keeps `'de`.
TEST(DeStruct, StaticForm) {
  // The source combines a borrowed field with a flattened one in an externally tagged variant,
  // because that combination also emits the seed implementation, whose lifetime has to change
  // together with the visitor's.
  DeModel model = de_model(
      "enum E { V { a: &'static str, #[vorna(flatten)] m: M } }");
  // `__Visitor` loses its lifetime parameter, and its implementations name `'static` directly,
  // while `__Field<'de>` declares its own parameter and is untouched. The flattened `m` has no
  // enum variant and no `Option` slot, yet it takes its position for the final binding: `a` is
  // `__field0` and `m` is `__field1`. The missing check for `a` comes before `m` is read from the
  // collected entries.
  EXPECT_DE_TOKENS(without_identifier_impls(struct_body(model, Setting::External)), R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field<'de> { __field0, __other(_vorna::__private229::de::Content<'de>), }
    #[doc(hidden)]
    struct __Visitor {
      marker: _vorna::__private229::PhantomData<E>,
      lifetime: _vorna::__private229::PhantomData<&'static ()>,
    }
    #[automatically_derived]
    impl _vorna::de::Visitor<'static> for __Visitor {
      type Value = E;
      fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
          -> _vorna::__private229::fmt::Result {
        _vorna::__private229::Formatter::write_str(__formatter, "struct variant E::V")
      }
      #[inline]
      fn visit_map<__A>(self, mut __map: __A)
          -> _vorna::__private229::Result<Self::Value, __A::Error>
      where __A: _vorna::de::MapAccess<'static>,
      {
        let mut __field0: _vorna::__private229::Option<&'static str> =
            _vorna::__private229::None;
        let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
            _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<&'static str>(&mut __map)?);
            }
            __Field::__other(__name) => {
              __collect.push(_vorna::__private229::Some((__name,
                  _vorna::de::MapAccess::next_value_seed(&mut __map,
                      _vorna::__private229::de::ContentVisitor::new())?)));
            }
          }
        }
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        let __field1: M = _vorna::de::Deserialize::deserialize(
            _vorna::__private229::de::FlatMapDeserializer(
                &mut __collect, _vorna::__private229::PhantomData))?;
        _vorna::__private229::Ok(E::V { a: __field0, m: __field1 })
      }
    }
    #[automatically_derived]
    impl _vorna::de::DeserializeSeed<'static> for __Visitor {
      type Value = E;
      fn deserialize<__D>(self, __deserializer: __D)
          -> _vorna::__private229::Result<Self::Value, __D::Error>
      where __D: _vorna::Deserializer<'static>,
      {
        _vorna::Deserializer::deserialize_map(__deserializer, self)
      }
    }
    _vorna::de::VariantAccess::newtype_variant_seed(__variant,
        __Visitor {
          marker: _vorna::__private229::PhantomData::<E>,
          lifetime: _vorna::__private229::PhantomData,
        })
  )");
}

// Spans decide which piece of source the Rust compiler points at when it reports an error in
// generated code. Names taken from the input should lead back to where they were written, and
// tokens made up by the generator should have the call site.
TEST(DeStruct, Spans) {
  DeModel model = de_model(R"(
    #[vorna(rename = "Q")]
    struct P { #[vorna(alias = "z")] a: u8, b: u8 }
  )");
  // The span helpers need the source that the tokens were lexed from, so each body is checked
  // against the source of its own model, here and for the second model below.
  const LexedSource& source = model.model->source;
  syntax::TokenStream body = struct_body(model, Setting::Plain);
  // The search is narrowed to the constant because `"a"` also occurs elsewhere in the body, for
  // instance in the duplicate and missing field errors, and a hit there would say nothing about
  // `FIELDS`.
  syntax::TokenStream fields = item_naming(body, "FIELDS");
  // Each accepted name at the place it was written.
  EXPECT_EQ(literal_span_text(source, fields, "\"a\""), "a");
  // The alias is written as a string in the attribute, so its span covers the quotes. `a` and `b`
  // are written as plain field identifiers, so the literals `"a"` and `"b"` lead to text without
  // quotes.
  EXPECT_EQ(literal_span_text(source, fields, "\"z\""), "\"z\"");
  EXPECT_EQ(literal_span_text(source, fields, "\"b\""), "b");
  EXPECT_EQ(ident_span_text(source, fields, "FIELDS"), "<call site>");
  // The serialized name in the closing call points at the string of the `rename` attribute. It is
  // looked up in the whole body, as it stands outside `FIELDS`.
  EXPECT_EQ(literal_span_text(source, body, "\"Q\""), "\"Q\"");
  // This text is put together from a fixed word and the identifier `P`, so no single place in the
  // source holds it. It also shows that the rename to `Q` does not reach the description.
  EXPECT_EQ(literal_span_text(source, body, "\"struct P\""), "<call site>");

  // A second model is needed because the plain struct has no variant whose identifier could be
  // traced.
  DeModel variant = de_model("enum E { V { a: u8 } }");
  syntax::TokenStream variant_body = struct_body(variant, Setting::External);
  // The variant's identifier is handed over through the mode and reused in `E::V { ... }`, so its
  // span still leads to the declaration. The `V` inside the description is part of a literal and
  // is not an identifier token.
  EXPECT_EQ(ident_span_text(variant.model->source, variant_body, "V"), "V");
  // The method name comes from the generator and not from the input, so it has no place of its own
  // in the source.
  EXPECT_EQ(ident_span_text(variant.model->source, variant_body,
                            "struct_variant"),
            "<call site>");
}

}  // namespace
