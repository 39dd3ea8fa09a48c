// The parser: the shapes it builds, the inputs it refuses (message and the
// source they cover), its depth limit, and that no input crashes it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lib/invisible_groups.h"
#include "support/trees.h"

#include "support/source.h"
#include "syntax/printer.h"
#include "syntax/syntax.h"

namespace {

using syntax::DeriveInput;
using syntax::Error;
using syntax::TokenStream;

// The message of a refused input and the source text it covers.
struct Refusal {
  // An empty message stands for accepted input, so a row that should parse expects two empty
  // strings here.
  std::string message;
  std::string covered;
};

// Parses `text` as a derive input and returns its refusal (empty message
// when it parses).
Refusal refusal_of(const std::string& text) {
  // Lexing sits outside the try block, so an exception from lex_source leaves this helper and
  // fails the test instead of being reported as a parser refusal.
  LexedSource source = lex_source(text);
  try {
    syntax::parse_derive_input(source.tokens);
  } catch (const Error& e) {
    // Only the first message of the error is compared. The reference stays valid because the
    // caught exception lives until the handler ends.
    const syntax::ErrorMessage& m = e.messages().front();
    // The error gives a range from a start span to an end span, and the lexed source turns it back
    // into text. For "struct S { a u8 }" that text is "u8", the token found where the colon was
    // due.
    return {m.message, source.covered(m.start, m.end)};
  }
  // Reached only when parsing succeeded; both strings are value-initialized and so empty.
  return {};
}

// Prints a node as readable source.
template <typename Node>
std::string source_of(const Node& node) {
  // The unqualified to_tokens call depends on the template argument, so the overload for each node
  // type is found through the syntax namespace when the template is instantiated.
  TokenStream tokens;
  to_tokens(node, tokens);
  // The result has the printer's own spacing, not that of the input, so expected strings must be
  // written the same way: "T: A" comes back as "T : A".
  return syntax::to_source(tokens);
}

// The lexed source is destroyed when this returns, so callers can use the tree but cannot map its
// spans back to text. An input that fails to parse throws out of the calling test and fails it.
DeriveInput parse(const std::string& text) {
  LexedSource source = lex_source(text);
  return syntax::parse_derive_input(source.tokens);
}

// Each row pins both the wording and the position of a refusal, because a correct message at the
// wrong token would still mislead the user.
TEST(SyntaxParse, RefusedInputsNameTheOffendingTokens) {
  struct Case {
    const char* input;
    const char* message;
    const char* covered;
  };
  // Where input runs out decides what is covered. At the top level there is no token left, so
  // "struct S" reports "<call site>"; inside a group the closing delimiter is covered, as the
  // brace in "struct S { a: }". Angle brackets are plain tokens and not groups, so "struct S<T =
  // >;" says "expected type" at ">" and does not speak of an end of input. A group counts as one
  // token and is covered whole, as in "(u8)".
  const Case cases[] = {
      {"", "unexpected end of input, expected one of: `struct`, `enum`, `union`",
       "<call site>"},
      {"fn f() {}", "expected one of: `struct`, `enum`, `union`", "fn"},
      {"pub struct", "unexpected end of input, expected identifier",
       "<call site>"},
      {"struct S",
       "unexpected end of input, expected one of: `where`, parentheses, curly "
       "braces, `;`",
       "<call site>"},
      {"struct S(u8)", "unexpected end of input, expected `;`", "<call site>"},
      {"struct S<T> where T: Copy [u8];",
       "expected one of: curly braces, `;`", "[u8]"},
      {"struct S { a u8 }", "expected `:`", "u8"},
      {"struct S { a: }", "unexpected end of input, expected type", "}"},
      {"struct S<T { }", "expected one of: `,`, `>`", "{ }"},
      {"struct S<'a: 3> {}", "expected one of: `,`, `>`", "3"},
      {"struct S<#> {}", "expected one of: lifetime, `const`, identifier", "#"},
      {"struct S<const N>;", "expected `:`", ">"},
      {"struct S<T = >;", "expected type", ">"},
      {"struct S<T: Iterator<Item = >>;", "expected type", ">"},
      {"struct S where T;", "expected `:`", ";"},
      {"enum E { A B }", "expected `,`", "B"},
      {"enum E { A(u8) B }", "expected `,`", "B"},
      {"enum E { A = }", "unexpected end of input, expected an expression",
       "}"},
      {"enum E;", "expected curly braces", ";"},
      {"union U(u8);", "expected curly braces", "(u8)"},
      {"struct S; extra", "unexpected token", "extra"},
      {"#[a b] struct S;",
       "expected one of: parentheses, square brackets, curly braces, `=`", "b"},
      {"#[] struct S;", "unexpected end of input, expected identifier", "]"},
      {"#[a = ] struct S;", "unexpected end of input, expected an expression",
       "]"},
      {"#[a = 1 2] struct S;", "unexpected token", "2"},
      {"struct S(pub(in) u8);", "unexpected end of input, expected identifier",
       ")"},
      // Declared names cannot be keywords (the generated code names them).
      {"enum _ {}", "expected identifier, found reserved identifier `_`", "_"},
      {"struct fn;", "expected identifier, found keyword `fn`", "fn"},
      {"struct S { type: u8 }", "expected identifier, found keyword `type`",
       "type"},
      {"enum E { Self }", "expected identifier, found keyword `Self`", "Self"},
      {"struct S<Self>;", "expected identifier, found keyword `Self`", "Self"},
      {"struct S<const in: u8>;", "expected identifier, found keyword `in`",
       "in"},
      // Keywords of later editions only are names in edition 2015.
      {"struct dyn { async: u8, await: u8, try: u8 }", "", ""},
  };
  for (const Case& c : cases) {
    // Names the input in any failure below, since all rows share the same two checks.
    SCOPED_TRACE(c.input);
    Refusal r = refusal_of(c.input);
    // One side is a std::string, so the contents are compared and not the pointers.
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.covered, c.covered);
  }
}

// Each row repeats one construct that makes the parser recurse or lengthen a chain: references,
// generic arguments, unary and binary operators, parentheses, field access, casts, indexing and
// labels. A new recursive or looping form in the parser needs a row here, or its depth goes
// untested.
TEST(SyntaxParse, DeepNestingIsAnErrorAtTheDeepToken) {
  struct Case {
    // These are std::string and not const char* because the code below joins them with + and
    // compares the middle by value.
    std::string prefix, middle, suffix;
  };
  const Case cases[] = {
      {"struct S(", "&", "u8);"},
      {"struct S(", "Vec<", "u8"},
      {"struct S([u8; ", "-", "1]);"},
      {"struct S([u8; ", "(", "1"},
      {"struct S([u8; 1", " + 1", "]);"},
      {"struct S([u8; a", ".b", "]);"},
      {"struct S([u8; a", " as u8", "]);"},
      {"struct S([u8; a", "[0]", "]);"},
      {"struct S([u8; ", "'a: ", "loop {}]);"},
  };
  for (const Case& c : cases) {
    // Deeper than the parser allows, not deeper than the lexer allows.
    const int reps = 200;
    // The text is the prefix, 200 copies of the middle, the suffix and then whatever closes the
    // repetition. The first row becomes "struct S(", 200 times "&", then "u8);".
    std::string text = c.prefix;
    for (int i = 0; i < reps; ++i) text += c.middle;
    text += c.suffix;
    // Close what the repetition opened.
    int open = 0;
    // Net count of parentheses one repetition leaves open. Only the middle "(" gives 1, which adds
    // 200 closing parentheses; the other rows give 0 and add none.
    for (char ch : c.middle) open += (ch == '(') - (ch == ')');
    for (int i = 0; i < reps * open; ++i) text += ')';
    // The angle brackets are not counted above, so this row closes its 200 "Vec<" here and then
    // ends the tuple struct, which its suffix "u8" leaves open.
    if (c.middle == "Vec<") text += std::string(reps, '>') + ");";
    // Must come after the loop that adds the closing parentheses: the bracket and the tuple struct
    // enclose them, so the text has to end in 200 times ")" and then "]);".
    if (c.middle == "(") text += "]);";
    SCOPED_TRACE(c.prefix + c.middle);
    Refusal r = refusal_of(text);
    // The full message is compared, so input refused for another reason, such as an unbalanced
    // row, does not pass as a depth error.
    EXPECT_EQ(r.message, "nesting too deep");
    EXPECT_FALSE(r.covered.empty());
  }
}

// A where clause stands before the body of a brace struct but after the fields of a tuple struct.
// Both places must fill the same generics.where_clause, which is why the rows compare it in one
// way.
TEST(SyntaxParse, ShapesOfStructsAndWhereClausePositions) {
  struct Case {
    const char* input;
    syntax::Fields::Kind fields;
    size_t count;
    bool semi;
    const char* where;
  };
  using K = syntax::Fields::Kind;
  // The count is of fields and not of separators, so the trailing comma in "{ a: T, }" still gives
  // 1. The semicolon is expected for unit and tuple structs and absent after braces, including the
  // empty "{}".
  const Case cases[] = {
      {"struct S;", K::Unit, 0, true, ""},
      {"struct S {}", K::Named, 0, false, ""},
      {"struct S();", K::Unnamed, 0, true, ""},
      {"struct S(u8);", K::Unnamed, 1, true, ""},
      {"struct S<T> where T: A { a: T, }", K::Named, 1, false, "where T : A"},
      {"struct S<T>(T, T) where T: A;", K::Unnamed, 2, true, "where T : A"},
      {"struct S<T> where T: A, T: B;", K::Unit, 0, true,
       "where T : A , T : B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    DeriveInput input = parse(c.input);
    const syntax::DataStruct* data = input.data.struct_data();
    // struct_data() gives a pointer, and the ASSERT leaves the test on null before the lines below
    // dereference it.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->fields.kind(), c.fields);
    EXPECT_EQ(data->fields.size(), c.count);
    EXPECT_EQ(data->semi.has_value(), c.semi);
    // Stays empty when the struct has no where clause, which matches the rows that expect "".
    std::string where;
    if (input.generics.where_clause) where = source_of(*input.generics.where_clause);
    EXPECT_EQ(where, c.where);
  }
}

// One enum carries every variant shape at once, so the checks also show that each variant ends at
// the right comma.
TEST(SyntaxParse, EnumVariantsAndDiscriminants) {
  DeriveInput input = parse(
      "enum E { #[a] A, B(u8), C { x: u8 }, D = 1 + 2, E = f::<A, B>(), }");
  const syntax::DataEnum* data = input.data.enum_data();
  ASSERT_NE(data, nullptr);
  // A fatal check, because the indexing up to variants[4] below relies on the five variants being
  // there.
  ASSERT_EQ(data->variants.size(), 5u);
  // The comma after the last variant is remembered as a trailing separator and does not add a
  // sixth variant.
  EXPECT_TRUE(data->variants.trailing_separator());
  EXPECT_EQ(data->variants[0].attrs.size(), 1u);
  EXPECT_EQ(data->variants[1].fields.kind(), syntax::Fields::Kind::Unnamed);
  EXPECT_EQ(data->variants[2].fields.kind(), syntax::Fields::Kind::Named);
  ASSERT_TRUE(data->variants[3].discriminant);
  // The whole of "1 + 2" belongs to the discriminant; stopping after the first literal would give
  // a Lit kind.
  EXPECT_EQ(data->variants[3].discriminant->expr.kind(),
            syntax::Expr::Kind::Binary);
  // The turbofish's comma does not end the discriminant.
  ASSERT_TRUE(data->variants[4].discriminant);
  EXPECT_EQ(source_of(data->variants[4].discriminant->expr), "f ::< A , B > ()");
  EXPECT_EQ(input.data.keyword().text, "enum");
}

// Checks the chosen kind and then the printed tokens, as either could be right while the other is
// wrong.
TEST(SyntaxParse, TypeForms) {
  struct Case {
    const char* type;
    syntax::Type::Kind kind;
  };
  using K = syntax::Type::Kind;
  // Several rows differ by very little. "(T,)" is a tuple and "(T)" is only parenthesized, so the
  // comma decides. "A" alone would be a path, but "A + Send" is a trait object even without dyn. A
  // leading "for<'a>" before fn still gives a BareFn.
  const Case cases[] = {
      {"u8", K::Path},
      {"<T as Tr>::X", K::Path},
      {"&'a mut T", K::Reference},
      {"*const T", K::Ptr},
      {"[T]", K::Slice},
      {"[T; 4]", K::Array},
      {"()", K::Tuple},
      {"(T,)", K::Tuple},
      {"(T)", K::Paren},
      {"!", K::Never},
      {"_", K::Infer},
      {"unsafe extern \"C\" fn(a: u8, ...) -> u8", K::BareFn},
      {"for<'a> fn(&'a u8)", K::BareFn},
      {"dyn A + B", K::TraitObject},
      {"A + Send", K::TraitObject},
      {"impl A + use<'a>", K::ImplTrait},
      {"m!(x)", K::Macro},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LexedSource source = lex_source(c.type);
    // parse_derive_input accepts only whole items, so a bare type goes through parse_all with
    // parse_type as the callback.
    syntax::Type ty = syntax::parse_all(
        source.tokens, syntax::Span::call_site(),
        [](syntax::ParseStream& in) { return syntax::parse_type(in); });
    EXPECT_EQ(ty.kind(), c.kind);
    TokenStream printed;
    to_tokens(ty, printed);
    // Catches a type of the right kind that lost a part on the way, such as the "mut" of a
    // reference or the "..." of a function pointer.
    EXPECT_TRUE(printed == source.tokens);
  }
}

// The trait path and the rest after ">" are stored in one segment list, here a, Tr<u8>, X and Y,
// and the qself records where the first part ends.
TEST(SyntaxParse, QualifiedSelfKeepsTheTraitSegments) {
  LexedSource source = lex_source("<T as a::Tr<u8>>::X::Y");
  syntax::Type ty = syntax::parse_all(
      source.tokens, syntax::Span::call_site(),
      [](syntax::ParseStream& in) { return syntax::parse_type(in); });
  const syntax::TypePath* path = ty.as<syntax::TypePath>();
  ASSERT_NE(path, nullptr);
  ASSERT_TRUE(path->qself);
  // The position is the number of segments inside the angle brackets. With a and Tr<u8> there it
  // is 2, which is also the index of X, the first segment after ">".
  EXPECT_EQ(path->qself->position, 2u);
  EXPECT_EQ(path->path.segments.size(), 4u);
  EXPECT_EQ(path->path.segments[2].ident.text, "X");
}

TEST(SyntaxParse, InvisibleGroupsAroundTypesAndExpressions) {
  // Macro expansion wraps interpolated fragments in invisible groups.
  TokenStream inner_ty, inner_expr, field_tokens, tokens;
  // The tokens are built by hand because an invisible group has no spelling in source text. This
  // stream is &'a str; push_lifetime takes the name without its apostrophe.
  inner_ty.push_op("&");
  inner_ty.push_lifetime("a");
  inner_ty.push_ident("str");
  inner_expr.push_literal("\"x\"");
  tokens.push_ident("struct");
  tokens.push_ident("S");
  field_tokens.push_ident("a");
  field_tokens.push_op(":");
  // The None delimiter makes the group invisible: it holds the type together but prints no
  // bracket.
  field_tokens.push_group(syntax::Delimiter::None, inner_ty);
  tokens.push_group(syntax::Delimiter::Brace, field_tokens);
  DeriveInput input = syntax::parse_derive_input(tokens);
  const syntax::Field& field = (*input.data.struct_data()->fields.list())[0];
  const syntax::TypeGroup* group = field.ty.as<syntax::TypeGroup>();
  ASSERT_NE(group, nullptr);
  // The group stays a node of its own with the reference as its element, so code that looks for a
  // reference must step through the TypeGroup first.
  EXPECT_EQ(group->elem->kind(), syntax::Type::Kind::Reference);
  TokenStream printed;
  to_tokens(input, printed);
  // The group itself must be printed again; emitting only &'a str would drop a token tree and the
  // streams would differ.
  EXPECT_TRUE(printed == tokens);

  // The same rule for expressions: a literal inside an invisible group parses as an ExprGroup
  // around a Lit.
  TokenStream value;
  value.push_group(syntax::Delimiter::None, inner_expr);
  syntax::Expr expr = syntax::parse_all(
      value, syntax::Span::call_site(),
      [](syntax::ParseStream& in) { return syntax::parse_expr(in); });
  const syntax::ExprGroup* expr_group = expr.as<syntax::ExprGroup>();
  ASSERT_NE(expr_group, nullptr);
  EXPECT_EQ(expr_group->expr->kind(), syntax::Expr::Kind::Lit);
}

TEST(SyntaxParse, MacroFragmentsOfVisibilitiesAndAttributes) {
  // `$(#[$meta])* $vis struct $name { $vis field: $ty, ... }`.
  LexedSource source = lex_source(
      "#[$(vorna(rename = \"x\"))] #[$(doc = \"d\")] $(pub(crate)) struct S {"
      " $(pub) a: u8, $() b: u8, $(pub(in a::b)) c: $(u8) }");
  // The lexed text spells each invisible group as "$(...)"; this helper turns those into groups
  // with no delimiter before the parser sees them.
  TokenStream tokens = tools::with_invisible_groups(source.tokens);
  DeriveInput input = syntax::parse_derive_input(tokens);
  ASSERT_EQ(input.attrs.size(), 2u);
  // The group lies inside the attribute's brackets and wraps its whole content. It is recorded
  // beside the parsed meta, so path() and meta below read as if it were not there.
  EXPECT_TRUE(input.attrs[0].meta_group);
  EXPECT_TRUE(input.attrs[0].path().is_ident("vorna"));
  EXPECT_EQ(input.attrs[0].meta.kind(), syntax::Meta::Kind::List);
  EXPECT_EQ(input.attrs[1].meta.kind(), syntax::Meta::Kind::NameValue);
  EXPECT_EQ(input.vis.kind(), syntax::Visibility::Kind::Restricted);
  // The kind says what the visibility means, while this member keeps the group around it so that
  // it can be printed back.
  EXPECT_TRUE(input.vis.group);
  const auto& fields = *input.data.struct_data()->fields.list();
  EXPECT_EQ(fields[0].vis.kind(), syntax::Visibility::Kind::Public);
  EXPECT_EQ(fields[1].vis.kind(), syntax::Visibility::Kind::Inherited);
  // "$()" is what an empty visibility fragment leaves behind. It means inherited, yet the empty
  // group must be kept, or the printed item would lack it.
  EXPECT_TRUE(fields[1].vis.group);
  EXPECT_EQ(fields[2].vis.kind(), syntax::Visibility::Kind::Restricted);
  EXPECT_EQ(fields[2].ty.kind(), syntax::Type::Kind::Group);
  TokenStream printed;
  to_tokens(input, printed);
  // Comparing dumps as text makes a failure show the two token lists, where a bare stream
  // comparison would only say false.
  EXPECT_EQ(syntax::dump(printed, true), syntax::dump(tokens, true));

  // In a tuple struct, a group that is not a visibility is the type.
  LexedSource tuple = lex_source("struct S($() $(u8), $(pub) $((u8)));");
  TokenStream tuple_tokens = tools::with_invisible_groups(tuple.tokens);
  DeriveInput tuple_input = syntax::parse_derive_input(tuple_tokens);
  const auto& unnamed = *tuple_input.data.struct_data()->fields.list();
  EXPECT_EQ(unnamed[0].ty.kind(), syntax::Type::Kind::Group);
  EXPECT_EQ(unnamed[1].vis.kind(), syntax::Visibility::Kind::Public);
  EXPECT_EQ(unnamed[1].ty.kind(), syntax::Type::Kind::Group);
  TokenStream tuple_printed;
  to_tokens(tuple_input, tuple_printed);
  EXPECT_TRUE(tuple_printed == tuple_tokens);
}

TEST(SyntaxParse, MacroFragmentsOfLifetimesAndBounds) {
  // `struct S<$l, T: $b + $l> where $t: $b { a: &$l T, ... }`.
  LexedSource source = lex_source(
      "struct S<$('a), T: $(Clone) + $('a)> where $(T): $(a::Tr<u8>) {"
      " a: &$('a) T, b: Box<dyn $(Tr) + Send>, c: Cow<$('a), str> }");
  TokenStream tokens = tools::with_invisible_groups(source.tokens);
  DeriveInput input = syntax::parse_derive_input(tokens);
  const auto& params = input.generics.params;
  ASSERT_EQ(params.size(), 2u);
  ASSERT_NE(params[0].lifetime(), nullptr);
  EXPECT_EQ(params[0].lifetime()->lifetime.ident.text, "a");
  // The name is read without its group, and the group is kept on the lifetime for printing.
  EXPECT_TRUE(params[0].lifetime()->lifetime.group);
  const auto& bounds = params[1].type()->bounds;
  // The "+" stands between two groups, so "$(Clone) + $('a)" must give two bounds, a trait and a
  // lifetime.
  ASSERT_EQ(bounds.size(), 2u);
  ASSERT_NE(bounds[0].trait(), nullptr);
  EXPECT_TRUE(bounds[0].trait()->group);
  EXPECT_TRUE(bounds[0].trait()->path.is_ident("Clone"));
  EXPECT_NE(bounds[1].lifetime(), nullptr);
  const syntax::PredicateType* predicate =
      input.generics.where_clause->predicates[0].type();
  EXPECT_EQ(predicate->bounded_ty.kind(), syntax::Type::Kind::Group);
  ASSERT_NE(predicate->bounds[0].trait(), nullptr);
  // The group holds the whole path a::Tr<u8>, which is two segments with the arguments on the
  // second.
  EXPECT_EQ(predicate->bounds[0].trait()->path.segments.size(), 2u);
  const auto& fields = *input.data.struct_data()->fields.list();
  const syntax::TypeReference* ref = fields[0].ty.as<syntax::TypeReference>();
  ASSERT_NE(ref, nullptr);
  ASSERT_TRUE(ref->lifetime);
  EXPECT_TRUE(ref->lifetime->group);
  // The print check below cannot notice a type that fell back to verbatim tokens, since those
  // print back unchanged too. This loop makes sure the types around the groups were really parsed.
  for (const syntax::Field& field : fields) {
    EXPECT_NE(field.ty.kind(), syntax::Type::Kind::Verbatim);
  }
  TokenStream printed;
  to_tokens(input, printed);
  EXPECT_EQ(syntax::dump(printed, true), syntax::dump(tokens, true));
}

TEST(SyntaxParse, UnmodelledSyntaxIsKeptVerbatim) {
  // A field type and a bound of forms the parser does not model print back
  // unchanged.
  const char* inputs[] = {
      "struct S { a: u32 is 1..5, b: u8 }",
      "struct S<T: ~const Clone + async Fn()> { a: T }",
      "struct S([u8; { let x = 1; x }], [u8; |a, b| a + b]);",
      "struct S([u8; match x { A | B => 1, _ => 2 }]);",
  };
  for (const char* text : inputs) {
    SCOPED_TRACE(text);
    LexedSource source = lex_source(text);
    DeriveInput input = syntax::parse_derive_input(source.tokens);
    TokenStream printed;
    to_tokens(input, printed);
    // Only the printed tokens are compared, so a form listed here may later get a node of its own
    // without breaking this test.
    EXPECT_TRUE(printed == source.tokens);
  }
}

// Every truncation and every single-token deletion of each corpus item
// either parses or is refused with an error: nothing else escapes.
TEST(SyntaxParse, MutatedInputsNeverEscapeAsAnythingButErrors) {
  // The fixture path is built from this source file's own path, so for tests/unit/x.cpp it is
  // tests/unit/fixtures/derive_inputs.rs.
  std::string here = __FILE__;
  std::ifstream file(here.substr(0, here.find_last_of('/')) +
                     "/fixtures/derive_inputs.rs");
  std::string text((std::istreambuf_iterator<char>(file)),
                   std::istreambuf_iterator<char>());
  LexedSource source = lex_source(text);
  // The whole file is one token list here, split into top-level trees where a group counts as a
  // single tree.
  std::vector<syntax::TokenTree> trees = trees_of(source.tokens);
  // Only syntax::Error is swallowed, so another exception type leaves the lambda and fails the
  // test. Input that is accepted must also print back to the same tokens.
  auto try_parse = [](const TokenStream& tokens) {
    try {
      DeriveInput input = syntax::parse_derive_input(tokens);
      TokenStream printed;
      to_tokens(input, printed);
      EXPECT_TRUE(printed == tokens);
    } catch (const Error&) {
    }
  };
  // The bound is inclusive: end 0 tries the empty stream and end equal to the size tries every
  // tree. Each prefix is built afresh, so the work grows with the square of the number of trees.
  for (size_t end = 0; end <= trees.size(); ++end) {
    TokenStream prefix;
    for (size_t i = 0; i < end; ++i) prefix.push(trees[i]);
    try_parse(prefix);
  }
  // Deleting one token inside a group, for every group of the file.
  std::vector<syntax::TokenTree> groups;
  // Looks at top-level trees only; a group nested in one of these is kept or deleted whole below.
  for (syntax::TokenTree t : trees) {
    if (t.is_group()) groups.push_back(t);
  }
  for (syntax::TokenTree g : groups) {
    std::vector<syntax::TokenTree> content = trees_of(g.stream());
    // Runs once for each tree in the group, so an empty group adds no case. Deleting index 1 of
    // "(u8, u16)" leaves "struct S(u8 u16);".
    for (size_t skip = 0; skip < content.size(); ++skip) {
      TokenStream inner;
      for (size_t i = 0; i < content.size(); ++i) {
        if (i != skip) inner.push(content[i]);
      }
      TokenStream item;
      item.push_ident("struct");
      item.push_ident("S");
      // The shortened content gets its old delimiter back, so a body taken from an enum or an
      // attribute is also tried where struct fields belong. Moving inner is fine as each turn of
      // the loop makes a new one.
      item.push_group(g.delimiter(), std::move(inner));
      // A tuple struct must end in a semicolon and a brace struct must not. Without it every
      // parenthesized case would be refused at the end and its fields would never reach the print
      // check.
      if (g.delimiter() == syntax::Delimiter::Parenthesis) item.push_op(";");
      try_parse(item);
    }
  }
}

}  // namespace
