#include "lib.h"

#include <optional>
#include <utility>
#include <variant>

#include "de/de.h"
#include "ser/ser.h"
#include "syntax/ast.h"
#include "syntax/error.h"
#include "syntax/parse.h"

namespace vorna {

syntax::TokenStream derive_serialize(const syntax::TokenStream& input) {
  std::optional<syntax::DeriveInput> item;
  try {
    item = syntax::parse_derive_input(input);
  } catch (const syntax::Error& error) {
    return error.to_compile_error();
  }
  ser::Expansion expansion = ser::expand_derive_serialize(*item);
  if (const syntax::Error* error = std::get_if<syntax::Error>(&expansion)) {
    return error->to_compile_error();
  }
  return std::move(std::get<syntax::TokenStream>(expansion));
}

syntax::TokenStream derive_deserialize(const syntax::TokenStream& input) {
  std::optional<syntax::DeriveInput> item;
  try {
    item = syntax::parse_derive_input(input);
  } catch (const syntax::Error& error) {
    return error.to_compile_error();
  }
  de::Expansion expansion = de::expand_derive_deserialize(*item);
  if (const syntax::Error* error = std::get_if<syntax::Error>(&expansion)) {
    return error->to_compile_error();
  }
  return std::move(std::get<syntax::TokenStream>(expansion));
}

}  // namespace vorna
