/*
 * Lexes, parses and models an item, turning spans back into source text so that errors can be
 * compared as plain strings. `build_model` runs the steps in order and keeps source, input and
 * container in one heap object, because the container refers into the input. Failures to parse or
 * a missing container are raised as test failures here.
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "internals/receiver.h"
#include "syntax/parse.h"

void PrintTo(const ReportedError& error, std::ostream* os) {
  *os << '"' << error.message << "\" at \"" << error.covered << '"';
}

std::vector<ReportedError> reported(const LexedSource& source,
                                    const syntax::Error& error) {
  std::vector<ReportedError> out;
  for (const syntax::ErrorMessage& message : error.messages()) {
    out.push_back({message.message, source.covered(message.start, message.end)});
  }
  return out;
}

const internals::ast::Container& Model::cont() const {
  if (!container) {
    ADD_FAILURE() << "no model was built for:\n" << source.text;
    // Keeps the caller from reading a missing model.
    throw std::logic_error("no model");
  }
  return *container;
}

syntax::DeriveInput parse_item(const LexedSource& source) {
  try {
    return syntax::parse_derive_input(source.tokens);
  } catch (const syntax::Error& error) {
    std::string messages;
    for (const ReportedError& e : reported(source, error)) {
      messages += "\n  " + e.message + " at `" + e.covered + "`";
    }
    ADD_FAILURE() << "cannot parse test item:" << messages << "\nin:\n"
                  << source.text;
    // The failure above is non-fatal, so an empty input is returned and the caller carries on with
    // it.
    return syntax::DeriveInput{};
  }
}

std::unique_ptr<Model> build_model(std::string text, internals::Derive derive,
                                   bool replace_self) {
  auto model = std::make_unique<Model>();
  model->source = lex_source(std::move(text));
  model->input = parse_item(model->source);
  // Has to run before `from_ast`: the model refers into the input, so a later rewrite would change
  // nodes it already points at.
  if (replace_self) internals::receiver::replace_receiver(model->input);

  internals::ctxt::Ctxt cx;
  syntax::Ident private_ident = syntax::Ident::make("__private229");
  // The model refers into `model->input`, which stays where it is.
  syntax::Opt<internals::ast::Container> built =
      internals::ast::Container::from_ast(cx, model->input, derive,
                                          private_ident);
  // Stored before the errors are checked, so a model can hold both a container and errors; callers
  // that need a clean one test `errors` as well.
  if (built) model->container.emplace(std::move(*built));
  if (syntax::Opt<syntax::Error> error = cx.check()) {
    model->errors = reported(model->source, *error);
  }
  return model;
}

std::vector<ReportedError> model_errors(std::string text,
                                        internals::Derive derive) {
  return build_model(std::move(text), derive)->errors;
}
