#include "internals/case.h"

#include <algorithm>
#include <iterator>

#include "syntax/literal.h"
#include "syntax/unicode.h"

namespace internals::case_ {

namespace {

// One range of characters with the Uppercase property.
struct CharRange {
  // First character of the range.
  char32_t first;
  // Last character of the range, included.
  char32_t last;
};

// Sorted, non-overlapping ranges of the Uppercase property.
constexpr CharRange kUppercase[] = {
#include "internals/case_tables.inc"
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// ASCII case changes touch only bytes below 0x80, so they work on UTF-8 text
// byte by byte without disturbing other characters.
std::string to_ascii_lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ascii_lower);
  return out;
}

std::string to_ascii_upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ascii_upper);
  return out;
}

std::string replace_underscores(std::string text) {
  std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

// Lower-cases the first character when it is an ASCII letter; a first
// character outside ASCII is left as it is.
std::string lower_first(std::string text) {
  if (!text.empty()) text[0] = ascii_lower(text[0]);
  return text;
}

// `_` before every uppercase character but the first, each character ASCII
// lower-cased.
std::string variant_snake_case(std::string_view variant) {
  std::string out;
  size_t pos = 0;
  while (pos < variant.size()) {
    syntax::unicode::Decoded decoded =
        syntax::unicode::decode_utf8(variant, pos);
    // Invalid bytes cannot come from an identifier; copy them one by one.
    size_t length = decoded.length == 0 ? 1 : decoded.length;
    if (pos > 0 && decoded.length != 0 && is_uppercase(decoded.code_point)) {
      out.push_back('_');
    }
    for (size_t i = 0; i < length; ++i) {
      out.push_back(ascii_lower(variant[pos + i]));
    }
    pos += length;
  }
  return out;
}

// Drops each `_` and upper-cases the character after it and the first one.
std::string field_pascal_case(std::string_view field) {
  std::string out;
  bool capitalize = true;
  for (char c : field) {
    if (c == '_') {
      capitalize = true;
      continue;
    }
    // A non-ASCII lead byte clears the flag and stays as it is; its
    // continuation bytes follow unchanged, as the character would.
    out.push_back(capitalize ? ascii_upper(c) : c);
    capitalize = false;
  }
  return out;
}

}  // namespace

bool is_uppercase(char32_t c) {
  const CharRange* end = std::end(kUppercase);
  const CharRange* it = std::upper_bound(
      std::begin(kUppercase), end, c,
      [](char32_t value, const CharRange& range) { return value < range.first; });
  if (it == std::begin(kUppercase)) return false;
  --it;
  return c <= it->last;
}

std::string ParseError::to_string() const {
  std::string message = "unknown rename rule `rename_all = ";
  message += syntax::debug_str(unknown);
  message += "`, expected one of ";
  for (size_t i = 0; i < RENAME_RULES.size(); ++i) {
    if (i > 0) message += ", ";
    message += syntax::debug_str(RENAME_RULES[i].name);
  }
  return message;
}

RuleOrError from_str(std::string_view text) {
  for (const RuleName& row : RENAME_RULES) {
    if (row.name == text) return RuleOrError{row.rule, {}};
  }
  return RuleOrError{RenameRule::None, ParseError{std::string(text)}};
}

std::string apply_to_variant(RenameRule rule, std::string_view variant) {
  switch (rule) {
    case RenameRule::None:
    case RenameRule::PascalCase:
      return std::string(variant);
    case RenameRule::LowerCase:
      return to_ascii_lower(variant);
    case RenameRule::UpperCase:
      return to_ascii_upper(variant);
    case RenameRule::CamelCase:
      return lower_first(std::string(variant));
    case RenameRule::SnakeCase:
      return variant_snake_case(variant);
    case RenameRule::ScreamingSnakeCase:
      return to_ascii_upper(variant_snake_case(variant));
    case RenameRule::KebabCase:
      return replace_underscores(variant_snake_case(variant));
    case RenameRule::ScreamingKebabCase:
      return replace_underscores(to_ascii_upper(variant_snake_case(variant)));
  }
  return std::string(variant);
}

std::string apply_to_field(RenameRule rule, std::string_view field) {
  switch (rule) {
    case RenameRule::None:
    case RenameRule::LowerCase:
    case RenameRule::SnakeCase:
      return std::string(field);
    case RenameRule::UpperCase:
    case RenameRule::ScreamingSnakeCase:
      return to_ascii_upper(field);
    case RenameRule::PascalCase:
      return field_pascal_case(field);
    case RenameRule::CamelCase:
      return lower_first(field_pascal_case(field));
    case RenameRule::KebabCase:
      return replace_underscores(std::string(field));
    case RenameRule::ScreamingKebabCase:
      return replace_underscores(to_ascii_upper(field));
  }
  return std::string(field);
}

}  // namespace internals::case_
