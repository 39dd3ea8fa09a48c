/*
 * Wording shared by single- and multi-valued holders when a keyword repeats.
 */
#include "internals/attr/holders.h"

namespace internals::attr {

std::string duplicate_message(symbol::Symbol name) {
  return "duplicate vorna attribute `" + name.to_string() + "`";
}

}  // namespace internals::attr
