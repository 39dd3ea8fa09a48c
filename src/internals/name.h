// Serialized names: the name a container, variant or field is written under,
// and the names it is accepted under when read back.
#ifndef VORNA_INTERNALS_NAME_H
#define VORNA_INTERNALS_NAME_H

#include <compare>
#include <string>
#include <utility>

#include "internals/attr/holders.h"
#include "internals/case.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::name {

// One serialized name with the span it came from. Ordered and compared by
// `value` alone, byte by byte; the span takes no part.
struct Name {
  // The name's text, escapes already resolved.
  std::string value;
  // The literal or identifier it came from (the call site for the position
  // of an unnamed field).
  syntax::Span span;

  Name() = default;
  // A name from its parts; `Name{value, span}`.
  Name(std::string value, syntax::Span span);
  // Copies, moves and destruction are defined once, in name.cpp.
  Name(const Name& other);
  Name(Name&& other) noexcept;
  Name& operator=(const Name& other);
  Name& operator=(Name&& other) noexcept;
  ~Name();

  // The value of a string literal, at the literal's span.
  static Name from_lit(const syntax::Lit& lit);
  // The identifier's text as written, at its span; callers remove `r#`
  // first.
  static Name from_ident(const syntax::Ident& ident);

  // The text, for messages.
  const std::string& to_string() const { return value; }

  friend bool operator==(const Name& a, const Name& b) {
    return a.value == b.value;
  }
  friend std::strong_ordering operator<=>(const Name& a, const Name& b) {
    return a.value.compare(b.value) <=> 0;
  }
};

// Appends one string literal whose value is `name.value`, at `name.span`.
void to_tokens(const Name& name, syntax::TokenStream& out);

// An ordered set of names by value; the first one inserted stays.
using NameSet = syntax::OrderedSet<Name>;

// The serialize name, the deserialize name and the accepted deserialize
// names of a container, variant or field.
class MultiName {
 public:
  MultiName() = default;

  // Builds the names from the item's own name and its `rename` holders;
  // `aliases` (absent for a container) seeds the accepted names. The
  // deserialize name is not added to them here.
  static MultiName from_attrs(Name source_name, attr::Attr<Name> ser_name,
                              attr::Attr<Name> de_name,
                              syntax::Opt<attr::VecAttr<Name>> aliases);

  // The name written when serializing.
  const Name& serialize_name() const { return serialize_name_; }
  // The primary name when deserializing.
  const Name& deserialize_name() const { return deserialize_name_; }
  // Every accepted deserialize name, in value order (for variants and fields
  // the deserialize name too, once renamed; empty for a container).
  const NameSet& deserialize_aliases() const { return deserialize_aliases_; }
  // The serialize name was given by `rename`; rules leave it alone.
  bool serialize_renamed() const { return serialize_renamed_; }
  // The deserialize name was given by `rename`; rules leave it alone.
  bool deserialize_renamed() const { return deserialize_renamed_; }

  // Adds an accepted name unless one of the same text is already there.
  void insert_alias(Name name) { deserialize_aliases_.insert(std::move(name)); }

  // The form of a rename rule for one kind of name (`case_::apply_to_field`
  // or `case_::apply_to_variant`).
  using ApplyRule = std::string (*)(case_::RenameRule, std::string_view);

  // Applies `rules` in the form `apply` to the names not given by `rename`,
  // then adds the deserialize name to the accepted names.
  void rename_by_rules(attr::RenameAllRules rules, ApplyRule apply);

 private:
  // Written when serializing.
  Name serialize_name_;
  // Given by `rename`.
  bool serialize_renamed_ = false;
  // Primary name when deserializing.
  Name deserialize_name_;
  // Given by `rename`.
  bool deserialize_renamed_ = false;
  // Every accepted deserialize name.
  NameSet deserialize_aliases_;
};

}  // namespace internals::name

#endif  // VORNA_INTERNALS_NAME_H
