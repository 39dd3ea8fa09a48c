#include "internals/ctxt.h"

namespace internals::ctxt {

void Ctxt::record_error(syntax::Error error) const {
  if (!errors_) {
    throw syntax::InternalError(
        "internal error: error recorded after the error context was checked");
  }
  errors_->push_back(std::move(error));
}

syntax::Opt<syntax::Error> Ctxt::check() {
  if (!errors_) {
    throw syntax::InternalError(
        "internal error: error context checked twice");
  }
  syntax::List<syntax::Error> errors = std::move(*errors_);
  errors_.reset();
  if (errors.empty()) return {};
  syntax::Error combined = std::move(errors.front());
  for (size_t i = 1; i < errors.size(); ++i) {
    combined.combine(std::move(errors[i]));
  }
  return combined;
}

void Ctxt::ensure_checked() const {
  if (errors_) throw syntax::InternalError("forgot to check for errors");
}

}  // namespace internals::ctxt
