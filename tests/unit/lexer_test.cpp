#include "syntax/lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/source.h"
#include "syntax/literal.h"
#include "syntax/printer.h"

namespace {

using syntax::Delimiter;
using syntax::LexError;
using syntax::Spacing;
using syntax::Span;
using syntax::TokenStream;
using syntax::TokenTree;

// Lexes `source` at the call-site span; the structure dump, or the error as
// "error: message @offset".
std::string lex_dump(std::string_view source) {
  TokenStream out;
  std::optional<LexError> error = syntax::lex(source, Span::call_site(), out);
  if (error) {
    return "error: " + error->message + " @" + std::to_string(error->offset);
  }
  return syntax::dump(out);
}

struct Case {
  const char* source;
  const char* expected;
};

// Kinds, texts and spacing of well-formed inputs. The expected dumps are the
// compiler's own token trees for the same text.
TEST(LexerTest, TokenTable) {
  const Case cases[] = {
      {"", ""},
      {"  \t\n\r\n ", ""},
      {"impl<T> S<T> { fn f(&self) -> u8 { 0 } }",
       "Ident(impl) Punct(<) Ident(T) Punct(>) Ident(S) Punct(<) Ident(T) "
       "Punct(>) { Ident(fn) Ident(f) ( Punct(&) Ident(self) ) Punct(-, "
       "Joint) Punct(>) Ident(u8) { Literal(0) } }"},
      // Spacing: Joint exactly when the next character is punctuation,
      // whether or not the two form an operator.
      {"a::b::<c> => x += 1; y <<= 2 ..= .. &&|| +- ~ @ $ ? # ! % ^",
       "Ident(a) Punct(:, Joint) Punct(:) Ident(b) Punct(:, Joint) Punct(:, "
       "Joint) Punct(<) Ident(c) Punct(>) Punct(=, Joint) Punct(>) Ident(x) "
       "Punct(+, Joint) Punct(=) Literal(1) Punct(;) Ident(y) Punct(<, Joint) "
       "Punct(<, Joint) Punct(=) Literal(2) Punct(., Joint) Punct(., Joint) "
       "Punct(=) Punct(., Joint) Punct(.) Punct(&, Joint) Punct(&, Joint) "
       "Punct(|, Joint) Punct(|) Punct(+, Joint) Punct(-) Punct(~) Punct(@) "
       "Punct($) Punct(?) Punct(#) Punct(!) Punct(%) Punct(^)"},
      // Comments and a delimiter end the joint run.
      {"+/* c */- +// c\n- a/b a//c\nd (+) #[x] !(y)",
       "Punct(+) Punct(-) Punct(+) Punct(-) Ident(a) Punct(/) Ident(b) "
       "Ident(a) Ident(d) ( Punct(+) ) Punct(#) [ Ident(x) ] Punct(!) ( "
       "Ident(y) )"},
      {"- 1 -1 !x #!",
       "Punct(-) Literal(1) Punct(-) Literal(1) Punct(!) Ident(x) Punct(#, "
       "Joint) Punct(!)"},
      // Lifetimes: a Joint quote and an identifier; a punct before one is
      // Alone.
      {"&'a &'static &'_ 'r#a <'a, 'b: 'a>",
       "Punct(&) Punct(', Joint) Ident(a) Punct(&) Punct(', Joint) "
       "Ident(static) Punct(&) Punct(', Joint) Ident(_) Punct(', Joint) "
       "Ident(r#a) Punct(<) Punct(', Joint) Ident(a) Punct(,) Punct(', Joint) "
       "Ident(b) Punct(:) Punct(', Joint) Ident(a) Punct(>)"},
      // Identifiers: keywords, raw, underscore, Unicode.
      {"r#type r#match _ _x __ self crate true ñandú Ωmega",
       "Ident(r#type) Ident(r#match) Ident(_) Ident(_x) Ident(__) Ident(self) "
       "Ident(crate) Ident(true) Ident(ñandú) Ident(Ωmega)"},
      // Numbers: `1..2`, `x.0.1` and `1.foo()` keep their integers.
      {"x.0.1 1..2 1.foo() 1.e3 1._x 0.0.0 tup.0.0",
       "Ident(x) Punct(.) Literal(0.1) Literal(1) Punct(., Joint) Punct(.) "
       "Literal(2) Literal(1) Punct(.) Ident(foo) ( ) Literal(1) Punct(.) "
       "Ident(e3) Literal(1) Punct(.) Ident(_x) Literal(0.0) Punct(.) "
       "Literal(0) Ident(tup) Punct(.) Literal(0.0)"},
      {"1.5e3f64 1.0 1. 2e10 3E-5 0x1F 0o17 0b1010 1_000 1_u8 0xffu32 1e+5 "
       "1f32 1.0e-7_f64 1e_5 0e0 00 0_ 0x_1 0u8.0",
       "Literal(1.5e3f64) Literal(1.0) Literal(1.) Literal(2e10) "
       "Literal(3E-5) Literal(0x1F) Literal(0o17) Literal(0b1010) "
       "Literal(1_000) Literal(1_u8) Literal(0xffu32) Literal(1e+5) "
       "Literal(1f32) Literal(1.0e-7_f64) Literal(1e_5) Literal(0e0) "
       "Literal(00) Literal(0_) Literal(0x_1) Literal(0u8) Punct(.) "
       "Literal(0)"},
      // Quoted literals of every kind, with suffixes.
      {R"(r#"raw"# r##"a"#b"## r"x" b"x" br"x" br#"x"# c"x" cr"x" cr#"x"#)",
       R"(Literal(r#"raw"#) Literal(r##"a"#b"##) Literal(r"x") Literal(b"x") )"
       R"(Literal(br"x") Literal(br#"x"#) Literal(c"x") Literal(cr"x") )"
       R"(Literal(cr#"x"#))"},
      {R"(b'a' 'a' '\n' '\u{1F600}' 'é' '\'' '"' '\\' b'\xff' "\u{a0}")",
       R"(Literal(b'a') Literal('a') Literal('\n') Literal('\u{1F600}') )"
       R"(Literal('é') Literal('\'') Literal('"') Literal('\\') )"
       R"(Literal(b'\xff') Literal("\u{a0}"))"},
      {R"("a"suffix 'c'x b"y"z r"w"v "\x41\u{41}\t\r\n\\\0\'\"")",
       R"(Literal("a"suffix) Literal('c'x) Literal(b"y"z) Literal(r"w"v) )"
       R"(Literal("\x41\u{41}\t\r\n\\\0\'\""))"},
      // A raw string closes at the first quote with enough hashes; extra
      // hashes are tokens of their own.
      {R"(r#"a"#b r"a"#)", R"(Literal(r#"a"#b) Literal(r"a") Punct(#))"},
      {"\"multi\nline\" \"cont\\\n      inued\"",
       "Literal(\"multi\nline\") Literal(\"cont\\\n      inued\")"},
      // Non-ASCII blanks separate tokens.
      {"x\u0085y\u200ez\u2028w", "Ident(x) Ident(y) Ident(z) Ident(w)"},
      // CR LF reads as LF, inside literals too.
      {"a\r\nb \"s\r\nt\"", "Ident(a) Ident(b) Literal(\"s\nt\")"},
      {"foo(bar)[baz]{qux} () [;] {:}",
       "Ident(foo) ( Ident(bar) ) [ Ident(baz) ] { Ident(qux) } ( ) [ "
       "Punct(;) ] { Punct(:) }"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lex_dump(c.source), c.expected) << "source: " << c.source;
  }
}

// Doc comments become attributes whose literal holds the escaped text.
TEST(LexerTest, DocComments) {
  const Case cases[] = {
      {"/// outer doc \"quoted\" 'single'\nx",
       R"(Punct(#) [ Ident(doc) Punct(=) Literal(" outer doc \"quoted\" \'single\'") ] Ident(x))"},
      {"//! inner", R"(Punct(#) Punct(!) [ Ident(doc) Punct(=) Literal(" inner") ])"},
      {"/** block */", R"(Punct(#) [ Ident(doc) Punct(=) Literal(" block ") ])"},
      {"/*! inner block */",
       R"(Punct(#) Punct(!) [ Ident(doc) Punct(=) Literal(" inner block ") ])"},
      {"///", R"(Punct(#) [ Ident(doc) Punct(=) Literal("") ])"},
      {"/**x*/", R"(Punct(#) [ Ident(doc) Punct(=) Literal("x") ])"},
      // Not doc comments: four slashes, `/**/`, `/***`, nested plain ones.
      {"//// no\n/**/ /***/ /*** no */ /* a /* b */ c */ x", "Ident(x)"},
      // Block doc comments keep their lines; CR LF reads as LF.
      {"/** a\r\n * \"b\" \\ */",
       R"(Punct(#) [ Ident(doc) Punct(=) Literal(" a\n * \"b\" \\ ") ])"},
      {"/// crlf\r\nx",
       R"(Punct(#) [ Ident(doc) Punct(=) Literal(" crlf") ] Ident(x))"},
      // Tabs, controls, combining and invisible characters are escaped;
      // printable non-ASCII stays.
      {"/// \t é\u0301 \u00ad \u200d \u2028 \ue000 \U0001F600 \x7f \x01\n",
       R"(Punct(#) [ Ident(doc) Punct(=) Literal(" \t é\u{301} \u{ad} \u{200d} \u{2028} \u{e000} 😀 \u{7f} \u{1}") ])"},
      // Inside a group, and right after a punct (which stays Alone).
      {"(+/// d\n)",
       R"(( Punct(+) Punct(#) [ Ident(doc) Punct(=) Literal(" d") ] ))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lex_dump(c.source), c.expected) << "source: " << c.source;
  }
}

// The suffix of each literal kind, as the literal helpers read it from a
// lexed token.
TEST(LexerTest, LiteralSuffixes) {
  const struct {
    const char* source;
    const char* suffix;
  } cases[] = {
      {"1", ""},          {"1u8", "u8"},        {"1_u8", "u8"},
      {"0xffu32", "u32"}, {"0x1f32", ""},       {"1f32", "f32"},
      {"1.5e3f64", "f64"}, {"1e5_f32", "f32"},  {"1.0_f64", "f64"},
      {"\"a\"x", "x"},    {"\"a\"_x1", "_x1"}, {"r#\"a\"#s", "s"},
      {"b\"a\"s", "s"},   {"br\"a\"s", "s"},    {"c\"a\"s", "s"},
      {"'c'suf", "suf"},  {"b'c'suf", "suf"},   {"\"a\"é", "é"},
  };
  for (const auto& c : cases) {
    TokenStream out;
    ASSERT_FALSE(syntax::lex(c.source, Span::call_site(), out))
        << "source: " << c.source;
    ASSERT_EQ(out.size(), 1u) << "source: " << c.source;
    ASSERT_TRUE(out.at(0).is_literal()) << "source: " << c.source;
    EXPECT_EQ(out.at(0).text(), c.source);
    EXPECT_EQ(syntax::literal_suffix(out.at(0).text()), c.suffix)
        << "source: " << c.source;
  }
}

// Malformed input: the compiler's message and the byte offset of the fault.
TEST(LexerTest, Errors) {
  const Case cases[] = {
      {"x \"abc", "error: unterminated double quote string @2"},
      {"b'a", "error: unterminated byte constant @0"},
      {"'\\n", "error: unterminated character literal @0"},
      {"b\"abc", "error: unterminated double quote byte string @0"},
      {"c\"abc", "error: unterminated C string @0"},
      {"r#\"abc\"", "error: unterminated raw string @0"},
      {"r##\"abc\"#", "error: unterminated raw string @0"},
      {"r#\"", "error: unterminated raw string @0"},
      {"br#x\"",
       "error: found invalid character; only `#` is allowed in raw string "
       "delimitation: x @3"},
      {"a /* x", "error: unterminated block comment @2"},
      {"/* /* */", "error: unterminated block comment @0"},
      {"/** x", "error: unterminated block doc-comment @0"},
      {"(a [b]", "error: this file contains an unclosed delimiter @0"},
      {"(a [b", "error: this file contains an unclosed delimiter @3"},
      {"a)", "error: unexpected closing delimiter: `)` @1"},
      {"(a]", "error: mismatched closing delimiter: `]` @2"},
      {"{[}]", "error: mismatched closing delimiter: `}` @2"},
      // Escapes.
      {R"("\q")", "error: unknown character escape: `q` @2"},
      {R"(b"\q")", "error: unknown byte escape: `q` @3"},
      {R"("\x80")", "error: out of range hex escape @1"},
      {R"("\x4")", "error: numeric character escape is too short @1"},
      {R"("\xg0")",
       "error: invalid character in numeric character escape: `g` @3"},
      {R"("\u{110000}")", "error: invalid unicode character escape @1"},
      {R"("\u{d800}")", "error: invalid unicode character escape @1"},
      {R"("\u{}")", "error: empty unicode escape @1"},
      {R"("\u{_1}")", "error: invalid start of unicode escape: `_` @4"},
      {R"("\u{1234567}")", "error: overlong unicode escape @1"},
      {R"("\u1234")", "error: incorrect unicode escape sequence @1"},
      {R"("\u{12")", "error: unterminated unicode escape @1"},
      {R"("\u{12x}")", "error: invalid character in unicode escape: `x` @6"},
      {R"(b"\u{41}")", "error: unicode escape in byte string @2"},
      {R"(c"\0")",
       "error: null characters in C string literals are not supported @2"},
      {R"(c"\u{0}")",
       "error: null characters in C string literals are not supported @2"},
      {"\"a\rb\"", "error: bare CR not allowed in string, use `\\r` instead @2"},
      {"r\"a\rb\"", "error: bare CR not allowed in raw string @3"},
      // Characters and bytes.
      {"''", "error: empty character literal @0"},
      {"'ab'", "error: character literal may only contain one codepoint @2"},
      {"'a\u0301'",
       "error: character literal may only contain one codepoint @2"},
      {"'\t'", "error: character constant must be escaped: `\\t` @1"},
      {"'''", "error: character constant must be escaped: `'` @1"},
      {"b'é'", "error: non-ASCII character in byte literal @2"},
      {"b\"é\"", "error: non-ASCII character in byte string literal @2"},
      {"br\"é\"", "error: non-ASCII character in raw byte string literal @3"},
      // Numbers.
      {"0b", "error: no valid digits found for number @0"},
      {"0xu8", "error: no valid digits found for number @0"},
      {"0b102", "error: invalid digit for a base 2 literal @4"},
      {"0o8", "error: invalid digit for a base 8 literal @2"},
      {"0b1.0", "error: binary float literal is not supported @0"},
      {"0x1.5", "error: hexadecimal float literal is not supported @0"},
      {"1e", "error: expected at least one digit in exponent @0"},
      {"1.0e+", "error: expected at least one digit in exponent @0"},
      // Lifetimes, prefixes, raw identifiers.
      {"'0abc", "error: lifetimes cannot start with a number @0"},
      {"'a#", "error: prefix `'a` is unknown @0"},
      {"foo\"x\"", "error: prefix `foo` is unknown @0"},
      {"x foo#", "error: prefix `foo` is unknown @2"},
      {"br'a'", "error: prefix `br` is unknown @0"},
      {"r#_", "error: `_` cannot be a raw identifier @0"},
      {"r#crate", "error: `crate` cannot be a raw identifier @0"},
      {"r#self", "error: `self` cannot be a raw identifier @0"},
      {"r#super", "error: `super` cannot be a raw identifier @0"},
      {"r#Self", "error: `Self` cannot be a raw identifier @0"},
      {"'r#_", "error: `_` cannot be a raw lifetime @0"},
      // Characters that start no token.
      {"\\", "error: unknown start of token: \\ @0"},
      {"a €", "error: unknown start of token: \\u{20ac} @2"},
      {"a\u00a0b", "error: unknown start of token: \\u{a0} @1"},
      {"x\u200bx", "error: unknown start of token: \\u{200b} @1"},
      {"/// a\rb\n", "error: bare CR not allowed in doc-comment @5"},
      {"/** a\rb */", "error: bare CR not allowed in block doc-comment @5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lex_dump(c.source), c.expected) << "source: " << c.source;
  }
  EXPECT_EQ(lex_dump(std::string_view("a\0", 2)),
            "error: unknown start of token: \\u{0} @1");
  EXPECT_EQ(lex_dump("ab\xff"), "error: invalid UTF-8 in source text @2");
  EXPECT_EQ(lex_dump("\"\xc3\x28\""), "error: invalid UTF-8 in source text @1");
}

// A failed lex leaves the output as it was; a good one appends to it.
TEST(LexerTest, OutputUntouchedOnError) {
  TokenStream out;
  out.push_ident("before");
  EXPECT_TRUE(syntax::lex("a (b", Span::call_site(), out));
  EXPECT_EQ(syntax::dump(out), "Ident(before)");
  EXPECT_FALSE(syntax::lex("c", Span::call_site(), out));
  EXPECT_EQ(syntax::dump(out), "Ident(before) Ident(c)");
}

// With a fixed span, every token and both delimiters of every group carry it.
TEST(LexerTest, FixedSpanOnEveryToken) {
  TokenStream out;
  ASSERT_FALSE(syntax::lex("a<'b> (c, [d]) /// e\n\"f\"", Span{7}, out));
  EXPECT_EQ(syntax::dump(out, /*with_spans=*/true),
            "Ident(a)@7 Punct(<)@7 Punct(', Joint)@7 Ident(b)@7 Punct(>)@7 "
            "(@7 Ident(c)@7 Punct(,)@7 [@7 Ident(d)@7 ]@7 )@7 Punct(#)@7 [@7 "
            "Ident(doc)@7 Punct(=)@7 Literal(\" e\")@7 ]@7 Literal(\"f\")@7");
}

// With a source map, spans map back to the exact text of each token.
TEST(LexerTest, SourceMapSpans) {
  LexedSource src = lex_source(
      "struct S<'a> { x: Vec<u8>, /// doc\n y: r#type }");
  const TokenStream& t = src.tokens;
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(src.covered(t.at(0).span()), "struct");
  // The quote and the name of a lifetime share the lifetime's span.
  EXPECT_EQ(src.covered(t.at(3).span()), "'a");
  EXPECT_EQ(t.at(3).span(), t.at(4).span());
  TokenTree body = t.at(6);
  ASSERT_TRUE(body.is_group(Delimiter::Brace));
  EXPECT_EQ(src.covered(body.span_open()), "{");
  EXPECT_EQ(src.covered(body.span_close()), "}");
  EXPECT_EQ(body.span(), body.span_open());
  EXPECT_EQ(src.covered(body.first_span(), body.last_span()),
            "{ x: Vec<u8>, /// doc\n y: r#type }");
  syntax::TokenSlice fields = body.stream();
  // `x : Vec < u8 > , # [doc = ...] y : r#type`
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(src.covered(fields.at(2).span(), fields.at(5).span()), "Vec<u8>");
  // Every token of a doc comment carries the comment's span.
  TokenTree doc = fields.at(8);
  ASSERT_TRUE(doc.is_group(Delimiter::Bracket));
  EXPECT_EQ(src.covered(fields.at(7).span()), "/// doc");
  EXPECT_EQ(src.covered(doc.span_open(), doc.span_close()), "/// doc");
  EXPECT_EQ(src.covered(doc.stream().at(2).span()), "/// doc");
  EXPECT_EQ(src.covered(fields.at(11).span()), "r#type");
  EXPECT_EQ(src.covered(fields.at(9).span(), fields.at(11).span()),
            "y: r#type");
  // Spans from elsewhere never read as source text.
  EXPECT_EQ(src.covered(Span::call_site()), "<call site>");
  EXPECT_EQ(src.covered(Span{9999}), "<span 9999>");
  EXPECT_EQ(src.covered(fields.at(11).span(), fields.at(9).span()),
            "<reversed>");
}

// Multi-character operators get one span per character.
TEST(LexerTest, OperatorCharactersHaveTheirOwnSpans) {
  LexedSource src = lex_source("a ::= b");
  ASSERT_EQ(src.tokens.size(), 5u);
  EXPECT_EQ(src.covered(src.tokens.at(1).span()), ":");
  EXPECT_EQ(src.covered(src.tokens.at(2).span()), ":");
  EXPECT_EQ(src.covered(src.tokens.at(3).span()), "=");
  EXPECT_EQ(src.covered(src.tokens.at(1).span(), src.tokens.at(3).span()),
            "::=");
}

// Deep nesting is refused with an error rather than exhausting the stack.
TEST(LexerTest, NestingLimit) {
  const size_t limit = syntax::kMaxGroupDepth;
  std::string ok = std::string(limit, '(') + std::string(limit, ')');
  TokenStream out;
  EXPECT_FALSE(syntax::lex(ok, Span::call_site(), out));
  std::string deep = std::string(limit + 1, '[') + std::string(limit + 1, ']');
  EXPECT_EQ(lex_dump(deep), "error: delimiters nested too deeply @" +
                                std::to_string(limit));
  // A doc comment's bracket group counts as a level.
  std::string deep_doc = std::string(limit, '{') + "///x\n" +
                         std::string(limit, '}');
  EXPECT_EQ(lex_dump(deep_doc), "error: delimiters nested too deeply @" +
                                    std::to_string(limit));
  EXPECT_EQ(lex_dump(std::string(1000000, '(')),
            "error: delimiters nested too deeply @" + std::to_string(limit));
}

// Arbitrary bytes never crash the lexer, and whatever lexes also prints back
// into text that lexes to the same tokens.
TEST(LexerTest, ArbitraryInputIsSafe) {
  const std::vector<std::string> pieces = {
      "a", "r", "b", "c", "br", "cr", "r#", "#", "\"", "'", "\\", "/", "*",
      "/*", "*/", "//", "///", "//!", "/**", "\n", "\r", " ", "(", ")", "[",
      "]", "{", "}", "0", "1", "x", "e", ".", "_", "u", "{", "é", "\xcc\x81",
      "\xff", "\xe2\x80", std::string(1, '\0'), "!", "=", "<", "-", "+", ":", ";", "'a",
      "0x", "1.", "\\u{", "\\x",
  };
  uint64_t state = 0x9e3779b97f4a7c15u;
  const auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  size_t lexed = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    size_t count = next() % 12;
    for (size_t i = 0; i < count; ++i) {
      input += pieces[next() % pieces.size()];
    }
    TokenStream out;
    if (syntax::lex(input, Span::call_site(), out)) continue;
    ++lexed;
    // CR LF inside a literal reads as LF, so such text need not print back
    // to itself.
    if (input.find('\r') != std::string::npos) continue;
    std::string printed = syntax::to_source(out);
    TokenStream again;
    ASSERT_FALSE(syntax::lex(printed, Span::call_site(), again))
        << "input: " << input << "\nprinted: " << printed;
    EXPECT_EQ(syntax::dump(again), syntax::dump(out)) << "input: " << input;
  }
  // The mix must exercise the success path too.
  EXPECT_GT(lexed, 2000u);
}

}  // namespace
