// The properties every fuzz target checks on each input it runs: source text
// (with `$( ... )` standing for an invisible group) lexed, parsed and handed
// to both derives the way the compiler hands them an item.
//
//   - a parsed derive input prints back token for token, spans included, and
//     the default walks and the impl-header split run on it;
//   - each derive, called through the bridge's guarded entry with an encoded
//     buffer, answers with a well-formed buffer (which also means balanced
//     groups within the depth limit and spans inside the span table) whose
//     tokens print as source that lexes again into the same tokens (spans,
//     spacing and invisible groups aside);
//   - a compile error in the answer lies inside the input: its start and end
//     are each a span of an input token or the call site (the derive's own
//     position, where errors about the whole item go), and the start comes
//     no later in the source than the end;
//   - an internal error only for a limit the derive documents;
//   - optionally, a second run of the same request gives the same bytes.
// A broken property aborts with the input, so that the fuzzer keeps it.
#ifndef VORNA_FUZZ_CHECKS_H
#define VORNA_FUZZ_CHECKS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/codec.h"
#include "bridge/entry.h"
#include "lib.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"
#include "syntax/syntax.h"
#include "lib/invisible_groups.h"

namespace fuzz {

// Reports a broken property with the input that broke it, then aborts.
[[noreturn]] inline void fail(std::string_view what, std::string_view source) {
  std::fprintf(stderr, "fuzz property broken: %.*s\ninput: %.*s\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(source.size()), source.data());
  std::abort();
}

// A read-only walk that goes everywhere the default walk goes.
struct Everywhere : syntax::Visit {};

// Parses, prints back and walks the item; returns whether it parsed.
inline bool check_parse(const syntax::TokenStream& tokens,
                        std::string_view source) {
  syntax::DeriveInput input;
  try {
    input = syntax::parse_derive_input(tokens);
  } catch (const syntax::Error& error) {
    // An error becomes compile-error tokens; building them must work.
    (void)error.to_compile_error();
    return false;
  }
  syntax::TokenStream printed;
  syntax::to_tokens(input, printed);
  if (!(printed == tokens)) fail("parsed input does not print back", source);

  Everywhere walk;
  walk.visit_derive_input(input);
  syntax::SplitGenerics split = syntax::split_for_impl(input.generics);
  syntax::TokenStream header;
  to_tokens(split.impl_generics, header);
  to_tokens(split.ty_generics, header);
  to_tokens(split.turbofish(), header);
  to_tokens(split.where_clause, header);
  return true;
}

// The internal errors a derive may answer: limits it documents. Inputs of a
// fuzzer cannot hold 4,294,967,295 fields, so only this one is reachable.
inline bool is_documented_limit(std::string_view message) {
  return message == "Vorna does not support const generics yet";
}

// Appends the trees of `tokens` to `out` with every invisible group replaced
// by its contents: what printing the stream and lexing it again gives back.
inline void without_invisible_groups(syntax::TokenSlice tokens,
                                     syntax::TokenStream& out) {
  for (syntax::TokenTree tree : tokens) {
    if (tree.is_group(syntax::Delimiter::None)) {
      without_invisible_groups(tree.stream(), out);
      continue;
    }
    if (!tree.is_group()) {
      out.push(tree);
      continue;
    }
    uint32_t group = out.open_group(tree.delimiter(), tree.span(),
                                    tree.span_open(), tree.span_close());
    without_invisible_groups(tree.stream(), out);
    out.close_group(group);
  }
}

// True when two streams hold the same tokens, spans and spacing aside.
inline bool same_tokens(syntax::TokenSlice a, syntax::TokenSlice b) {
  if (a.size() != b.size()) return false;
  syntax::TokenSlice::Iterator next = b.begin();
  for (syntax::TokenTree x : a) {
    syntax::TokenTree y = *next;
    ++next;
    if (x.kind() != y.kind() || x.text() != y.text() || x.raw() != y.raw() ||
        x.delimiter() != y.delimiter() ||
        !same_tokens(x.stream(), y.stream())) {
      return false;
    }
  }
  return true;
}

// Checks that the answer prints as source that lexes back into the same
// tokens: every identifier and literal is one the compiler can build.
inline void check_relex(const syntax::TokenStream& answer,
                        std::string_view source) {
  std::string printed = syntax::to_source(answer);
  syntax::TokenStream relexed;
  if (std::optional<syntax::LexError> error =
          syntax::lex(printed, syntax::Span{}, relexed)) {
    fail("the answer does not lex back: " + error->message, source);
  }
  syntax::TokenStream expected;
  without_invisible_groups(answer, expected);
  if (!same_tokens(expected, relexed)) {
    fail("the answer lexes back into other tokens: " + printed, source);
  }
}

// Checks the compile errors of an answer (`:: core :: compile_error !
// { "message" }` at the top level): each at input tokens or the call site,
// its start no later in the source than its end.
inline void check_errors(const syntax::TokenStream& answer,
                         const syntax::SourceMap& map,
                         std::string_view source) {
  std::vector<syntax::TokenTree> trees;
  for (syntax::TokenTree tree : answer) trees.push_back(tree);
  // Each error is found by its `compile_error ! { ... }`.
  for (size_t i = 0; i + 2 < trees.size(); ++i) {
    if (!trees[i].is_ident("compile_error") || !trees[i + 1].is_punct('!') ||
        !trees[i + 2].is_group(syntax::Delimiter::Brace)) {
      continue;
    }
    syntax::Span start = trees[i].span();
    syntax::Span end = trees[i + 2].span_open();
    std::string message = syntax::to_source(trees[i + 2].stream());
    auto inside = [&](syntax::Span span) {
      return span.id == 0 || map.contains(span);
    };
    if (!inside(start) || !inside(end)) {
      fail("a compile error is not at the input's tokens: " + message,
           source);
    }
    if (start.id != 0 && end.id != 0 &&
        map.range(start).first > map.range(end).first) {
      fail("a compile error ends before it starts: " + message, source);
    }
  }
}

// Runs one derive entry through the guarded call and checks its answer;
// with `twice`, runs it again and compares the bytes.
inline void check_entry(bridge::EntryFn entry,
                        const syntax::TokenStream& tokens,
                        const syntax::SourceMap& map, uint32_t span_count,
                        std::string_view source, bool twice) {
  bridge::Bytes input;
  try {
    bridge::encode_input(tokens, span_count, input);
  } catch (const syntax::InternalError&) {
    return;  // Not a stream the compiler could hand over.
  }
  bridge::Bytes out;
  bridge::run_entry(entry, std::span<const uint8_t>(input), out);
  if (out.empty()) fail("the entry gave no answer", source);
  bridge::Output answer;
  try {
    answer = bridge::decode_output(std::span<const uint8_t>(out), span_count);
  } catch (const syntax::InternalError& error) {
    fail(std::string("malformed answer: ") + error.message(), source);
  }
  if (answer.is_internal_error) {
    if (!is_documented_limit(answer.message)) {
      fail("internal error: " + answer.message, source);
    }
  } else {
    check_relex(answer.tokens, source);
    check_errors(answer.tokens, map, source);
  }
  if (!twice) return;
  bridge::Bytes again;
  bridge::run_entry(entry, std::span<const uint8_t>(input), again);
  if (again != out) fail("a second run answers differently", source);
}

// Lexes `source` and runs every check on it.
inline void check_source(std::string_view source, bool twice) {
  syntax::SourceMap map;
  syntax::TokenStream lexed;
  if (syntax::lex(source, map, lexed)) return;
  syntax::TokenStream tokens = tools::with_invisible_groups(lexed);
  // Every span the lexer handed out, and the call site.
  uint32_t span_count = 1;
  while (map.contains(syntax::Span{span_count})) ++span_count;

  check_parse(tokens, source);
  check_entry(&vorna::derive_serialize, tokens, map, span_count, source,
              twice);
  check_entry(&vorna::derive_deserialize, tokens, map, span_count, source,
              twice);
}

}  // namespace fuzz

#endif  // VORNA_FUZZ_CHECKS_H
