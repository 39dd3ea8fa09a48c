/*
 * Matches paths and identifiers against attribute keywords. The path form checks the shape first,
 * then leaves the segment's name to the identifier form, so `a::rename` fails on its segment
 * count.
 */
#include "internals/symbol.h"

namespace internals::symbol {

bool operator==(const syntax::Path& path, Symbol symbol) {
  if (path.leading_colon || path.segments.size() != 1) return false;
  const syntax::PathSegment& segment = path.segments[0];
  if (segment.arguments.kind() != syntax::PathArguments::Kind::None) {
    return false;
  }
  return segment.ident == symbol;
}

bool operator==(const syntax::Ident& ident, Symbol symbol) {
  return !ident.raw && ident.text == symbol.text;
}

}  // namespace internals::symbol
