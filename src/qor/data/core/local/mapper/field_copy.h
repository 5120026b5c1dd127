#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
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

// A field of the target that takes its value from a source field of another name.
struct FieldRename {
  std::string_view to;
  std::string_view from;
};

inline constexpr std::array<FieldRename, 0> kNoRenames{};

namespace detail {

template <Record R>
inline constexpr auto kFieldNames = std::apply(
    [](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.name...}; },
    R::kFields);

template <std::size_t N>
consteval std::size_t indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return i;
  }
  return N;
}

template <std::size_t N>
consteval std::string_view sourceName(const std::array<FieldRename, N>& renames,
                                      std::string_view to) {
  for (const auto& rename : renames) {
    if (rename.to == to) return rename.from;
  }
  return to;
}

// For each target field, the index of the source field it reads (the source's field count when
// there is none).
template <Record To, Record From, const auto& kRenames>
consteval auto sourceIndices() {
  constexpr auto& targets = kFieldNames<To>;
  std::array<std::size_t, targets.size()> indices{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    indices[i] = indexOf(kFieldNames<From>, sourceName(kRenames, targets[i]));
  }
  return indices;
}

template <Record To, Record From, const auto& kRenames>
consteval bool everyTargetReadsItsOwnSource() {
  constexpr auto indices = sourceIndices<To, From, kRenames>();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] == kFieldNames<From>.size()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (indices[j] == indices[i]) return false;
    }
  }
  return true;
}

template <Record To, Record From, const auto& kRenames>
consteval bool everyRenameNamesRealFields() {
  for (const auto& rename : kRenames) {
    if (indexOf(kFieldNames<To>, rename.to) == kFieldNames<To>.size()) return false;
    if (indexOf(kFieldNames<From>, rename.from) == kFieldNames<From>.size()) return false;
  }
  return true;
}

template <class R, class M>
M memberType(M R::*);

}  // namespace detail

// A `To` whose every field takes the value of the `from` field of the same name, or of the name
// that `kRenames` gives it. Matching happens at compile time: a target field without a source,
// two target fields reading one source, a rename naming no field, or a pair of fields of
// different types do not compile. Source fields without a target are dropped.
template <Record To, const auto& kRenames = kNoRenames, Record From>
To copyFieldsByName(const From& from) {
  static_assert(detail::everyRenameNamesRealFields<To, From, kRenames>(),
                "a rename names a field that does not exist");
  static_assert(detail::everyTargetReadsItsOwnSource<To, From, kRenames>(),
                "every target field needs a source field of its own");
  constexpr auto kSources = detail::sourceIndices<To, From, kRenames>();
  To to{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          constexpr auto target = std::get<I>(To::kFields);
          constexpr auto source = std::get<kSources[I]>(From::kFields);
          static_assert(std::is_same_v<decltype(detail::memberType(target.member)),
                                       decltype(detail::memberType(source.member))>,
                        "fields of the same name must have the same type");
          to.*(target.member) = from.*(source.member);
        }(),
        ...);
  }
  (std::make_index_sequence<kSources.size()>{});
  return to;
}

}  // namespace qor::local
