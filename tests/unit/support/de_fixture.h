// Test fixture for the Deserialize generator: an item's source text
// modelled for Deserialize with its parameters, then a body or the whole
// expansion printed as token text for comparison with Rust text.
#ifndef VORNA_TESTS_SUPPORT_DE_FIXTURE_H
#define VORNA_TESTS_SUPPORT_DE_FIXTURE_H

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "de/de.h"
#include "support/model_fixture.h"
#include "support/ser_fixture.h"
#include "syntax/quote.h"
#include "syntax/token.h"

// An item modelled for Deserialize with its parameters.
struct DeModel {
  // The item and its model.
  std::unique_ptr<Model> model;
  // The parameters of the request (only when the model has no error).
  std::unique_ptr<de::Parameters> params;

  // The container model.
  const internals::ast::Container& cont() const { return model->cont(); }
};

// Models `text` for Deserialize; recorded errors fail the test.
DeModel de_model(std::string text);

// The body `deserialize_body` generates for the model, printed as
// statements.
syntax::TokenStream de_body_tokens(const DeModel& model);

// A fragment printed as statements.
syntax::TokenStream de_stmts(fragment::Fragment fragment);

// The whole expansion of `text` through `expand_derive_deserialize`, with the
// source that holds its spans; errors come back in `errors`.
struct DeExpansion {
  // The item's source.
  LexedSource source;
  // The generated tokens, when the expansion succeeded.
  syntax::TokenStream tokens;
  // The reported errors, when it failed.
  std::vector<ReportedError> errors;
};
DeExpansion de_expand(std::string text);

// The token text of `rust` with the named pieces spliced in at `#name`, as
// the generated code would hold them.
std::string spliced(std::string_view rust,
                    std::initializer_list<syntax::Arg> pieces);

// The variant identifier of the model's variants (the `__Field` enum shared
// by the tagged representations), as statements.
syntax::TokenStream variant_identifier(const DeModel& model);

// Expects the tokens of `actual` to be the tokens of the Rust text
// `expected`, spacing aside.
#define EXPECT_DE_TOKENS(actual, expected) \
  EXPECT_EQ(ser_token_text(actual), ser_token_text(std::string_view(expected)))

#endif  // VORNA_TESTS_SUPPORT_DE_FIXTURE_H
