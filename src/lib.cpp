#include "lib.h"

#include <utility>

#include "de/de.h"
#include "ser/ser.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/parse.h"

namespace vorna {

namespace {

// One generator's expansion of a parsed item; both generators share the
// result type.
using ExpandFn = ser::Expansion (*)(syntax::DeriveInput& input);

// The road both entries share: parse, expand, and turn a parse failure or
// the recorded errors into compile-error tokens.
syntax::TokenStream derive(const syntax::TokenStream& input, ExpandFn expand) {
  syntax::Opt<syntax::DeriveInput> item;
  try {
    item = syntax::parse_derive_input(input);
  } catch (const syntax::Error& error) {
    return error.to_compile_error();
  }
  ser::Expansion expansion = expand(*item);
  if (expansion.error) return expansion.error->to_compile_error();
  return std::move(expansion.tokens);
}

}  // namespace

syntax::TokenStream derive_serialize(const syntax::TokenStream& input) {
  return derive(input, ser::expand_derive_serialize);
}

syntax::TokenStream derive_deserialize(const syntax::TokenStream& input) {
  return derive(input, de::expand_derive_deserialize);
}

}  // namespace vorna
