// The readers of attribute values: each reads the value of one keyword item
// of a `#[vorna(...)]` list (always a string literal after `=`, or for a few
// keywords the pair form `keyword(serialize = "...", deserialize = "...")`)
// and turns it into a value of the attribute model.
//
// Two kinds of failure: a hard one (the item is malformed, so the rest of the
// list cannot be read) is thrown as `syntax::Error` and ends the walk of that
// list; a soft one (the value is unacceptable) is recorded in the error
// context, and the reader returns normally with no value (or with the value,
// where it stays usable).
#ifndef VORNA_INTERNALS_ATTR_READERS_H
#define VORNA_INTERNALS_ATTR_READERS_H

#include <string>
#include <utility>

#include "internals/attr/holders.h"
#include "internals/ctxt.h"
#include "internals/symbol.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/parse.h"

namespace internals::attr {

// An ordered list of where-clause predicates, as `bound` gives it.
using WherePredicates = syntax::List<syntax::WherePredicate>;

// An ordered set of lifetimes, ordered and compared by name.
using LifetimeSet = syntax::OrderedSet<syntax::Lifetime>;

// The value of one side of a pair-form keyword: reads `= value` after the
// item's path. Throws on a hard failure.
template <typename T>
using SideReader = syntax::Opt<T> (*)(const ctxt::Ctxt& cx,
                                        symbol::Symbol keyword,
                                        symbol::Symbol item_name,
                                        syntax::NestedMeta& meta);

// The two sides of a keyword, serialize first.
template <typename T>
struct SerAndDe {
  // The serialize side.
  T serialize;
  // The deserialize side.
  T deserialize;
};

// The value of a string literal, escapes resolved (empty for a token that is
// not a well-formed string literal).
std::string lit_str_value(const syntax::Lit& lit);

// A path printed as tokens with every blank removed (`foo :: bar` gives
// "foo::bar"), as the unknown-keyword messages show it.
std::string path_text(const syntax::Path& path);

// Reads `= "string"`; records a non-string value ("expected vorna {keyword}
// attribute to be a string: `{keyword} = \"...\"`") and a suffix.
syntax::Opt<syntax::Lit> get_lit_str(const ctxt::Ctxt& cx,
                                       symbol::Symbol keyword,
                                       syntax::NestedMeta& meta);

// As `get_lit_str`, with `item_name` in the second place of the message (the
// `serialize` or `deserialize` key of a pair).
syntax::Opt<syntax::Lit> get_lit_str2(const ctxt::Ctxt& cx,
                                        symbol::Symbol keyword,
                                        symbol::Symbol item_name,
                                        syntax::NestedMeta& meta);

// Reads `= value` (both sides) or `(serialize = v, deserialize = v)` with
// `reader`, collecting each side's values in a holder named by `keyword`.
template <typename T>
SerAndDe<VecAttr<T>> get_ser_and_de(const ctxt::Ctxt& cx,
                                    symbol::Symbol keyword,
                                    syntax::NestedMeta& meta,
                                    SideReader<T> reader);

// At most one string literal per side (`rename`, `rename_all`,
// `rename_all_fields` on the container, `rename_all` on a variant).
SerAndDe<syntax::Opt<syntax::Lit>> get_renames(const ctxt::Ctxt& cx,
                                                 symbol::Symbol keyword,
                                                 syntax::NestedMeta& meta);

// At most one serialize literal and every deserialize literal in order
// (`rename` on variants and fields).
std::pair<syntax::Opt<syntax::Lit>, syntax::List<syntax::Lit>>
get_multiple_renames(const ctxt::Ctxt& cx, syntax::NestedMeta& meta);

// At most one predicate list per side (`bound`); a given side is always
// present, also when its list is empty.
SerAndDe<syntax::Opt<WherePredicates>> get_where_predicates(
    const ctxt::Ctxt& cx, syntax::NestedMeta& meta);

// Reads a string literal and parses its content as where-predicates; a
// non-string value or a parse failure gives an empty list.
WherePredicates parse_lit_into_where(const ctxt::Ctxt& cx,
                                     symbol::Symbol keyword,
                                     symbol::Symbol item_name,
                                     syntax::NestedMeta& meta);

// Reads a string literal and parses its content as one type
// (`from`, `try_from`, `into`).
syntax::Opt<syntax::Type> parse_lit_into_ty(const ctxt::Ctxt& cx,
                                              symbol::Symbol keyword,
                                              syntax::NestedMeta& meta);

// Reads a string literal and parses its content as a path
// (`remote`, `crate`).
syntax::Opt<syntax::Path> parse_lit_into_path(const ctxt::Ctxt& cx,
                                                symbol::Symbol keyword,
                                                syntax::NestedMeta& meta);

// Reads a string literal and parses its content as an expression path
// (`default`, `skip_serializing_if`, `getter`, `serialize_with`,
// `deserialize_with`, `with`).
syntax::Opt<syntax::ExprPath> parse_lit_into_expr_path(
    const ctxt::Ctxt& cx, symbol::Symbol keyword, syntax::NestedMeta& meta);

// Reads a string literal and parses its content as lifetimes joined by `+`
// (`borrow`); every failure gives an empty set.
LifetimeSet parse_lit_into_lifetimes(const ctxt::Ctxt& cx,
                                     syntax::NestedMeta& meta);

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_READERS_H
