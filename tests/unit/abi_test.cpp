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
#include "syntax/error.h"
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
  uint32_t next = 1;
  Span operator()() { return Span{next++}; }
};

// A group whose whole, open and close spans all differ.
TokenTree group(Delimiter delimiter, TokenStream inner, Spans& spans) {
  TokenTree tree = TokenTree::group(delimiter, std::move(inner), spans());
  tree.span_open = spans();
  tree.span_close = spans();
  return tree;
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
  s.push(group(Delimiter::Bracket, std::move(attr), spans));
  s.push(TokenTree::ident("pub", spans()));
  s.push(TokenTree::ident("struct", spans()));
  s.push(TokenTree::ident("type", spans(), /*raw=*/true));
  s.push_punct('<', Spacing::Alone, spans());
  s.push_punct('\'', Spacing::Joint, spans());
  s.push_ident("de", spans());
  s.push_punct('>', Spacing::Alone, spans());

  TokenStream literals;
  for (const char* text :
       {"\"plain \\\"q\\\" \\n \\u{1F600}\"", "r#\"raw \"# inside\"#",
        "b'\\x7f'", "b\"bytes\\0\"", "br##\"raw bytes\"##", "c\"c string\"",
        "cr\"raw c\"", "'x'", "'\\''", "1_000u32", "0xFF_u8", "0o17",
        "0b1010i64", "1e3f64", "2.5", "1.", "\"UTF-8: \xc3\xa9 \xe2\x9c\x93\"",
        "\"two\nlines\""}) {
    literals.push_literal(text, spans());
    literals.push_punct(',', Spacing::Alone, spans());
  }
  TokenStream invisible;
  invisible.push_ident("u8", spans());
  TokenStream nested;
  nested.push_op("::", spans());
  nested.push(TokenTree::ident("Self", spans()));
  nested.push(group(Delimiter::None, std::move(invisible), spans));
  nested.push(group(Delimiter::Parenthesis, TokenStream(), spans));
  literals.push(group(Delimiter::Bracket, std::move(nested), spans));
  TokenStream body;
  body.push(group(Delimiter::Parenthesis, std::move(literals), spans));
  body.push_op("=>", spans());
  body.push_punct('$', Spacing::Alone, spans());
  body.push(TokenTree::ident("crate", spans()));
  s.push(group(Delimiter::Brace, std::move(body), spans));
  s.push(group(Delimiter::None, TokenStream(), spans));
  return s;
}

// The highest span id in a stream, plus one.
uint32_t span_bound(const TokenStream& stream) {
  uint32_t bound = 1;
  for (const TokenTree& t : stream) {
    for (Span s : {t.span, t.span_open, t.span_close}) {
      bound = std::max(bound, s.id + 1);
    }
    if (t.is_group()) bound = std::max(bound, span_bound(t.stream));
  }
  return bound;
}

// `depth` groups nested in one another.
TokenStream nested_groups(size_t depth) {
  TokenStream s;
  for (size_t i = 0; i < depth; ++i) {
    TokenStream outer;
    outer.push_group(Delimiter::Parenthesis, std::move(s));
    s = std::move(outer);
  }
  return s;
}

// The message of the InternalError that `fn` throws, or "" if it throws none.
template <typename Fn>
std::string internal_error_of(Fn fn) {
  try {
    fn();
  } catch (const syntax::InternalError& e) {
    return e.message();
  }
  return "";
}

Bytes encoded_input(const TokenStream& tokens, uint32_t span_count) {
  Bytes bytes;
  bridge::encode_input(tokens, span_count, bytes);
  return bytes;
}

TEST(Codec, InputRoundTripIsIdentity) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens) + 7;
  bridge::Input input = bridge::decode_input(encoded_input(tokens, span_count));
  EXPECT_EQ(input.tokens, tokens);
  EXPECT_EQ(input.span_count, span_count);
}

TEST(Codec, OutputRoundTripIsIdentity) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens);
  Bytes bytes;
  bridge::encode_tokens(tokens, span_count, bytes);
  bridge::Output output = bridge::decode_output(bytes, span_count);
  EXPECT_FALSE(output.is_internal_error);
  EXPECT_EQ(output.tokens, tokens);

  Bytes empty;
  bridge::encode_tokens(TokenStream(), 1, empty);
  EXPECT_EQ(bridge::decode_output(empty, 1).tokens, TokenStream());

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
  s.push(TokenTree::ident("x", Span{1}, /*raw=*/true));
  s.push_punct(':', Spacing::Joint, Span{2});
  TokenTree g = TokenTree::group(Delimiter::None, std::move(inner), Span{3});
  g.span_open = Span{4};
  g.span_close = Span{0x0102};
  s.push(std::move(g));

  const Bytes expected = {
      'V', 'R', 'N', 1,                  // magic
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

  Bytes error;
  bridge::encode_internal_error("no", error);
  EXPECT_EQ(error, (Bytes{'V', 'R', 'N', 1, 1, 2, 0, 0, 0, 'n', 'o'}));
}

TEST(Codec, EveryTruncationIsAnError) {
  TokenStream tokens = rich_stream();
  Bytes bytes = encoded_input(tokens, span_bound(tokens));
  for (size_t len = 0; len < bytes.size(); ++len) {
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
    Bytes b = {'V', 'R', 'N', 1, 4, 0, 0, 0};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  const Case cases[] = {
      {"no magic", {'V', 'R', 'X', 1, 1, 0, 0, 0, 0, 0, 0, 0},
       "missing header at byte 0"},
      {"old version", {'V', 'R', 'N', 0, 1, 0, 0, 0, 0, 0, 0, 0},
       "missing header"},
      {"empty span table", {'V', 'R', 'N', 1, 0, 0, 0, 0, 0, 0, 0, 0},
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

TEST(Codec, NestingIsLimited) {
  Bytes deepest = encoded_input(nested_groups(VORNA_MAX_DEPTH), 1);
  EXPECT_EQ(bridge::decode_input(deepest).tokens,
            nested_groups(VORNA_MAX_DEPTH));

  // Written by hand: the encoder refuses to produce it.
  Bytes too_deep = {'V', 'R', 'N', 1, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i <= VORNA_MAX_DEPTH; ++i) {
    // A parenthesized group at the call site holding one tree.
    too_deep.insert(too_deep.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 1, 0, 0, 0});
  }
  EXPECT_NE(internal_error_of([&] { bridge::decode_input(too_deep); })
                .find("groups nested too deeply"),
            std::string::npos);
  EXPECT_EQ(internal_error_of([&] {
              Bytes out;
              bridge::encode_tokens(nested_groups(VORNA_MAX_DEPTH + 1), 1, out);
            }),
            "internal error: generated groups nested too deeply");
}

TEST(Codec, OutputThatCannotReachTheCompilerIsRefused) {
  struct Case {
    const char* name;
    TokenTree tree;
    const char* message;
  };
  TokenTree bad_group = TokenTree::group(Delimiter::Brace, TokenStream(),
                                         Span{0});
  bad_group.span_close = Span{5};
  const Case cases[] = {
      {"span of a leaf", TokenTree::ident("x", Span{3}),
       "internal error: generated token has span id 3, but only 3 spans "
       "exist"},
      {"close span of a group", bad_group,
       "internal error: generated token has span id 5, but only 3 spans "
       "exist"},
      {"empty identifier", TokenTree::ident("", Span{0}),
       "internal error: generated empty identifier"},
      {"letter as punct", TokenTree::punct('a', Spacing::Alone, Span{0}),
       "internal error: generated invalid punct \"a\""},
      {"empty literal", TokenTree::literal("", Span{0}),
       "internal error: generated empty literal"},
  };
  for (const Case& c : cases) {
    TokenStream s;
    s.push(c.tree);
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
  bridge::run_entry(entry, encoded_input(tokens, span_count), out);
  return bridge::decode_output(out, span_count);
}

TEST(RunEntry, PassesTheDecodedInputAndEncodesTheResult) {
  TokenStream tokens = rich_stream();
  uint32_t span_count = span_bound(tokens);
  bridge::Output same =
      run(+[](const TokenStream& in) { return in; }, tokens, span_count);
  EXPECT_FALSE(same.is_internal_error);
  EXPECT_EQ(same.tokens, tokens);

  bridge::Output last = run(
      +[](const TokenStream& in) {
        TokenStream out;
        out.push(in[in.size() - 2]);
        return out;
      },
      tokens, span_count);
  ASSERT_EQ(last.tokens.size(), 1u);
  EXPECT_EQ(last.tokens[0], tokens[tokens.size() - 2]);
}

TEST(RunEntry, EveryFailureBecomesAnInternalError) {
  struct Case {
    const char* name;
    bridge::EntryFn entry;
    const char* message;
  };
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
    throw syntax::Error(in[0].span, in[1].span, "expected `struct`");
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
  const uint8_t garbage[] = {'V', 'R', 'N', 1, 1, 0, 0, 0, 1, 0};
  bridge::run_entry(bridge::entry_for(VORNA_ENTRY_ECHO), garbage, out);
  bridge::Output output = bridge::decode_output(out, 1);
  EXPECT_TRUE(output.is_internal_error);
  EXPECT_EQ(output.message,
            "internal error: malformed token buffer: truncated tree count at "
            "byte 8");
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
  vorna_buffer_free(echoed);
  EXPECT_EQ(output.tokens, tokens);

  for (uint32_t entry : {VORNA_ENTRY_SERIALIZE, VORNA_ENTRY_DESERIALIZE}) {
    VornaBuffer result = vorna_expand(entry, input.data(), input.size());
    ASSERT_NE(result.data, nullptr);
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

  vorna_buffer_free(VornaBuffer{nullptr, 0, nullptr});
}

}  // namespace
