/*
 * Generates Serialize code for enums and prints it as token text. `ser_enum` models the source and
 * builds the parameters; `arm_text` and `spanned_arm` then look a variant up by name and generate
 * its arm, while `body_text` generates the entire body. `spanned_arm` keeps the modelled enum
 * beside the tokens, since their spans can be read only against its source.
 */
#include "support/ser_enum_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "fragment.h"
#include "gen_golden.h"
#include "ser/enum.h"

const internals::ast::Variant& SerEnum::variant(const std::string& name) const {
  return cont().data.variants[index_of(name)];
}

uint32_t SerEnum::index_of(const std::string& name) const {
  const syntax::List<internals::ast::Variant>& variants = cont().data.variants;
  // The declaration position doubles as the index given to the generator: in `enum E { A, B }` the
  // name `B` yields 1.
  for (size_t i = 0; i < variants.size(); ++i) {
    if (variants[i].ident == name) return static_cast<uint32_t>(i);
  }
  ADD_FAILURE() << "no variant " << name << " in:\n" << model->source.text;
  // Keeps the caller from reading a missing variant.
  throw std::logic_error("no variant");
}

std::unique_ptr<SerEnum> ser_enum(std::string source) {
  auto out = std::make_unique<SerEnum>();
  out->model = build_model(std::move(source));
  // Errors are reported without stopping; if no container was built either, `cont()` below throws.
  for (const ReportedError& error : out->model->errors) {
    ADD_FAILURE() << "model error: " << testing::PrintToString(error);
  }
  out->params = ser::Parameters::new_(out->cont());
  return out;
}

std::string arm_text(const std::string& source, const std::string& name) {
  auto e = ser_enum(source);
  return gen_golden::token_text(ser::serialize_variant(
      e->params, e->variant(name), e->index_of(name), e->cont().attrs));
}

std::string body_text(const std::string& source) {
  auto e = ser_enum(source);
  syntax::TokenStream body;
  to_tokens(fragment::Stmts{ser::serialize_body(e->cont(), e->params)}, body);
  return gen_golden::token_text(std::move(body));
}

namespace {

// Appends the source text under every token of `stream` whose text is
// `text`.
void collect_covered(const LexedSource& source,
                     syntax::TokenSlice stream, const std::string& text,
                     std::vector<std::string>& out) {
  // A group is only descended into and its own text is not compared, so matches come out in the
  // order the tokens are written.
  for (syntax::TokenTree tree : stream) {
    if (tree.is_group()) {
      collect_covered(source, tree.stream(), text, out);
    } else if (tree.text() == text) {
      out.push_back(source.covered(tree.span()));
    }
  }
}

}  // namespace

std::vector<std::string> SpannedArm::covered_by(const std::string& text) const {
  std::vector<std::string> out;
  collect_covered(e->model->source, arm, text, out);
  return out;
}

SpannedArm spanned_arm(const std::string& source, const std::string& name) {
  // The enum is moved in first, and the arm is generated from that heap object, so its address
  // stays the same when the result is returned.
  SpannedArm out{ser_enum(source), {}};
  out.arm = ser::serialize_variant(out.e->params, out.e->variant(name),
                                   out.e->index_of(name), out.e->cont().attrs);
  return out;
}

std::string expected_text(const std::string& rust) {
  return gen_golden::token_text(std::string_view(rust));
}
