/*
 * Converts between slices and trees; a tree's slice spans `width()` entries, so a group brings its
 * content along.
 */
#include "support/trees.h"

std::vector<syntax::TokenTree> trees_of(syntax::TokenSlice slice) {
  std::vector<syntax::TokenTree> out;
  for (syntax::TokenTree tree : slice) out.push_back(tree);
  return out;
}

syntax::TokenSlice slice_of(syntax::TokenTree tree) {
  if (!tree) return syntax::TokenSlice();
  return syntax::TokenSlice(tree.owner(), tree.index(),
                            tree.index() + tree.token().width());
}
