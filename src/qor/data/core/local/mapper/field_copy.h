#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "qor/tools/record.h"

namespace qor::local {

// Whether two field-table names name the same value: equal, or equal but for an "Enabled"
// suffix on one side (the permission model's names carry it, the rows' do not).
constexpr bool sameFieldName(std::string_view a, std::string_view b) {
  constexpr std::string_view kSuffix = "Enabled";
  if (a.size() < b.size()) std::swap(a, b);
  return a == b ||
         (a.size() == b.size() + kSuffix.size() && a.starts_with(b) && a.ends_with(kSuffix));
}

// Whether the two field tables list the same values in the same order, name for name, so a
// reordered or renamed entry in either table stops the copy at compile time.
template <Record To, Record From>
constexpr bool fieldsPairByName() {
  constexpr std::size_t kCount = std::tuple_size_v<std::decay_t<decltype(To::kFields)>>;
  if constexpr (kCount != std::tuple_size_v<std::decay_t<decltype(From::kFields)>>) {
    return false;
  } else {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      return (sameFieldName(std::get<I>(To::kFields).name, std::get<I>(From::kFields).name) && ...);
    }
    (std::make_index_sequence<kCount>{});
  }
}

// A `To` whose fields are those of `from`, position for position through both field tables.
// For row and model pairs whose tables list the same values in the same order.
template <Record To, Record From>
requires(fieldsPairByName<To, From>()) To copyFieldsInOrder(const From& from) {
  constexpr std::size_t kCount = std::tuple_size_v<std::decay_t<decltype(To::kFields)>>;
  To to{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((to.*(std::get<I>(To::kFields).member) = from.*(std::get<I>(From::kFields).member)), ...);
  }
  (std::make_index_sequence<kCount>{});
  return to;
}

}  // namespace qor::local
