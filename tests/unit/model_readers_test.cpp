// The attribute value readers, run on the items of one attribute list the
// way the keyword walks run them: a hard failure ends the list and is
// recorded, a soft one is recorded by the reader and the walk goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "internals/attr/readers.h"
#include "internals/ctxt.h"
#include "internals/symbol.h"
#include "support/model_fixture.h"
#include "support/source.h"
#include "syntax/parse.h"

namespace {

using internals::ctxt::Ctxt;
namespace attr = internals::attr;
namespace symbol = internals::symbol;

using Reported = ReportedError;

// The tokens of a node with no blank between them.
template <typename Node>
std::string unspaced(const Node& node) {
  syntax::TokenStream tokens;
  to_tokens(node, tokens);
  std::string out;
  std::function<void(syntax::TokenSlice)> append =
      [&](syntax::TokenSlice stream) {
        for (syntax::TokenTree t : stream) {
          if (t.is_group()) {
            static const char* open[] = {"(", "{", "[", ""};
            static const char* close[] = {")", "}", "]", ""};
            out += open[static_cast<int>(t.delimiter())];
            append(t.stream());
            out += close[static_cast<int>(t.delimiter())];
          } else {
            out += t.is_ident() ? t.ident_text() : std::string(t.text());
          }
        }
      };
  append(tokens);
  return out;
}

// Reads one item and describes what the reader yielded.
using Reader = std::function<std::string(const Ctxt&, syntax::NestedMeta&)>;

std::string describe(const syntax::Opt<syntax::Lit>& lit) {
  return lit ? lit->text : "-";
}

template <typename T>
std::string describe_opt(const syntax::Opt<T>& value) {
  return value ? unspaced(*value) : "-";
}

std::string describe(const syntax::Opt<attr::WherePredicates>& preds) {
  if (!preds) return "-";
  std::string out = "[";
  for (size_t i = 0; i < preds->size(); ++i) {
    out += (i ? "; " : "") + unspaced((*preds)[i]);
  }
  return out + "]";
}

std::string describe(const attr::LifetimeSet& set) {
  std::string out;
  for (const syntax::Lifetime& lifetime : set) {
    out += (out.empty() ? "" : " ") + lifetime.to_string();
  }
  return "{" + out + "}";
}

const Reader kTag = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  return describe(attr::get_lit_str(cx, symbol::TAG, meta));
};
const Reader kRenames = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  auto sides = attr::get_renames(cx, symbol::RENAME, meta);
  return describe(sides.serialize) + " " + describe(sides.deserialize);
};
const Reader kMultipleRenames = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  auto [ser, de] = attr::get_multiple_renames(cx, meta);
  std::string out = describe(ser) + " [";
  for (size_t i = 0; i < de.size(); ++i) out += (i ? " " : "") + de[i].text;
  return out + "]";
};
const Reader kBound = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  auto sides = attr::get_where_predicates(cx, meta);
  return describe(sides.serialize) + " " + describe(sides.deserialize);
};
const Reader kFrom = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  return describe_opt(attr::parse_lit_into_ty(cx, symbol::FROM, meta));
};
const Reader kRemote = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  return describe_opt(attr::parse_lit_into_path(cx, symbol::REMOTE, meta));
};
const Reader kWith = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  return describe_opt(attr::parse_lit_into_expr_path(cx, symbol::WITH, meta));
};
const Reader kBorrow = [](const Ctxt& cx, syntax::NestedMeta& meta) {
  return describe(attr::parse_lit_into_lifetimes(cx, meta));
};

// What a walk over one list produced.
struct Walked {
  // The description of each item read to its end, joined by " | ".
  std::string values;
  // Everything reported, in order.
  std::vector<Reported> errors;
};

// Walks `(list)` as one attribute's item list, reading every item with
// `read`; a hard error ends the walk and is recorded.
Walked walk(const std::string& list, const Reader& read) {
  LexedSource source = lex_source("(" + list + ")");
  syntax::TokenTree group = source.tokens.at(0);
  Ctxt cx;
  Walked out;
  try {
    syntax::parse_nested_meta(group.stream(), group.span_close(),
                              [&](syntax::NestedMeta& meta) {
                                std::string value = read(cx, meta);
                                if (!out.values.empty()) out.values += " | ";
                                out.values += value;
                              });
  } catch (syntax::Error& error) {
    cx.record_error(std::move(error));
  }
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    out.errors = reported(source, *error);
  }
  return out;
}

struct Case {
  // The items of the list.
  const char* list;
  // How each item is read.
  const Reader* reader;
  // The descriptions of the values read.
  const char* values;
  // What was reported, in order.
  std::vector<Reported> errors;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Walked walked = walk(c.list, *c.reader);
    EXPECT_EQ(walked.values, c.values) << c.list;
    EXPECT_EQ(walked.errors, c.errors) << c.list;
  }
}

TEST(Readers, StringLiterals) {
  const std::string not_a_string =
      "expected vorna tag attribute to be a string: `tag = \"...\"`";
  run_cases({
      {R"(tag = "t", tag = r#"u"#)", &kTag, R"("t" | r#"u"#)", {}},
      {R"(tag = 1, tag = "t")", &kTag, R"(- | "t")", {{not_a_string, "1"}}},
      {R"(tag = ("t"))", &kTag, "-", {{not_a_string, R"(("t"))"}}},
      {R"(tag = b"t")", &kTag, "-", {{not_a_string, R"(b"t")"}}},
      {R"(tag = -1)", &kTag, "-", {{not_a_string, "-1"}}},
      // The report covers the whole value expression, which ends at the
      // top-level comma only.
      {R"(tag = f::<A, B>(), tag = "t")", &kTag, R"(- | "t")",
       {{not_a_string, "f::<A, B>()"}}},
      {R"(tag = "a" + "b")", &kTag, "-", {{not_a_string, R"("a" + "b")"}}},
      {R"(tag = "x" = "y")", &kTag, "-", {{not_a_string, R"("x" = "y")"}}},
      // A suffix is reported and the literal kept.
      {R"(tag = "t"x)", &kTag, R"("t"x)",
       {{"unexpected suffix `x` on string literal", R"("t"x)"}}},
      // Hard: no `=`, or no expression after it, ends the list.
      {R"(tag, tag = 1)", &kTag, "", {{"expected `=`", ","}}},
      {R"(tag = , tag = 1)", &kTag, "",
       {{"expected an expression", ","}}},
      // The item name of a pair side fills the second placeholder.
      {R"(rename(serialize = 1))", &kRenames, "- -",
       {{"expected vorna rename attribute to be a string: "
         "`serialize = \"...\"`",
         "1"}}},
  });
}

TEST(Readers, StringLiteralInsideAnInvisibleGroupIsAccepted) {
  // `tag = $value` as a macro expansion delivers it.
  LexedSource source = lex_source(R"(tag = "t")");
  syntax::TokenStream list;
  list.push(source.tokens.at(0));
  list.push(source.tokens.at(1));
  syntax::TokenStream inner;
  inner.push(source.tokens.at(2));
  syntax::TokenStream outer;
  outer.push_group(syntax::Delimiter::None, std::move(inner));
  list.push_group(syntax::Delimiter::None, std::move(outer));
  Ctxt cx;
  syntax::Opt<syntax::Lit> lit;
  syntax::parse_nested_meta(list, syntax::Span::call_site(),
                            [&](syntax::NestedMeta& meta) {
                              lit = attr::get_lit_str(cx, symbol::TAG, meta);
                            });
  EXPECT_FALSE(cx.check().has_value());
  ASSERT_TRUE(lit);
  EXPECT_EQ(attr::lit_str_value(*lit), "t");
}

TEST(Readers, PairForm) {
  const std::string malformed =
      "malformed rename attribute, expected "
      "`rename(serialize = ..., deserialize = ...)`";
  run_cases({
      {R"(rename = "a")", &kRenames, R"("a" "a")", {}},
      {R"(rename(serialize = "a"))", &kRenames, R"("a" -)", {}},
      {R"(rename(deserialize = "b",))", &kRenames, R"(- "b")", {}},
      {R"(rename(deserialize = "b", serialize = "a"))", &kRenames,
       R"("a" "b")", {}},
      // A side named twice: reported at its second key, and no value.
      {R"(rename(serialize = "a", serialize = "b", deserialize = "c"))",
       &kRenames, R"(- "c")",
       {{"duplicate vorna attribute `rename`", "serialize"}}},
      // Serialize duplicates are recorded before deserialize ones.
      {R"(rename(deserialize = "a", deserialize = "b", serialize = "c",
                 serialize = "d"))",
       &kRenames, "- -",
       {{"duplicate vorna attribute `rename`", "serialize"},
        {"duplicate vorna attribute `rename`", "deserialize"}}},
      // Variants and fields keep every deserialize name, in order.
      {R"(rename(deserialize = "a", deserialize = "b"))", &kMultipleRenames,
       R"(- ["a" "b"])", {}},
      {R"(rename(serialize = "s", serialize = "t", deserialize = "a"))",
       &kMultipleRenames, R"(- ["a"])",
       {{"duplicate vorna attribute `rename`", "serialize"}}},
      // Hard errors; soft reports made before them stay.
      {R"(rename(other = "a"), rename = "b")", &kRenames, "",
       {{malformed, "other"}}},
      {R"(rename(serialize = 1, other = "a"))", &kRenames, "",
       {{"expected vorna rename attribute to be a string: "
         "`serialize = \"...\"`",
         "1"},
        {malformed, "other"}}},
      {R"(rename)", &kRenames, "",
       {{"unexpected end of input, expected one of: `=`, parentheses", ")"}}},
      {R"(rename "a")", &kRenames, "",
       {{"expected one of: `=`, parentheses", R"("a")"}}},
      {R"(rename())", &kRenames, "",
       {{"unexpected end of input, expected identifier", ")"}}},
  });
}

TEST(Readers, WherePredicates) {
  run_cases({
      {R"(bound = "")", &kBound, "[] []", {}},
      {R"(bound = "  ")", &kBound, "[] []", {}},
      {R"(bound = "T: Clone,")", &kBound, "[T:Clone] [T:Clone]", {}},
      {R"(bound = "T: A, U: B + 'a")", &kBound,
       "[T:A; U:B+'a] [T:A; U:B+'a]", {}},
      {R"(bound(serialize = "T: Clone"))", &kBound, "[T:Clone] -", {}},
      {R"(bound(deserialize = ""))", &kBound, "- []", {}},
      // A malformed list: the parser's message at the literal, both sides
      // present and empty.
      {R"(bound = "T Clone")", &kBound, "[] []",
       {{"expected `:`", R"("T Clone")"}}},
      // A suffix fails the content parse too.
      {R"(bound = "T: A"x)", &kBound, "[] []",
       {{"unexpected suffix `x` on string literal", R"("T: A"x)"},
        {"unexpected suffix `x` on string literal", R"("T: A"x)"}}},
      {R"(bound = 1)", &kBound, "[] []",
       {{"expected vorna bound attribute to be a string: `bound = \"...\"`",
         "1"}}},
  });
}

TEST(Readers, TypesAndPaths) {
  run_cases({
      {R"(from = "Vec<u8>")", &kFrom, "Vec<u8>", {}},
      {R"(from = "Vec<")", &kFrom, "-",
       {{R"(failed to parse type: from = "Vec<")", R"("Vec<")"}}},
      {R"(from = "u8"x)", &kFrom, "-",
       {{"unexpected suffix `x` on string literal", R"("u8"x)"},
        {R"(failed to parse type: from = "u8")", R"("u8"x)"}}},
      {R"(from = "u8 u8")", &kFrom, "-",
       {{R"(failed to parse type: from = "u8 u8")", R"("u8 u8")"}}},
      {R"(remote = "a::b::C")", &kRemote, "a::b::C", {}},
      {R"(remote = "a b")", &kRemote, "-",
       {{R"(failed to parse path: "a b")", R"("a b")"}}},
      // The value is quoted in its debug form.
      {R"(remote = "a\"b\t\\")", &kRemote, "-",
       {{R"(failed to parse path: "a\"b\t\\")", R"("a\"b\t\\")"}}},
      {R"(with = "m::f::<T>")", &kWith, "m::f::<T>", {}},
      {R"(with = "<T as Tr>::f")", &kWith, "<TasTr>::f", {}},
      {R"(with = "m::")", &kWith, "-",
       {{R"(failed to parse path: "m::")", R"("m::")"}}},
  });
}

TEST(Readers, ParsedContentCarriesTheLiteralSpan) {
  LexedSource source = lex_source(R"(from = "Option<Vec<u8>>")");
  Ctxt cx;
  syntax::Opt<syntax::Type> ty;
  syntax::parse_nested_meta(source.tokens, syntax::Span::call_site(),
                            [&](syntax::NestedMeta& meta) {
                              ty = attr::parse_lit_into_ty(cx, symbol::FROM,
                                                           meta);
                            });
  EXPECT_FALSE(cx.check().has_value());
  ASSERT_TRUE(ty);
  syntax::TokenStream tokens;
  to_tokens(*ty, tokens);
  std::function<void(syntax::TokenSlice)> each =
      [&](syntax::TokenSlice stream) {
        for (syntax::TokenTree t : stream) {
          EXPECT_EQ(source.covered(t.first_span(), t.last_span()),
                    R"("Option<Vec<u8>>")");
          if (t.is_group()) each(t.stream());
        }
      };
  each(tokens);
  EXPECT_EQ(tokens.size(), 7u);
}

TEST(Readers, BorrowedLifetimes) {
  run_cases({
      {R"(borrow = "'b + 'a")", &kBorrow, "{'a 'b}", {}},
      {R"(borrow = "'a+'b")", &kBorrow, "{'a 'b}", {}},
      {R"(borrow = "'a +")", &kBorrow, "{'a}", {}},
      {R"(borrow = "'a + 'a")", &kBorrow, "{'a}",
       {{"duplicate borrowed lifetime `'a`", R"("'a + 'a")"}}},
      // Duplicates reported before a failure stay.
      {R"(borrow = "'a + 'a + x")", &kBorrow, "{}",
       {{"duplicate borrowed lifetime `'a`", R"("'a + 'a + x")"},
        {R"(failed to parse borrowed lifetimes: "'a + 'a + x")",
         R"("'a + 'a + x")"}}},
      {R"(borrow = "'a 'b")", &kBorrow, "{}",
       {{R"(failed to parse borrowed lifetimes: "'a 'b")", R"("'a 'b")"}}},
      {R"(borrow = "+ 'a")", &kBorrow, "{}",
       {{R"(failed to parse borrowed lifetimes: "+ 'a")", R"("+ 'a")"}}},
      {R"(borrow = "")", &kBorrow, "{}",
       {{"at least one lifetime must be borrowed", R"("")"}}},
      {R"(borrow = " ")", &kBorrow, "{}",
       {{"at least one lifetime must be borrowed", R"(" ")"}}},
      {R"(borrow = a)", &kBorrow, "{}",
       {{"expected vorna borrow attribute to be a string: "
         "`borrow = \"...\"`",
         "a"}}},
  });
}

}  // namespace
