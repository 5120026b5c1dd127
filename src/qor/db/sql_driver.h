#pragma once

#include <sys/types.h>

#include <chrono>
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

namespace qor::runtime {
class AsyncMutex;
}  // namespace qor::runtime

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
// Busy: on the SDK's own file each statement waits at most kBusyTimeoutPerTry for a lock another
// connection holds, then fails with DatabaseBusyFailure, having done nothing; the SDK's callers
// on the main queue retry it later (db::retryWhileBusy, db::retryReadWhileBusy), one at a time
// under busyTurn(), instead of blocking the queue. Reads do not wait for writers, but an open
// (its schema check, the first statement to touch the file) waits like any statement for the
// file's exclusive lock, which the last connection to close holds while it checkpoints the log
// and removes it; a failed open leaves the connection closed, for the next statement to open.
// A host's own file keeps the whole kHostBusyTimeout per statement: its callers are synchronous
// and have no retry of ours.
//
// The file under the connection: fileChanged() notices a file removed, replaced or truncated
// since it was opened, and checkFile() then closes the connection, so the next statement opens
// the file at the path anew (the SDK's own truncated file is set aside first, like a damaged
// one). Until then the connection reads on in the file it opened. Each costs one stat; the SDK
// asks once per account operation, not per statement.
//
// Threads: statements come from the main thread, and selects may also run on
// the background worker. One recursive lock guards the connection; it is held
// for every single statement and, by the transacter, for a whole transaction
// block, so a read on another thread never sees rows of a transaction that has
// not committed (it waits for the block instead; blocks never suspend). It is the only lock:
// the connection is opened without SQLite's own, so nothing may reach it around the driver.
//
// Failures: SQLite's errors (SQL, constraint, unreadable or corrupt file) come
// out as SqlFailure from the call that ran the statement; failures thrown by a
// row reader pass through unchanged. Never closed before destruction.
class SqlDriver {
 public:
  static constexpr std::string_view kDefaultFileName = "qorsdk.db";
  static constexpr mode_t kFolderMode = 0700;
  static constexpr mode_t kFileMode = 0600;
  // Far below the pause between two tries (BusyRetry::pause), so a write waiting for another
  // connection leaves the main queue free most of the time.
  static constexpr std::chrono::milliseconds kBusyTimeoutPerTry{2};
  static constexpr std::chrono::milliseconds kHostBusyTimeout{5000};

  // `folder` is created now (an error is left for the first statement to
  // report); `schema` must outlive the driver.
  SqlDriver(std::filesystem::path folder, const SqlSchema& schema,
            std::string fileName = std::string(kDefaultFileName));
  ~SqlDriver();
  SqlDriver(const SqlDriver&) = delete;
  SqlDriver& operator=(const SqlDriver&) = delete;

  const std::filesystem::path& filePath() const { return path_; }

  // The turn of the statements that wait for another connection's lock (db::retryWhileBusy,
  // db::retryReadWhileBusy): one per connection, so those of every SDK object sharing it take
  // turns. Main queue only.
  const std::shared_ptr<runtime::AsyncMutex>& busyTurn() const { return busyTurn_; }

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

  // Whether the file at filePath() is no longer the one the connection opened (removed,
  // replaced) or is no database any more (shorter than a page, or not whole pages): the rows the
  // connection reads are then no longer what the next process finds. False while no connection
  // is open or a transaction is. One stat; changes nothing; never throws.
  bool fileChanged() noexcept;
  // Closes the connection when fileChanged(): the next statement opens the file at the path
  // anew (in the folder made again, if it went too). Does nothing otherwise; never throws (what
  // it cannot tidy, the next open reports).
  void checkFile() noexcept;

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
  // Opens the file and applies the schema; closed again on failure, naming the step that failed.
  void open();
  // `step` follows the statement that runs, for open() to name.
  void applySchema(std::string_view& step);
  // The steps of open() that run no SQL text of their own.
  static constexpr std::string_view kOpenStep = "open the database file";
  static constexpr std::string_view kUserVersionQuery = "PRAGMA user_version";
  // Closes the connection without letting SQLite remove a log file by its name, which may by
  // now belong to another file at the path.
  void closeDetached() noexcept;
  // The file at the path against the one the connection opened; the lock held.
  enum class FileState { kUnchanged, kGone, kTruncated };
  FileState fileState() const noexcept;
  SQLite::Statement& prepare(std::optional<int32_t> identifier, std::string_view sql,
                             std::unique_ptr<SQLite::Statement>& uncached);

  std::filesystem::path path_;
  const SqlSchema& schema_;
  std::recursive_mutex mutex_;
  std::unique_ptr<SQLite::Database> database_;
  // Declared after the connection so the statements are finalised first.
  std::unordered_map<int32_t, std::unique_ptr<SQLite::Statement>> statements_;
  TransactionState transaction_;
  // The file the connection opened, for checkFile().
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t pageSize = 0;
    // The log file the connection opened beside it: what is found at "<path>-wal" is removed
    // with the "-shm" only when it is this one, never another file's live log.
    dev_t logDevice = 0;
    ino_t logInode = 0;
  } opened_;
  std::shared_ptr<runtime::AsyncMutex> busyTurn_;
};

}  // namespace qor::db
