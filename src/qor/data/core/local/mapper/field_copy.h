#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "qor/tools/record.h"

namespace qor::local {

// A `To` whose fields are those of `from`, position for position through both field tables.
// For row and model pairs whose tables list the same values in the same order.
template <Record To, Record From>
To copyFieldsInOrder(const From& from) {
  constexpr std::size_t kCount = std::tuple_size_v<std::decay_t<decltype(To::kFields)>>;
  static_assert(kCount == std::tuple_size_v<std::decay_t<decltype(From::kFields)>>,
                "both field tables must have the same length");
  To to{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((to.*(std::get<I>(To::kFields).member) = from.*(std::get<I>(From::kFields).member)), ...);
  }
  (std::make_index_sequence<kCount>{});
  return to;
}

}  // namespace qor::local
