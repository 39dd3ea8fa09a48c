// Code fragments: generated code that is either one expression or the
// statements of a block, and the views that splice a fragment into an
// expression position, a statement position or a match arm.
#ifndef VORNA_FRAGMENT_H
#define VORNA_FRAGMENT_H

#include <cstdint>
#include <utility>

#include "syntax/token.h"

namespace fragment {

// A piece of generated code that owns its tokens.
struct Fragment {
  // What the tokens form.
  enum class Kind : uint8_t {
    // Exactly one expression.
    Expr,
    // The statements of a block, optionally ending in an expression, without
    // the enclosing braces.
    Block,
  };

  // What the tokens form.
  Kind kind = Kind::Expr;
  // The generated tokens.
  syntax::TokenStream tokens;

  // A fragment holding one expression.
  static Fragment expr(syntax::TokenStream tokens) {
    return Fragment{Kind::Expr, std::move(tokens)};
  }
  // A fragment holding the statements of a block.
  static Fragment block(syntax::TokenStream tokens) {
    return Fragment{Kind::Block, std::move(tokens)};
  }
};

// Prints a fragment where an expression is required: a block in braces.
struct Expr {
  // The fragment printed.
  Fragment fragment;
};

// Prints a fragment as the body of a function or block that supplies its
// own braces: the tokens as they are.
struct Stmts {
  // The fragment printed.
  Fragment fragment;
};

// Prints a fragment as the body of a match arm: an expression followed by
// `,`, or a block in braces.
struct Match {
  // The fragment printed.
  Fragment fragment;
};

// What `Stmts` prints, moved out of the fragment instead of copied: its
// tokens as they are.
inline syntax::TokenStream into_stmts(Fragment&& fragment) {
  return std::move(fragment.tokens);
}

// What `Expr` prints, moved out of the fragment instead of copied: an
// expression as it is, a block in braces.
syntax::TokenStream into_expr(Fragment&& fragment);

// An expression as it is; a block as `{ ... }`.
void to_tokens(const Expr& view, syntax::TokenStream& out);
// The tokens as they are, whatever the kind.
void to_tokens(const Stmts& view, syntax::TokenStream& out);
// An expression followed by `,`; a block as `{ ... }` with no comma.
void to_tokens(const Match& view, syntax::TokenStream& out);

}  // namespace fragment

#endif  // VORNA_FRAGMENT_H
