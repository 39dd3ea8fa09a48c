/*
 * Copies the `remote` path, or makes one from the item's identifier, then walks the copy's
 * segments to drop or add the `::` before each `<`.
 */
#include "this.h"

#include "internals/ast.h"
#include "syntax/edit.h"

namespace this_ {

syntax::Path this_type(const internals::ast::Container& cont) {
  const syntax::Path* remote = cont.attrs.remote();
  if (remote == nullptr) return syntax::path_from_ident(cont.ident);
  syntax::Path path = *remote;
  for (syntax::PathSegment& segment : path.segments) {
    if (syntax::AngleBracketedArgs* args = segment.arguments.angle()) {
      // `a::B::<T>` becomes `a::B<T>`; a segment without angle arguments is left as it is.
      args->colon2.reset();
    }
  }
  return path;
}

syntax::Path this_value(const internals::ast::Container& cont) {
  const syntax::Path* remote = cont.attrs.remote();
  if (remote == nullptr) return syntax::path_from_ident(cont.ident);
  syntax::Path path = *remote;
  for (syntax::PathSegment& segment : path.segments) {
    syntax::AngleBracketedArgs* args = segment.arguments.angle();
    if (args == nullptr || args->colon2) continue;
    // `B<T>` becomes `B::<T>`, the new `::` at the span of its `<`.
    args->colon2 = syntax::Punct::make("::", args->lt.span());
  }
  return path;
}

}  // namespace this_
