// The parts of the keyword walk that the container, variant and field
// attribute sets share: walking the `#[vorna(...)]` attributes of one item,
// and the keywords that read the same way on more than one of them.
#ifndef VORNA_INTERNALS_ATTR_ITEM_WALK_H
#define VORNA_INTERNALS_ATTR_ITEM_WALK_H


#include "internals/attr/holders.h"
#include "internals/attr/readers.h"
#include "internals/case.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/parse.h"

namespace internals::attr {

// Calls `step` for each item of every `#[vorna(...)]` attribute in `attrs`,
// in source order; other attributes and `#[vorna()]` are passed over. The
// first error of one attribute's walk (thrown by `step` or by the parser) is
// recorded in `cx` and ends that attribute only.
void walk_vorna_attrs(const ctxt::Ctxt& cx,
                      const syntax::List<syntax::Attribute>& attrs,
                      syntax::NestedCallback step);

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

// The holders of the two rules of `rename_all` or `rename_all_fields`.
struct RuleHolders {
  // The serialize side.
  Attr<case_::RenameRule> ser;
  // The deserialize side.
  Attr<case_::RenameRule> de;

  // Empty holders for keyword `keyword`, recording into `cx`.
  static RuleHolders none(const ctxt::Ctxt& cx, symbol::Symbol keyword);
  // Finishes the holders into the rules; a side not given is `None`.
  RenameAllRules finish() &&;
};

// Reads a `rename_all` or `rename_all_fields` item (`keyword`) into `rules`.
// A text that names no rule is recorded at its literal, once for the `=`
// form that gives both sides the one literal.
void read_rules(const ctxt::Ctxt& cx, symbol::Symbol keyword,
                syntax::NestedMeta& meta, RuleHolders& rules);

// Reads a `bound` item into the holders of its two sides.
void read_bound(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                Attr<WherePredicates>& ser_bound,
                Attr<WherePredicates>& de_bound);

// Reads a `with = "m"` item: `m::serialize` and `m::deserialize` go to the
// two holders, carrying the module path's span.
void read_with(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
               Attr<syntax::ExprPath>& serialize_with,
               Attr<syntax::ExprPath>& deserialize_with);

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_ITEM_WALK_H
