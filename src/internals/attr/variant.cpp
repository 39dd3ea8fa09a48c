/*
 * Turns the attributes on one enum variant into a settled set in two phases. During the walk, each
 * keyword item is dispatched to a holder that is tied to the error context and its keyword; once
 * all lists are read, the holders are emptied into the result. The holders live only as long as
 * that one call, whereas the result owns its values. Container-wide renaming is a later, separate
 * step, because it needs rules that are not known from the variant alone.
 */
#include "internals/attr/variant.h"

#include <string>
#include <utility>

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
  // The context and the variant are kept as references, so both must outlive the walk. The two
  // `bound` holders carry the same keyword because one `bound` item can fill either side.
  VariantWalk(const ctxt::Ctxt& cx, const syntax::Variant& variant)
      : cx(cx),
        variant(variant),
        names(NameHolders::none(cx)),
        skip_deserializing(BoolAttr::none(cx, symbol::SKIP_DESERIALIZING)),
        skip_serializing(BoolAttr::none(cx, symbol::SKIP_SERIALIZING)),
        rules(RuleHolders::none(cx, symbol::RENAME_ALL)),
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
  // `rename_all`.
  RuleHolders rules;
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
};

// Works as a chain of exclusive cases: each match handles its item and returns, so reaching the
// end means that no keyword matched.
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
    read_rules(cx, symbol::RENAME_ALL, meta, rules);
    return;
  }
  if (path == symbol::SKIP) {
    // `skip` has no holder of its own. Writing `skip` and `skip_serializing` on one variant
    // therefore sets the serialize holder twice, just as a repeated keyword would.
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
    read_bound(cx, meta, ser_bound, de_bound);
    return;
  }
  if (path == symbol::WITH) {
    read_with(cx, meta, serialize_with, deserialize_with);
    return;
  }
  if (path == symbol::SERIALIZE_WITH) {
    // A value with a soft error has already been recorded by the reader and arrives here as an
    // absent option, hence `set_opt` rather than `set`.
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
    syntax::Opt<LifetimeSet> lifetimes;
    // The value is read before the variant's shape is checked, so the item is consumed and errors
    // in it are recorded even when `borrow` is refused below. A bare `borrow` leaves the option
    // absent, while a value that failed to parse gives a present but empty set.
    if (meta.peek_eq()) lifetimes = parse_lit_into_lifetimes(cx, meta);
    const syntax::FieldsUnnamed* unnamed = variant.fields.unnamed();
    // The null test guards the size test. `V(T)` passes; `V`, `V { a: T }` and `V(A, B)` do not.
    if (unnamed == nullptr || unnamed->unnamed.size() != 1) {
      // This is a soft error: it is recorded and the method returns normally, so the following
      // items of the list are still read.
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
  // Thrown rather than recorded: nothing here has consumed what may follow the unknown keyword, so
  // reading cannot resume at the next item.
  throw syntax::Error::new_spanned(
      path, "unknown vorna variant attribute `" + path_text(path) + "`");
}

}  // namespace

Variant Variant::from_ast(const ctxt::Ctxt& cx,
                          const syntax::Variant& variant) {
  // The walk must be finished before any holder is emptied, since a later list may still add to a
  // holder filled by an earlier one.
  VariantWalk walk(cx, variant);
  walk_vorna_attrs(cx, variant.attrs,
                   [&](syntax::NestedMeta& meta) { walk.read_item(meta); });

  Variant set;
  // The identifier supplies the fallback name with its raw prefix removed, so a variant written
  // `r#type` starts out as `type`.
  set.name_ = std::move(walk.names)
                  .finish(name::Name::from_ident(unraw(variant.ident)));
  set.rename_all_rules_ = std::move(walk.rules).finish();
  // Values that own syntax trees are moved out, which leaves their holders spent; each is read
  // just once. The flags are plain booleans and need no move.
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
  // The rules passed in are the container's; the variant's own `rename_all_rules_` take no part
  // here. The function argument selects the casing meant for variants.
  name_.rename_by_rules(rules, case_::apply_to_variant);
}

Variant::Variant(const Variant& other) = default;
// `noexcept` is a promise made by hand here: should a member's move throw, the program would end
// in `std::terminate`.
Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

}  // namespace internals::attr
