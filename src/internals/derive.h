// Which derive a request runs; handed to the model builder and the checks.
#ifndef VORNA_INTERNALS_DERIVE_H
#define VORNA_INTERNALS_DERIVE_H

#include <cstdint>

namespace internals {

// The derive being expanded.
enum class Derive : uint8_t {
  // `#[derive(Serialize)]`.
  Serialize,
  // `#[derive(Deserialize)]`.
  Deserialize,
};

}  // namespace internals

#endif  // VORNA_INTERNALS_DERIVE_H
