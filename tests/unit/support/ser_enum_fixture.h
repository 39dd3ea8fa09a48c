// Test fixture for the enum bodies of the Serialize generator: an enum's
// source modelled, its serialize parameters built, and the generated arm,
// body or variant statements printed as token text for golden comparison.
#ifndef VORNA_TESTS_SUPPORT_SER_ENUM_FIXTURE_H
#define VORNA_TESTS_SUPPORT_SER_ENUM_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "internals/ast.h"
#include "ser/ser.h"
#include "support/model_fixture.h"
#include "syntax/token.h"

// An item modelled without errors, with the parameters of its request. Not
// movable: the model refers into the parsed item.
struct SerEnum {
  // The modelled item; a model error fails the test.
  std::unique_ptr<Model> model;
  // The serialize parameters of the container.
  ser::Parameters params;

  // The model of the container.
  const internals::ast::Container& cont() const { return model->cont(); }
  // The variant named `name`; a missing one fails the test.
  const internals::ast::Variant& variant(const std::string& name) const;
  // The position of the variant named `name` among all variants.
  uint32_t index_of(const std::string& name) const;
};

// Models `source` (which must record no error) and builds its parameters.
std::unique_ptr<SerEnum> ser_enum(std::string source);

// The match arm that `ser::serialize_variant` gives for the variant `name`
// of the enum `source`, as token text.
std::string arm_text(const std::string& source, const std::string& name);

// The whole body that `ser::serialize_body` gives for `source` (printed as
// statements), as token text.
std::string body_text(const std::string& source);

// The arm of one variant with the modelled enum whose source it spans.
struct SpannedArm {
  // The modelled enum.
  std::unique_ptr<SerEnum> e;
  // The arm's tokens.
  syntax::TokenStream arm;

  // The source text under every token (groups searched recursively) whose
  // text is `text`, in order.
  std::vector<std::string> covered_by(const std::string& text) const;
};

// The arm of the variant `name` of the enum `source`, with its spans.
SpannedArm spanned_arm(const std::string& source, const std::string& name);

// Rust text as token text, for the expected side of a comparison.
std::string expected_text(const std::string& rust);

#endif  // VORNA_TESTS_SUPPORT_SER_ENUM_FIXTURE_H
