// The C interface between the Rust proc-macro shim and the C++ core, and the
// byte encoding of the token streams that cross it.
//
// The shim turns the compiler's token stream into an input buffer, calls
// `vorna_expand`, decodes the output buffer back into compiler tokens and
// hands the buffer back with `vorna_buffer_free`. Spans never cross: the shim
// keeps every span it meets in a table and sends only indices into it.
//
// Encoding
// --------
// Both buffers are flat byte strings. Integers are little-endian, unsigned,
// of the width named: u8, u32. A `str` is a u32 byte length followed by that
// many bytes of UTF-8 text, without a terminator. A `span` is a u32 index into
// the shim's span table; index 0 is always the call site (`Span::call_site()`).
//
//   input  := magic span_count stream
//   output := magic status payload
//   magic  := the four bytes 'V' 'R' 'N' 0x02 (the encoding's version)
//   span_count := u32, the number of entries in the span table; every span in
//                 the input and in the output is below it (and it is >= 1)
//   status := u8: 0 = tokens, payload is `str text` then a `stream` (the
//             generated code, or the compile errors); 1 = internal error,
//             payload is a `str`, the message the derive must panic with,
//             byte for byte
//   stream := u32 count, then `count` trees
//   tree   := u8 kind, then by kind:
//     0 group:   u8 delimiter (0 Parenthesis, 1 Brace, 2 Bracket,
//                3 None = invisible), span whole, span open, span close,
//                stream (the trees between the delimiters)
//     1 ident:   span, u8 raw (1 when written `r#name`, else 0),
//                str name (without `r#`)
//     2 punct:   span, u8 char (one of = < > ! ~ + - * / % ^ & | @ . , ; : # $
//                ? and '), u8 spacing (0 Alone, 1 Joint: the next token is a
//                punct that follows with no blank between)
//     3 literal: span, str text (the exact source text, with quotes, prefix
//                and suffix: `"a\n"`, `r#"x"#`, `b'c'`, `1_000u32`, `1e3f64`)
//     4 text:    nothing more; only in an output. It stands for the trees of
//                the next run of `text` (the first text entry in buffer order
//                for the first run, and so on; every run is used once).
//
// Text runs. Most generated tokens are at the call site, and building them
// one by one costs a call into the compiler each. So the output's `text` is
// Rust source, ` ( run ) ( run ) ...`: the shim lexes it with one
// `TokenStream::from_str` (whose tokens are at the call site), and each
// parenthesized group is a run: the trees its text entry stands for, in its
// place. The text is blank-separated so that it lexes back to exactly the
// trees written: a blank follows every token except a Joint punct, which the
// token it joins follows directly. A run only holds trees the text carries
// exactly: every span the call site, no invisible group, no `$crate`, no
// literal written with a leading `-`, and a Joint punct only before a punct
// it lexes back joined to (no comment start, no `##`) or, for `'`, before a
// plain identifier (a lifetime). Everything else crosses tree by tree. An
// empty `text` has no runs. The text of an input is always empty: inputs
// hold no text entries.
//
// Identifier and literal texts are never empty. A lifetime is a Joint `'`
// punct followed by an ident, as the compiler gives it. An identifier may be
// `$crate` (in items that a declarative macro made); the compiler has no way
// to build one, so the shim answers it with a `$crate` token of the input,
// preferably the one at the same span. Groups nest at most VORNA_MAX_DEPTH
// deep (a top-level group is at depth 1), which keeps every recursive walk of
// the core within its stack. An input may nest deeper: the core answers it
// with the compile error "nesting too deep" at the open delimiter of the
// first group (in buffer order) past the limit and looks no further into that
// group than checking its bytes, so the shim sends such a group without its
// trees. An output nested deeper is malformed. Nothing may follow the last
// byte of the grammar. Any buffer that breaks these rules is malformed: the
// core answers a malformed input with an internal error, never by reading
// out of bounds, and the shim panics on a malformed output.
//
// Ownership and threads: the input belongs to the caller and is only read
// during the call. The output belongs to the caller after the call, until it
// hands it to `vorna_buffer_free`, once. A buffer with `data == NULL` means
// the core could not even allocate its answer: the shim reports it as the
// internal error "internal error: out of memory". The core keeps no state
// between calls; the functions may run on several threads at once.
#ifndef VORNA_BRIDGE_ABI_H
#define VORNA_BRIDGE_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
// The core's definitions promise not to throw; C sees no such marker.
#define VORNA_NOEXCEPT noexcept
extern "C" {
#else
#define VORNA_NOEXCEPT
#endif

// The deepest nesting of groups either buffer may hold.
#define VORNA_MAX_DEPTH 256

// Which entry of the core `vorna_expand` runs.
enum {
  // The `Serialize` derive.
  VORNA_ENTRY_SERIALIZE = 0,
  // The `Deserialize` derive.
  VORNA_ENTRY_DESERIALIZE = 1,
  // Returns its input unchanged: lets the shim's tests check the round trip
  // through both codecs and the compiler.
  VORNA_ENTRY_ECHO = 2,
  // Returns its input with every span set to the call site: the echo through
  // the text runs.
  VORNA_ENTRY_ECHO_CALL_SITE = 3,
};

// A byte buffer that the core allocated and the caller must free.
typedef struct VornaBuffer {
  // The bytes; NULL when the core ran out of memory.
  const uint8_t* data;
  // Number of bytes at `data`.
  size_t len;
  // The core's handle on the allocation; only `vorna_buffer_free` reads it.
  void* owner;
} VornaBuffer;

// Runs entry `entry` (a VORNA_ENTRY_* value) on the encoded input
// `input[0..input_len)` and returns the encoded output. Never throws, aborts
// or fails otherwise: every failure comes back as an internal-error status.
VornaBuffer vorna_expand(uint32_t entry, const uint8_t* input,
                         size_t input_len) VORNA_NOEXCEPT;

// Frees a buffer returned by `vorna_expand`. Freeing a NULL buffer does
// nothing.
void vorna_buffer_free(VornaBuffer buffer) VORNA_NOEXCEPT;

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VORNA_BRIDGE_ABI_H
