// The sequence body of the struct and tuple visitors, the values of absent
// fields and missing elements, the effective shape of a variant, and the
// flatten test of a field list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/de_fixture.h"

namespace {

using internals::ast::Style;

// The sequence body of the struct in `m`, described as `description`.
syntax::TokenStream seq_body(const DeModel& m, const std::string& description) {
  const internals::ast::Container& cont = m.cont();
  return de_stmts(de::deserialize_seq(
      de::construct_path(*m.params, nullptr), *m.params, cont.data.fields,
      cont.data.style == Style::Struct, cont.attrs, description));
}

struct SeqCase {
  // The item.
  std::string source;
  // The description handed to the body.
  std::string description;
  // The generated statements as Rust text.
  std::string body;
};

TEST(DeSeq, Bodies) {
  const std::vector<SeqCase> cases = {
      // Locals count every field; invalid-length indices count kept ones;
      // the text counts the kept fields.
      {"struct S { a: A, #[vorna(skip)] b: B, c: C }", "struct S",
       R"(let __field0 = match _vorna::de::SeqAccess::next_element::<A>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(0usize, &"struct S with 2 elements")),
          };
          let __field1 = _vorna::__private229::Default::default();
          let __field2 = match _vorna::de::SeqAccess::next_element::<C>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(1usize, &"struct S with 2 elements")),
          };
          _vorna::__private229::Ok(S { a: __field0, b: __field1, c: __field2 }))"},
      // One kept element: singular text, index 0 wherever it stands.
      {"struct S(#[vorna(skip)] u8, Vec<u16>, #[vorna(skip)] u32);",
       "tuple struct S",
       R"(let __field0 = _vorna::__private229::Default::default();
          let __field1 = match _vorna::de::SeqAccess::next_element::<Vec<u16> >(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(0usize, &"tuple struct S with 1 element")),
          };
          let __field2 = _vorna::__private229::Default::default();
          _vorna::__private229::Ok(S(__field0, __field1, __field2)))"},
      // Nothing is read: the body never names `__seq`.
      {R"(struct S(#[vorna(skip)] u8, #[vorna(skip, default = "d")] u16);)",
       "tuple struct S",
       R"(let __field0 = _vorna::__private229::Default::default();
          let __field1 = d();
          _vorna::__private229::Ok(S(__field0, __field1)))"},
      {"struct S {}", "struct S", "_vorna::__private229::Ok(S {})"},
      {"struct S();", "tuple struct S", "_vorna::__private229::Ok(S())"},
      {"#[vorna(default)] struct S {}", "struct S",
       R"(let __default: Self::Value = _vorna::__private229::Default::default();
          _vorna::__private229::Ok(S {}))"},
      // The container default fills a missing element and a skipped field
      // without a default of their own; a field's own default wins.
      {R"(#[vorna(default = "make")]
          struct S(u8, #[vorna(default = "d")] u16, #[vorna(default)] u32,
                   #[vorna(skip)] u64);)",
       "tuple struct S",
       R"(let __default: Self::Value = make();
          let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => __default.0,
          };
          let __field1 = match _vorna::de::SeqAccess::next_element::<u16>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => d(),
          };
          let __field2 = match _vorna::de::SeqAccess::next_element::<u32>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => _vorna::__private229::Default::default(),
          };
          let __field3 = __default.3;
          _vorna::__private229::Ok(S(__field0, __field1, __field2, __field3)))"},
      // The container's text replaces the counted description whole.
      {R"(#[vorna(expecting = "a pair")] struct S(u8, u16);)", "a pair",
       R"(let __field0 = match _vorna::de::SeqAccess::next_element::<u8>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(0usize, &"a pair")),
          };
          let __field1 = match _vorna::de::SeqAccess::next_element::<u16>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(1usize, &"a pair")),
          };
          _vorna::__private229::Ok(S(__field0, __field1)))"},
      // A field read by its own function goes through the wrapper, and its
      // missing element is still an invalid length.
      {R"(struct S { #[vorna(deserialize_with = "f")] a: u8 })", "struct S",
       R"(let __field0 = match {
            #[doc(hidden)]
            struct __DeserializeWith<'de> {
              value: u8,
              phantom: _vorna::__private229::PhantomData<S>,
              lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
              fn deserialize<__D>(__deserializer: __D)
                  -> _vorna::__private229::Result<Self, __D::Error>
              where __D: _vorna::Deserializer<'de>,
              {
                _vorna::__private229::Ok(__DeserializeWith {
                  value: f(__deserializer)?,
                  phantom: _vorna::__private229::PhantomData,
                  lifetime: _vorna::__private229::PhantomData,
                })
              }
            }
            _vorna::__private229::Option::map(
                _vorna::de::SeqAccess::next_element::<__DeserializeWith<'de> >(&mut __seq)?,
                |__wrap| __wrap.value)
          } {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(0usize, &"struct S with 1 element")),
          };
          _vorna::__private229::Ok(S { a: __field0 }))"},
      // With getters the local type is built and converted into the remote
      // one; without, the remote path is built directly.
      {R"(#[vorna(remote = "remote::Point")]
          struct Point { #[vorna(getter = "remote::Point::x")] x: i32 })",
       "struct Point",
       R"(let __field0 = match _vorna::de::SeqAccess::next_element::<i32>(&mut __seq)? {
            _vorna::__private229::Some(__value) => __value,
            _vorna::__private229::None => return _vorna::__private229::Err(
                _vorna::de::Error::invalid_length(0usize, &"struct Point with 1 element")),
          };
          _vorna::__private229::Ok(
              _vorna::__private229::Into::<remote::Point>::into(Point { x: __field0 })))"},
      {R"(#[vorna(remote = "remote::Point")] #[repr(packed)]
          struct Point { #[vorna(skip)] x: i32 })",
       "struct Point",
       R"(let __field0 = _vorna::__private229::Default::default();
          _vorna::__private229::Ok(remote::Point { x: __field0 }))"},
  };
  for (const SeqCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    ASSERT_TRUE(m.params);
    EXPECT_DE_TOKENS(seq_body(m, c.description), c.body);
  }
}

// The read names the field in its call path; a skipped field's default and
// a container default path point at what the user wrote.
TEST(DeSeq, Spans) {
  DeModel m = de_model(R"(#[vorna(default = "make")]
struct S {
  pub a: Vec<u8>,
  #[vorna(skip, default)] b: u8,
  #[vorna(default)] c: u8,
  d: u8,
})");
  ASSERT_TRUE(m.params);
  const LexedSource& source = m.model->source;
  syntax::TokenStream body = seq_body(m, "struct S");

  // `let __default: Self::Value = make();` lies at the path.
  EXPECT_EQ(ident_span_text(source, body, "__default", 0), "\"make\"");
  EXPECT_EQ(ident_span_text(source, body, "Self", 0), "\"make\"");
  // a: the read's path at the field, the type its own, the access call site.
  EXPECT_EQ(ident_span_text(source, body, "_vorna", 0), "pub");
  EXPECT_EQ(ident_span_text(source, body, "next_element", 0), "pub");
  EXPECT_EQ(ident_span_text(source, body, "Vec", 0), "Vec");
  EXPECT_EQ(ident_span_text(source, body, "__seq", 0), "<call site>");
  EXPECT_EQ(ident_span_text(source, body, "__private229", 0), "<call site>");
  // b: the skipped field's default at the field.
  EXPECT_EQ(ident_span_text(source, body, "default", 0), "#");
  // c: its missing element's default at the field.
  EXPECT_EQ(ident_span_text(source, body, "next_element", 1), "#");
  EXPECT_EQ(ident_span_text(source, body, "default", 1), "#");
  EXPECT_EQ(ident_span_text(source, body, "Default", 1), "#");
  // d: the container default's field.
  EXPECT_EQ(ident_span_text(source, body, "__default", 1), "<call site>");
}

struct MissingCase {
  // The item; its first field is the one asked about.
  std::string source;
  // `expr_is_missing` of the field as Rust text.
  std::string missing;
  // `expr_is_missing_seq` of the field at index 3, described as "desc".
  std::string missing_seq;
};

TEST(DeSeq, MissingValues) {
  const std::string invalid_length =
      "return _vorna::__private229::Err("
      "_vorna::de::Error::invalid_length(3usize, &\"desc\"))";
  const std::vector<MissingCase> cases = {
      {"struct S { #[vorna(default)] a: u8 }",
       "_vorna::__private229::Default::default()",
       "_vorna::__private229::Default::default()"},
      {R"(#[vorna(default)] struct S { #[vorna(default = "m::d")] a: u8 })",
       "m::d()", "m::d()"},
      {"#[vorna(default)] struct S { a: u8 }", "__default.a", "__default.a"},
      {"#[vorna(default)] struct S(u8, u16);", "__default.0", "__default.0"},
      {R"(#[vorna(default)] struct S { #[vorna(deserialize_with = "f")] a: u8 })",
       "__default.a", "__default.a"},
      // A skipped field is given the plain default.
      {"struct S { #[vorna(skip_deserializing)] a: u8 }",
       "_vorna::__private229::Default::default()",
       "_vorna::__private229::Default::default()"},
      {"#[vorna(default)] struct S { #[vorna(skip_deserializing)] a: u8 }",
       "__default.a", "__default.a"},
      // Absent without any default: the runtime helper by the read name.
      {"struct S { a: Option<u8> }",
       R"(_vorna::__private229::de::missing_field("a")?)", invalid_length},
      {R"(struct S { #[vorna(rename(deserialize = "b"), alias = "c")] a: u8 })",
       R"(_vorna::__private229::de::missing_field("b")?)", invalid_length},
      // A field with its own function, also the preset one of a borrowed
      // Cow, is an error when absent.
      {R"(struct S { #[vorna(with = "m")] a: u8 })",
       R"(return _vorna::__private229::Err(
              <__A::Error as _vorna::de::Error>::missing_field("a")))",
       invalid_length},
      {"struct S<'a> { #[vorna(borrow)] a: Cow<'a, str> }",
       R"(return _vorna::__private229::Err(
              <__A::Error as _vorna::de::Error>::missing_field("a")))",
       invalid_length},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    ASSERT_TRUE(m.params);
    const internals::ast::Field& field = m.cont().data.fields.front();
    fragment::Fragment missing = de::expr_is_missing(field, m.cont().attrs);
    EXPECT_EQ(missing.kind, fragment::Fragment::Kind::Expr);
    EXPECT_DE_TOKENS(missing.tokens, c.missing);
    EXPECT_DE_TOKENS(de::expr_is_missing_seq(3, field, m.cont().attrs, "desc"),
                     c.missing_seq);
  }
}

// Defaults and the missing-field helper point at the field, the name at
// its literal; the sequence default's parentheses too, the map's not.
TEST(DeSeq, MissingValueSpans) {
  DeModel m = de_model(R"(struct S {
  #[vorna(default)] a: u8,
  #[vorna(rename = "bee")] b: u8,
  #[vorna(default = "d")] c: u8,
})");
  ASSERT_TRUE(m.params);
  const LexedSource& source = m.model->source;
  const syntax::List<internals::ast::Field>& fields = m.cont().data.fields;
  const internals::attr::Container& cattrs = m.cont().attrs;

  syntax::TokenStream a = de::expr_is_missing(fields[0], cattrs).tokens;
  EXPECT_EQ(ident_span_text(source, a, "_vorna"), "#");
  EXPECT_EQ(ident_span_text(source, a, "__private229"), "<call site>");
  EXPECT_EQ(ident_span_text(source, a, "default"), "#");
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(source.covered(a.at(10).span_open()), "<call site>");
  syntax::TokenStream a_seq = de::expr_is_missing_seq(0, fields[0], cattrs, "");
  ASSERT_EQ(a_seq.size(), 11u);
  EXPECT_EQ(source.covered(a_seq.at(10).span_open()), "#");

  syntax::TokenStream b = de::expr_is_missing(fields[1], cattrs).tokens;
  EXPECT_EQ(ident_span_text(source, b, "missing_field"), "#");
  EXPECT_EQ(literal_span_text(source, b, "\"bee\""), "\"bee\"");

  syntax::TokenStream c = de::expr_is_missing(fields[2], cattrs).tokens;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(source.covered(c.at(0).span()), "\"d\"");
  EXPECT_EQ(source.covered(c.at(1).span_open()), "\"d\"");
}

TEST(DeSeq, EffectiveStyle) {
  DeModel m = de_model(R"(enum E {
  A(#[vorna(skip_deserializing)] u8),
  B(u8),
  C(),
  D,
  F { #[vorna(skip_deserializing)] x: u8 },
  G(#[vorna(skip_deserializing)] u8, u16),
})");
  ASSERT_TRUE(m.params);
  const std::vector<Style> expected = {Style::Unit,  Style::Newtype,
                                       Style::Tuple, Style::Unit,
                                       Style::Struct, Style::Tuple};
  const syntax::List<internals::ast::Variant>& variants =
      m.cont().data.variants;
  ASSERT_EQ(variants.size(), expected.size());
  for (size_t i = 0; i < variants.size(); ++i) {
    SCOPED_TRACE(variants[i].ident.text);
    EXPECT_EQ(de::effective_style(variants[i]), expected[i]);
  }
}

TEST(DeSeq, HasFlatten) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"struct S { a: u8, #[vorna(flatten)] m: M }", true},
      {"struct S { a: u8, #[vorna(flatten, skip_deserializing)] m: M }", false},
      {"struct S { a: u8 }", false},
      {"struct S {}", false},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    DeModel m = de_model(source);
    ASSERT_TRUE(m.params);
    EXPECT_EQ(de::has_flatten(m.cont().data.fields), expected);
  }
}

}  // namespace
