/*
 * Moves values between C++ and one SQLite statement: the binder sets parameters, the cursor reads
 * columns of the current row. The strict conversions go through the nullable getters, so NULL is
 * tested once per storage type, and they turn nullopt into a NullColumnFailure that carries the
 * column index.
 */
#include "qor/db/sql_statement.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "qor/db/db_failures.h"

namespace qor::db {

void SqlBinder::bindLong(int index, int64_t value) {
  statement_.bind(index, static_cast<int64_t>(value));
}

void SqlBinder::bindDouble(int index, double value) { statement_.bind(index, value); }

void SqlBinder::bindText(int index, const std::string& value) { statement_.bind(index, value); }

// NULL is tested before the conversion because SQLite would convert it to 0, which a caller could
// not tell from a stored zero.
std::optional<int64_t> SqlCursor::getLong(int index) const {
  auto column = statement_.getColumn(index);
  if (column.isNull()) return std::nullopt;
  return column.getInt64();
}

std::optional<double> SqlCursor::getDouble(int index) const {
  auto column = statement_.getColumn(index);
  if (column.isNull()) return std::nullopt;
  return column.getDouble();
}

std::optional<std::string> SqlCursor::getString(int index) const {
  auto column = statement_.getColumn(index);
  if (column.isNull()) return std::nullopt;
  return column.getString();
}

// There is no range check: a stored 4294967297 (2^32 + 1) comes back as 1.
int32_t SqlCursor::int32(int index) const {
  auto value = getLong(index);
  if (!value) throw NullColumnFailure(index);
  // Modular in C++20: keeps the low 32 bits.
  return static_cast<int32_t>(*value);
}

bool SqlCursor::boolean(int index) const {
  auto value = getLong(index);
  if (!value) throw NullColumnFailure(index);
  return *value == 1;
}

float SqlCursor::real32(int index) const {
  auto value = getDouble(index);
  if (!value) throw NullColumnFailure(index);
  return static_cast<float>(*value);
}

std::string SqlCursor::text(int index) const {
  auto value = getString(index);
  if (!value) throw NullColumnFailure(index);
  return std::move(*value);
}

}  // namespace qor::db
