#include "syntax/printer.h"

#include <vector>

namespace syntax {
namespace {

// The opening and closing text of a delimiter (empty for an invisible one).
const char* open_text(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis:
      return "(";
    case Delimiter::Brace:
      return "{";
    case Delimiter::Bracket:
      return "[";
    case Delimiter::None:
      break;
  }
  return "";
}

const char* close_text(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis:
      return ")";
    case Delimiter::Brace:
      return "}";
    case Delimiter::Bracket:
      return "]";
    case Delimiter::None:
      break;
  }
  return "";
}

// One level of an iterative walk: the trees of one stream still to visit.
// Walking with an explicit stack keeps deep nesting off the call stack.
struct Frame {
  // The next tree to visit.
  const TokenTree* next;
  // One past the last tree.
  const TokenTree* end;
  // The group owning the trees, or null at the top.
  const TokenTree* group;
};

// The frame visiting the trees of `stream`, inside `group`.
Frame frame_of(const TokenStream& stream, const TokenTree* group) {
  const TokenTree* begin = stream.trees().data();
  return Frame{begin, begin + stream.size(), group};
}

// Writes the readable form, tracking whether a space is due before the next
// token.
class SourcePrinter {
 public:
  // Writes the trees of `top`.
  void print(Frame top) {
    std::vector<Frame> stack;
    stack.push_back(top);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next == frame.end) {
        const TokenTree* group = frame.group;
        stack.pop_back();
        if (group != nullptr) close(*group);
        continue;
      }
      const TokenTree& tree = *frame.next++;
      if (tree.is_group()) {
        open(tree);
        stack.push_back(frame_of(tree.stream, &tree));
        continue;
      }
      leaf(tree);
    }
  }

  // The text written so far.
  std::string take() { return std::move(out_); }

 private:
  // Writes a token's text after the space that is due.
  void word(std::string_view text) {
    if (space_due_) out_.push_back(' ');
    out_.append(text);
  }

  void leaf(const TokenTree& tree) {
    if (tree.is_ident() && tree.raw) {
      word("r#");
      out_.append(tree.text);
    } else {
      word(tree.text);
    }
    space_due_ = !(tree.is_punct() && tree.spacing == Spacing::Joint);
  }

  void open(const TokenTree& group) {
    if (group.delimiter == Delimiter::None) return;
    word(open_text(group.delimiter));
    // An empty group prints as `()`.
    space_due_ = !group.stream.empty();
  }

  void close(const TokenTree& group) {
    if (group.delimiter == Delimiter::None) return;
    if (group.stream.empty()) space_due_ = false;
    word(close_text(group.delimiter));
    space_due_ = true;
  }

  // The text so far.
  std::string out_;
  // Whether the next token is preceded by a space.
  bool space_due_ = false;
};

// Appends the compact form of `tokens`.
void append_compact(const TokenStream& tokens, std::string& out) {
  std::vector<Frame> stack;
  stack.push_back(frame_of(tokens, nullptr));
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.end) {
      if (frame.group != nullptr) out += close_text(frame.group->delimiter);
      stack.pop_back();
      continue;
    }
    const TokenTree& tree = *frame.next++;
    if (tree.is_group()) {
      out += open_text(tree.delimiter);
      stack.push_back(frame_of(tree.stream, &tree));
      continue;
    }
    if (tree.is_ident() && tree.raw) out += "r#";
    out += tree.text;
  }
}

// Appends ` @id` for a span when spans are shown.
void append_span(std::string& out, Span span, bool with_spans) {
  if (!with_spans) return;
  out += "@";
  out += std::to_string(span.id);
}

}  // namespace

std::string to_source(const TokenStream& tokens) {
  SourcePrinter printer;
  printer.print(frame_of(tokens, nullptr));
  return printer.take();
}

std::string to_source(const TokenTree& tree) {
  SourcePrinter printer;
  printer.print(Frame{&tree, &tree + 1, nullptr});
  return printer.take();
}

std::string to_compact(const TokenStream& tokens) {
  std::string out;
  append_compact(tokens, out);
  return out;
}

std::string dump(const TokenStream& tokens, bool with_spans) {
  std::string out;
  std::vector<Frame> stack;
  stack.push_back(frame_of(tokens, nullptr));
  const auto separate = [&out]() {
    if (!out.empty()) out.push_back(' ');
  };
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.end) {
      const TokenTree* group = frame.group;
      stack.pop_back();
      if (group == nullptr) continue;
      separate();
      out += group->delimiter == Delimiter::None ? ")"
                                                 : close_text(group->delimiter);
      append_span(out, group->span_close, with_spans);
      continue;
    }
    const TokenTree& tree = *frame.next++;
    separate();
    switch (tree.kind) {
      case TokenKind::Group:
        out += tree.delimiter == Delimiter::None ? "None("
                                                 : open_text(tree.delimiter);
        append_span(out, tree.span_open, with_spans);
        if (with_spans && !(tree.span == tree.span_open)) {
          out += " whole";
          append_span(out, tree.span, with_spans);
        }
        stack.push_back(frame_of(tree.stream, &tree));
        continue;
      case TokenKind::Ident:
        out += "Ident(";
        out += tree.ident_text();
        out += ")";
        break;
      case TokenKind::Punct:
        out += "Punct(";
        out += tree.text;
        out += tree.spacing == Spacing::Joint ? ", Joint)" : ")";
        break;
      case TokenKind::Literal:
        out += "Literal(";
        out += tree.text;
        out += ")";
        break;
    }
    append_span(out, tree.span, with_spans);
  }
  return out;
}

}  // namespace syntax
