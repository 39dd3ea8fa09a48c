// The keywords of the `vorna` attribute: the attribute's own name and every
// word that may stand inside `#[vorna(...)]`.
#ifndef VORNA_INTERNALS_SYMBOL_H
#define VORNA_INTERNALS_SYMBOL_H

#include <string>
#include <string_view>

#include "syntax/ast.h"

namespace internals::symbol {

// One attribute keyword, exactly as written in source.
struct Symbol {
  // The keyword's text.
  std::string_view text;

  // The text, for building messages ("duplicate vorna attribute `rename`").
  std::string to_string() const { return std::string(text); }
};

// True when `path` is the single identifier `symbol`: no leading `::`, one
// segment, no arguments, not raw (`r#rename` is not `rename`). `!=` follows.
bool operator==(const syntax::Path& path, Symbol symbol);

// True when the identifier is written exactly as the keyword (not raw).
bool operator==(const syntax::Ident& ident, Symbol symbol);

// The keyword constants, named after their text.
inline constexpr Symbol VORNA{"vorna"};
inline constexpr Symbol RENAME{"rename"};
inline constexpr Symbol ALIAS{"alias"};
inline constexpr Symbol DEFAULT{"default"};
inline constexpr Symbol SKIP_SERIALIZING{"skip_serializing"};
inline constexpr Symbol SKIP_DESERIALIZING{"skip_deserializing"};
inline constexpr Symbol SKIP{"skip"};
inline constexpr Symbol SKIP_SERIALIZING_IF{"skip_serializing_if"};
inline constexpr Symbol SERIALIZE_WITH{"serialize_with"};
inline constexpr Symbol DESERIALIZE_WITH{"deserialize_with"};
inline constexpr Symbol WITH{"with"};
inline constexpr Symbol BOUND{"bound"};
inline constexpr Symbol BORROW{"borrow"};
inline constexpr Symbol GETTER{"getter"};
inline constexpr Symbol FLATTEN{"flatten"};
inline constexpr Symbol RENAME_ALL{"rename_all"};
inline constexpr Symbol OTHER{"other"};
inline constexpr Symbol UNTAGGED{"untagged"};
inline constexpr Symbol REPR{"repr"};
inline constexpr Symbol NON_EXHAUSTIVE{"non_exhaustive"};
inline constexpr Symbol RENAME_ALL_FIELDS{"rename_all_fields"};
inline constexpr Symbol TRANSPARENT{"transparent"};
inline constexpr Symbol DENY_UNKNOWN_FIELDS{"deny_unknown_fields"};
inline constexpr Symbol TAG{"tag"};
inline constexpr Symbol CONTENT{"content"};
inline constexpr Symbol FROM{"from"};
inline constexpr Symbol TRY_FROM{"try_from"};
inline constexpr Symbol INTO{"into"};
inline constexpr Symbol REMOTE{"remote"};
inline constexpr Symbol FIELD_IDENTIFIER{"field_identifier"};
inline constexpr Symbol VARIANT_IDENTIFIER{"variant_identifier"};
inline constexpr Symbol CRATE{"crate"};
inline constexpr Symbol EXPECTING{"expecting"};
inline constexpr Symbol SERIALIZE{"serialize"};
inline constexpr Symbol DESERIALIZE{"deserialize"};

}  // namespace internals::symbol

#endif  // VORNA_INTERNALS_SYMBOL_H
