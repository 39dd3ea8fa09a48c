// Fuzz target: raw bytes as an input buffer of the bridge, the way a broken
// or hostile shim could send them. The first byte picks the entry (one of
// the VORNA_ENTRY_* values, or an unknown one); the rest is the buffer.
// Whatever the bytes, the guarded entry answers without a crash or a
// sanitizer report; and unless the buffer holds identifiers or literals no
// compiler makes (texts that do not lex as that one token):
//   - the answer is a well-formed buffer;
//   - a buffer the decoder refuses is answered with the malformed-buffer
//     internal error, never by reading out of bounds;
//   - echo gives back the decoded stream unchanged, or for a stream nested
//     past the limit the "nesting too deep" error at the first group too deep.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "bridge/abi.h"
#include "checks.h"

namespace {

// The entry byte past every VORNA_ENTRY_* value.
constexpr uint32_t kUnknownEntry = 4;

// True when every identifier and literal of `stream` is one the compiler
// could hand over: its text lexes as exactly that one token (or it is
// `$crate`). The encoding itself allows any UTF-8 text.
bool compiler_shaped(syntax::TokenSlice stream) {
  for (syntax::TokenTree tree : stream) {
    if (tree.is_group()) {
      if (!compiler_shaped(tree.stream())) return false;
      continue;
    }
    if (tree.is_punct()) continue;
    if (tree.is_ident("$crate")) continue;
    std::string text =
        tree.is_ident() ? tree.ident_text() : std::string(tree.text());
    syntax::TokenStream lexed;
    if (syntax::lex(text, syntax::Span{}, lexed) || lexed.size() != 1) {
      return false;
    }
    syntax::TokenTree token = lexed.at(0);
    if (token.kind() != tree.kind() || token.text() != tree.text() ||
        token.raw() != tree.raw()) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t entry = data[0] % (kUnknownEntry + 1);
  std::span<const uint8_t> buffer(data + 1, size - 1);
  std::string shown(reinterpret_cast<const char*>(data), size);

  bridge::Input input;
  bool decoded = true;
  try {
    input = bridge::decode_input(buffer);
  } catch (const syntax::InternalError&) {
    decoded = false;
  }

  bridge::Bytes out;
  bridge::run_entry(bridge::entry_for(entry), buffer, out);
  if (out.empty()) fuzz::fail("the entry gave no answer", shown);
  // Tokens no compiler makes may come back in any form; only running them
  // must be safe.
  if (decoded && !compiler_shaped(input.tokens)) return 0;
  bridge::Output answer;
  try {
    answer = bridge::decode_output(std::span<const uint8_t>(out),
                                   decoded ? input.span_count : 1);
  } catch (const syntax::InternalError& error) {
    fuzz::fail(std::string("malformed answer: ") + error.message(), shown);
  }

  if (entry == kUnknownEntry) {
    if (answer.message != "internal error: unknown derive entry") {
      fuzz::fail("an unknown entry ran", shown);
    }
    return 0;
  }
  if (!decoded) {
    if (!answer.is_internal_error ||
        !answer.message.starts_with(
            "internal error: malformed token buffer: ")) {
      fuzz::fail("a malformed buffer was not refused", shown);
    }
    return 0;
  }
  if (entry != VORNA_ENTRY_ECHO) return 0;
  if (answer.is_internal_error) {
    fuzz::fail("echo failed: " + answer.message, shown);
  }
  if (input.too_deep) {
    syntax::TokenStream expected =
        syntax::Error(*input.too_deep, "nesting too deep").to_compile_error();
    if (!(answer.tokens == expected)) {
      fuzz::fail("a stream too deep is not answered at its group", shown);
    }
  } else if (!(answer.tokens == input.tokens)) {
    fuzz::fail("echo changed the stream", shown);
  }
  return 0;
}
