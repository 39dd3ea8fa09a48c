// The guarded call of a core entry: decode, run, encode, and turn every
// failure into an internal-error output, so nothing escapes to the compiler.
#ifndef VORNA_BRIDGE_ENTRY_H
#define VORNA_BRIDGE_ENTRY_H

#include <cstdint>
#include <span>

#include "bridge/codec.h"
#include "syntax/token.h"

namespace bridge {

// A core entry: the item's tokens to the generated tokens. May throw.
using EntryFn = syntax::TokenStream (*)(const syntax::TokenStream& input);

// The entry for a VORNA_ENTRY_* value, or null for an unknown value.
EntryFn entry_for(uint32_t entry);

// Decodes `input`, runs `entry` on it and writes the encoded tokens to `out`
// (replacing its contents). An input nested deeper than the bridge allows is
// answered with the compile error "nesting too deep" at the first group past
// the limit, without running `entry`. A syntax::Error that escapes the entry
// becomes its compile-error tokens; syntax::InternalError becomes an internal
// error with its message; std::bad_alloc "internal error: out of memory";
// another std::exception "internal error: " + what(); anything else a fixed
// message. Leaves `out` empty only when not even the error could be
// allocated.
void run_entry(EntryFn entry, std::span<const uint8_t> input,
               Bytes& out) noexcept;

}  // namespace bridge

#endif  // VORNA_BRIDGE_ENTRY_H
