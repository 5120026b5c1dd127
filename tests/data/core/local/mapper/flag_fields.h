#pragma once

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qor::testing {

inline bool listed(std::initializer_list<int> list, int value) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

// A record of boolean flags, all false except those at the listed positions.
template <class T>
T flagsAt(std::initializer_list<int> positions) {
  T value{};
  int index = 0;
  std::apply([&](const auto&... f) { ((value.*(f.member) = listed(positions, index++)), ...); },
             T::kFields);
  return value;
}

// The names of the flags that are set, in field order.
template <class T>
std::vector<std::string> setFlags(const T& value) {
  std::vector<std::string> names;
  std::apply(
      [&](const auto&... f) {
        ((value.*(f.member) ? void(names.emplace_back(f.name)) : void()), ...);
      },
      T::kFields);
  return names;
}

}  // namespace qor::testing
