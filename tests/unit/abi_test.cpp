// The compiler bridge: the byte codec of token streams and the guarded entry
// call that keeps every failure on the core's side of the C boundary.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/abi.h"
#include "bridge/codec.h"
#include "bridge/entry.h"
#include "lib.h"
#include "support/trees.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/token.h"

namespace {

using bridge::Bytes;
using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::TokenStream;
using syntax::TokenTree;

// Hands out a fresh span id per token, so a test sees any span mix-up.
struct Spans {
  // Ids start at 1 because 0 is the call site. After a stream is built, `next` is one past the
  // highest id handed out, so it can also serve as that stream's span count.
  uint32_t next = 1;
  Span operator()() { return Span{next++}; }
};

// Appends a group whose whole, open and close spans all differ.
void push_group(TokenStream& out, Delimiter delimiter,
                const TokenStream& inner, Spans& spans) {
  // Separate statements fix the order in which the ids are drawn; as arguments of one call they
  // would be evaluated in an unspecified order.
  Span whole = spans();
  Span open = spans();
  Span close = spans();
  // The returned handle names the open group: what is appended before `close_group(group)` becomes
  // its content.
  uint32_t group = out.open_group(delimiter, whole, open, close);
  out.append(inner);
  out.close_group(group);
}

// A stream with every kind of tree the compiler hands a derive: raw and plain
// identifiers, a lifetime, joint and alone puncts, every literal kind, every
// delimiter including the invisible one, empty and nested groups.
TokenStream rich_stream() {
  Spans spans;
  TokenStream s;
  s.push_punct('#', Spacing::Alone, spans());
  TokenStream attr;
  attr.push_ident("doc", spans());
  attr.push_punct('=', Spacing::Alone, spans());
  attr.push_literal("r\" a \"doc\" line\"", spans());
  // The inner stream is built first, so a group's own ids are higher than its content's: here `#`
  // has 1, the attribute's tokens 2 to 4, and the bracket group 5, 6 and 7.
  push_group(s, Delimiter::Bracket, attr, spans);
  s.push_ident("pub", spans());
  s.push_ident("struct", spans());
  s.push_name("type", /*raw=*/true, spans());
  s.push_punct('<', Spacing::Alone, spans());
  // A lifetime is two trees, a joint quote and then an identifier, so `'de` survives only if the
  // quote's spacing does.
  s.push_punct('\'', Spacing::Joint, spans());
  s.push_ident("de", spans());
  s.push_punct('>', Spacing::Alone, spans());

  TokenStream literals;
  for (const char* text :
       {"\"plain \\\"q\\\" \\n \\u{1F600}\"", "r##\"raw \"# inside\"##",
        "b'\\x7f'", "b\"bytes\\0\"", "br##\"raw bytes\"##", "c\"c string\"",
        "cr\"raw c\"", "'x'", "'\\''", "1_000u32", "0xFF_u8", "0o17",
        "0b1010i64", "1e3f64", "2.5", "1.", "\"UTF-8: \xc3\xa9 \xe2\x9c\x93\"",
        "\"two\nlines\""}) {
    // The text goes in as written in source, with quotes, prefixes, hashes and suffixes. The raw
    // string containing `"#` is one literal because only `"##` ends it.
    literals.push_literal(text, spans());
    literals.push_punct(',', Spacing::Alone, spans());
  }
  TokenStream invisible;
  invisible.push_ident("u8", spans());
  TokenStream nested;
  nested.push_op("::", spans());
  nested.push_ident("Self", spans());
  push_group(nested, Delimiter::None, invisible, spans);
  push_group(nested, Delimiter::Parenthesis, TokenStream(), spans);
  push_group(literals, Delimiter::Bracket, nested, spans);
  TokenStream body;
  push_group(body, Delimiter::Parenthesis, literals, spans);
  body.push_op("=>", spans());
  body.push_punct('$', Spacing::Alone, spans());
  body.push_ident("crate", spans());
  push_group(s, Delimiter::Brace, body, spans);
  // An empty invisible group comes last, so the stream ends in a tree that has spans but neither
  // content nor visible delimiters.
  push_group(s, Delimiter::None, TokenStream(), spans);
  return s;
}

// The highest span id in a stream, plus one.
uint32_t span_bound(syntax::TokenSlice stream) {
  // Starting at 1 counts the call site's id 0 even for an empty stream. A single token at id 4
  // gives 5, the smallest span count under which that id is in range.
  uint32_t bound = 1;
  for (TokenTree t : stream) {
    for (Span s : {t.span(), t.span_open(), t.span_close()}) {
      bound = std::max(bound, s.id + 1);
    }
    // A group's own spans do not bound those of its trees, so the search has to descend.
    if (t.is_group()) bound = std::max(bound, span_bound(t.stream()));
  }
  return bound;
}

// `depth` groups nested in one another.
TokenStream nested_groups(size_t depth) {
  // Built from the inside out: depth 0 gives an empty stream and depth 2 gives `(())`. No spans
  // are passed, and the callers encode with a span count of 1, under which only id 0 is in range.
  TokenStream s;
  for (size_t i = 0; i < depth; ++i) {
    TokenStream outer;
    outer.push_group(Delimiter::Parenthesis, std::move(s));
    // `s` was moved from on the line above, so it must be assigned again before the next round
    // uses it.
    s = std::move(outer);
  }
  return s;
}

// The message of the InternalError that `fn` throws, or "" if it throws none.
template <typename Fn>
std::string internal_error_of(Fn fn) {
  // Other exception types pass through and fail the calling test. The empty string for "no throw"
  // makes a missing error fail too, since the callers look for a non-empty message in the result.
  try {
    fn();
  } catch (const syntax::InternalError& e) {
    return e.message();
  }
  return "";
}

// Writes `span_count` into the header ahead of the tokens. The decoder rejects ids that are not
// below it, so callers pass at least `span_bound(tokens)`.
Bytes encoded_input(const TokenStream& tokens, uint32_t span_count) {
  Bytes bytes;
  bridge::encode_input(tokens, span_count, bytes);
  return bytes;
}

TEST(Codec, InputRoundTripIsIdentity) {
  TokenStream tokens = rich_stream();
  // The extra 7 makes the count larger than the tokens need, which shows that it travels in the
  // header and is not worked out again from the spans.
  uint32_t span_count = span_bound(tokens) + 7;
  // The encoded buffer is a temporary, gone by the next statement, so the comparisons below rely
  // on `Input` not pointing into it.
  bridge::Input input = bridge::decode_input(encoded_input(tokens, span_count));
  EXPECT_EQ(input.tokens, tokens);
  EXPECT_EQ(input.span_count, span_count);
}

TEST(Codec, OutputRoundTripIsIdentity) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens);
  Bytes bytes;
  bridge::encode_tokens(tokens, span_count, bytes);
  // Unlike an input, an output buffer does not carry the span count; whoever decodes it must
  // supply the one the request was made with.
  bridge::Output output = bridge::decode_output(bytes, span_count);
  EXPECT_FALSE(output.is_internal_error);
  EXPECT_EQ(output.tokens, tokens);

  Bytes empty;
  bridge::encode_tokens(TokenStream(), 1, empty);
  EXPECT_EQ(bridge::decode_output(empty, 1).tokens, TokenStream());

  // The message crosses as a length and raw bytes, so quotes, a newline and non-ASCII characters
  // need no escaping.
  const std::string message = "internal error: \"quoted\"\n\xc3\xa9";
  Bytes error;
  bridge::encode_internal_error(message, error);
  bridge::Output decoded = bridge::decode_output(error, 1);
  EXPECT_TRUE(decoded.is_internal_error);
  EXPECT_EQ(decoded.message, message);
}

// The exact bytes: the shim implements the same layout independently, so the
// layout itself must not drift.
TEST(Codec, LayoutIsPinned) {
  TokenStream inner;
  inner.push_literal("1", Span{6});
  TokenStream s;
  s.push_name("x", /*raw=*/true, Span{1});
  s.push_punct(':', Spacing::Joint, Span{2});
  // The close span 0x0102 has two different non-zero bytes, so the expected `2, 1, 0, 0` pins the
  // low-byte-first order. It also stays below the span count of 512.
  uint32_t g = s.open_group(Delimiter::None, Span{3}, Span{4}, Span{0x0102});
  s.append(inner);
  s.close_group(g);

  // The first byte of a tree is its kind: 0 group, 1 identifier, 2 punct, 3 literal. A group
  // states how many trees it holds, not how many bytes, so a reader has to walk its content to
  // find its end.
  const Bytes expected = {
      'V', 'R', 'N', 2,                  // magic
      0x00, 0x02, 0, 0,                  // span count 512
      3, 0, 0, 0,                        // three trees
      1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 'x', // ident, span 1, raw, "x"
      2, 2, 0, 0, 0, ':', 1,             // punct, span 2, ':', joint
      0, 3,                              // group, invisible
      3, 0, 0, 0, 4, 0, 0, 0, 2, 1, 0, 0, // spans whole, open, close
      1, 0, 0, 0,                        // one tree inside
      3, 6, 0, 0, 0, 1, 0, 0, 0, '1',    // literal, span 6, "1"
  };
  EXPECT_EQ(encoded_input(s, 512), expected);

  // An internal error has status byte 1 after the magic, then the message's length and bytes;
  // there is no span count and no tree count.
  Bytes error;
  bridge::encode_internal_error("no", error);
  EXPECT_EQ(error, (Bytes{'V', 'R', 'N', 2, 1, 2, 0, 0, 0, 'n', 'o'}));
}

TEST(Codec, EveryTruncationIsAnError) {
  TokenStream tokens = rich_stream();
  Bytes bytes = encoded_input(tokens, span_bound(tokens));
  // Stops short of the full size, since the whole buffer is valid. Counts and lengths precede what
  // they describe, so each shorter prefix still owes bytes that the decoder must miss.
  for (size_t len = 0; len < bytes.size(); ++len) {
    // The prefix is a view into the complete buffer: the bytes after `len` are still in memory,
    // and it is up to the decoder's length checks not to read them.
    std::span<const uint8_t> prefix(bytes.data(), len);
    std::string message =
        internal_error_of([&] { bridge::decode_input(prefix); });
    EXPECT_NE(message.find("internal error: malformed token buffer"),
              std::string::npos)
        << "prefix of " << len << " bytes: " << message;
  }
}

TEST(Codec, MalformedInputsAreErrors) {
  // Header, span count 4, then the bytes of each case.
  auto input = [](Bytes rest) {
    // This header fills bytes 0 to 7, so `rest` begins at byte 8 with the tree count and the first
    // tree's kind is at byte 12, the offset named in the "unknown kind" message.
    Bytes b = {'V', 'R', 'N', 2, 4, 0, 0, 0};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    // Matched as a part of the full message, so a case can leave out the byte offset where it does
    // not matter.
    const char* message;
  };
  // Each case breaks one rule. With a span count of 4 the valid ids are 0 to 3, so id 4 is the
  // first one out of range. In "huge tree count" one complete punct follows the count of
  // 0xffffffff, so the error must come from the second tree's missing kind byte and not from the
  // size of the count itself.
  const Case cases[] = {
      {"no magic", {'V', 'R', 'X', 1, 1, 0, 0, 0, 0, 0, 0, 0},
       "missing header at byte 0"},
      {"old version", {'V', 'R', 'N', 1, 1, 0, 0, 0, 0, 0, 0, 0},
       "missing header"},
      {"empty span table", {'V', 'R', 'N', 2, 0, 0, 0, 0, 0, 0, 0, 0},
       "empty span table"},
      {"unknown kind", input({1, 0, 0, 0, 9}), "unknown tree kind at byte 12"},
      {"unknown delimiter", input({1, 0, 0, 0, 0, 4}), "unknown delimiter"},
      {"span out of range", input({1, 0, 0, 0, 3, 4, 0, 0, 0, 1, 0, 0, 0, 'x'}),
       "span id out of range"},
      {"bad raw flag", input({1, 0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0, 'x'}),
       "bad raw flag"},
      {"empty identifier", input({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "empty identifier"},
      {"letter as punct", input({1, 0, 0, 0, 2, 0, 0, 0, 0, 'a', 0}),
       "bad punct character"},
      {"nul as punct", input({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}),
       "bad punct character"},
      {"bad spacing", input({1, 0, 0, 0, 2, 0, 0, 0, 0, '+', 2}),
       "bad spacing"},
      {"empty literal", input({1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}),
       "empty literal"},
      {"identifier not UTF-8",
       input({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xff}),
       "identifier is not UTF-8"},
      {"literal not UTF-8",
       input({1, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, '"', 0xc3, '"'}),
       "literal is not UTF-8"},
      {"huge string length",
       input({1, 0, 0, 0, 3, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, '1'}),
       "truncated literal"},
      {"huge tree count", input({0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, '+', 0}),
       "truncated tree kind"},
      {"huge group count",
       input({1, 0, 0, 0,                          // one tree
              0, 0,                                // group, parenthesis
              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // three spans
              0xff, 0xff, 0xff, 0xff}),
       "truncated tree kind"},
      {"trailing bytes", input({0, 0, 0, 0, 0}), "trailing bytes at byte 12"},
  };
  for (const Case& c : cases) {
    std::string message =
        internal_error_of([&] { bridge::decode_input(c.bytes); });
    EXPECT_NE(message.find(c.message), std::string::npos)
        << c.name << ": " << message;
  }
}

// The tokens of `source`, all at the call site.
TokenStream call_site_tokens(std::string_view source) {
  // This form of `lex` takes one span for all tokens instead of filling a source map.
  TokenStream out;
  std::optional<syntax::LexError> error =
      syntax::lex(source, Span::call_site(), out);
  // The streamed part is evaluated only when the check fails, that is when `error` holds a value,
  // so the dereference does not touch an empty optional.
  EXPECT_FALSE(error) << source << ": " << error->message;
  return out;
}

// A stream of one identifier given by its name and raw flag.
TokenStream ident(std::string_view name, Span span, bool raw = false) {
  // The name is passed on as given, so tests can build trees that do not come from lexing, such as
  // an empty name or `$crate`. Rawness is the separate flag; `r#` is not part of the name.
  TokenStream s;
  s.push_name(name, raw, span);
  return s;
}

// A stream of one punctuation character.
TokenStream punct(char ch, Spacing spacing, Span span) {
  TokenStream s;
  s.push_punct(ch, spacing, span);
  return s;
}

// A stream of one literal.
TokenStream literal(std::string_view text, Span span) {
  TokenStream s;
  s.push_literal(text, span);
  return s;
}

// A stream of one group, all three of its spans `span`.
TokenStream group(Delimiter delimiter, const TokenStream& inner, Span span) {
  TokenStream s;
  s.push_group(delimiter, inner, span);
  return s;
}

// The output buffer of `tokens`, and the text of its runs.
struct Encoded {
  Bytes bytes;
  std::string text;
};

// Reads the text straight from the buffer: bytes 0 to 3 are the magic, 4 the status, 5 to 8 the
// text's length and 9 onwards the text. This depends on the layout pinned in
// OutputLayoutWithTextIsPinned, and both must change together.
Encoded encode_output(const TokenStream& tokens, uint32_t span_count) {
  Encoded e;
  bridge::encode_tokens(tokens, span_count, e.bytes);
  // magic, status, then the text's length and bytes
  uint32_t len = 0;
  // The byte is widened to `uint32_t` before the shift; otherwise it would be promoted to `int`,
  // and the last shift by 24 could reach the sign bit.
  for (int i = 0; i < 4; ++i) len |= uint32_t{e.bytes[5 + i]} << (8 * i);
  e.text.assign(reinterpret_cast<const char*>(e.bytes.data() + 9), len);
  return e;
}

// A run of call-site trees is written once as source text, inside a pair of parentheses that marks
// the run and is not a group of the stream. Decoding must lex it back to the same tokens.
TEST(Codec, CallSiteTreesCrossAsText) {
  struct Case {
    const char* source;
    const char* text;
  };
  // Spaces carry the spacing of puncts. `+/` stays together because its `+` is joint, while `/ /`
  // keeps its gap, without which it would start a comment. A lifetime's quote stays attached to
  // its name, and an empty stream has no run at all.
  const Case cases[] = {
      {"", ""},
      {"a::b<'de, T> => x ..= y; 'static",
       " ( a :: b < 'de , T > => x ..= y ; 'static ) "},
      {"r#type + 1_000u32 - 2.5 as f64 & !x", " ( r#type + 1_000u32 - 2.5 as f64 "
                                             "& ! x ) "},
      {"#[doc = r\"a // b\"] #![inner] a/ /b a+/b 'c' '\\'' b'\\x7f'",
       " ( # [ doc = r\"a // b\" ] #! [ inner ] a / / b a +/ b 'c' '\\'' "
       "b'\\x7f' ) "},
      {"f({ [x] }, ()) c\"s\" br#\"q\"#",
       " ( f ( { [ x ] } , ( ) ) c\"s\" br#\"q\"# ) "},
  };
  for (const Case& c : cases) {
    TokenStream tokens = call_site_tokens(c.source);
    Encoded e = encode_output(tokens, 1);
    EXPECT_EQ(e.text, c.text) << c.source;
    // The text check alone would not notice a run that lexes to other tokens, so the round trip is
    // compared as well.
    EXPECT_EQ(bridge::decode_output(e.bytes, 1).tokens, tokens) << c.source;
  }
}

// Trees that would not lex back to themselves are written as separate entries. Each one ends the
// current run, and the call-site trees after it begin a new one.
TEST(Codec, TreesTheTextCannotCarryCrossOneByOne) {
  auto joint = [](char ch) {
    return punct(ch, Spacing::Joint, Span::call_site());
  };
  auto stream = [](std::initializer_list<TokenStream> trees) {
    TokenStream s;
    for (const TokenStream& t : trees) s.append(t);
    return s;
  };
  TokenStream x = ident("x", Span::call_site());
  // Only the closing delimiter has a user span, which is enough to keep the braces out of the
  // text. The group's content is still at the call site and becomes a run of its own, ` ( a b ) `.
  TokenStream user_group;
  uint32_t g = user_group.open_group(Delimiter::Brace, Span{0});
  user_group.append(call_site_tokens("a b"));
  user_group.close_group(g, Span{1});
  struct Case {
    const char* name;
    TokenStream tokens;
    const char* text;
  };
  // In the first case `y` has a user span, so the two `x` end up in two runs. In "comment start"
  // the joined text would be `+//`, so the `+` and the first `/` cross alone and the run keeps `/
  // x`. In "joint punct before a quote" only `&` is left out, since `'x` reads back as a lifetime.
  const Case cases[] = {
      {"token at a user span", stream({x, ident("y", Span{1}), x}),
       " ( x ) ( x ) "},
      {"invisible group",
       stream({x, group(Delimiter::None, call_site_tokens("u8 ,"),
                        Span::call_site())}),
       " ( x ) ( u8 , ) "},
      {"group with a user close span", stream({user_group}), " ( a b ) "},
      {"$crate", stream({ident("$crate", Span::call_site()), x}), " ( x ) "},
      {"literal with a minus",
       stream({literal("-1", Span::call_site()), x}), " ( x ) "},
      {"joint punct before an identifier", stream({joint('='), x}),
       " ( x ) "},
      {"joint punct last", stream({x, joint('.')}), " ( x ) "},
      {"comment start",
       stream({joint('+'), joint('/'), punct('/', Spacing::Alone, Span{0}),
               x}),
       " ( / x ) "},
      {"literal that is not one token",
       stream({literal("1 2", Span{0}), literal("\"a", Span{0}),
               literal("\"a\r\nb\"", Span{0}), x}),
       " ( x ) "},
      {"identifier that is not ASCII",
       stream({ident("\xc3\xa9t\xc3\xa9", Span{0}), x}), " ( x ) "},
      {"two hashes", stream({joint('#'), joint('#'),
                             punct('!', Spacing::Alone, Span{0})}),
       " ( #! ) "},
      {"quote alone", stream({punct('\'', Spacing::Alone, Span{0}), x}),
       " ( x ) "},
      {"raw lifetime",
       stream({joint('\''), ident("a", Span{0}, /*raw=*/true)}),
       " ( r#a ) "},
      {"joint punct before a quote", stream({joint('&'), joint('\''), x}),
       " ( 'x ) "},
  };
  for (const Case& c : cases) {
    // A span count of 2 admits the call site and the one user span, id 1, that some cases use.
    Encoded e = encode_output(c.tokens, 2);
    EXPECT_EQ(e.text, c.text) << c.name;
    EXPECT_EQ(bridge::decode_output(e.bytes, 2).tokens, c.tokens) << c.name;
  }
}

TEST(Codec, OutputLayoutWithTextIsPinned) {
  TokenStream s;
  s.push_ident("x", Span{1});
  s.push_punct(';', Spacing::Alone);
  s.push_ident("y");
  // `x` has a user span and is written as a tree, while `;` and `y` form the run. Entry kind 4 is
  // a lone byte with no index, so runs are matched to entries by their order. The text ` ( ; y ) `
  // is 9 bytes long.
  const Bytes expected = {
      'V', 'R', 'N', 2, 0,                       // magic, tokens
      9, 0, 0, 0, ' ', '(', ' ', ';', ' ', 'y', ' ', ')', ' ',  // text
      2, 0, 0, 0,                                // two entries
      1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 'x',         // ident, span 1, "x"
      4,                                         // the first run
  };
  EXPECT_EQ(encode_output(s, 2).bytes, expected);
}

TEST(Codec, MalformedTextIsAnError) {
  // Tokens status, the text, then the stream's bytes.
  auto output = [](std::string text, Bytes rest) {
    Bytes b = {'V', 'R', 'N', 2, 0};
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(text.size() >> (8 * i)));
    b.insert(b.end(), text.begin(), text.end());
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  // A run holding 255 groups in one another, in two groups: one too many.
  std::string deep = " (";
  for (int i = 0; i < VORNA_MAX_DEPTH - 1; ++i) deep += " (";
  // The first parenthesis opened in `deep` is the run's own marker, so the run holds
  // VORNA_MAX_DEPTH - 1 groups. Inside two encoded groups that makes VORNA_MAX_DEPTH + 1, so the
  // limit has to count both the encoded groups and those in the text.
  deep += std::string(VORNA_MAX_DEPTH - 1, ')') + ") ";
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  // Runs and kind 4 entries must pair up exactly: one run with two entries fails, and so do two
  // runs with one entry. The text must also be made of parenthesized runs, so a bare `x` or `[ x
  // ]` is refused even though it lexes.
  const Case cases[] = {
      {"does not lex", output(" ( \"a ) ", {1, 0, 0, 0, 4}),
       "text does not lex"},
      {"not a run", output(" x ", {1, 0, 0, 0, 4}), "text is not runs"},
      {"bracketed run", output(" [ x ] ", {1, 0, 0, 0, 4}), "text is not runs"},
      {"more entries than runs", output(" ( x ) ", {2, 0, 0, 0, 4, 4}),
       "more text entries than runs"},
      {"runs left unused", output(" ( x ) ( y ) ", {1, 0, 0, 0, 4}),
       "text runs left unused"},
      {"text in a group too deep",
       output(deep, {1, 0, 0, 0,                                   // one tree
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // a group
                     1, 0, 0, 0,                                 // one tree
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // a group
                     1, 0, 0, 0, 4}),                            // the run
       "groups nested too deeply"},
  };
  for (const Case& c : cases) {
    std::string message =
        internal_error_of([&] { bridge::decode_output(c.bytes, 1); });
    EXPECT_NE(message.find(c.message), std::string::npos)
        << c.name << ": " << message;
  }
  // An input has no text entries.
  Bytes input = {'V', 'R', 'N', 2, 1, 0, 0, 0, 1, 0, 0, 0, 4};
  EXPECT_NE(internal_error_of([&] { bridge::decode_input(input); })
                .find("unknown tree kind"),
            std::string::npos);
}

// The derives' output, mostly at the call site with the input's spans in
// between, crosses unchanged.
TEST(Codec, DerivedCodeRoundTrips) {
  const char* items[] = {
      "#[vorna(rename_all = \"camelCase\")] pub struct Borrowed<'a, T: "
      "Clone> where T: Default { #[vorna(borrow)] name: &'a str, r#type: "
      "Vec<T>, skipped: Option<(u8, [i64; 2])> }",
      "enum E { A, B(u8, String), #[vorna(rename = \"c\")] C { x: f64 } }",
      "struct Unit;",
  };
  for (const char* item : items) {
    syntax::SourceMap map;
    TokenStream tokens;
    // Lexing with a source map gives the tokens spans of their own, so the derived code can mix
    // the input's spans with the call site.
    ASSERT_FALSE(syntax::lex(item, map, tokens)) << item;
    uint32_t span_count = span_bound(tokens);
    for (auto derive : {&vorna::derive_serialize, &vorna::derive_deserialize}) {
      TokenStream expected = derive(tokens);
      Encoded e = encode_output(expected, span_count);
      // Makes sure that the text is really in use: the round trip below would also pass if the
      // whole output crossed tree by tree.
      EXPECT_GT(e.text.size(), 100u) << item;
      EXPECT_EQ(bridge::decode_output(e.bytes, span_count).tokens, expected)
          << item;
    }
  }
}

// `struct S { f: ( ( ... u8 ... ) ) }` with the parentheses `depth` deep
// below the braces, every token at its own span; `opens[d]` is the open span
// of the group at depth d (1: the braces).
TokenStream deep_struct(size_t depth, Spans& spans, std::vector<Span>& opens) {
  // Index 0 stays unused so that the index equals the depth. For `depth` 2 there are four slots: 1
  // for the braces, 2 for the outer parentheses and 3 for the inner ones.
  opens.assign(depth + 2, Span{});
  TokenStream inner;
  inner.push_ident("u8", spans());
  // Groups are built from the inside out, so `d` counts down from the deepest level and stops at
  // 2, because level 1 is the braces added at the end.
  for (size_t d = depth + 1; d >= 2; --d) {
    TokenStream outer;
    push_group(outer, Delimiter::Parenthesis, inner, spans);
    // The span is read back from the finished group, since `push_group` draws the ids itself, and
    // it must be read before `outer` is moved away.
    opens[d] = outer.at(0).span_open();
    inner = std::move(outer);
  }
  TokenStream fields;
  fields.push_ident("f", spans());
  fields.push_punct(':', Spacing::Alone, spans());
  fields.append(std::move(inner));
  TokenStream item;
  item.push_ident("struct", spans());
  item.push_ident("S", spans());
  push_group(item, Delimiter::Brace, fields, spans);
  // The braces are tree 2, after `struct` and `S`.
  opens[1] = item.at(2).span_open();
  return item;
}

TEST(Codec, NestingPastTheLimitIsMarked) {
  // The limit is inclusive: exactly VORNA_MAX_DEPTH nested groups cross whole and leave no mark.
  Bytes deepest = encoded_input(nested_groups(VORNA_MAX_DEPTH), 1);
  bridge::Input whole = bridge::decode_input(deepest);
  EXPECT_EQ(whole.tokens, nested_groups(VORNA_MAX_DEPTH));
  EXPECT_FALSE(whole.too_deep);

  // The encoder writes the first group past the limit without its trees; the
  // decoder keeps everything above it and marks its open delimiter.
  Spans spans;
  std::vector<Span> opens;
  // The braces take depth 1, so the parentheses reach 41 levels past the limit and the encoder has
  // something to cut.
  TokenStream tokens = deep_struct(VORNA_MAX_DEPTH + 40, spans, opens);
  Bytes cut = encoded_input(tokens, spans.next);
  bridge::Input input = bridge::decode_input(cut);
  EXPECT_EQ(input.too_deep, opens[VORNA_MAX_DEPTH + 1]);
  // Follows the last tree down from level to level. This works because `deep_struct` puts the
  // nested group last, after `struct S` at the top and after `f :` inside the braces.
  syntax::TokenSlice level = input.tokens;
  for (size_t d = 1; d <= VORNA_MAX_DEPTH; ++d) {
    TokenTree tree = level.back();
    ASSERT_TRUE(tree.is_group()) << d;
    EXPECT_EQ(tree.span_open(), opens[d]);
    level = tree.stream();
  }
  // The group past the limit is dropped altogether and does not remain as an empty group.
  EXPECT_TRUE(level.empty() || !level.back().is_group());

  // Written by hand, the deeper trees are still checked, not read blindly.
  Bytes deeper = {'V', 'R', 'N', 2, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i <= VORNA_MAX_DEPTH + 3; ++i) {
    // A parenthesized group at the call site holding one tree.
    deeper.insert(deeper.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 1, 0, 0, 0});
  }
  // The encoder would have cut these levels, so only a buffer written by hand can show that the
  // decoder still checks trees it is going to drop.
  Bytes bad = deeper;
  bad.push_back(9);  // an unknown tree kind
  EXPECT_NE(internal_error_of([&] { bridge::decode_input(bad); })
                .find("unknown tree kind"),
            std::string::npos);
  // A valid identifier completes the innermost group. The groups are all at the call site, so the
  // mark is span 0.
  deeper.insert(deeper.end(), {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'x'});
  EXPECT_EQ(bridge::decode_input(deeper).too_deep, Span{0});

  // An output has no such way out.
  Bytes output = {'V', 'R', 'N', 2, 0, 0, 0, 0, 0};  // tokens, no text
  // Skips the 8 bytes of the input's header, the magic and the span count, and keeps everything
  // from the tree count on.
  output.insert(output.end(), deeper.begin() + 8, deeper.end());
  EXPECT_NE(internal_error_of([&] { bridge::decode_output(output, 1); })
                .find("groups nested too deeply"),
            std::string::npos);
  // The encoder for outputs refuses a stream that is too deep, where the one for inputs cuts it
  // and lets the decoder leave a mark.
  EXPECT_EQ(internal_error_of([&] {
              Bytes out;
              bridge::encode_tokens(nested_groups(VORNA_MAX_DEPTH + 1), 1, out);
            }),
            "internal error: generated groups nested too deeply");
}

TEST(Codec, OutputThatCannotReachTheCompilerIsRefused) {
  struct Case {
    const char* name;
    TokenStream tree;
    const char* message;
  };
  // The opening spans are at the call site and only the close span, 5, is out of range, so a check
  // of the group's other spans would miss it.
  TokenStream bad_group;
  uint32_t g = bad_group.open_group(Delimiter::Brace, Span{0});
  bad_group.close_group(g, Span{5});
  const Case cases[] = {
      {"span of a leaf", ident("x", Span{3}),
       "internal error: generated token has span id 3, but only 3 spans "
       "exist"},
      {"close span of a group", bad_group,
       "internal error: generated token has span id 5, but only 3 spans "
       "exist"},
      {"empty identifier", ident("", Span{0}),
       "internal error: generated empty identifier"},
      {"letter as punct", punct('a', Spacing::Alone, Span{0}),
       "internal error: generated invalid punct \"a\""},
      {"empty literal", literal("", Span{0}),
       "internal error: generated empty literal"},
  };
  for (const Case& c : cases) {
    TokenStream s;
    s.append(c.tree);
    // The whole message is compared, including the offending id and the count. With a count of 3
    // the highest valid id is 2, so the leaf's id 3 is just past the end.
    EXPECT_EQ(internal_error_of([&] {
                Bytes out;
                bridge::encode_tokens(s, 3, out);
              }),
              c.message)
        << c.name;
  }
}

// Runs `entry` on an encoded `tokens` and decodes what comes back.
bridge::Output run(bridge::EntryFn entry, const TokenStream& tokens,
                   uint32_t span_count) {
  Bytes out;
  // The call covers the full path: decode the input, run the entry, encode its result or its
  // failure. Errors are expected to come back inside `out` and not as exceptions.
  bridge::run_entry(entry, encoded_input(tokens, span_count), out);
  return bridge::decode_output(out, span_count);
}

TEST(RunEntry, PassesTheDecodedInputAndEncodesTheResult) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens);
  // The unary plus turns a lambda without captures into a plain function pointer.
  bridge::Output same =
      run(+[](const TokenStream& in) { return in; }, tokens, span_count);
  EXPECT_FALSE(same.is_internal_error);
  EXPECT_EQ(same.tokens, tokens);

  // The expected result is the same stream with its spans replaced, so a difference points to the
  // echo entry and not to the structure of the tokens.
  TokenStream at_call_site = tokens;
  syntax::respan(at_call_site, Span::call_site());
  bridge::Output echoed = run(bridge::entry_for(VORNA_ENTRY_ECHO_CALL_SITE),
                              tokens, span_count);
  EXPECT_EQ(echoed.tokens, at_call_site);

  bridge::Output last = run(
      +[](const TokenStream& in) {
        TokenStream out;
        // The second to last tree is the brace group that holds the nested groups and literals, so
        // this takes a deep subtree out of the decoded input and sends it back alone.
        out.push(in.at(in.size() - 2));
        return out;
      },
      tokens, span_count);
  ASSERT_EQ(last.tokens.size(), 1u);
  EXPECT_EQ(slice_of(last.tokens.at(0)),
            slice_of(tokens.at(tokens.size() - 2)));
}

TEST(RunEntry, EveryFailureBecomesAnInternalError) {
  struct Case {
    const char* name;
    bridge::EntryFn entry;
    const char* message;
  };
  // The message of an InternalError is passed on unchanged, while that of a standard exception
  // gets the prefix "internal error: ". In "unencodable result" the entry returns normally and the
  // failure comes from encoding, so the guard has to cover that step too. A null entry is
  // reported, not called.
  const Case cases[] = {
      {"internal error",
       +[](const TokenStream&) -> TokenStream {
         throw syntax::InternalError("forgot to check for errors");
       },
       "forgot to check for errors"},
      {"out of memory",
       +[](const TokenStream&) -> TokenStream { throw std::bad_alloc(); },
       "internal error: out of memory"},
      {"standard exception",
       +[](const TokenStream&) -> TokenStream {
         throw std::out_of_range("vector index 7");
       },
       "internal error: vector index 7"},
      {"anything else",
       +[](const TokenStream&) -> TokenStream { throw 42; },
       "internal error: unknown exception in vorna_derive"},
      {"unencodable result",
       +[](const TokenStream&) {
         TokenStream out;
         out.push_ident("x", Span{99});
         return out;
       },
       "internal error: generated token has span id 99, but only 2 spans "
       "exist"},
      {"no entry", nullptr, "internal error: unknown derive entry"},
  };
  TokenStream tokens;
  tokens.push_ident("x", Span{1});
  for (const Case& c : cases) {
    bridge::Output output = run(c.entry, tokens, 2);
    EXPECT_TRUE(output.is_internal_error) << c.name;
    EXPECT_EQ(output.message, c.message) << c.name;
  }
}

TEST(RunEntry, EscapedCompileErrorBecomesCompileErrorTokens) {
  auto entry = +[](const TokenStream& in) -> TokenStream {
    // A `syntax::Error` is meant for the user's code, so it comes back as ordinary tokens that
    // raise a compile error, with the status of a successful output.
    throw syntax::Error(in.at(0).span(), in.at(1).span(),
                        "expected `struct`");
  };
  TokenStream tokens;
  tokens.push_ident("union", Span{1});
  tokens.push_ident("U", Span{2});
  bridge::Output output = run(entry, tokens, 3);
  EXPECT_FALSE(output.is_internal_error);
  EXPECT_EQ(output.tokens,
            syntax::Error(Span{1}, Span{2}, "expected `struct`")
                .to_compile_error());
}

TEST(RunEntry, MalformedInputIsAnInternalError) {
  Bytes out;
  // A complete header with span count 1, then two of the tree count's four bytes. The error names
  // byte 8, where the cut field starts, and not the end of the buffer.
  const uint8_t garbage[] = {'V', 'R', 'N', 2, 1, 0, 0, 0, 1, 0};
  bridge::run_entry(bridge::entry_for(VORNA_ENTRY_ECHO), garbage, out);
  bridge::Output output = bridge::decode_output(out, 1);
  EXPECT_TRUE(output.is_internal_error);
  EXPECT_EQ(output.message,
            "internal error: malformed token buffer: truncated tree count at "
            "byte 8");
}

TEST(RunEntry, NestingPastTheLimitIsACompileErrorAtTheGroup) {
  Spans spans;
  std::vector<Span> opens;
  TokenStream tokens = deep_struct(VORNA_MAX_DEPTH + 40, spans, opens);
  // Both derives must turn the decoder's mark into a compile error at the first group past the
  // limit, instead of expanding the shortened tokens or reporting an internal error.
  for (uint32_t entry : {VORNA_ENTRY_SERIALIZE, VORNA_ENTRY_DESERIALIZE}) {
    bridge::Output output =
        run(bridge::entry_for(entry), tokens, spans.next);
    EXPECT_FALSE(output.is_internal_error) << output.message;
    EXPECT_EQ(output.tokens,
              syntax::Error(opens[VORNA_MAX_DEPTH + 1], "nesting too deep")
                  .to_compile_error());
  }
}

// The C functions, as the shim calls them.
TEST(CAbi, ExpandAndFree) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens);
  Bytes input = encoded_input(tokens, span_count);

  VornaBuffer echoed =
      vorna_expand(VORNA_ENTRY_ECHO, input.data(), input.size());
  ASSERT_NE(echoed.data, nullptr);
  bridge::Output output = bridge::decode_output(
      std::span<const uint8_t>(echoed.data, echoed.len), span_count);
  // Freed before the comparison, so the decoded tokens must not refer to the buffer's memory. The
  // buffer is released with the library's own function, which takes it by value.
  vorna_buffer_free(echoed);
  EXPECT_EQ(output.tokens, tokens);

  for (uint32_t entry : {VORNA_ENTRY_SERIALIZE, VORNA_ENTRY_DESERIALIZE}) {
    VornaBuffer result = vorna_expand(entry, input.data(), input.size());
    ASSERT_NE(result.data, nullptr);
    // The stream is made to cover token kinds and is not a proper item, so what the derive answers
    // is left open; the buffer just has to decode.
    EXPECT_NO_THROW(bridge::decode_output(
        std::span<const uint8_t>(result.data, result.len), span_count));
    vorna_buffer_free(result);
  }

  struct Case {
    const char* name;
    uint32_t entry;
    const uint8_t* data;
    size_t len;
    const char* message;
  };
  // A null pointer with length 0 is handled like an empty buffer and gives a decoding error.
  // Failures too come back as a non-null buffer that the caller has to free.
  const Case cases[] = {
      {"unknown entry", 7, input.data(), input.size(),
       "internal error: unknown derive entry"},
      {"no input", VORNA_ENTRY_SERIALIZE, nullptr, 0,
       "internal error: malformed token buffer: missing header at byte 0"},
  };
  for (const Case& c : cases) {
    VornaBuffer result = vorna_expand(c.entry, c.data, c.len);
    ASSERT_NE(result.data, nullptr) << c.name;
    bridge::Output error = bridge::decode_output(
        std::span<const uint8_t>(result.data, result.len), 1);
    vorna_buffer_free(result);
    EXPECT_TRUE(error.is_internal_error) << c.name;
    EXPECT_EQ(error.message, c.message) << c.name;
  }

  // Freeing a buffer whose pointers are null must be accepted, so a caller need not test for it
  // first.
  vorna_buffer_free(VornaBuffer{nullptr, 0, nullptr});
}

}  // namespace
