// Placeholder until the identifier generator lands.
#include "de/de.h"
#include "syntax/error.h"
namespace de::identifier {
fragment::Fragment deserialize_custom(const Parameters&, const std::vector<internals::ast::Variant>&, const internals::attr::Container&) {
  throw syntax::InternalError("internal error: identifier enums are not built yet");
}
}  // namespace de::identifier
