/*
 * Prepares one SELECT at construction, then steps and resets it for each read, so a read does not
 * pay for parsing the SQL. A failed open or prepare leaves the statement null, and read() then
 * answers false.
 */
#include "point_read_floor.h"

#include <sqlite3.h>

namespace qor::bench {

PointReadFloor::PointReadFloor(const std::filesystem::path& databaseFile) {
  if (sqlite3_open_v2(databaseFile.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_prepare_v3(db_, "SELECT * FROM FeaturesLocal", -1, SQLITE_PREPARE_PERSISTENT,
                       &statement_, nullptr);
  }
}

PointReadFloor::~PointReadFloor() {
  // The statement goes first, as sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(statement_);
  sqlite3_close(db_);
}

bool PointReadFloor::read() {
  bool enabled = false;
  if (statement_ && sqlite3_step(statement_) == SQLITE_ROW) {
    // Every column is read, as the SDK's row mapping does; the first is the proposals flag.
    const int columns = sqlite3_column_count(statement_);
    long read = 0;
    for (int i = 0; i < columns; ++i) read += sqlite3_column_int(statement_, i);
    enabled = columns > 0 && sqlite3_column_int(statement_, 0) != 0 && read > 0;
  }
  // The reset ends the read, so the next step starts again at the first row.
  if (statement_) sqlite3_reset(statement_);
  return enabled;
}

}  // namespace qor::bench
