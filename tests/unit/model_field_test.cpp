// The field attribute set: each keyword, its errors at their spans, the
// borrow requests of the field and of its newtype variant, the implied
// settings, and the names after the rename rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/attr/field.h"
#include "internals/case.h"
#include "support/attr_sets.h"
#include "support/model_fixture.h"
#include "syntax/edit.h"
#include "syntax/parse.h"

namespace {

namespace attr = internals::attr;
using internals::case_::RenameRule;

// Each error is a pair: the message, and the source text its span covers. The text is what shows
// that a report points at the right tokens.
struct ErrorCase {
  // The item.
  const char* source;
  // Its errors, in recording order.
  std::vector<ReportedError> errors;
};

// Each row is read from scratch with its own context. The first row expects nothing: an empty
// `vorna()` list is fine, and attributes under another path, `serde` or `vorna::skip`, are not
// read at all.
TEST(FieldAttrs, ErrorsAtTheirSpans) {
  // Keywords that fill two settings report twice when repeated: `skip, skip` gives one error for
  // serializing and one for deserializing, and `bound` does the same. A repeated `rename` reports
  // once, as only the serialize side allows a single name. In the `flatten = "yes", skip` row the
  // hard error ends the first attribute before its `skip`, so the `skip` of the second attribute
  // is no duplicate. In the `V(#[vorna(borrow, borrow)] u8)` row three requests fail in turn, the
  // variant's and the field's two; none sets anything, so none is a duplicate.
  const ErrorCase cases[] = {
      {"struct S { #[vorna()] #[serde(other)] #[vorna::skip] x: u8 }", {}},
      // Keywords of containers and variants are unknown here.
      {"struct S { #[vorna(other, skip)] #[vorna(flatten, flatten)] x: u8 }",
       {{"unknown vorna field attribute `other`", "other"},
        {"duplicate vorna attribute `flatten`", "flatten"}}},
      {"struct S { #[vorna(untagged)] #[vorna(rename_all = \"lowercase\")]"
       " x: u8 }",
       {{"unknown vorna field attribute `untagged`", "untagged"},
        {"unknown vorna field attribute `rename_all`", "rename_all"}}},
      {"struct S { #[vorna(a::b<T>)] x: u8 }",
       {{"unknown vorna field attribute `a::b`", "a::b"}}},
      // Borrowing a type without lifetimes, spanning the whole field.
      {"struct S { #[vorna(borrow)] n: u32 }",
       {{"field `n` has no lifetimes to borrow", "#[vorna(borrow)] n: u32"}}},
      {"struct S(#[vorna(borrow = \"'a\")] pub u32);",
       {{"field `0` has no lifetimes to borrow",
         "#[vorna(borrow = \"'a\")] pub u32"}}},
      {"struct S { #[vorna(borrow)] r#type: fn(&'a str) }",
       {{"field `type` has no lifetimes to borrow",
         "#[vorna(borrow)] r#type: fn(&'a str)"}}},
      // Listed lifetimes the type lacks, in name order.
      {"struct S { #[vorna(borrow = \"'c + 'a + 'b\")] x: &'a str }",
       {{"field `x` does not have lifetime 'b",
         "#[vorna(borrow = \"'c + 'a + 'b\")] x: &'a str"},
        {"field `x` does not have lifetime 'c",
         "#[vorna(borrow = \"'c + 'a + 'b\")] x: &'a str"}}},
      // The reader's own errors come first.
      {"struct S { #[vorna(borrow = \"'a + 'a\")] x: u8 }",
       {{"duplicate borrowed lifetime `'a`", "\"'a + 'a\""},
        {"field `x` has no lifetimes to borrow",
         "#[vorna(borrow = \"'a + 'a\")] x: u8"}}},
      // A newtype variant's request reaches its one field.
      {"enum E { #[vorna(borrow)] V(u8) }",
       {{"field `0` has no lifetimes to borrow", "u8"}}},
      {"enum E { #[vorna(borrow = \"'b\")] V(Data<'a>) }",
       {{"field `0` does not have lifetime 'b", "Data<'a>"}}},
      {"enum E { #[vorna(borrow)] V(#[vorna(borrow)] &'a str) }",
       {{"duplicate vorna attribute `borrow`", "borrow"}}},
      // When the variant's request set nothing, the field's own is read.
      {"enum E { #[vorna(borrow)] V(#[vorna(borrow, borrow)] u8) }",
       {{"field `0` has no lifetimes to borrow",
         "#[vorna(borrow, borrow)] u8"},
        {"field `0` has no lifetimes to borrow",
         "#[vorna(borrow, borrow)] u8"},
        {"field `0` has no lifetimes to borrow",
         "#[vorna(borrow, borrow)] u8"}}},
      // Duplicates, at the later keyword.
      {"struct S { #[vorna(default, default = \"f\")] x: u8 }",
       {{"duplicate vorna attribute `default`", "default"}}},
      {"struct S { #[vorna(rename = \"a\", rename = \"b\")] x: u8 }",
       {{"duplicate vorna attribute `rename`", "rename"}}},
      {"struct S { #[vorna(bound = \"T: A\")] #[vorna(bound = \"T: B\")] x: u8 }",
       {{"duplicate vorna attribute `bound`", "bound"},
        {"duplicate vorna attribute `bound`", "bound"}}},
      {"struct S { #[vorna(skip, skip)] x: u8 }",
       {{"duplicate vorna attribute `skip_serializing`", "skip"},
        {"duplicate vorna attribute `skip_deserializing`", "skip"}}},
      {"struct S { #[vorna(skip_serializing, skip_deserializing, flatten,"
       " skip_serializing, skip_deserializing, flatten)] x: u8 }",
       {{"duplicate vorna attribute `skip_serializing`", "skip_serializing"},
        {"duplicate vorna attribute `skip_deserializing`", "skip_deserializing"},
        {"duplicate vorna attribute `flatten`", "flatten"}}},
      {"struct S { #[vorna(skip_serializing_if = \"a\", getter = \"g\","
       " skip_serializing_if = \"b\", getter = \"h\")] x: u8 }",
       {{"duplicate vorna attribute `skip_serializing_if`",
         "skip_serializing_if"},
        {"duplicate vorna attribute `getter`", "getter"}}},
      {"struct S { #[vorna(with = \"m\", deserialize_with = \"f\","
       " serialize_with = \"g\")] x: u8 }",
       {{"duplicate vorna attribute `deserialize_with`", "deserialize_with"},
        {"duplicate vorna attribute `serialize_with`", "serialize_with"}}},
      // Soft reader errors skip their keyword; hard ones end the attribute.
      {"struct S { #[vorna(default = \"a b\", flatten, flatten)] x: u8 }",
       {{"failed to parse path: \"a b\"", "\"a b\""},
        {"duplicate vorna attribute `flatten`", "flatten"}}},
      {"struct S { #[vorna(getter(x), flatten, flatten)] x: u8 }",
       {{"expected `=`", "(x)"}}},
      {"struct S { #[vorna(flatten = \"yes\", skip)] #[vorna(skip)] x: u8 }",
       {{"expected `,`", "="}}},
      // Fields are read in order, a variant's before its fields'.
      {"enum E { #[vorna(nope)] A(#[vorna(nope)] u8, #[vorna(nope)] u8),"
       " #[vorna(nope)] B { #[vorna(nope)] x: u8 } }",
       {{"unknown vorna variant attribute `nope`", "nope"},
        {"unknown vorna field attribute `nope`", "nope"},
        {"unknown vorna field attribute `nope`", "nope"},
        {"unknown vorna variant attribute `nope`", "nope"},
        {"unknown vorna field attribute `nope`", "nope"}}},
  };
  for (const ErrorCase& c : cases) {
    // Compares the whole list, so an extra, missing or reordered error fails the row. The source
    // is printed to identify it.
    EXPECT_EQ(read_attr_sets(c.source)->errors, c.errors) << c.source;
  }
}

// The lifetimes a field borrows, written `#attrs name: type` in a struct
// (or as a whole struct when it starts with `struct` or `enum`).
struct BorrowCase {
  const char* source;
  // Names in name order with a blank between them, so `Wrapper<'b, 'a>` gives `'a 'b`. Empty when
  // the field borrows nothing.
  const char* lifetimes;
  // The path as text, or `-` when the field has none.
  const char* deserialize_with;
};

// Only the resulting settings are compared here, not the errors. Some rows do report one, and
// their expected values show what the field is left with afterwards.
TEST(FieldAttrs, BorrowedLifetimes) {
  // Without a request, only a shared reference with a named lifetime to `str` or `[u8]` borrows,
  // alone or directly inside `Option`. `Cow<'a, str>` and `Box<&'a str>` do not. On request, the
  // preset function is given only to a `Cow` of `str` or `[u8]`, and only if no `with` or
  // `deserialize_with` is present, whichever keyword comes first. A listed lifetime that the type
  // lacks is kept: `'a + 'b` on `&'a str` still yields both.
  const BorrowCase cases[] = {
      // Implicitly borrowed without any attribute.
      {"struct S { name: &'a str }", "'a", "-"},
      {"struct S { name: Option<&'a str> }", "'a", "-"},
      {"struct S { name: Option<&'a [u8]> }", "'a", "-"},
      {"struct S { name: &'a [u8] }", "'a", "-"},
      {"struct S { name: &str }", "", "-"},
      {"struct S { name: &'a mut str }", "", "-"},
      {"struct S { name: &'a String }", "", "-"},
      {"struct S { name: Cow<'a, str> }", "", "-"},
      {"struct S { name: Box<&'a str> }", "", "-"},
      // A skipped field still borrows implicitly: the rule looks only at
      // the type.
      {"struct S { #[vorna(skip)] name: &'a str }", "'a", "-"},
      // By request; a borrowed `Cow` gets the preset function.
      {"struct S { #[vorna(borrow)] text: Cow<'a, str> }", "'a",
       "_vorna::__private229::de::borrow_cow_str"},
      {"struct S { #[vorna(borrow)] text: std::borrow::Cow<'a, [u8]> }", "'a",
       "_vorna::__private229::de::borrow_cow_bytes"},
      {"struct S { #[vorna(borrow, deserialize_with = \"f\")] t: Cow<'a, str> }",
       "'a", "f"},
      {"struct S { #[vorna(with = \"m\", borrow)] t: Cow<'a, str> }", "'a",
       "m::deserialize"},
      {"struct S { #[vorna(borrow)] text: Cow<'a, String> }", "'a", "-"},
      {"struct S { #[vorna(borrow = \"'a\")] x: &'a str }", "'a", "-"},
      {"struct S { #[vorna(borrow)] x: Wrapper<'b, 'a> }", "'a 'b", "-"},
      {"struct S { #[vorna(borrow = \"'a + 'b\")] x: &'a str }", "'a 'b", "-"},
      // An unparsable list borrows nothing, and then the type's own
      // borrowing applies.
      {"struct S { #[vorna(borrow = \"'a 'b\")] x: Wrapper<'a> }", "", "-"},
      {"struct S { #[vorna(borrow = \"'a 'b\")] x: &'a str }", "'a", "-"},
      {"struct S { #[vorna(borrow)] n: u32 }", "", "-"},
      // The request of a newtype variant.
      {"enum E { #[vorna(borrow)] V(Data<'a>) }", "'a", "-"},
      {"enum E { #[vorna(borrow = \"'b\")] V(Data<'a>) }", "'b", "-"},
      {"enum E { #[vorna(borrow)] V(Cow<'a, str>) }", "'a",
       "_vorna::__private229::de::borrow_cow_str"},
      // The request of a variant of another shape is dropped.
      {"enum E { #[vorna(borrow)] V { x: Cow<'a, str> } }", "", "-"},
  };
  for (const BorrowCase& c : cases) {
    auto sets = read_attr_sets(c.source);
    // Every row declares exactly one field, so there is no doubt which one is meant.
    const attr::Field& field = sets->field();
    EXPECT_EQ(lifetimes_text(field.borrowed_lifetimes()), c.lifetimes)
        << c.source;
    EXPECT_EQ(path_text_or_dash(field.deserialize_with()), c.deserialize_with)
        << c.source;
  }
}

// The function is set by the reader and not written by the user, so its path has to be built by
// hand. The segments are `_vorna`, `__private229`, `de` and `borrow_cow_str`.
TEST(FieldAttrs, PresetBorrowFunctionIsFourPlainSegments) {
  auto sets = read_attr_sets("struct S { #[vorna(borrow)] t: Cow<'a, str> }");
  const syntax::ExprPath* path = sets->field().deserialize_with();
  // Fatal, because the lines below dereference the pointer. It is borrowed from the field, so
  // `sets` must stay alive until the end of the test.
  ASSERT_NE(path, nullptr);
  EXPECT_FALSE(path->qself.has_value());
  // No leading `::`, so the path starts from the plain name `_vorna`.
  EXPECT_FALSE(path->path.leading_colon.has_value());
  ASSERT_EQ(path->path.segments.size(), 4u);
  for (const syntax::PathSegment& segment : path->path.segments) {
    // No source token stands behind these names, so they carry the call site span.
    EXPECT_EQ(segment.ident.span, syntax::Span::call_site());
    EXPECT_EQ(segment.arguments.kind(), syntax::PathArguments::Kind::None);
  }
}

TEST(FieldAttrs, BorrowedLifetimesKeepTheirSpans) {
  auto sets = read_attr_sets(
      "struct S { a: &'a str, #[vorna(borrow = \"'b\")] b: &'b str }");
  // The second index picks the field; the fields of a struct all sit under the first index 0.
  const attr::Field& implicit = sets->fields[0][0];
  const attr::Field& listed = sets->fields[0][1];
  const syntax::Lifetime& first = *implicit.borrowed_lifetimes().begin();
  // A lifetime taken from the type has a span for the apostrophe and one for the name. Covering
  // from one to the other gives `'a`.
  EXPECT_EQ(sets->source.covered(first.apostrophe, first.ident.span), "'a");
  // A lifetime parsed out of a string has no finer position than the literal itself, so its name
  // alone already covers `"'b"`, quotes included.
  EXPECT_EQ(sets->source.covered(listed.borrowed_lifetimes().begin()->ident.span),
            "\"'b\"");
}

// The default of a field, as text: none, default, or the path.
std::string default_text(const attr::Default& value) {
  switch (value.kind) {
    case attr::Default::Kind::None:
      return "none";
    case attr::Default::Kind::Default:
      return "default";
    case attr::Default::Kind::Path:
      // `path` is optional even for this kind, so a missing one prints as `path -` instead of
      // being dereferenced.
      return "path " + path_text_or_dash(value.path ? &*value.path : nullptr);
  }
  // Reached only by a value outside the enumerators; without it the function could end with no
  // return value.
  return "?";
}

TEST(FieldAttrs, Defaults) {
  syntax::ExprPath make;
  // A name that no row uses. Were the container's path ever copied into a field, `path make_all`
  // would appear and fail the row.
  make.path = syntax::path_from_ident(syntax::Ident::make("make_all"));
  // The order is that of `Case::expected`: no default, the type's default, a path. Change both
  // together.
  const attr::Default container_defaults[] = {
      attr::Default::none(), attr::Default::type_default(),
      attr::Default::from_path(make)};
  struct Case {
    const char* source;
    // The field's default under each container default above.
    const char* expected[3];
  };
  // Skipping deserialization implies a default only if the field has none of its own and the
  // container has none either. So `skip_deserializing` alone reads `default`, `none`, `none`,
  // while with `default = "make"` it reads `path make` in all three columns. `skip_serializing`
  // implies nothing. In the last row `"a b"` is not a path, so no default is set and the implied
  // one applies as if the keyword were absent.
  const Case cases[] = {
      {"struct S { x: u8 }", {"none", "none", "none"}},
      {"struct S { #[vorna(default)] x: u8 }",
       {"default", "default", "default"}},
      {"struct S { #[vorna(default = \"make\")] x: u8 }",
       {"path make", "path make", "path make"}},
      {"struct S { #[vorna(skip_deserializing)] x: u8 }",
       {"default", "none", "none"}},
      {"struct S { #[vorna(skip)] x: u8 }", {"default", "none", "none"}},
      {"struct S { #[vorna(skip_serializing)] x: u8 }", {"none", "none", "none"}},
      {"struct S { #[vorna(skip_deserializing, default = \"make\")] x: u8 }",
       {"path make", "path make", "path make"}},
      {"struct S { #[vorna(default = \"a b\", skip_deserializing)] x: u8 }",
       {"default", "none", "none"}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < 3; ++i) {
      // Read again for each container default, since that default is an input to reading the field
      // and not something applied later.
      auto sets = read_attr_sets(c.source, container_defaults[i]);
      // Names the column as well as the source, because one row makes three comparisons.
      EXPECT_EQ(default_text(sets->field().default_()), c.expected[i])
          << c.source << " with container default #" << i;
    }
  }
}

// Field `a` covers the keywords that set both directions at once, `b` those that set one, and `c`
// has no attribute and shows what each setting reads as when absent.
TEST(FieldAttrs, SettingsReadBack) {
  auto sets = read_attr_sets(
      "struct S {"
      "  #[vorna(with = \"m\", skip_serializing_if = \"is_zero\","
      "          getter = \"Self::get\", flatten, bound = \"\")] a: u8,"
      "  #[vorna(serialize_with = \"s\", deserialize_with = \"d\","
      "          bound(deserialize = \"T: D\"), skip_serializing)] b: u8,"
      "  c: u8,"
      "}");
  // Fatal, so that a typing slip in the source above shows as its own error and not as a row of
  // puzzling settings.
  ASSERT_EQ(sets->errors, std::vector<ReportedError>{});
  const attr::Field& a = sets->fields[0][0];
  // `with = "m"` names a module: the reader appends `serialize` and `deserialize` to it, one for
  // each direction.
  EXPECT_EQ(path_text_or_dash(a.serialize_with()), "m::serialize");
  EXPECT_EQ(path_text_or_dash(a.deserialize_with()), "m::deserialize");
  EXPECT_EQ(path_text_or_dash(a.skip_serializing_if()), "is_zero");
  EXPECT_EQ(path_text_or_dash(a.getter()), "Self::get");
  EXPECT_TRUE(a.flatten());
  // `bound = ""` gives a list that is present but empty. That differs from no `bound`, which reads
  // as a null pointer, and the two must not be confused.
  ASSERT_NE(a.ser_bound(), nullptr);
  ASSERT_NE(a.de_bound(), nullptr);
  EXPECT_TRUE(a.ser_bound()->empty() && a.de_bound()->empty());

  const attr::Field& b = sets->fields[0][1];
  EXPECT_EQ(path_text_or_dash(b.serialize_with()), "s");
  EXPECT_EQ(path_text_or_dash(b.deserialize_with()), "d");
  EXPECT_TRUE(b.skip_serializing());
  EXPECT_FALSE(b.skip_deserializing());
  // Only the deserialize side was written, and the other stays null instead of becoming an empty
  // list.
  EXPECT_EQ(b.ser_bound(), nullptr);
  ASSERT_NE(b.de_bound(), nullptr);
  EXPECT_EQ(b.de_bound()->size(), 1u);

  // A copy, because `mark_transparent()` below changes it and the sets should stay as they were
  // read.
  attr::Field c = sets->fields[0][2];
  EXPECT_FALSE(c.skip_serializing() || c.skip_deserializing() ||
               c.flatten() || c.transparent());
  EXPECT_EQ(c.serialize_with(), nullptr);
  EXPECT_EQ(c.skip_serializing_if(), nullptr);
  EXPECT_EQ(c.getter(), nullptr);
  EXPECT_EQ(c.ser_bound(), nullptr);
  // No keyword in the source led to this setting; it is turned on by the call, after reading.
  c.mark_transparent();
  EXPECT_TRUE(c.transparent());
}

struct NameCase {
  const char* source;
  // Applied to the field after it has been read, the serialize rule first and the deserialize rule
  // second.
  attr::RenameAllRules rules;
  const char* ser;
  const char* de;
  // Every name accepted when deserializing, the field's own among them, in name order with blanks
  // between.
  const char* aliases;
};

TEST(FieldAttrs, NamesAfterRenameRules) {
  const attr::RenameAllRules camel{RenameRule::CamelCase,
                                   RenameRule::CamelCase};
  // Renames one side only, so a rule applied to the wrong side would be seen.
  const attr::RenameAllRules upper_ser{RenameRule::UpperCase,
                                       RenameRule::None};
  // A name written with `rename` is exempt from the rule on its own side only: under camel case
  // `rename(serialize = "Id")` gives `Id` for serializing and `userId` for deserializing. Of two
  // deserialize names the first becomes the name and both are accepted, hence `a` and `a b`. An
  // alias equal to the name is listed once. `r#type` is named without its raw prefix.
  const NameCase cases[] = {
      {"struct S { #[vorna(alias = \"uid\")] user_id: u8 }", camel, "userId",
       "userId", "uid userId"},
      {"struct S { r#type: u8 }", camel, "type", "type", "type"},
      {"struct S { #[vorna(rename = \"Id\")] user_id: u8 }", camel, "Id", "Id",
       "Id"},
      {"struct S { #[vorna(rename(serialize = \"Id\"))] user_id: u8 }", camel,
       "Id", "userId", "userId"},
      {"struct S { #[vorna(rename(deserialize = \"a\", deserialize = \"b\"))]"
       " user_id: u8 }",
       upper_ser, "USER_ID", "a", "a b"},
      {"struct S { #[vorna(alias = \"user_id\")] user_id: u8 }", upper_ser,
       "USER_ID", "user_id", "user_id"},
      {"struct S(u8, #[vorna(alias = \"x\")] u16);", camel, "0", "0", "0"},
  };
  for (const NameCase& c : cases) {
    auto sets = read_attr_sets(c.source);
    // Takes the first field only. In the tuple row the alias belongs to the second, so the list
    // for the first is just `0`.
    attr::Field& field = sets->fields.at(0).front();
    // Must come before the names are read: the rules change the field in place, and the accepted
    // names then hold the renamed one, as in `uid userId`.
    field.rename_by_rules(c.rules);
    EXPECT_EQ(field.name().serialize_name().value, c.ser) << c.source;
    EXPECT_EQ(field.name().deserialize_name().value, c.de) << c.source;
    EXPECT_EQ(names_text(field.aliases()), c.aliases) << c.source;
  }
}

TEST(FieldAttrs, UnnamedFieldsAreNamedByPosition) {
  auto sets = read_attr_sets("struct S(u8, #[vorna(alias = \"x\")] u16);");
  attr::Field& second = sets->fields.at(0).at(1);
  // Two different rules, and neither changes the result, since a position such as `1` has no
  // letters to recase.
  second.rename_by_rules(attr::RenameAllRules{RenameRule::UpperCase,
                                              RenameRule::PascalCase});
  EXPECT_EQ(second.name().serialize_name().value, "1");
  // The name is derived from the position and has no token in the source, so it gets the call site
  // span.
  EXPECT_EQ(second.name().serialize_name().span, syntax::Span::call_site());
  // The alias is added beside the position and does not replace it.
  EXPECT_EQ(names_text(second.aliases()), "1 x");
}

}  // namespace
