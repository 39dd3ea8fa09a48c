// Source-text notation for invisible groups, for the tests and fuzz targets.
#ifndef VORNA_TOOLS_INVISIBLE_GROUPS_H
#define VORNA_TOOLS_INVISIBLE_GROUPS_H

#include <utility>
#include <vector>

#include "syntax/token.h"

namespace tools {

// Appends `tokens` to `out` with every `$( ... )` turned into an invisible
// group with the parentheses' spans, as a macro's fragments arrive (`$()` is
// an empty one), so that inputs written as source can hold such groups.
inline void append_with_invisible_groups(syntax::TokenSlice tokens,
                                         syntax::TokenStream& out) {
  for (auto it = tokens.begin(); it != tokens.end(); ++it) {
    syntax::TokenTree tree = *it;
    auto next = it;
    ++next;
    syntax::Delimiter delimiter = syntax::Delimiter::None;
    if (tree.is_punct('$') && next != tokens.end() &&
        (*next).is_group(syntax::Delimiter::Parenthesis)) {
      it = next;
      tree = *it;
    } else if (tree.is_group()) {
      delimiter = tree.delimiter();
    } else {
      out.push(tree);
      continue;
    }
    uint32_t group = out.open_group(delimiter, tree.span(), tree.span_open(),
                                    tree.span_close());
    append_with_invisible_groups(tree.stream(), out);
    out.close_group(group);
  }
}

// `tokens` with every `$( ... )` turned into an invisible group.
inline syntax::TokenStream with_invisible_groups(
    const syntax::TokenStream& tokens) {
  syntax::TokenStream out;
  append_with_invisible_groups(tokens, out);
  return out;
}

}  // namespace tools

#endif  // VORNA_TOOLS_INVISIBLE_GROUPS_H
