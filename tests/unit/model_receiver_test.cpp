// The `Self` replacement: the printed result of each form the rewrite enters
// or leaves alone, the spans of the inserted tokens, and respanning.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internals/receiver.h"
#include "internals/respan.h"
#include "support/model_fixture.h"
#include "support/source.h"
#include "support/trees.h"
#include "syntax/lexer.h"

namespace {

using syntax::Span;
using syntax::TokenStream;
using syntax::TokenTree;

// The token texts with one blank between every two, groups included, so
// that spacing differences do not matter.
void spaced_into(syntax::TokenSlice tokens, std::string& out) {
  // The blank is written only once `out` holds text. Recursive calls append to the same string, so
  // the sequence runs on across group borders without a leading or doubled blank.
  auto add = [&out](std::string_view text) {
    if (!out.empty()) out += ' ';
    out += text;
  };
  for (TokenTree t : tokens) {
    if (!t.is_group()) {
      add(t.is_ident() ? t.ident_text() : std::string(t.text()));
      continue;
    }
    const char* open = "";
    const char* close = "";
    // An invisible group has no delimiter of its own, so it is given visible marks. Without them a
    // test could not tell `Option<Self>` from the same tokens wrapped in such a group.
    switch (t.delimiter()) {
      case syntax::Delimiter::Parenthesis: open = "("; close = ")"; break;
      case syntax::Delimiter::Brace: open = "{"; close = "}"; break;
      case syntax::Delimiter::Bracket: open = "["; close = "]"; break;
      case syntax::Delimiter::None: open = "«"; close = "»"; break;
    }
    add(open);
    spaced_into(t.stream(), out);
    add(close);
  }
}

// Works for whatever `to_tokens` accepts; the tests pass types, generics, where clauses,
// expressions and attribute lists.
template <typename Node>
std::string spaced(const Node& node) {
  TokenStream tokens;
  to_tokens(node, tokens);
  std::string out;
  spaced_into(tokens, out);
  return out;
}

// `text` lexed and printed like `spaced`.
std::string norm(const std::string& text) {
  TokenStream tokens;
  // An expected text that does not lex is reported here with the text itself, so a typo in a table
  // is not mistaken for a wrong rewrite.
  EXPECT_FALSE(syntax::lex(text, Span::call_site(), tokens).has_value())
      << text;
  std::string out;
  spaced_into(tokens, out);
  return out;
}

// An item lexed with spans, parsed and rewritten.
struct Rewritten {
  LexedSource source;
  syntax::DeriveInput input;
};

// The order is fixed: the source is lexed, the item is parsed from it, then the tree is changed in
// place. The source is returned beside the tree because the span tests ask it which text a span
// covers.
std::unique_ptr<Rewritten> rewrite(const std::string& text) {
  auto r = std::make_unique<Rewritten>();
  r->source = lex_source(text);
  r->input = parse_item(r->source);
  internals::receiver::replace_receiver(r->input);
  return r;
}

// Only for structs with fields: neither the struct data nor the field list is checked before it is
// dereferenced. Enum and union tests reach their fields directly.
const syntax::Field& field(const syntax::DeriveInput& input, size_t i) {
  return (*input.data.struct_data()->fields.list())[i];
}

// Every span of `tokens`, delimiters included, in order.
void spans_into(syntax::TokenSlice tokens, std::vector<Span>& out) {
  for (TokenTree t : tokens) {
    // A group adds its opening delimiter, its contents and its closing delimiter. Its own `span()`
    // is not added, so a test that cares about that one has to check it separately.
    if (t.is_group()) {
      out.push_back(t.span_open());
      spans_into(t.stream(), out);
      out.push_back(t.span_close());
    } else {
      out.push_back(t.span());
    }
  }
}

// The replacement depends on the position of `Self`. As a type it becomes `Foo<T>`, before `::` it
// becomes the qualified `<Foo<T>>`, and as a bare expression it becomes the turbofish form
// `Foo::<T>`. Blocks in braces, macro arguments, paths where `Self` is not the first segment or
// follows a leading `::`, and bounds on an associated type stay as written.
TEST(ReplaceReceiverTest, FieldTypes) {
  struct Case {
    std::string ty;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Self", "Foo<T>"},
      {"Option<Box<Self>>", "Option<Box<Foo<T>>>"},
      {"(Self, *const Self, &'a mut [Self])",
       "(Foo<T>, *const Foo<T>, &'a mut [Foo<T>])"},
      {"[u8; Self::LEN]", "[u8; <Foo<T>>::LEN]"},
      {"[u8; { Self::LEN }]", "[u8; { Self::LEN }]"},
      {"[u8; size_of::<Self>()]", "[u8; size_of::<Foo<T>>()]"},
      {"[u8; (Self::A + -Self::B) as usize * Self::C]",
       "[u8; (<Foo<T>>::A + -<Foo<T>>::B) as usize * <Foo<T>>::C]"},
      {"[u8; f(Self::A)[Self::B]]", "[u8; f(<Foo<T>>::A)[<Foo<T>>::B]]"},
      {"[u8; Self]", "[u8; Foo::<T>]"},
      {"[u8; m!(Self::A)]", "[u8; m!(Self::A)]"},
      {"[u8; 3 as Self]", "[u8; 3 as Foo<T>]"},
      {"<Self as Trait>::Out", "<Foo<T> as Trait>::Out"},
      {"<Self>::Out", "<Foo<T>>::Out"},
      {"Self::Assoc<X>", "<Foo<T>>::Assoc<X>"},
      {"Self::A::B", "<Foo<T>>::A::B"},
      {"Self::Assoc<Self>", "<Foo<T>>::Assoc<Foo<T>>"},
      // A `Self` with arguments takes the expression form; its own
      // arguments are dropped.
      {"Self<u8>", "Foo::<T>"},
      {"::Self::A", "::Self::A"},
      {"a::Self", "a::Self"},
      {"fn(&Self) -> Self", "fn(&Foo<T>) -> Foo<T>"},
      {"Box<dyn Fn(Self) -> Self>", "Box<dyn Fn(Foo<T>) -> Foo<T>>"},
      {"Box<dyn Iterator<Item = Self> + Send>",
       "Box<dyn Iterator<Item = Foo<T>> + Send>"},
      {"Box<dyn Iterator<Item: Into<Self>>>", "Box<dyn Iterator<Item: Into<Self>>>"},
      {"impl PartialEq<Self>", "impl PartialEq<Foo<T>>"},
      {"my_type!(Self)", "my_type!(Self)"},
      {"Foo<{ Self::N }>", "Foo<{ Self::N }>"},
      {"Vec<(Self)>", "Vec<(Foo<T>)>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ty);
    // Each type becomes the only field of a generic struct, so `Self` stands for `Foo<T>`. Both
    // sides are compared with normalised spacing, which lets the table be written as ordinary
    // source.
    auto r = rewrite("struct Foo<T> { f: " + c.ty + " }");
    EXPECT_EQ(spaced(field(r->input, 0).ty), norm(c.expected));
  }
}

// The self type repeats the parameter names only: the bounds, the `const N: usize` declaration and
// its default `3` shrink to `'a, T, N`.
TEST(ReplaceReceiverTest, SelfTypeSpellsTheTypeGenerics) {
  auto r = rewrite(
      "struct Foo<'a, T: Clone + 'a, const N: usize = 3> where T: 'a "
      "{ a: Box<Self>, b: [u8; Self] }");
  EXPECT_EQ(spaced(field(r->input, 0).ty), norm("Box<Foo<'a, T, N>>"));
  EXPECT_EQ(spaced(field(r->input, 1).ty), norm("[u8; Foo::<'a, T, N>]"));

  // Without generics no empty `<>` and no turbofish may appear, yet a `Self` before `::` still
  // gets its angle brackets.
  auto plain = rewrite("struct Foo { a: Self, b: [u8; Self], c: Self::X }");
  EXPECT_EQ(spaced(field(plain->input, 0).ty), norm("Foo"));
  EXPECT_EQ(spaced(field(plain->input, 1).ty), norm("[u8; Foo]"));
  EXPECT_EQ(spaced(field(plain->input, 2).ty), norm("<Foo>::X"));
}

TEST(ReplaceReceiverTest, GenericsAndWhereClause) {
  auto r = rewrite(
      "struct Foo<'a: 'a, T: PartialEq<Self> + ?Sized = Self, const N: usize "
      "= { Self::N }> where Self: Clone, T: Into<Self>, for<'x> &'x Self: "
      "Copy, 'a: 'a, Vec<Self>: Sized { a: T }");
  // Bounds are rewritten while both defaults, `= Self` and `{ Self::N }`, are kept. Printing the
  // generics leaves the where clause out, hence the separate check below.
  EXPECT_EQ(spaced(r->input.generics),
            norm("<'a: 'a, T: PartialEq<Foo<'a, T, N>> + ?Sized = Self, "
                 "const N: usize = { Self::N }>"));
  EXPECT_EQ(spaced(*r->input.generics.where_clause),
            norm("where Foo<'a, T, N>: Clone, T: Into<Foo<'a, T, N>>, "
                 "for<'x> &'x Foo<'a, T, N>: Copy, 'a: 'a, "
                 "Vec<Foo<'a, T, N>>: Sized"));
}

TEST(ReplaceReceiverTest, EnumsAndWhatIsLeftAlone) {
  auto r = rewrite(
      "#[vorna(bound = \"Self: Trait\")] enum Foo<T> { "
      "A(Box<Self>) = Self::X, #[doc = \"Self\"] B { x: Vec<Self> } }");
  const auto& variants = r->input.data.enum_data()->variants;
  EXPECT_EQ(spaced(variants[0].fields.unnamed()->unnamed[0].ty),
            norm("Box<Foo<T>>"));
  // Field types of a variant are rewritten but its discriminant expression is not, so `Self::X`
  // survives.
  EXPECT_EQ(spaced(variants[0].discriminant->expr), norm("Self::X"));
  EXPECT_EQ(spaced(variants[1].fields.named()->named[0].ty),
            norm("Vec<Foo<T>>"));
  EXPECT_EQ(spaced(r->input.attrs), norm("#[vorna(bound = \"Self: Trait\")]"));

  // Union fields are left alone, unlike those of structs and enum variants.
  auto u = rewrite("union Foo<T> { a: Box<Self> }");
  EXPECT_EQ(spaced(u->input.data.union_data()->fields.named[0].ty),
            norm("Box<Self>"));
}

TEST(ReplaceReceiverTest, InvisibleGroupIsEntered) {
  auto source = lex_source("struct Foo<T> { f: X }");
  // Put `Option<Self>` inside an invisible group where `X` stands, as a
  // macro expansion would.
  TokenStream inner;
  ASSERT_FALSE(syntax::lex("Option<Self>", Span{999}, inner).has_value());
  // The item is built again, the body's last tree replaced.
  std::vector<TokenTree> trees = trees_of(source.tokens);
  TokenStream edited;
  // Both copy loops stop one tree short. The outer one leaves out the body, and the inner one
  // copies `f` and `:` but not `X`, whose place the invisible group takes.
  for (size_t i = 0; i + 1 < trees.size(); ++i) edited.push(trees[i]);
  TokenTree body = trees.back();
  uint32_t group = edited.open_group(body.delimiter(), body.span(),
                                     body.span_open(), body.span_close());
  std::vector<TokenTree> fields = trees_of(body.stream());
  for (size_t i = 0; i + 1 < fields.size(); ++i) edited.push(fields[i]);
  edited.push_group(syntax::Delimiter::None, inner, Span::call_site());
  edited.close_group(group);
  // The item is parsed from the tokens held by the source, so the edited stream has to be put
  // there first.
  source.tokens = std::move(edited);
  syntax::DeriveInput input = parse_item(source);
  internals::receiver::replace_receiver(input);
  // The expected text is spelled out rather than passed through `norm`, since an invisible group
  // cannot be written in source text.
  EXPECT_EQ(spaced(field(input, 0).ty), "« Option < Foo < T > > »");
}

TEST(ReplaceReceiverTest, InsertedTokensCarryTheSpanOfSelf) {
  auto r = rewrite("struct Foo<'a, T> { a: Self, b: Self::Assoc, c: [u8; Self] }");
  // A replaced type: every token at the `Self` it replaced.
  TokenStream a;
  to_tokens(field(r->input, 0).ty, a);
  std::vector<Span> spans;
  spans_into(a, spans);
  // A lifetime counts as two tokens, the apostrophe and the name.
  ASSERT_EQ(spans.size(), 7u);  // Foo < ' a , T >
  for (Span s : spans) EXPECT_EQ(r->source.covered(s), "Self");

  // A qualified path: `<Foo<'a, T>>` at `Self`, then the two characters of
  // `::` and `Assoc` with their own spans.
  TokenStream b;
  to_tokens(field(r->input, 1).ty, b);
  std::vector<std::string> covered;
  for (const TokenTree& t : b) covered.push_back(r->source.covered(t.span()));
  // Nine tokens come from `Self`: the seven of `Foo<'a, T>` plus the enclosing `<` and `>`. Two
  // colons and `Assoc` make twelve.
  ASSERT_EQ(covered.size(), 12u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(covered[i], "Self") << i;
  EXPECT_EQ(covered[9], ":");
  EXPECT_EQ(covered[10], ":");
  EXPECT_EQ(covered[11], "Assoc");

  // The expression form: the turbofish `::` is at the call site.
  TokenStream c;
  to_tokens(field(r->input, 2).ty, c);
  // The whole array type is a single bracket group, so the tokens to compare are in its stream.
  ASSERT_EQ(c.size(), 1u);
  covered.clear();
  for (const TokenTree& t : c.at(0).stream()) {
    covered.push_back(r->source.covered(t.span()));
  }
  // After `u8` and `;` come `Foo`, the two colons of the turbofish, and the six tokens of `<'a,
  // T>`.
  EXPECT_EQ(covered, (std::vector<std::string>{
                         "u8", ";", "Self", "<call site>", "<call site>",
                         "Self", "Self", "Self", "Self", "Self", "Self"}));
}

TEST(RespanTest, EveryTokenAndDelimiterGetsTheSpan) {
  auto source = lex_source("a :: b ( c , [ 'x ] ) { } \"s\"");
  TokenStream out = internals::respan::respan(source.tokens, Span{77});
  std::vector<Span> spans;
  spans_into(out, spans);
  for (Span s : spans) EXPECT_EQ(s, Span{77});
  // `spans_into` records a group's delimiters but not its overall span, which is therefore checked
  // here for the top-level groups.
  for (const TokenTree& t : out) {
    if (t.is_group()) {
      EXPECT_EQ(t.span(), Span{77});
    }
  }
  // Texts, kinds, delimiters and spacing are unchanged.
  TokenStream expected = source.tokens;
  syntax::respan(expected, Span{77});
  EXPECT_EQ(out, expected);
  std::string printed, original;
  spaced_into(out, printed);
  spaced_into(source.tokens, original);
  EXPECT_EQ(printed, original);
  // The printed form ignores spacing, so it is compared directly, on `a` and on the first colon of
  // `::`.
  EXPECT_EQ(out.at(0).spacing(), source.tokens.at(0).spacing());
  EXPECT_EQ(out.at(1).spacing(), source.tokens.at(1).spacing());
  // The input is not changed.
  EXPECT_EQ(source.covered(source.tokens.at(0).span()), "a");
}

}  // namespace
