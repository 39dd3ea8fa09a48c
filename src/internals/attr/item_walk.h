// The parts of the keyword walk that the variant and field attribute sets
// share: walking the `#[vorna(...)]` attributes of one variant or field, and
// the keywords that read the same way on both.
#ifndef VORNA_INTERNALS_ATTR_ITEM_WALK_H
#define VORNA_INTERNALS_ATTR_ITEM_WALK_H

#include <functional>
#include <string_view>
#include <vector>

#include "internals/attr/holders.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/parse.h"

namespace internals::attr {

// Calls `step` for each item of every `#[vorna(...)]` attribute in `attrs`,
// in source order; other attributes and `#[vorna()]` are passed over. The
// first error of one attribute's walk (thrown by `step` or by the parser) is
// recorded in `cx` and ends that attribute only.
void walk_vorna_attrs(const ctxt::Ctxt& cx,
                      const std::vector<syntax::Attribute>& attrs,
                      const std::function<void(syntax::NestedMeta&)>& step);

// The holders of the names of a variant or field (all named `rename`).
struct NameHolders {
  // The serialize name of `rename`.
  Attr<name::Name> ser;
  // The first deserialize name of `rename`.
  Attr<name::Name> de;
  // Every deserialize name of `rename` and every `alias`.
  VecAttr<name::Name> aliases;

  // Empty holders recording into `cx`.
  static NameHolders none(const ctxt::Ctxt& cx);
  // Finishes the holders into the names, `source` standing in for a name
  // that was not given.
  name::MultiName finish(name::Name source) &&;
};

// Reads a `rename` item: the serialize name, if any, reported when given
// before; each deserialize name accepted, the first one kept quietly.
void read_rename(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                 NameHolders& names);

// Reads an `alias` item into the accepted names.
void read_alias(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                NameHolders& names);

// A copy of `path` with one more segment `segment`, carrying the path's
// span (`with = "m"` gives `m::serialize` and `m::deserialize`).
syntax::ExprPath with_segment(const syntax::ExprPath& path,
                              std::string_view segment);

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_ITEM_WALK_H
