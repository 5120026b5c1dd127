#pragma once

#include <tuple>

#include "qor/db/sql_statement.h"

namespace qor::db {

// Rows made only of boolean columns, read and bound in column order.
template <class Row>
Row readFlagRow(const SqlCursor& cursor) {
  Row row{};
  int column = 0;
  std::apply([&](const auto&... f) { ((row.*(f.member) = cursor.boolean(column++)), ...); },
             Row::kFields);
  return row;
}

template <class Row>
void bindFlagRow(SqlBinder& binder, const Row& row) {
  int index = 1;
  std::apply([&](const auto&... f) { (binder.bindBool(index++, row.*(f.member)), ...); },
             Row::kFields);
}

template <class Row>
constexpr int flagCount() {
  return static_cast<int>(std::tuple_size_v<decltype(Row::kFields)>);
}

}  // namespace qor::db
