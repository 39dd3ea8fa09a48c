// The identifier of the runtime library's private module, which generated
// code reaches as `_vorna::__private229::...`.
#ifndef VORNA_PRIVATE_H
#define VORNA_PRIVATE_H

#include "syntax/ast.h"
#include "syntax/token.h"

namespace private_ {

// The identifier `__private229` at the call site; handed to the model
// builder for the runtime paths that field attributes build.
syntax::Ident ident();

// A stateless marker that prints as `__private229`; templates interpolate
// `Private{}` as `#private` in the middle of a runtime path.
struct Private {};

// Appends a new identifier `__private229` at the call site.
void to_tokens(const Private& marker, syntax::TokenStream& out);

}  // namespace private_

#endif  // VORNA_PRIVATE_H
