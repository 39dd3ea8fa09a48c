// Removal of the invisible groups that macro expansion puts around an
// interpolated type, so that a type's shape can be compared as written.
#ifndef VORNA_INTERNALS_UNGROUP_H
#define VORNA_INTERNALS_UNGROUP_H

#include "syntax/ast.h"

namespace internals {

// The type inside any number of invisible groups; `ty` itself when it is not
// such a group. Parentheses and every other wrapper are kept.
const syntax::Type& ungroup(const syntax::Type& ty);

}  // namespace internals

#endif  // VORNA_INTERNALS_UNGROUP_H
