#include "readable.h"

#include "find_items.h"
#include "syntax/printer.h"

namespace tools {
namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::TokenStream;
using syntax::TokenTree;

// Spaces per level of braces.
constexpr size_t kIndentWidth = 4;
// The longest brace group printed on one line.
constexpr size_t kInlineWidth = 60;

// Builds the lines of one output text.
class Layout {
 public:
  // Lays out the trees of one brace level.
  void level(syntax::TokenSlice tokens, size_t depth) {
    const std::vector<TokenTree> trees = trees_of(tokens);
    bool after_close = false;
    // Open `<` of generics on this level: their commas do not break lines.
    size_t angle_depth = 0;
    for (size_t i = 0; i < trees.size(); ++i) {
      TokenTree tree = trees[i];
      if (after_close && !continues_close(tree)) flush();
      after_close = false;
      if (tree.is_group(Delimiter::Brace) && !fits_on_line(tree)) {
        piece("{", depth, /*joint=*/false);
        flush();
        level(tree.stream(), depth + 1);
        piece("}", depth, /*joint=*/false);
        after_close = true;
        continue;
      }
      piece(syntax::to_source(tree), depth,
            tree.is_punct() && tree.spacing() == Spacing::Joint);
      // The `>` of `->` and `=>` closes nothing.
      bool arrow = i > 0 &&
                   (trees[i - 1].is_punct('-') || trees[i - 1].is_punct('=')) &&
                   trees[i - 1].spacing() == Spacing::Joint;
      if (tree.is_punct('<')) {
        ++angle_depth;
      } else if (tree.is_punct('>') && !arrow && angle_depth > 0) {
        --angle_depth;
      }
      // Items, statements, fields and arms each get their own line, and so
      // does each outer or inner attribute.
      bool ends_attribute =
          tree.is_group(Delimiter::Bracket) && i > 0 &&
          (trees[i - 1].is_punct('#') ||
           (trees[i - 1].is_punct('!') && i > 1 && trees[i - 2].is_punct('#')));
      if (tree.is_punct(';') || ends_attribute ||
          (tree.is_punct(',') && angle_depth == 0)) {
        flush();
      }
    }
    flush();
  }

  // The finished text.
  std::string take() { return std::move(text_); }

 private:
  // True for a brace group short enough to stay inline: no statements, no
  // braces inside, and a short text (`{}`, `{ ref x }`, `{ "message" }`).
  static bool fits_on_line(const TokenTree& group) {
    for (TokenTree tree : group.stream()) {
      if (tree.is_punct(';') || tree.is_group(Delimiter::Brace)) return false;
    }
    return syntax::to_source(group).size() <= kInlineWidth;
  }

  // True for the trees that stay on the line of the `}` before them.
  static bool continues_close(const TokenTree& tree) {
    return tree.is_punct(';') || tree.is_punct(',') || tree.is_punct('.') ||
           tree.is_ident("else");
  }

  // Appends one piece of text to the current line, separated from the
  // previous piece by a space unless that one was Joint.
  void piece(const std::string& text, size_t depth, bool joint) {
    if (line_.empty()) {
      line_.assign(depth * kIndentWidth, ' ');
    } else if (!joined_) {
      line_ += ' ';
    }
    line_ += text;
    joined_ = joint;
  }

  // Ends the current line, if it holds anything.
  void flush() {
    if (line_.empty()) return;
    text_ += line_;
    text_ += '\n';
    line_.clear();
    joined_ = false;
  }

  // The text of the finished lines.
  std::string text_;
  // The line being built, with its indentation.
  std::string line_;
  // True when the last piece of `line_` was a Joint punctuation character.
  bool joined_ = false;
};

}  // namespace

std::string readable(const TokenStream& tokens) {
  Layout layout;
  layout.level(tokens, 0);
  return layout.take();
}

}  // namespace tools
