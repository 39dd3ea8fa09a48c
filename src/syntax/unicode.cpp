/*
 * Decodes and encodes UTF-8 and tests which class a code point belongs to. decode_utf8 is the
 * base: validation and identifier scanning step through the text by the length it returns and stop
 * at a length of 0. The identifier and debug-escape tests answer ASCII by direct comparison and
 * search sorted range tables for the rest. No function keeps state between calls, so they can be
 * called in any order.
 */
#include "syntax/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace syntax::unicode {
namespace {

// An inclusive range of code points.
struct CodeRange {
  uint32_t lo;
  uint32_t hi;
};

#include "syntax/unicode_tables.inc"

// True when `c` falls in one of the sorted ranges of `table`.
template <size_t N>
bool in_table(const CodeRange (&table)[N], char32_t c) {
  const CodeRange* end = table + N;
  // First range whose upper bound is not below `c`.
  const CodeRange* it = std::lower_bound(
      table, end, c,
      [](const CodeRange& r, char32_t value) { return r.hi < value; });
  // The search needs sorted, non-overlapping ranges. With ranges 10-20 and 30-40, 25 lands on
  // 30-40 and the lower bound rejects it.
  return it != end && it->lo <= c;
}

}  // namespace

Decoded decode_utf8(std::string_view text, size_t pos) {
  if (pos >= text.size()) return {};
  // char may be signed, so bytes are read as unsigned; otherwise a lead byte such as 0xC3 could be
  // negative and pass as ASCII.
  const auto byte = [&](size_t i) -> uint8_t {
    return static_cast<uint8_t>(text[pos + i]);
  };
  uint8_t b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};
  size_t length = 0;
  char32_t cp = 0;
  // Smallest code point that needs this many bytes; a lower result is an overlong form.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a character.
    return {};
  }
  if (text.size() - pos < length) return {};
  for (size_t i = 1; i < length; ++i) {
    uint8_t b = byte(i);
    if ((b & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

bool is_valid_utf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<uint8_t>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    Decoded d = decode_utf8(text, pos);
    if (d.length == 0) return false;
    pos += d.length;
  }
  return true;
}

void append_utf8(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool is_xid_start(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return in_table(kXidStart, c);
}

bool is_xid_continue(char32_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_';
  }
  return in_table(kXidContinue, c);
}

bool is_whitespace(char32_t c) {
  switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0x200E:
    case 0x200F:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

bool is_debug_escaped(char32_t c) {
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  return in_table(kDebugEscaped, c);
}

size_t ident_length(std::string_view text, size_t pos) {
  Decoded first = decode_utf8(text, pos);
  if (first.length == 0 || !is_ident_start(first.code_point)) return 0;
  size_t end = pos + first.length;
  while (end < text.size()) {
    Decoded next = decode_utf8(text, end);
    // Malformed bytes end the identifier instead of rejecting what was already scanned.
    if (next.length == 0 || !is_xid_continue(next.code_point)) break;
    end += next.length;
  }
  return end - pos;
}

std::string message_form(char32_t c) {
  std::string out;
  if (c >= 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
  } else if (c == '\n') {
    out = "\\n";
  } else if (c == '\r') {
    out = "\\r";
  } else if (c == '\t') {
    out = "\\t";
  } else {
    append_unicode_escape(out, c);
  }
  return out;
}

void append_unicode_escape(std::string& out, char32_t cp) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u{";
  // Starts at the sixth hex digit, enough for 0x10FFFF. Skipping zeros stops at shift 0, so code
  // point 0 still prints one digit; 0xE9 prints as e9.
  int shift = 20;
  while (shift > 0 && ((cp >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 0xF]);
  out.push_back('}');
}

}  // namespace syntax::unicode
