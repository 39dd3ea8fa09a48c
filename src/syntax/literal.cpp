/*
 * Finds where a Rust literal ends, checks and decodes its contents, and writes values back as
 * literal text. Reading has two stages: `scan` picks a scanner from the first characters and fills
 * a Layout of byte offsets, then read_literal demands that the layout cover the whole text and
 * either checks the number or decodes the body under the Rules of its kind. scan_literal runs only
 * the first stage, so a bad escape or a wrong digit shows up only in read_literal. Failures travel
 * as a false return plus an optional LiteralError. The writers at the end share just the escaping
 * helpers and keep no state.
 */
#include "syntax/literal.h"

#include "syntax/unicode.h"

namespace syntax {
namespace {

// The value of a hex digit, or -1.
int hex_value(char c) {
  // Both cases are accepted, so `f` and `F` give 15. Callers test for a negative result to find
  // the end of the digits or a bad character.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point at `pos` (U+FFFD for an invalid byte).
char32_t code_point_at(std::string_view text, size_t pos) {
  unicode::Decoded d = unicode::decode_utf8(text, pos);
  return d.length == 0 ? char32_t{0xFFFD} : d.code_point;
}

// The positions of a literal's parts inside its text.
struct Layout {
  // The kind, from the prefix and quotes.
  LiteralKind kind = LiteralKind::Integer;
  // First byte of the contents (after the opening quote; the first digit of
  // a number).
  size_t body_begin = 0;
  // One past the last byte of the contents (the closing quote; the end of a
  // number's digits).
  size_t body_end = 0;
  // First byte of the suffix (after the closing quote and hashes).
  size_t suffix_begin = 0;
  // One past the end of the suffix: the end of the token.
  size_t end = 0;
  // Number: its base.
  int base = 10;
  // Number: a base prefix without any digit after it (`0x`).
  bool empty_digits = false;
  // Float: an `e` without digits after it.
  bool empty_exponent = false;
};

// Fills `error` (when given) and returns false.
bool fail(LiteralError* error, size_t offset, std::string message) {
  // The error is optional because is_string_literal and its neighbours only need to know whether
  // reading worked.
  if (error != nullptr) {
    error->message = std::move(message);
    error->offset = offset;
  }
  return false;
}

// Records that the literal's own text ends at `pos`, and takes the suffix
// after it.
void end_at(std::string_view text, size_t pos, Layout& layout) {
  // With no identifier at `pos` the suffix is empty and `end` equals `suffix_begin`. For `1u8` the
  // digits end at 1, so the suffix is [1, 3).
  layout.suffix_begin = pos;
  layout.end = pos + unicode::ident_length(text, pos);
}

// Scans a number starting at `pos` (an ASCII digit). Never fails: the
// faults it notes are reported by read_literal.
Layout scan_number(std::string_view text, size_t pos) {
  // The body includes a base prefix: for `0xFF` it is [0, 4), which is why check_number skips two
  // bytes before looking at digits. Kind and base start as a decimal integer and change only when
  // the text shows otherwise.
  Layout layout;
  layout.body_begin = pos;
  size_t p = pos;
  // Returns whether a real digit was seen; underscores are passed over but do not count, so `0x_`
  // has none. Without `hex`, every decimal digit is taken even in base 2 or 8: `0b12` is scanned
  // as one token and check_number then rejects the `2`.
  const auto eat_digits = [&](bool hex) {
    bool any = false;
    while (p < text.size()) {
      char c = text[p];
      if (c == '_') {
        ++p;
      } else if (hex ? hex_value(c) >= 0 : unicode::is_ascii_digit(c)) {
        any = true;
        ++p;
      } else {
        break;
      }
    }
    return any;
  };
  // Whatever identifier follows the digits becomes the suffix, known type name or not.
  const auto finish = [&]() {
    layout.body_end = p;
    end_at(text, p, layout);
    return layout;
  };

  if (text[p] == '0') {
    char next = unicode::byte_at(text, p + 1);
    // Only lower-case prefixes count. `0X1` falls to the last branch and becomes the integer `0`
    // with the suffix `X1`.
    if (next == 'b' || next == 'o' || next == 'x') {
      layout.base = next == 'b' ? 2 : next == 'o' ? 8 : 16;
      p += 2;
      if (!eat_digits(layout.base == 16)) {
        // Noted rather than reported, so that the token still gets a length; read_literal turns
        // the flag into an error.
        layout.empty_digits = true;
        return finish();
      }
    } else if (unicode::is_ascii_digit(next) || next == '_') {
      // A leading zero does not change the base: `0123` and `0_1` are decimal.
      ++p;
      eat_digits(false);
    } else if (next == '.' || next == 'e' || next == 'E') {
      // Only the zero is taken; the float tests below deal with the `.` or the `e`.
      ++p;
    } else {
      ++p;
      return finish();
    }
  } else {
    eat_digits(false);
  }

  // The sign is optional but a digit is not, so `1e+` and `1e_` both set `empty_exponent`.
  const auto eat_exponent = [&]() {
    ++p;  // The `e`.
    if (unicode::byte_at(text, p) == '+' || unicode::byte_at(text, p) == '-') ++p;
    layout.empty_exponent = !eat_digits(false);
  };
  char c = unicode::byte_at(text, p);
  // `1.` is a float, but `1..2`, `1.foo()` and `1._x` keep the integer.
  bool dot_starts_float =
      c == '.' && unicode::byte_at(text, p + 1) != '.' &&
      !(p + 1 < text.size() && unicode::is_ident_start(code_point_at(text, p + 1)));
  // A based number can get here too. `0x1.5` becomes a Float with base 16, which check_number
  // refuses, whereas in `0x1e5` the `e` was already eaten as a hex digit.
  if (dot_starts_float) {
    layout.kind = LiteralKind::Float;
    ++p;
    // An exponent after a dot needs a fraction digit first: `1.5e3` is a single float, while in
    // `1.e3` the `e` starts an identifier and the number ends before the dot.
    if (unicode::is_ascii_digit(unicode::byte_at(text, p))) {
      eat_digits(false);
      if (unicode::byte_at(text, p) == 'e' || unicode::byte_at(text, p) == 'E') eat_exponent();
    }
  } else if (c == 'e' || c == 'E') {
    layout.kind = LiteralKind::Float;
    eat_exponent();
  }
  // The kind follows the written digits and not the suffix: `1f32` has neither dot nor exponent,
  // so it is an Integer with the suffix `f32`.
  return finish();
}

// Scans a character or byte literal whose opening quote is at `quote`.
bool scan_char(std::string_view text, size_t start, size_t quote,
               Layout& layout, LiteralError* error) {
  // `start` is the first byte of the token, including a `b` prefix, and is where an unterminated
  // literal is reported. Empty or overlong contents still scan, so that read_contents can give the
  // more exact message.
  size_t p = quote + 1;
  layout.body_begin = p;
  const char* unterminated = layout.kind == LiteralKind::Byte
                                 ? "unterminated byte constant"
                                 : "unterminated character literal";
  // One character and the closing quote: the common case.
  if (p < text.size() && text[p] != '\\') {
    size_t length = unicode::char_length(text, p);
    if (unicode::byte_at(text, p + length) == '\'' && p + length < text.size()) {
      layout.body_end = p + length;
      end_at(text, layout.body_end + 1, layout);
      return true;
    }
  }
  // Reached for escapes, for `''` and for literals with several characters such as `'ab'`; each is
  // followed to its closing quote.
  while (p < text.size()) {
    char c = text[p];
    if (c == '\'') {
      layout.body_end = p;
      end_at(text, p + 1, layout);
      return true;
    }
    // A comment or a line end without a quote after it: unterminated.
    if (c == '/') break;
    if (c == '\n' && unicode::byte_at(text, p + 1) != '\'') break;
    // The character after a backslash is stepped over unseen, so the escaped quote in `'\''` does
    // not end the literal.
    if (c == '\\') {
      ++p;
      if (p >= text.size()) break;
    }
    p += unicode::char_length(text, p);
  }
  return fail(error, start, unterminated);
}

// Scans a quoted string whose opening quote is at `quote`.
bool scan_quoted(std::string_view text, size_t start, size_t quote,
                 Layout& layout, LiteralError* error) {
  // Walks bytes instead of characters, which is sound because in UTF-8 the bytes of a non-ASCII
  // character are all 0x80 or above and never equal a quote or backslash.
  size_t p = quote + 1;
  layout.body_begin = p;
  while (p < text.size()) {
    char c = text[p];
    if (c == '"') {
      layout.body_end = p;
      end_at(text, p + 1, layout);
      return true;
    }
    // Skipping two bytes keeps `\"` from closing the string and pairs up `\\`, so `"a\\"` ends at
    // its last quote. A backslash as the last byte moves `p` past the end, which stops the loop as
    // unterminated.
    p += c == '\\' ? 2 : 1;
  }
  const char* message = layout.kind == LiteralKind::ByteStr
                            ? "unterminated double quote byte string"
                        : layout.kind == LiteralKind::CStr
                            ? "unterminated C string"
                            : "unterminated double quote string";
  return fail(error, start, message);
}

// Scans a raw string whose first `#` or opening quote is at `delim`.
bool scan_raw(std::string_view text, size_t start, size_t delim, Layout& layout,
              LiteralError* error) {
  size_t p = delim;
  while (p < text.size() && text[p] == '#') ++p;
  size_t hashes = p - delim;
  if (p >= text.size()) return fail(error, start, "unterminated raw string");
  // The error points at the offending character, not at the start of the token as the other
  // failures here do.
  if (text[p] != '"') {
    return fail(error, p,
                "found invalid character; only `#` is allowed in raw string "
                "delimitation: " +
                    unicode::message_form(code_point_at(text, p)));
  }
  if (hashes > 255) {
    return fail(error, start,
                "too many `#` symbols: raw strings may be delimited by up to "
                "255 `#` symbols, but found " +
                    std::to_string(hashes));
  }
  // A quote ends the body only if as many `#` follow as were opened. In `r##"a"#b"##` the quote at
  // 5 has one and is content; the one at 8 has two, so the body is [4, 8) and the token ends at
  // 11. Without hashes the first quote closes.
  layout.body_begin = p + 1;
  for (size_t q = layout.body_begin; q < text.size(); ++q) {
    if (text[q] != '"') continue;
    size_t closing = 0;
    // Counting stops at `hashes`, so any further `#` is left outside the literal.
    while (closing < hashes && unicode::byte_at(text, q + 1 + closing) == '#' &&
           q + 1 + closing < text.size()) {
      ++closing;
    }
    if (closing != hashes) continue;
    layout.body_end = q;
    end_at(text, q + 1 + hashes, layout);
    return true;
  }
  return fail(error, start, "unterminated raw string");
}

// Finds the parts of the literal starting at `pos`.
bool scan(std::string_view text, size_t pos, Layout& layout,
          LiteralError* error) {
  // Dispatches on up to three leading characters. A prefix letter counts only together with the
  // quote or `#` after it, since `r`, `b` and `c` also start ordinary identifiers. The scanners
  // get both the token's start, for errors, and the position of the quote or first `#`.
  if (pos >= text.size()) return fail(error, pos, "expected a literal");
  char c0 = text[pos];
  char c1 = unicode::byte_at(text, pos + 1);
  char c2 = unicode::byte_at(text, pos + 2);
  const auto raw_start = [](char c) { return c == '"' || c == '#'; };
  if (unicode::is_ascii_digit(c0)) {
    layout = scan_number(text, pos);
    return true;
  }
  if (c0 == '\'') {
    layout.kind = LiteralKind::Char;
    return scan_char(text, pos, pos, layout, error);
  }
  if (c0 == '"') {
    layout.kind = LiteralKind::Str;
    return scan_quoted(text, pos, pos, layout, error);
  }
  if (c0 == 'r' && raw_start(c1)) {
    layout.kind = LiteralKind::RawStr;
    return scan_raw(text, pos, pos + 1, layout, error);
  }
  if (c0 == 'b' && c1 == '\'') {
    layout.kind = LiteralKind::Byte;
    return scan_char(text, pos, pos + 1, layout, error);
  }
  if ((c0 == 'b' || c0 == 'c') && c1 == '"') {
    layout.kind = c0 == 'b' ? LiteralKind::ByteStr : LiteralKind::CStr;
    return scan_quoted(text, pos, pos + 1, layout, error);
  }
  if ((c0 == 'b' || c0 == 'c') && c1 == 'r' && raw_start(c2)) {
    layout.kind = c0 == 'b' ? LiteralKind::RawByteStr : LiteralKind::RawCStr;
    return scan_raw(text, pos, pos + 2, layout, error);
  }
  // Words such as `true` and a leading minus sign end here: `-1` is not one literal.
  return fail(error, pos, "expected a literal");
}

// How the contents of a quoted literal are read.
struct Rules {
  // A character or byte literal: exactly one unit.
  bool single = false;
  // Raw: no escapes.
  bool raw = false;
  // Only ASCII characters may be written (bytes and byte strings).
  bool ascii_only = false;
  // `\x` may give any byte, not only ASCII (bytes, byte and C strings).
  bool high_bytes = false;
  // `\u{...}` is allowed.
  bool unicode_escapes = true;
  // A NUL is refused (C strings).
  bool no_nul = false;
  // The literal's name in messages ("string", "byte string", ...).
  const char* noun = "string";
};

// The defaults describe an ordinary string, so each case sets only what differs. Raw kinds leave
// the escape settings alone, because read_contents never calls read_escape for them.
Rules rules_for(LiteralKind kind) {
  Rules r;
  switch (kind) {
    case LiteralKind::Char:
      r.single = true;
      r.noun = "character literal";
      break;
    case LiteralKind::Byte:
      r.single = true;
      // Bytes above 0x7F must be written as escapes: `b'\xFF'` passes, while a typed non-ASCII
      // character does not.
      r.ascii_only = r.high_bytes = true;
      r.unicode_escapes = false;
      r.noun = "byte literal";
      break;
    case LiteralKind::Str:
      break;
    case LiteralKind::RawStr:
      r.raw = true;
      r.noun = "raw string";
      break;
    case LiteralKind::ByteStr:
      r.ascii_only = r.high_bytes = true;
      r.unicode_escapes = false;
      r.noun = "byte string";
      break;
    case LiteralKind::RawByteStr:
      r.raw = r.ascii_only = true;
      r.noun = "raw byte string";
      break;
    case LiteralKind::CStr:
      r.high_bytes = r.no_nul = true;
      r.noun = "C string";
      break;
    case LiteralKind::RawCStr:
      r.raw = r.no_nul = true;
      r.noun = "raw C string";
      break;
    // Numbers never need rules, as read_literal returns before reading contents; the cases only
    // complete the switch.
    case LiteralKind::Integer:
    case LiteralKind::Float:
      break;
  }
  return r;
}

constexpr const char* kNulInCStr =
    "null characters in C string literals are not supported";

// Reads one escape at `p` (a backslash before `end`) into `out`, and moves
// `p` past it.
bool read_escape(std::string_view text, size_t& p, size_t end,
                 const Rules& rules, std::string& out, LiteralError* error) {
  // Errors mostly point back at the backslash. `p` moves only on success, and `end` is the closing
  // quote, so an escape cannot read beyond the body.
  size_t start = p;
  if (p + 1 >= end)
    return fail(error, start, "invalid trailing slash in literal");
  char e = text[p + 1];
  char simple = 0;
  // A separate flag is needed because `\0` yields the value 0, which could not be told from "no
  // match" by `simple` alone.
  bool is_simple = true;
  switch (e) {
    case 'n':
      simple = '\n';
      break;
    case 'r':
      simple = '\r';
      break;
    case 't':
      simple = '\t';
      break;
    case '\\':
      simple = '\\';
      break;
    case '\'':
      simple = '\'';
      break;
    case '"':
      simple = '"';
      break;
    case '0':
      simple = '\0';
      break;
    default:
      is_simple = false;
      break;
  }
  if (is_simple) {
    if (simple == '\0' && rules.no_nul) return fail(error, start, kNulInCStr);
    out.push_back(simple);
    p += 2;
    return true;
  }

  if (e == 'x') {
    int digits[2];
    // Exactly two digits are required. `\x4` directly before the closing quote is too short, and a
    // non-hex character is reported at its own offset.
    for (size_t i = 0; i < 2; ++i) {
      size_t q = p + 2 + i;
      if (q >= end) {
        return fail(error, start, "numeric character escape is too short");
      }
      digits[i] = hex_value(text[q]);
      if (digits[i] < 0) {
        return fail(error, q,
                    "invalid character in numeric character escape: `" +
                        unicode::message_form(code_point_at(text, q)) + "`");
      }
    }
    int value = digits[0] * 16 + digits[1];
    // `\x41` gives 4 * 16 + 1 = 65, the letter A. In text a value above 0x7F is refused, since a
    // lone byte of that size is not valid UTF-8; byte and C strings take up to 0xFF.
    if (value > 0x7F && !rules.high_bytes) {
      return fail(error, start, "out of range hex escape");
    }
    if (value == 0 && rules.no_nul) return fail(error, start, kNulInCStr);
    out.push_back(static_cast<char>(value));
    p += 4;
    return true;
  }

  if (e == 'u') {
    size_t q = p + 2;
    if (q >= end || text[q] != '{') {
      return fail(error, start, "incorrect unicode escape sequence");
    }
    ++q;
    if (q >= end) return fail(error, start, "unterminated unicode escape");
    // Underscores may separate digits but not come first, so this is checked before the loop that
    // skips them.
    if (text[q] == '_') {
      return fail(error, q, "invalid start of unicode escape: `_`");
    }
    if (text[q] == '}') return fail(error, start, "empty unicode escape");
    uint32_t value = 0;
    size_t digits = 0;
    while (true) {
      if (q >= end) return fail(error, start, "unterminated unicode escape");
      char c = text[q];
      if (c == '}') {
        ++q;
        break;
      }
      if (c == '_') {
        ++q;
        continue;
      }
      int d = hex_value(c);
      if (d < 0) {
        return fail(error, q,
                    "invalid character in unicode escape: `" +
                        unicode::message_form(code_point_at(text, q)) + "`");
      }
      ++digits;
      // Only six digits are accumulated, which keeps `value` at or below 0xFFFFFF however long the
      // input is; the rest are merely counted for the overlong check.
      if (digits <= 6) value = value * 16 + static_cast<uint32_t>(d);
      ++q;
    }
    if (digits > 6) return fail(error, start, "overlong unicode escape");
    // Tested after the escape has been read through, so a malformed one in a byte string is
    // reported for its form first.
    if (!rules.unicode_escapes) {
      return fail(error, start, "unicode escape in byte string");
    }
    // Surrogates and values above 0x10FFFF are not Unicode scalar values and have no UTF-8 form,
    // so they must be stopped before append_utf8.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return fail(error, start, "invalid unicode character escape");
    }
    if (value == 0 && rules.no_nul) return fail(error, start, kNulInCStr);
    unicode::append_utf8(out, value);
    p = q;
    return true;
  }

  std::string what = rules.ascii_only ? "unknown byte escape: `"
                                      : "unknown character escape: `";
  // The offset is that of the character after the backslash, the one that was not recognized.
  return fail(error, start + 1,
              what + unicode::message_form(code_point_at(text, p + 1)) + "`");
}

// Reads one written (unescaped) character at `p` into `out`.
bool read_plain_char(std::string_view text, size_t& p, const Rules& rules,
                     std::string& out, LiteralError* error) {
  size_t length = unicode::char_length(text, p);
  char32_t c = code_point_at(text, p);
  // The noun of a single-unit kind already ends in "literal", so the word is added only for
  // strings: "byte literal" but "byte string literal".
  if (c >= 0x80 && rules.ascii_only) {
    return fail(error, p,
                std::string("non-ASCII character in ") + rules.noun +
                    (rules.single ? "" : " literal"));
  }
  if (c == 0 && rules.no_nul) return fail(error, p, kNulInCStr);
  // The source bytes are copied as they are, not encoded again from the code point.
  out.append(text.substr(p, length));
  p += length;
  return true;
}

// Reads the contents of a quoted literal laid out by `layout`.
bool read_contents(std::string_view text, const Layout& layout,
                   std::string& out, LiteralError* error) {
  Rules rules = rules_for(layout.kind);
  size_t p = layout.body_begin;
  size_t end = layout.body_end;

  if (rules.single) {
    // `p - 1` is the opening quote: for `b''` the body starts at 2 and the error points at 1.
    if (p >= end) return fail(error, p - 1, "empty character literal");
    char c = text[p];
    if (c == '\\') {
      if (!read_escape(text, p, end, rules, out, error)) return false;
    } else if (c == '\n' || c == '\t' || c == '\'') {
      std::string kind =
          layout.kind == LiteralKind::Byte ? "byte" : "character";
      return fail(error, p,
                  kind + " constant must be escaped: `" +
                      unicode::message_form(static_cast<unsigned char>(c)) +
                      "`");
    } else if (c == '\r') {
      return fail(error, p,
                  std::string("bare CR not allowed in ") + rules.noun);
    } else if (!read_plain_char(text, p, rules, out, error)) {
      return false;
    }
    // One unit has been read, so anything left is excess. In `'ab'` the body is [1, 3) and `p`
    // stands at 2, where the error points.
    if (p < end) {
      return fail(error, p,
                  layout.kind == LiteralKind::Byte
                      ? "byte literal may only contain one byte"
                      : "character literal may only contain one codepoint");
    }
    return true;
  }

  while (p < end) {
    char c = text[p];
    if (c == '\r') {
      // CR LF reads as LF; a lone CR is refused.
      if (p + 1 < end && text[p + 1] == '\n') {
        out.push_back('\n');
        p += 2;
        continue;
      }
      std::string message = rules.raw ? "bare CR not allowed in raw string"
                                      : std::string("bare CR not allowed in ") +
                                            rules.noun + ", use `\\r` instead";
      return fail(error, p, message);
    }
    // In a raw string the backslash is an ordinary character, so this test has to come before the
    // escape handling.
    if (c != '\\' || rules.raw) {
      if (!read_plain_char(text, p, rules, out, error)) return false;
      continue;
    }
    // A backslash at a line end skips the line break and the blanks after it.
    char next = unicode::byte_at(text, p + 1);
    bool line_end =
        p + 1 < end &&
        (next == '\n' || (next == '\r' && p + 2 < end && text[p + 2] == '\n'));
    if (line_end) {
      // Steps over the backslash, then over any run of blanks and line ends, including empty
      // lines. Nothing is added to `out`, so the text continues with the next visible character.
      ++p;
      while (p < end && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' ||
                         text[p] == '\r')) {
        ++p;
      }
      continue;
    }
    if (!read_escape(text, p, end, rules, out, error)) return false;
  }
  return true;
}

// Checks a number laid out by `layout` for the faults scan_number noted.
bool check_number(std::string_view text, const Layout& layout,
                  LiteralError* error) {
  // Comes first because a number without digits has nothing else worth checking.
  if (layout.empty_digits) {
    return fail(error, layout.body_begin, "no valid digits found for number");
  }
  if (layout.kind == LiteralKind::Float) {
    // `0b1e3` and `0x1.5` arrive as floats with a base other than 10, and the base is blamed
    // before a missing exponent digit.
    if (layout.base != 10) {
      const char* name = layout.base == 2   ? "binary"
                         : layout.base == 8 ? "octal"
                                            : "hexadecimal";
      return fail(error, layout.body_begin,
                  std::string(name) + " float literal is not supported");
    }
    if (layout.empty_exponent) {
      return fail(error, layout.body_begin,
                  "expected at least one digit in exponent");
    }
    return true;
  }
  // Bases 10 and 16 need no check, as scan_number took only digits valid for them. Here the two
  // prefix bytes are skipped, so `0b12` fails at offset 3.
  if (layout.base == 2 || layout.base == 8) {
    for (size_t p = layout.body_begin + 2; p < layout.body_end; ++p) {
      char c = text[p];
      if (c != '_' && c - '0' >= layout.base) {
        return fail(error, p,
                    "invalid digit for a base " + std::to_string(layout.base) +
                        " literal");
      }
    }
  }
  return true;
}

// Appends the debug form of `value`'s characters (no quotes).
void append_escaped(std::string& out, std::string_view value,
                    bool escape_single_quote) {
  size_t p = 0;
  while (p < value.size()) {
    unsigned char b = static_cast<unsigned char>(value[p]);
    // Printable ASCII other than the escaped quotes and backslash: the fast
    // path.
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '\'') {
      out.push_back(static_cast<char>(b));
      ++p;
      continue;
    }
    unicode::Decoded d = unicode::decode_utf8(value, p);
    // An undecodable byte becomes U+FFFD and the loop moves on by one, so any input is consumed to
    // its end.
    if (d.length == 0) {
      append_char_escape(out, 0xFFFD, escape_single_quote);
      ++p;
      continue;
    }
    append_char_escape(out, d.code_point, escape_single_quote);
    p += d.length;
  }
}

}  // namespace

// The literal may be followed by other text. The length counts from `pos` and includes prefix,
// quotes and suffix; a success says only where the token ends, as `0b12` scans with length 4 and
// is still refused by read_literal.
LiteralScan scan_literal(std::string_view text, size_t pos) {
  LiteralScan result;
  Layout layout;
  LiteralError error;
  if (!scan(text, pos, layout, &error)) {
    result.error = std::move(error);
    return result;
  }
  result.length = layout.end - pos;
  return result;
}

// The text must be one literal and nothing more. UTF-8 is checked up front, so the decoding below
// works on well-formed characters.
std::optional<LiteralValue> read_literal(std::string_view text,
                                         LiteralError* error) {
  if (!unicode::is_valid_utf8(text)) {
    fail(error, 0, "invalid UTF-8 in literal");
    return std::nullopt;
  }
  Layout layout;
  if (!scan(text, 0, layout, error)) return std::nullopt;
  // `1 + 2` stops here with the error at offset 1, the first byte after the literal. Past this
  // check the rest from `suffix_begin` is exactly the suffix.
  if (layout.end != text.size()) {
    fail(error, layout.end, "unexpected text after literal");
    return std::nullopt;
  }
  LiteralValue value;
  value.kind = layout.kind;
  value.suffix = std::string(text.substr(layout.suffix_begin));
  if (layout.kind == LiteralKind::Integer ||
      layout.kind == LiteralKind::Float) {
    if (!check_number(text, layout, error)) return std::nullopt;
    // A number's value is its source text, not a computed one: `1_000u32` gives `1_000` with the
    // suffix `u32`, and a base prefix is kept.
    value.value = std::string(text.substr(0, layout.body_end));
    return value;
  }
  if (!read_contents(text, layout, value.value, error)) return std::nullopt;
  return value;
}

// Byte and C strings do not count, and neither does a string whose contents are faulty, since the
// whole literal is read and not just its first character.
bool is_string_literal(std::string_view text) {
  std::optional<LiteralValue> v = read_literal(text);
  return v && (v->kind == LiteralKind::Str || v->kind == LiteralKind::RawStr);
}

// An empty result may mean either no suffix or text that is no valid literal; callers that must
// tell them apart need read_literal.
std::string literal_suffix(std::string_view text) {
  std::optional<LiteralValue> v = read_literal(text);
  return v ? v->suffix : std::string();
}

std::optional<StringLiteral> string_literal_value(std::string_view text) {
  std::optional<LiteralValue> v = read_literal(text);
  if (!v || (v->kind != LiteralKind::Str && v->kind != LiteralKind::RawStr)) {
    return std::nullopt;
  }
  return StringLiteral{std::move(v->value), std::move(v->suffix)};
}

// The value holds raw bytes and, because of escapes such as `\xFF`, need not be valid UTF-8.
std::optional<StringLiteral> byte_string_value(std::string_view text) {
  std::optional<LiteralValue> v = read_literal(text);
  if (!v ||
      (v->kind != LiteralKind::ByteStr && v->kind != LiteralKind::RawByteStr)) {
    return std::nullopt;
  }
  return StringLiteral{std::move(v->value), std::move(v->suffix)};
}

// Escapes a single character for use between quotes. Whether a single quote is escaped is up to
// the caller, since inside double quotes both forms mean the same.
void append_char_escape(std::string& out, char32_t c,
                        bool escape_single_quote) {
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\'':
      out += escape_single_quote ? "\\'" : "'";
      return;
    default:
      break;
  }
  if (unicode::is_debug_escaped(c)) {
    unicode::append_unicode_escape(out, c);
    return;
  }
  unicode::append_utf8(out, c);
}

std::string debug_str(std::string_view value) {
  std::string out;
  // Room for the text and its two quotes; escapes can still make the string grow.
  out.reserve(value.size() + 2);
  out.push_back('"');
  append_escaped(out, value, /*escape_single_quote=*/false);
  out.push_back('"');
  return out;
}

// The debug form of a string is also valid source for it, so one function serves both uses.
std::string string_literal(std::string_view value) { return debug_str(value); }

std::string byte_string_literal(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "b\"";
  for (char ch : bytes) {
    // Taken as unsigned so that bytes from 0x80 up compare correctly and `b >> 4` stays a valid
    // index into kHex.
    unsigned char b = static_cast<unsigned char>(ch);
    // `continue` inside this switch goes on with the next byte of the loop; only bytes without a
    // short escape reach the code after it.
    switch (b) {
      case '\t':
        out += "\\t";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\'':
        out += "\\'";
        continue;
      case '"':
        out += "\\\"";
        continue;
      default:
        break;
    }
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    // Everything else, NUL and non-ASCII bytes included, gets two hex digits: 0xFF splits into 15
    // and 15 and is written `\xff`.
    out += "\\x";
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  out.push_back('"');
  return out;
}

// No suffix is written, so the type is left to inference where the literal is used; the two
// functions below fix it instead, as in `7u32`.
std::string integer_literal(uint64_t value) { return std::to_string(value); }

std::string u32_literal(uint32_t value) {
  return std::to_string(value) + "u32";
}

std::string usize_literal(uint64_t value) {
  return std::to_string(value) + "usize";
}

}  // namespace syntax
