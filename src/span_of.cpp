/*
 * Picks the span of a declaration's first token by testing its parts in written order, and prints
 * a node to tokens where no single part is known to come first.
 */
#include "span_of.h"


#include "internals/ast.h"

namespace span_of {

namespace {

// The span of the first token of `node`, or the call site when it prints
// nothing.
template <typename Node>
syntax::Span first_token_span(const Node& node) {
  syntax::TokenStream tokens;
  to_tokens(node, tokens);
  if (tokens.empty()) return syntax::Span::call_site();
  return tokens.at(0).first_span();
}

}  // namespace

syntax::Span field(const internals::ast::Field& field) {
  const syntax::Field& syntax = field.syntax;
  if (!syntax.attrs.empty()) return syntax.attrs.front().pound.span();
  // An inherited visibility has neither of the next two forms, so the search moves on to the name.
  if (const syntax::Ident* pub = syntax.vis.pub_token()) return pub->span;
  if (const syntax::VisRestricted* restricted = syntax.vis.restricted()) {
    return restricted->pub_token.span;
  }
  if (syntax.ident) return syntax.ident->span;
  return first_token_span(syntax.ty);
}

syntax::Span variant(const internals::ast::Variant& variant) {
  if (!variant.syntax.attrs.empty()) {
    return variant.syntax.attrs.front().pound.span();
  }
  // Printing covers all forms at once: an inherited visibility yields no tokens and falls through
  // to the name, unless an invisible group surrounds it.
  syntax::TokenStream vis;
  to_tokens(variant.syntax.vis, vis);
  if (!vis.empty()) return vis.at(0).first_span();
  return variant.syntax.ident.span;
}

syntax::Span expr_path(const syntax::ExprPath& path) {
  return first_token_span(path);
}

}  // namespace span_of
