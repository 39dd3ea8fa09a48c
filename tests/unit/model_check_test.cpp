// The cross-attribute checks: every message at its span, the order of the
// checks, and the field the transparent check selects for each derive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/ast.h"
#include "internals/check.h"
#include "support/model_fixture.h"

namespace {

using internals::Derive;
using internals::ast::Member;

using Errors = std::vector<ReportedError>;

// Stands for the whole item's source text in the tables below.
const char* const kItem = "<item>";

// Rows fill this by position: the source, the expected errors, then optionally the derive. The
// errors are compared as an ordered list, so each row fixes both which messages appear and their
// sequence, and an empty list means the item must be accepted.
struct Case {
  // The item, written alone so that the whole source is the item's span.
  std::string source;
  // Errors with kItem for the whole item.
  Errors errors;
  // Most rows leave this out. A row names Deserialize where the outcome is to be pinned for that
  // side, as when a defaulted field stops counting as transparent.
  Derive derive = Derive::Serialize;
};

// Each row is modelled on its own by model_errors, and the full result is compared with the row's
// list after the placeholder has been replaced. A missing, extra or swapped error therefore fails
// the row.
void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // All rows share the one expectation below, so its line number cannot tell them apart. The
    // trace adds the row's source to any failure and ends with the iteration.
    SCOPED_TRACE(c.source);
    // The rows are const, so the placeholder is replaced in a copy.
    Errors expected = c.errors;
    for (ReportedError& e : expected) {
      // An error at the whole item covers exactly the row's source text, which is why a row must
      // hold the item and nothing around it. Errors at a field, variant or literal spell out their
      // own text and pass through unchanged.
      if (e.covered == kItem) e.covered = c.source;
    }
    // A non-fatal expectation lets the remaining rows run after one fails.
    EXPECT_EQ(model_errors(c.source, c.derive), expected);
  }
}

// Elements of a tuple struct are matched by position, so once one may be missing, the later ones
// must be able to be missing too. In the first row field 0 has the default, u16 and u64 are each
// reported, and u32 is exempt because it is skipped when deserializing. In the second row the u8
// before the defaulted field is fine. A default on the container satisfies every field.
TEST(CheckTest, DefaultsOnTupleStructs) {
  // The index names the field that has the default, not the one at fault, so the errors for u16
  // and u64 share this text and differ only in their span.
  const std::string msg =
      "field must have #[vorna(default)] because previous field 0 has "
      "#[vorna(default)]";
  run_cases({
      {"struct S(#[vorna(default)] u8, u16, #[vorna(skip_deserializing)] u32, "
       "u64);",
       {{msg, "u16"}, {msg, "u64"}},
       Derive::Deserialize},
      {"struct S(u8, #[vorna(default = \"f\")] Vec<u8>, Option<u8>);",
       {{"field must have #[vorna(default)] because previous field 1 has "
         "#[vorna(default)]",
         "Option<u8>"}}},
      {"#[vorna(default)] struct S(#[vorna(default)] u8, u16);", {}},
      // Named fields can be left out in any order.
      {"struct S { #[vorna(default)] a: u8, b: u16 }", {}},
  });
}

// Two conditions must meet: the item itself has generic parameters, lifetimes included, and the
// last segment of the remote path has arguments. `Other<u8>` passes on a plain S, and
// `a<u8>::Other` passes on S<T> because the arguments sit on an earlier segment. The error covers
// the string literal with its quotes, since the path was written inside it.
TEST(CheckTest, RemoteGenerics) {
  run_cases({
      {"#[vorna(remote = \"Other<T>\")] struct S<T> { a: T }",
       {{"remove generic parameters from this path", "\"Other<T>\""}}},
      {"#[vorna(remote = \"a::Other<'a>\")] struct S<'a> { a: &'a u8 }",
       {{"remove generic parameters from this path", "\"a::Other<'a>\""}}},
      {"#[vorna(remote = \"Other\")] struct S<T> { a: T }", {}},
      {"#[vorna(remote = \"Other<u8>\")] struct S { a: u8 }", {}},
      {"#[vorna(remote = \"a<u8>::Other\")] struct S<T> { a: T }", {}},
  });
}

// Two fields with getters still give one error, placed on the whole item. The enum row has no
// remote either, yet only the enum message appears, so the two complaints exclude each other.
TEST(CheckTest, Getters) {
  run_cases({
      {"enum E { A { #[vorna(getter = \"f\")] a: u8, #[vorna(getter = \"g\")] "
       "b: u8 } }",
       {{"#[vorna(getter = \"...\")] is not allowed in an enum", kItem}}},
      {"struct S { #[vorna(getter = \"f\")] a: u8, #[vorna(getter = \"g\")] "
       "b: u8 }",
       {{"#[vorna(getter = \"...\")] can only be used in structs that have "
         "#[vorna(remote = \"...\")]",
         kItem}}},
      {"#[vorna(remote = \"R\")] struct S { #[vorna(getter = \"f\")] a: u8 }",
       {}},
  });
}

// The shape that holds the field decides the wording: one unnamed field is a newtype, several are
// a tuple, and named fields are accepted. Enum variants are judged the same way, each on its own,
// and get the same text about structs. The covered text runs from the field's attributes through
// its visibility to its type.
TEST(CheckTest, Flatten) {
  const std::string tuple = "#[vorna(flatten)] cannot be used on tuple structs";
  const std::string newtype =
      "#[vorna(flatten)] cannot be used on newtype structs";
  run_cases({
      {"struct S(#[vorna(flatten)] A, B);", {{tuple, "#[vorna(flatten)] A"}}},
      {"struct S(#[vorna(flatten)] pub A);",
       {{newtype, "#[vorna(flatten)] pub A"}}},
      {"enum E { T(u8, #[vorna(flatten)] A), N(#[vorna(flatten)] B), "
       "S { #[vorna(flatten)] c: C } }",
       {{tuple, "#[vorna(flatten)] A"}, {newtype, "#[vorna(flatten)] B"}}},
      {"struct S { #[vorna(flatten)] a: A }", {}},
  });
}

// Each variant gives at most one error here. In the row with A, B, C(u8) and D, A is a unit
// variant but not last, C(u8) is neither last nor a unit and is reported only for its shape, and D
// passes. On a variant identifier `other` is refused even on a last unit variant. A field
// identifier accepts a newtype variant only at the end, so B(String) fails before C and passes
// after it.
TEST(CheckTest, IdentifiersAndOther) {
  run_cases({
      {"#[vorna(field_identifier)] enum F { A, B(String), C }",
       {{"`B` must be the last variant", "B(String)"}}},
      {"#[vorna(field_identifier)] enum F { A, C, B(String) }", {}},
      {"#[vorna(field_identifier)] enum F { A(u8, u8), B { x: u8 }, C }",
       {{"#[vorna(field_identifier)] may only contain unit variants",
         "A(u8, u8)"},
        {"#[vorna(field_identifier)] may only contain unit variants",
         "B { x: u8 }"}}},
      {"#[vorna(field_identifier)] enum F { #[vorna(other)] A, B, "
       "#[vorna(other)] C(u8), #[vorna(other)] D }",
       {{"#[vorna(other)] must be on the last variant", "#[vorna(other)] A"},
        {"#[vorna(other)] must be on a unit variant",
         "#[vorna(other)] C(u8)"}}},
      {"#[vorna(variant_identifier)] enum V { A, B(u8), #[vorna(other)] C }",
       {{"#[vorna(variant_identifier)] may only contain unit variants",
         "B(u8)"},
        {"#[vorna(other)] may not be used on a variant identifier",
         "#[vorna(other)] C"}}},
      {"enum E { #[vorna(other)] A, B, #[vorna(other)] C { x: u8 }, "
       "#[vorna(other)] D }",
       {{"#[vorna(other)] must be on the last variant", "#[vorna(other)] A"},
        {"#[vorna(other)] must be on a unit variant",
         "#[vorna(other)] C { x: u8 }"}}},
      // Untagged is reported before the shape and the position.
      {"#[vorna(untagged)] enum E { #[vorna(other)] A(u8), #[vorna(other)] B }",
       {{"#[vorna(other)] cannot appear on untagged enum",
         "#[vorna(other)] A(u8)"},
        {"#[vorna(other)] cannot appear on untagged enum",
         "#[vorna(other)] B"}}},
      {"#[vorna(tag = \"t\")] enum E { A(u8), #[vorna(other)] B }", {}},
      {"enum E { A(u8), B { x: u8 }, C(u8, u8) }", {}},
  });
}

// A function that handles a whole variant clashes with skipping on the same side, whether the skip
// is on the variant or on one of its fields. Every error is placed on the variant, and the message
// tells which field is meant. These rows run with the Serialize derive and still expect the
// deserialize errors, so both sides are checked whichever derive is built.
TEST(CheckTest, VariantFunctionsAgainstSkipping) {
  const std::string v = "variant `V` cannot have both ";
  // This text goes into the source and is also the expected span, so the two cannot drift apart.
  // Field 0 carries both skip_serializing and skip_serializing_if and gives two errors; field 1
  // skips only deserializing, which does not clash with serialize_with.
  const std::string variant_span_a =
      "#[vorna(serialize_with = \"f\", skip_serializing)] V(#[vorna(skip_"
      "serializing, skip_serializing_if = \"p\")] u8, #[vorna(skip_"
      "deserializing)] u8)";
  run_cases({
      {"enum E { " + variant_span_a + " }",
       {{v + "#[vorna(serialize_with)] and #[vorna(skip_serializing)]",
         variant_span_a},
        {v + "#[vorna(serialize_with)] and a field #0 marked with "
             "#[vorna(skip_serializing)]",
         variant_span_a},
        {v + "#[vorna(serialize_with)] and a field #0 marked with "
             "#[vorna(skip_serializing_if)]",
         variant_span_a}}},
      // `with` sets both functions and `skip` both flags: one error per side.
      {"enum E { #[vorna(with = \"m\", skip)] V { #[vorna(skip)] x: u8 } }",
       {{v + "#[vorna(serialize_with)] and #[vorna(skip_serializing)]",
         "#[vorna(with = \"m\", skip)] V { #[vorna(skip)] x: u8 }"},
        {v + "#[vorna(serialize_with)] and a field `x` marked with "
             "#[vorna(skip_serializing)]",
         "#[vorna(with = \"m\", skip)] V { #[vorna(skip)] x: u8 }"},
        {v + "#[vorna(deserialize_with)] and #[vorna(skip_deserializing)]",
         "#[vorna(with = \"m\", skip)] V { #[vorna(skip)] x: u8 }"},
        {v + "#[vorna(deserialize_with)] and a field `x` marked with "
             "#[vorna(skip_deserializing)]",
         "#[vorna(with = \"m\", skip)] V { #[vorna(skip)] x: u8 }"}}},
      {"enum E { #[vorna(serialize_with = \"f\")] V(#[vorna(skip_"
       "deserializing)] u8), #[vorna(deserialize_with = \"g\")] "
       "W(#[vorna(skip_serializing)] u8) }",
       {}},
  });
}

// A field conflicts if any name it is still written or read under equals the tag. With
// skip_serializing the deserialize name remains, so `kind` is still reported; with skip neither
// name is left. An alias or a rename for one side alone is enough. Skipped and untagged variants
// are passed over, and unit and newtype variants have no field names to compare.
TEST(CheckTest, InternalTagConflicts) {
  const std::string msg = "variant field name `kind` conflicts with internal tag";
  run_cases({
      // One report, however many variants conflict.
      {"#[vorna(tag = \"kind\")] enum E { A { kind: u8 }, B { kind: u8 } }",
       {{msg, kItem}}},
      {"#[vorna(tag = \"kind\")] enum E { A { #[vorna(skip_serializing)] "
       "kind: u8 } }",
       {{msg, kItem}}},
      {"#[vorna(tag = \"kind\")] enum E { A { #[vorna(rename(deserialize = "
       "\"kind\"))] other_name: u8 } }",
       {{msg, kItem}}},
      {"#[vorna(tag = \"kind\")] enum E { A { #[vorna(alias = \"kind\")] "
       "other_name: u8 } }",
       {{msg, kItem}}},
      {"#[vorna(tag = \"kind\", rename_all = \"camelCase\")] enum E { "
       "#[vorna(rename_all = \"snake_case\")] A { #[vorna(rename = "
       "\"kind\")] k: u8 } }",
       {{msg, kItem}}},
      {"#[vorna(tag = \"kind\")] enum E { A { #[vorna(skip)] kind: u8 } }", {}},
      {"#[vorna(tag = \"kind\")] enum E { #[vorna(skip)] A { kind: u8 } }", {}},
      {"#[vorna(tag = \"kind\")] enum E { #[vorna(untagged)] A { kind: u8 } }",
       {}},
      {"#[vorna(tag = \"kind\")] enum E { A(u8), B }", {}},
      // Structs with a tag are not checked.
      {"#[vorna(tag = \"kind\")] struct S { kind: u8 }", {}},
  });
}

// The type and the content would be stored under one key, so equal strings are refused whatever
// the variants look like.
TEST(CheckTest, AdjacentTagConflict) {
  run_cases({
      {"#[vorna(tag = \"t\", content = \"t\")] enum E { A(u8) }",
       {{"enum tags `t` for type and content conflict with each other",
         kItem}}},
      {"#[vorna(tag = \"t\", content = \"c\")] enum E { A(u8) }", {}},
  });
}

// An enum or a unit struct is refused outright; otherwise the candidate fields are counted, and
// there must be exactly one. `struct S()` is not treated as a unit struct: it has zero candidates
// and gets the message about missing fields. That message depends on the derive, because a default
// rules a field out only when deserializing. The clash between from and try_from is a separate
// check and still follows the transparent errors.
TEST(CheckTest, TransparentShapes) {
  run_cases({
      // The conversion conflicts do not stop the check.
      {"#[vorna(transparent, into = \"X\")] enum E { A(u8) }",
       {{"#[vorna(transparent)] is not allowed with #[vorna(into = \"...\")]",
         kItem},
        {"#[vorna(transparent)] is not allowed on an enum", kItem}}},
      {"#[vorna(transparent, from = \"X\", try_from = \"Y\")] struct S;",
       {{"#[vorna(transparent)] is not allowed with #[vorna(from = \"...\")]",
         kItem},
        {"#[vorna(transparent)] is not allowed with "
         "#[vorna(try_from = \"...\")]",
         kItem},
        {"#[vorna(transparent)] is not allowed on a unit struct", kItem},
        {"#[vorna(from = \"...\")] and #[vorna(try_from = \"...\")] conflict "
         "with each other",
         kItem}}},
      {"#[vorna(transparent)] struct S { a: u8, b: u8, c: u8 }",
       {{"#[vorna(transparent)] requires struct to have at most one "
         "transparent field",
         kItem}}},
      {"#[vorna(transparent)] struct S(#[vorna(skip)] u8, PhantomData<T>);",
       {{"#[vorna(transparent)] requires at least one field that is not "
         "skipped",
         kItem}}},
      {"#[vorna(transparent)] struct S { #[vorna(default)] a: u8 }",
       {{"#[vorna(transparent)] requires at least one field that is neither "
         "skipped nor has a default",
         kItem}},
       Derive::Deserialize},
      {"#[vorna(transparent)] struct S();",
       {{"#[vorna(transparent)] requires at least one field that is neither "
         "skipped nor has a default",
         kItem}},
       Derive::Deserialize},
  });
}

// Selection depends on the derive. With skip_serializing on field 0, Serialize leaves only field 1
// and marks it, while Deserialize sees two candidates and marks none. A defaulted field is marked
// for Serialize and passed over for Deserialize. Any type path ending in PhantomData is passed
// over, with or without a prefix, so the last field at position 2 is chosen in that row.
TEST(CheckTest, TransparentMarksTheOneAcceptedField) {
  struct Marking {
    std::string source;
    Derive derive;
    // The marked field's position, or -1 for none.
    int marked;
  };
  const std::vector<Marking> cases = {
      {"#[vorna(transparent)] struct S<T> { a: u8, #[vorna(skip)] b: u8, c: "
       "PhantomData<T> }",
       Derive::Serialize, 0},
      {"#[vorna(transparent)] struct S<T> { a: u8, #[vorna(skip)] b: u8, c: "
       "PhantomData<T> }",
       Derive::Deserialize, 0},
      {"#[vorna(transparent)] struct S { #[vorna(default)] a: u8 }",
       Derive::Serialize, 0},
      {"#[vorna(transparent)] struct S { #[vorna(default)] a: u8 }",
       Derive::Deserialize, -1},
      {"#[vorna(transparent)] struct S(#[vorna(skip_serializing)] u8, u16);",
       Derive::Serialize, 1},
      {"#[vorna(transparent)] struct S(#[vorna(skip_serializing)] u8, u16);",
       Derive::Deserialize, -1},
      {"#[vorna(transparent)] struct S(std::marker::PhantomData<u8>, "
       "<T as Tr>::PhantomData, u8);",
       Derive::Serialize, 2},
      {"struct S(u8);", Derive::Serialize, -1},
  };
  for (const Marking& c : cases) {
    SCOPED_TRACE(c.source);
    // The model is kept in a local because `fields` below refers into it. Rejected items still
    // have a container to inspect, which the rows expecting -1 rely on.
    auto m = build_model(c.source, c.derive);
    int marked = -1;
    const auto& fields = m->cont().data.fields;
    // The loop goes on after finding a mark, so a second marked field is caught.
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].attrs.transparent()) {
        EXPECT_EQ(marked, -1) << "two fields marked";
        marked = static_cast<int>(i);
      }
    }
    EXPECT_EQ(marked, c.marked);
  }
}

// One item trips many checks at once, so moving a check changes the list. Problems in the fields
// and variants come first, then the tags, then transparent, and last the clash between from and
// try_from. X has `other` without being last, but only its shape is reported.
TEST(CheckTest, ChecksRunInOrder) {
  const std::string source =
      "#[vorna(transparent, from = \"A\", try_from = \"B\", tag = \"t\", "
      "content = \"t\")] enum E { #[vorna(other)] X(#[vorna(flatten, getter = "
      "\"g\")] u8), Y }";
  auto m = build_model(source);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(m->errors,
            (Errors{
                {"#[vorna(getter = \"...\")] is not allowed in an enum", source},
                {"#[vorna(flatten)] cannot be used on newtype structs",
                 "#[vorna(flatten, getter = \"g\")] u8"},
                {"#[vorna(other)] must be on a unit variant",
                 "#[vorna(other)] X(#[vorna(flatten, getter = \"g\")] u8)"},
                {"enum tags `t` for type and content conflict with each other",
                 source},
                {"#[vorna(transparent)] is not allowed with "
                 "#[vorna(from = \"...\")]",
                 source},
                {"#[vorna(transparent)] is not allowed with "
                 "#[vorna(try_from = \"...\")]",
                 source},
                {"#[vorna(transparent)] is not allowed on an enum", source},
                {"#[vorna(from = \"...\")] and #[vorna(try_from = \"...\")] "
                 "conflict with each other",
                 source},
            }));
}

// This is the piece that names the field in the variant messages, as in "a field #0" or "a field
// `x`". A named member keeps its raw prefix and gets backticks.
TEST(CheckTest, MemberMessage) {
  EXPECT_EQ(internals::check::member_message(
                Member::named(syntax::Ident::make("r#type"))),
            "`r#type`");
  EXPECT_EQ(internals::check::member_message(Member::named(
                syntax::Ident::make("x"))),
            "`x`");
  // Positions are printed as given, without backticks, and count from zero.
  EXPECT_EQ(internals::check::member_message(Member::unnamed(12)), "#12");
}

}  // namespace
