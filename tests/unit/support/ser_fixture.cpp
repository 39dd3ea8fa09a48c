/*
 * Runs the Serialize generator on item text and reduces both its output and the expected Rust text
 * to one spacing-neutral form. `ser_model` followed by `ser_body_tokens` covers a single body;
 * `ser_expand` covers the complete expansion, which `items_in_const` and `impl_header` then cut
 * down to the part of interest. The span helpers find a generated token and read back the source
 * it came from.
 */
#include "support/ser_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "fragment.h"
#include "support/trees.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"
#include "syntax/printer.h"

namespace {

// Makes every punctuation character of `stream` Alone, recursively.
void make_alone(syntax::TokenStream& stream) {
  // Walks the flat entry list instead of the trees, which reaches the content of groups without
  // recursion.
  for (uint32_t i = 0; i < stream.entry_count(); ++i) {
    syntax::Token& token = stream.entry_mut(i);
    if (token.kind == syntax::TokenKind::Punct) {
      token.spacing = syntax::Spacing::Alone;
    }
  }
}

// The `nth` token of `kind` with `text`, depth first; null when absent.
syntax::TokenTree find_token(syntax::TokenSlice tokens, syntax::TokenKind kind,
                             std::string_view text, size_t& nth) {
  // `nth` is a reference shared by the recursive calls, so matches inside groups count too. With
  // `nth` 1 on `a (a) a`, the first `a` lowers it to 0 and the one in the parentheses is returned.
  for (syntax::TokenTree tree : tokens) {
    if (tree.kind() == kind && tree.text() == text) {
      if (nth == 0) return tree;
      --nth;
    }
    if (tree.is_group()) {
      if (syntax::TokenTree found =
              find_token(tree.stream(), kind, text, nth)) {
        return found;
      }
    }
  }
  return syntax::TokenTree();
}

}  // namespace

// The stream is taken by value, so respacing it leaves the caller's tokens unchanged.
std::string ser_token_text(syntax::TokenStream stream) {
  make_alone(stream);
  return syntax::to_source(stream);
}

syntax::TokenStream ser_token_stream_of(std::string_view rust) {
  syntax::TokenStream stream;
  std::optional<syntax::LexError> error =
      syntax::lex(rust, syntax::Span::call_site(), stream);
  EXPECT_FALSE(error.has_value()) << "cannot lex Rust text: " << rust;
  return stream;
}

std::string ser_token_text(std::string_view rust) {
  return ser_token_text(ser_token_stream_of(rust));
}

SerModel ser_model(std::string text) {
  SerModel out;
  out.model = build_model(std::move(text));
  for (const ReportedError& error : out.model->errors) {
    ADD_FAILURE() << "unexpected error \"" << error.message << "\" at `"
                  << error.covered << "` in:\n" << out.model->source.text;
  }
  // Without a container or after an error the parameters stay null, which `ser_body_tokens`
  // reports as a failure.
  if (out.model->container && out.model->errors.empty()) {
    out.params = std::make_unique<ser::Parameters>(
        ser::Parameters::new_(*out.model->container));
  }
  return out;
}

syntax::TokenStream ser_body_tokens(const SerModel& model) {
  syntax::TokenStream out;
  if (!model.params) {
    ADD_FAILURE() << "no parameters for:\n" << model.model->source.text;
    return out;
  }
  to_tokens(fragment::Stmts{ser::serialize_body(model.cont(), *model.params)},
            out);
  return out;
}

SerExpansion ser_expand(std::string text) {
  SerExpansion out;
  out.source = lex_source(std::move(text));
  syntax::DeriveInput input = parse_item(out.source);
  ser::Expansion expansion = ser::expand_derive_serialize(input);
  if (const syntax::Error* error = expansion.error.get()) {
    out.errors = reported(out.source, *error);
  } else {
    out.tokens = std::move(expansion.tokens);
  }
  return out;
}

std::string ident_span_text(const LexedSource& source,
                            const syntax::TokenStream& tokens,
                            std::string_view ident, size_t nth) {
  // `nth` is this function's own copy, so the countdown in `find_token` is not seen by the caller.
  syntax::TokenTree found =
      find_token(tokens, syntax::TokenKind::Ident, ident, nth);
  return found ? source.covered(found.span()) : "<missing>";
}

std::string literal_span_text(const LexedSource& source,
                              const syntax::TokenStream& tokens,
                              std::string_view literal, size_t nth) {
  syntax::TokenTree found =
      find_token(tokens, syntax::TokenKind::Literal, literal, nth);
  return found ? source.covered(found.span()) : "<missing>";
}

syntax::TokenStream items_in_const(const syntax::TokenStream& expansion) {
  syntax::TokenStream items;
  if (expansion.empty()) return items;
  syntax::TokenTree body;
  // The loop does not stop at a match, so the last top-level brace group is taken as the body.
  for (syntax::TokenTree tree : expansion) {
    if (tree.is_group(syntax::Delimiter::Brace)) body = tree;
  }
  if (!body) {
    ADD_FAILURE() << "no constant body in " << syntax::to_source(expansion);
    return items;
  }
  // Testing before counting drops the second semicolon itself: in `use a; m!(); impl X {}` it
  // arrives while the count is 1, and copying starts at `impl`. Semicolons nested in groups are
  // not seen, as the walk stays on the top level.
  int semicolons = 0;
  for (syntax::TokenTree tree : body.stream()) {
    if (semicolons >= 2) items.push(tree);
    if (tree.is_punct(';')) ++semicolons;
  }
  return items;
}

syntax::TokenStream impl_header(const syntax::TokenStream& expansion) {
  syntax::TokenStream items = items_in_const(expansion);
  syntax::TokenStream header;
  std::vector<syntax::TokenTree> trees = trees_of(items);
  // Drops the last tree, the body group. Writing `i + 1 < size` instead of `i < size - 1` avoids
  // unsigned wraparound when there are no items.
  for (size_t i = 0; i + 1 < trees.size(); ++i) header.push(trees[i]);
  return header;
}
