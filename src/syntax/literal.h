// Literal tokens: reading their values, and writing literal text.
//
// A literal token keeps its exact source text (quotes, prefix and suffix
// included); these helpers read it and build it. Nothing here throws:
// readers return std::optional (nullopt for text that is not a well-formed
// literal of the kind asked for), so the caller chooses the error and span.
//
// The debug form of a string (debug_str) is what Rust's `{:?}` prints for a
// `str`: the value in double quotes with
//   - `"` and `\` escaped with a backslash, `'` kept as is;
//   - `\n`, `\r`, `\t` and `\0` written as those escapes;
//   - every other character that is not printable (control, format,
//     private-use and unassigned characters, and every separator but the
//     space) and every grapheme-extending (combining) character written as
//     `\u{hex}` in lower-case hex without leading zeros (the set of these
//     characters is taken from the Rust standard library);
//   - every other character, non-ASCII included, kept as is.
// Such text is itself a valid string literal with the same value, so
// string_literal writes the same text.
#ifndef VORNA_SYNTAX_LITERAL_H
#define VORNA_SYNTAX_LITERAL_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace syntax {

// The kinds of literal tokens.
enum class LiteralKind : uint8_t {
  Integer,
  Float,
  Char,
  Byte,
  Str,
  RawStr,
  ByteStr,
  RawByteStr,
  CStr,
  RawCStr,
};

// Why a literal's text could not be read, and where (a byte offset into the
// text that was read).
struct LiteralError {
  // A message in the compiler's words ("unknown character escape: `q`").
  std::string message;
  // Byte offset of the fault.
  size_t offset = 0;
};

// A literal token read into its parts.
struct LiteralValue {
  // Which kind of literal the text is.
  LiteralKind kind = LiteralKind::Integer;
  // Str, RawStr, Char: the value as UTF-8. ByteStr, RawByteStr, Byte, CStr,
  // RawCStr: the bytes (a C string without its terminating NUL). Integer,
  // Float: the number as written, without the suffix (prefix such as `0x`
  // and underscores kept).
  std::string value;
  // The suffix written right after the literal, empty when none.
  std::string suffix;
};

// Reads `text`, which must be exactly one literal token (suffix included),
// resolving every escape. On failure returns nullopt and fills `*error` when
// given. A CR LF pair inside a quoted literal reads as LF (the compiler
// normalises line ends before lexing); a lone CR is an error.
std::optional<LiteralValue> read_literal(std::string_view text,
                                         LiteralError* error = nullptr);

// Where a literal that starts at byte `pos` of `text` ends.
struct LiteralScan {
  // Bytes from `pos` to the end of the literal's suffix; 0 on error.
  size_t length = 0;
  // Set when the literal has no end (unterminated quote, bad raw-string
  // delimiter); its offset is into `text`.
  std::optional<LiteralError> error;
};

// Finds the extent of the literal starting at `pos`: a number (an ASCII
// digit), a character (`'`), or a string of any kind (`"`, `r"`, `r#`, `b'`,
// `b"`, `br"`, `br#`, `c"`, `cr"`, `cr#`). Contents are not checked: that is
// read_literal's job. For the lexer; any other start gives an error.
LiteralScan scan_literal(std::string_view text, size_t pos);

// True when `text` is a string literal, plain or raw, with or without a
// suffix (not a byte string, C string, character or number).
bool is_string_literal(std::string_view text);

// The suffix of a literal token's text; empty when there is none or when
// the text is not a well-formed literal.
std::string literal_suffix(std::string_view text);

// The value and suffix of a string or byte string literal.
struct StringLiteral {
  // The value with every escape resolved (UTF-8 for a string, raw bytes for
  // a byte string).
  std::string value;
  // The suffix, empty when none.
  std::string suffix;
};

// The value of a plain or raw string literal; nullopt for any other text.
std::optional<StringLiteral> string_literal_value(std::string_view text);

// The bytes of a plain or raw byte string literal; nullopt for any other
// text.
std::optional<StringLiteral> byte_string_value(std::string_view text);

// A plain string literal whose value is exactly `value`, escaped as
// debug_str does. Bytes of `value` that are not valid UTF-8 cannot be held
// by a string literal: each is written as U+FFFD.
std::string string_literal(std::string_view value);

// A plain byte string literal `b"..."` whose value is exactly `bytes`:
// `\n \r \t \\ \' \"` escaped, other printable ASCII kept, every other byte
// as `\xNN` in lower-case hex.
std::string byte_string_literal(std::string_view bytes);

// An unsuffixed integer literal ("42").
std::string integer_literal(uint64_t value);
// A `u32` literal ("42u32").
std::string u32_literal(uint32_t value);
// A `usize` literal ("42usize").
std::string usize_literal(uint64_t value);

// The debug form of a string (see the rule at the top of this file).
// Invalid UTF-8 bytes are written as U+FFFD.
std::string debug_str(std::string_view value);

// Appends the debug escape of one character: as debug_str does, plus `'` as
// `\'` when `escape_single_quote` (which the compiler uses for the text of
// doc comments).
void append_char_escape(std::string& out, char32_t c, bool escape_single_quote);

}  // namespace syntax

#endif  // VORNA_SYNTAX_LITERAL_H
