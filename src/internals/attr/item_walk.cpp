#include "internals/attr/item_walk.h"

#include <optional>
#include <string>
#include <utility>

#include "internals/attr/readers.h"
#include "internals/symbol.h"
#include "syntax/edit.h"

namespace internals::attr {

void walk_vorna_attrs(const ctxt::Ctxt& cx,
                      const std::vector<syntax::Attribute>& attrs,
                      const std::function<void(syntax::NestedMeta&)>& step) {
  for (const syntax::Attribute& attr : attrs) {
    if (attr.path() != symbol::VORNA) continue;
    const syntax::MetaList* list = attr.meta.list();
    if (list != nullptr && list->tokens.empty()) continue;
    try {
      syntax::parse_nested_meta(attr, step);
    } catch (syntax::Error& error) {
      cx.record_error(std::move(error));
    }
  }
}

NameHolders NameHolders::none(const ctxt::Ctxt& cx) {
  return NameHolders{Attr<name::Name>::none(cx, symbol::RENAME),
                     Attr<name::Name>::none(cx, symbol::RENAME),
                     VecAttr<name::Name>::none(cx, symbol::RENAME)};
}

name::MultiName NameHolders::finish(name::Name source) && {
  return name::MultiName::from_attrs(std::move(source), std::move(ser),
                                     std::move(de), std::move(aliases));
}

void read_rename(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                 NameHolders& names) {
  std::pair<std::optional<syntax::Lit>, std::vector<syntax::Lit>> renames =
      get_multiple_renames(cx, meta);
  if (renames.first) {
    names.ser.set(meta.path(), name::Name::from_lit(*renames.first));
  }
  for (const syntax::Lit& lit : renames.second) {
    names.de.set_if_none(name::Name::from_lit(lit));
    names.aliases.insert(meta.path(), name::Name::from_lit(lit));
  }
}

void read_alias(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                NameHolders& names) {
  std::optional<syntax::Lit> lit = get_lit_str(cx, symbol::ALIAS, meta);
  if (lit) names.aliases.insert(meta.path(), name::Name::from_lit(*lit));
}

syntax::ExprPath with_segment(const syntax::ExprPath& path,
                              std::string_view segment) {
  syntax::TokenStream tokens;
  to_tokens(path, tokens);
  syntax::Span span =
      tokens.empty() ? syntax::Span::call_site() : tokens[0].first_span();
  syntax::ExprPath extended = path;
  syntax::push_segment(extended.path, syntax::Ident::make(segment, span), span);
  return extended;
}

}  // namespace internals::attr
