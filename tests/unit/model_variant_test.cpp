// The variant attribute set: each keyword, its errors at their spans, the
// hard and soft failures of the walk, and the names after the rename rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/attr/variant.h"
#include "internals/case.h"
#include "support/attr_sets.h"
#include "support/model_fixture.h"

namespace {

namespace attr = internals::attr;
using internals::case_::RenameRule;

// The whole vector is compared, so a missing, extra or reordered error fails the case. Each entry
// pairs the message with the source text its span covers.
struct ErrorCase {
  // The item.
  const char* source;
  // Its errors, in recording order.
  std::vector<ReportedError> errors;
};

// The tail shared by the messages for an unknown rule; the order of the names is part of the
// expected text.
const char kUnknownRule[] =
    ", expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", "
    "\"camelCase\", \"snake_case\", \"SCREAMING_SNAKE_CASE\", "
    "\"kebab-case\", \"SCREAMING-KEBAB-CASE\"";

// The message shows the `=` form even when the rule was given as `rename_all(serialize = "x")`;
// only the span tells which literal is meant.
std::string unknown_rule(const std::string& text) {
  return "unknown rename rule `rename_all = \"" + text + "\"`" + kUnknownRule;
}

TEST(VariantAttrs, ErrorsAtTheirSpans) {
  // A keyword that fills both sides collides with each side already set. After `with = "m"`, both
  // `serialize_with` and `deserialize_with` are duplicates; after `serialize_with = "f"`, a later
  // `with` collides on the serialize side only and gives one error. In the same way a second
  // `skip` is reported under the names of the two flags it sets, but at the keyword `skip`. Where
  // a case expects the walk to stop early, a repeated keyword such as `other, other` follows,
  // which would add an error if it were still read.
  const ErrorCase cases[] = {
      // Not `vorna` attributes, or an empty list: nothing at all.
      {"enum E { #[vorna()] #[other(rename = \"x\")] #[::vorna(rename = \"x\")]"
       " #[vorna::rename] V }",
       {}},
      // Duplicates: `rename` once (the deserialize side is quiet), `bound`
      // and `rename_all` once per side, all at the later keyword.
      {"enum E { #[vorna(rename = \"a\")] #[vorna(rename = \"b\")] V }",
       {{"duplicate vorna attribute `rename`", "rename"}}},
      {"enum E { #[vorna(rename(serialize = \"a\"), rename = \"b\")] V }",
       {{"duplicate vorna attribute `rename`", "rename"}}},
      {"enum E { #[vorna(bound = \"T: A\", bound = \"T: B\")] V }",
       {{"duplicate vorna attribute `bound`", "bound"},
        {"duplicate vorna attribute `bound`", "bound"}}},
      {"enum E { #[vorna(rename_all = \"lowercase\")]"
       " #[vorna(rename_all = \"UPPERCASE\")] V }",
       {{"duplicate vorna attribute `rename_all`", "rename_all"},
        {"duplicate vorna attribute `rename_all`", "rename_all"}}},
      {"enum E { #[vorna(skip, skip)] V }",
       {{"duplicate vorna attribute `skip_serializing`", "skip"},
        {"duplicate vorna attribute `skip_deserializing`", "skip"}}},
      {"enum E { #[vorna(skip_serializing, skip_deserializing, other,"
       " untagged, skip_serializing, skip_deserializing, other, untagged)] V }",
       {{"duplicate vorna attribute `skip_serializing`", "skip_serializing"},
        {"duplicate vorna attribute `skip_deserializing`", "skip_deserializing"},
        {"duplicate vorna attribute `other`", "other"},
        {"duplicate vorna attribute `untagged`", "untagged"}}},
      {"enum E { #[vorna(with = \"m\", serialize_with = \"f\","
       " deserialize_with = \"g\")] V }",
       {{"duplicate vorna attribute `serialize_with`", "serialize_with"},
        {"duplicate vorna attribute `deserialize_with`", "deserialize_with"}}},
      {"enum E { #[vorna(serialize_with = \"f\", with = \"m\")] V }",
       {{"duplicate vorna attribute `serialize_with`", "with"}}},
      {"enum E { #[vorna(borrow, borrow = \"'a\")] V(&'a str) }",
       {{"duplicate vorna attribute `borrow`", "borrow"}}},
      // Unknown rename rules: one error for the `=` form, one per side for
      // the pair form, each at its literal.
      {"enum E { #[vorna(rename_all = \"nonsense\")] V }",
       {{unknown_rule("nonsense"), "\"nonsense\""}}},
      {"enum E { #[vorna(rename_all(serialize = \"x\", deserialize = \"y\"))]"
       " V }",
       {{unknown_rule("x"), "\"x\""}, {unknown_rule("y"), "\"y\""}}},
      {"enum E { #[vorna(rename_all(deserialize = \"Snake\"))] V }",
       {{unknown_rule("Snake"), "\"Snake\""}}},
      // `borrow` only on newtype variants, spanning the whole variant.
      {"enum E { #[vorna(borrow)] V(&'a str, u8) }",
       {{"#[vorna(borrow)] may only be used on newtype variants",
         "#[vorna(borrow)] V(&'a str, u8)"}}},
      {"enum E { #[vorna(borrow)] V { x: &'a str } }",
       {{"#[vorna(borrow)] may only be used on newtype variants",
         "#[vorna(borrow)] V { x: &'a str }"}}},
      {"enum E { #[vorna(borrow = \"'a\")] V }",
       {{"#[vorna(borrow)] may only be used on newtype variants",
         "#[vorna(borrow = \"'a\")] V"}}},
      {"enum E { #[vorna(borrow)] V() = 3 }",
       {{"#[vorna(borrow)] may only be used on newtype variants",
         "#[vorna(borrow)] V() = 3"}}},
      // The lifetimes are read (and reported) before the shape is refused.
      {"enum E { #[vorna(borrow = \"\")] V }",
       {{"at least one lifetime must be borrowed", "\"\""},
        {"#[vorna(borrow)] may only be used on newtype variants",
         "#[vorna(borrow = \"\")] V"}}},
      // Unknown keywords end their own attribute only; the path is shown
      // without blanks.
      {"enum E { #[vorna(flatten, rename = \"x\")] #[vorna(skip, skip)] V }",
       {{"unknown vorna variant attribute `flatten`", "flatten"},
        {"duplicate vorna attribute `skip_serializing`", "skip"},
        {"duplicate vorna attribute `skip_deserializing`", "skip"}}},
      {"enum E { #[vorna(foo :: bar)] V }",
       {{"unknown vorna variant attribute `foo::bar`", "foo :: bar"}}},
      {"enum E { #[vorna(r#rename = \"x\")] V }",
       {{"unknown vorna variant attribute `r#rename`", "r#rename"}}},
      {"enum E { #[vorna(default, getter = \"g\", rename_all_fields = \"x\")]"
       " V }",
       {{"unknown vorna variant attribute `default`", "default"}}},
      // A soft reader error skips only its keyword.
      {"enum E { #[vorna(alias = 1, other, other)] V }",
       {{"expected vorna alias attribute to be a string: `alias = \"...\"`",
         "1"},
        {"duplicate vorna attribute `other`", "other"}}},
      // A hard reader error ends the attribute.
      {"enum E { #[vorna(rename(other = \"a\"), other, other)] V }",
       {{"malformed rename attribute, expected `rename(serialize = ..., "
         "deserialize = ...)`",
         "other"}}},
      {"enum E { #[vorna(serialize_with, other, other)] V }",
       {{"expected `=`", ","}}},
      // Variants are read in order; each reports its own.
      {"enum E { #[vorna(nope)] A, #[vorna(other, other)] B }",
       {{"unknown vorna variant attribute `nope`", "nope"},
        {"duplicate vorna attribute `other`", "other"}}},
  };
  for (const ErrorCase& c : cases) {
    // Errors are compared as a list, and the source is printed because many rows expect similar
    // messages.
    EXPECT_EQ(read_attr_sets(c.source)->errors, c.errors) << c.source;
  }
}

TEST(VariantAttrs, ParserErrorsEndTheAttribute) {
  // The parser's own errors: no list, a value after a flag. The list's
  // later items are not read; the next attribute is.
  for (const char* source : {
           "enum E { #[vorna] #[vorna(other)] V }",
           "enum E { #[vorna = \"x\"] #[vorna(other)] V }",
           "enum E { #[vorna(untagged = \"x\", skip)] #[vorna(other)] V }",
           "enum E { #[vorna(\"x\", skip)] #[vorna(other)] V }",
       }) {
    auto sets = read_attr_sets(source);
    // Exactly one error shows that the walk did not go on to report anything from the rest of the
    // broken list.
    EXPECT_EQ(sets->errors.size(), 1u) << source;
    const attr::Variant& v = sets->variants.at(0);
    // `other` stands only in the second attribute, so it proves that reading resumed there.
    EXPECT_TRUE(v.other()) << source;
    // Matters for the rows with `skip` after the faulty item: had the rest of the list been read,
    // the flag would be set.
    EXPECT_FALSE(v.skip_serializing()) << source;
  }
}

TEST(VariantAttrs, BracketAndBraceListsAreRead) {
  auto sets = read_attr_sets(
      "enum E { #[vorna[rename = \"a\"]] #[vorna{other}] V }");
  EXPECT_TRUE(sets->errors.empty());
  // The delimiter of the list makes no difference: the square brackets and the braces are read
  // just as parentheses are.
  EXPECT_EQ(sets->variants.at(0).name().serialize_name().value, "a");
  EXPECT_TRUE(sets->variants.at(0).other());
}

// The names of a variant after `rename_by_rules`: serialize, deserialize
// and the accepted names.
struct NameCase {
  const char* source;
  // The serialize rule comes first, then the deserialize rule; the two can differ, as in the last
  // case of the table.
  attr::RenameAllRules rules;
  const char* ser;
  const char* de;
  // The accepted names in the form `names_text` prints, separated by blanks. The deserialize name
  // is among them.
  const char* aliases;
};

TEST(VariantAttrs, NamesAfterRenameRules) {
  const attr::RenameAllRules none{};
  const attr::RenameAllRules snake{RenameRule::SnakeCase,
                                   RenameRule::SnakeCase};
  // A rule changes only a name that was not given explicitly: under the snake rules `BadRequest`
  // becomes `bad_request`, but `rename = "a"` stays `a`. This is decided per side, so
  // `rename(serialize = "s")` leaves the deserialize name to the rule. Aliases are kept as
  // written. A repeated deserialize name does not replace the first but is still accepted, which
  // gives `a b`, and equal names are listed once: `z`, `z` and `V` on a variant `V` give `V z`. A
  // raw `r#Type` is named `Type`.
  const NameCase cases[] = {
      {"enum E { V }", none, "V", "V", "V"},
      {"enum E { r#Type }", none, "Type", "Type", "Type"},
      {"enum E { #[vorna(rename = \"a\")] BadRequest }", snake, "a", "a", "a"},
      {"enum E { #[vorna(alias = \"legacy\")] BadRequest }", snake,
       "bad_request", "bad_request", "bad_request legacy"},
      {"enum E { #[vorna(rename(deserialize = \"a\", deserialize = \"b\"))]"
       " BadRequest }",
       snake, "bad_request", "a", "a b"},
      {"enum E { #[vorna(rename(serialize = \"s\"))] BadRequest }", snake, "s",
       "bad_request", "bad_request"},
      {"enum E { #[vorna(rename = \"a\")] #[vorna(rename = \"b\")] V }", none,
       "a", "a", "a b"},
      {"enum E { #[vorna(alias = \"z\", alias = \"z\", alias = \"V\")] V }",
       none, "V", "V", "V z"},
      {"enum E { BadRequest }",
       attr::RenameAllRules{RenameRule::KebabCase, RenameRule::None},
       "bad-request", "BadRequest", "BadRequest"},
  };
  for (const NameCase& c : cases) {
    auto sets = read_attr_sets(c.source);
    // The reference is not const because the renaming changes the variant; each case reads its
    // source anew, so no rule carries over to the next.
    attr::Variant& v = sets->variants.at(0);
    // Has to run before the names are read, since the deserialize name and the accepted names also
    // depend on the rule.
    v.rename_by_rules(c.rules);
    EXPECT_EQ(v.name().serialize_name().value, c.ser) << c.source;
    EXPECT_EQ(v.name().deserialize_name().value, c.de) << c.source;
    EXPECT_EQ(names_text(v.aliases()), c.aliases) << c.source;
  }
}

TEST(VariantAttrs, RenameMarksBothSidesAsGiven) {
  // `W` has no attribute and serves as the contrast: its names exist too, but are not marked as
  // given.
  auto sets = read_attr_sets("enum E { #[vorna(rename = \"a\")] V, W }");
  EXPECT_TRUE(sets->variants[0].name().serialize_renamed());
  EXPECT_TRUE(sets->variants[0].name().deserialize_renamed());
  EXPECT_FALSE(sets->variants[1].name().serialize_renamed());
  EXPECT_FALSE(sets->variants[1].name().deserialize_renamed());
  // The name keeps the span of its literal.
  EXPECT_EQ(sets->source.covered(sets->variants[0].name().serialize_name().span),
            "\"a\"");
}

TEST(VariantAttrs, SettingsReadBack) {
  // Each variant covers one group of settings: `A` the forms that fill both sides, `B` one-sided
  // forms, `C` and `D` the two forms of `borrow`, and `F` the defaults.
  auto sets = read_attr_sets(
      "enum E {"
      "  #[vorna(skip, other, untagged, bound = \"\","
      "          rename_all(serialize = \"UPPERCASE\"), with = \"m\")] A,"
      "  #[vorna(skip_deserializing, bound(serialize = \"T: S\"),"
      "          serialize_with = \"f\", rename_all = \"camelCase\")] B,"
      "  #[vorna(borrow = \"'b + 'a\")] C(&'a &'b str),"
      "  #[vorna(borrow)] D(&'a str),"
      "  F,"
      "}");
  // A fatal check, since the reads below make sense only if the item was accepted. Comparing with
  // an empty vector lets gtest print the errors if there are some.
  ASSERT_EQ(sets->errors, std::vector<ReportedError>{});
  const attr::Variant& a = sets->variants[0];
  EXPECT_TRUE(a.skip_serializing());
  EXPECT_TRUE(a.skip_deserializing());
  EXPECT_TRUE(a.other());
  EXPECT_TRUE(a.untagged());
  // A null pointer means that no bound was given, while `bound = ""` gives a list that exists but
  // is empty. The fatal checks stop the test before a null is dereferenced.
  ASSERT_NE(a.ser_bound(), nullptr);
  ASSERT_NE(a.de_bound(), nullptr);
  EXPECT_TRUE(a.ser_bound()->empty());
  EXPECT_TRUE(a.de_bound()->empty());
  // Only the serialize side was named, so the deserialize side stays at `None`.
  EXPECT_EQ(a.rename_all_rules(),
            (attr::RenameAllRules{RenameRule::UpperCase, RenameRule::None}));
  // `with` names a module, and each side appends its own function: `m` becomes `m::serialize` and
  // `m::deserialize`.
  EXPECT_EQ(path_text_or_dash(a.serialize_with()), "m::serialize");
  EXPECT_EQ(path_text_or_dash(a.deserialize_with()), "m::deserialize");
  // The added segment carries the literal's span, like the rest.
  EXPECT_EQ(sets->source.covered(
                a.serialize_with()->path.segments.back().ident.span),
            "\"m\"");

  const attr::Variant& b = sets->variants[1];
  EXPECT_FALSE(b.skip_serializing());
  EXPECT_TRUE(b.skip_deserializing());
  ASSERT_NE(b.ser_bound(), nullptr);
  // The single predicate is `T: S`. The deserialize bound is null, not empty, because the pair
  // form left that side out.
  EXPECT_EQ(b.ser_bound()->size(), 1u);
  EXPECT_EQ(b.de_bound(), nullptr);
  EXPECT_EQ(path_text_or_dash(b.serialize_with()), "f");
  // The dash stands for a null pointer: `serialize_with` sets nothing on the deserialize side.
  EXPECT_EQ(path_text_or_dash(b.deserialize_with()), "-");
  EXPECT_EQ(b.rename_all_rules(),
            (attr::RenameAllRules{RenameRule::CamelCase, RenameRule::CamelCase}));

  const attr::BorrowAttribute* c = sets->variants[2].borrow();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->lifetimes.has_value());
  // The attribute lists `'b` before `'a`, but the lifetimes are kept in a sorted set.
  EXPECT_EQ(lifetimes_text(*c->lifetimes), "'a 'b");
  EXPECT_EQ(sets->source.covered(c->path.segments[0].ident.span), "borrow");
  const attr::BorrowAttribute* d = sets->variants[3].borrow();
  ASSERT_NE(d, nullptr);
  // A bare `borrow` is present but has no lifetime list, which differs both from a variant without
  // the attribute and from one with named lifetimes.
  EXPECT_FALSE(d->lifetimes.has_value());

  // Without an attribute the flags are false, the optional settings are null and the rename rules
  // equal the default value.
  const attr::Variant& f = sets->variants[4];
  EXPECT_FALSE(f.skip_serializing() || f.skip_deserializing() || f.other() ||
               f.untagged());
  EXPECT_EQ(f.ser_bound(), nullptr);
  EXPECT_EQ(f.de_bound(), nullptr);
  EXPECT_EQ(f.serialize_with(), nullptr);
  EXPECT_EQ(f.deserialize_with(), nullptr);
  EXPECT_EQ(f.borrow(), nullptr);
  EXPECT_EQ(f.rename_all_rules(), attr::RenameAllRules{});
}

TEST(VariantAttrs, FirstSettingWins) {
  // Both attributes repeat a setting, once through another keyword that fills the same side and
  // once through the same keyword. Here only the values kept are checked, not the errors.
  auto sets = read_attr_sets(
      "enum E { #[vorna(with = \"m\", serialize_with = \"f\")]"
      " #[vorna(rename_all = \"lowercase\", rename_all = \"UPPERCASE\")] V }");
  const attr::Variant& v = sets->variants[0];
  // `serialize_with = "f"` comes second and must not overwrite the path that `with` has already
  // stored.
  EXPECT_EQ(path_text_or_dash(v.serialize_with()), "m::serialize");
  // The first `rename_all` filled both sides, so neither may change to `UpperCase`.
  EXPECT_EQ(v.rename_all_rules(),
            (attr::RenameAllRules{RenameRule::LowerCase, RenameRule::LowerCase}));
}

}  // namespace
