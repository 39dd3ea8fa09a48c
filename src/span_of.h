// The spans that generated code borrows from the user's source, so that a
// type error in a generated call points at the field, variant or attribute
// value it was made for.
#ifndef VORNA_SPAN_OF_H
#define VORNA_SPAN_OF_H

#include "syntax/ast.h"
#include "syntax/token.h"

namespace internals::ast {
struct Field;
struct Variant;
}  // namespace internals::ast

namespace span_of {

// The span of a field's declaration: its first token (an attribute, the
// visibility, the name, or the type of an unnamed field).
syntax::Span field(const internals::ast::Field& field);

// The span of a variant's declaration: its first token.
syntax::Span variant(const internals::ast::Variant& variant);

// The span of a path's first token: for a path read from an attribute's
// string, the string's span.
syntax::Span expr_path(const syntax::ExprPath& path);

}  // namespace span_of

#endif  // VORNA_SPAN_OF_H
