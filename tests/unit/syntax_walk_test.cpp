// Walks (read-only and mutable, with hooks that stop descent), edits of
// paths and generics, and the impl-header split.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/source.h"
#include "support/trees.h"
#include "syntax/printer.h"
#include "syntax/syntax.h"

namespace {

using syntax::TokenStream;

template <typename Node>
std::string source_of(const Node& node) {
  // Works for any node with a to_tokens overload in the syntax namespace, from a single path to
  // the pieces of a split impl header.
  TokenStream tokens;
  to_tokens(node, tokens);
  return syntax::to_source(tokens);
}

// Parses a lone type. The result is returned by value, so tests can pass it straight to a visitor;
// the temporary lasts until that full expression ends.
syntax::Type type_of(const std::string& text) {
  LexedSource source = lex_source(text);
  return syntax::parse_all(
      source.tokens, syntax::Span::call_site(),
      [](syntax::ParseStream& in) { return syntax::parse_type(in); });
}

syntax::DeriveInput input_of(const std::string& text) {
  LexedSource source = lex_source(text);
  return syntax::parse_derive_input(source.tokens);
}

// Takes the parameter list with its angle brackets, or an empty string for none: "<T: Clone>" is
// parsed as "struct S<T: Clone>;" and only its generics are kept.
syntax::Generics generics_of(const std::string& params) {
  return input_of("struct S" + params + ";").generics;
}

// Records every type and expression in the order the default walk meets
// them.
struct OrderRecorder : syntax::Visit {
  // Filled in visiting order and compared as a list, so a missing, doubled or misplaced visit
  // fails the test.
  std::vector<std::string> seen;
  void visit_type(const syntax::Type& ty) override {
    if (ty.kind() == syntax::Type::Kind::Path) seen.push_back(source_of(ty));
    syntax::walk_type(*this, ty);
  }
  void visit_expr(const syntax::Expr& expr) override {
    // Recorded before the walk goes down, so a parent precedes its operands: "N + 1", then "N",
    // then "1".
    seen.push_back("expr " + source_of(expr));
    syntax::walk_expr(*this, expr);
  }
  void visit_lifetime(const syntax::Lifetime& lifetime) override {
    // No further walk is made, as a lifetime has nothing below it that this recorder collects. The
    // text includes the apostrophe.
    seen.push_back(lifetime.to_string());
  }
};

TEST(SyntaxWalk, DefaultWalkVisitsEverythingInSourceOrder) {
  syntax::DeriveInput input = input_of(
      "#[a = x] struct S<'l: 'm, T: Tr<A> = B, const N: C = 1> where D: E<F> "
      "{ x: G<'n, H>, y: [I; N + 1], z: fn(J) -> K, w: m!(Hidden) }");
  OrderRecorder recorder;
  recorder.visit_derive_input(input);
  // Trait names do not appear because a bound holds a path and not a type: Tr<A> adds only A, and
  // E<F> only F. G is listed before its arguments 'n and H. The macro type adds nothing, since its
  // kind is not Path and the default walk does not read "Hidden" as a type.
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{
                "expr x", "'l", "'m", "A", "B", "C", "expr 1", "D", "F", "G < 'n , H >", "'n", "H", "I",
                "expr N + 1", "expr N", "expr 1", "J", "K"}));
}

// The lifetimes named in a type, by the rules of borrowed-lifetime
// collection: function pointers, trait objects, `impl` types, const
// arguments, constraints and parenthesized arguments are not entered; a
// macro's tokens are scanned for lifetimes.
struct LifetimeCollector : syntax::Visit {
  // A set, so a lifetime used twice counts once and order does not matter.
  std::set<std::string> found;
  void visit_type(const syntax::Type& ty) override {
    switch (ty.kind()) {
      case syntax::Type::Kind::BareFn:
      case syntax::Type::Kind::ImplTrait:
      case syntax::Type::Kind::TraitObject:
        // Returning without calling the walk function is what stops the descent; the nodes below
        // are then never visited.
        return;
      default:
        syntax::walk_type(*this, ty);
    }
  }
  void visit_generic_argument(const syntax::GenericArgument& arg) override {
    using K = syntax::GenericArgument::Kind;
    // Associated types are not in this list, so Wrapper<Item = &'a str> is entered and yields 'a,
    // while the bound in M: Tr<'x> is skipped.
    if (arg.kind() == K::Const || arg.kind() == K::Constraint ||
        arg.kind() == K::AssocConst) {
      return;
    }
    syntax::walk_generic_argument(*this, arg);
  }
  void visit_path_arguments(const syntax::PathArguments& args) override {
    // A non-null paren() means arguments written as in Fn(&'z u8). Angle-bracketed arguments
    // continue with the default walk.
    if (args.paren() != nullptr) return;
    syntax::walk_path_arguments(*this, args);
  }
  void visit_lifetime(const syntax::Lifetime& lifetime) override {
    found.insert(lifetime.to_string());
  }
  // Macro input is a raw token list with no nodes to visit, so it needs its own search.
  void visit_macro(const syntax::Macro& mac) override { scan(mac.tokens); }
  void scan(syntax::TokenSlice tokens) {
    std::vector<syntax::TokenTree> trees = trees_of(tokens);
    for (size_t i = 0; i < trees.size(); ++i) {
      syntax::TokenTree t = trees[i];
      // Groups are searched too, which finds the 'b in my_macro!(&'a str, { 'b }).
      if (t.is_group()) scan(t.stream());
      // In a token list a lifetime is an apostrophe joined to the identifier after it. The
      // character literal 'x' is one literal token and does not match. The size check comes before
      // the look at the next tree, so an apostrophe at the end is not read past.
      if (t.is_punct('\'') && t.spacing() == syntax::Spacing::Joint &&
          i + 1 < trees.size() && trees[i + 1].is_ident()) {
        // The increment also steps over the identifier just used.
        found.insert("'" + std::string(trees[++i].text()));
      }
    }
  }
};

TEST(SyntaxWalk, HooksStopDescentWhereTheUserSays) {
  struct Case {
    const char* type;
    std::set<std::string> lifetimes;
  };
  // Skipping applies from the skipped node downwards only. In &'a dyn Trait<'b> the reference is
  // entered and gives 'a, then the trait object below it ends the descent before 'b.
  const Case cases[] = {
      {"HashMap<&'a str, Vec<Cow<'b, [u8]>>>", {"'a", "'b"}},
      {"(&'a str, [&'b u8; 4])", {"'a", "'b"}},
      {"<T<'a> as Trait<'b>>::Out", {"'a", "'b"}},
      {"fn(&'a str)", {}},
      {"Box<dyn Fn(&'a str) + 'b>", {}},
      {"impl Iterator<Item = &'a str>", {}},
      {"&'a dyn Trait<'b>", {"'a"}},
      {"Wrapper<Item = &'a str>", {"'a"}},
      {"Wrapper<N = 3, M: Tr<'x>>", {}},
      {"F<Fn(&'z u8)>", {}},
      {"my_macro!(&'a str, { 'b })", {"'a", "'b"}},
      {"m!('x')", {}},
      {"&'static str", {"'static"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LifetimeCollector collector;
    collector.visit_type(type_of(c.type));
    EXPECT_EQ(collector.found, c.lifetimes);
  }
}

// Type parameters used in a type, skipping whole paths that end in
// `PhantomData`.
struct ParamFinder : syntax::Visit {
  // The caller sets params to the names to look for before the visit; relevant collects those that
  // were found.
  std::set<std::string> params;
  std::set<std::string> relevant;
  void visit_path(const syntax::Path& path) override {
    // Only the last segment is compared, so ::core::marker::PhantomData<T> is skipped like the
    // short form. Returning here also leaves out the arguments, which is why T is not found.
    if (path.segments.back().ident == "PhantomData") return;
    // A parameter is named by a single segment with no leading colons. T::Assoc has two segments
    // and does not count, while in <T as Tr>::Assoc the T is a type of its own and is visited as a
    // separate path.
    if (!path.leading_colon && path.segments.size() == 1 &&
        params.count(path.segments[0].ident.text)) {
      relevant.insert(path.segments[0].ident.text);
    }
    // Needed even after a match fails, because the arguments may hold a parameter, as U in Vec<U>.
    syntax::walk_path(*this, path);
  }
};

TEST(SyntaxWalk, ReadOnlyFinderSkipsPhantomData) {
  struct Case {
    const char* type;
    std::set<std::string> relevant;
  };
  // Unlike the lifetime collector above, this finder adds no stops for function pointers or trait
  // objects, so T and U are found in both. The tokens of m!(T) stay unread.
  const Case cases[] = {
      {"Vec<U>", {"U"}},
      {"PhantomData<T>", {}},
      {"::core::marker::PhantomData<T>", {}},
      {"<T as Tr>::Assoc", {"T"}},
      {"T::Assoc", {}},
      {"fn(T) -> U", {"T", "U"}},
      {"Box<dyn Fn(T) -> U>", {"T", "U"}},
      {"[T; 4]", {"T"}},
      {"m!(T)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ParamFinder finder;
    finder.params = {"T", "U"};
    finder.visit_type(type_of(c.type));
    EXPECT_EQ(finder.relevant, c.relevant);
  }
}

// Replaces the type `Self` (and `Self` as the first segment of an
// expression path) by `Foo<T>`, every token at the span of `Self`.
struct ReplaceSelf : syntax::VisitMut {
  void visit_type(syntax::Type& ty) override {
    if (syntax::TypePath* path = ty.as<syntax::TypePath>()) {
      // Matches only the bare name. A longer path such as Self::Item, or one that starts with a
      // qself, goes on to the normal walk.
      if (!path->qself && path->path.is_ident("Self")) {
        // The span must be copied first: path points into ty, and the assignment on the next line
        // replaces what it points to.
        syntax::Span span = path->path.segments[0].ident.span;
        ty = foo(span);
        return;
      }
    }
    syntax::walk_type(*this, ty);
  }
  void visit_expr_path(syntax::ExprPath& path) override {
    // A lone Self in an expression is left as it is, since a type such as Foo<T> cannot stand
    // there as a value.
    if (!path.qself && path.path.segments.size() > 1 &&
        path.path.segments[0].ident == "Self") {
      syntax::Span span = path.path.segments[0].ident.span;
      syntax::QSelf qself;
      qself.lt = syntax::Punct::make("<", span);
      qself.ty = foo(span);
      qself.gt = syntax::Punct::make(">", span);
      auto& segments = path.path.segments;
      // Self::LEN has the segments Self and LEN and one separator. That separator becomes the
      // leading colons, so it must be saved before it is erased. What remains is ::LEN after the
      // new qself, printed as "< Foo < T > > :: LEN".
      path.path.leading_colon = segments.separators()[0];
      segments.values_mut().erase(segments.values_mut().begin());
      // The segment and its separator must go together, or the two lists no longer match up.
      segments.separators_mut().erase(segments.separators_mut().begin());
      path.qself = std::move(qself);
    }
    // Still walks the rewritten path, so a Self in the generic arguments of a later segment is
    // replaced as well.
    syntax::walk_expr_path(*this, path);
  }
  static syntax::Type foo(syntax::Span span) {
    LexedSource source = lex_source("Foo<T>");
    TokenStream tokens = source.tokens;
    // The span is set before parsing, so the nodes are built from tokens that already carry it.
    syntax::respan(tokens, span);
    return syntax::parse_all(tokens, span, [](syntax::ParseStream& in) {
      return syntax::parse_type(in);
    });
  }
};

TEST(SyntaxWalk, MutableWalkRewritesInPlace) {
  struct Case {
    const char* type;
    const char* rewritten;
  };
  // Block bodies and macro input are not rewritten by this walk, so { Self::LEN } and
  // my_type!(Self) keep Self. The closing ">>" of the first row stays joined because those tokens
  // come from the input; the ">" before it comes from the inserted type.
  const Case cases[] = {
      {"Option<Box<Self>>", "Option < Box < Foo < T > >>"},
      {"[u8; Self::LEN]", "[ u8 ; < Foo < T > > :: LEN ]"},
      {"[u8; size_of::<Self>()]", "[ u8 ; size_of ::< Foo < T > > () ]"},
      {"<Self as Trait>::Out", "< Foo < T > as Trait >:: Out"},
      {"fn(&Self) -> Self", "fn ( & Foo < T > ) -> Foo < T >"},
      {"[u8; { Self::LEN }]", "[ u8 ; { Self :: LEN } ]"},
      {"my_type!(Self)", "my_type ! ( Self )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A named variable is needed because the walk changes the type in place.
    syntax::Type ty = type_of(c.type);
    ReplaceSelf rewrite;
    rewrite.visit_type(ty);
    EXPECT_EQ(source_of(ty), c.rewritten);
  }
}

TEST(SyntaxEdit, PathBuilders) {
  syntax::Path path = syntax::path_from_ident(syntax::Ident::make("a"));
  EXPECT_TRUE(path.is_ident("a"));
  // The span belongs to the "::" that is added. An easily told value is used so that the check
  // below can find it again.
  syntax::push_segment(path, syntax::Ident::make("b"), syntax::Span{5});
  EXPECT_EQ(source_of(path), "a :: b");
  EXPECT_EQ(path.segments.separators()[0].span(), syntax::Span{5});
  EXPECT_FALSE(path.is_ident("a"));
  // A raw identifier keeps its prefix, so it matches "r#type" with the prefix written out.
  EXPECT_TRUE(syntax::path_from_ident(syntax::Ident::make("r#type")).is_ident("r#type"));
}

TEST(SyntaxEdit, GenericsEdits) {
  syntax::Generics g = generics_of("<T = u8, U: Clone = T, const N: usize = 3>");
  syntax::strip_type_param_defaults(g);
  // Only defaults of type parameters go: the bound on U and the default 3 of the const parameter
  // stay.
  EXPECT_EQ(source_of(g), "< T , U : Clone , const N : usize = 3 >");

  // Appending after a trailing comma the user wrote reuses it.
  syntax::DeriveInput with_comma = input_of("struct S<T>(T) where T: A,;");
  syntax::Generics& wg = with_comma.generics;
  syntax::push_where_predicate(
      wg, syntax::type_predicate(type_of("T"),
                                 syntax::trait_bound(syntax::path_from_ident(
                                     syntax::Ident::make("B")))));
  // One comma and not two: the trailing comma now separates the old predicate from the new one.
  EXPECT_EQ(source_of(*wg.where_clause), "where T : A , T : B");

  syntax::Generics none;
  // An empty where clause prints nothing at all, not even the keyword, so creating one early does
  // no harm.
  EXPECT_EQ(source_of(syntax::ensure_where_clause(none)), "");
  syntax::push_where_predicate(
      none, syntax::type_predicate(type_of("Vec<T>"),
                                   syntax::trait_bound(type_of("x::Y")
                                                           .as<syntax::TypePath>()
                                                           ->path)));
  syntax::push_where_predicate(
      none, syntax::type_predicate(type_of("U"),
                                   syntax::trait_bound(syntax::path_from_ident(
                                       syntax::Ident::make("Z")))));
  // The first predicate goes into the empty clause without a comma and the second adds one.
  EXPECT_EQ(source_of(*none.where_clause), "where Vec < T > : x :: Y , U : Z");

  struct Case {
    const char* params;
    const char* bounded;
  };
  // Covers each state a bound list can be in: no colon, an empty list as in "U:", and a trailing
  // "+", which is reused and not doubled. Const parameters take no bound, a default stays behind
  // the bounds, and an empty parameter list gains its angle brackets.
  const Case cases[] = {
      {"<'a, T: Clone, const N: usize>",
       "< '__a , 'a : '__a , T : Clone + '__a , const N : usize >"},
      {"", "< '__a >"},
      {"<'a: 'b, T: Clone +, U:>", "< '__a , 'a : 'b + '__a , T : Clone + '__a , U : '__a >"},
      {"<T = u8>", "< '__a , T : '__a = u8 >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    syntax::Generics generics = generics_of(c.params);
    syntax::Lifetime lifetime = syntax::Lifetime::make("'__a");
    // Must run before the new parameter is put in front; the other way round, '__a would also get
    // itself as a bound.
    syntax::add_lifetime_bound_to_params(generics, lifetime);
    syntax::prepend_param(generics, syntax::lifetime_param(lifetime));
    EXPECT_EQ(source_of(generics), c.bounded);
  }
}

TEST(SyntaxEdit, CopiesAreDeep) {
  syntax::Generics original = generics_of("<T: Clone>");
  syntax::Generics copy = original;
  syntax::add_lifetime_bound_to_params(copy, syntax::Lifetime::make("'x"));
  syntax::push_where_predicate(
      copy, syntax::type_predicate(type_of("T"), syntax::TypeParamBound{
                                                     syntax::Lifetime::make("'y")}));
  // Both edits were made to the copy, one inside an existing parameter and one adding a where
  // clause. Neither may show in the original.
  EXPECT_EQ(source_of(original), "< T : Clone >");
  EXPECT_FALSE(original.where_clause);
  // Printing generics gives the parameter list alone, so the predicate with 'y does not appear
  // here.
  EXPECT_EQ(source_of(copy), "< T : Clone + 'x >");
}

TEST(SyntaxSplit, ImplHeaderPieces) {
  struct Case {
    const char* item;
    const char* impl_generics;
    const char* ty_generics;
    const char* turbofish;
    const char* where_clause;
  };
  // The impl form keeps attributes and bounds but drops defaults; the type form keeps bare names,
  // so "const N: usize = 3" becomes "N". Lifetimes are moved to the front in each form, as <T, 'a:
  // 'b> shows. An empty bound list loses its colon, and empty brackets or an empty where clause
  // print nothing.
  const Case cases[] = {
      {"struct S;", "", "", "", ""},
      {"struct S<> where;", "", "", "", ""},
      {"struct S<'a, #[cfg(x)] T: Clone + 'a = u8, const N: usize = 3> where "
       "T: X { }",
       "< 'a , # [ cfg ( x ) ] T : Clone + 'a , const N : usize >",
       "< 'a , T , N >", ":: < 'a , T , N >", "where T : X"},
      {"struct S<T, 'a: 'b>(T);", "< 'a : 'b , T >", "< 'a , T >",
       ":: < 'a , T >", ""},
      {"struct S<T: , U,>;", "< T , U ,>", "< T , U ,>", ":: < T , U ,>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    syntax::DeriveInput input = input_of(c.item);
    // The input is held in a local variable, so the generics outlive the split taken from them.
    syntax::SplitGenerics split = syntax::split_for_impl(input.generics);
    EXPECT_EQ(source_of(split.impl_generics), c.impl_generics);
    EXPECT_EQ(source_of(split.ty_generics), c.ty_generics);
    EXPECT_EQ(source_of(split.turbofish()), c.turbofish);
    EXPECT_EQ(source_of(split.where_clause), c.where_clause);
  }
}

}  // namespace
