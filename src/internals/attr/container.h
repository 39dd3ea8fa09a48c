// The container attribute set: the settled meaning of every attribute that
// concerns the struct or enum as a whole (its `#[vorna(...)]` attributes, a
// bare `#[non_exhaustive]`, and `packed` inside `#[repr(...)]`).
#ifndef VORNA_INTERNALS_ATTR_CONTAINER_H
#define VORNA_INTERNALS_ATTR_CONTAINER_H

#include <cstdint>
#include <string>
#include <utility>

#include "internals/attr/holders.h"
#include "internals/attr/readers.h"
#include "internals/case.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/containers.h"

namespace internals::attr {

// How an enum is represented; structs use External or, with `tag`, Internal.
struct TagType {
  // The four representations.
  enum class Kind : uint8_t {
    // The variant's name wraps its content (the default).
    External,
    // The variant's name is written under the key `tag`, beside the content.
    Internal,
    // The name under `tag`, the content under `content`.
    Adjacent,
    // No name at all (`untagged`).
    None,
  };

  // Which representation.
  Kind kind = Kind::External;
  // Internal, Adjacent: the key of the variant's name.
  std::string tag;
  // Adjacent: the key of the variant's content.
  std::string content;

  // Externally tagged.
  static TagType external() { return TagType{}; }
  // Internally tagged under `tag`.
  static TagType internal(std::string tag) {
    return TagType{Kind::Internal, std::move(tag), {}};
  }
  // Adjacently tagged under `tag` and `content`.
  static TagType adjacent(std::string tag, std::string content) {
    return TagType{Kind::Adjacent, std::move(tag), std::move(content)};
  }
  // Untagged.
  static TagType untagged() { return TagType{Kind::None, {}, {}}; }
};

// Whether the container is an identifier enum, and of which kind.
enum class Identifier : uint8_t {
  // An ordinary container.
  No,
  // `field_identifier`: deserializes a field name.
  Field,
  // `variant_identifier`: deserializes a variant name.
  Variant,
};

// A default-value choice, for the container and for fields.
struct Default {
  // The three choices.
  enum class Kind : uint8_t {
    // No default.
    None,
    // The type's own default value (the bare `default` keyword).
    Default,
    // The value returned by the function `path` (`default = "path"`).
    Path,
  };

  // Which choice.
  Kind kind = Kind::None;
  // Path: the function called with no arguments; its tokens carry the span
  // of the attribute's string literal.
  syntax::Opt<syntax::ExprPath> path;

  // No default.
  static Default none() { return Default{}; }
  // The type's own default value.
  static Default type_default() { return Default{Kind::Default, {}}; }
  // The value of calling `path`.
  static Default from_path(syntax::ExprPath path) {
    return Default{Kind::Path, std::move(path)};
  }
  // True for the None choice.
  bool is_none() const { return kind == Kind::None; }
};

// The attribute set of a container. Built once per request by `from_ast`,
// read-only afterwards. Owns all its values; refers to nothing in the item.
class Container {
 public:
  // Copies, moves and destroys; defined in container.cpp (copy assignment aside,
  // unused), so that the members' syntax trees are copied and destroyed by
  // code compiled once.
  Container(const Container& other);
  Container(Container&& other) noexcept;
  Container& operator=(const Container& other) = default;
  Container& operator=(Container&& other) noexcept;
  ~Container();

  // Reads every attribute of `item`, records each misuse in `cx`, and always
  // returns a complete set (defaults where a keyword was refused).
  static Container from_ast(const ctxt::Ctxt& cx,
                            const syntax::DeriveInput& item);

  // The serialize and deserialize names (no aliases).
  const name::MultiName& name() const { return name_; }
  // `transparent`.
  bool transparent() const { return transparent_; }
  // `deny_unknown_fields`.
  bool deny_unknown_fields() const { return deny_unknown_fields_; }
  // `default` or `default = "path"` (`Default::None` when absent).
  const Default& default_() const { return default_value_; }
  // The rules of `rename_all`.
  RenameAllRules rename_all_rules() const { return rename_all_rules_; }
  // The rules of `rename_all_fields`.
  RenameAllRules rename_all_fields_rules() const {
    return rename_all_fields_rules_;
  }
  // The serialize side of `bound`, or null when none was given.
  const WherePredicates* ser_bound() const {
    return ser_bound_ ? &*ser_bound_ : nullptr;
  }
  // The deserialize side of `bound`, or null when none was given.
  const WherePredicates* de_bound() const {
    return de_bound_ ? &*de_bound_ : nullptr;
  }
  // The representation of the enum (or of the struct's tag).
  const TagType& tag() const { return tag_; }
  // The `from` type, or null.
  const syntax::Type* type_from() const {
    return type_from_ ? &*type_from_ : nullptr;
  }
  // The `try_from` type, or null.
  const syntax::Type* type_try_from() const {
    return type_try_from_ ? &*type_try_from_ : nullptr;
  }
  // The `into` type, or null.
  const syntax::Type* type_into() const {
    return type_into_ ? &*type_into_ : nullptr;
  }
  // The `remote` path, or null.
  const syntax::Path* remote() const { return remote_ ? &*remote_ : nullptr; }
  // Whether this is a field or variant identifier enum.
  Identifier identifier() const { return identifier_; }
  // The `crate` path that replaces the runtime library's, or null.
  const syntax::Path* custom_vorna_path() const {
    return custom_vorna_path_ ? &*custom_vorna_path_ : nullptr;
  }
  // The item has `packed` in a `#[repr(...)]`.
  bool is_packed() const { return is_packed_; }
  // The `expecting` text, or null.
  const std::string* expecting() const {
    return expecting_ ? &*expecting_ : nullptr;
  }
  // The item carries a bare `#[non_exhaustive]`.
  bool non_exhaustive() const { return non_exhaustive_; }

 private:
  Container() = default;

  // Serialize and deserialize names.
  name::MultiName name_;
  // `transparent`.
  bool transparent_ = false;
  // `deny_unknown_fields`.
  bool deny_unknown_fields_ = false;
  // `default`.
  Default default_value_;
  // `rename_all`.
  RenameAllRules rename_all_rules_;
  // `rename_all_fields`.
  RenameAllRules rename_all_fields_rules_;
  // Serialize side of `bound`.
  syntax::Opt<WherePredicates> ser_bound_;
  // Deserialize side of `bound`.
  syntax::Opt<WherePredicates> de_bound_;
  // The representation.
  TagType tag_;
  // `from`.
  syntax::Opt<syntax::Type> type_from_;
  // `try_from`.
  syntax::Opt<syntax::Type> type_try_from_;
  // `into`.
  syntax::Opt<syntax::Type> type_into_;
  // `remote`.
  syntax::Opt<syntax::Path> remote_;
  // The identifier kind.
  Identifier identifier_ = Identifier::No;
  // `crate`.
  syntax::Opt<syntax::Path> custom_vorna_path_;
  // `packed` in `#[repr(...)]`.
  bool is_packed_ = false;
  // `expecting`.
  syntax::Opt<std::string> expecting_;
  // Bare `#[non_exhaustive]`.
  bool non_exhaustive_ = false;
};

// Decides the representation from the `untagged`, `tag` and `content`
// settings, recording conflicting combinations at their keywords (and, for
// an internally tagged enum, its first tuple variant).
TagType decide_tag(const ctxt::Ctxt& cx, const syntax::DeriveInput& item,
                   BoolAttr untagged, Attr<std::string> internal_tag,
                   Attr<std::string> content);

// Decides the identifier kind, recording either flag on a struct or union
// and both flags together.
Identifier decide_identifier(const ctxt::Ctxt& cx,
                             const syntax::DeriveInput& item,
                             BoolAttr field_identifier,
                             BoolAttr variant_identifier);

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_CONTAINER_H
