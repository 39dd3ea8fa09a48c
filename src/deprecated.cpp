#include "deprecated.h"

#include "syntax/error.h"
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace deprecated {

namespace {

// True when `attr` is a parenthesized `allow(...)` whose list names
// `deprecated` before anything stops the reading.
bool allows_deprecated(const syntax::Attribute& attr) {
  const syntax::MetaList* list = attr.meta.list();
  if (list == nullptr || !list->path.is_ident("allow") ||
      list->delimiter != syntax::Delimiter::Parenthesis) {
    return false;
  }
  bool found = false;
  try {
    // Only each item's path is taken; an item with a value or arguments of
    // its own ends the walk with an error, and what was seen before counts.
    syntax::parse_nested_meta(attr, [&](syntax::NestedMeta& meta) {
      if (meta.path().is_ident("deprecated")) found = true;
    });
  } catch (const syntax::Error&) {
    // A lint list this walk cannot read is the compiler's to report.
  }
  return found;
}

}  // namespace

syntax::TokenStream allow_deprecated(const syntax::DeriveInput& input) {
  syntax::TokenStream out;
  if (should_allow_deprecated(input)) {
    VORNA_QUOTE(out, "#[allow(deprecated)]");
  }
  return out;
}

bool should_allow_deprecated(const syntax::DeriveInput& input) {
  if (contains_deprecated(input.attrs)) return true;
  if (const syntax::DataEnum* data = input.data.enum_data()) {
    for (const syntax::Variant& variant : data->variants) {
      if (contains_deprecated(variant.attrs)) return true;
    }
  }
  return false;
}

bool contains_deprecated(const syntax::List<syntax::Attribute>& attrs) {
  for (const syntax::Attribute& attr : attrs) {
    if (attr.path().is_ident("deprecated")) return true;
    if (allows_deprecated(attr)) return true;
  }
  return false;
}

}  // namespace deprecated
