// The never-executed code of remote derives that names every field and
// variant of the local definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gen_golden.h"
#include "pretend.h"
#include "support/model_fixture.h"

namespace {

using gen_golden::token_text;

// Checks the generated code as text for many item shapes, then checks the spans of its
// identifiers. `build_model` turns a source string into a container, from which `pretend` builds a
// part that matches on fields, a part that constructs variants, and both joined. The text
// comparison ignores spans, so the second test walks the token tree itself and sorts identifiers
// by where their spans point.
TEST(GenPretendTest, PretendUsed) {
  struct Case {
    // The item.
    std::string source;
    // The packed flag.
    bool packed;
    // The fields part, then the variants part.
    std::string fields, variants;
  };
  // A unit struct yields nothing, yet `struct S {}` and `struct S();` still yield a match with an
  // empty pattern. Generic bounds and defaults are dropped when parameters become arguments: `<T:
  // Clone = u8, const N: usize = 1>` turns into `<T, N>`. A packed struct binds the whole value as
  // `__v` and uses `addr_of!` on each field, because Rust rejects references to fields that may be
  // misaligned. Unit variants are absent from the fields part and appear only in the variants
  // part, as `A` does in `enum E<T> { A, B(T), C { x: u8 } }`.
  const std::vector<Case> cases = {
      {"struct S;", false, "", ""},
      {"struct S;", true, "", ""},
      {"struct S { a: u8, b: u16 }", false,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(S { a: __v0, b: __v1 }) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S<'a, T> { a: &'a T, b: u16 }", false,
       "match _vorna::__private229::None::<&S<'a, T>> {"
       "  _vorna::__private229::Some(S { a: __v0, b: __v1 }) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S<T: Clone = u8, const N: usize = 1>([T; N]);", false,
       "match _vorna::__private229::None::<&S<T, N>> {"
       "  _vorna::__private229::Some(S { 0: __v0 }) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S(u8, u16);", false,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(S { 0: __v0, 1: __v1 }) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S {}", false,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(S {}) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S();", false,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(S {}) => {}"
       "  _ => {}"
       "}",
       ""},
      {"struct S { a: u8, b: u16 }", true,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(__v @ S { a: _, b: _ }) => {"
       "    let _ = _vorna::__private229::ptr::addr_of!(__v.a);"
       "    let _ = _vorna::__private229::ptr::addr_of!(__v.b);"
       "  }"
       "  _ => {}"
       "}",
       ""},
      {"struct S<T>(T, u8);", true,
       "match _vorna::__private229::None::<&S<T>> {"
       "  _vorna::__private229::Some(__v @ S { 0: _, 1: _ }) => {"
       "    let _ = _vorna::__private229::ptr::addr_of!(__v.0);"
       "    let _ = _vorna::__private229::ptr::addr_of!(__v.1);"
       "  }"
       "  _ => {}"
       "}",
       ""},
      {"struct S {}", true,
       "match _vorna::__private229::None::<&S> {"
       "  _vorna::__private229::Some(__v @ S {}) => {}"
       "  _ => {}"
       "}",
       ""},
      {"enum E<T> { A, B(T), C { x: u8 } }", false,
       "match _vorna::__private229::None::<&E<T>> {"
       "  _vorna::__private229::Some(E::B { 0: __v0 }) => {}"
       "  _vorna::__private229::Some(E::C { x: __v0 }) => {}"
       "  _ => {}"
       "}",
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some(()) => { let _ = E::A::<T>; }"
       "  _ => {}"
       "}"
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some((__v0,)) => { let _ = E::B::<T>(__v0); }"
       "  _ => {}"
       "}"
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some((__v0,)) => {"
       "    let _ = E::C::<T> { x: __v0 };"
       "  }"
       "  _ => {}"
       "}"},
      // The packed flag changes nothing for an enum; every list of
      // placeholders starts again at `__v0`.
      {"enum E { A(u8, u16), B { x: u8, y: u8 }, C() }", true,
       "match _vorna::__private229::None::<&E> {"
       "  _vorna::__private229::Some(E::A { 0: __v0, 1: __v1 }) => {}"
       "  _vorna::__private229::Some(E::B { x: __v0, y: __v1 }) => {}"
       "  _vorna::__private229::Some(E::C {}) => {}"
       "  _ => {}"
       "}",
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some((__v0, __v1,)) => {"
       "    let _ = E::A(__v0, __v1);"
       "  }"
       "  _ => {}"
       "}"
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some((__v0, __v1,)) => {"
       "    let _ = E::B { x: __v0, y: __v1 };"
       "  }"
       "  _ => {}"
       "}"
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some(()) => { let _ = E::C(); }"
       "  _ => {}"
       "}"},
      {"enum E { A }", false,
       "match _vorna::__private229::None::<&E> { _ => {} }",
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some(()) => { let _ = E::A; }"
       "  _ => {}"
       "}"},
      {"enum E {}", false, "match _vorna::__private229::None::<&E> { _ => {} }",
       ""},
      {"enum E<'a> { A(&'a str) }", false,
       "match _vorna::__private229::None::<&E<'a>> {"
       "  _vorna::__private229::Some(E::A { 0: __v0 }) => {}"
       "  _ => {}"
       "}",
       "match _vorna::__private229::None {"
       "  _vorna::__private229::Some((__v0,)) => {"
       "    let _ = E::A::<'a>(__v0);"
       "  }"
       "  _ => {}"
       "}"},
  };
  for (const Case& c : cases) {
    // Some sources occur twice, once per flag value, so the trace needs the suffix to tell the
    // rows apart.
    SCOPED_TRACE(c.source + (c.packed ? " (packed)" : ""));
    auto m = build_model(c.source);
    // A model with errors ends the whole test here, before its container is used; the remaining
    // rows are then not run.
    ASSERT_TRUE(m->errors.empty()) << m->errors[0].message;
    const internals::ast::Container& cont = m->cont();
    EXPECT_TOKENS(pretend::pretend_fields_used(cont, c.packed), c.fields);
    EXPECT_TOKENS(pretend::pretend_variants_used(cont), c.variants);
    // The joined output must be the fields part followed directly by the variants part. An empty
    // part adds nothing, so for a struct the whole equals the fields part alone.
    EXPECT_TOKENS(pretend::pretend_used(cont, c.packed), c.fields + c.variants);
  }
}

TEST(GenPretendTest, NamesKeepTheirSpans) {
  auto m = build_model("enum Local { Var { field: u8 } }");
  syntax::TokenStream out = pretend::pretend_used(m->cont(), false);
  // Every identifier from the item carries its source span; the generated
  // ones are at the call site.
  std::vector<std::string> from_source;
  // Keywords of the template such as `match` and `let` land here too, which is why this list is
  // checked by counting chosen names and not compared as a whole.
  std::vector<std::string> at_call_site;
  // The lambda calls itself for nested groups, so it needs a named `std::function`; a lambda
  // declared with `auto` could not refer to itself in its own initializer.
  std::function<void(syntax::TokenSlice)> walk =
      [&](syntax::TokenSlice stream) {
        for (syntax::TokenTree tree : stream) {
          if (tree.is_group()) {
            // Descending at the point where the group occurs keeps both lists in the order in
            // which the tokens are printed.
            walk(tree.stream());
            continue;
          }
          if (!tree.is_ident()) continue;
          if (tree.span() == syntax::Span::call_site()) {
            at_call_site.emplace_back(tree.text());
          } else {
            // The text is looked up through the span and not taken from the token, so an
            // identifier carrying the span of another piece of source would show up as the wrong
            // name.
            from_source.push_back(m->source.covered(tree.span()));
          }
        }
      };
  walk(out);
  // The first four names come from the fields part: the type in `None::<&Local>`, then the pattern
  // `Local::Var { field: __v0 }`. The last three come from the variants part, which constructs
  // `Local::Var { field: __v0 }`.
  EXPECT_EQ(from_source,
            (std::vector<std::string>{"Local", "Local", "Var", "field",
                                      "Local", "Var", "field"}));
  // Each of the two matches names the private module twice, once for `None` and once for `Some`,
  // which makes 4.
  EXPECT_EQ(std::count(at_call_site.begin(), at_call_site.end(),
                       "__private229"),
            4);
  // The placeholder occurs once in the fields pattern and twice in the variants part, where it is
  // bound in the tuple pattern and then used as the field's value.
  EXPECT_EQ(std::count(at_call_site.begin(), at_call_site.end(), "__v0"), 3);
}

}  // namespace
