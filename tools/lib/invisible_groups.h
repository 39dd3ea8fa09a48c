// Source-text notation for invisible groups, for the tests and fuzz targets.
#ifndef VORNA_TOOLS_INVISIBLE_GROUPS_H
#define VORNA_TOOLS_INVISIBLE_GROUPS_H

#include <utility>
#include <vector>

#include "syntax/token.h"

namespace tools {

// `tokens` with every `$( ... )` turned into an invisible group with the
// parentheses' spans, as a macro's fragments arrive (`$()` is an empty one),
// so that inputs written as source can hold such groups.
inline syntax::TokenStream with_invisible_groups(
    const syntax::TokenStream& tokens) {
  syntax::TokenStream out;
  const std::vector<syntax::TokenTree>& trees = tokens.trees();
  for (size_t i = 0; i < trees.size(); ++i) {
    syntax::TokenTree tree = trees[i];
    if (tree.is_punct('$') && i + 1 < trees.size() &&
        trees[i + 1].is_group(syntax::Delimiter::Parenthesis)) {
      tree = trees[++i];
      tree.delimiter = syntax::Delimiter::None;
    }
    if (tree.is_group()) tree.stream = with_invisible_groups(tree.stream);
    out.push(std::move(tree));
  }
  return out;
}

}  // namespace tools

#endif  // VORNA_TOOLS_INVISIBLE_GROUPS_H
