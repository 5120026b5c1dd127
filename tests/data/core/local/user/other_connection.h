#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace qor::testing {

// A second connection to the same database file, as another process would hold it. It never
// waits for a lock (no busy time-out).
class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 0);
  }
  ~OtherConnection() { close(); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  void exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Takes the file's exclusive lock and keeps it until close(), as the last connection to close
  // holds it while it checkpoints the log into the file and removes it: meanwhile no connection
  // can open the file, not even to read. Works only while no other connection has it open.
  void holdFileExclusively() {
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("BEGIN IMMEDIATE");
    exec("COMMIT");
  }
  void close() {
    sqlite3_close(db_);
    db_ = nullptr;
  }

  // Whether another connection holds the write lock now: a write transaction cannot begin.
  bool findsWriteLocked() {
    const int begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun == SQLITE_BUSY) return true;
    EXPECT_EQ(begun, SQLITE_OK) << sqlite3_errmsg(db_);
    if (begun == SQLITE_OK) exec("ROLLBACK");
    return false;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace qor::testing
