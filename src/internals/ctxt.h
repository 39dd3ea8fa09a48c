// The error context of one derive request: every user error met while the
// input is read, checked and generated for is recorded here, so that one
// build reports all of them at once.
#ifndef VORNA_INTERNALS_CTXT_H
#define VORNA_INTERNALS_CTXT_H

#include <string>
#include <utility>

#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/token.h"

namespace internals::ctxt {

// Collects the errors of one request in recording order. Everything that
// records holds a shared reference (or a plain pointer) to the one context,
// so recording goes through a const interface. Neither copyable nor movable:
// holders keep its address.
class Ctxt {
 public:
  // A context with an empty error list.
  Ctxt() : errors_(syntax::List<syntax::Error>()) {}
  Ctxt(const Ctxt&) = delete;
  Ctxt& operator=(const Ctxt&) = delete;
  // Never reports anything: an unchecked context is found by
  // `ensure_checked`, not here.
  ~Ctxt() = default;

  // Records `message` covering the first to the last token that `obj` prints
  // (the call site when it prints nothing).
  template <typename Obj>
  void error_spanned_by(const Obj& obj, std::string message) const {
    syntax::TokenStream tokens;
    to_tokens(obj, tokens);
    record_error(syntax::Error::spanning(tokens, std::move(message)));
  }

  // Records an error that is already built, with all its messages.
  void record_error(syntax::Error error) const;

  // Ends the context: nothing when no error was recorded, otherwise one error
  // holding every recorded message in recording order. Recording or checking
  // again afterwards is an internal error.
  [[nodiscard]] syntax::Opt<syntax::Error> check();

  // True once `check` has run.
  bool checked() const { return !errors_.has_value(); }

  // The end-of-request check of an ordinary path: throws
  // `syntax::InternalError("forgot to check for errors")` when `check` never
  // ran. Not called while another internal error unwinds the request, since
  // that error is the one to report.
  void ensure_checked() const;

 private:
  // The recorded errors; present from creation until `check` takes them.
  mutable syntax::Opt<syntax::List<syntax::Error>> errors_;
};

}  // namespace internals::ctxt

#endif  // VORNA_INTERNALS_CTXT_H
