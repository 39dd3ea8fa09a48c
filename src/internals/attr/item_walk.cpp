/*
 * Fills the holders for the keywords that containers, variants and fields have in common. The walk
 * hands each item of a `vorna` attribute to the caller's step, which picks a reader here by
 * keyword; the reader parses the value and stores the result in holders passed by reference. Those
 * holders outlive a single attribute, so a keyword repeated in a second `#[vorna(...)]` still
 * counts as a duplicate. They are finished, as rvalues, after the walk has ended.
 */
#include "internals/attr/item_walk.h"

#include <string>
#include <string_view>
#include <utility>

#include "internals/symbol.h"
#include "syntax/containers.h"
#include "syntax/edit.h"

namespace internals::attr {

namespace {

// Sets one side's rule from `lit`, or records the rule error at the literal
// when `report`.
void set_rule(const ctxt::Ctxt& cx, const syntax::NestedMeta& meta,
              const syntax::Lit& lit, Attr<case_::RenameRule>& holder,
              bool report) {
  case_::RuleOrError rule = case_::from_str(lit_str_value(lit));
  if (!rule.error) {
    holder.set(meta.path(), rule.rule);
    return;
  }
  // The holder stays empty on an unknown rule, so a later valid item of the same keyword can fill
  // it without a duplicate report.
  if (report) cx.error_spanned_by(lit, rule.error->to_string());
}

// A copy of `path` with one more segment `segment`, carrying the path's
// span.
syntax::ExprPath with_segment(const syntax::ExprPath& path,
                              std::string_view segment) {
  syntax::TokenStream tokens;
  to_tokens(path, tokens);
  syntax::Span span =
      tokens.empty() ? syntax::Span::call_site() : tokens.at(0).first_span();
  // Works on a copy because `read_with` extends the same module twice: `a::b` gives both
  // `a::b::serialize` and `a::b::deserialize`.
  syntax::ExprPath extended = path;
  syntax::push_segment(extended.path, syntax::Ident::make(segment, span), span);
  return extended;
}

}  // namespace

void walk_vorna_attrs(const ctxt::Ctxt& cx,
                      const syntax::List<syntax::Attribute>& attrs,
                      syntax::NestedCallback step) {
  for (const syntax::Attribute& attr : attrs) {
    if (attr.path() != symbol::VORNA) continue;
    const syntax::MetaList* list = attr.meta.list();
    if (list != nullptr && list->tokens.empty()) continue;
    // The try block is inside the loop, so the attributes that follow are still read. What earlier
    // items of the failing attribute stored stays in the holders.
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
  std::pair<syntax::Opt<syntax::Lit>, syntax::List<syntax::Lit>> renames =
      get_multiple_renames(cx, meta);
  if (renames.first) {
    names.ser.set(meta.path(), name::Name::from_lit(*renames.first));
  }
  for (const syntax::Lit& lit : renames.second) {
    // With `rename(deserialize = "a", deserialize = "b")` the name stays `a`, and both `a` and `b`
    // enter the accepted names; no duplicate is reported.
    names.de.set_if_none(name::Name::from_lit(lit));
    names.aliases.insert(meta.path(), name::Name::from_lit(lit));
  }
}

void read_alias(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                NameHolders& names) {
  syntax::Opt<syntax::Lit> lit = get_lit_str(cx, symbol::ALIAS, meta);
  if (lit) names.aliases.insert(meta.path(), name::Name::from_lit(*lit));
}

RuleHolders RuleHolders::none(const ctxt::Ctxt& cx, symbol::Symbol keyword) {
  return RuleHolders{Attr<case_::RenameRule>::none(cx, keyword),
                     Attr<case_::RenameRule>::none(cx, keyword)};
}

RenameAllRules RuleHolders::finish() && {
  return RenameAllRules{
      std::move(ser).get().value_or(case_::RenameRule::None),
      std::move(de).get().value_or(case_::RenameRule::None)};
}

void read_rules(const ctxt::Ctxt& cx, symbol::Symbol keyword,
                syntax::NestedMeta& meta, RuleHolders& rules) {
  // With the `=` form both sides hold the one literal: report it once.
  bool one_value = meta.peek_eq();
  // The `=` test has to come before this call, which consumes the value.
  SerAndDe<syntax::Opt<syntax::Lit>> texts = get_renames(cx, keyword, meta);
  if (texts.serialize) set_rule(cx, meta, *texts.serialize, rules.ser, true);
  if (texts.deserialize) {
    set_rule(cx, meta, *texts.deserialize, rules.de, !one_value);
  }
}

void read_bound(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
                Attr<WherePredicates>& ser_bound,
                Attr<WherePredicates>& de_bound) {
  SerAndDe<syntax::Opt<WherePredicates>> bounds =
      get_where_predicates(cx, meta);
  // A side that was not written is absent and leaves its holder alone. A side whose text failed to
  // parse arrives as an empty list and fills it.
  ser_bound.set_opt(meta.path(), std::move(bounds.serialize));
  de_bound.set_opt(meta.path(), std::move(bounds.deserialize));
}

void read_with(const ctxt::Ctxt& cx, syntax::NestedMeta& meta,
               Attr<syntax::ExprPath>& serialize_with,
               Attr<syntax::ExprPath>& deserialize_with) {
  syntax::Opt<syntax::ExprPath> module =
      parse_lit_into_expr_path(cx, symbol::WITH, meta);
  if (!module) return;
  // The two holders report independently: after an earlier `serialize_with`, only the serialize
  // half is a duplicate and the deserialize half can still be stored.
  serialize_with.set(meta.path(), with_segment(*module, "serialize"));
  deserialize_with.set(meta.path(), with_segment(*module, "deserialize"));
}

}  // namespace internals::attr
