/*
 * Turns the attributes written on a struct, enum or union into one settled attribute set.
 * `from_ast` passes each `#[vorna(...)]` item to `read_item`, which stores accepted values in the
 * holders of a `ContainerWalk`; it then scans the remaining attributes and finally empties the
 * holders into the set. Questions that involve several keywords wait for `decide_tag` and
 * `decide_identifier`, because keywords may come in any order and be spread over several
 * attributes. Misuse is recorded in `cx` and a fallback value takes its place, so a returned set
 * does not by itself mean that the input was valid.
 */
#include "internals/attr/container.h"

#include "internals/attr/item_walk.h"
#include "internals/attr/types.h"
#include "internals/symbol.h"
#include "syntax/edit.h"
#include "syntax/parse.h"

namespace internals::attr {

namespace {

// The kind of item the attributes are written on, as the place checks of
// the keywords see it.
enum class ItemKind : uint8_t {
  Enum,
  // Structs are split by field list because keywords differ in what they accept: `tag` takes named
  // fields but not tuple structs, while `default` takes both and refuses a unit struct.
  NamedStruct,
  TupleStruct,
  UnitStruct,
  Union,
};

// The kind of `item`.
ItemKind item_kind(const syntax::DeriveInput& item) {
  // Only a struct leaves this switch by `break`; enums and unions return inside it. That is what
  // allows the `struct_data()` dereference below without a null check.
  switch (item.data.kind()) {
    case syntax::Data::Kind::Enum:
      return ItemKind::Enum;
    case syntax::Data::Kind::Union:
      return ItemKind::Union;
    case syntax::Data::Kind::Struct:
      break;
  }
  switch (item.data.struct_data()->fields.kind()) {
    case syntax::Fields::Kind::Named:
      return ItemKind::NamedStruct;
    case syntax::Fields::Kind::Unnamed:
      return ItemKind::TupleStruct;
    case syntax::Fields::Kind::Unit:
      break;
  }
  return ItemKind::UnitStruct;
}

// Every holder of one container's walk, and the keyword step that fills
// them from one item of a `#[vorna(...)]` list.
class ContainerWalk {
 public:
  // Empty holders for the walk of `item`.
  ContainerWalk(const ctxt::Ctxt& cx, const syntax::DeriveInput& item)
      : cx(cx),
        item(item),
        kind(item_kind(item)),
        ser_name(Attr<name::Name>::none(cx, symbol::RENAME)),
        de_name(Attr<name::Name>::none(cx, symbol::RENAME)),
        transparent(BoolAttr::none(cx, symbol::TRANSPARENT)),
        deny_unknown_fields(BoolAttr::none(cx, symbol::DENY_UNKNOWN_FIELDS)),
        default_(Attr<Default>::none(cx, symbol::DEFAULT)),
        rename_all(RuleHolders::none(cx, symbol::RENAME_ALL)),
        rename_all_fields(RuleHolders::none(cx, symbol::RENAME_ALL_FIELDS)),
        ser_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        de_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        untagged(BoolAttr::none(cx, symbol::UNTAGGED)),
        internal_tag(Attr<std::string>::none(cx, symbol::TAG)),
        content(Attr<std::string>::none(cx, symbol::CONTENT)),
        type_from(Attr<syntax::Type>::none(cx, symbol::FROM)),
        type_try_from(Attr<syntax::Type>::none(cx, symbol::TRY_FROM)),
        type_into(Attr<syntax::Type>::none(cx, symbol::INTO)),
        remote(Attr<syntax::Path>::none(cx, symbol::REMOTE)),
        field_identifier(BoolAttr::none(cx, symbol::FIELD_IDENTIFIER)),
        variant_identifier(BoolAttr::none(cx, symbol::VARIANT_IDENTIFIER)),
        vorna_path(Attr<syntax::Path>::none(cx, symbol::CRATE)),
        expecting(Attr<std::string>::none(cx, symbol::EXPECTING)) {}

  // Reads one keyword item; throws the hard errors that end the list.
  void read_item(syntax::NestedMeta& meta);

  // Scans the attributes other than `vorna` for `#[non_exhaustive]` and
  // for `packed` inside `#[repr(...)]`.
  void scan_other_attrs();

  // The request's error context.
  const ctxt::Ctxt& cx;
  // The item the attributes are written on.
  const syntax::DeriveInput& item;
  // Its kind, for the place checks.
  ItemKind kind;

  // `rename`, serialize side.
  Attr<name::Name> ser_name;
  // `rename`, deserialize side.
  Attr<name::Name> de_name;
  // `transparent`.
  BoolAttr transparent;
  // `deny_unknown_fields`.
  BoolAttr deny_unknown_fields;
  // `default` and `default = "path"`.
  Attr<Default> default_;
  // `rename_all`.
  RuleHolders rename_all;
  // `rename_all_fields`.
  RuleHolders rename_all_fields;
  // `bound`, serialize side.
  Attr<WherePredicates> ser_bound;
  // `bound`, deserialize side.
  Attr<WherePredicates> de_bound;
  // `untagged`, for the tag decision.
  BoolAttr untagged;
  // `tag`, for the tag decision.
  Attr<std::string> internal_tag;
  // `content`, for the tag decision.
  Attr<std::string> content;
  // `from`.
  Attr<syntax::Type> type_from;
  // `try_from`.
  Attr<syntax::Type> type_try_from;
  // `into`.
  Attr<syntax::Type> type_into;
  // `remote`.
  Attr<syntax::Path> remote;
  // `field_identifier`, for the identifier decision.
  BoolAttr field_identifier;
  // `variant_identifier`, for the identifier decision.
  BoolAttr variant_identifier;
  // `crate`.
  Attr<syntax::Path> vorna_path;
  // `expecting`.
  Attr<std::string> expecting;
  // A bare `#[non_exhaustive]` was seen.
  bool non_exhaustive = false;
  // `packed` was seen inside a `#[repr(...)]`.
  bool is_packed = false;

};

// Handles one keyword per call and returns from the matching branch, so reaching the end means
// that the keyword is unknown. A misplaced keyword is recorded in `cx` and leaves its holder
// untouched, which the later steps see as if it had not been written. Where a keyword takes a
// value, the value is read before the place is checked, so a malformed value is noticed even on
// the wrong kind of item.
void ContainerWalk::read_item(syntax::NestedMeta& meta) {
  const syntax::Path& path = meta.path();
  if (path == symbol::RENAME) {
    SerAndDe<syntax::Opt<syntax::Lit>> names =
        get_renames(cx, symbol::RENAME, meta);
    // The two sides are filled independently: an item that names only the serialize side leaves
    // `de_name` as it was, so a second item can still supply the other side.
    if (names.serialize) {
      ser_name.set(path, name::Name::from_lit(*names.serialize));
    }
    if (names.deserialize) {
      de_name.set(path, name::Name::from_lit(*names.deserialize));
    }
    return;
  }
  if (path == symbol::RENAME_ALL) {
    read_rules(cx, symbol::RENAME_ALL, meta, rename_all);
    return;
  }
  if (path == symbol::RENAME_ALL_FIELDS) {
    if (kind != ItemKind::Enum) {
      // The texts are still read, so that a malformed item ends the list.
      get_renames(cx, symbol::RENAME_ALL_FIELDS, meta);
      cx.record_error(
          meta.error("#[vorna(rename_all_fields)] can only be used on enums"));
      return;
    }
    read_rules(cx, symbol::RENAME_ALL_FIELDS, meta, rename_all_fields);
    return;
  }
  if (path == symbol::TRANSPARENT) {
    transparent.set_true(path);
    return;
  }
  if (path == symbol::DENY_UNKNOWN_FIELDS) {
    deny_unknown_fields.set_true(path);
    return;
  }
  if (path == symbol::DEFAULT) {
    // An equals sign separates `default = "path"` from the bare keyword. The two forms share one
    // holder but have their own place checks and messages.
    if (meta.peek_eq()) {
      syntax::Opt<syntax::ExprPath> function =
          parse_lit_into_expr_path(cx, symbol::DEFAULT, meta);
      // Without a parsed path there is nothing to store, and leaving here also skips the place
      // check, so no second error about the kind of item is added.
      if (!function) return;
      switch (kind) {
        case ItemKind::NamedStruct:
        case ItemKind::TupleStruct:
          default_.set(path, Default::from_path(std::move(*function)));
          return;
        case ItemKind::UnitStruct:
          cx.record_error(meta.error(
              "#[vorna(default = \"...\")] can only be used on structs that "
              "have fields"));
          return;
        case ItemKind::Enum:
        case ItemKind::Union:
          cx.record_error(meta.error(
              "#[vorna(default = \"...\")] can only be used on structs"));
          return;
      }
      return;
    }
    switch (kind) {
      case ItemKind::NamedStruct:
      case ItemKind::TupleStruct:
        default_.set(path, Default::type_default());
        return;
      case ItemKind::UnitStruct:
        // A unit struct's field list has no tokens: the call site.
        cx.error_spanned_by(
            item.data.struct_data()->fields,
            "#[vorna(default)] can only be used on structs that have fields");
        return;
      case ItemKind::Enum:
      case ItemKind::Union:
        cx.error_spanned_by(path,
                            "#[vorna(default)] can only be used on structs");
        return;
    }
    return;
  }
  if (path == symbol::BOUND) {
    read_bound(cx, meta, ser_bound, de_bound);
    return;
  }
  if (path == symbol::UNTAGGED) {
    if (kind == ItemKind::Enum) {
      untagged.set_true(path);
    } else {
      cx.error_spanned_by(path, "#[vorna(untagged)] can only be used on enums");
    }
    return;
  }
  if (path == symbol::TAG) {
    syntax::Opt<syntax::Lit> lit = get_lit_str(cx, symbol::TAG, meta);
    if (!lit) return;
    // A struct with named fields may carry `tag` too. It then reaches `decide_tag` with only that
    // keyword set and ends up with the Internal representation, like an enum.
    if (kind == ItemKind::Enum || kind == ItemKind::NamedStruct) {
      internal_tag.set(path, lit_str_value(*lit));
    } else {
      cx.record_error(
          meta.error("#[vorna(tag = \"...\")] can only be used on enums and "
                     "structs with named fields"));
    }
    return;
  }
  if (path == symbol::CONTENT) {
    syntax::Opt<syntax::Lit> lit = get_lit_str(cx, symbol::CONTENT, meta);
    if (!lit) return;
    // Since `content` is stored for enums only, a struct written with both `tag` and `content`
    // gets this error and is then treated as if it had `tag` alone.
    if (kind == ItemKind::Enum) {
      content.set(path, lit_str_value(*lit));
    } else {
      cx.record_error(meta.error(
          "#[vorna(content = \"...\")] can only be used on enums"));
    }
    return;
  }
  if (path == symbol::FROM) {
    type_from.set_opt(path, parse_lit_into_ty(cx, symbol::FROM, meta));
    return;
  }
  if (path == symbol::TRY_FROM) {
    type_try_from.set_opt(path, parse_lit_into_ty(cx, symbol::TRY_FROM, meta));
    return;
  }
  if (path == symbol::INTO) {
    type_into.set_opt(path, parse_lit_into_ty(cx, symbol::INTO, meta));
    return;
  }
  if (path == symbol::REMOTE) {
    syntax::Opt<syntax::Path> remote_path =
        parse_lit_into_path(cx, symbol::REMOTE, meta);
    // The result is dereferenced below, so an absent path has to leave here; the neighbouring type
    // keywords pass theirs to `set_opt` unopened.
    if (!remote_path) return;
    // For an item `Foo`, `remote = "Self"` is stored as the path `Foo`. Readers of the set
    // therefore get a path that names the type outside the item as well, where `Self` would mean
    // something else or nothing.
    if (is_primitive_path(*remote_path, "Self")) {
      // `Self` names the item itself, as written (raw prefix and span kept).
      remote.set(path, syntax::path_from_ident(item.ident));
    } else {
      remote.set(path, std::move(*remote_path));
    }
    return;
  }
  if (path == symbol::FIELD_IDENTIFIER) {
    // Neither identifier flag is checked against `kind` here. `decide_identifier` does that, once
    // it is known whether the other flag was given too.
    field_identifier.set_true(path);
    return;
  }
  if (path == symbol::VARIANT_IDENTIFIER) {
    variant_identifier.set_true(path);
    return;
  }
  if (path == symbol::CRATE) {
    vorna_path.set_opt(path, parse_lit_into_path(cx, symbol::CRATE, meta));
    return;
  }
  if (path == symbol::EXPECTING) {
    syntax::Opt<syntax::Lit> lit = get_lit_str(cx, symbol::EXPECTING, meta);
    if (lit) expecting.set(path, lit_str_value(*lit));
    return;
  }
  // Thrown rather than recorded, so the rest of this list is not read. Values that earlier items
  // put into the holders stay there and still reach the set.
  throw syntax::Error::new_spanned(
      path, "unknown vorna container attribute `" + path_text(path) + "`");
}

// Both flags start false and are only ever switched on, so several `#[repr(...)]` attributes add
// up: one `packed` among them is enough.
void ContainerWalk::scan_other_attrs() {
  for (const syntax::Attribute& attr : item.attrs) {
    // Only the bare path form counts. A `non_exhaustive` written with arguments or a value fails
    // this test and is then passed over by the `repr` check.
    if (attr.meta.kind() == syntax::Meta::Kind::Path &&
        attr.path() == symbol::NON_EXHAUSTIVE) {
      non_exhaustive = true;
      continue;
    }
    if (attr.path() != symbol::REPR) continue;
    // A `#[repr]` or `#[repr = ...]` has no arguments to scan; it is the
    // compiler's to report.
    const syntax::MetaList* list = attr.meta.list();
    if (list == nullptr) continue;
    // Only top-level trees count: the inside of `packed(2)`'s group is
    // never looked at.
    for (syntax::TokenTree tree : list->tokens) {
      // In `repr(C, packed(2))` the identifier `packed` is a tree of its own and `(2)` is the
      // group after it, so this test matches `packed` with or without an alignment.
      if (tree.is_ident("packed")) is_packed = true;
    }
  }
}

}  // namespace

Container Container::from_ast(const ctxt::Ctxt& cx,
                              const syntax::DeriveInput& item) {
  // The walk keeps references to `cx` and `item` and lives only for this call. Its holders are
  // moved out one by one below, so none of them may be read again after its line.
  ContainerWalk walk(cx, item);
  walk_vorna_attrs(cx, item.attrs,
                   [&](syntax::NestedMeta& meta) { walk.read_item(meta); });
  walk.scan_other_attrs();

  // Fields in declaration order: `decide_tag` and `decide_identifier`
  // record their errors in this order, after those of the walk.
  Container set;
  // The fallback name comes from the `unraw` form of the identifier, unlike the `remote` path,
  // which keeps the identifier as written.
  name::Name source = name::Name::from_ident(unraw(item.ident));
  set.name_ = name::MultiName::from_attrs(std::move(source),
                                          std::move(walk.ser_name),
                                          std::move(walk.de_name), {});
  set.transparent_ = walk.transparent.get();
  set.deny_unknown_fields_ = walk.deny_unknown_fields.get();
  set.default_value_ = std::move(walk.default_).get().value_or(Default::none());
  set.rename_all_rules_ = std::move(walk.rename_all).finish();
  set.rename_all_fields_rules_ = std::move(walk.rename_all_fields).finish();
  set.ser_bound_ = std::move(walk.ser_bound).get();
  set.de_bound_ = std::move(walk.de_bound).get();
  set.tag_ = decide_tag(cx, item, std::move(walk.untagged),
                        std::move(walk.internal_tag), std::move(walk.content));
  set.type_from_ = std::move(walk.type_from).get();
  set.type_try_from_ = std::move(walk.type_try_from).get();
  set.type_into_ = std::move(walk.type_into).get();
  set.remote_ = std::move(walk.remote).get();
  set.identifier_ =
      decide_identifier(cx, item, std::move(walk.field_identifier),
                        std::move(walk.variant_identifier));
  set.custom_vorna_path_ = std::move(walk.vorna_path).get();
  set.is_packed_ = walk.is_packed;
  set.expecting_ = std::move(walk.expecting).get();
  set.non_exhaustive_ = walk.non_exhaustive;
  return set;
}

// Covers the eight combinations of three optional keywords. Four are valid: none, `untagged`,
// `tag`, and `tag` with `content`. The other four are recorded at each keyword involved and yield
// External, so generators still receive a usable representation.
TagType decide_tag(const ctxt::Ctxt& cx, const syntax::DeriveInput& item,
                   BoolAttr untagged, Attr<std::string> internal_tag,
                   Attr<std::string> content) {
  syntax::Opt<syntax::TokenStream> untagged_tokens =
      std::move(untagged).get_with_tokens();
  syntax::Opt<std::pair<syntax::TokenStream, std::string>> tag =
      std::move(internal_tag).get_with_tokens();
  syntax::Opt<std::pair<syntax::TokenStream, std::string>> content_name =
      std::move(content).get_with_tokens();

  if (!untagged_tokens && !tag && !content_name) return TagType::external();
  if (untagged_tokens && !tag && !content_name) return TagType::untagged();
  if (!untagged_tokens && tag && !content_name) {
    if (const syntax::DataEnum* data = item.data.enum_data()) {
      for (const syntax::Variant& variant : data->variants) {
        const syntax::FieldsUnnamed* fields = variant.fields.unnamed();
        // Named and unit variants give a null list and pass. Of the unnamed ones only a single
        // field passes: `V(A)` has size 1, while `V()` with 0 and `V(A, B)` with 2 are refused, as
        // they have no keys among which the tag could be written.
        if (fields != nullptr && fields->unnamed.size() != 1) {
          cx.error_spanned_by(
              variant,
              "#[vorna(tag = \"...\")] cannot be used with tuple variants");
          // Stops at the first offending variant, so an enum with several tuple variants gets one
          // error rather than one for each.
          break;
        }
      }
    }
    // Returned even after a tuple variant was refused; the recorded error is what marks the input
    // as invalid. Structs come straight here, because `enum_data()` is null for them.
    return TagType::internal(std::move(tag->second));
  }
  // Tuple variants need no check here, since the content sits under a key of its own instead of
  // sharing a map with the tag.
  if (!untagged_tokens && tag && content_name) {
    return TagType::adjacent(std::move(tag->second),
                             std::move(content_name->second));
  }
  if (!untagged_tokens && !tag && content_name) {
    cx.error_spanned_by(
        content_name->first,
        "#[vorna(tag = \"...\", content = \"...\")] must be used together");
    return TagType::external();
  }
  if (untagged_tokens && !tag && content_name) {
    const char* message = "untagged enum cannot have #[vorna(content = \"...\")]";
    cx.error_spanned_by(*untagged_tokens, message);
    cx.error_spanned_by(content_name->first, message);
    return TagType::external();
  }
  if (untagged_tokens && tag && !content_name) {
    const char* message = "enum cannot be both untagged and internally tagged";
    cx.error_spanned_by(*untagged_tokens, message);
    cx.error_spanned_by(tag->first, message);
    return TagType::external();
  }
  // Only the case with all three keywords is left, so the three dereferences below are valid.
  // Adding or removing a case above must keep that true.
  const char* message =
      "untagged enum cannot have #[vorna(tag = \"...\", content = \"...\")]";
  cx.error_spanned_by(*untagged_tokens, message);
  cx.error_spanned_by(tag->first, message);
  cx.error_spanned_by(content_name->first, message);
  return TagType::external();
}

Identifier decide_identifier(const ctxt::Ctxt& cx,
                             const syntax::DeriveInput& item,
                             BoolAttr field_identifier,
                             BoolAttr variant_identifier) {
  syntax::Opt<syntax::TokenStream> field =
      std::move(field_identifier).get_with_tokens();
  syntax::Opt<syntax::TokenStream> variant =
      std::move(variant_identifier).get_with_tokens();
  bool is_enum = item.data.kind() == syntax::Data::Kind::Enum;

  // Tested before the kind of item, so a struct carrying both flags gets the two conflict errors
  // and not the one about needing an enum.
  if (field && variant) {
    const char* message =
        "#[vorna(field_identifier)] and #[vorna(variant_identifier)] cannot "
        "both be set";
    cx.error_spanned_by(*field, message);
    cx.error_spanned_by(*variant, message);
    return Identifier::No;
  }
  if (field) {
    if (is_enum) return Identifier::Field;
    // This error points at the item's own keyword rather than at the attribute, because it is the
    // kind of item that does not fit.
    cx.error_spanned_by(item.data.keyword(),
                        "#[vorna(field_identifier)] can only be used on an enum");
    return Identifier::No;
  }
  if (variant) {
    if (is_enum) return Identifier::Variant;
    cx.error_spanned_by(
        item.data.keyword(),
        "#[vorna(variant_identifier)] can only be used on an enum");
    return Identifier::No;
  }
  return Identifier::No;
}

Container::Container(const Container& other) = default;
Container::Container(Container&& other) noexcept = default;
Container& Container::operator=(Container&& other) noexcept = default;
Container::~Container() = default;

}  // namespace internals::attr
