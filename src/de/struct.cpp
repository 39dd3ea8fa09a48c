// Placeholder until the struct generator lands.
#include "de/de.h"
#include "syntax/error.h"
namespace de::struct_ {
fragment::Fragment deserialize(const Parameters&, const std::vector<internals::ast::Field>&, const internals::attr::Container&, StructMode) {
  throw syntax::InternalError("internal error: structs are not built yet");
}
}  // namespace de::struct_
