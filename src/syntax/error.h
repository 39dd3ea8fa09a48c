// Errors: compile errors spanning source tokens, and internal errors.
#ifndef VORNA_SYNTAX_ERROR_H
#define VORNA_SYNTAX_ERROR_H

#include <exception>
#include <string>
#include <utility>

#include "syntax/containers.h"
#include "syntax/token.h"

namespace syntax {

// One message of a compile error, covering the tokens from `start` to `end`.
struct ErrorMessage {
  // Span of the first covered token.
  Span start;
  // Span of the last covered token.
  Span end;
  // The message text.
  std::string message;
};

// A compile error with one or more messages, in recording order. Parsing
// functions throw it; the expansion turns it into compile-error tokens.
class Error {
 public:
  // A message at one span.
  Error(Span span, std::string message);
  // A message covering `start` to `end`.
  Error(Span start, Span end, std::string message);
  // Copies, moves and destruction are compiled once, in error.cpp.
  Error(const Error& other);
  Error(Error&& other) noexcept;
  Error& operator=(const Error& other);
  Error& operator=(Error&& other) noexcept;
  ~Error();

  // A message covering the first to the last token of `tokens` (the call
  // site when `tokens` is empty).
  static Error spanning(TokenSlice tokens, std::string message);

  // A message covering the printed tokens of any node with a `to_tokens`.
  template <typename Node>
  static Error new_spanned(const Node& node, std::string message) {
    TokenStream tokens;
    to_tokens(node, tokens);
    return spanning(tokens, std::move(message));
  }

  // Appends the messages of `other` after this one's.
  void combine(Error other);

  // The messages in order.
  const List<ErrorMessage>& messages() const { return messages_; }

  // One `::core::compile_error! { "message" }` per message, in order: the
  // path and `!` at the start span, the braces and literal at the end span.
  TokenStream to_compile_error() const;

 private:
  // Never empty.
  List<ErrorMessage> messages_;
};

// The outcome of a derive's expansion: the generated tokens, or the error
// holding every recorded message (and then no tokens).
struct Expansion {
  // Generated tokens.
  Expansion(TokenStream generated) : tokens(std::move(generated)) {}  // NOLINT
  // A failed expansion.
  Expansion(Error failure) : error(std::move(failure)) {}  // NOLINT

  // The generated tokens, when there is no error.
  TokenStream tokens;
  // The error, when the expansion failed.
  Opt<Error> error;
};

// An error in the derive itself rather than in the user's code: ends the
// request, and the bridge reports its message as the derive's panic.
class InternalError : public std::exception {
 public:
  explicit InternalError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  // The message, as the compiler will show it.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace syntax

#endif  // VORNA_SYNTAX_ERROR_H
