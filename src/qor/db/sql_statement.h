#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SQLite {
class Statement;
}

namespace qor::db {

// Binds the parameters of one statement, by index from 1. Lives only while the
// driver runs the statement.
class SqlBinder {
 public:
  explicit SqlBinder(SQLite::Statement& statement) : statement_(statement) {}

  void bindLong(int index, int64_t value);
  void bindDouble(int index, double value);
  void bindText(int index, const std::string& value);

  // The column conversions of every table: integers widened to 64 bits,
  // booleans as 1 or 0, floats widened to 64 bits.
  void bindInt32(int index, int32_t value) { bindLong(index, value); }
  void bindBool(int index, bool value) { bindLong(index, value ? 1 : 0); }
  void bindFloat(int index, float value) { bindDouble(index, static_cast<double>(value)); }

 private:
  SQLite::Statement& statement_;
};

// The current row of a running select, read by column index from 0. Lives only
// while the driver hands rows to a row reader.
class SqlCursor {
 public:
  explicit SqlCursor(SQLite::Statement& statement) : statement_(statement) {}

  // The raw getters: nullopt for NULL.
  std::optional<int64_t> getLong(int index) const;
  std::optional<double> getDouble(int index) const;
  std::optional<std::string> getString(int index) const;

  // The column conversions; each throws NullColumnFailure on NULL.
  // The stored integer cut to its low 32 bits.
  int32_t int32(int index) const;
  // True only for a stored 1; any other integer reads as false.
  bool boolean(int index) const;
  // The stored 64-bit float rounded to 32 bits.
  float real32(int index) const;
  std::string text(int index) const;

 private:
  SQLite::Statement& statement_;
};

}  // namespace qor::db
