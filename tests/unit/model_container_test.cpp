// Container attributes: the keyword walk, its place checks, hard and soft
// errors, duplicates, and the tag and identifier decisions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "internals/attr/container.h"
#include "internals/ctxt.h"
#include "support/model_fixture.h"
#include "support/source.h"

namespace {

using internals::attr::Container;
using internals::attr::Default;
using internals::attr::Identifier;
using internals::attr::RenameAllRules;
using internals::attr::TagType;
using internals::case_::RenameRule;
using internals::ctxt::Ctxt;

using Reported = ReportedError;

// The tokens of a node with a blank between every two, except after a
// joint punctuation character.
template <typename Node>
std::string spaced(const Node& node) {
  // A path separator is two punctuation tokens, the first with Joint spacing, so `a::Remote` is
  // built up as "a", "a :", "a ::" and then "a :: Remote". The expected strings in the tests below
  // rely on this form, which doesn't depend on the blanks in the source.
  syntax::TokenStream tokens;
  to_tokens(node, tokens);
  std::string out;
  // Describes the token before the current one, so it is tested before it is updated at the end of
  // the loop body.
  bool joint = false;
  for (const syntax::TokenTree& t : tokens) {
    if (!out.empty() && !joint) out += " ";
    // Identifiers go through `ident_text()`, which keeps a raw prefix: the remote test below
    // expects "r#Foo" here, not "Foo".
    out += t.is_ident() ? t.ident_text() : t.text();
    joint = t.is_punct() && t.spacing() == syntax::Spacing::Joint;
  }
  return out;
}

// A parsed item with its container attribute set and what was reported.
struct Read {
  // Kept beside the results because the tests turn spans back into text with
  // `source.covered(...)`.
  LexedSource source;
  syntax::DeriveInput item;
  // Optional only so that a Read can be built before the item is parsed. `read` fills it before
  // returning, which is why the tests dereference it without a check.
  std::optional<Container> attrs;
  std::vector<Reported> errors;
};

// Lexes and parses one item, reads its container attributes into a fresh error context, then
// drains that context. Reported errors don't stop it: `attrs` is filled even for bad input, so a
// test can check both the messages and the value that was settled on.
Read read(const std::string& text) {
  // The source goes in first because `parse_item` works on `out.source`; the item and the
  // attributes are filled in by the following steps.
  Read out{lex_source(text), {}, std::nullopt, {}};
  out.item = parse_item(out.source);
  Ctxt cx;
  out.attrs.emplace(Container::from_ast(cx, out.item));
  // The check has to follow `from_ast`, since a context that was already checked throws
  // InternalError on further recording. An empty result leaves `errors` empty, which the tests
  // compare with an empty vector.
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    out.errors = reported(out.source, *error);
  }
  return out;
}

// The raw identifier separates two things that are equal for a plain name: the name's value drops
// the prefix ("Foo"), while its span still covers the source text "r#Foo".
TEST(ContainerAttrs, NoAttributesGiveEveryDefault) {
  Read r = read("struct r#Foo { a: u8 }");
  const Container& c = *r.attrs;
  EXPECT_EQ(r.errors, std::vector<Reported>{});
  EXPECT_EQ(c.name().serialize_name().value, "Foo");
  EXPECT_EQ(c.name().deserialize_name().value, "Foo");
  EXPECT_EQ(r.source.covered(c.name().serialize_name().span), "r#Foo");
  // Both names have a value here, so the renamed flags are the only way to tell a name taken from
  // the item from one set by an attribute.
  EXPECT_FALSE(c.name().serialize_renamed());
  EXPECT_FALSE(c.name().deserialize_renamed());
  EXPECT_TRUE(c.name().deserialize_aliases().empty());
  EXPECT_EQ(c.tag().kind, TagType::Kind::External);
  EXPECT_EQ(c.identifier(), Identifier::No);
  EXPECT_EQ(c.default_().kind, Default::Kind::None);
  EXPECT_EQ(c.rename_all_rules(), RenameAllRules{});
  EXPECT_EQ(c.rename_all_fields_rules(), RenameAllRules{});
  // Joined with `||`, so one wrongly set flag fails the expectation, but the failure doesn't say
  // which one it was.
  EXPECT_FALSE(c.transparent() || c.deny_unknown_fields() || c.is_packed() ||
               c.non_exhaustive());
  EXPECT_FALSE(c.ser_bound() || c.de_bound() || c.type_from() ||
               c.type_try_from() || c.type_into() || c.remote() ||
               c.custom_vorna_path() || c.expecting());
}

// Spreads the keywords over five attributes on one struct, which also shows that separate
// `#[vorna(...)]` lists add up to one container. `transparent` and `from` appear together without
// an error, so reading the attributes doesn't reject that combination.
TEST(ContainerAttrs, EveryKeywordSetsItsValue) {
  Read r = read(R"(
    #[vorna(rename(serialize = "Ser", deserialize = "De"), transparent)]
    #[vorna(deny_unknown_fields, default = "make", bound(serialize = "T: A"))]
    #[vorna(rename_all(serialize = "camelCase"), from = "F", try_from = "G")]
    #[vorna(into = "I", remote = "a::Remote", crate = "my::vorna")]
    #[vorna(expecting = "a \"thing\"", tag = "kind")]
    struct S { a: u8 })");
  const Container& c = *r.attrs;
  EXPECT_EQ(r.errors, std::vector<Reported>{});
  EXPECT_EQ(c.name().serialize_name().value, "Ser");
  EXPECT_EQ(c.name().deserialize_name().value, "De");
  // A renamed name points at the string literal, quotes included, and not at the `deserialize`
  // keyword or the struct's identifier.
  EXPECT_EQ(r.source.covered(c.name().deserialize_name().span), R"("De")");
  EXPECT_TRUE(c.name().serialize_renamed() && c.name().deserialize_renamed());
  EXPECT_TRUE(c.transparent());
  EXPECT_TRUE(c.deny_unknown_fields());
  // Fatal on mismatch, because the next line dereferences `path`.
  ASSERT_EQ(c.default_().kind, Default::Kind::Path);
  EXPECT_EQ(spaced(*c.default_().path), "make");
  ASSERT_TRUE(c.ser_bound());
  EXPECT_EQ(c.ser_bound()->size(), 1u);
  // Only the serialize side was written. The other side stays absent, which differs from being
  // present with no predicates.
  EXPECT_FALSE(c.de_bound());
  EXPECT_EQ(c.rename_all_rules(),
            (RenameAllRules{RenameRule::CamelCase, RenameRule::None}));
  EXPECT_EQ(spaced(*c.type_from()), "F");
  EXPECT_EQ(spaced(*c.type_try_from()), "G");
  EXPECT_EQ(spaced(*c.type_into()), "I");
  EXPECT_EQ(spaced(*c.remote()), "a :: Remote");
  // The value of the `crate` keyword is what this accessor returns.
  EXPECT_EQ(spaced(*c.custom_vorna_path()), "my :: vorna");
  // The escapes belong to the item's source text, so the stored value holds plain quotes: a
  // "thing".
  EXPECT_EQ(*c.expecting(), "a \"thing\"");
  EXPECT_EQ(c.tag().kind, TagType::Kind::Internal);
  EXPECT_EQ(c.tag().tag, "kind");
}

// The `=` form fills the serialize and the deserialize side with the same rule. The parenthesized
// form fills only the sides it names and leaves the other at None.
TEST(ContainerAttrs, RenameAllWithOneValueSetsBothSides) {
  Read r = read(R"(#[vorna(rename_all = "kebab-case",
                           rename_all_fields(deserialize = "UPPERCASE"))]
                   enum E {})");
  EXPECT_EQ(r.errors, std::vector<Reported>{});
  EXPECT_EQ(r.attrs->rename_all_rules(),
            (RenameAllRules{RenameRule::KebabCase, RenameRule::KebabCase}));
  EXPECT_EQ(r.attrs->rename_all_fields_rules(),
            (RenameAllRules{RenameRule::None, RenameRule::UpperCase}));
}

// The value "Self" is replaced by the item's own identifier, raw prefix included.
TEST(ContainerAttrs, RemoteSelfNamesTheItemAsWritten) {
  Read r = read(R"(#[vorna(remote = "Self")] struct r#Foo;)");
  EXPECT_EQ(r.errors, std::vector<Reported>{});
  ASSERT_TRUE(r.attrs->remote());
  EXPECT_EQ(spaced(*r.attrs->remote()), "r#Foo");
  // The span moves along with the name: it covers the identifier after `struct`, not the "Self"
  // literal in the attribute.
  EXPECT_EQ(r.source.covered(r.attrs->remote()->segments[0].ident.span),
            "r#Foo");
  // `Self` with arguments or a prefix is a path like any other.
  Read other = read(R"(#[vorna(remote = "Self::X")] struct Foo;)");
  EXPECT_EQ(spaced(*other.attrs->remote()), "Self :: X");
}

// `packed` counts only as a direct entry of a `repr` list, with or without an argument. In
// `align(packed)` it is an argument of another entry and is ignored. `non_exhaustive` counts only
// as a bare word. A prefixed path such as `std::repr` matches neither.
TEST(ContainerAttrs, FlagsFromOtherAttributes) {
  struct Case {
    const char* attrs;
    bool packed;
    bool non_exhaustive;
  };
  const Case cases[] = {
      {"#[repr(packed)]", true, false},
      {"#[repr(C, packed)]", true, false},
      {"#[repr(packed(2))]", true, false},
      {"#[repr(C)] #[repr(packed)]", true, false},
      {"#[repr(align(8))]", false, false},
      {"#[repr(C)]", false, false},
      {"#[repr(align(packed))]", false, false},
      {"#[repr]", false, false},
      {"#[repr = \"packed\"]", false, false},
      {"#[std::repr(packed)]", false, false},
      {"#[non_exhaustive]", false, true},
      {"#[non_exhaustive(x)]", false, false},
      {"#[non_exhaustive = \"x\"]", false, false},
      {"#[std::non_exhaustive]", false, false},
  };
  for (const Case& c : cases) {
    Read r = read(std::string(c.attrs) + " struct S { a: u8 }");
    // The forms that don't match are passed over silently, since these attributes are not `vorna`
    // ones. The streamed text names the failing row.
    EXPECT_EQ(r.errors, std::vector<Reported>{}) << c.attrs;
    EXPECT_EQ(r.attrs->is_packed(), c.packed) << c.attrs;
    EXPECT_EQ(r.attrs->non_exhaustive(), c.non_exhaustive) << c.attrs;
  }
}

// One row of the error tables. Each Reported pairs a message with the source text its span covers,
// or with "<call site>" where the error has no place in the source.
struct ErrorCase {
  // The item's source text.
  const char* item;
  // Everything reported, in recording order.
  std::vector<Reported> errors;
};

// Compares whole lists, so a missing, extra or reordered error fails the row. Each row is read
// with its own context and container, so a keyword used in one row can't count as a duplicate in
// the next.
void expect_errors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(read(c.item).errors, c.errors) << c.item;
  }
}

// Starts with the backtick that closes the one opened before `rename_all` in the message. A test
// writes the first part up to the quoted bad name, such as `rename_all = "snake"`, and appends
// this.
const std::string kRuleList =
    R"(`, expected one of "lowercase", "UPPERCASE", "PascalCase", )"
    R"("camelCase", "snake_case", "SCREAMING_SNAKE_CASE", "kebab-case", )"
    R"("SCREAMING-KEBAB-CASE")";

// A hard error gives up the rest of the list it occurs in, but later attributes are still read. In
// the row with three `untagged`, the first stands behind `foo` and is never reached, the second
// sets the flag and the third is the one duplicate. Had the walk gone on after `foo`, two
// duplicates would be reported.
TEST(ContainerAttrs, HardErrorsEndOnlyTheirOwnList) {
  expect_errors({
      {"#[vorna()] #[vorna[]] struct S;", {}},
      {"#[vorna] struct S;",
       {{"expected attribute arguments in parentheses: #[vorna(...)]",
         "vorna"}}},
      {R"(#[vorna = "x"] struct S;)",
       {{"expected parentheses: #[vorna(...)]", R"(= "x")"}}},
      // The unknown keyword ends its list; the next attribute is read.
      {"#[vorna(foo, untagged)] #[vorna(untagged)] #[vorna(untagged)] "
       "enum E {}",
       {{"unknown vorna container attribute `foo`", "foo"},
        {"duplicate vorna attribute `untagged`", "untagged"}}},
      // Brackets and braces are read like parentheses.
      {"#[vorna[foo]] #[vorna{untagged}] struct S;",
       {{"unknown vorna container attribute `foo`", "foo"},
        {"#[vorna(untagged)] can only be used on enums", "untagged"}}},
      {"#[vorna(foo :: bar)] struct S;",
       {{"unknown vorna container attribute `foo::bar`", "foo :: bar"}}},
      {"#[vorna(r#tag)] struct S;",
       {{"unknown vorna container attribute `r#tag`", "r#tag"}}},
      {"#[vorna(non_exhaustive)] struct S;",
       {{"unknown vorna container attribute `non_exhaustive`",
         "non_exhaustive"}}},
      // A value after a flag: the flag is set, then the list ends.
      {R"(#[vorna(untagged = "x", foo)] enum E { A(u8, u8) })",
       {{"expected `,`", "="}}},
      {"#[vorna(deny_unknown_fields tag)] struct S {}",
       {{"expected `,`", "tag"}}},
      // A reader's hard failure ends the list too.
      {R"(#[vorna(tag, foo)] enum E {})", {{"expected `=`", ","}}},
      // Settings made before the failure stay (here: reported duplicates).
      {R"(#[vorna(transparent, transparent, foo)] struct S {})",
       {{"duplicate vorna attribute `transparent`", "transparent"},
        {"unknown vorna container attribute `foo`", "foo"}}},
  });
  // `tag` was set before `foo` ended the list, and the setting survives: the decision after the
  // walk still sees it and gives Internal.
  Read r = read(R"(#[vorna(tag = "t", foo)] enum E {})");
  EXPECT_EQ(r.attrs->tag().kind, TagType::Kind::Internal);
}

// A soft error drops one keyword and the walk goes on within the same list, so `tag = 1, expecting
// = 2` gives two errors where a hard failure would give one.
TEST(ContainerAttrs, SoftErrorsSkipOnlyTheirKeyword) {
  // The covered text tells the kind of error apart. A bad value is reported at its literal, such
  // as "snake" in quotes, while a keyword in the wrong place is reported over the whole setting,
  // such as `default = "f"`. The bare `default` on a unit struct is the exception and gets the
  // call site.
  expect_errors({
      // Rule names: one error for the `=` form, one per bad side of a pair.
      {R"(#[vorna(rename_all = "snake")] struct S {})",
       {{R"(unknown rename rule `rename_all = "snake")" + kRuleList,
         R"("snake")"}}},
      {R"(#[vorna(rename_all(serialize = "snake", deserialize = "kebab"))]
          struct S {})",
       {{R"(unknown rename rule `rename_all = "snake")" + kRuleList,
         R"("snake")"},
        {R"(unknown rename rule `rename_all = "kebab")" + kRuleList,
         R"("kebab")"}}},
      {R"(#[vorna(rename_all_fields = "Lowercase", transparent)] enum E {})",
       {{R"(unknown rename rule `rename_all = "Lowercase")" + kRuleList,
         R"("Lowercase")"}}},
      // Places: rule names are then not looked at.
      {R"(#[vorna(rename_all_fields = "bad")] struct S {})",
       {{"#[vorna(rename_all_fields)] can only be used on enums",
         R"(rename_all_fields = "bad")"}}},
      {R"(#[vorna(rename_all_fields(serialize = "a"))] union U { a: u8 })",
       {{"#[vorna(rename_all_fields)] can only be used on enums",
         R"(rename_all_fields(serialize = "a"))"}}},
      {"#[vorna(default)] enum E {}",
       {{"#[vorna(default)] can only be used on structs", "default"}}},
      {"#[vorna(default)] struct S;",
       {{"#[vorna(default)] can only be used on structs that have fields",
         "<call site>"}}},
      {R"(#[vorna(default = "f")] union U { a: u8 })",
       {{R"(#[vorna(default = "...")] can only be used on structs)",
         R"(default = "f")"}}},
      {R"(#[vorna(default = "f")] struct S;)",
       {{R"(#[vorna(default = "...")] can only be used on structs that have )"
         R"(fields)",
         R"(default = "f")"}}},
      // The place is tested only when the reader yields a value.
      {R"(#[vorna(default = "a b")] struct S;)",
       {{R"(failed to parse path: "a b")", R"("a b")"}}},
      {"#[vorna(default, untagged)] struct S(u8);",
       {{"#[vorna(untagged)] can only be used on enums", "untagged"}}},
      {R"(#[vorna(tag = "t")] struct S(u8);)",
       {{R"(#[vorna(tag = "...")] can only be used on enums and structs )"
         R"(with named fields)",
         R"(tag = "t")"}}},
      {R"(#[vorna(tag = "t")] struct S;)",
       {{R"(#[vorna(tag = "...")] can only be used on enums and structs )"
         R"(with named fields)",
         R"(tag = "t")"}}},
      {R"(#[vorna(content = "c")] struct S {})",
       {{R"(#[vorna(content = "...")] can only be used on enums)",
         R"(content = "c")"}}},
      {R"(#[vorna(tag = 1, expecting = 2)] enum E {})",
       {{"expected vorna tag attribute to be a string: `tag = \"...\"`", "1"},
        {"expected vorna expecting attribute to be a string: "
         "`expecting = \"...\"`",
         "2"}}},
      // A union's container attributes are read like any other.
      {"#[vorna(untagged)] union U { a: u8 }",
       {{"#[vorna(untagged)] can only be used on enums", "untagged"}}},
  });
  // A rejected `tag` isn't stored, so the outcome is the same as with no tag at all.
  Read r = read(R"(#[vorna(tag = "t")] struct S(u8);)");
  EXPECT_EQ(r.attrs->tag().kind, TagType::Kind::External);
  // A tuple struct with one field is a valid place for `default`; the table above rejects it for
  // `struct S;`, which has no fields.
  Read d = read("#[vorna(default)] struct S(u8);");
  EXPECT_EQ(d.attrs->default_().kind, Default::Kind::Default);
}

TEST(ContainerAttrs, DuplicatesAreReportedAtTheLaterKeyword) {
  // The number of reports follows the number of sides set twice. `bound = ""` sets both sides even
  // though it is empty, so the later `bound(deserialize = ...)` collides on one side and gives one
  // error. `default` and `default = "f"` share a single setting, so they collide although their
  // forms differ.
  expect_errors({
      // Two holders each: the `=` form reports once per side.
      {R"(#[vorna(rename = "a")] #[vorna(rename = "b")] struct S;)",
       {{"duplicate vorna attribute `rename`", "rename"},
        {"duplicate vorna attribute `rename`", "rename"}}},
      {R"(#[vorna(bound = "", bound(deserialize = "T: A"))] struct S;)",
       {{"duplicate vorna attribute `bound`", "bound"}}},
      {R"(#[vorna(rename_all = "camelCase", rename_all = "snake_case")]
          struct S;)",
       {{"duplicate vorna attribute `rename_all`", "rename_all"},
        {"duplicate vorna attribute `rename_all`", "rename_all"}}},
      {R"(#[vorna(default, default = "f")] struct S(u8);)",
       {{"duplicate vorna attribute `default`", "default"}}},
      {R"(#[vorna(from = "A", from = "B", crate = "a", crate = "b")]
          struct S;)",
       {{"duplicate vorna attribute `from`", "from"},
        {"duplicate vorna attribute `crate`", "crate"}}},
      {R"(#[vorna(expecting = "a")] #[vorna(expecting = "b")] struct S;)",
       {{"duplicate vorna attribute `expecting`", "expecting"}}},
  });
  // The first setting wins on both sides; the later one is reported and then dropped.
  Read r = read(R"(#[vorna(rename = "a")] #[vorna(rename = "b")] struct S;)");
  EXPECT_EQ(r.attrs->name().serialize_name().value, "a");
  EXPECT_EQ(r.attrs->name().deserialize_name().value, "a");
}

// The kind follows from which of `untagged`, `tag` and `content` were set: none gives External,
// `untagged` alone None, `tag` alone Internal, and `tag` with `content` Adjacent. Any other
// combination is reported and falls back to External.
TEST(ContainerAttrs, TagDecision) {
  struct Case {
    const char* item;
    TagType::Kind kind;
    std::vector<Reported> errors;
  };
  // Expected when all three keywords are set; the next two messages belong to `untagged` with only
  // one of the others.
  const std::string both =
      R"(untagged enum cannot have #[vorna(tag = "...", content = "...")])";
  const std::string untagged_content =
      R"(untagged enum cannot have #[vorna(content = "...")])";
  const std::string untagged_tag =
      "enum cannot be both untagged and internally tagged";
  const std::string tuple =
      R"(#[vorna(tag = "...")] cannot be used with tuple variants)";
  // In a conflict each keyword involved gets the same message, ordered `untagged`, `tag`,
  // `content` whatever the source order. A tuple variant is different: it is reported once, over
  // the whole variant with its attributes, and the kind stays Internal. `N(u8)` has a single field
  // and is not treated as a tuple variant.
  const Case cases[] = {
      {"enum E { A }", TagType::Kind::External, {}},
      {"#[vorna(untagged)] enum E { A(u8, u8) }", TagType::Kind::None, {}},
      {R"(#[vorna(tag = "t")] enum E { A, B(u8), C { x: u8 } })",
       TagType::Kind::Internal, {}},
      // Only the first tuple variant is reported; `E()` is one.
      {R"(#[vorna(tag = "t")] enum E { N(u8), A(u8, u8), B(u8, u8) })",
       TagType::Kind::Internal, {{tuple, "A(u8, u8)"}}},
      {R"(#[vorna(tag = "t")] enum E { #[x] E() })", TagType::Kind::Internal,
       {{tuple, "#[x] E()"}}},
      {R"(#[vorna(tag = "t")] struct S { a: u8 })", TagType::Kind::Internal,
       {}},
      {R"(#[vorna(tag = "t", content = "c")] enum E { A(u8, u8) })",
       TagType::Kind::Adjacent, {}},
      {R"(#[vorna(content = "c")] enum E {})", TagType::Kind::External,
       {{R"(#[vorna(tag = "...", content = "...")] must be used together)",
         "content"}}},
      {R"(#[vorna(content = "c", untagged)] enum E {})",
       TagType::Kind::External,
       {{untagged_content, "untagged"}, {untagged_content, "content"}}},
      {R"(#[vorna(untagged)] #[vorna(tag = "t")] enum E {})",
       TagType::Kind::External,
       {{untagged_tag, "untagged"}, {untagged_tag, "tag"}}},
      // Each at the keyword's first setting.
      {R"(#[vorna(content = "c", tag = "t", untagged, untagged)] enum E {})",
       TagType::Kind::External,
       {{"duplicate vorna attribute `untagged`", "untagged"},
        {both, "untagged"},
        {both, "tag"},
        {both, "content"}}},
  };
  for (const Case& c : cases) {
    Read r = read(c.item);
    EXPECT_EQ(r.attrs->tag().kind, c.kind) << c.item;
    EXPECT_EQ(r.errors, c.errors) << c.item;
  }
  // The table compares only the kind, so the two stored names are checked here.
  Read adjacent = read(R"(#[vorna(tag = "t", content = "c")] enum E {})");
  EXPECT_EQ(adjacent.attrs->tag().tag, "t");
  EXPECT_EQ(adjacent.attrs->tag().content, "c");
}

TEST(ContainerAttrs, IdentifierDecision) {
  struct Case {
    const char* item;
    Identifier kind;
    std::vector<Reported> errors;
  };
  // This conflict is tested before the place: the last row puts both keywords on a struct and gets
  // only this message, not the one about enums.
  const std::string both =
      "#[vorna(field_identifier)] and #[vorna(variant_identifier)] cannot "
      "both be set";
  // A misplaced keyword is reported at the item's `struct` or `union` token, not at the attribute
  // and not at a preceding `pub`. Conflicting keywords are reported at themselves,
  // `field_identifier` first even when it was written second.
  const Case cases[] = {
      {"#[vorna(field_identifier)] enum E {}", Identifier::Field, {}},
      {"#[vorna(variant_identifier)] enum E {}", Identifier::Variant, {}},
      {"#[vorna(field_identifier)] pub struct S;", Identifier::No,
       {{"#[vorna(field_identifier)] can only be used on an enum", "struct"}}},
      {"#[vorna(variant_identifier)] union U { a: u8 }", Identifier::No,
       {{"#[vorna(variant_identifier)] can only be used on an enum",
         "union"}}},
      {"#[vorna(variant_identifier, field_identifier)] struct S;",
       Identifier::No,
       {{both, "field_identifier"}, {both, "variant_identifier"}}},
  };
  for (const Case& c : cases) {
    Read r = read(c.item);
    EXPECT_EQ(r.attrs->identifier(), c.kind) << c.item;
    EXPECT_EQ(r.errors, c.errors) << c.item;
  }
}

// The input makes the three stages depend on each other. The bad rule name is soft, so the walk
// goes on; `foo` ends the second list only after `field_identifier` was set; `tag = 1` is
// rejected, so no tag is stored.
TEST(ContainerAttrs, RecordingOrderIsWalkThenTagThenIdentifier) {
  Read r = read(R"(
    #[vorna(variant_identifier, content = "c", rename_all = "x")]
    #[vorna(field_identifier, foo)]
    #[vorna(tag = 1)]
    enum E {})");
  // The first three errors come from the walk. With the tag rejected, `content` stands alone,
  // which the tag decision reports next. The identifier conflict comes last, although
  // `variant_identifier` is the first keyword in the source.
  EXPECT_EQ(
      r.errors,
      (std::vector<Reported>{
          {R"(unknown rename rule `rename_all = "x")" + kRuleList, R"("x")"},
          {"unknown vorna container attribute `foo`", "foo"},
          {"expected vorna tag attribute to be a string: `tag = \"...\"`",
           "1"},
          {R"(#[vorna(tag = "...", content = "...")] must be used together)",
           "content"},
          {"#[vorna(field_identifier)] and #[vorna(variant_identifier)] "
           "cannot both be set",
           "field_identifier"},
          {"#[vorna(field_identifier)] and #[vorna(variant_identifier)] "
           "cannot both be set",
           "variant_identifier"},
      }));
}

}  // namespace
