// The type predicates and lifetime collection behind implicit borrowing and
// the preset `Cow` functions, and the source name of an identifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/attr/types.h"
#include "internals/ungroup.h"
#include "support/source.h"
#include "support/trees.h"
#include "syntax/parse.h"

namespace {

namespace attr = internals::attr;

// Appends `in` to `out` with every `@( ... )` replaced by an invisible group
// holding the inside, the way macro expansion wraps an interpolated type.
void append_with_invisible_groups(syntax::TokenSlice in,
                                  syntax::TokenStream& out) {
  // The trees are collected first because recognising a marker needs a look at the tree after the
  // `@`.
  std::vector<syntax::TokenTree> trees = trees_of(in);
  for (size_t i = 0; i < trees.size(); ++i) {
    syntax::TokenTree tree = trees[i];
    // An `@` that is not followed by a parenthesised group is no marker and is copied like other
    // tokens.
    if (tree.is_punct('@') && i + 1 < trees.size() &&
        trees[i + 1].is_group(syntax::Delimiter::Parenthesis)) {
      // Advancing `i` consumes the parentheses together with the `@`, so neither shows up in the
      // result; only their spans live on in the invisible group.
      syntax::TokenTree group = trees[++i];
      uint32_t invisible =
          out.open_group(syntax::Delimiter::None, group.span(),
                         group.span_open(), group.span_close());
      append_with_invisible_groups(group.stream(), out);
      out.close_group(invisible);
      continue;
    }
    // Ordinary groups are rebuilt rather than pushed whole, because a marker may sit inside them.
    // In `@([@(u8)])` the inner one is reached only through the brackets.
    if (tree.is_group()) {
      uint32_t copy = out.open_group(tree.delimiter(), tree.span(),
                                     tree.span_open(), tree.span_close());
      append_with_invisible_groups(tree.stream(), out);
      out.close_group(copy);
      continue;
    }
    out.push(tree);
  }
}

// `in` with every `@( ... )` replaced by an invisible group.
syntax::TokenStream with_invisible_groups(const syntax::TokenStream& in) {
  syntax::TokenStream out;
  append_with_invisible_groups(in, out);
  return out;
}

// Parses `text` as one type; `@( ... )` marks an invisible group.
syntax::Type type_of(const std::string& text) {
  LexedSource source = lex_source(text);
  syntax::TokenStream tokens = with_invisible_groups(source.tokens);
  return syntax::parse_all(tokens, syntax::Span::call_site(),
                           [](syntax::ParseStream& input) {
                             return syntax::parse_type(input);
                           });
}

// `is_cow` takes the test for its element as a second argument. These wrappers fix that argument
// so that the result fits the one-argument `ElementTest` of the table.
bool is_cow_str(const syntax::Type& ty) { return attr::is_cow(ty, attr::is_str); }
bool is_cow_bytes(const syntax::Type& ty) {
  return attr::is_cow(ty, attr::is_slice_u8);
}

struct ShapeCase {
  // The test's name, for failure messages.
  const char* test;
  // The test itself.
  attr::ElementTest fn;
  // The type as written.
  const char* type;
  // Whether the test accepts it.
  bool accepted;
};

// Invisible groups are seen through at each level, real parentheses are not. The element tests
// want one bare segment, though an empty `<>` is tolerated, while `Option` and `Cow` are matched
// by the last segment of the path. `Option` is opened one level deep and must hold a single type
// argument; `Cow` needs exactly a lifetime and then the element, in that order.
TEST(TypePredicates, AcceptExactlyTheListedShapes) {
  const ShapeCase cases[] = {
      {"is_str", attr::is_str, "str", true},
      {"is_str", attr::is_str, "@(str)", true},
      {"is_str", attr::is_str, "@(@(str))", true},
      {"is_str", attr::is_str, "::str", false},
      {"is_str", attr::is_str, "std::primitive::str", false},
      {"is_str", attr::is_str, "(str)", false},
      {"is_str", attr::is_str, "String", false},
      {"is_str", attr::is_str, "str<T>", false},
      {"is_str", attr::is_str, "str<>", true},
      {"is_str", attr::is_str, "r#str", false},
      {"is_str", attr::is_str, "<T as X>::str", false},

      {"is_slice_u8", attr::is_slice_u8, "[u8]", true},
      {"is_slice_u8", attr::is_slice_u8, "@([@(u8)])", true},
      {"is_slice_u8", attr::is_slice_u8, "[i8]", false},
      {"is_slice_u8", attr::is_slice_u8, "[std::primitive::u8]", false},
      {"is_slice_u8", attr::is_slice_u8, "Vec<u8>", false},
      {"is_slice_u8", attr::is_slice_u8, "[u8; 4]", false},

      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&str", true},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&'a str", true},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&'a [u8]", true},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "@(&'a @(str))", true},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&'a mut str", false},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&'a String", false},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "&'a &'b str", false},
      {"is_implicitly_borrowed_reference",
       attr::is_implicitly_borrowed_reference, "*const str", false},

      {"is_implicitly_borrowed", attr::is_implicitly_borrowed, "&'a str", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<&'a str>", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<&'a [u8]>", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "std::option::Option<&'a str>", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "::core::option::Option<&'a str>", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "<X as Y>::Option<&'a str>", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "@(Option<@(&'a str)>)", true},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<Option<&'a str>>", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<&'a mut str>", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<&'a str, X>", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Option<'a>", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Box<&'a str>", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "(&'a str)", false},
      {"is_implicitly_borrowed", attr::is_implicitly_borrowed,
       "Cow<'a, str>", false},

      {"is_cow(is_str)", is_cow_str, "Cow<'a, str>", true},
      {"is_cow(is_str)", is_cow_str, "std::borrow::Cow<'a, str>", true},
      {"is_cow(is_str)", is_cow_str, "@(Cow<'a, @(str)>)", true},
      {"is_cow(is_str)", is_cow_str, "Cow<str>", false},
      {"is_cow(is_str)", is_cow_str, "Cow<'a, String>", false},
      {"is_cow(is_str)", is_cow_str, "Cow<'a, str, X>", false},
      {"is_cow(is_str)", is_cow_str, "Cow<str, 'a>", false},
      {"is_cow(is_slice_u8)", is_cow_bytes, "Cow<'a, [u8]>", true},
      {"is_cow(is_slice_u8)", is_cow_bytes, "Cow<'a, Vec<u8>>", false},
      {"is_cow(is_slice_u8)", is_cow_bytes, "Cow<'a, [u8; 4]>", false},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(c.fn(type_of(c.type)), c.accepted) << c.test << " on " << c.type;
  }
}

TEST(TypePredicates, PrimitivePathNeedsOneBareSegment) {
  syntax::Type ty = type_of("Self");
  // The reference points into `ty`, which must outlive it. The cast result is not checked, so the
  // text has to parse as a path type.
  const syntax::Path& self_path = ty.as<syntax::TypePath>()->path;
  EXPECT_TRUE(attr::is_primitive_path(self_path, "Self"));
  EXPECT_FALSE(attr::is_primitive_path(self_path, "str"));
  // Each text breaks one condition: a leading `::`, a second segment, angle-bracketed arguments,
  // parenthesised arguments.
  for (const char* text : {"::Self", "a::Self", "Self<T>", "Fn()"}) {
    syntax::Type other = type_of(text);
    // `Fn()` is asked about under its own name. Compared with `Self` it would be refused for the
    // name alone and would prove nothing about the arguments.
    EXPECT_FALSE(attr::is_primitive_path(other.as<syntax::TypePath>()->path,
                                         text[0] == 'F' ? "Fn" : "Self"))
        << text;
  }
}

TEST(Ungroup, RemovesOnlyInvisibleGroups) {
  // Two invisible groups surround a real pair of parentheses. Ungrouping must pass both and stop
  // at the `Paren` type instead of going on to `u8`.
  syntax::Type grouped = type_of("@(@((u8)))");
  const syntax::Type& inner = internals::ungroup(grouped);
  EXPECT_EQ(inner.kind(), syntax::Type::Kind::Paren);
  syntax::Type plain = type_of("u8");
  // Comparing addresses shows that a type without a group comes back as the very same node, not as
  // a copy.
  EXPECT_EQ(&internals::ungroup(plain), &plain);
}

// The lifetimes `collect_lifetimes` finds in a type, by name.
std::string lifetimes_of(const std::string& text) {
  attr::LifetimeSet set;
  attr::collect_lifetimes(type_of(text), set);
  std::string out;
  for (const syntax::Lifetime& lifetime : set) {
    out += (out.empty() ? "" : " ") + lifetime.to_string();
  }
  return out;
}

// References, tuples, arrays, pointers, qualified paths and generic arguments are entered.
// Function pointers, trait objects, `impl` types, parenthesised `Fn` arguments, const expressions
// and associated type bounds are not. In `&'a dyn Trait<'b>` the reference therefore still yields
// `'a` while `'b` is skipped.
TEST(CollectLifetimes, WalksTheTypeAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"HashMap<&'a str, Vec<Cow<'b, [u8]>>>", "'a 'b"},
      {"(&'a str, [&'b u8; 4])", "'a 'b"},
      {"<T<'a> as Trait<'b>>::Out", "'a 'b"},
      {"&'static str", "'static"},
      {"&'_ str", "'_"},
      {"&str", ""},
      {"*const &'a u8", "'a"},
      {"(&'b u8)", "'b"},
      {"@(&'a str)", "'a"},
      {"Wrapper<'b, 'a, 'b>", "'a 'b"},
      {"Wrapper<Item = &'a str>", "'a"},
      {"Wrapper<N = 3>", ""},
      {"Array<{ N }>", ""},
      {"Wrapper<Item: Trait<'a>>", ""},
      {"a::B<'a>::C<'b>", "'a 'b"},
      {"[&'a u8; { let x: &'b u8 = y; 4 }]", "'a"},
      // Skipped kinds: nothing inside them counts.
      {"fn(&'a str)", ""},
      {"Box<dyn Fn(&'a str) + 'b>", ""},
      {"impl Iterator<Item = &'a str>", ""},
      {"&'a dyn Trait<'b>", "'a"},
      {"Fn(&'a str) -> &'b str", ""},
      {"_", ""},
      {"!", ""},
      // Macro tokens are scanned for `'` joined to an identifier.
      {"my_macro!(&'a str, { 'b })", "'a 'b"},
      {"my_macro!('x', \"'c\")", ""},
      {"my_macro![[('d)]]", "'d"},
  };
  for (const auto& [type, expected] : cases) {
    EXPECT_EQ(lifetimes_of(type), expected) << type;
  }
}

TEST(CollectLifetimes, KeepsTheFirstSpanOfEachName) {
  LexedSource source = lex_source("(&'a u8, &'a u16)");
  syntax::Type ty = syntax::parse_all(
      source.tokens, syntax::Span::call_site(),
      [](syntax::ParseStream& input) { return syntax::parse_type(input); });
  attr::LifetimeSet set;
  attr::collect_lifetimes(ty, set);
  // This has to be an assertion that stops the test, since the next line dereferences `begin()`.
  ASSERT_EQ(set.size(), 1u);
  const syntax::Lifetime& kept = *set.begin();
  // The first `'a` is at bytes 2..4 of the source: `'` then `a`.
  EXPECT_EQ(source.covered(kept.apostrophe, kept.ident.span), "'a");
  // Both occurrences cover the text `'a`, so only the offset tells them apart: the second
  // apostrophe is at byte 10.
  EXPECT_EQ(source.map.range(kept.apostrophe).first, 2u);
}

TEST(CollectLifetimesFromTokens, ConsumesTheTokenAfterAJointApostrophe) {
  // The stream is built by hand to control the spacing of each apostrophe, which is what decides
  // whether a lifetime starts.
  syntax::TokenStream tokens;
  // `'` joint before a group: the group is passed over unexamined, so the
  // lifetime inside it is not found.
  syntax::TokenStream inner;
  inner.push_lifetime("hidden");
  tokens.push_punct('\'', syntax::Spacing::Joint);
  tokens.push_group(syntax::Delimiter::Parenthesis, inner);
  // An alone `'` does not start a lifetime.
  tokens.push_punct('\'', syntax::Spacing::Alone);
  tokens.push_ident("alone");
  // An ordinary lifetime after the two odd cases shows that the scan picks up again and has not
  // lost its place.
  tokens.push_lifetime("found");
  // A dangling joint `'` at the end.
  tokens.push_punct('\'', syntax::Spacing::Joint);
  attr::LifetimeSet set;
  attr::collect_lifetimes_from_tokens(tokens, set);
  // Exactly one name may remain: `hidden` was passed over with its group, `alone` followed an
  // apostrophe that was not joint, and the last apostrophe has nothing after it.
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set.begin()->to_string(), "'found");
}

TEST(Unraw, DropsTheRawPrefixAndKeepsTheSpan) {
  syntax::Ident raw = syntax::Ident::make("r#match", syntax::Span{7});
  syntax::Ident plain = attr::unraw(raw);
  // The text and the `raw` flag are checked separately, because a flag left set would still mark
  // the identifier as raw even with the prefix gone from its text.
  EXPECT_EQ(plain.to_string(), "match");
  EXPECT_FALSE(plain.raw);
  EXPECT_EQ(plain.span, syntax::Span{7});
  // A name without the prefix passes through unchanged.
  EXPECT_EQ(attr::unraw(syntax::Ident::make("name")).to_string(), "name");
}

}  // namespace
