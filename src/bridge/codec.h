// The byte encoding of token streams between the shim and the core, as
// documented in bridge/abi.h. The core decodes inputs and encodes outputs; the
// other two directions serve tests and fuzzers, which play the shim's part.
#ifndef VORNA_BRIDGE_CODEC_H
#define VORNA_BRIDGE_CODEC_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/token.h"

namespace bridge {

// An encoded buffer.
using Bytes = std::vector<uint8_t>;

// A decoded input buffer.
struct Input {
  // The item the derive runs on.
  syntax::TokenStream tokens;
  // Size of the shim's span table: every valid span id is below it.
  uint32_t span_count = 1;
  // The open delimiter of the first group nested deeper than the bridge
  // allows; `tokens` then lacks the trees from that group down.
  std::optional<syntax::Span> too_deep;
};

// A decoded output buffer.
struct Output {
  // True for the internal-error status; `message` is then its message.
  bool is_internal_error = false;
  // The tokens of the tokens status.
  syntax::TokenStream tokens;
  // The message of the internal-error status.
  std::string message;
};

// Appends the input buffer for `tokens` to `out`, as the shim writes it: a
// group nested deeper than VORNA_MAX_DEPTH goes without its trees. Throws
// syntax::InternalError if the stream cannot be encoded otherwise (see
// `encode_tokens`).
void encode_input(const syntax::TokenStream& tokens, uint32_t span_count,
                  Bytes& out);

// Decodes an input buffer. Throws syntax::InternalError naming the fault and
// its byte offset when `bytes` is malformed; reads nothing out of bounds.
// Groups nested too deeply are not a fault: see `Input::too_deep`.
Input decode_input(std::span<const uint8_t> bytes);

// Appends the output buffer of the tokens status to `out`: runs of trees at
// the call site as text, the other trees one by one (see abi.h). Throws
// syntax::InternalError when a tree cannot cross to the compiler: a span id
// not below `span_count`, an empty identifier or literal, a punct that is not
// one of the compiler's punctuation characters, groups nested too deeply, or
// a length that does not fit the encoding.
void encode_tokens(const syntax::TokenStream& tokens, uint32_t span_count,
                   Bytes& out);

// Appends the output buffer of the internal-error status to `out`.
void encode_internal_error(std::string_view message, Bytes& out);

// Decodes an output buffer whose spans must be below `span_count`, lexing
// its text runs as the compiler would (their trees at the call site). Throws
// syntax::InternalError when `bytes` is malformed.
Output decode_output(std::span<const uint8_t> bytes, uint32_t span_count);

// True for the characters the compiler accepts as a punct.
bool is_punct_char(char ch);

}  // namespace bridge

#endif  // VORNA_BRIDGE_CODEC_H
