/*
 * Turns a fragment into tokens that fit the place where they are spliced. Block tokens are stored
 * without braces, so expression and match positions add them, while statement positions print the
 * tokens bare.
 */
#include "fragment.h"

#include <utility>

namespace fragment {

syntax::TokenStream into_expr(Fragment&& fragment) {
  if (fragment.kind == Fragment::Kind::Expr) return std::move(fragment.tokens);
  syntax::TokenStream out;
  out.push_group(syntax::Delimiter::Brace, std::move(fragment.tokens));
  return out;
}

namespace {

// Appends the fragment's tokens inside one brace group at the call site.
void print_braced(const Fragment& fragment, syntax::TokenStream& out) {
  out.push_group(syntax::Delimiter::Brace, fragment.tokens);
}

}  // namespace

void to_tokens(const Expr& view, syntax::TokenStream& out) {
  if (view.fragment.kind == Fragment::Kind::Block) {
    print_braced(view.fragment, out);
    return;
  }
  out.append(view.fragment.tokens);
}

void to_tokens(const Stmts& view, syntax::TokenStream& out) {
  out.append(view.fragment.tokens);
}

void to_tokens(const Match& view, syntax::TokenStream& out) {
  if (view.fragment.kind == Fragment::Kind::Block) {
    print_braced(view.fragment, out);
    return;
  }
  out.append(view.fragment.tokens);
  // A braced arm body needs no comma in Rust, but an expression must be separated from the next
  // arm.
  out.push_punct(',', syntax::Spacing::Alone);
}

}  // namespace fragment
