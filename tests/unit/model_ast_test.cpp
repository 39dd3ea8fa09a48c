// The container model: shapes and members, field order, untagged variant
// order, which rename rule reaches which name, unions, and the recording
// order of errors across container, variants, fields and checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals/ast.h"
#include "internals/name.h"
#include "internals/symbol.h"
#include "support/model_fixture.h"
#include "syntax/literal.h"
#include "syntax/printer.h"

namespace {

using internals::Derive;
using internals::ast::Container;
using internals::ast::Data;
using internals::ast::Field;
using internals::ast::Style;
using internals::attr::Default;

using Errors = std::vector<ReportedError>;

// Goes through the token printer, so tests see a member as it is spelled in source: a position
// prints as `0`, and a raw identifier keeps its prefix, as in `r#type`.
std::string printed(const internals::ast::Member& member) {
  syntax::TokenStream tokens;
  to_tokens(member, tokens);
  return syntax::to_source(tokens);
}

// The serialize name, deserialize name and accepted names of a set.
struct Names {
  std::string ser;
  std::string de;
  std::vector<std::string> aliases;

  // Aliases compare as a list, so the expected ones must be given in the order the model yields
  // them.
  friend bool operator==(const Names&, const Names&) = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show both sides when
// a comparison of names fails.
void PrintTo(const Names& n, std::ostream* os) {
  *os << "{ser " << n.ser << ", de " << n.de << ", aliases";
  for (const std::string& a : n.aliases) *os << " " << a;
  *os << "}";
}

// A template because container, variant and field attributes are separate types that share only
// the `name()` call used here.
template <typename Attrs>
Names names_of(const Attrs& attrs) {
  Names out{attrs.name().serialize_name().value,
            attrs.name().deserialize_name().value,
            {}};
  for (const internals::name::Name& n : attrs.name().deserialize_aliases()) {
    out.aliases.push_back(n.value);
  }
  return out;
}

// The number of unnamed fields decides the style: exactly one makes a Newtype, while none or
// several make a Tuple. Empty parentheses and empty braces therefore stay distinct from the Unit
// form, although all three have no members.
TEST(ModelTest, StructShapes) {
  struct Case {
    std::string source;
    Style style;
    std::vector<std::string> members;
  };
  const std::vector<Case> cases = {
      {"struct S;", Style::Unit, {}},
      {"struct S();", Style::Tuple, {}},
      {"struct S(u8);", Style::Newtype, {"0"}},
      {"struct S(u8, String);", Style::Tuple, {"0", "1"}},
      {"struct S {}", Style::Struct, {}},
      {"struct S { a: u8, r#type: u8 }", Style::Struct, {"a", "r#type"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    EXPECT_EQ(m->errors, Errors{});
    const Container& cont = m->cont();
    ASSERT_TRUE(cont.data.is_struct());
    EXPECT_EQ(cont.data.style, c.style);
    std::vector<std::string> members;
    for (const Field& f : cont.data.fields) members.push_back(printed(f.member));
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(cont.ident.text, "S");
    // Comparing addresses, not contents, shows that the container refers to the parsed input and
    // holds no copy. The input must therefore outlive the container.
    EXPECT_EQ(&cont.syntax, &m->input);
    EXPECT_EQ(&cont.generics, &m->input.generics);
  }
}

TEST(ModelTest, FieldPositionsStopBelowTheU32Maximum) {
  using internals::ast::Member;
  // This is 2^32 - 2, the highest position accepted.
  const Member last = Member::at_position(4294967294u);
  EXPECT_EQ(last.index, 4294967294u);
  EXPECT_FALSE(last.is_named());
  // The next position would be the u32 maximum: the request ends instead of
  // the position wrapping or saturating.
  EXPECT_THROW(Member::at_position(4294967295u), syntax::InternalError);
  // Cut down to 32 bits, 2^32 would be 0 and look like a valid first position. The range check
  // must therefore look at the full `size_t` before narrowing it.
  EXPECT_THROW(Member::at_position(size_t{1} << 32), syntax::InternalError);
}

TEST(ModelTest, VariantShapesAndFieldOrder) {
  // The five variants cover each style, with Tuple reached in two ways: two fields in `C` and
  // empty parentheses in `E`.
  auto m = build_model(
      "enum E { A, B(u8), C(u8, u16), D { x: u8, y: u16 }, E() }");
  EXPECT_EQ(m->errors, Errors{});
  const Data& data = m->cont().data;
  ASSERT_TRUE(data.is_enum());
  std::vector<Style> styles;
  std::vector<std::string> idents;
  for (const auto& v : data.variants) {
    styles.push_back(v.style);
    idents.push_back(v.ident.text);
  }
  EXPECT_EQ(styles, (std::vector<Style>{Style::Unit, Style::Newtype,
                                        Style::Tuple, Style::Struct,
                                        Style::Tuple}));
  EXPECT_EQ(idents, (std::vector<std::string>{"A", "B", "C", "D", "E"}));

  // Every field, variant by variant; each refers to its own parsed field.
  std::vector<std::string> all;
  // `A` and `E` have no fields and add nothing to the walk. Positions start again in each variant,
  // which is why `0:u8` appears twice in the expected list: once for `B` and once for `C`.
  for (const Field* f : data.all_fields()) {
    all.push_back(printed(f->member) + ":" + syntax::to_source([&] {
                    syntax::TokenStream t;
                    to_tokens(f->ty, t);
                    return t;
                  }()));
    // The type must be the very object inside the parsed field, not an equal copy.
    EXPECT_EQ(&f->ty, &f->syntax.ty);
  }
  EXPECT_EQ(all, (std::vector<std::string>{"0:u8", "0:u8", "1:u16", "x:u8",
                                           "y:u16"}));
  EXPECT_FALSE(data.has_getter());
}

TEST(ModelTest, HasGetterLooksAtEveryField) {
  // Only the second field has a getter, so a search that stopped at the first field would miss it.
  auto m = build_model(
      "#[vorna(remote = \"Other\")] struct S { a: u8, "
      "#[vorna(getter = \"Other::b\")] b: u8 }");
  EXPECT_EQ(m->errors, Errors{});
  EXPECT_TRUE(m->cont().data.has_getter());
}

TEST(ModelTest, UntaggedVariantsMustComeLast) {
  const std::string message =
      "all variants with the #[vorna(untagged)] attribute must be placed at "
      "the end of the enum";
  struct Case {
    std::string source;
    Errors errors;
  };
  // A variant is reported when a tagged one follows it anywhere later. In the first case `T`
  // follows `U1` but not `U2`, so only `U1` is named. In the second, `T` comes last and both
  // untagged variants get their own error. The second string of each error is the source text it
  // points at, here just the variant's name.
  const std::vector<Case> cases = {
      {"enum E { #[vorna(untagged)] U1, T, #[vorna(untagged)] U2 }",
       {{message, "U1"}}},
      {"enum E { #[vorna(untagged)] U1(u8), #[vorna(untagged)] U2, T(u8) }",
       {{message, "U1"}, {message, "U2"}}},
      {"enum E { T, #[vorna(untagged)] U1, #[vorna(untagged)] U2 }", {}},
      {"enum E { #[vorna(untagged)] U1, #[vorna(untagged)] U2 }", {}},
      {"enum E {}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    EXPECT_EQ(m->errors, c.errors);
    // The model is still built, reported variants included.
    EXPECT_TRUE(m->container.has_value());
  }
}

TEST(ModelTest, ContainerRenameAllReachesVariantsNotTheirFields) {
  auto m = build_model(
      "#[vorna(rename_all = \"snake_case\")] enum E { "
      "#[vorna(alias = \"legacy\")] BadRequest { user_id: u8 }, "
      "#[vorna(rename = \"x\")] Other }");
  EXPECT_EQ(m->errors, Errors{});
  const auto& variants = m->cont().data.variants;
  // The accepted names include the deserialize name itself, next to the explicit alias, and come
  // sorted by value.
  EXPECT_EQ(names_of(variants[0].attrs),
            (Names{"bad_request", "bad_request", {"bad_request", "legacy"}}));
  EXPECT_EQ(names_of(variants[0].fields[0].attrs),
            (Names{"user_id", "user_id", {"user_id"}}));
  // An explicit rename wins over the container's rule, and the original name is then no longer
  // accepted.
  EXPECT_EQ(names_of(variants[1].attrs), (Names{"x", "x", {"x"}}));
}

TEST(ModelTest, RenameAllFieldsYieldsToTheVariantsOwnRulePerSide) {
  auto m = build_model(
      "#[vorna(rename_all_fields = \"camelCase\")] enum E { "
      "A { user_id: u8 }, "
      "#[vorna(rename_all(serialize = \"UPPERCASE\"))] B { user_id: u8 }, "
      "#[vorna(rename_all = \"kebab-case\")] C { user_id: u8 } }");
  EXPECT_EQ(m->errors, Errors{});
  const auto& variants = m->cont().data.variants;
  // The container's rule does not rename the variants themselves.
  EXPECT_EQ(names_of(variants[0].attrs), (Names{"A", "A", {"A"}}));
  EXPECT_EQ(names_of(variants[0].fields[0].attrs),
            (Names{"userId", "userId", {"userId"}}));
  // `B` sets a rule for serializing only, so that side gives `USER_ID`, while the deserialize side
  // falls back to the container's camelCase and gives `userId`.
  EXPECT_EQ(names_of(variants[1].fields[0].attrs),
            (Names{"USER_ID", "userId", {"userId"}}));
  // A rule given without a side covers both, so nothing of the container's rule is left here.
  EXPECT_EQ(names_of(variants[2].fields[0].attrs),
            (Names{"user-id", "user-id", {"user-id"}}));
}

TEST(ModelTest, StructRenameAllRenamesFieldsAndAddsTheirAliases) {
  // Covers two kinds of repetition. The alias `uid` is given twice and kept once. Of several
  // deserialize names, the first becomes the name and all of them are accepted, so `x_y` reads
  // from `a` or `b`.
  auto m = build_model(
      "#[vorna(rename_all = \"camelCase\")] struct S { "
      "#[vorna(alias = \"uid\", alias = \"uid\")] user_id: u8, "
      "#[vorna(rename(deserialize = \"a\", deserialize = \"b\"))] x_y: u8 }");
  EXPECT_EQ(m->errors, Errors{});
  const Container& cont = m->cont();
  // The container's own name is not renamed and accepts no aliases.
  EXPECT_EQ(names_of(cont.attrs), (Names{"S", "S", {}}));
  EXPECT_EQ(names_of(cont.data.fields[0].attrs),
            (Names{"userId", "userId", {"uid", "userId"}}));
  EXPECT_EQ(names_of(cont.data.fields[1].attrs),
            (Names{"xY", "a", {"a", "b"}}));
  // A name changed by a rule does not count as renamed; only an explicit rename does. That is why
  // the serialize side is false here although the name went from `x_y` to `xY`.
  EXPECT_FALSE(cont.data.fields[1].attrs.name().serialize_renamed());
  EXPECT_TRUE(cont.data.fields[1].attrs.name().deserialize_renamed());
}

TEST(ModelTest, NamesPrintAsEscapedLiteralsAtTheirSpan) {
  auto m = build_model(
      "struct S { #[vorna(rename = \"a\\\"b\\\\c\\n\")] x: u8, y: u8 }");
  EXPECT_EQ(m->errors, Errors{});
  const auto& fields = m->cont().data.fields;
  const internals::name::Name& renamed =
      fields[0].attrs.name().serialize_name();
  EXPECT_EQ(renamed.value, "a\"b\\c\n");
  syntax::TokenStream tokens;
  to_tokens(renamed, tokens);
  ASSERT_EQ(tokens.size(), 1u);
  ASSERT_TRUE(tokens.at(0).is_literal());
  auto read_back = syntax::string_literal_value(tokens.at(0).text());
  ASSERT_TRUE(read_back.has_value());
  EXPECT_EQ(read_back->value, "a\"b\\c\n");
  EXPECT_EQ(m->source.covered(tokens.at(0).span()), "\"a\\\"b\\\\c\\n\"");

  // A name from the identifier carries the identifier's span.
  tokens = {};
  to_tokens(fields[1].attrs.name().serialize_name(), tokens);
  EXPECT_EQ(tokens.at(0).text(), "\"y\"");
  EXPECT_EQ(m->source.covered(tokens.at(0).span()), "y");
}

TEST(MultiNameTest, FromAttrs) {
  using internals::attr::Attr;
  using internals::attr::VecAttr;
  using internals::name::MultiName;
  using internals::name::Name;
  namespace symbol = internals::symbol;
  internals::ctxt::Ctxt cx;
  syntax::Ident key = syntax::Ident::make("rename");
  Name source{"field", syntax::Span{1}};

  // Nothing given: both names are the source name, nothing renamed, and the
  // deserialize name does not join the accepted names yet.
  MultiName plain = MultiName::from_attrs(
      source, Attr<Name>::none(cx, symbol::RENAME),
      Attr<Name>::none(cx, symbol::RENAME),
      VecAttr<Name>::none(cx, symbol::RENAME));
  EXPECT_EQ(plain.serialize_name().value, "field");
  EXPECT_EQ(plain.deserialize_name().span, syntax::Span{1});
  EXPECT_FALSE(plain.serialize_renamed());
  EXPECT_FALSE(plain.deserialize_renamed());
  EXPECT_TRUE(plain.deserialize_aliases().empty());

  // One side renamed; repeated aliases are kept once, with the first span.
  Attr<Name> de = Attr<Name>::none(cx, symbol::RENAME);
  de.set(key, Name{"d", syntax::Span{2}});
  VecAttr<Name> aliases = VecAttr<Name>::none(cx, symbol::RENAME);
  aliases.insert(key, Name{"b", syntax::Span{3}});
  aliases.insert(key, Name{"a", syntax::Span{4}});
  aliases.insert(key, Name{"b", syntax::Span{5}});
  MultiName renamed = MultiName::from_attrs(
      source, Attr<Name>::none(cx, symbol::RENAME), std::move(de),
      std::move(aliases));
  EXPECT_FALSE(renamed.serialize_renamed());
  EXPECT_TRUE(renamed.deserialize_renamed());
  EXPECT_EQ(renamed.serialize_name().value, "field");
  EXPECT_EQ(renamed.deserialize_name().value, "d");
  std::vector<std::pair<std::string, uint32_t>> got;
  for (const Name& n : renamed.deserialize_aliases()) {
    got.emplace_back(n.value, n.span.id);
  }
  EXPECT_EQ(got, (std::vector<std::pair<std::string, uint32_t>>{{"a", 4},
                                                                 {"b", 3}}));

  // A container gives no alias holder.
  MultiName container = MultiName::from_attrs(
      source, Attr<Name>::none(cx, symbol::RENAME),
      Attr<Name>::none(cx, symbol::RENAME), {});
  EXPECT_TRUE(container.deserialize_aliases().empty());
  EXPECT_FALSE(cx.check().has_value());
}

TEST(ModelTest, BorrowedLifetimesAndDefaults) {
  // References, also inside an Option, borrow their lifetime without being asked. A Cow does so
  // only with the borrow attribute, which is why `cow` and `not_borrowed` differ.
  auto m = build_model(
      "struct S<'a, 'b> { "
      "implicit: &'a str, "
      "opt: Option<&'b [u8]>, "
      "#[vorna(borrow)] cow: Cow<'a, str>, "
      "not_borrowed: Cow<'b, str>, "
      "#[vorna(skip_deserializing)] skipped: u8 }",
      Derive::Deserialize);
  EXPECT_EQ(m->errors, Errors{});
  const auto& fields = m->cont().data.fields;
  // Joins the lifetimes into one string, so that an empty string means the field borrows nothing.
  auto lifetimes = [](const Field& f) {
    std::string out;
    for (const syntax::Lifetime& l : f.attrs.borrowed_lifetimes()) {
      out += l.to_string();
    }
    return out;
  };
  EXPECT_EQ(lifetimes(fields[0]), "'a");
  EXPECT_EQ(lifetimes(fields[1]), "'b");
  EXPECT_EQ(lifetimes(fields[2]), "'a");
  // The borrow attribute on a Cow also gives the field its own deserialize function, although the
  // source names none.
  ASSERT_NE(fields[2].attrs.deserialize_with(), nullptr);
  EXPECT_EQ(lifetimes(fields[3]), "");
  // A skipped field is not read from the input, so it needs a default to take its value from. The
  // model sets one without an attribute asking for it.
  EXPECT_EQ(fields[4].attrs.default_().kind, Default::Kind::Default);
  EXPECT_EQ(fields[0].attrs.default_().kind, Default::Kind::None);

  // With a container default, a skipped field keeps no default of its own.
  auto with_default = build_model(
      "#[vorna(default)] struct S { #[vorna(skip_deserializing)] x: u8 }");
  EXPECT_EQ(with_default->errors, Errors{});
  EXPECT_TRUE(with_default->cont().data.fields[0].attrs.default_().is_none());
}

TEST(ModelTest, NewtypeVariantBorrowReachesItsField) {
  // The attribute sits on the variant, but the lifetime must end up on its single field, since
  // that is where borrowing is recorded.
  auto m = build_model("enum E<'a> { #[vorna(borrow)] V(Data<'a>) }");
  EXPECT_EQ(m->errors, Errors{});
  const Field& field = m->cont().data.variants[0].fields[0];
  // Must stop the test on an empty set, because the next line dereferences `begin()`.
  ASSERT_EQ(field.attrs.borrowed_lifetimes().size(), 1u);
  EXPECT_EQ(field.attrs.borrowed_lifetimes().begin()->to_string(), "'a");
}

TEST(ModelTest, UnionIsRefusedAfterItsContainerAttributes) {
  auto m = build_model(
      "#[vorna(untagged)] #[vorna(foo)] union U { a: u8, #[vorna(bar)] b: u16 }");
  EXPECT_FALSE(m->container.has_value());
  // The union error covers the whole item with its attributes, so the expected text repeats the
  // full source. It comes last because the container attributes are read, and their errors
  // recorded, before the union is refused.
  const std::string item =
      "#[vorna(untagged)] #[vorna(foo)] union U { a: u8, #[vorna(bar)] b: u16 }";
  // Field attributes of a union are never read.
  EXPECT_EQ(m->errors,
            (Errors{{"#[vorna(untagged)] can only be used on enums", "untagged"},
                    {"unknown vorna container attribute `foo`", "foo"},
                    {"Vorna does not support derive for unions", item}}));
}

TEST(ModelTest, RecordingOrderAcrossTheWholeItem) {
  // Each error comes from a different stage, and the list comparison fixes their order. Container
  // attributes come first, then each variant's own attributes followed by those of its fields. The
  // check on untagged order needs all variants, so its error about `A` comes after the duplicate
  // inside `B`. The check on `other` comes last.
  const std::string source =
      "#[vorna(bogus, transparent)] enum E {\n"
      "  #[vorna(untagged, flatten)] A(#[vorna(nope)] u8),\n"
      "  B { #[vorna(skip_serializing, skip_serializing)] x: u8 },\n"
      "  #[vorna(other)] C(u8),\n"
      "}";
  auto m = build_model(source);
  EXPECT_EQ(
      m->errors,
      (Errors{
          {"unknown vorna container attribute `bogus`", "bogus"},
          {"unknown vorna variant attribute `flatten`", "flatten"},
          {"unknown vorna field attribute `nope`", "nope"},
          {"duplicate vorna attribute `skip_serializing`", "skip_serializing"},
          {"all variants with the #[vorna(untagged)] attribute must be placed "
           "at the end of the enum",
           "A"},
          {"#[vorna(other)] must be on a unit variant",
           "#[vorna(other)] C(u8)"},
      }));
}

}  // namespace
