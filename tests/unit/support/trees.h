// Test helpers over the token model: the trees of a slice as a vector, for
// tests that index them, and single trees compared as one-tree slices.
#ifndef VORNA_TESTS_SUPPORT_TREES_H
#define VORNA_TESTS_SUPPORT_TREES_H

#include <vector>

#include "syntax/token.h"

// The trees of `slice` in order (views into its stream).
std::vector<syntax::TokenTree> trees_of(syntax::TokenSlice slice);

// The one tree `tree` as a slice of its stream, its content included; the
// empty slice for the null tree.
syntax::TokenSlice slice_of(syntax::TokenTree tree);

#endif  // VORNA_TESTS_SUPPORT_TREES_H
