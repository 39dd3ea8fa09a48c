#include "field_i.h"

#include <string>

namespace de {

syntax::Ident field_i(size_t i) {
  return syntax::Ident::make("__field" + std::to_string(i));
}

}  // namespace de
