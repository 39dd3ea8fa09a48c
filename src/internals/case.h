// The case conventions of `rename_all` and `rename_all_fields`, with their
// exact conversions of variant and field names.
//
// The namespace is `case_` because `case` is a keyword.
#ifndef VORNA_INTERNALS_CASE_H
#define VORNA_INTERNALS_CASE_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/containers.h"

namespace internals::case_ {

// A case convention, or none.
enum class RenameRule : uint8_t {
  // No conversion.
  None,
  // "lowercase".
  LowerCase,
  // "UPPERCASE".
  UpperCase,
  // "PascalCase".
  PascalCase,
  // "camelCase".
  CamelCase,
  // "snake_case".
  SnakeCase,
  // "SCREAMING_SNAKE_CASE".
  ScreamingSnakeCase,
  // "kebab-case".
  KebabCase,
  // "SCREAMING-KEBAB-CASE".
  ScreamingKebabCase,
};

// One row of the rule table: the name written in the attribute, the rule.
struct RuleName {
  // The text of the rule in `rename_all = "..."`.
  std::string_view name;
  // The rule it selects.
  RenameRule rule;
};

// Every rule with its name, in the order of the rule values; serves the
// lookup and the list in the unknown-rule message.
inline constexpr std::array<RuleName, 8> RENAME_RULES{{
    {"lowercase", RenameRule::LowerCase},
    {"UPPERCASE", RenameRule::UpperCase},
    {"PascalCase", RenameRule::PascalCase},
    {"camelCase", RenameRule::CamelCase},
    {"snake_case", RenameRule::SnakeCase},
    {"SCREAMING_SNAKE_CASE", RenameRule::ScreamingSnakeCase},
    {"kebab-case", RenameRule::KebabCase},
    {"SCREAMING-KEBAB-CASE", RenameRule::ScreamingKebabCase},
}};

// A rule name that matched no row of RENAME_RULES.
struct ParseError {
  // The text as written in the attribute.
  std::string unknown;

  // The message: "unknown rename rule `rename_all = \"..\"`, expected one
  // of \"lowercase\", ..." (the `rename_all` wording also serves
  // `rename_all_fields`).
  std::string to_string() const;
};

// The outcome of `from_str`: the rule, or the error.
struct RuleOrError {
  // The rule, when there is no error.
  RenameRule rule = RenameRule::None;
  // The error, when no rule has that name.
  syntax::Opt<ParseError> error;
};

// The rule named exactly (case-sensitively) `text`, or the error.
RuleOrError from_str(std::string_view text);

// Converts a variant name, written in PascalCase, by `rule`.
std::string apply_to_variant(RenameRule rule, std::string_view variant);

// Converts a field name, written in snake_case, by `rule`.
std::string apply_to_field(RenameRule rule, std::string_view field);

// `rule` unless it is None, else `other`.
inline RenameRule or_(RenameRule rule, RenameRule other) {
  return rule != RenameRule::None ? rule : other;
}

// True for a character with the Unicode Uppercase property (letters of
// category Lu and the few other uppercase characters); starts a word in the
// snake-case conversion of variant names.
bool is_uppercase(char32_t c);

}  // namespace internals::case_

namespace internals::attr {

// The rename rule of each side, as `rename_all` or `rename_all_fields` gives
// it; a plain copyable pair.
struct RenameAllRules {
  // Applied to serialize names.
  case_::RenameRule serialize = case_::RenameRule::None;
  // Applied to deserialize names.
  case_::RenameRule deserialize = case_::RenameRule::None;

  // Per side: this pair's rule unless it is None, else `other`'s.
  RenameAllRules or_(RenameAllRules other) const {
    return RenameAllRules{case_::or_(serialize, other.serialize),
                          case_::or_(deserialize, other.deserialize)};
  }

  friend bool operator==(RenameAllRules, RenameAllRules) = default;
};

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_CASE_H
