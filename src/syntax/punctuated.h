// Punctuation tokens of the syntax tree and the separated list that
// remembers its separators, with the printers of the containers.
#ifndef VORNA_SYNTAX_PUNCTUATED_H
#define VORNA_SYNTAX_PUNCTUATED_H

#include <cstddef>
#include <string_view>

#include "syntax/containers.h"
#include "syntax/token.h"

namespace syntax {

// A punctuation token of one or more characters (`:`, `::`, `->`, `...`),
// keeping the span of each character and the spacing of the last one, so it
// prints back exactly as it was read.
struct Punct {
  // The operator's characters, one to three, then NUL.
  char op[4] = {};
  // The span of each character (unused entries stay call site).
  Span spans[3] = {};
  // Spacing of the last character (all others are Joint).
  Spacing spacing = Spacing::Alone;

  // An operator with every character at `span`.
  static Punct make(std::string_view op, Span span = Span::call_site());
  // The operator's text.
  std::string_view text() const { return std::string_view(op); }
  // Appends one character at `span` (a fourth one is dropped).
  void push(char ch, Span span);
  // The span of the first character.
  Span span() const { return spans[0]; }
  // The span of the last character.
  Span last_span() const {
    size_t n = text().size();
    return n == 0 ? spans[0] : spans[n - 1];
  }
};

// Prints the characters of the operator.
void to_tokens(const Punct& punct, TokenStream& out);

// Prints the boxed node.
template <typename T>
void to_tokens(const Box<T>& box, TokenStream& out) {
  to_tokens(*box, out);
}

// Prints the node when present, nothing otherwise.
template <typename T>
void to_tokens(const Opt<T>& value, TokenStream& out) {
  if (value) to_tokens(*value, out);
}

// Separator kinds of punctuated lists; each names its operator text.
struct Comma {
  static constexpr std::string_view kOp = ",";
};
struct Plus {
  static constexpr std::string_view kOp = "+";
};
struct PathSep {
  static constexpr std::string_view kOp = "::";
};

// A list of values separated by `Sep`, remembering every separator token
// and whether the list ends with one (a trailing separator). Value i is
// followed by separator i when i < separators().size().
template <typename T, typename Sep>
class Punctuated {
 public:
  // Number of values.
  size_t size() const { return values_.size(); }
  // True when there is no value.
  bool empty() const { return values_.empty(); }

  T& operator[](size_t i) { return values_[i]; }
  const T& operator[](size_t i) const { return values_[i]; }
  T* begin() { return values_.begin(); }
  T* end() { return values_.end(); }
  const T* begin() const { return values_.begin(); }
  const T* end() const { return values_.end(); }
  // The last value; the list must not be empty.
  T& back() { return values_.back(); }
  const T& back() const { return values_.back(); }
  // The first value; the list must not be empty.
  T& front() { return values_.front(); }
  const T& front() const { return values_.front(); }

  // The values in order.
  const List<T>& values() const { return values_; }
  List<T>& values_mut() { return values_; }
  // The separators in order.
  const List<Punct>& separators() const { return seps_; }
  List<Punct>& separators_mut() { return seps_; }
  // The separator written after value i, or null.
  const Punct* separator_after(size_t i) const {
    return i < seps_.size() ? &seps_[i] : nullptr;
  }

  // True when the list is non-empty and ends with a separator.
  bool trailing_separator() const {
    return !values_.empty() && seps_.size() == values_.size();
  }
  // True when a value may be pushed directly (empty, or trailing separator).
  bool empty_or_trailing() const { return seps_.size() == values_.size(); }

  // Appends a value, first adding a separator at the call site when the last
  // value has none. A trailing separator that now precedes the new value is
  // reused, made Alone (it was Joint only if punctuation followed it).
  void push(T value) {
    if (!empty_or_trailing()) {
      seps_.push_back(Punct::make(Sep::kOp));
    } else if (!seps_.empty()) {
      seps_.back().spacing = Spacing::Alone;
    }
    values_.push_back(std::move(value));
  }
  // Appends a value directly; only valid when empty_or_trailing().
  void push_value(T value) { values_.push_back(std::move(value)); }
  // Appends a separator after the last value; only valid when it has none.
  void push_separator(Punct sep) { seps_.push_back(std::move(sep)); }
  // Inserts a value at `index`, followed by a call-site separator when
  // another value comes after it.
  void insert(size_t index, T value) {
    if (index >= values_.size()) {
      push(std::move(value));
      return;
    }
    values_.insert(values_.begin() + index, std::move(value));
    seps_.insert(seps_.begin() + index, Punct::make(Sep::kOp));
  }
  // Removes every value and separator.
  void clear() {
    values_.clear();
    seps_.clear();
  }

 private:
  // The values in order.
  List<T> values_;
  // The separators; seps_.size() is values_.size() or one less.
  List<Punct> seps_;
};

// Prints the values with their separators.
template <typename T, typename Sep>
void to_tokens(const Punctuated<T, Sep>& list, TokenStream& out) {
  for (size_t i = 0; i < list.size(); ++i) {
    to_tokens(list[i], out);
    if (const Punct* sep = list.separator_after(i)) to_tokens(*sep, out);
  }
}

}  // namespace syntax

#endif  // VORNA_SYNTAX_PUNCTUATED_H
