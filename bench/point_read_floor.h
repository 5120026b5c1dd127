#pragma once

// The floor of an access check from the cache: a prepared SQLite point read of the row the check
// reads (the features row), with nothing of the SDK around it. Benchmarks time it with one post
// to the main queue per read, so it stands for the least a check answered on the main queue can
// cost. Opens its own read-only connection to `databaseFile`; one thread. Throws nothing: when the
// file or the table cannot be opened, ok() is false and every read answers false.

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace qor::bench {

class PointReadFloor {
 public:
  explicit PointReadFloor(const std::filesystem::path& databaseFile);
  ~PointReadFloor();
  PointReadFloor(const PointReadFloor&) = delete;
  PointReadFloor& operator=(const PointReadFloor&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // Reads the row once; the proposals flag it holds (false when there is no row).
  bool read();

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace qor::bench
