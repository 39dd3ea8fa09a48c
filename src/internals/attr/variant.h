// The variant attribute set: the settled meaning of the `vorna` attributes
// written on one enum variant.
#ifndef VORNA_INTERNALS_ATTR_VARIANT_H
#define VORNA_INTERNALS_ATTR_VARIANT_H


#include "internals/attr/readers.h"
#include "internals/case.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "syntax/ast.h"
#include "syntax/containers.h"

namespace internals::attr {

// A `borrow` request written on a newtype variant, handed on to the field.
struct BorrowAttribute {
  // A copy of the `borrow` keyword's path: where the request was given.
  syntax::Path path;
  // The listed lifetimes of `borrow = "'a + 'b"`; absent for a bare `borrow`.
  syntax::Opt<LifetimeSet> lifetimes;
};

// The attribute set of one variant. Built by `from_ast`, renamed once by
// `rename_by_rules`, read-only afterwards. Owns all its values.
class Variant {
 public:
  // Copies, moves and destroys; defined in variant.cpp (copy assignment aside,
  // unused), so that the members' syntax trees are copied and destroyed by
  // code compiled once.
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other) = default;
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  // Reads every `vorna` attribute of `variant`, records each misuse in `cx`,
  // and always returns a complete set.
  static Variant from_ast(const ctxt::Ctxt& cx, const syntax::Variant& variant);

  // Applies the container's `rename_all` rules to the names not given by
  // `rename`, then adds the deserialize name to the accepted names.
  void rename_by_rules(RenameAllRules rules);

  // The serialize and deserialize names with the accepted names.
  const name::MultiName& name() const { return name_; }
  // Every name accepted when deserializing, the deserialize name included,
  // in name order.
  const auto& aliases() const { return name_.deserialize_aliases(); }
  // The rules of the variant's own `rename_all`, for its fields.
  RenameAllRules rename_all_rules() const { return rename_all_rules_; }
  // The serialize side of `bound`, or null when none was given.
  const WherePredicates* ser_bound() const {
    return ser_bound_ ? &*ser_bound_ : nullptr;
  }
  // The deserialize side of `bound`, or null when none was given.
  const WherePredicates* de_bound() const {
    return de_bound_ ? &*de_bound_ : nullptr;
  }
  // `skip` or `skip_serializing`.
  bool skip_serializing() const { return skip_serializing_; }
  // `skip` or `skip_deserializing`.
  bool skip_deserializing() const { return skip_deserializing_; }
  // `other`: the catch-all variant for unknown names.
  bool other() const { return other_; }
  // `untagged`: written and read without a tag inside a tagged enum.
  bool untagged() const { return untagged_; }
  // The function that serializes the whole variant, or null.
  const syntax::ExprPath* serialize_with() const {
    return serialize_with_ ? &*serialize_with_ : nullptr;
  }
  // The function that deserializes the whole variant, or null.
  const syntax::ExprPath* deserialize_with() const {
    return deserialize_with_ ? &*deserialize_with_ : nullptr;
  }
  // The borrow request of a newtype variant, or null; read only by the
  // field attribute set of the variant's one field.
  const BorrowAttribute* borrow() const {
    return borrow_ ? &*borrow_ : nullptr;
  }

 private:
  Variant() = default;

  // Serialize name, deserialize name and accepted names.
  name::MultiName name_;
  // The variant's own `rename_all`, applied to its fields.
  RenameAllRules rename_all_rules_;
  // Serialize side of `bound`.
  syntax::Opt<WherePredicates> ser_bound_;
  // Deserialize side of `bound`.
  syntax::Opt<WherePredicates> de_bound_;
  // `skip` / `skip_deserializing`.
  bool skip_deserializing_ = false;
  // `skip` / `skip_serializing`.
  bool skip_serializing_ = false;
  // `other`.
  bool other_ = false;
  // `serialize_with`, or `with` plus `serialize`.
  syntax::Opt<syntax::ExprPath> serialize_with_;
  // `deserialize_with`, or `with` plus `deserialize`.
  syntax::Opt<syntax::ExprPath> deserialize_with_;
  // `borrow`, kept only for a newtype variant.
  syntax::Opt<BorrowAttribute> borrow_;
  // `untagged`.
  bool untagged_ = false;
};

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_VARIANT_H
