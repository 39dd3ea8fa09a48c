#include "internals/attr/variant.h"

#include <string>
#include <utility>
#include <variant>

#include "internals/attr/holders.h"
#include "internals/attr/item_walk.h"
#include "internals/attr/types.h"
#include "internals/symbol.h"
#include "syntax/parse.h"

namespace internals::attr {

namespace {

// Every holder of one variant's walk, and the keyword step that fills them
// from one item of a `#[vorna(...)]` list.
class VariantWalk {
 public:
  VariantWalk(const ctxt::Ctxt& cx, const syntax::Variant& variant)
      : cx(cx),
        variant(variant),
        names(NameHolders::none(cx)),
        skip_deserializing(BoolAttr::none(cx, symbol::SKIP_DESERIALIZING)),
        skip_serializing(BoolAttr::none(cx, symbol::SKIP_SERIALIZING)),
        ser_rule(Attr<case_::RenameRule>::none(cx, symbol::RENAME_ALL)),
        de_rule(Attr<case_::RenameRule>::none(cx, symbol::RENAME_ALL)),
        ser_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        de_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        other(BoolAttr::none(cx, symbol::OTHER)),
        serialize_with(Attr<syntax::ExprPath>::none(cx, symbol::SERIALIZE_WITH)),
        deserialize_with(
            Attr<syntax::ExprPath>::none(cx, symbol::DESERIALIZE_WITH)),
        borrow(Attr<BorrowAttribute>::none(cx, symbol::BORROW)),
        untagged(BoolAttr::none(cx, symbol::UNTAGGED)) {}

  // Reads one keyword item; throws the hard errors that end the list.
  void read_item(syntax::NestedMeta& meta);

  // The request's error context.
  const ctxt::Ctxt& cx;
  // The variant the attributes are written on.
  const syntax::Variant& variant;

  // `rename` and `alias`.
  NameHolders names;
  // `skip`, `skip_deserializing`.
  BoolAttr skip_deserializing;
  // `skip`, `skip_serializing`.
  BoolAttr skip_serializing;
  // Serialize side of `rename_all`.
  Attr<case_::RenameRule> ser_rule;
  // Deserialize side of `rename_all`.
  Attr<case_::RenameRule> de_rule;
  // Serialize side of `bound`.
  Attr<WherePredicates> ser_bound;
  // Deserialize side of `bound`.
  Attr<WherePredicates> de_bound;
  // `other`.
  BoolAttr other;
  // `serialize_with`, `with`.
  Attr<syntax::ExprPath> serialize_with;
  // `deserialize_with`, `with`.
  Attr<syntax::ExprPath> deserialize_with;
  // `borrow` of a newtype variant.
  Attr<BorrowAttribute> borrow;
  // `untagged`.
  BoolAttr untagged;

 private:
  // Sets one side's rule, or records the rule error at its literal when
  // `report`.
  void set_rule(const syntax::NestedMeta& meta, const syntax::Lit& lit,
                Attr<case_::RenameRule>& holder, bool report);
};

void VariantWalk::set_rule(const syntax::NestedMeta& meta,
                           const syntax::Lit& lit,
                           Attr<case_::RenameRule>& holder, bool report) {
  std::variant<case_::RenameRule, case_::ParseError> rule =
      case_::from_str(lit_str_value(lit));
  if (const auto* found = std::get_if<case_::RenameRule>(&rule)) {
    holder.set(meta.path(), *found);
    return;
  }
  if (report) {
    cx.error_spanned_by(lit, std::get<case_::ParseError>(rule).to_string());
  }
}

void VariantWalk::read_item(syntax::NestedMeta& meta) {
  const syntax::Path& path = meta.path();
  if (path == symbol::RENAME) {
    read_rename(cx, meta, names);
    return;
  }
  if (path == symbol::ALIAS) {
    read_alias(cx, meta, names);
    return;
  }
  if (path == symbol::RENAME_ALL) {
    // With the `=` form both sides hold the one literal: report it once.
    bool one_value = meta.peek_eq();
    SerAndDe<std::optional<syntax::Lit>> rules =
        get_renames(cx, symbol::RENAME_ALL, meta);
    if (rules.serialize) set_rule(meta, *rules.serialize, ser_rule, true);
    if (rules.deserialize) {
      set_rule(meta, *rules.deserialize, de_rule, !one_value);
    }
    return;
  }
  if (path == symbol::SKIP) {
    skip_serializing.set_true(path);
    skip_deserializing.set_true(path);
    return;
  }
  if (path == symbol::SKIP_DESERIALIZING) {
    skip_deserializing.set_true(path);
    return;
  }
  if (path == symbol::SKIP_SERIALIZING) {
    skip_serializing.set_true(path);
    return;
  }
  if (path == symbol::OTHER) {
    other.set_true(path);
    return;
  }
  if (path == symbol::BOUND) {
    SerAndDe<std::optional<WherePredicates>> bounds =
        get_where_predicates(cx, meta);
    ser_bound.set_opt(path, std::move(bounds.serialize));
    de_bound.set_opt(path, std::move(bounds.deserialize));
    return;
  }
  if (path == symbol::WITH) {
    std::optional<syntax::ExprPath> module =
        parse_lit_into_expr_path(cx, symbol::WITH, meta);
    if (!module) return;
    serialize_with.set(path, with_segment(*module, "serialize"));
    deserialize_with.set(path, with_segment(*module, "deserialize"));
    return;
  }
  if (path == symbol::SERIALIZE_WITH) {
    serialize_with.set_opt(
        path, parse_lit_into_expr_path(cx, symbol::SERIALIZE_WITH, meta));
    return;
  }
  if (path == symbol::DESERIALIZE_WITH) {
    deserialize_with.set_opt(
        path, parse_lit_into_expr_path(cx, symbol::DESERIALIZE_WITH, meta));
    return;
  }
  if (path == symbol::BORROW) {
    std::optional<LifetimeSet> lifetimes;
    if (meta.peek_eq()) lifetimes = parse_lit_into_lifetimes(cx, meta);
    const syntax::FieldsUnnamed* unnamed = variant.fields.unnamed();
    if (unnamed == nullptr || unnamed->unnamed.size() != 1) {
      cx.error_spanned_by(
          variant, "#[vorna(borrow)] may only be used on newtype variants");
      return;
    }
    borrow.set(path, BorrowAttribute{path, std::move(lifetimes)});
    return;
  }
  if (path == symbol::UNTAGGED) {
    untagged.set_true(path);
    return;
  }
  throw syntax::Error::new_spanned(
      path, "unknown vorna variant attribute `" + path_text(path) + "`");
}

}  // namespace

Variant Variant::from_ast(const ctxt::Ctxt& cx,
                          const syntax::Variant& variant) {
  VariantWalk walk(cx, variant);
  walk_vorna_attrs(cx, variant.attrs,
                   [&](syntax::NestedMeta& meta) { walk.read_item(meta); });

  Variant set;
  set.name_ = std::move(walk.names)
                  .finish(name::Name::from_ident(unraw(variant.ident)));
  set.rename_all_rules_ = RenameAllRules{
      std::move(walk.ser_rule).get().value_or(case_::RenameRule::None),
      std::move(walk.de_rule).get().value_or(case_::RenameRule::None)};
  set.ser_bound_ = std::move(walk.ser_bound).get();
  set.de_bound_ = std::move(walk.de_bound).get();
  set.skip_deserializing_ = walk.skip_deserializing.get();
  set.skip_serializing_ = walk.skip_serializing.get();
  set.other_ = walk.other.get();
  set.serialize_with_ = std::move(walk.serialize_with).get();
  set.deserialize_with_ = std::move(walk.deserialize_with).get();
  set.borrow_ = std::move(walk.borrow).get();
  set.untagged_ = walk.untagged.get();
  return set;
}

void Variant::rename_by_rules(RenameAllRules rules) {
  if (!name_.serialize_renamed()) {
    name_.set_serialize_value(case_::apply_to_variant(
        rules.serialize, name_.serialize_name().value));
  }
  if (!name_.deserialize_renamed()) {
    name_.set_deserialize_value(case_::apply_to_variant(
        rules.deserialize, name_.deserialize_name().value));
  }
  name_.insert_alias(name_.deserialize_name());
}

}  // namespace internals::attr
