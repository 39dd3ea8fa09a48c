// Placeholder until the enum generators land.
#include "de/enum.h"
#include "syntax/error.h"
namespace de::enum_ {
fragment::Fragment deserialize(const Parameters&, const std::vector<internals::ast::Variant>&, const internals::attr::Container&) {
  throw syntax::InternalError("internal error: enums are not built yet");
}
}  // namespace de::enum_
