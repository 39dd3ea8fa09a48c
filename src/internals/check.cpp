#include "internals/check.h"

#include <string>

#include "internals/ungroup.h"
#include "syntax/containers.h"

namespace internals::check {

namespace {

using attr::Identifier;
using TagKind = attr::TagType::Kind;

}  // namespace

// The context keeps errors in recording order, so the order of these calls is also the order in
// which a user sees the messages.
void check(const ctxt::Ctxt& cx, ast::Container& cont, Derive derive) {
  check_default_on_tuple(cx, cont);
  check_remote_generic(cx, cont);
  check_getter(cx, cont);
  check_flatten(cx, cont);
  check_identifier(cx, cont);
  check_variant_skip_attrs(cx, cont);
  check_internal_tag_field_name_conflict(cx, cont);
  check_adjacent_tag_conflict(cx, cont);
  check_transparent(cx, cont, derive);
  check_from_and_try_from(cx, cont);
}

std::string member_message(const ast::Member& member) {
  if (member.ident) return "`" + member.ident->to_string() + "`";
  return "#" + std::to_string(member.index);
}

void check_default_on_tuple(const ctxt::Ctxt& cx, const ast::Container& cont) {
  if (!cont.attrs.default_().is_none()) return;
  if (!cont.data.is_struct() || cont.data.style != ast::Style::Tuple) return;
  // Positional input cannot leave out a field in the middle, so once one
  // field has a default, every later field that is read needs one too.
  syntax::Opt<size_t> first_default;
  for (size_t i = 0; i < cont.data.fields.size(); ++i) {
    const ast::Field& field = cont.data.fields[i];
    if (field.attrs.skip_deserializing()) continue;
    if (!field.attrs.default_().is_none()) {
      if (!first_default) first_default = i;
      continue;
    }
    if (!first_default) continue;
    cx.error_spanned_by(field.ty,
                        "field must have #[vorna(default)] because previous "
                        "field " +
                            std::to_string(*first_default) +
                            " has #[vorna(default)]");
  }
}

void check_remote_generic(const ctxt::Ctxt& cx, const ast::Container& cont) {
  const syntax::Path* remote = cont.attrs.remote();
  if (remote == nullptr) return;
  if (cont.generics.params.empty()) return;
  // Looks at the arguments of the last path segment alone, and needs a path with at least one
  // segment. On a generic container `remote = "a::B<T>"` is refused and `remote = "a::B"` passes.
  if (remote->segments.back().arguments.kind() ==
      syntax::PathArguments::Kind::None) {
    return;
  }
  cx.error_spanned_by(*remote, "remove generic parameters from this path");
}

void check_getter(const ctxt::Ctxt& cx, const ast::Container& cont) {
  if (!cont.data.has_getter()) return;
  // Enums are tested before `remote`, so a getter in an enum is refused even when the container
  // has a `remote` path.
  if (cont.data.is_enum()) {
    cx.error_spanned_by(cont.syntax,
                        "#[vorna(getter = \"...\")] is not allowed in an enum");
    return;
  }
  if (cont.attrs.remote() != nullptr) return;
  cx.error_spanned_by(cont.syntax,
                      "#[vorna(getter = \"...\")] can only be used in structs "
                      "that have #[vorna(remote = \"...\")]");
}

void check_flatten(const ctxt::Ctxt& cx, const ast::Container& cont) {
  if (cont.data.is_enum()) {
    for (const ast::Variant& variant : cont.data.variants) {
      // The style passed on is the variant's own, since one enum can mix struct, tuple and newtype
      // variants.
      for (const ast::Field& field : variant.fields) {
        check_flatten_field(cx, variant.style, field);
      }
    }
    return;
  }
  for (const ast::Field& field : cont.data.fields) {
    check_flatten_field(cx, cont.data.style, field);
  }
}

void check_flatten_field(const ctxt::Ctxt& cx, ast::Style style,
                         const ast::Field& field) {
  if (!field.attrs.flatten()) return;
  switch (style) {
    case ast::Style::Tuple:
      cx.error_spanned_by(field.syntax,
                          "#[vorna(flatten)] cannot be used on tuple structs");
      return;
    case ast::Style::Newtype:
      cx.error_spanned_by(field.syntax,
                          "#[vorna(flatten)] cannot be used on newtype structs");
      return;
    // Struct fields have names, so flattening is allowed; a unit style has no fields to flatten.
    case ast::Style::Struct:
    case ast::Style::Unit:
      return;
  }
}

void check_identifier(const ctxt::Ctxt& cx, const ast::Container& cont) {
  if (!cont.data.is_enum()) return;
  Identifier kind = cont.attrs.identifier();
  bool untagged = cont.attrs.tag().kind == TagKind::None;
  const syntax::List<ast::Variant>& variants = cont.data.variants;
  for (size_t i = 0; i < variants.size(); ++i) {
    const ast::Variant& variant = variants[i];
    bool is_last = i + 1 == variants.size();
    bool is_unit = variant.style == ast::Style::Unit;
    const syntax::Variant& span = variant.syntax;

    if (variant.attrs.other()) {
      if (kind == Identifier::Variant) {
        cx.error_spanned_by(
            span, "#[vorna(other)] may not be used on a variant identifier");
      } else if (kind == Identifier::No && untagged) {
        cx.error_spanned_by(span,
                            "#[vorna(other)] cannot appear on untagged enum");
      } else if (!is_unit) {
        cx.error_spanned_by(span, "#[vorna(other)] must be on a unit variant");
      } else if (!is_last) {
        cx.error_spanned_by(span,
                            "#[vorna(other)] must be on the last variant");
      }
      continue;
    }

    if (kind == Identifier::No || is_unit) continue;
    if (kind == Identifier::Field) {
      if (variant.style == ast::Style::Newtype) {
        if (!is_last) {
          cx.error_spanned_by(
              span, "`" + variant.ident.to_string() + "` must be the last variant");
        }
        continue;
      }
      cx.error_spanned_by(
          span, "#[vorna(field_identifier)] may only contain unit variants");
      continue;
    }
    cx.error_spanned_by(
        span, "#[vorna(variant_identifier)] may only contain unit variants");
  }
}

void check_variant_skip_attrs(const ctxt::Ctxt& cx,
                              const ast::Container& cont) {
  if (!cont.data.is_enum()) return;
  for (const ast::Variant& variant : cont.data.variants) {
    const std::string prefix =
        "variant `" + variant.ident.to_string() + "` cannot have both ";
    const syntax::Variant& span = variant.syntax;

    // The named function writes the whole variant, which leaves no point at which a skip on the
    // variant or on one of its fields could act. Each clash is reported separately: a field with
    // both `skip_serializing` and `skip_serializing_if` yields two errors.
    if (variant.attrs.serialize_with() != nullptr) {
      if (variant.attrs.skip_serializing()) {
        cx.error_spanned_by(span, prefix +
                                      "#[vorna(serialize_with)] and "
                                      "#[vorna(skip_serializing)]");
      }
      for (const ast::Field& field : variant.fields) {
        std::string member = member_message(field.member);
        if (field.attrs.skip_serializing()) {
          cx.error_spanned_by(span, prefix +
                                        "#[vorna(serialize_with)] and a field " +
                                        member +
                                        " marked with "
                                        "#[vorna(skip_serializing)]");
        }
        if (field.attrs.skip_serializing_if() != nullptr) {
          cx.error_spanned_by(span, prefix +
                                        "#[vorna(serialize_with)] and a field " +
                                        member +
                                        " marked with "
                                        "#[vorna(skip_serializing_if)]");
        }
      }
    }

    // Mirrors the serialize side, without a conditional skip to look for.
    if (variant.attrs.deserialize_with() != nullptr) {
      if (variant.attrs.skip_deserializing()) {
        cx.error_spanned_by(span, prefix +
                                      "#[vorna(deserialize_with)] and "
                                      "#[vorna(skip_deserializing)]");
      }
      for (const ast::Field& field : variant.fields) {
        if (!field.attrs.skip_deserializing()) continue;
        cx.error_spanned_by(span, prefix +
                                      "#[vorna(deserialize_with)] and a field " +
                                      member_message(field.member) +
                                      " marked with "
                                      "#[vorna(skip_deserializing)]");
      }
    }
  }
}

void check_internal_tag_field_name_conflict(const ctxt::Ctxt& cx,
                                            const ast::Container& cont) {
  if (!cont.data.is_enum()) return;
  const attr::TagType& tag_type = cont.attrs.tag();
  if (tag_type.kind != TagKind::Internal) return;
  const std::string& tag = tag_type.tag;

  for (const ast::Variant& variant : cont.data.variants) {
    // Fields of an untagged variant are written without the tag beside them, so they cannot
    // collide with it.
    if (variant.style != ast::Style::Struct || variant.attrs.untagged()) {
      continue;
    }
    for (const ast::Field& field : variant.fields) {
      // A name matters only in a direction where the field is really used; a skip on either the
      // field or its variant removes that direction.
      bool serialized = !field.attrs.skip_serializing() &&
                        !variant.attrs.skip_serializing();
      bool deserialized = !field.attrs.skip_deserializing() &&
                          !variant.attrs.skip_deserializing();
      bool conflict =
          serialized && field.attrs.name().serialize_name().value == tag;
      // The read side is judged by the accepted names alone. With the tag `type`, a field that is
      // not serialized but accepts `type` as an alias still conflicts.
      if (!conflict && deserialized) {
        for (const name::Name& alias : field.attrs.aliases()) {
          if (alias.value == tag) {
            conflict = true;
            break;
          }
        }
      }
      if (conflict) {
        // One report is enough: the whole enum is refused either way.
        cx.error_spanned_by(cont.syntax, "variant field name `" + tag +
                                             "` conflicts with internal tag");
        return;
      }
    }
  }
}

void check_adjacent_tag_conflict(const ctxt::Ctxt& cx,
                                 const ast::Container& cont) {
  const attr::TagType& tag_type = cont.attrs.tag();
  if (tag_type.kind != TagKind::Adjacent) return;
  // Both keys would stand side by side in one map, so `tag = "t", content = "t"` could not be told
  // apart.
  if (tag_type.tag != tag_type.content) return;
  cx.error_spanned_by(cont.syntax, "enum tags `" + tag_type.tag +
                                       "` for type and content conflict with "
                                       "each other");
}

bool allow_transparent(const ast::Field& field, Derive derive) {
  // Ungrouping first lets a type wrapped in an invisible group be seen as the path it holds. The
  // last segment is compared as written, so `PhantomData<T>` and `std::marker::PhantomData<T>`
  // both match.
  const syntax::Type& ty = ungroup(field.ty);
  if (const syntax::TypePath* path = ty.as<syntax::TypePath>()) {
    if (path->path.segments.back().ident.to_string() == "PhantomData") {
      return false;
    }
  }
  // The answer depends on the derive. Given one plain field and one with a default, Deserialize
  // finds a single candidate, while Serialize finds two and `check_transparent` refuses the
  // struct.
  if (derive == Derive::Serialize) return !field.attrs.skip_serializing();
  return !field.attrs.skip_deserializing() &&
         field.attrs.default_().is_none();
}

void check_transparent(const ctxt::Ctxt& cx, ast::Container& cont,
                       Derive derive) {
  if (!cont.attrs.transparent()) return;
  const syntax::DeriveInput& item = cont.syntax;

  // These three tests do not return, so each conflicting conversion is reported and the shape of
  // the data is still examined.
  if (cont.attrs.type_from() != nullptr) {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] is not allowed with "
                        "#[vorna(from = \"...\")]");
  }
  if (cont.attrs.type_try_from() != nullptr) {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] is not allowed with "
                        "#[vorna(try_from = \"...\")]");
  }
  if (cont.attrs.type_into() != nullptr) {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] is not allowed with "
                        "#[vorna(into = \"...\")]");
  }

  if (cont.data.is_enum()) {
    cx.error_spanned_by(item, "#[vorna(transparent)] is not allowed on an enum");
    return;
  }
  if (cont.data.style == ast::Style::Unit) {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] is not allowed on a unit struct");
    return;
  }

  // Points into the container's own field list, which must not be resized before the mark is set.
  ast::Field* transparent_field = nullptr;
  for (ast::Field& field : cont.data.fields) {
    if (!allow_transparent(field, derive)) continue;
    // A second candidate ends the search before anything is marked, so an ambiguous struct leaves
    // with no field chosen.
    if (transparent_field != nullptr) {
      cx.error_spanned_by(item,
                          "#[vorna(transparent)] requires struct to have at "
                          "most one transparent field");
      return;
    }
    transparent_field = &field;
  }

  if (transparent_field != nullptr) {
    transparent_field->attrs.mark_transparent();
    return;
  }
  // No candidate was found; the wording follows the conditions `allow_transparent` applied for
  // this derive.
  if (derive == Derive::Serialize) {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] requires at least one field "
                        "that is not skipped");
  } else {
    cx.error_spanned_by(item,
                        "#[vorna(transparent)] requires at least one field "
                        "that is neither skipped nor has a default");
  }
}

void check_from_and_try_from(const ctxt::Ctxt& cx,
                             const ast::Container& cont) {
  // Independent of the transparent check: a container with `transparent`, `from` and `try_from`
  // gets two errors there and a third here.
  if (cont.attrs.type_from() == nullptr ||
      cont.attrs.type_try_from() == nullptr) {
    return;
  }
  cx.error_spanned_by(cont.syntax,
                      "#[vorna(from = \"...\")] and #[vorna(try_from = "
                      "\"...\")] conflict with each other");
}

}  // namespace internals::check
