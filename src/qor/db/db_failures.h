#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qor/tools/failure.h"

namespace qor::db {

// A statement failed in SQLite: an SQL error, a constraint, a file that cannot be
// opened or is not a database. The message carries SQLite's own text, never a
// bound value. statement() names what failed: its SQL text (fixed; values are bound) or, for a
// step of opening the file, a short description of it; empty where none is known.
// extendedCode() is SQLite's extended result code (SQLITE_BUSY_RECOVERY, say), `code` where
// SQLite gave none.
class SqlFailure : public Failure {
 public:
  SqlFailure(std::string message, int code, std::string statement = {},
             std::optional<int> extendedCode = std::nullopt)
      : Failure(std::move(message)),
        code_(code),
        extendedCode_(extendedCode.value_or(code)),
        statement_(std::move(statement)) {}
  int code() const { return code_; }
  int extendedCode() const { return extendedCode_; }
  const std::string& statement() const { return statement_; }
  std::string qualifiedName() const override { return "com.halvane.qorsdk.db.SqlFailure"; }

 private:
  int code_;
  int extendedCode_;
  std::string statement_;
};

// Another connection (another process, say) held the database's lock for the whole short wait
// of one try; nothing of the statement or transaction was done, so it can be run again.
class DatabaseBusyFailure : public SqlFailure {
 public:
  using SqlFailure::SqlFailure;
  std::string qualifiedName() const override { return "com.halvane.qorsdk.db.DatabaseBusyFailure"; }
};

// The file was written by a newer schema than this SDK knows; every statement
// fails with it and the file is left untouched.
class SchemaVersionFailure : public SqlFailure {
 public:
  SchemaVersionFailure(int64_t stored, int64_t supported)
      : SqlFailure("Database schema version " + std::to_string(stored) +
                       " is newer than the supported version " + std::to_string(supported),
                   0),
        stored_(stored) {}
  int64_t storedVersion() const { return stored_; }
  std::string qualifiedName() const override {
    return "com.halvane.qorsdk.db.SchemaVersionFailure";
  }

 private:
  int64_t stored_;
};

// A column read met NULL where the row type has no room for it.
class NullColumnFailure : public Failure {
 public:
  explicit NullColumnFailure(int column)
      : Failure("Column " + std::to_string(column) + " of the result row is NULL") {}
  std::string qualifiedName() const override { return "com.halvane.qorsdk.db.NullColumnFailure"; }
};

// A one-row read found no row ("ResultSet returned null for ...") or several
// ("ResultSet returned more than 1 row for ...").
class ResultSetFailure : public Failure {
 public:
  explicit ResultSetFailure(std::string message) : Failure(std::move(message)) {}
  std::string qualifiedName() const override { return "com.halvane.qorsdk.db.ResultSetFailure"; }
};

// A transaction was asked for with no enclosing one allowed while one is open.
class TransactionFailure : public Failure {
 public:
  explicit TransactionFailure(std::string message) : Failure(std::move(message)) {}
  std::string qualifiedName() const override { return "com.halvane.qorsdk.db.TransactionFailure"; }
};

}  // namespace qor::db
