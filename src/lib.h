// The two derive entries of the core: the item's tokens in, the generated
// implementation (or the compile errors) out.
#ifndef VORNA_LIB_H
#define VORNA_LIB_H

#include "syntax/token.h"

namespace vorna {

// The `Serialize` derive. Throws syntax::InternalError to end the request.
syntax::TokenStream derive_serialize(const syntax::TokenStream& input);

// The `Deserialize` derive. Throws syntax::InternalError to end the request.
syntax::TokenStream derive_deserialize(const syntax::TokenStream& input);

}  // namespace vorna

#endif  // VORNA_LIB_H
