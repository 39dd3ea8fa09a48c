#include "internals/attr/field.h"

#include <string>
#include <utility>

#include "internals/attr/holders.h"
#include "internals/attr/item_walk.h"
#include "internals/attr/types.h"
#include "internals/symbol.h"
#include "syntax/edit.h"
#include "syntax/parse.h"

namespace internals::attr {

namespace {

// The field's source name: its identifier without `r#`, or its position at
// the call site for an unnamed field.
name::Name source_name(size_t index, const syntax::Field& field) {
  if (field.ident) return name::Name::from_ident(unraw(*field.ident));
  return name::Name{std::to_string(index), syntax::Span::call_site()};
}

// The runtime's preset function `_vorna::<private>::de::<function>`.
syntax::ExprPath private_de_path(const syntax::Ident& private_ident,
                                 std::string_view function) {
  syntax::Path path;
  syntax::push_segment(path, syntax::Ident::make("_vorna"));
  syntax::push_segment(path, private_ident);
  syntax::push_segment(path, syntax::Ident::make("de"));
  syntax::push_segment(path, syntax::Ident::make(function));
  return syntax::ExprPath{{}, std::move(path)};
}

// Every holder of one field's walk, and the keyword step that fills them
// from one item of a `#[vorna(...)]` list.
class FieldWalk {
 public:
  FieldWalk(const ctxt::Ctxt& cx, const syntax::Field& field,
            name::Name source)
      : cx(cx),
        field(field),
        source(std::move(source)),
        names(NameHolders::none(cx)),
        skip_serializing(BoolAttr::none(cx, symbol::SKIP_SERIALIZING)),
        skip_deserializing(BoolAttr::none(cx, symbol::SKIP_DESERIALIZING)),
        skip_serializing_if(
            Attr<syntax::ExprPath>::none(cx, symbol::SKIP_SERIALIZING_IF)),
        default_value(Attr<Default>::none(cx, symbol::DEFAULT)),
        serialize_with(Attr<syntax::ExprPath>::none(cx, symbol::SERIALIZE_WITH)),
        deserialize_with(
            Attr<syntax::ExprPath>::none(cx, symbol::DESERIALIZE_WITH)),
        ser_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        de_bound(Attr<WherePredicates>::none(cx, symbol::BOUND)),
        borrow(Attr<LifetimeSet>::none(cx, symbol::BORROW)),
        getter(Attr<syntax::ExprPath>::none(cx, symbol::GETTER)),
        flatten(BoolAttr::none(cx, symbol::FLATTEN)) {}

  // Applies the borrow request of the owning newtype variant.
  void read_variant_borrow(const BorrowAttribute& request);
  // Reads one keyword item; throws the hard errors that end the list.
  void read_item(syntax::NestedMeta& meta);

  // The request's error context.
  const ctxt::Ctxt& cx;
  // The field the attributes are written on.
  const syntax::Field& field;
  // Its source name, for the names and the borrow messages.
  name::Name source;

  // `rename` and `alias`.
  NameHolders names;
  // `skip`, `skip_serializing`.
  BoolAttr skip_serializing;
  // `skip`, `skip_deserializing`.
  BoolAttr skip_deserializing;
  // `skip_serializing_if`.
  Attr<syntax::ExprPath> skip_serializing_if;
  // `default`, or implied by skipping.
  Attr<Default> default_value;
  // `serialize_with`, `with`.
  Attr<syntax::ExprPath> serialize_with;
  // `deserialize_with`, `with`, or the preset borrowing function.
  Attr<syntax::ExprPath> deserialize_with;
  // Serialize side of `bound`.
  Attr<WherePredicates> ser_bound;
  // Deserialize side of `bound`.
  Attr<WherePredicates> de_bound;
  // `borrow`, the field's own or its variant's.
  Attr<LifetimeSet> borrow;
  // `getter`.
  Attr<syntax::ExprPath> getter;
  // `flatten`.
  BoolAttr flatten;

 private:
  // Sets `listed` on the borrow holder at `obj` after reporting each listed
  // lifetime that the field's type does not name; drops it when the type
  // names none at all.
  template <typename Obj>
  void borrow_listed(const Obj& obj, LifetimeSet listed);
};

template <typename Obj>
void FieldWalk::borrow_listed(const Obj& obj, LifetimeSet listed) {
  syntax::Opt<LifetimeSet> borrowable =
      borrowable_lifetimes(cx, source, field);
  if (!borrowable) return;
  for (const syntax::Lifetime& lifetime : listed) {
    if (borrowable->contains(lifetime)) continue;
    cx.error_spanned_by(field, "field `" + source.value +
                                   "` does not have lifetime " +
                                   lifetime.to_string());
  }
  borrow.set(obj, std::move(listed));
}

void FieldWalk::read_variant_borrow(const BorrowAttribute& request) {
  if (request.lifetimes) {
    borrow_listed(request.path, *request.lifetimes);
    return;
  }
  syntax::Opt<LifetimeSet> borrowable =
      borrowable_lifetimes(cx, source, field);
  if (borrowable) borrow.set(request.path, std::move(*borrowable));
}

void FieldWalk::read_item(syntax::NestedMeta& meta) {
  const syntax::Path& path = meta.path();
  if (path == symbol::RENAME) {
    read_rename(cx, meta, names);
    return;
  }
  if (path == symbol::ALIAS) {
    read_alias(cx, meta, names);
    return;
  }
  if (path == symbol::DEFAULT) {
    if (!meta.peek_eq()) {
      default_value.set(path, Default::type_default());
      return;
    }
    syntax::Opt<syntax::ExprPath> function =
        parse_lit_into_expr_path(cx, symbol::DEFAULT, meta);
    if (function) default_value.set(path, Default::from_path(std::move(*function)));
    return;
  }
  if (path == symbol::SKIP_SERIALIZING) {
    skip_serializing.set_true(path);
    return;
  }
  if (path == symbol::SKIP_DESERIALIZING) {
    skip_deserializing.set_true(path);
    return;
  }
  if (path == symbol::SKIP) {
    skip_serializing.set_true(path);
    skip_deserializing.set_true(path);
    return;
  }
  if (path == symbol::SKIP_SERIALIZING_IF) {
    skip_serializing_if.set_opt(
        path, parse_lit_into_expr_path(cx, symbol::SKIP_SERIALIZING_IF, meta));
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
  if (path == symbol::WITH) {
    read_with(cx, meta, serialize_with, deserialize_with);
    return;
  }
  if (path == symbol::BOUND) {
    read_bound(cx, meta, ser_bound, de_bound);
    return;
  }
  if (path == symbol::BORROW) {
    if (meta.peek_eq()) {
      borrow_listed(path, parse_lit_into_lifetimes(cx, meta));
      return;
    }
    syntax::Opt<LifetimeSet> borrowable =
        borrowable_lifetimes(cx, source, field);
    if (borrowable) borrow.set(path, std::move(*borrowable));
    return;
  }
  if (path == symbol::GETTER) {
    getter.set_opt(path, parse_lit_into_expr_path(cx, symbol::GETTER, meta));
    return;
  }
  if (path == symbol::FLATTEN) {
    flatten.set_true(path);
    return;
  }
  throw syntax::Error::new_spanned(
      path, "unknown vorna field attribute `" + path_text(path) + "`");
}

}  // namespace

Field Field::from_ast(const ctxt::Ctxt& cx, size_t index,
                      const syntax::Field& field, const Variant* variant,
                      const Default& container_default,
                      const syntax::Ident& private_ident) {
  FieldWalk walk(cx, field, source_name(index, field));
  // The variant's request comes first, so that the field's own `borrow`
  // is then a duplicate.
  if (variant != nullptr && variant->borrow() != nullptr) {
    walk.read_variant_borrow(*variant->borrow());
  }
  walk_vorna_attrs(cx, field.attrs,
                   [&](syntax::NestedMeta& meta) { walk.read_item(meta); });

  // A field that is never deserialized needs a value of its own, unless the
  // container's default provides the whole value.
  if (container_default.is_none() && walk.skip_deserializing.get()) {
    walk.default_value.set_if_none(Default::type_default());
  }

  LifetimeSet lifetimes = std::move(walk.borrow).get().value_or(LifetimeSet{});
  if (!lifetimes.empty()) {
    if (is_cow(field.ty, is_str)) {
      walk.deserialize_with.set_if_none(
          private_de_path(private_ident, "borrow_cow_str"));
    } else if (is_cow(field.ty, is_slice_u8)) {
      walk.deserialize_with.set_if_none(
          private_de_path(private_ident, "borrow_cow_bytes"));
    }
  } else if (is_implicitly_borrowed(field.ty)) {
    collect_lifetimes(field.ty, lifetimes);
  }

  Field set;
  set.name_ = std::move(walk.names).finish(std::move(walk.source));
  set.skip_serializing_ = walk.skip_serializing.get();
  set.skip_deserializing_ = walk.skip_deserializing.get();
  set.skip_serializing_if_ = std::move(walk.skip_serializing_if).get();
  set.default_value_ =
      std::move(walk.default_value).get().value_or(Default::none());
  set.serialize_with_ = std::move(walk.serialize_with).get();
  set.deserialize_with_ = std::move(walk.deserialize_with).get();
  set.ser_bound_ = std::move(walk.ser_bound).get();
  set.de_bound_ = std::move(walk.de_bound).get();
  set.borrowed_lifetimes_ = std::move(lifetimes);
  set.getter_ = std::move(walk.getter).get();
  set.flatten_ = walk.flatten.get();
  return set;
}

void Field::rename_by_rules(RenameAllRules rules) {
  name_.rename_by_rules(rules, case_::apply_to_field);
}

Field::Field(const Field& other) = default;
Field::Field(Field&& other) noexcept = default;
Field& Field::operator=(Field&& other) noexcept = default;
Field::~Field() = default;

}  // namespace internals::attr
