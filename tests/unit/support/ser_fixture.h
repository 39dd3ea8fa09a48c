// Test fixture for the Serialize generator: an item's source text modelled,
// then its body or whole expansion printed as token text for comparison with
// Rust text; and the source text that a generated token's span covers.
#ifndef VORNA_TESTS_SUPPORT_SER_FIXTURE_H
#define VORNA_TESTS_SUPPORT_SER_FIXTURE_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ser/ser.h"
#include "support/model_fixture.h"
#include "syntax/token.h"

// The tokens printed one by one with a space between them and every
// punctuation character Alone, so that spacing plays no part.
std::string ser_token_text(syntax::TokenStream stream);
// The same for Rust text, lexed first (a lexing error fails the test).
std::string ser_token_text(std::string_view rust);

// The tokens of Rust text, every one at the call site (a lexing error fails
// the test).
syntax::TokenStream ser_token_stream_of(std::string_view rust);

// An item modelled for Serialize with its parameters.
struct SerModel {
  // The item and its model.
  std::unique_ptr<Model> model;
  // The parameters of the request (only when the model has no error).
  std::unique_ptr<ser::Parameters> params;

  // The container model.
  const internals::ast::Container& cont() const { return model->cont(); }
};

// Models `text` for Serialize; recorded errors fail the test.
SerModel ser_model(std::string text);

// The body `serialize_body` generates for `text`, printed as statements.
syntax::TokenStream ser_body_tokens(const SerModel& model);

// The whole expansion of `text` through `expand_derive_serialize`, with the
// source that holds its spans; errors come back in `errors`.
struct SerExpansion {
  // The item's source.
  LexedSource source;
  // The generated tokens, when the expansion succeeded.
  syntax::TokenStream tokens;
  // The reported errors, when it failed.
  std::vector<ReportedError> errors;
};
SerExpansion ser_expand(std::string text);

// The generated items inside the anonymous constant of an expansion:
// everything after the runtime import and the check-macro call.
syntax::TokenStream items_in_const(const syntax::TokenStream& expansion);

// The implementation's attributes and header: the items' tokens before the
// brace group of the last item's body.
syntax::TokenStream impl_header(const syntax::TokenStream& expansion);

// The source text covered by the span of the `nth` identifier token (0 for
// the first) whose text is `ident`, searched depth first through groups;
// "<missing>" when there is none.
std::string ident_span_text(const LexedSource& source,
                            const syntax::TokenStream& tokens,
                            std::string_view ident, size_t nth = 0);

// The source text covered by the span of the `nth` literal token whose text
// is `literal`; "<missing>" when there is none.
std::string literal_span_text(const LexedSource& source,
                              const syntax::TokenStream& tokens,
                              std::string_view literal, size_t nth = 0);

// Expects the tokens of `actual` to be the tokens of the Rust text
// `expected`, spacing aside.
#define EXPECT_SER_TOKENS(actual, expected) \
  EXPECT_EQ(ser_token_text(actual), ser_token_text(std::string_view(expected)))

#endif  // VORNA_TESTS_SUPPORT_SER_FIXTURE_H
