// Copies of token streams with every token at one span.
#ifndef VORNA_INTERNALS_RESPAN_H
#define VORNA_INTERNALS_RESPAN_H

#include "syntax/token.h"

namespace internals::respan {

// A copy of `stream` in which every token, and both delimiters of every
// group, carry `span`; spacing and texts are unchanged.
syntax::TokenStream respan(const syntax::TokenStream& stream,
                           syntax::Span span);

}  // namespace internals::respan

#endif  // VORNA_INTERNALS_RESPAN_H
