// The anonymous constant that wraps everything a derive request generates
// and imports the runtime library under the alias `_vorna`.
#ifndef VORNA_DUMMY_H
#define VORNA_DUMMY_H

#include "syntax/ast.h"
#include "syntax/token.h"

namespace dummy {

// Wraps `code` in `const _: () = { ... };` whose body first imports the
// runtime library as `_vorna` (from `vorna_path` when given, the `crate`
// attribute's path; else the crate `vorna`) and invokes its check macro.
syntax::TokenStream wrap_in_const(const syntax::Path* vorna_path,
                                  syntax::TokenStream code);

}  // namespace dummy

#endif  // VORNA_DUMMY_H
