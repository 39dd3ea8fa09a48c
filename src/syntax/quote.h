// Quasi-quotation: generated code written as Rust token text with holes.
//
// A template is Rust source text, lexed once, in which
//   #name        interpolates the argument `name`: any value with a
//                `to_tokens(const T&, TokenStream&)` found by ADL, or a
//                `Opt` of one (nothing when empty);
//   #( ... )*    repeats the enclosed tokens once per element of the list
//                arguments (`List`s) used inside;
//   #( ... ),*   the same with a separator between the repetitions: any one
//                token, or one multi-character operator such as `=>`;
//   ##           is one literal `#`.
// Any other `#` (as in `#[inline]` or `#![doc = ""]`) is a literal `#`.
//
// A repetition iterates every list argument used anywhere inside it, all of
// which must have the same length; inside, each such argument stands for its
// current element. Arguments that are not lists are repeated unchanged.
// Repetitions nest: a list of lists is iterated by two nested repetitions.
//
// A template that cannot be expanded (a malformed repetition, an argument
// that the template does not name or names but is not given, lists of
// different lengths) is a bug in the derive: it throws `InternalError`.
//
// Usage, with the parsed template cached next to the call:
//   VORNA_QUOTE(out, R"(impl #impl_generics _vorna::Serialize for #ident {})",
//               {"impl_generics", generics}, {"ident", ident});
#ifndef VORNA_SYNTAX_QUOTE_H
#define VORNA_SYNTAX_QUOTE_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/punctuated.h"
#include "syntax/token.h"

namespace syntax {

namespace quote_detail {

struct ValueOps;

// A type-erased reference to one argument value, or to one element of a list.
struct ValueRef {
  // The referenced value.
  const void* value = nullptr;
  // How to print or iterate it.
  const ValueOps* ops = nullptr;
  // A token stream the caller handed over by `std::move`: its tokens may be
  // moved into the output instead of copied.
  TokenStream* movable = nullptr;
};

// What a template can do with a value of one type.
struct ValueOps {
  // 0 for a value that prints itself; 1 + the element's depth for a list.
  int depth;
  // Depth 0: appends the value's tokens.
  void (*print)(const void* value, TokenStream& out);
  // Depth > 0: the number of elements.
  size_t (*size)(const void* value);
  // Depth > 0: one element.
  ValueRef (*at)(const void* value, size_t index);
};

// The operations for a value that prints itself.
template <typename T>
struct Traits {
  static void print(const void* value, TokenStream& out) {
    to_tokens(*static_cast<const T*>(value), out);
  }
  static constexpr ValueOps ops{0, &print, nullptr, nullptr};
};

// An optional value prints its content, or nothing.
template <typename T>
struct Traits<Opt<T>> {
  static_assert(Traits<T>::ops.depth == 0,
                "an optional list cannot be interpolated");
  static void print(const void* value, TokenStream& out) {
    const auto& optional = *static_cast<const Opt<T>*>(value);
    if (optional.has_value()) Traits<T>::print(&*optional, out);
  }
  static constexpr ValueOps ops{0, &print, nullptr, nullptr};
};

// A list is a list that repetitions iterate.
template <typename T>
struct Traits<List<T>> {
  static size_t size(const void* value) {
    return static_cast<const List<T>*>(value)->size();
  }
  static ValueRef at(const void* value, size_t index) {
    const auto& list = *static_cast<const List<T>*>(value);
    return ValueRef{&list[index], &Traits<T>::ops};
  }
  static constexpr ValueOps ops{Traits<T>::ops.depth + 1, nullptr, &size,
                                &at};
};

}  // namespace quote_detail

// One named argument of a template expansion: `{"name", value}`. It refers to
// the value without copying it, so it lives only as long as the call. A token
// stream given as an rvalue (`{"body", std::move(body)}`) is moved into the
// output when the template prints it once, outside any repetition.
class Arg {
 public:
  template <typename T>
  Arg(std::string_view name, const T& value)
      : name_(name), value_{&value, &quote_detail::Traits<T>::ops} {}
  Arg(std::string_view name, TokenStream&& value)
      : name_(name),
        value_{&value, &quote_detail::Traits<TokenStream>::ops, &value} {}

  // The name used after `#` in the template.
  std::string_view name() const { return name_; }
  // The referenced value.
  quote_detail::ValueRef value() const { return value_; }

 private:
  // The name used after `#` in the template.
  std::string_view name_;
  // The referenced value.
  quote_detail::ValueRef value_;
};

// A parsed template; immutable once built, so one instance may be shared by
// every thread.
class Template {
 public:
  // Lexes and parses `text`; throws `InternalError` when it is malformed.
  explicit Template(std::string_view text);

  // Appends the expansion to `out`; template tokens get the call-site span.
  void expand(TokenStream& out, std::initializer_list<Arg> args) const;
  // Appends the expansion to `out` with every template token at `span`;
  // interpolated values keep their own spans.
  void expand(TokenStream& out, Span span,
              std::initializer_list<Arg> args) const;

  // One element of a parsed template.
  struct Node {
    // What the node is.
    enum class Kind : uint8_t { Token, Group, Var, Repeat };
    // What the node is.
    Kind kind = Kind::Token;
    // Token: the entry of the token (never a group) in the lexed template.
    // Group: the entry of the group, for its delimiter and spans.
    uint32_t entry = 0;
    // Var: index into the template's argument names.
    uint32_t var = 0;
    // Group: its content. Repeat: the repeated tokens.
    List<Node> children;
    // Repeat: the entries of the separator tokens (possibly none).
    List<uint32_t> separator;
    // Repeat: every argument used inside, sorted, without duplicates.
    List<uint32_t> vars;
  };

 private:
  // Expands `nodes` into `out` with the arguments bound in `env`.
  void expand_nodes(const List<Node>& nodes,
                    List<quote_detail::ValueRef>& env,
                    const Span* span, TokenStream& out) const;
  // Expands one repetition.
  void expand_repeat(const Node& node,
                     List<quote_detail::ValueRef>& env,
                     const Span* span, TokenStream& out) const;
  // Adds to `uses` the number of times each argument may be printed.
  static void count_uses(const List<Node>& nodes, bool repeated,
                         List<uint32_t>& uses);
  // Binds the arguments to the template's names, in name order.
  List<quote_detail::ValueRef> bind(
      std::initializer_list<Arg> args) const;
  // The start of the template text, for messages.
  std::string excerpt() const;

  // The template text as written.
  std::string text_;
  // The lexed template, whose entries the nodes name; the spacing of its
  // puncts is as they are output.
  TokenStream tokens_;
  // The argument names, in order of first use.
  List<std::string> names_;
  // Per name: printed exactly once, outside any repetition, so a movable
  // argument can be moved rather than copied.
  List<bool> printed_once_;
  // The top-level nodes.
  List<Node> nodes_;
};

// The template of one VORNA_QUOTE call site, parsed the first time the site
// runs. A plain constant-initialized object: no guard, no destructor, so a
// call site costs one load once its template exists. Threads that run a
// site first at the same time may each parse it; one result is kept.
class TemplateSlot {
 public:
  constexpr explicit TemplateSlot(const char* text) : text_(text) {}

  // The parsed template.
  const Template& get() const {
    const Template* parsed = __atomic_load_n(&parsed_, __ATOMIC_ACQUIRE);
    return parsed != nullptr ? *parsed : parse();
  }

 private:
  // Parses the template and publishes it (parsed once per process; never
  // freed, as it serves every later request).
  const Template& parse() const;

  // The template text.
  const char* text_;
  // The parsed template, once there is one.
  mutable const Template* parsed_ = nullptr;
};

// A string literal with an exact value, printed with every needed escape.
struct LitStr {
  // The value the literal stands for.
  std::string value;
  // The span of the literal token.
  Span span;
};
// Builds a string literal value.
LitStr lit_str(std::string_view value, Span span = Span::call_site());
// Appends the literal token.
void to_tokens(const LitStr& lit, TokenStream& out);

// The suffix of an integer literal.
enum class IntSuffix : uint8_t { None, U32, U64, Usize };

// An integer literal, unsuffixed or suffixed with its type.
struct LitInt {
  // The value.
  uint64_t value = 0;
  // The type suffix, if any.
  IntSuffix suffix = IntSuffix::None;
  // The span of the literal token.
  Span span;
};
// An unsuffixed integer literal (`3`), as in `self.3`.
LitInt lit_int(uint64_t value, Span span = Span::call_site());
// A `u32` literal (`3u32`), as a variant index.
LitInt lit_u32(uint32_t value, Span span = Span::call_site());
// A `u64` literal (`3u64`).
LitInt lit_u64(uint64_t value, Span span = Span::call_site());
// A `usize` literal (`3usize`), as a count.
LitInt lit_usize(uint64_t value, Span span = Span::call_site());
// Appends the literal token.
void to_tokens(const LitInt& lit, TokenStream& out);

struct Ident;  // syntax/ast.h

// One argument of `format_ident`: text, a number, or an identifier's name.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const char* text) : text_(text) {}
  FormatArg(const std::string& text) : text_(text) {}
  // An identifier contributes its name without `r#`.
  FormatArg(const Ident& ident);
  // An identifier token contributes its name without `r#`.
  FormatArg(TokenTree ident);
  FormatArg(unsigned long long number) : text_(std::to_string(number)) {}
  FormatArg(unsigned long number) : text_(std::to_string(number)) {}
  FormatArg(unsigned number) : text_(std::to_string(number)) {}
  FormatArg(long long number) : text_(std::to_string(number)) {}
  FormatArg(long number) : text_(std::to_string(number)) {}
  FormatArg(int number) : text_(std::to_string(number)) {}

  // The text that replaces one `{}`.
  std::string_view text() const { return text_; }

 private:
  // The text that replaces one `{}`.
  std::string text_;
};

// The identifier `format` with each `{}` replaced by the next argument, at
// the call site: `format_ident("__field{}", {3})` is `__field3`. Throws
// `InternalError` when placeholders and arguments do not match or the result
// is not an identifier. (The result type is in syntax/ast.h.)
Ident format_ident(std::string_view format,
                   std::initializer_list<FormatArg> args = {});
// The same at a given span.
Ident format_ident(Span span, std::string_view format,
                   std::initializer_list<FormatArg> args = {});

}  // namespace syntax

// Appends the expansion of the template `text` (a string literal) to `out`,
// with the template tokens at the call-site span. The template is parsed the
// first time the line runs (see TemplateSlot). The remaining arguments are
// `{"name", value}` pairs.
#define VORNA_QUOTE(out, text, ...)                                    \
  do {                                                                 \
    static constinit ::syntax::TemplateSlot vorna_quote_template_{text}; \
    vorna_quote_template_.get().expand((out), {__VA_ARGS__});          \
  } while (false)

// The same with every template token at `span`.
#define VORNA_QUOTE_SPANNED(out, span, text, ...)                      \
  do {                                                                 \
    static constinit ::syntax::TemplateSlot vorna_quote_template_{text}; \
    vorna_quote_template_.get().expand((out), (span), {__VA_ARGS__});  \
  } while (false)

#endif  // VORNA_SYNTAX_QUOTE_H
