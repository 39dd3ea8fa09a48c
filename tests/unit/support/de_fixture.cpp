/*
 * Takes Rust item text to Deserialize output by two routes. `de_model` builds the input model and
 * its parameters, from which `de_body_tokens` generates just a body, while `de_expand` runs the
 * complete derive entry point. The first route turns recorded errors into test failures; the
 * second hands them back as data, so that tests can compare them.
 */
#include "support/de_fixture.h"

#include <gtest/gtest.h>

#include <utility>

#include "de/enum.h"
#include "fragment.h"

DeModel de_model(std::string text) {
  DeModel out;
  out.model = build_model(std::move(text), internals::Derive::Deserialize);
  for (const ReportedError& error : out.model->errors) {
    ADD_FAILURE() << "unexpected error \"" << error.message << "\" at `"
                  << error.covered << "` in:\n" << out.model->source.text;
  }
  // Left null after an error or for an item without a container; `de_body_tokens` tests for that
  // before it dereferences.
  if (out.model->container && out.model->errors.empty()) {
    out.params = std::make_unique<de::Parameters>(
        de::Parameters::new_(*out.model->container));
  }
  return out;
}

syntax::TokenStream de_stmts(fragment::Fragment fragment) {
  syntax::TokenStream out;
  to_tokens(fragment::Stmts{std::move(fragment)}, out);
  return out;
}

syntax::TokenStream de_body_tokens(const DeModel& model) {
  if (!model.params) {
    ADD_FAILURE() << "no parameters for:\n" << model.model->source.text;
    return {};
  }
  return de_stmts(de::deserialize_body(model.cont(), *model.params));
}

DeExpansion de_expand(std::string text) {
  DeExpansion out;
  out.source = lex_source(std::move(text));
  syntax::DeriveInput input = parse_item(out.source);
  de::Expansion expansion = de::expand_derive_deserialize(input);
  // A null error pointer marks success, so exactly one of `errors` and `tokens` is assigned.
  if (const syntax::Error* error = expansion.error.get()) {
    out.errors = reported(out.source, *error);
  } else {
    out.tokens = std::move(expansion.tokens);
  }
  return out;
}

std::string spliced(std::string_view rust,
                    std::initializer_list<syntax::Arg> pieces) {
  syntax::TokenStream out;
  syntax::Template(rust).expand(out, pieces);
  return ser_token_text(std::move(out));
}

syntax::TokenStream variant_identifier(const DeModel& model) {
  syntax::TokenStream out;
  to_tokens(de::enum_::prepare_enum_variant_enum(model.cont().data.variants)
                .variant_visitor,
            out);
  return out;
}
