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

// One level of an iterative walk: the entries of one stream or group still
// to visit. Walking with an explicit stack keeps deep nesting off the call
// stack.
struct Frame {
  // The next entry to visit.
  uint32_t next;
  // One past the last entry.
  uint32_t end;
  // The group owning the entries, or null at the top.
  const Token* group;
};

// The frame visiting the content of the group entry `index` of `stream`.
Frame frame_of_group(const TokenStream& stream, uint32_t index) {
  const Token& group = stream.entry(index);
  return Frame{index + 1, index + 1 + group.size, &group};
}

// Writes the readable form, tracking whether a space is due before the next
// token.
class SourcePrinter {
 public:
  explicit SourcePrinter(const TokenStream& stream) : stream_(stream) {}

  // Writes the trees of `top`.
  void print(Frame top) {
    std::vector<Frame> stack;
    stack.push_back(top);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next == frame.end) {
        const Token* group = frame.group;
        stack.pop_back();
        if (group != nullptr) close(*group);
        continue;
      }
      uint32_t index = frame.next;
      const Token& token = stream_.entry(index);
      frame.next += token.width();
      if (token.kind == TokenKind::Group) {
        open(token);
        stack.push_back(frame_of_group(stream_, index));
        continue;
      }
      leaf(token);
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

  void leaf(const Token& token) {
    if (token.kind == TokenKind::Ident && token.raw) {
      word("r#");
      out_.append(stream_.text_of(token));
    } else {
      word(stream_.text_of(token));
    }
    space_due_ = !(token.kind == TokenKind::Punct &&
                   token.spacing == Spacing::Joint);
  }

  void open(const Token& group) {
    if (group.delimiter == Delimiter::None) return;
    word(open_text(group.delimiter));
    // An empty group prints as `()`.
    space_due_ = group.size != 0;
  }

  void close(const Token& group) {
    if (group.delimiter == Delimiter::None) return;
    if (group.size == 0) space_due_ = false;
    word(close_text(group.delimiter));
    space_due_ = true;
  }

  // The stream printed.
  const TokenStream& stream_;
  // The text so far.
  std::string out_;
  // Whether the next token is preceded by a space.
  bool space_due_ = false;
};

// Appends ` @id` for a span when spans are shown.
void append_span(std::string& out, Span span, bool with_spans) {
  if (!with_spans) return;
  out += "@";
  out += std::to_string(span.id);
}

// The frame visiting a slice.
Frame frame_of(const TokenSlice& slice) {
  return Frame{slice.begin_entry(), slice.end_entry(), nullptr};
}

}  // namespace

std::string to_source(TokenSlice tokens) {
  if (tokens.empty()) return std::string();
  SourcePrinter printer(*tokens.owner());
  printer.print(frame_of(tokens));
  return printer.take();
}

std::string to_source(TokenTree tree) {
  SourcePrinter printer(tree.owner());
  printer.print(Frame{tree.index(), tree.index() + tree.token().width(),
                      nullptr});
  return printer.take();
}

std::string to_compact(TokenSlice tokens) {
  std::string out;
  if (tokens.empty()) return out;
  const TokenStream& stream = *tokens.owner();
  // The entries in order are the tokens in order: a group's closing text
  // goes after its last entry.
  std::vector<const Token*> open;
  std::vector<uint32_t> ends;
  for (uint32_t i = tokens.begin_entry(); i < tokens.end_entry(); ++i) {
    while (!ends.empty() && ends.back() == i) {
      out += close_text(open.back()->delimiter);
      open.pop_back();
      ends.pop_back();
    }
    const Token& token = stream.entry(i);
    if (token.kind == TokenKind::Group) {
      out += open_text(token.delimiter);
      open.push_back(&token);
      ends.push_back(i + 1 + token.size);
      continue;
    }
    if (token.kind == TokenKind::Ident && token.raw) out += "r#";
    out += stream.text_of(token);
  }
  while (!open.empty()) {
    out += close_text(open.back()->delimiter);
    open.pop_back();
  }
  return out;
}

std::string dump(TokenSlice tokens, bool with_spans) {
  std::string out;
  if (tokens.empty()) return out;
  const TokenStream& stream = *tokens.owner();
  std::vector<Frame> stack;
  stack.push_back(frame_of(tokens));
  const auto separate = [&out]() {
    if (!out.empty()) out.push_back(' ');
  };
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.end) {
      const Token* group = frame.group;
      stack.pop_back();
      if (group == nullptr) continue;
      separate();
      out += group->delimiter == Delimiter::None ? ")"
                                                 : close_text(group->delimiter);
      append_span(out, group->close, with_spans);
      continue;
    }
    uint32_t index = frame.next;
    const Token& token = stream.entry(index);
    frame.next += token.width();
    separate();
    switch (token.kind) {
      case TokenKind::Group:
        out += token.delimiter == Delimiter::None ? "None("
                                                  : open_text(token.delimiter);
        append_span(out, token.open, with_spans);
        if (with_spans && !(token.span == token.open)) {
          out += " whole";
          append_span(out, token.span, with_spans);
        }
        stack.push_back(frame_of_group(stream, index));
        continue;
      case TokenKind::Ident:
        out += "Ident(";
        if (token.raw) out += "r#";
        out += stream.text_of(token);
        out += ")";
        break;
      case TokenKind::Punct:
        out += "Punct(";
        out += stream.text_of(token);
        out += token.spacing == Spacing::Joint ? ", Joint)" : ")";
        break;
      case TokenKind::Literal:
        out += "Literal(";
        out += stream.text_of(token);
        out += ")";
        break;
    }
    append_span(out, token.span, with_spans);
  }
  return out;
}

}  // namespace syntax
