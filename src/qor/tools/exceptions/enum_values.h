#pragma once

// The list of all entries of an enum, in ordinal order. Each enum header
// specialises EnumValues for its type; callers write qor::values<E>().

#include <array>

namespace qor {

template <class E>
struct EnumValues;  // specialisations hold `static constexpr std::array<E, N> kAll`

template <class E>
constexpr const auto& values() {
  return EnumValues<E>::kAll;
}

}  // namespace qor
