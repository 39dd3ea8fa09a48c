/*
 * Follows nested groups by pointer, so the result refers into `ty` and must not outlive it.
 */
#include "internals/ungroup.h"

namespace internals {

const syntax::Type& ungroup(const syntax::Type& ty) {
  const syntax::Type* current = &ty;
  while (const syntax::TypeGroup* group = current->as<syntax::TypeGroup>()) {
    current = group->elem.get();
  }
  return *current;
}

}  // namespace internals
