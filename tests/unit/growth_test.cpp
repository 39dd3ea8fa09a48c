// Costs that must grow linearly with the input: streams and error lists
// built by appending in a loop (one append per field or variant) reallocate
// a logarithmic number of times, not once per append.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "syntax/error.h"
#include "syntax/token.h"

namespace {

using syntax::Span;
using syntax::TokenStream;

// The entry buffer of `stream`: it moves when it is reallocated.
const syntax::Token* entries_at(const TokenStream& stream) {
  return &stream.entry(0);
}

// The text buffer of `stream`, whose first entry is a leaf.
const char* text_at(const TokenStream& stream) {
  return stream.text_of(stream.entry(0)).data();
}

TEST(Growth, AppendingStreamsReallocatesRarely) {
  constexpr size_t kAppends = 20000;
  for (bool moved : {true, false}) {
    TokenStream out;
    out.push_ident("first");
    size_t reallocations = 0;
    size_t text_reallocations = 0;
    const syntax::Token* entries = entries_at(out);
    const char* text = text_at(out);
    for (size_t i = 0; i < kAppends; ++i) {
      TokenStream piece;
      piece.push_ident("x");
      piece.push_punct(',', syntax::Spacing::Alone);
      if (moved) {
        out.append(std::move(piece));
      } else {
        out.append(piece);
      }
      if (entries_at(out) != entries) {
        ++reallocations;
        entries = entries_at(out);
      }
      if (text_at(out) != text) {
        ++text_reallocations;
        text = text_at(out);
      }
    }
    EXPECT_EQ(out.size(), 1 + 2 * kAppends);
    EXPECT_LT(reallocations, 40u) << (moved ? "moved" : "copied");
    EXPECT_LT(text_reallocations, 40u) << (moved ? "moved" : "copied");
  }
}

TEST(Growth, CombiningErrorsReallocatesRarely) {
  constexpr size_t kErrors = 20000;
  syntax::Error all(Span{1}, "first");
  size_t reallocations = 0;
  // The message buffer moves when it is reallocated.
  const syntax::ErrorMessage* messages = all.messages().data();
  for (size_t i = 0; i < kErrors; ++i) {
    all.combine(syntax::Error(Span{1}, "next"));
    if (all.messages().data() != messages) {
      ++reallocations;
      messages = all.messages().data();
    }
  }
  EXPECT_EQ(all.messages().size(), 1 + kErrors);
  EXPECT_LT(reallocations, 40u);
}

}  // namespace
