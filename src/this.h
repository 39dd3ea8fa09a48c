// The paths by which generated code names the target type: the item itself,
// or for a `remote` derive the type that the item mirrors.
#ifndef VORNA_THIS_H
#define VORNA_THIS_H

#include "syntax/ast.h"

namespace internals::ast {
struct Container;
}  // namespace internals::ast

namespace this_ {

// The target type's path for type positions: the `remote` path with no `::`
// before any `<`, or the item's identifier.
syntax::Path this_type(const internals::ast::Container& cont);

// The target type's path for expression positions: the `remote` path with
// `::` before every `<`, or the item's identifier.
syntax::Path this_value(const internals::ast::Container& cont);

}  // namespace this_

#endif  // VORNA_THIS_H
