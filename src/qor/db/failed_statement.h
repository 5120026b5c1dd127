#pragma once

#include <string_view>

#include "qor/db/db_failures.h"

namespace SQLite {
class Exception;
}  // namespace SQLite

namespace qor::db {

// Turns SQLite's failure of `statement` (its SQL text, or a step of opening the file) into the
// SDK's: DatabaseBusyFailure for another connection's lock (SQLITE_BUSY and its extended codes),
// SqlFailure for anything else, each naming the statement and SQLite's extended code. Logs a
// failure that is not busy first, as a warning (logFailedStatement); a busy one is logged by the
// wait that tries it again (retryWhileBusy), once, however many tries it takes.
[[noreturn]] void throwFailedStatement(const SQLite::Exception& e, std::string_view statement);

// One log line naming the failed statement, SQLite's extended code and its message; never a
// value (statements bind theirs). `prefix` says what became of it ("gave up after 5000 ms").
void logFailedStatement(const SqlFailure& failure, bool warning, std::string_view prefix = {});

}  // namespace qor::db
