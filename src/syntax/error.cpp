#include "syntax/error.h"


#include "syntax/literal.h"

namespace syntax {

namespace {

// The span of the first token of `tree`: a group's open delimiter, or for an
// invisible group (which has no delimiter tokens) its first inner token.
Span first_token_span(TokenTree tree) {
  while (tree.is_group(Delimiter::None)) {
    TokenSlice inner = tree.stream();
    if (inner.empty()) return tree.span();
    tree = inner.front();
  }
  return tree.first_span();
}

// The span of the last token of `tree`, as `first_token_span` from the end.
Span last_token_span(TokenTree tree) {
  while (tree.is_group(Delimiter::None)) {
    TokenSlice inner = tree.stream();
    if (inner.empty()) return tree.span();
    tree = inner.back();
  }
  return tree.last_span();
}

}  // namespace

Error::Error(Span span, std::string message)
    : messages_{ErrorMessage{span, span, std::move(message)}} {}

Error::Error(Span start, Span end, std::string message)
    : messages_{ErrorMessage{start, end, std::move(message)}} {}

Error Error::spanning(TokenSlice tokens, std::string message) {
  if (tokens.empty()) return Error(Span::call_site(), std::move(message));
  return Error(first_token_span(tokens.front()),
               last_token_span(tokens.back()), std::move(message));
}

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

void Error::combine(Error other) {
  if (messages_.empty()) {
    messages_ = std::move(other.messages_);
    return;
  }
  // One by one: the list grows geometrically over a loop of combines.
  for (ErrorMessage& message : other.messages_) {
    messages_.push_back(std::move(message));
  }
}

TokenStream Error::to_compile_error() const {
  TokenStream out;
  for (const ErrorMessage& message : messages_) {
    // `::core::compile_error!` at the start span ...
    out.push_op("::", message.start);
    out.push_ident("core", message.start);
    out.push_op("::", message.start);
    out.push_ident("compile_error", message.start);
    out.push_punct('!', Spacing::Alone, message.start);
    // ... and `{ "message" }` at the end span, so the compiler underlines
    // the whole range.
    uint32_t group = out.open_group(Delimiter::Brace, message.end);
    out.push_literal(string_literal(message.message), message.end);
    out.close_group(group);
  }
  return out;
}

}  // namespace syntax
