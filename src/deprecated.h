// The lint allowance `#[allow(deprecated)]` that a generated implementation
// carries when the item or one of its variants is deprecated, or already
// allows deprecated items.
#ifndef VORNA_DEPRECATED_H
#define VORNA_DEPRECATED_H


#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace deprecated {

// `#[allow(deprecated)]` at the call site when `should_allow_deprecated`
// holds for `input`; an empty stream otherwise.
syntax::TokenStream allow_deprecated(const syntax::DeriveInput& input);

// True when the item's attributes, or for an enum one variant's attributes,
// pass `contains_deprecated`. Fields are not looked at.
bool should_allow_deprecated(const syntax::DeriveInput& input);

// True when one attribute is `deprecated` (in any form) or a list
// `allow(...)` naming `deprecated` among the paths read before the first
// item that is not a bare path.
bool contains_deprecated(const syntax::List<syntax::Attribute>& attrs);

}  // namespace deprecated

#endif  // VORNA_DEPRECATED_H
