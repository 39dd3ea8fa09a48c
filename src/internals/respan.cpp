/*
 * Respans a copy in place, so the caller's stream keeps its own spans.
 */
#include "internals/respan.h"

namespace internals::respan {

syntax::TokenStream respan(const syntax::TokenStream& stream,
                           syntax::Span span) {
  syntax::TokenStream copy = stream;
  syntax::respan(copy, span);
  return copy;
}

}  // namespace internals::respan
