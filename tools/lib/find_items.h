// The item finder of the command-line tools: every struct, enum and union
// item of a lexed source file, at any depth, ready to hand to a derive.
//
// Lives outside the core because only the tools need it: the compiler hands
// the derives one item at a time.
#ifndef VORNA_TOOLS_FIND_ITEMS_H
#define VORNA_TOOLS_FIND_ITEMS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "syntax/token.h"

namespace tools {

// The keyword that introduced a found item.
enum class ItemKind : uint8_t { Struct, Enum, Union };

// The keyword of a kind: "struct", "enum" or "union".
const char* item_kind_name(ItemKind kind);

// One item found in a source file.
struct FoundItem {
  // Which keyword introduced it.
  ItemKind kind = ItemKind::Struct;
  // Its identifier as written (with `r#` for a raw identifier).
  std::string name;
  // The span of its first token: its first outer attribute, its visibility
  // or its keyword.
  syntax::Span start;
  // Its tokens as a derive receives them: outer attributes, visibility,
  // keyword, name, generics, where clause, body and, for a tuple or unit
  // struct, the closing `;`.
  syntax::TokenStream tokens;
};

// Every struct, enum and union item of `source`, in the order of their first
// tokens. Items nested in modules, function bodies, blocks and the bodies of
// other items are found too; attributes and the input of macro invocations
// and `macro_rules!` definitions are skipped whole, since their tokens are not
// items. An item whose end is missing runs to the end of its token tree.
std::vector<FoundItem> find_items(const syntax::TokenStream& source);

// The number of tokens in `tokens`: identifiers, punctuation characters,
// literals and the two delimiters of each group (none for an invisible one).
size_t count_tokens(syntax::TokenSlice tokens);

// The trees of a slice in order, for walks that index them.
std::vector<syntax::TokenTree> trees_of(syntax::TokenSlice slice);

}  // namespace tools

#endif  // VORNA_TOOLS_FIND_ITEMS_H
