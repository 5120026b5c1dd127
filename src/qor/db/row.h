#pragma once

// Row types: equality and hash from their field table (see qor/tools/record.h),
// with a multi-line text form of their own:
//   AccountLocal [
//     id: 1
//     isUniversalUser: true
//   ]

#include <string>
#include <tuple>

#include "qor/tools/record.h"

namespace qor::db {

template <Record T>
std::string rowText(const T& row) {
  std::string out(T::kTypeName);
  out += " [";
  std::apply(
      [&](const auto&... f) {
        ((out += "\n  ", out += f.name, out += ": ", appendText(out, row.*(f.member))), ...);
      },
      T::kFields);
  out += "\n]";
  return out;
}

}  // namespace qor::db

#define QOR_ROW(Type)                                                                        \
  friend bool operator==(const Type& a, const Type& b) { return ::qor::recordEquals(a, b); } \
  int32_t hash() const { return ::qor::recordHash(*this); }                                  \
  std::string toString() const { return ::qor::db::rowText(*this); }                         \
  friend std::ostream& operator<<(std::ostream& os, const Type& r) { return os << r.toString(); }

namespace qor::db {

// Calls `fn` with the row's fields in column order; the mapper variants of the
// selects are built on it.
template <class F, Record T>
decltype(auto) applyFields(F&& fn, const T& row) {
  return std::apply([&](const auto&... f) -> decltype(auto) { return fn(row.*(f.member)...); },
                    T::kFields);
}

}  // namespace qor::db
