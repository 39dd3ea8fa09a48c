// The target type's paths: the item itself, or a remote path in its type
// form (no `::` before `<`) and its expression form (`::` before every `<`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen_golden.h"
#include "support/model_fixture.h"
#include "this.h"

namespace {

using gen_golden::printed;
using gen_golden::token_text;

TEST(GenThisTest, TypeAndValuePaths) {
  struct Case {
    // The item.
    std::string source;
    // The expected this_type and this_value.
    std::string type, value;
  };
  const std::vector<Case> cases = {
      {"struct S { a: u8 }", "S", "S"},
      {"struct S<'a, T> { a: &'a T }", "S", "S"},
      {"enum E<T> { A(T) }", "E", "E"},
      {R"(#[vorna(remote = "B")] struct S;)", "B", "B"},
      {R"(#[vorna(remote = "a::B")] struct S<T>(T);)", "a::B", "a::B"},
      {R"(#[vorna(remote = "a::B<T>")] struct S;)", "a::B<T>",
       "a::B::<T>"},
      {R"(#[vorna(remote = "a::B::<T>")] struct S;)", "a::B<T>",
       "a::B::<T>"},
      {R"(#[vorna(remote = "::a::B")] struct S;)", "::a::B", "::a::B"},
      {R"(#[vorna(remote = "a::B<T>::C<U>")] struct S;)",
       "a::B<T>::C<U>", "a::B::<T>::C::<U>"},
      {R"(#[vorna(remote = "a::B::<T>::C<U>")] struct S;)",
       "a::B<T>::C<U>", "a::B::<T>::C::<U>"},
      {R"(#[vorna(remote = "a::F(T) -> U")] struct S;)",
       "a::F(T) -> U", "a::F(T) -> U"},
      {R"(#[vorna(remote = "Duration<'a, N>")] struct S;)",
       "Duration<'a, N>", "Duration::<'a, N>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto m = build_model(c.source);
    ASSERT_TRUE(m->errors.empty()) << m->errors[0].message;
    EXPECT_EQ(printed(this_::this_type(m->cont())), token_text(c.type));
    EXPECT_EQ(printed(this_::this_value(m->cont())), token_text(c.value));
  }
}

TEST(GenThisTest, SpansOfThePaths) {
  // The item's own identifier keeps its span.
  auto plain = build_model("struct Local;");
  syntax::Path path = this_::this_type(plain->cont());
  EXPECT_EQ(plain->source.covered(path.segments[0].ident.span), "Local");

  // A remote path's tokens carry the attribute literal's span; the inserted
  // `::` takes the span of its `<`.
  auto remote = build_model(R"(#[vorna(remote = "a::B<T>")] struct S;)");
  syntax::Path value = this_::this_value(remote->cont());
  const syntax::AngleBracketedArgs* args = value.segments[1].arguments.angle();
  ASSERT_NE(args, nullptr);
  ASSERT_TRUE(args->colon2.has_value());
  EXPECT_EQ(args->colon2->spans[0], args->lt.span());
  EXPECT_EQ(args->colon2->spans[1], args->lt.span());
  EXPECT_EQ(remote->source.covered(args->lt.span()), R"("a::B<T>")");
}

}  // namespace
