#include "find_items.h"

#include <array>
#include <string_view>

namespace tools {
namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::TokenKind;
using syntax::TokenStream;
using syntax::TokenTree;
using Trees = std::vector<TokenTree>;

// Identifiers that are keywords wherever they stand: one of them before a `!`
// is an operand's negation (`if !(a)`), never a macro invocation.
bool is_strict_keyword(const TokenTree& tree) {
  static constexpr std::array<std::string_view, 38> kKeywords = {
      "as",     "async",  "await", "break",  "const",  "continue", "crate",
      "dyn",    "else",   "enum",  "extern", "false",  "fn",       "for",
      "if",     "impl",   "in",    "let",    "loop",   "match",    "mod",
      "move",   "mut",    "pub",   "ref",    "return", "self",     "Self",
      "static", "struct", "super", "trait",  "true",   "type",     "unsafe",
      "use",    "where",  "while"};
  if (!tree.is_ident() || tree.raw()) return false;
  for (std::string_view keyword : kKeywords) {
    if (tree.text() == keyword) return true;
  }
  return false;
}

// True when `trees[i]` exists and is the punctuation character `ch`.
bool punct_at(const Trees& trees, size_t i, size_t end, char ch) {
  return i < end && trees[i].is_punct(ch);
}

// The index after the attribute at `i` (`#[...]` or `#![...]`), or `i` when
// none starts there.
size_t skip_attribute(const Trees& trees, size_t i, size_t end) {
  if (!punct_at(trees, i, end, '#')) return i;
  size_t next = i + 1;
  if (punct_at(trees, next, end, '!')) ++next;
  if (next < end && trees[next].is_group(Delimiter::Bracket)) return next + 1;
  return i;
}

// The index after the outer attributes starting at `i`.
size_t skip_outer_attributes(const Trees& trees, size_t i, size_t end) {
  while (punct_at(trees, i, end, '#') && i + 1 < end &&
         trees[i + 1].is_group(Delimiter::Bracket)) {
    i += 2;
  }
  return i;
}

// The index after the visibility starting at `i` (`pub`, `pub(crate)`,
// `pub(in path)`), or `i` when there is none.
size_t skip_visibility(const Trees& trees, size_t i, size_t end) {
  if (i >= end || !trees[i].is_ident("pub")) return i;
  if (i + 1 < end && trees[i + 1].is_group(Delimiter::Parenthesis)) {
    return i + 2;
  }
  return i + 1;
}

// The index after the macro invocation or `macro_rules!` definition starting
// at `i` (`path!(...)`, `name! { ... }`, `macro_rules! name { ... }`), or `i`
// when none starts there.
size_t skip_macro(const Trees& trees, size_t i, size_t end) {
  if (i + 2 >= end || !trees[i].is_ident() || is_strict_keyword(trees[i]) ||
      !trees[i + 1].is_punct('!')) {
    return i;
  }
  // `a != b` joins the `!` to the `=`; an invocation's `!` stands alone.
  if (trees[i + 1].spacing() == Spacing::Joint) return i;
  size_t body = i + 2;
  if (trees[i].is_ident("macro_rules") && trees[body].is_ident()) ++body;
  if (body < end && trees[body].is_group() &&
      trees[body].delimiter() != Delimiter::None) {
    return body + 1;
  }
  return i;
}

// The kind of item whose keyword is `trees[i]`, when a name follows it.
// `union` is a keyword only before an identifier; so the rule is the same for
// all three.
bool item_keyword(const Trees& trees, size_t i, size_t end, ItemKind& kind) {
  if (i + 1 >= end || !trees[i + 1].is_ident()) return false;
  TokenTree word = trees[i];
  if (word.is_ident("struct")) {
    kind = ItemKind::Struct;
  } else if (word.is_ident("enum")) {
    kind = ItemKind::Enum;
  } else if (word.is_ident("union")) {
    kind = ItemKind::Union;
  } else {
    return false;
  }
  return true;
}

// The index after the item whose generics start at `i`: after the first
// brace group or `;` outside the generics' angle brackets (a const
// parameter's default `{ N }` and a where clause's `Trait<{ N }>` are inside
// them), or `end` when neither comes.
size_t item_end(const Trees& trees, size_t i, size_t end) {
  size_t angle_depth = 0;
  for (; i < end; ++i) {
    TokenTree tree = trees[i];
    if (tree.is_punct('<')) {
      ++angle_depth;
      continue;
    }
    if (tree.is_punct('>')) {
      // The `>` of `->` in `Fn() -> T` closes nothing.
      bool arrow = i > 0 && trees[i - 1].is_punct('-') &&
                   trees[i - 1].spacing() == Spacing::Joint;
      if (!arrow && angle_depth > 0) --angle_depth;
      continue;
    }
    if (angle_depth > 0) continue;
    if (tree.is_group(Delimiter::Brace) || tree.is_punct(';')) return i + 1;
  }
  return end;
}

// Collects the items of one token sequence and of every group in it.
class Finder {
 public:
  explicit Finder(std::vector<FoundItem>& out) : out_(out) {}

  // Scans `trees[begin, end)`.
  void scan(const Trees& trees, size_t begin, size_t end) {
    size_t i = begin;
    while (i < end) {
      size_t after_attrs = skip_outer_attributes(trees, i, end);
      size_t keyword = skip_visibility(trees, after_attrs, end);
      ItemKind kind = ItemKind::Struct;
      if (item_keyword(trees, keyword, end, kind)) {
        i = take_item(trees, i, keyword, kind, end);
        continue;
      }
      // Attributes that belong to something else are skipped whole.
      if (after_attrs > i) {
        i = after_attrs;
        continue;
      }
      size_t next = skip_attribute(trees, i, end);
      if (next == i) next = skip_macro(trees, i, end);
      if (next > i) {
        i = next;
        continue;
      }
      scan_group(trees[i]);
      ++i;
    }
  }

 private:
  // Records the item spanning `trees[start, ...)` whose keyword is at
  // `keyword`, scans its own groups, and returns the index after it.
  size_t take_item(const Trees& trees, size_t start, size_t keyword,
                   ItemKind kind, size_t end) {
    size_t name = keyword + 1;
    size_t after = item_end(trees, name + 1, end);
    FoundItem item;
    item.kind = kind;
    item.name = trees[name].ident_text();
    item.start = trees[start].first_span();
    for (size_t k = start; k < after; ++k) item.tokens.push(trees[k]);
    out_.push_back(std::move(item));
    // Blocks in the item (a discriminant, an array length) may hold items.
    scan(trees, name + 1, after);
    return after;
  }

  // Scans the contents of `tree` when it is a group.
  void scan_group(const TokenTree& tree) {
    if (!tree.is_group()) return;
    Trees inner = trees_of(tree.stream());
    scan(inner, 0, inner.size());
  }

  // Where found items go.
  std::vector<FoundItem>& out_;
};

}  // namespace

const char* item_kind_name(ItemKind kind) {
  switch (kind) {
    case ItemKind::Struct:
      return "struct";
    case ItemKind::Enum:
      return "enum";
    case ItemKind::Union:
      return "union";
  }
  return "struct";
}

std::vector<FoundItem> find_items(const TokenStream& source) {
  std::vector<FoundItem> items;
  Finder finder(items);
  Trees trees = trees_of(source);
  finder.scan(trees, 0, trees.size());
  return items;
}

std::vector<TokenTree> trees_of(syntax::TokenSlice slice) {
  std::vector<TokenTree> trees;
  for (TokenTree tree : slice) trees.push_back(tree);
  return trees;
}

size_t count_tokens(syntax::TokenSlice tokens) {
  size_t count = 0;
  for (TokenTree tree : tokens) {
    if (tree.kind() != TokenKind::Group) {
      ++count;
      continue;
    }
    if (tree.delimiter() != Delimiter::None) count += 2;
    count += count_tokens(tree.stream());
  }
  return count;
}

}  // namespace tools
