#include "qor/db/failed_statement.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>

#include "qor/platform/log/log.h"

namespace qor::db {
namespace {

constexpr char kDatabaseLogTag[] = "QorSdkDatabase";

}  // namespace

void logFailedStatement(const SqlFailure& failure, bool warning, std::string_view prefix) {
  if (!log::Log::hasWriters()) return;
  std::string line(prefix.empty() ? "Statement failed" : prefix);
  line += " (SQLite extended code " + std::to_string(failure.extendedCode()) + "): ";
  line += failure.message().value_or("");
  line += "; statement: ";
  line += failure.statement().empty() ? std::string("(unknown)") : failure.statement();
  if (warning) {
    log::Log::w(line, kDatabaseLogTag);
  } else {
    log::Log::d(line, kDatabaseLogTag);
  }
}

void throwFailedStatement(const SQLite::Exception& e, std::string_view statement) {
  // SQLiteCpp has no extended code (-1) for a failure of its own making.
  const int extended = e.getExtendedErrorCode() >= 0 ? e.getExtendedErrorCode() : e.getErrorCode();
  if ((e.getErrorCode() & 0xff) == SQLITE_BUSY) {
    // Not logged here: a wait tries a busy statement again every few milliseconds, and logs it
    // when it begins and when it gives up (retryWhileBusy).
    throw DatabaseBusyFailure(e.what(), e.getErrorCode(), std::string(statement), extended);
  }
  SqlFailure failure(e.what(), e.getErrorCode(), std::string(statement), extended);
  logFailedStatement(failure, true);
  throw failure;
}

}  // namespace qor::db
