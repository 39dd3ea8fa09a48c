// The identifiers that generated code gives to fields and variants by
// position: `__field0`, `__field1`, ...; used by both generators (it keeps
// the name it has in the Deserialize generator, which gave it first).
#ifndef VORNA_FIELD_I_H
#define VORNA_FIELD_I_H

#include <cstddef>

#include "syntax/ast.h"

namespace de {

// The identifier `__field` followed by `i` in decimal, at the call site.
syntax::Ident field_i(size_t i);

}  // namespace de

#endif  // VORNA_FIELD_I_H
