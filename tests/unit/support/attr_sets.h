// Test fixture for the variant and field attribute sets: an item's source
// lexed and parsed, and the attribute set of every variant and field read
// directly, in the model's order (a variant, then its fields), without the
// rename rules and checks of the container model.
#ifndef VORNA_TESTS_SUPPORT_ATTR_SETS_H
#define VORNA_TESTS_SUPPORT_ATTR_SETS_H

#include <memory>
#include <string>
#include <vector>

#include "internals/attr/container.h"
#include "internals/attr/field.h"
#include "internals/attr/variant.h"
#include "internals/name.h"
#include "support/model_fixture.h"
#include "support/source.h"
#include "syntax/ast.h"

// The attribute sets of one item. Not movable: the sets were read from
// `input`.
struct AttrSets {
  // The source with its spans.
  LexedSource source;
  // The parsed item.
  syntax::DeriveInput input;
  // An enum's variant sets, in declaration order; empty for a struct.
  std::vector<internals::attr::Variant> variants;
  // The field sets of each variant, or of the struct as the one list.
  std::vector<std::vector<internals::attr::Field>> fields;
  // Every error recorded, in recording order.
  std::vector<ReportedError> errors;

  AttrSets() = default;
  AttrSets(const AttrSets&) = delete;
  AttrSets& operator=(const AttrSets&) = delete;

  // The first field of the first list (failing the test when there is
  // none): the field of a one-field struct or newtype variant.
  const internals::attr::Field& field() const;
};

// Reads the attribute sets of the item in `text` with the given container
// default; the private-module identifier is `__private229` at the call site.
std::unique_ptr<AttrSets> read_attr_sets(
    std::string text,
    internals::attr::Default container_default = internals::attr::Default{});

// The text of a name set's names in order, separated by spaces.
std::string names_text(const internals::name::NameSet& names);

// The tokens of `path` concatenated without blanks ("m::serialize"), or "-"
// for a null path.
std::string path_text_or_dash(const syntax::ExprPath* path);

// The names of a lifetime set in order, separated by spaces.
std::string lifetimes_text(const internals::attr::LifetimeSet& lifetimes);

#endif  // VORNA_TESTS_SUPPORT_ATTR_SETS_H
