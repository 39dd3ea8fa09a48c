#include "bridge/abi.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "bridge/entry.h"
#include "lib.h"
#include "syntax/error.h"

namespace bridge {
namespace {

// The echo entry: the input, unchanged.
syntax::TokenStream echo(const syntax::TokenStream& input) { return input; }

// The input with every span set to the call site.
syntax::TokenStream echo_call_site(const syntax::TokenStream& input) {
  syntax::TokenStream output = input;
  syntax::respan(output, syntax::Span::call_site());
  return output;
}

// Replaces `out` with an internal error; leaves it empty if that fails too.
void internal_error(std::string_view message, Bytes& out) noexcept {
  try {
    out.clear();
    encode_internal_error(message, out);
  } catch (...) {
    out.clear();
  }
}

}  // namespace

EntryFn entry_for(uint32_t entry) {
  switch (entry) {
    case VORNA_ENTRY_SERIALIZE:
      return &vorna::derive_serialize;
    case VORNA_ENTRY_DESERIALIZE:
      return &vorna::derive_deserialize;
    case VORNA_ENTRY_ECHO:
      return &echo;
    case VORNA_ENTRY_ECHO_CALL_SITE:
      return &echo_call_site;
    default:
      return nullptr;
  }
}

void run_entry(EntryFn entry, std::span<const uint8_t> input,
               Bytes& out) noexcept {
  out.clear();
  if (entry == nullptr) {
    internal_error("internal error: unknown derive entry", out);
    return;
  }
  try {
    Input decoded = decode_input(input);
    if (decoded.too_deep) {
      // The user's code is too deep for every recursive walk of the core:
      // an error there, as the parser reports its own limit.
      syntax::Error error(*decoded.too_deep, "nesting too deep");
      encode_tokens(error.to_compile_error(), decoded.span_count, out);
      return;
    }
    try {
      syntax::TokenStream tokens = entry(decoded.tokens);
      encode_tokens(tokens, decoded.span_count, out);
    } catch (const syntax::Error& error) {
      // A parse error is the user's: it goes back as compile errors.
      out.clear();
      encode_tokens(error.to_compile_error(), decoded.span_count, out);
    }
  } catch (const syntax::InternalError& error) {
    internal_error(error.message(), out);
  } catch (const std::bad_alloc&) {
    internal_error("internal error: out of memory", out);
  } catch (const std::exception& error) {
    // Building the message may itself fail; internal_error never throws.
    try {
      std::string message = std::string("internal error: ") + error.what();
      internal_error(message, out);
    } catch (...) {
      internal_error("internal error: out of memory", out);
    }
  } catch (...) {
    internal_error("internal error: unknown exception in vorna_derive", out);
  }
}

}  // namespace bridge

extern "C" VornaBuffer vorna_expand(uint32_t entry, const uint8_t* input,
                                    size_t input_len) noexcept {
  VornaBuffer result{nullptr, 0, nullptr};
  auto* out = new (std::nothrow) bridge::Bytes();
  if (out == nullptr) return result;
  std::span<const uint8_t> bytes;
  if (input != nullptr) bytes = std::span<const uint8_t>(input, input_len);
  bridge::run_entry(bridge::entry_for(entry), bytes, *out);
  if (out->empty()) {
    delete out;
    return result;
  }
  result.data = out->data();
  result.len = out->size();
  result.owner = out;
  return result;
}

extern "C" void vorna_buffer_free(VornaBuffer buffer) noexcept {
  delete static_cast<bridge::Bytes*>(buffer.owner);
}
