// Test helpers over the core's containers: a bounds-checked read of a list,
// and copies into the standard containers that GoogleTest compares and
// prints.
#ifndef VORNA_TESTS_SUPPORT_CONTAINERS_H
#define VORNA_TESTS_SUPPORT_CONTAINERS_H

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "syntax/containers.h"

// The value at `index` of `list`; throws std::out_of_range past its end.
template <typename T>
const T& checked_at(const syntax::List<T>& list, size_t index) {
  if (index >= list.size()) throw std::out_of_range("list index");
  return list[index];
}

// A copy of `value` as a std::optional, for EXPECT_EQ.
template <typename T>
std::optional<T> as_optional(const syntax::Opt<T>& value) {
  if (!value) return std::nullopt;
  return *value;
}

// A copy of `list` as a std::vector, for EXPECT_EQ.
template <typename T>
std::vector<T> as_vector(const syntax::List<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

#endif  // VORNA_TESTS_SUPPORT_CONTAINERS_H
