// Fuzz target: source text through the lexer, the parser and both derives
// (`$( ... )` in the text stands for an invisible group). Any input may be
// refused, but none may crash, and the properties of checks.h must hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::check_source(
      std::string_view(reinterpret_cast<const char*>(data), size),
      /*twice=*/false);
  return 0;
}
