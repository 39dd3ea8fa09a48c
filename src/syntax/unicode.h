// Character properties and UTF-8 coding used by the lexer and the literal
// helpers. Tables come from tools/gen_unicode_tables.py.
#ifndef VORNA_SYNTAX_UNICODE_H
#define VORNA_SYNTAX_UNICODE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace syntax::unicode {

// One decoded UTF-8 character.
struct Decoded {
  // The code point; meaningless when `length` is 0.
  char32_t code_point = 0;
  // Bytes taken by the character; 0 when the bytes are not valid UTF-8
  // (overlong forms, surrogates and values past U+10FFFF are invalid).
  size_t length = 0;
};

// Decodes the character starting at byte `pos` of `text` (`pos` < size).
Decoded decode_utf8(std::string_view text, size_t pos);

// Bytes of the character at `pos` (at least 1, so scans always advance).
inline size_t char_length(std::string_view text, size_t pos) {
  size_t length = decode_utf8(text, pos).length;
  return length == 0 ? 1 : length;
}

// The byte at `i`, or NUL past the end (so lookahead needs no bounds check).
inline char byte_at(std::string_view text, size_t i) {
  return i < text.size() ? text[i] : '\0';
}

// True for `0` to `9`.
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// True when all of `text` is valid UTF-8.
bool is_valid_utf8(std::string_view text);

// Appends the UTF-8 encoding of a code point (a surrogate or a value past
// U+10FFFF is written as U+FFFD).
void append_utf8(std::string& out, char32_t code_point);

// Unicode XID_Start: may begin an identifier (`_` also may, but is not in it).
bool is_xid_start(char32_t c);
// Unicode XID_Continue: may follow the first character of an identifier.
bool is_xid_continue(char32_t c);
// True for XID_Start or `_`: what may begin an identifier or a suffix.
inline bool is_ident_start(char32_t c) { return c == '_' || is_xid_start(c); }

// Pattern_White_Space: the characters the lexer skips between tokens.
bool is_whitespace(char32_t c);

// True for the characters the debug form writes as `\u{hex}`: those that
// are not printable (control, format, surrogate, private-use and unassigned
// characters, and separators other than the space) and the grapheme
// extenders (combining marks). The table is the Rust standard library's.
bool is_debug_escaped(char32_t c);

// Byte length of the identifier that starts at `pos` of `text` (XID_Start
// or `_`, then XID_Continue characters); 0 when none starts there.
size_t ident_length(std::string_view text, size_t pos);

// A character as error messages show it: printable ASCII as is, `\n`, `\r`
// and `\t`, anything else as `\u{hex}`.
std::string message_form(char32_t c);

// Appends `\u{hex}` for a code point, in lower-case hex without leading zeros.
void append_unicode_escape(std::string& out, char32_t code_point);

}  // namespace syntax::unicode

#endif  // VORNA_SYNTAX_UNICODE_H
