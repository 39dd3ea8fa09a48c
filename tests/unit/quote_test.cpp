#include "syntax/quote.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "syntax/ast.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/printer.h"

namespace syntax {
namespace {

// Lexes `text` with every token at `span`.
TokenStream tokens(std::string_view text, Span span = Span::call_site()) {
  TokenStream out;
  std::optional<LexError> error = lex(text, span, out);
  // The message operands are evaluated only when the expectation fails, so `error` is dereferenced
  // only when it holds a value.
  EXPECT_FALSE(error.has_value()) << text << ": " << error->message;
  return out;
}

// Expands a template built for the test.
TokenStream expand(std::string_view text, std::initializer_list<Arg> args) {
  TokenStream out;
  // Parsing and expansion can each throw InternalError; nothing is caught here, so the
  // malformed-template cases can hand this call straight to internal_error().
  Template(text).expand(out, args);
  return out;
}

// Token equality with the structure shown on failure: spacing and spans
// count, so the output matches what the lexer gives for the same text.
void expect_tokens(const TokenStream& actual, std::string_view expected) {
  // The expected tokens all sit at the call site, so this check suits only output whose tokens are
  // all there too; tests with other spans use flatten().
  TokenStream want = tokens(expected);
  EXPECT_EQ(actual, want) << "actual:   " << dump(actual, true)
                          << "\nexpected: " << dump(want, true);
}

// Every token of `stream` as `text@span`, depth first; a group as its open
// delimiter (and the group's own span) ... close delimiter.
void flatten(TokenSlice stream, std::vector<std::string>& out) {
  static const char* const kOpen[] = {"(", "{", "[", "<none>"};
  static const char* const kClose[] = {")", "}", "]", "</none>"};
  for (TokenTree t : stream) {
    if (t.is_group()) {
      int d = static_cast<int>(t.delimiter());
      out.push_back(std::string(kOpen[d]) + "@" +
                    std::to_string(t.span_open().id) + "/" +
                    std::to_string(t.span().id));
      flatten(t.stream(), out);
      out.push_back(std::string(kClose[d]) + "@" +
                    std::to_string(t.span_close().id));
      continue;
    }
    out.push_back(t.ident_text() + "@" + std::to_string(t.span().id));
  }
}

// Wraps the recursive overload, which appends to a single list, so that a test can compare the
// result with a vector written in place.
std::vector<std::string> flatten(const TokenStream& stream) {
  std::vector<std::string> out;
  flatten(stream, out);
  return out;
}

TEST(QuoteTest, InterpolatesEveryPrintableKind) {
  TokenStream ty = tokens("Vec<u8>");
  TokenStream field;
  field.push_ident("field", Span::call_site());
  TokenTree ident = field.at(0);
  Opt<TokenStream> present = tokens("mut");
  Opt<TokenStream> absent;
  Ident name = format_ident("__field{}", {3});

  expect_tokens(expand("let #m x: #ty = #id;",
                       {{"m", present}, {"ty", ty}, {"id", ident}}),
                "let mut x: Vec<u8> = field;");
  expect_tokens(expand("let #m x;", {{"m", absent}}), "let x;");
  expect_tokens(expand("(#a, #b, #c, #d, #e)",
                       {{"a", lit_int(7)},
                        {"b", lit_u32(0)},
                        {"c", lit_usize(12)},
                        {"d", lit_u64(4)},
                        {"e", lit_str("name")}}),
                "(7, 0u32, 12usize, 4u64, \"name\")");
  expect_tokens(expand("let #n = 1;", {{"n", name}}), "let __field3 = 1;");
  // A group in the template holds its interpolations.
  expect_tokens(expand("f(#x) { [#x] }", {{"x", ident}}),
                "f(field) { [field] }");
}

TEST(QuoteTest, AppendsToWhatIsAlreadyThere) {
  TokenStream out = tokens("a");
  // Expansion adds to the end of `out` and leaves the existing `a` in place, which lets callers
  // build one stream from several templates.
  Template("b #x").expand(out, {{"x", tokens("c")}});
  expect_tokens(out, "a b c");
}

// A stream handed over by `std::move` is moved into the output when it is
// printed once; printed twice or inside a repetition, it is copied each time.
TEST(QuoteTest, MovedStreamsAreMovedOnlyWhenPrintedOnce) {
  TokenStream once = tokens("a b");
  expect_tokens(expand("{ #x }", {{"x", std::move(once)}}), "{ a b }");
  EXPECT_TRUE(once.empty());

  TokenStream twice = tokens("a");
  expect_tokens(expand("#x + #x", {{"x", std::move(twice)}}), "a + a");
  EXPECT_EQ(twice, tokens("a"));

  TokenStream repeated = tokens("s");
  List<TokenStream> items = {tokens("1"), tokens("2")};
  expect_tokens(expand("#(#repeated #items)*",
                       {{"repeated", std::move(repeated)}, {"items", items}}),
                "s 1 s 2");
  EXPECT_EQ(repeated, tokens("s"));
}

TEST(QuoteTest, StringLiteralsKeepTheirExactValue) {
  // Values that would corrupt the generated code if written unescaped.
  const std::string values[] = {"",       "plain",        "quo\"te",
                                "back\\", "line\nbreak",  "\t\r\x01\x7f",
                                "\"); x", "\xc3\xbcnicode", "#{}"};
  for (const std::string& value : values) {
    TokenStream out = expand("#s", {{"s", lit_str(value, Span{5})}});
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(out.at(0).is_literal());
    EXPECT_EQ(out.at(0).span(), Span{5});
    std::optional<StringLiteral> read =
        string_literal_value(out.at(0).text());
    ASSERT_TRUE(read.has_value()) << out.at(0).text();
    EXPECT_EQ(read->value, value) << out.at(0).text();
  }
}

TEST(QuoteTest, Repetitions) {
  List<TokenStream> none;
  List<TokenStream> one = {tokens("a")};
  List<TokenStream> three = {tokens("a"), tokens("b"), tokens("c")};
  List<TokenStream> types = {tokens("u8"), tokens("Vec<T>"),
                             tokens("&'a str")};
  TokenStream self_ty = tokens("S");

  expect_tokens(expand("[#(#x),*]", {{"x", none}}), "[]");
  expect_tokens(expand("[#(#x),*]", {{"x", one}}), "[a]");
  expect_tokens(expand("[#(#x),*]", {{"x", three}}), "[a, b, c]");
  expect_tokens(expand("#(#x;)*", {{"x", three}}), "a; b; c;");
  // Two lists walk together; a value that is not a list repeats.
  expect_tokens(expand("#(#x: #t = #s),*",
                       {{"x", three}, {"t", types}, {"s", self_ty}}),
                "a: u8 = S, b: Vec<T> = S, c: &'a str = S");
  // Separators made of several characters, or of an identifier.
  expect_tokens(expand("#(#x)=>*", {{"x", three}}), "a => b => c");
  expect_tokens(expand("#(#x)&&*", {{"x", three}}), "a && b && c");
  expect_tokens(expand("#(#x)or*", {{"x", three}}), "a or b or c");
  // A list used twice in one repetition is iterated once.
  expect_tokens(expand("#(#x = #x)|*", {{"x", one}}), "a = a");
}

TEST(QuoteTest, NestedRepetitions) {
  List<TokenStream> names = {tokens("a"), tokens("b")};
  List<List<TokenStream>> aliases = {
      {tokens("\"a\""), tokens("\"x\"")}, {}};
  expect_tokens(
      expand("match v { #(#(#aliases)|* => #names,)* }",
             {{"aliases", aliases}, {"names", names}}),
      R"(match v { "a" | "x" => a, => b, })");
  // A list of lists inside groups inside repetitions.
  List<List<LitInt>> rows = {{lit_int(1), lit_int(2)}, {lit_int(3)}};
  expect_tokens(expand("[#([#(#rows),*]),*]", {{"rows", rows}}),
                "[[1, 2], [3]]");
}

TEST(QuoteTest, HashSignsThatAreNotInterpolations) {
  expect_tokens(expand("#[inline] #![allow(x)] fn f() {}", {}),
                "#[inline] #![allow(x)] fn f() {}");
  expect_tokens(expand("#[doc = #d]", {{"d", lit_str("x")}}),
                "#[doc = \"x\"]");
  // A doubled `##` prints one `#` and keeps the following `x` from being read as a marker, so no
  // argument is needed; a `#` with nothing after it stays as it is.
  expect_tokens(expand("##x #", {}), "#x #");
  // Raw strings and raw identifiers are single tokens, not markers.
  expect_tokens(expand("r#\"a\"# r#type", {}), "r#\"a\"# r#type");
}

TEST(QuoteTest, SpacingAroundInterpolations) {
  // A marker is not output, so the punct before it stands alone, while the
  // template's own operators and lifetimes keep their joints.
  TokenStream expr = tokens("&self.x");
  TokenStream out = expand("&#e, &&#e, 'de, ::#e, x?;", {{"e", expr}});
  expect_tokens(out, "& &self.x, && &self.x, 'de, :: &self.x, x?;");
  EXPECT_EQ(out.at(0).spacing(), Spacing::Alone);
  // The separator's last character stands alone before the next item.
  List<TokenStream> items = {tokens("&a"), tokens("&b")};
  TokenStream sep = expand("#(#i)=>*", {{"i", items}});
  expect_tokens(sep, "&a => &b");
}

TEST(QuoteTest, SpansDefaultToTheCallSite) {
  TokenStream value;
  value.push_ident("v", Span{7});
  List<TokenStream> list = {value, value};
  EXPECT_EQ(flatten(expand("f(#x) #(#l),*", {{"x", value}, {"l", list}})),
            (std::vector<std::string>{"f@0", "(@0/0", "v@7", ")@0", "v@7",
                                      ",@0", "v@7"}));
}

TEST(QuoteTest, SpannedTemplatePutsEveryTemplateTokenAtTheSpan) {
  TokenStream value;
  value.push_group(Delimiter::Bracket, tokens("v", Span{7}), Span{8});
  List<TokenStream> list = {value, value};
  TokenStream out;
  Template("a::f(#x) { #(#l),* }")
      .expand(out, Span{3}, {{"x", value}, {"l", list}});
  EXPECT_EQ(flatten(out),
            (std::vector<std::string>{
                "a@3", ":@3", ":@3", "f@3", "(@3/3", "[@8/8", "v@7", "]@8",
                ")@3", "{@3/3", "[@8/8", "v@7", "]@8", ",@3", "[@8/8", "v@7",
                "]@8", "}@3"}));
}

TEST(QuoteTest, MacroParsesOnceAndExpandsEachTime) {
  // Each macro use in this lambda is a single place in the code reached by several calls, so
  // arguments left over from an earlier expansion would show up in a later result.
  auto emit = [](const TokenStream& x, std::optional<Span> span) {
    TokenStream out;
    if (span.has_value()) {
      VORNA_QUOTE_SPANNED(out, *span, "call(#x);", {"x", x});
    } else {
      VORNA_QUOTE(out, "call(#x);", {"x", x});
    }
    // The form without arguments appends to the same stream, and its token is at span 0 even after
    // a spanned expansion at 4.
    VORNA_QUOTE(out, "end");
    return out;
  };
  expect_tokens(emit(tokens("1"), std::nullopt), "call(1); end");
  expect_tokens(emit(tokens("2"), std::nullopt), "call(2); end");
  TokenStream spanned = emit(tokens("3"), Span{4});
  EXPECT_EQ(flatten(spanned),
            (std::vector<std::string>{"call@4", "(@4/4", "3@0", ")@4", ";@4",
                                      "end@0"}));
}

TEST(QuoteTest, SharedTemplateExpandsOnSeveralThreads) {
  auto emit = [](int i) {
    TokenStream out;
    List<LitInt> items = {lit_int(i), lit_u32(i)};
    VORNA_QUOTE(out, "f(#(#items),*)", {"items", items});
    return out;
  };
  std::vector<TokenStream> results(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) results[t] = emit(t);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) {
    expect_tokens(results[t], "f(" + std::to_string(t) + ", " +
                                  std::to_string(t) + "u32)");
  }
}

TEST(QuoteTest, GeneratedStructBodyReadsAsItsRust) {
  List<TokenStream> fields = {
      tokens("_vorna::ser::SerializeStruct::serialize_field(&mut "
             "__vorna_state, \"x\", &self.x)?;"),
      tokens("_vorna::ser::SerializeStruct::serialize_field(&mut "
             "__vorna_state, \"y\", &self.y)?;")};
  TokenStream out;
  VORNA_QUOTE(out, R"(
      let #let_mut __vorna_state = _vorna::Serializer::serialize_struct(
          __serializer, #name, #len)?;
      #tag_field
      #(#fields)*
      _vorna::ser::SerializeStruct::end(__vorna_state)
  )",
              {"let_mut", tokens("mut")}, {"name", lit_str("P")},
              {"len", tokens("false as usize + 1 + 1")},
              {"tag_field", TokenStream()}, {"fields", fields});
  expect_tokens(out,
                "let mut __vorna_state = _vorna::Serializer::serialize_struct("
                "__serializer, \"P\", false as usize + 1 + 1)?; "
                "_vorna::ser::SerializeStruct::serialize_field(&mut "
                "__vorna_state, \"x\", &self.x)?; "
                "_vorna::ser::SerializeStruct::serialize_field(&mut "
                "__vorna_state, \"y\", &self.y)?; "
                "_vorna::ser::SerializeStruct::end(__vorna_state)");
}

TEST(QuoteTest, FormatIdent) {
  Ident raw = Ident::make("r#type");
  TokenStream tok;
  tok.push_ident("tok", Span::call_site());
  TokenTree token = tok.at(0);
  struct Case {
    Ident ident;
    const char* text;
    bool raw;
  };
  const Case cases[] = {
      {format_ident("__field{}", {0}), "__field0", false},
      {format_ident("__field{}", {size_t{9}}), "__field9", false},
      {format_ident("__field{}", {10u}), "__field10", false},
      {format_ident("__{}_{}", {"a", 7}), "__a_7", false},
      {format_ident("__{}", {raw}), "__type", false},
      {format_ident("__{}", {token}), "__tok", false},
      {format_ident("r#{}", {"type"}), "type", true},
      {format_ident("__Visitor"), "__Visitor", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ident.text, c.text);
    EXPECT_EQ(c.ident.raw, c.raw) << c.text;
    EXPECT_EQ(c.ident.span, Span::call_site()) << c.text;
  }
  EXPECT_EQ(format_ident(Span{6}, "__{}", {1}).span, Span{6});
}

// Runs `f` and returns the message of the InternalError it throws.
std::string internal_error(const std::function<void()>& f) {
  try {
    f();
  } catch (const InternalError& e) {
    return e.message();
  }
  // Returned when nothing was thrown, so a case that wrongly succeeds fails its comparison with
  // readable text.
  return "<no error>";
}

TEST(QuoteTest, FormatIdentRejectsMalformedUses) {
  struct Case {
    std::function<void()> run;
    const char* message;
  };
  const Case cases[] = {
      {[] { format_ident("__{}"); },
       "format_ident(\"__{}\"): more `{}` than arguments"},
      {[] { format_ident("__x", {1}); },
       "format_ident(\"__x\"): more arguments than `{}`"},
      {[] { format_ident("__{0}", {1}); },
       "format_ident(\"__{0}\"): only `{}` placeholders are allowed"},
      {[] { format_ident("{}", {1}); },
       "format_ident(\"{}\"): `1` is not an identifier"},
      {[] { format_ident("{}", {""}); },
       "format_ident(\"{}\"): `` is not an identifier"},
      {[] { format_ident("a-{}", {"b"}); },
       "format_ident(\"a-{}\"): `a-b` is not an identifier"},
      {[] {
         TokenStream one;
         one.push_literal("1", Span{});
         format_ident("a{}", {one.at(0)});
       },
       "format_ident: argument is not an identifier"},
  };
  for (const Case& c : cases) EXPECT_EQ(internal_error(c.run), c.message);
}

TEST(QuoteTest, MalformedTemplatesFailLoudly) {
  TokenStream a = tokens("a");
  List<TokenStream> two = {a, a};
  List<TokenStream> three = {a, a, a};
  struct Case {
    std::function<void()> run;
    const char* message;
  };
  const Case cases[] = {
      // Arguments and names that do not match.
      {[&] { expand("#a + #b", {{"a", a}}); },
       "quote template `#a + #b`: no argument `b` for `#b`"},
      {[&] { expand("#a", {{"a", a}, {"c", a}}); },
       "quote template `#a`: argument `c` is not used"},
      {[&] { expand("#a", {{"a", a}, {"a", a}}); },
       "quote template `#a`: argument `a` is given twice"},
      {[&] { Template("#r#a"); },
       "quote template `#r#a`: `#r#a` is not an argument name"},
      // Malformed repetitions.
      {[&] { Template("#(#a)"); },
       "quote template `#(#a)`: repetition `#(...)` must end in `*`, or in a "
       "separator and `*`"},
      {[&] { Template("#(#a), x"); },
       "quote template `#(#a), x`: repetition `#(...)` must end in `*`, or in "
       "a separator and `*`"},
      {[&] { Template("#(x),*"); },
       "quote template `#(x),*`: repetition `#(...)` uses no argument"},
      {[&] { expand("#(#a)*", {{"a", a}}); },
       "quote template `#(#a)*`: repetition over no list (it uses `#a`)"},
      {[&] { expand("#(#(#l)*)*", {{"l", two}}); },
       "quote template `#(#(#l)*)*`: repetition over no list (it uses `#l`)"},
      {[&] { expand("#(#l #m #a)*", {{"l", two}, {"m", three}, {"a", a}}); },
       "quote template `#(#l #m #a)*`: lists of different lengths in one "
       "repetition: `l` has 2, `m` has 3"},
      {[&] { expand("f(#l)", {{"l", two}}); },
       "quote template `f(#l)`: argument `l` is a list here; repeat it with "
       "`#(...)*`"},
      // Text that does not lex; a long template is cut in the message.
      {[&] { Template("(a"); }, nullptr},
      {[&] { Template("\"open"); }, nullptr},
      {[&] {
         Template("fn f() {\n    a_long_name + another_long_name + "
                  "yet_another_name + #(#x)\n}");
       },
       "quote template `fn f() { a_long_name + another_long_name + "
       "yet_another_name...`: repetition `#(...)` must end in `*`, or in a "
       "separator and `*`"},
  };
  for (const Case& c : cases) {
    std::string message = internal_error(c.run);
    if (c.message != nullptr) {
      EXPECT_EQ(message, c.message);
    } else {
      EXPECT_EQ(message.rfind("quote template `", 0), 0u) << message;
      EXPECT_NE(message.find(" at byte "), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace syntax
