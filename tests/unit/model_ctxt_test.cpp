// The error context, the attribute keywords and the attribute holders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/codec.h"
#include "bridge/entry.h"
#include "internals/attr/holders.h"
#include "internals/ctxt.h"
#include "internals/symbol.h"
#include "support/containers.h"
#include "support/model_fixture.h"
#include "support/source.h"
#include "syntax/parse.h"

namespace {

using internals::attr::Attr;
using internals::attr::BoolAttr;
using internals::attr::VecAttr;
using internals::ctxt::Ctxt;
namespace symbol = internals::symbol;

using Reported = ReportedError;

// Checks the context and lists what it reported, in order.
std::vector<Reported> checked_errors(const LexedSource& source, Ctxt& cx) {
  // This uses up the context: a second check, or recording after it, throws InternalError. The
  // tests therefore call it once, after their last use of a holder.
  syntax::Opt<syntax::Error> error = cx.check();
  if (!error) return {};
  return reported(source, *error);
}

TEST(Ctxt, NothingRecordedChecksClean) {
  Ctxt cx;
  EXPECT_FALSE(cx.checked());
  EXPECT_FALSE(cx.check().has_value());
  // The check marks the context as checked even when there was nothing to report, and that mark is
  // what `ensure_checked` looks for.
  EXPECT_TRUE(cx.checked());
  EXPECT_NO_THROW(cx.ensure_checked());
}

TEST(Ctxt, CombinesEveryErrorInRecordingOrder) {
  LexedSource source = lex_source("a Vec<u8> c");
  const syntax::TokenStream& t = source.tokens;
  syntax::TokenStream ty;
  // The tokens are `a`, `Vec`, `<`, `u8`, `>`, `c` at positions 0 to 5, so this copies 1 to 4 and
  // `ty` holds exactly `Vec<u8>`.
  for (size_t i = 1; i + 1 < t.size(); ++i) ty.push(t.at(i));

  Ctxt cx;
  cx.error_spanned_by(t.at(2 + 2), "C first");  // `>`
  // A parser error that already holds two messages stays whole and first.
  syntax::Error two(t.at(0).span(), "parser one");
  // Built before it is recorded, so the context receives one error carrying two messages and has
  // to list both of them in place.
  two.combine(syntax::Error(t.at(t.size() - 1).span(), "parser two"));
  cx.record_error(two);
  cx.error_spanned_by(ty, "the whole type");
  cx.error_spanned_by(syntax::TokenStream(), "nothing printed");
  // The first entry, `>`, stands later in the source than the second, `a`: the order is that of
  // recording, not of position. An error on an empty stream has no token to point at and lands on
  // the call site.
  EXPECT_EQ(checked_errors(source, cx),
            (std::vector<Reported>{{"C first", ">"},
                                   {"parser one", "a"},
                                   {"parser two", "c"},
                                   {"the whole type", "Vec<u8>"},
                                   {"nothing printed", "<call site>"}}));
}

TEST(Ctxt, UseAfterCheckIsAnInternalError) {
  Ctxt cx;
  (void)cx.check();
  // Recording after the check throws instead of being dropped, since nobody would read that error
  // any more. A second check is refused in the same way.
  EXPECT_THROW(cx.error_spanned_by(syntax::TokenStream(), "late"),
               syntax::InternalError);
  EXPECT_THROW((void)cx.check(), syntax::InternalError);
}

// Runs `entry` through the bridge, as the compiler would, on a small input.
bridge::Output run_through_bridge(bridge::EntryFn entry) {
  // One identifier is enough input: it gives the entries below a real token to attach their errors
  // to. The stream is encoded, run and decoded again, so a test sees only what survives the
  // bridge.
  syntax::TokenStream input;
  input.push_ident("x", syntax::Span{1});
  bridge::Bytes in, out;
  bridge::encode_input(input, 2, in);
  bridge::run_entry(entry, in, out);
  return bridge::decode_output(out, 2);
}

TEST(Ctxt, UncheckedContextFailsTheRequestThroughTheBridge) {
  // An expansion that records an error and forgets to check.
  bridge::Output forgot = run_through_bridge(+[](const syntax::TokenStream& in) {
    // `ensure_checked` throws here because nothing called `check`. The bridge turns that exception
    // into an Output flagged as an internal error, and its message replaces the recorded "never
    // reported".
    Ctxt cx;
    cx.error_spanned_by(in, "never reported");
    cx.ensure_checked();
    return syntax::TokenStream();
  });
  EXPECT_TRUE(forgot.is_internal_error);
  EXPECT_EQ(forgot.message, "forgot to check for errors");

  // The same expansion with its check returns the compile error instead.
  bridge::Output checked =
      run_through_bridge(+[](const syntax::TokenStream& in) {
        Ctxt cx;
        cx.error_spanned_by(in, "reported");
        // Checking satisfies `ensure_checked` even though an error was found; what matters is that
        // the context was asked, not that it was empty.
        syntax::Opt<syntax::Error> error = cx.check();
        cx.ensure_checked();
        return error ? error->to_compile_error() : syntax::TokenStream();
      });
  // A compile error travels as ordinary output tokens, so the request itself counts as successful.
  EXPECT_FALSE(checked.is_internal_error);
  EXPECT_FALSE(checked.tokens.empty());

  // Another internal error in flight is the one reported; the discarded
  // context adds nothing.
  bridge::Output other = run_through_bridge(+[](const syntax::TokenStream&) {
    // The throw leaves this context unchecked, and it is destroyed while the exception unwinds.
    // Its destructor must not throw at that point, because a second exception during unwinding
    // would end the process.
    Ctxt cx;
    throw syntax::InternalError("internal error: something else");
    cx.ensure_checked();
    return syntax::TokenStream();
  });
  EXPECT_TRUE(other.is_internal_error);
  EXPECT_EQ(other.message, "internal error: something else");
}

TEST(Symbol, EqualsOnlyTheSingleIdentifier) {
  struct Case {
    const char* path;
    bool equal;
  };
  // Equality needs a path of exactly one segment with the same spelling and case, no leading `::`
  // and no arguments. Even the empty list in `rename<>` makes it unequal, and so does the raw
  // prefix in `r#rename`.
  const Case cases[] = {
      {"rename", true},        {"r#rename", false},   {"::rename", false},
      {"vorna::rename", false}, {"rename::x", false}, {"rename<T>", false},
      {"rename<>", false},     {"rename(A)", false},  {"renamed", false},
      {"Rename", false},
  };
  for (const Case& c : cases) {
    LexedSource source = lex_source(c.path);
    syntax::Path path = syntax::parse_all(
        source.tokens, syntax::Span::call_site(),
        [](syntax::ParseStream& input) { return syntax::parse_type_path(input); });
    EXPECT_EQ(path == symbol::RENAME, c.equal) << c.path;
    EXPECT_EQ(path != symbol::RENAME, !c.equal) << c.path;
  }
  EXPECT_EQ(symbol::VORNA.to_string(), "vorna");
  EXPECT_EQ(symbol::RENAME_ALL_FIELDS.text, "rename_all_fields");
}

// Source tokens `k1 k2 k3 ...` stand for the keyword items of a walk.
class Holders : public ::testing::Test {
 protected:
  // Valid for 0 to 2, the three words lexed below. Each stands in for the keyword token of one
  // setting, so a report can be traced to the setting that caused it.
  syntax::TokenTree item(size_t i) const { return source.tokens.at(i); }
  LexedSource source = lex_source("first second third");
  // Holders record their duplicates here, so several holders in one test share a single list.
  // GoogleTest builds a new fixture for each test, which gives each one an unchecked context.
  Ctxt cx;
};

TEST_F(Holders, FirstSettingWinsAndEachLaterOneIsReported) {
  auto holder = Attr<std::string>::none(cx, symbol::TAG);
  holder.set(item(0), "a");
  holder.set(item(1), "b");
  holder.set(item(2), "c");
  auto found = std::move(holder).get_with_tokens();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->second, "a");
  // Just the winning setting's token is kept; the two rejected settings add nothing to it.
  ASSERT_EQ(found->first.size(), 1u);
  EXPECT_EQ(source.covered(found->first.at(0).span()), "first");
  EXPECT_EQ(checked_errors(source, cx),
            (std::vector<Reported>{
                {"duplicate vorna attribute `tag`", "second"},
                {"duplicate vorna attribute `tag`", "third"}}));
}

TEST_F(Holders, SetOptAndSetIfNoneNeverReport) {
  auto holder = Attr<std::string>::none(cx, symbol::RENAME);
  holder.set(item(0), "a");
  // An empty optional counts as no setting, so it neither replaces "a" nor reports a duplicate,
  // even though a token comes with it.
  holder.set_opt(item(1), {});
  holder.set_if_none("b");
  EXPECT_EQ(as_optional(std::move(holder).get()), "a");

  // A value implied by `set_if_none` keeps the empty tokens, and a later
  // explicit setting is still a duplicate.
  auto implied = Attr<std::string>::none(cx, symbol::DEFAULT);
  implied.set_if_none("x");
  implied.set(item(2), "y");
  auto found = std::move(implied).get_with_tokens();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->second, "x");
  EXPECT_TRUE(found->first.empty());
  EXPECT_EQ(checked_errors(source, cx),
            (std::vector<Reported>{
                {"duplicate vorna attribute `default`", "third"}}));
}

// A repeated flag can't change the value, but it is still reported, and the tokens remain those of
// the first setting.
TEST_F(Holders, FlagGivenTwiceStaysSetAndIsReportedOnce) {
  auto flag = BoolAttr::none(cx, symbol::SKIP_SERIALIZING);
  EXPECT_FALSE(flag.get());
  flag.set_true(item(0));
  flag.set_true(item(1));
  EXPECT_TRUE(flag.get());
  auto tokens = std::move(flag).get_with_tokens();
  ASSERT_TRUE(tokens);
  EXPECT_EQ(source.covered((*tokens).at(0).span()), "first");
  EXPECT_FALSE(BoolAttr::none(cx, symbol::OTHER).get_with_tokens());
  EXPECT_EQ(checked_errors(source, cx),
            (std::vector<Reported>{
                {"duplicate vorna attribute `skip_serializing`", "second"}}));
}

TEST_F(Holders, MultiValuedHolderReportsOnceAtTheSecondValue) {
  // Inserting doesn't report anything by itself; `at_most_one` does. With three values it yields
  // none of them and records one error, at the second value's token, where an Attr would have
  // reported the third as well.
  auto three = VecAttr<int>::none(cx, symbol::RENAME);
  three.insert(item(0), 1);
  three.insert(item(1), 2);
  three.insert(item(2), 3);
  EXPECT_FALSE(std::move(three).at_most_one().has_value());

  auto one = VecAttr<int>::none(cx, symbol::RENAME);
  one.insert(item(0), 7);
  EXPECT_EQ(as_optional(std::move(one).at_most_one()), 7);
  EXPECT_FALSE(
      VecAttr<int>::none(cx, symbol::RENAME).at_most_one().has_value());

  // Taken with `get`, several values are legitimate: they come back in insertion order, and the
  // final check shows no error for `alias`.
  auto all = VecAttr<int>::none(cx, symbol::ALIAS);
  for (int i = 0; i < 3; ++i) all.insert(item(i), i);
  EXPECT_EQ(as_vector(std::move(all).get()), (std::vector<int>{0, 1, 2}));

  EXPECT_EQ(checked_errors(source, cx),
            (std::vector<Reported>{
                {"duplicate vorna attribute `rename`", "second"}}));
}

}  // namespace
