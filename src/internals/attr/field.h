// The field attribute set: the settled meaning of the `vorna` attributes
// written on one field of a struct or enum variant, with the settings they
// imply (a default for a field never deserialized, implicit borrowing of
// `&str` and `&[u8]`, the borrowing function of a borrowed `Cow`).
#ifndef VORNA_INTERNALS_ATTR_FIELD_H
#define VORNA_INTERNALS_ATTR_FIELD_H

#include <cstddef>

#include "internals/attr/container.h"
#include "internals/attr/readers.h"
#include "internals/attr/variant.h"
#include "internals/case.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/containers.h"

namespace internals::attr {

// The attribute set of one field. Built by `from_ast`, renamed once by
// `rename_by_rules`, possibly marked transparent by the checks, read-only
// afterwards. Owns all its values.
class Field {
 public:
  // Copies, moves and destroys; defined in field.cpp (copy assignment aside,
  // unused), so that the members' syntax trees are copied and destroyed by
  // code compiled once.
  Field(const Field& other);
  Field(Field&& other) noexcept;
  Field& operator=(const Field& other) = default;
  Field& operator=(Field&& other) noexcept;
  ~Field();

  // Reads every `vorna` attribute of `field` (at position `index` of its
  // list), with the set of the variant that owns it (null for a struct's
  // field), the container's default, and the private-module identifier
  // used in the preset borrowing functions. Records each misuse in `cx` and
  // always returns a complete set.
  static Field from_ast(const ctxt::Ctxt& cx, size_t index,
                        const syntax::Field& field, const Variant* variant,
                        const Default& container_default,
                        const syntax::Ident& private_ident);

  // Applies the rules to the names not given by `rename`, then adds the
  // deserialize name to the accepted names.
  void rename_by_rules(RenameAllRules rules);
  // Marks this field as the one field of a transparent container.
  void mark_transparent() { transparent_ = true; }

  // The serialize and deserialize names with the accepted names.
  const name::MultiName& name() const { return name_; }
  // Every name accepted when deserializing, the deserialize name included,
  // in name order.
  const auto& aliases() const { return name_.deserialize_aliases(); }
  // `skip` or `skip_serializing`.
  bool skip_serializing() const { return skip_serializing_; }
  // `skip` or `skip_deserializing`.
  bool skip_deserializing() const { return skip_deserializing_; }
  // `flatten`.
  bool flatten() const { return flatten_; }
  // The one field a transparent container forwards to.
  bool transparent() const { return transparent_; }
  // The predicate of `skip_serializing_if`, or null.
  const syntax::ExprPath* skip_serializing_if() const {
    return skip_serializing_if_ ? &*skip_serializing_if_ : nullptr;
  }
  // The function that serializes the field, or null.
  const syntax::ExprPath* serialize_with() const {
    return serialize_with_ ? &*serialize_with_ : nullptr;
  }
  // The function that deserializes the field (the user's, or the preset
  // borrowing function of a borrowed `Cow`), or null.
  const syntax::ExprPath* deserialize_with() const {
    return deserialize_with_ ? &*deserialize_with_ : nullptr;
  }
  // The function that reads the field from a remote type, or null.
  const syntax::ExprPath* getter() const {
    return getter_ ? &*getter_ : nullptr;
  }
  // The default when the field is absent from the input.
  const Default& default_() const { return default_value_; }
  // The serialize side of `bound`, or null when none was given.
  const WherePredicates* ser_bound() const {
    return ser_bound_ ? &*ser_bound_ : nullptr;
  }
  // The deserialize side of `bound`, or null when none was given.
  const WherePredicates* de_bound() const {
    return de_bound_ ? &*de_bound_ : nullptr;
  }
  // The lifetimes the deserializer lifetime must outlive for this field, by
  // name; empty when it borrows nothing.
  const LifetimeSet& borrowed_lifetimes() const { return borrowed_lifetimes_; }

 private:
  Field() = default;

  // Serialize name, deserialize name and accepted names.
  name::MultiName name_;
  // `skip` / `skip_serializing`.
  bool skip_serializing_ = false;
  // `skip` / `skip_deserializing`.
  bool skip_deserializing_ = false;
  // `skip_serializing_if`.
  syntax::Opt<syntax::ExprPath> skip_serializing_if_;
  // `default`, or implied by `skip_deserializing`.
  Default default_value_;
  // `serialize_with`, or `with` plus `serialize`.
  syntax::Opt<syntax::ExprPath> serialize_with_;
  // `deserialize_with`, `with` plus `deserialize`, or the preset borrowing
  // function.
  syntax::Opt<syntax::ExprPath> deserialize_with_;
  // Serialize side of `bound`.
  syntax::Opt<WherePredicates> ser_bound_;
  // Deserialize side of `bound`.
  syntax::Opt<WherePredicates> de_bound_;
  // Lifetimes borrowed from the deserializer.
  LifetimeSet borrowed_lifetimes_;
  // `getter`.
  syntax::Opt<syntax::ExprPath> getter_;
  // `flatten`.
  bool flatten_ = false;
  // Set by the transparent check.
  bool transparent_ = false;
};

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_FIELD_H
