// Test fixture for the input model: an item's source text lexed with one
// span per token, parsed, and modelled; errors read back as their message and
// the exact source text their span covers.
#ifndef VORNA_TESTS_SUPPORT_MODEL_FIXTURE_H
#define VORNA_TESTS_SUPPORT_MODEL_FIXTURE_H

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "internals/ast.h"
#include "internals/ctxt.h"
#include "internals/derive.h"
#include "support/source.h"
#include "syntax/ast.h"
#include "syntax/error.h"

// One reported error: its message and the source text its span covers
// ("<call site>" for the call-site span).
struct ReportedError {
  // The message.
  std::string message;
  // The covered source text.
  std::string covered;

  friend bool operator==(const ReportedError&, const ReportedError&) = default;
};

// Prints as `"message" at "covered"` in test failures.
void PrintTo(const ReportedError& error, std::ostream* os);

// The messages of `error`, each with the text its span covers in `source`.
std::vector<ReportedError> reported(const LexedSource& source,
                                    const syntax::Error& error);

// An item parsed and modelled. Not movable: the model refers into `input`.
struct Model {
  // The source with its spans.
  LexedSource source;
  // The parsed item (after the `Self` replacement, when asked for).
  syntax::DeriveInput input;
  // The model; nothing for a union.
  std::optional<internals::ast::Container> container;
  // Every error recorded, in recording order.
  std::vector<ReportedError> errors;

  Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // The container, failing the test when there is none.
  const internals::ast::Container& cont() const;
};

// Lexes and parses `text` (a parse failure fails the test), optionally runs
// the `Self` replacement, builds the model for `derive` with a fresh error
// context, and checks the context. The private-module identifier is
// `__private229` at the call site.
std::unique_ptr<Model> build_model(
    std::string text,
    internals::Derive derive = internals::Derive::Serialize,
    bool replace_self = true);

// Only the errors of `build_model`.
std::vector<ReportedError> model_errors(
    std::string text,
    internals::Derive derive = internals::Derive::Serialize);

// Parses `text` as a derive input with per-token spans; a parse failure fails
// the test.
syntax::DeriveInput parse_item(const LexedSource& source);

#endif  // VORNA_TESTS_SUPPORT_MODEL_FIXTURE_H
