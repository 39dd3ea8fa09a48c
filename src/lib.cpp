#include "lib.h"

namespace vorna {

// Generates nothing until the Serialize generator exists.
syntax::TokenStream derive_serialize(const syntax::TokenStream&) { return {}; }

// Generates nothing until the Deserialize generator exists.
syntax::TokenStream derive_deserialize(const syntax::TokenStream&) {
  return {};
}

}  // namespace vorna
