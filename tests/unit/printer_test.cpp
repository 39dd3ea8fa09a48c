#include "syntax/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/source.h"
#include "syntax/lexer.h"

namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::TokenStream;

// Lexes `source` at the call-site span (the test fails on a lexing error).
TokenStream lexed(std::string_view source) {
  TokenStream out;
  std::optional<syntax::LexError> error =
      syntax::lex(source, Span::call_site(), out);
  EXPECT_FALSE(error) << error->message << " in " << source;
  return out;
}

// The readable form of lexed source: one space between tokens, none after a
// Joint punct, none inside an empty group.
TEST(PrinterTest, SourceForm) {
  const struct {
    const char* source;
    const char* printed;
  } cases[] = {
      {"", ""},
      {"impl<T> _vorna::Serialize for S<T> { fn f(&self) {} }",
       "impl < T > _vorna :: Serialize for S < T > { fn f ( & self ) {} }"},
      {"fn f<'a, 'de: 'a>(x: &'a str) -> Result<(), E>",
       "fn f < 'a , 'de : 'a > ( x : & 'a str ) -> Result < () , E >"},
      {"a += 1; b <<= 2; c..=d; x.0.1",
       "a += 1 ; b <<= 2 ; c ..= d ; x . 0.1"},
      {"#[doc = \"x\"] #![allow(unused)]",
       "# [ doc = \"x\" ] #! [ allow ( unused ) ]"},
      {"r#type r#\"raw\"# b\"b\" 1u8 'c'", "r#type r#\"raw\"# b\"b\" 1u8 'c'"},
      {"/// Doc.\nstruct S;", "# [ doc = \" Doc.\" ] struct S ;"},
      {"match x { A => {}, _ => () }",
       "match x { A => {} , _ => () }"},
      {"\"a  b\" + -1", "\"a  b\" + - 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(syntax::to_source(lexed(c.source)), c.printed)
        << "source: " << c.source;
  }
}

// Token texts run together; literals keep their own blanks.
TEST(PrinterTest, CompactForm) {
  const struct {
    const char* source;
    const char* compact;
  } cases[] = {
      {"foo :: bar", "foo::bar"},
      {"foo", "foo"},
      {"::std :: r#type", "::std::r#type"},
      {"a < 'b , C >", "a<'b,C>"},
      {"f ( \"x y\" , [ 1 ] ) { }", "f(\"x y\",[1]){}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(syntax::to_compact(lexed(c.source)), c.compact)
        << "source: " << c.source;
  }
}

// Streams built in code, with shapes the lexer never gives.
TEST(PrinterTest, BuiltStreams) {
  TokenStream inner;
  inner.push_ident("a");
  inner.push_op("::");
  inner.push_ident("b", Span{3});
  TokenStream stream;
  stream.push_ident("x");
  // An invisible group prints its contents only.
  stream.push_group(Delimiter::None, inner);
  stream.push_group(Delimiter::Bracket, TokenStream());
  stream.push_lifetime("static");
  // A Joint punct before a non-punct still joins.
  stream.push_punct('#', Spacing::Joint);
  stream.push_ident("r#match");
  TokenStream trailing;
  trailing.push_punct(':', Spacing::Joint);
  stream.push_group(Delimiter::Parenthesis, trailing, Span{5});
  EXPECT_EQ(syntax::to_source(stream),
            "x a :: b [] 'static #r#match ( :)");
  EXPECT_EQ(syntax::to_compact(stream), "xa::b[]'static#r#match(:)");
  EXPECT_EQ(syntax::dump(stream),
            "Ident(x) None( Ident(a) Punct(:, Joint) Punct(:) Ident(b) ) [ ] "
            "Punct(', Joint) Ident(static) Punct(#, Joint) Ident(r#match) ( "
            "Punct(:, Joint) )");
  EXPECT_EQ(syntax::dump(stream, /*with_spans=*/true),
            "Ident(x)@0 None(@0 Ident(a)@0 Punct(:, Joint)@0 Punct(:)@0 "
            "Ident(b)@3 )@0 [@0 ]@0 Punct(', Joint)@0 Ident(static)@0 "
            "Punct(#, Joint)@0 Ident(r#match)@0 (@5 Punct(:, Joint)@0 )@5");
  EXPECT_EQ(syntax::to_source(stream.at(1)), "a :: b");
}

// A group whose own span differs from its opening delimiter shows both.
TEST(PrinterTest, DumpShowsGroupSpans) {
  LexedSource src = lex_source("f(x)");
  EXPECT_EQ(syntax::dump(src.tokens, /*with_spans=*/true),
            "Ident(f)@1 (@2 Ident(x)@3 )@4");
  TokenStream stream = src.tokens;
  stream.entry_mut(stream.at(1).index()).span = Span{9};
  EXPECT_EQ(syntax::dump(stream, /*with_spans=*/true),
            "Ident(f)@1 (@2 whole@9 Ident(x)@3 )@4");
}

// The printed form lexes back to the same tokens.
TEST(PrinterTest, PrintedSourceLexesBack) {
  const char* sources[] = {
      "impl<'de, T: ?Sized> Visitor<'de> for __Visitor<T> where T: 'de {}",
      "const _: () = { extern crate vorna as _vorna; };",
      "a::<b>::c(&mut x, |y| y >= 0, ..=5, 1.0e-3f64, b'\\n', r##\"q\"##)",
      "/// doc 'x' \"y\"\n#[derive(Debug)] struct S(u8, ());",
  };
  for (const char* source : sources) {
    TokenStream first = lexed(source);
    TokenStream second = lexed(syntax::to_source(first));
    EXPECT_EQ(syntax::dump(second), syntax::dump(first)) << source;
  }
}

}  // namespace
