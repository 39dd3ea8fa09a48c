// Fuzz target: source text through the lexer, the parser and the Serialize
// derive (`$( ... )` in the text stands for an invisible group). Any input
// may be refused, but none may crash, and these must hold:
//   - a parsed derive input prints back token for token, spans included;
//   - the default walks and the impl-header split run on it;
//   - the derive, called as the compiler calls it (encoded buffer through the
//     bridge's guarded entry), answers with a well-formed buffer whose tokens
//     print as source that lexes again, and ends with an internal error only
//     for the limits it documents.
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

namespace {

// Reports a broken property with the input that broke it, then aborts so
// that the fuzzer keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view source) {
  std::fprintf(stderr, "parse_fuzz: %.*s\ninput: %.*s\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(source.size()), source.data());
  std::abort();
}

// `$( ... )` becomes an invisible group with the parentheses' spans, so
// that inputs can hold the groups a macro's fragments arrive in.
syntax::TokenStream with_invisible_groups(const syntax::TokenStream& tokens) {
  syntax::TokenStream out;
  const std::vector<syntax::TokenTree>& trees = tokens.trees();
  for (size_t i = 0; i < trees.size(); ++i) {
    syntax::TokenTree tree = trees[i];
    if (tree.is_punct('$') && i + 1 < trees.size() &&
        trees[i + 1].is_group(syntax::Delimiter::Parenthesis)) {
      tree = trees[++i];
      tree.delimiter = syntax::Delimiter::None;
    }
    if (tree.is_group()) tree.stream = with_invisible_groups(tree.stream);
    out.push(std::move(tree));
  }
  return out;
}

// A read-only walk that goes everywhere the default walk goes.
struct Everywhere : syntax::Visit {};

// Parses, prints back and walks the item; returns whether it parsed.
bool check_parse(const syntax::TokenStream& tokens, std::string_view source) {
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

// Runs one derive entry through the guarded call and checks its answer.
void check_entry(bridge::EntryFn entry, const syntax::TokenStream& tokens,
                 uint32_t span_count, std::string_view source) {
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
    // The one limit a short input can reach.
    if (answer.message == "Vorna does not support const generics yet") return;
    fail("internal error: " + answer.message, source);
  }
  syntax::TokenStream relexed;
  if (std::optional<syntax::LexError> error =
          syntax::lex(syntax::to_source(answer.tokens), syntax::Span{}, relexed)) {
    fail("the answer does not lex back: " + error->message, source);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  syntax::SourceMap map;
  syntax::TokenStream lexed;
  if (syntax::lex(source, map, lexed)) return 0;
  syntax::TokenStream tokens = with_invisible_groups(lexed);
  // Every span the lexer handed out, and the call site.
  uint32_t span_count = 1;
  while (map.contains(syntax::Span{span_count})) ++span_count;

  check_parse(tokens, source);
  check_entry(&vorna::derive_serialize, tokens, span_count, source);
  check_entry(&vorna::derive_deserialize, tokens, span_count, source);
  return 0;
}
