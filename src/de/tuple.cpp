// Placeholder until the tuple generator lands.
#include "de/de.h"
#include "syntax/error.h"
namespace de::tuple {
fragment::Fragment deserialize(const Parameters&, const std::vector<internals::ast::Field>&, const internals::attr::Container&, TupleMode) {
  throw syntax::InternalError("internal error: tuple structs are not built yet");
}
}  // namespace de::tuple
