// The holders that collect the settings of one container, variant or field
// while its `vorna` attributes are walked. A holder keeps its value, the
// tokens of the item that set it (later decisions report errors there) and
// reports a keyword given twice. Each holder is finished once, into the plain
// value the attribute set stores.
#ifndef VORNA_INTERNALS_ATTR_HOLDERS_H
#define VORNA_INTERNALS_ATTR_HOLDERS_H

#include <string>
#include <utility>

#include "internals/ctxt.h"
#include "internals/symbol.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::attr {

// The message of a keyword that is given twice.
std::string duplicate_message(symbol::Symbol name);

// A single-valued holder: the first setting wins, later ones are reported.
template <typename T>
class Attr {
 public:
  // An empty holder for keyword `name`, recording into `cx`.
  static Attr none(const ctxt::Ctxt& cx, symbol::Symbol name) {
    return Attr(cx, name);
  }

  // Stores `value` and the tokens of `obj`; when already filled, records
  // "duplicate vorna attribute `{}`" at `obj` and drops `value`.
  template <typename Obj>
  void set(const Obj& obj, T value) {
    syntax::TokenStream tokens;
    to_tokens(obj, tokens);
    if (value_) {
      cx_->record_error(
          syntax::Error::spanning(tokens, duplicate_message(name_)));
      return;
    }
    tokens_ = std::move(tokens);
    value_ = std::move(value);
  }

  // `set` for a present value; nothing at all for an absent one.
  template <typename Obj>
  void set_opt(const Obj& obj, syntax::Opt<T> value) {
    if (value) set(obj, std::move(*value));
  }

  // Stores `value` when empty, keeping the (empty) tokens; silently drops it
  // when filled.
  void set_if_none(T value) {
    if (!value_) value_ = std::move(value);
  }

  // Whether a value is stored; does not finish the holder.
  bool is_set() const { return value_.has_value(); }

  // Finishes the holder: its value, if any.
  syntax::Opt<T> get() && { return std::move(value_); }

  // Finishes the holder: its value with the tokens of the item that set it.
  syntax::Opt<std::pair<syntax::TokenStream, T>> get_with_tokens() && {
    if (!value_) return {};
    return std::pair<syntax::TokenStream, T>(std::move(tokens_),
                                             std::move(*value_));
  }

 private:
  Attr(const ctxt::Ctxt& cx, symbol::Symbol name) : cx_(&cx), name_(name) {}

  // The request's error context; not owned.
  const ctxt::Ctxt* cx_;
  // The keyword collected here; names it in the duplicate message.
  symbol::Symbol name_;
  // Tokens of the item that set the value; empty until then.
  syntax::TokenStream tokens_;
  // The value, once set.
  syntax::Opt<T> value_;
};

// The value type of a flag holder: carries nothing.
struct Flag {};

// A flag holder: set by a bare keyword, reported when given twice.
class BoolAttr {
 public:
  // An unset flag for keyword `name`, recording into `cx`.
  static BoolAttr none(const ctxt::Ctxt& cx, symbol::Symbol name) {
    return BoolAttr(Attr<Flag>::none(cx, name));
  }

  // Sets the flag; a second setting is reported at `obj`.
  template <typename Obj>
  void set_true(const Obj& obj) {
    inner_.set(obj, Flag{});
  }

  // Whether the flag is set; does not finish the holder.
  bool get() const { return inner_.is_set(); }

  // Finishes the holder: the tokens of the keyword that first set the flag,
  // or nothing when unset.
  syntax::Opt<syntax::TokenStream> get_with_tokens() && {
    auto found = std::move(inner_).get_with_tokens();
    if (!found) return {};
    return std::move(found->first);
  }

 private:
  explicit BoolAttr(Attr<Flag> inner) : inner_(std::move(inner)) {}

  // The wrapped holder; the flag is set when its value is present.
  Attr<Flag> inner_;
};

// A multi-valued holder: keeps every value, and remembers the item of the
// second one for a later duplicate report.
template <typename T>
class VecAttr {
 public:
  // An empty holder for keyword `name`, recording into `cx`.
  static VecAttr none(const ctxt::Ctxt& cx, symbol::Symbol name) {
    return VecAttr(cx, name);
  }

  // Appends `value`; for the second value, keeps the tokens of `obj`.
  template <typename Obj>
  void insert(const Obj& obj, T value) {
    if (values_.size() == 1) {
      first_dup_tokens_ = syntax::TokenStream();
      to_tokens(obj, first_dup_tokens_);
    }
    values_.push_back(std::move(value));
  }

  // Finishes the holder: the one value; with several, records "duplicate
  // vorna attribute `{}`" at the second value's item and yields nothing.
  syntax::Opt<T> at_most_one() && {
    if (values_.size() > 1) {
      cx_->record_error(
          syntax::Error::spanning(first_dup_tokens_, duplicate_message(name_)));
      return {};
    }
    if (values_.empty()) return {};
    return std::move(values_.front());
  }

  // Finishes the holder: every value in insertion order, never reporting.
  syntax::List<T> get() && { return std::move(values_); }

 private:
  VecAttr(const ctxt::Ctxt& cx, symbol::Symbol name) : cx_(&cx), name_(name) {}

  // The request's error context; not owned.
  const ctxt::Ctxt* cx_;
  // The keyword collected here; names it in the duplicate message.
  symbol::Symbol name_;
  // Tokens of the item of the second value; empty until one arrives.
  syntax::TokenStream first_dup_tokens_;
  // Every value, in insertion order.
  syntax::List<T> values_;
};

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_HOLDERS_H
