#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qor/db/sql_schema.h"
#include "qor/db/sql_statement.h"
#include "qor/db/transaction_state.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace qor::db {

// The one SQLite connection of the SDK's database file.
//
// Lazy: construction only creates the folder (mode 0700; a looser one is
// tightened); the first statement opens the file (mode 0600, like its -wal and
// -shm files) and applies the schema in one transaction (stored "PRAGMA user_version"
// 0: create, then 1; lower: migrate; higher: SchemaVersionFailure, and the
// connection is closed again so every later statement fails the same way). The SDK's own
// file (kDefaultFileName) that SQLite finds damaged is renamed to "<name>.damaged" and created
// anew: it is a cache.
//
// Threads: statements come from the main thread, and selects may also run on
// the background worker. One recursive lock guards the connection; it is held
// for every single statement and, by the transacter, for a whole transaction
// block, so a read on another thread never sees rows of a transaction that has
// not committed (it waits for the block instead; blocks never suspend).
//
// Failures: SQLite's errors (SQL, constraint, unreadable or corrupt file) come
// out as SqlFailure from the call that ran the statement; failures thrown by a
// row reader pass through unchanged. Never closed before destruction.
class SqlDriver {
 public:
  static constexpr std::string_view kDefaultFileName = "qorsdk.db";
  static constexpr mode_t kFolderMode = 0700;
  static constexpr mode_t kFileMode = 0600;

  // `folder` is created now (an error is left for the first statement to
  // report); `schema` must outlive the driver.
  SqlDriver(std::filesystem::path folder, const SqlSchema& schema,
            std::string fileName = std::string(kDefaultFileName));
  ~SqlDriver();
  SqlDriver(const SqlDriver&) = delete;
  SqlDriver& operator=(const SqlDriver&) = delete;

  const std::filesystem::path& filePath() const { return path_; }

  using Binder = std::function<void(SqlBinder&)>;
  // Returns whether the reader wants the next row.
  using RowHandler = std::function<bool(const SqlCursor&)>;

  // Runs a statement that returns no rows; returns the number of changed rows.
  // With an identifier the prepared statement is kept and later only rebound.
  int64_t execute(std::optional<int32_t> identifier, std::string_view sql, int parameters,
                  const Binder& binder = {});

  // Runs a select and hands each row to `onRow` until it returns false.
  void executeQuery(std::optional<int32_t> identifier, std::string_view sql,
                    const RowHandler& onRow, int parameters = 0, const Binder& binder = {});

  // For the transacter: the connection lock, and the transaction it guards.
  std::unique_lock<std::recursive_mutex> lock() {
    return std::unique_lock<std::recursive_mutex>(mutex_);
  }
  TransactionState& transactionState() { return transaction_; }
  void begin();
  void commit();
  // Never throws; a failed rollback leaves SQLite to undo the transaction.
  void rollbackQuietly() noexcept;

 private:
  // A transaction-control statement under the connection lock.
  void execControl(const char* sql);
  SQLite::Database& connection();
  // Opens the file and applies the schema; closed again on failure.
  void open();
  void applySchema();
  SQLite::Statement& prepare(std::optional<int32_t> identifier, std::string_view sql,
                             std::unique_ptr<SQLite::Statement>& uncached);

  std::filesystem::path path_;
  const SqlSchema& schema_;
  std::recursive_mutex mutex_;
  std::unique_ptr<SQLite::Database> database_;
  // Declared after the connection so the statements are finalised first.
  std::unordered_map<int32_t, std::unique_ptr<SQLite::Statement>> statements_;
  TransactionState transaction_;
};

}  // namespace qor::db
