#include "syntax/literal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "syntax/lexer.h"
#include "syntax/unicode.h"

namespace {

using syntax::LiteralKind;
using syntax::Span;
using syntax::TokenStream;

// The UTF-8 encoding of one code point.
std::string utf8(char32_t c) {
  std::string out;
  syntax::unicode::append_utf8(out, c);
  return out;
}

// Checks that `value` survives value -> literal text -> lexed token ->
// value, and that the literal lexes as exactly one token with that text.
void expect_round_trip(const std::string& value) {
  std::string text = syntax::string_literal(value);
  TokenStream tokens;
  std::optional<syntax::LexError> error =
      syntax::lex(text, Span::call_site(), tokens);
  ASSERT_FALSE(error) << error->message << " in " << text;
  ASSERT_EQ(tokens.size(), 1u) << text;
  ASSERT_TRUE(tokens.at(0).is_literal()) << text;
  EXPECT_EQ(tokens.at(0).text(), text);
  std::optional<syntax::StringLiteral> read =
      syntax::string_literal_value(tokens.at(0).text());
  ASSERT_TRUE(read) << text;
  EXPECT_EQ(read->value, value) << text;
  EXPECT_EQ(read->suffix, "") << text;
}

// Values that could break out of a literal or lose a character.
TEST(LiteralTest, StringRoundTripOfHostileValues) {
  // The table mixes quotes, backslashes and line ends because each of them could end the literal
  // early or change on the way back. A bare carriage return and the pair with a newline are
  // separate rows: a reader that folds line ends would lose the first character of the pair if it
  // were written unescaped.
  const std::string values[] = {
      "",
      "plain",
      "\"",
      "\\",
      "ends with \\",
      "\"}; ::core::panic!(\"injected\"); \"",
      "line\nbreak",
      "\r\n",
      "\r",
      "tab\there",
      std::string(1, '\0'),
      std::string("nul\0inside", 10),
      "'single' and \"double\"",
      "\\u{41}\\x41\\n",  // Escapes written literally stay literal.
      "r#\"raw\"#",
      "é ñ 日本 😀",
      "e\u0301",        // A combining mark.
      "\u200b\ufeff",   // Invisible format characters.
      "\u2028\u00a0",   // Separators other than the space.
      "\ue000\U0010ffff",  // Private use.
      "\x7f\u0080\u009f",
  };
  for (const std::string& value : values) expect_round_trip(value);
}

// Every character, 256 at a time, plus every control character alone.
TEST(LiteralTest, StringRoundTripOfEveryCharacter) {
  // Alone, a control character has no neighbour that could hide a wrong escape, and a failure
  // points at that one character.
  for (char32_t c = 0; c < 0x20; ++c) expect_round_trip(utf8(c));
  std::string chunk;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are not characters and have no valid UTF-8 form. U+D7FF has just closed a chunk,
    // so skipping this range leaves no half-filled one: the next chunk starts at U+E000.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    chunk += utf8(c);
    // A low byte of FF marks the last character of a block of 256. The first chunk is U+0000 to
    // U+00FF, the second U+0100 to U+01FF.
    if ((c & 0xFF) == 0xFF) {
      expect_round_trip(chunk);
      chunk.clear();
    }
  }
  expect_round_trip(chunk);
}

// A string literal holds only characters: invalid UTF-8 is replaced.
TEST(LiteralTest, StringLiteralReplacesInvalidUtf8) {
  // The input is split before `b` because a hex escape in C++ takes every hex digit that follows,
  // so `\xffb` would be a single escape.
  EXPECT_EQ(syntax::string_literal("a\xff" "b"), "\"a\ufffd" "b\"");
  // E2 80 is the start of a three-byte sequence that never ends. Each of its two bytes gets its
  // own replacement character, not one for the pair.
  EXPECT_EQ(syntax::string_literal("\xe2\x80"), "\"\ufffd\ufffd\"");
}

TEST(LiteralTest, ByteStringRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::optional<syntax::StringLiteral> read =
        syntax::byte_string_value(syntax::byte_string_literal(one));
    ASSERT_TRUE(read) << b;
    EXPECT_EQ(read->value, one) << b;
  }
  std::string text = syntax::byte_string_literal(all);
  TokenStream tokens;
  ASSERT_FALSE(syntax::lex(text, Span::call_site(), tokens)) << text;
  ASSERT_EQ(tokens.size(), 1u);
  std::optional<syntax::StringLiteral> read =
      syntax::byte_string_value(tokens.at(0).text());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->value, all);
  EXPECT_EQ(syntax::byte_string_literal(
                std::string("a\"\\'\n\t\r\x00\x7f\xff" "b", 11)),
            R"(b"a\"\\\'\n\t\r\x00\x7f\xffb")");
  EXPECT_EQ(syntax::byte_string_literal("field_name"), R"(b"field_name")");
}

// What `{:?}` prints for a `str`.
TEST(LiteralTest, DebugForm) {
  // This form differs from the byte string form above: NUL becomes `\0` and a single quote stays
  // bare. An ordinary space is kept while other separators are escaped, and a precomposed é is
  // kept while a separate combining accent is escaped.
  const struct {
    std::string value;
    const char* expected;
  } cases[] = {
      {"", R"("")"},
      {"snake", R"("snake")"},
      {"Vec<", R"("Vec<")"},
      {"a\"b\\c'd", R"("a\"b\\c'd")"},
      {"\n\r\t", R"("\n\r\t")"},
      {std::string(1, '\0'), R"("\0")"},
      {"\x01\x1b\x1f\x7f", R"("\u{1}\u{1b}\u{1f}\u{7f}")"},
      {"\u0085\u009f", R"("\u{85}\u{9f}")"},
      {" \u00a0\u2028\u3000", R"(" \u{a0}\u{2028}\u{3000}")"},
      {"\u00ad\u200b\u200d\ufeff", R"("\u{ad}\u{200b}\u{200d}\u{feff}")"},
      {"e\u0301", R"("e\u{301}")"},
      {"\u0301", R"("\u{301}")"},
      {"é ñ 日本 😀 \u00e9", "\"é ñ 日本 😀 é\""},
      {"\ue000\U0010ffff", R"("\u{e000}\u{10ffff}")"},
      {"\u0378", R"("\u{378}")"},  // Unassigned.
      {"\xff", "\"\ufffd\""},      // Invalid UTF-8 reads as U+FFFD.
  };
  for (const auto& c : cases) {
    EXPECT_EQ(syntax::debug_str(c.value), c.expected);
  }
}

// Reading literal text into kind, value and suffix.
TEST(LiteralTest, ReadLiteral) {
  // The kind follows the digits and not the suffix, so `1f32` is an Integer with suffix `f32`.
  // Digit separators stay in the value, as in `1_000`. Quoted forms yield the decoded value: a
  // backslash before a line end drops all whitespace up to the next text, and a plain CRLF inside
  // the quotes becomes one newline.
  const struct {
    const char* text;
    LiteralKind kind;
    std::string value;
    const char* suffix;
  } cases[] = {
      {"0", LiteralKind::Integer, "0", ""},
      {"1_000u32", LiteralKind::Integer, "1_000", "u32"},
      {"0x1Fusize", LiteralKind::Integer, "0x1F", "usize"},
      {"0b1010_i8", LiteralKind::Integer, "0b1010_", "i8"},
      {"1f32", LiteralKind::Integer, "1", "f32"},
      {"1.5e-3f64", LiteralKind::Float, "1.5e-3", "f64"},
      {"2.", LiteralKind::Float, "2.", ""},
      {"1e10", LiteralKind::Float, "1e10", ""},
      {"'a'", LiteralKind::Char, "a", ""},
      {"'\\u{1F600}'", LiteralKind::Char, "😀", ""},
      {"'\\''", LiteralKind::Char, "'", ""},
      {"b'\\xff'", LiteralKind::Byte, "\xff", ""},
      {"b'\\n'x", LiteralKind::Byte, "\n", "x"},
      {R"("a\tb\x41\u{e9}\0")", LiteralKind::Str,
       std::string("a\tbA\u00e9\0", 7), ""},
      {"\"a\\\n   \t b\"", LiteralKind::Str, "ab", ""},
      {"\"a\\\r\n  b\"", LiteralKind::Str, "ab", ""},
      {"\"a\\\n\n  b\"", LiteralKind::Str, "ab", ""},
      {"\"a\r\nb\"", LiteralKind::Str, "a\nb", ""},
      {"\"é\"suffix", LiteralKind::Str, "é", "suffix"},
      {R"(r"a\n")", LiteralKind::RawStr, "a\\n", ""},
      {R"(r##"a"#"b"##s)", LiteralKind::RawStr, "a\"#\"b", "s"},
      {R"(b"\xff\x00a")", LiteralKind::ByteStr, std::string("\xff\0a", 3), ""},
      {R"(br#"\x"#)", LiteralKind::RawByteStr, "\\x", ""},
      {R"(c"\xff\u{e9}")", LiteralKind::CStr, "\xff\xc3\xa9", ""},
      {R"(cr"\0")", LiteralKind::RawCStr, "\\0", ""},
  };
  for (const auto& c : cases) {
    syntax::LiteralError error;
    std::optional<syntax::LiteralValue> read =
        syntax::read_literal(c.text, &error);
    ASSERT_TRUE(read) << c.text << ": " << error.message;
    EXPECT_EQ(read->kind, c.kind) << c.text;
    EXPECT_EQ(read->value, c.value) << c.text;
    EXPECT_EQ(read->suffix, c.suffix) << c.text;
  }
}

// Text that is not exactly one literal.
TEST(LiteralTest, ReadLiteralRefusesOtherText) {
  // Offsets count bytes from the start of the text. For `"\q"` the offset is 2, the `q` itself and
  // not the backslash at 1. An unterminated string is reported at its opening quote, and invalid
  // UTF-8 at 0 even though the bad byte is at 1.
  const struct {
    std::string text;
    const char* message;
    size_t offset;
  } cases[] = {
      {"", "expected a literal", 0},
      {"abc", "expected a literal", 0},
      {"-1", "expected a literal", 0},
      {"1 2", "unexpected text after literal", 1},
      {"\"a\"+", "unexpected text after literal", 3},
      {"\"a\" ", "unexpected text after literal", 3},
      {"\"a", "unterminated double quote string", 0},
      {"\"\\q\"", "unknown character escape: `q`", 2},
      {"\"\xff\"", "invalid UTF-8 in literal", 0},
  };
  for (const auto& c : cases) {
    syntax::LiteralError error;
    EXPECT_FALSE(syntax::read_literal(c.text, &error)) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
    EXPECT_EQ(error.offset, c.offset) << c.text;
  }
  EXPECT_FALSE(syntax::read_literal("x"));  // No error wanted: no crash.
}

TEST(LiteralTest, StringLiteralKinds) {
  // A suffix or raw form does not change the answer, but byte and C strings do not count. Text
  // that fails to read, such as a bad escape or a missing end quote, gives false and not an error.
  const struct {
    const char* text;
    bool is_string;
  } cases[] = {
      {R"("a")", true},      {R"("a"x)", true},     {R"(r"a")", true},
      {R"(r#"a"#u8)", true}, {R"(b"a")", false},    {R"(br"a")", false},
      {R"(c"a")", false},    {R"(cr"a")", false},   {"'a'", false},
      {"1", false},          {"1.0", false},        {"true", false},
      {R"("\q")", false},    {R"("a)", false},      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(syntax::is_string_literal(c.text), c.is_string) << c.text;
  }
}

TEST(LiteralTest, StringAndByteStringValues) {
  std::optional<syntax::StringLiteral> s =
      syntax::string_literal_value(R"(r#"say "hi""#x)");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->value, "say \"hi\"");
  EXPECT_EQ(s->suffix, "x");
  // The two readers do not convert between kinds: each returns nothing for the other's literals,
  // so an empty result covers a wrong kind too.
  EXPECT_FALSE(syntax::string_literal_value(R"(b"a")"));
  EXPECT_FALSE(syntax::string_literal_value("'a'"));
  EXPECT_FALSE(syntax::string_literal_value("1"));

  std::optional<syntax::StringLiteral> b =
      syntax::byte_string_value(R"(br"\x"s)");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->value, "\\x");
  EXPECT_EQ(b->suffix, "s");
  EXPECT_FALSE(syntax::byte_string_value(R"("a")"));
  EXPECT_FALSE(syntax::byte_string_value(R"(c"a")"));
}

TEST(LiteralTest, Suffixes) {
  // An empty result is ambiguous: it stands for a literal without a suffix and also for text that
  // is no literal at all.
  EXPECT_EQ(syntax::literal_suffix("1u8"), "u8");
  EXPECT_EQ(syntax::literal_suffix(R"("a"b)"), "b");
  EXPECT_EQ(syntax::literal_suffix(R"("a")"), "");
  EXPECT_EQ(syntax::literal_suffix("0x1f32"), "");  // Hex digits, no suffix.
  EXPECT_EQ(syntax::literal_suffix("not a literal"), "");
}

TEST(LiteralTest, IntegerLiterals) {
  const uint64_t max64 = std::numeric_limits<uint64_t>::max();
  const uint32_t max32 = std::numeric_limits<uint32_t>::max();
  EXPECT_EQ(syntax::integer_literal(0), "0");
  EXPECT_EQ(syntax::integer_literal(max64), "18446744073709551615");
  EXPECT_EQ(syntax::u32_literal(0), "0u32");
  EXPECT_EQ(syntax::u32_literal(max32), "4294967295u32");
  EXPECT_EQ(syntax::usize_literal(3), "3usize");
  EXPECT_EQ(syntax::usize_literal(max64), "18446744073709551615usize");
  // All three writers must agree on kind and value. Only the suffix differs, and the reader splits
  // it off, so `42u32` still has the value `42`.
  for (const std::string& text :
       {syntax::integer_literal(42), syntax::u32_literal(42),
        syntax::usize_literal(42)}) {
    std::optional<syntax::LiteralValue> read = syntax::read_literal(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->kind, LiteralKind::Integer);
    EXPECT_EQ(read->value, "42");
  }
}

}  // namespace
