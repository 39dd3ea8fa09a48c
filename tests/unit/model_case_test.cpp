// Rename rules: the rule names, the conversions of variant and field names,
// the unknown-rule message and the per-side combination of rule pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/case.h"

namespace {

using internals::attr::RenameAllRules;
using internals::case_::RenameRule;
namespace case_ = internals::case_;

// The eight rules in table order, then None.
const std::vector<RenameRule> kRules = {
    RenameRule::LowerCase,          RenameRule::UpperCase,
    RenameRule::PascalCase,         RenameRule::CamelCase,
    RenameRule::SnakeCase,          RenameRule::ScreamingSnakeCase,
    RenameRule::KebabCase,          RenameRule::ScreamingKebabCase,
};

// One input and its result under every rule, in the order of kRules.
struct Conversion {
  std::string input;
  std::string none;
  std::vector<std::string> results;
};

TEST(RenameRuleTest, VariantNames) {
  const std::vector<Conversion> cases = {
      {"XMLParser",
       "XMLParser",
       {"xmlparser", "XMLPARSER", "XMLParser", "xMLParser", "x_m_l_parser",
        "X_M_L_PARSER", "x-m-l-parser", "X-M-L-PARSER"}},
      {"VariantName",
       "VariantName",
       {"variantname", "VARIANTNAME", "VariantName", "variantName",
        "variant_name", "VARIANT_NAME", "variant-name", "VARIANT-NAME"}},
      {"Foo_Bar",
       "Foo_Bar",
       {"foo_bar", "FOO_BAR", "Foo_Bar", "foo_Bar", "foo__bar", "FOO__BAR",
        "foo--bar", "FOO--BAR"}},
      // A Unicode uppercase letter starts a word but is not lower-cased;
      // the first character outside ASCII is kept by camelCase.
      {"FooÉ",
       "FooÉ",
       {"fooÉ", "FOOÉ", "FooÉ", "fooÉ", "foo_É", "FOO_É", "foo-É", "FOO-É"}},
      {"Éa",
       "Éa",
       {"Éa", "ÉA", "Éa", "Éa", "Éa", "ÉA", "Éa", "ÉA"}},
      // Other_Uppercase (a circled capital) also starts a word.
      {"AⒷc",
       "AⒷc",
       {"aⒷc", "AⒷC", "AⒷc", "aⒷc", "a_Ⓑc", "A_ⒷC", "a-Ⓑc", "A-ⒷC"}},
      {"", "", {"", "", "", "", "", "", "", ""}},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(case_::apply_to_variant(RenameRule::None, c.input), c.none);
    for (size_t i = 0; i < kRules.size(); ++i) {
      EXPECT_EQ(case_::apply_to_variant(kRules[i], c.input), c.results[i])
          << "rule " << case_::RENAME_RULES[i].name;
    }
  }
}

TEST(RenameRuleTest, FieldNames) {
  const std::vector<Conversion> cases = {
      {"field_name",
       "field_name",
       {"field_name", "FIELD_NAME", "FieldName", "fieldName", "field_name",
        "FIELD_NAME", "field-name", "FIELD-NAME"}},
      {"level_2_cache",
       "level_2_cache",
       {"level_2_cache", "LEVEL_2_CACHE", "Level2Cache", "level2Cache",
        "level_2_cache", "LEVEL_2_CACHE", "level-2-cache", "LEVEL-2-CACHE"}},
      {"_private",
       "_private",
       {"_private", "_PRIVATE", "Private", "private", "_private", "_PRIVATE",
        "-private", "-PRIVATE"}},
      // Capitals are left alone by the rules that do not change case.
      {"myField",
       "myField",
       {"myField", "MYFIELD", "MyField", "myField", "myField", "MYFIELD",
        "myField", "MYFIELD"}},
      // Only underscores: Pascal and camel case give the empty name.
      {"__", "__", {"__", "__", "", "", "__", "__", "--", "--"}},
      {"é_x",
       "é_x",
       {"é_x", "é_X", "éX", "éX", "é_x", "é_X", "é-x", "é-X"}},
      // A position of an unnamed field is left unchanged by every rule.
      {"0", "0", {"0", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(case_::apply_to_field(RenameRule::None, c.input), c.none);
    for (size_t i = 0; i < kRules.size(); ++i) {
      EXPECT_EQ(case_::apply_to_field(kRules[i], c.input), c.results[i])
          << "rule " << case_::RENAME_RULES[i].name;
    }
  }
}

TEST(RenameRuleTest, FromStrMatchesExactly) {
  ASSERT_EQ(case_::RENAME_RULES.size(), kRules.size());
  for (size_t i = 0; i < kRules.size(); ++i) {
    auto parsed = case_::from_str(case_::RENAME_RULES[i].name);
    ASSERT_FALSE(parsed.error.has_value());
    EXPECT_EQ(parsed.rule, kRules[i]);
  }
  for (const char* unknown : {"Lowercase", "snake-case", "", "none",
                              "lowercase "}) {
    auto parsed = case_::from_str(unknown);
    ASSERT_TRUE(parsed.error.has_value()) << unknown;
    EXPECT_EQ(parsed.error->unknown, unknown);
  }
}

TEST(RenameRuleTest, UnknownRuleMessageQuotesLikeDebug) {
  const std::string expected_tail =
      "`, expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", "
      "\"camelCase\", \"snake_case\", \"SCREAMING_SNAKE_CASE\", "
      "\"kebab-case\", \"SCREAMING-KEBAB-CASE\"";
  EXPECT_EQ(case_::ParseError{"snake"}.to_string(),
            "unknown rename rule `rename_all = \"snake\"" + expected_tail);
  EXPECT_EQ(case_::ParseError{"a\"b\\c\n"}.to_string(),
            "unknown rename rule `rename_all = \"a\\\"b\\\\c\\n\"" +
                expected_tail);
}

TEST(RenameRuleTest, OrCombinesEachSideOnItsOwn) {
  EXPECT_EQ(case_::or_(RenameRule::None, RenameRule::KebabCase),
            RenameRule::KebabCase);
  EXPECT_EQ(case_::or_(RenameRule::LowerCase, RenameRule::KebabCase),
            RenameRule::LowerCase);
  RenameAllRules first{RenameRule::None, RenameRule::SnakeCase};
  RenameAllRules second{RenameRule::KebabCase, RenameRule::LowerCase};
  EXPECT_EQ(first.or_(second),
            (RenameAllRules{RenameRule::KebabCase, RenameRule::SnakeCase}));
  EXPECT_EQ(RenameAllRules{}.or_(RenameAllRules{}), RenameAllRules{});
}

TEST(RenameRuleTest, UppercaseProperty) {
  for (char32_t c : {U'A', U'Z', U'É', U'Ω', U'Ⅻ', U'Ⓑ', U'𝐀'}) {
    EXPECT_TRUE(case_::is_uppercase(c)) << static_cast<uint32_t>(c);
  }
  for (char32_t c : {U'a', U'@', U'[', U'0', U'_', U'é', U'ⓑ', U'ǅ', U'中'}) {
    EXPECT_FALSE(case_::is_uppercase(c)) << static_cast<uint32_t>(c);
  }
}

}  // namespace
