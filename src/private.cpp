#include "private.h"

namespace private_ {

namespace {

// The name of the runtime library's private module.
constexpr std::string_view kName = "__private229";

}  // namespace

syntax::Ident ident() { return syntax::Ident::make(kName); }

void to_tokens(const Private& /*marker*/, syntax::TokenStream& out) {
  out.push_ident(kName);
}

}  // namespace private_
