#include "qor/db/sql_driver.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "qor/db/db_failures.h"
#include "qor/db/failed_statement.h"
#include "qor/platform/atomic_file.h"
#include "qor/runtime/async_mutex.h"

namespace qor::db {
namespace {

// Resets a statement once it has run, so it holds no read lock between uses.
struct ResetOnExit {
  SQLite::Statement& statement;
  ~ResetOnExit() { statement.tryReset(); }
};

// Runs one statement of opening the file, recording it as the step that runs.
void execOpeningStep(SQLite::Database& db, const char* sql, std::string_view& step) {
  step = sql;
  db.exec(sql);
}

void removeLogFiles(const std::filesystem::path& path) {
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::remove(path.string() + suffix, ignored);
  }
}

// Clears the permission bits of `file` beyond `mode`, if it exists; best effort.
void tighten(const std::string& file, mode_t mode) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 07777 & ~mode) != 0) {
    ::chmod(file.c_str(), st.st_mode & 07777 & mode);
  }
}

// The cache holds names and e-mail addresses: the files are private whatever the umask. SQLite
// gives the -wal and -shm files it creates the mode of the database file, so the database file
// is created first with that mode; files an older version left looser are tightened. Best
// effort: SQLite reports a file it cannot open.
void prepareFiles(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, SqlDriver::kFileMode);
  if (fd >= 0) ::close(fd);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    tighten(path.string() + suffix, SqlDriver::kFileMode);
  }
}

}  // namespace

SqlDriver::SqlDriver(std::filesystem::path folder, const SqlSchema& schema, std::string fileName)
    : path_(folder / fileName),
      schema_(schema),
      busyTurn_(std::make_shared<runtime::AsyncMutex>()) {
  try {
    platform::ensureDirectory(folder, kFolderMode);
  } catch (const std::system_error&) {
    // Left for the first statement to report, as SQLite's own failure to open the file.
  }
}

SqlDriver::~SqlDriver() {
  statements_.clear();
  database_.reset();
}

SQLite::Database& SqlDriver::connection() {
  if (database_) return *database_;
  try {
    open();
  } catch (const SqlFailure& failure) {
    // The SDK's own cache is rebuilt from the service anyway: a damaged one is set aside so the
    // SDK can start again. A host's own file is never touched.
    const int code = failure.code() & 0xff;
    if ((code != SQLITE_NOTADB && code != SQLITE_CORRUPT) || path_.filename() != kDefaultFileName) {
      throw;
    }
    std::error_code ignored;
    std::filesystem::rename(path_, path_.string() + ".damaged", ignored);
    removeLogFiles(path_);
    open();
  }
  return *database_;
}

void SqlDriver::open() {
  prepareFiles(path_);
  // What runs now, for a failure to name.
  std::string_view step = kOpenStep;
  try {
    // No mutex of SQLite's own: every use of the connection already holds mutex_, and SQLite's
    // would be taken again by each call, twice for every column a row read maps.
    database_ = std::make_unique<SQLite::Database>(
        path_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    const auto busyTimeout =
        path_.filename() == kDefaultFileName ? kBusyTimeoutPerTry : kHostBusyTimeout;
    database_->setBusyTimeout(static_cast<int>(busyTimeout.count()));
    applySchema(step);
    // Only once the file is known to be ours (a newer schema is left untouched). Commits run on
    // the main thread: with a write-ahead log and NORMAL sync a commit appends to the log
    // without an fsync, and a power loss can drop only the last commits, never corrupt the
    // file. The cache is rebuilt from the service anyway.
    execOpeningStep(*database_, "PRAGMA journal_mode=WAL", step);
    execOpeningStep(*database_, "PRAGMA synchronous=NORMAL", step);
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
      throw SqlFailure("The database file vanished while it was opened", SQLITE_CANTOPEN,
                       std::string(kOpenStep));
    }
    // A read opens the log, so its identity can be taken with the file's.
    execOpeningStep(*database_, "SELECT count(*) FROM sqlite_master", step);
    SQLite::Statement pageSize(*database_, std::string(step = "PRAGMA page_size"));
    opened_ = {st.st_dev, st.st_ino, pageSize.executeStep() ? pageSize.getColumn(0).getInt64() : 0};
    struct stat log {};
    if (::stat((path_.string() + "-wal").c_str(), &log) == 0) {
      opened_.logDevice = log.st_dev;
      opened_.logInode = log.st_ino;
    }
  } catch (const SQLite::Exception& e) {
    statements_.clear();
    database_.reset();
    throwFailedStatement(e, step);
  } catch (...) {
    statements_.clear();
    database_.reset();
    throw;
  }
}

void SqlDriver::applySchema(std::string_view& step) {
  auto& db = *database_;
  // Most opens find the schema current: a plain read then, which no other connection's write
  // lock delays.
  {
    SQLite::Statement query(db, std::string(step = kUserVersionQuery));
    if (query.executeStep() && query.getColumn(0).getInt64() == schema_.version()) return;
  }
  execOpeningStep(db, "BEGIN IMMEDIATE", step);
  try {
    int64_t stored = 0;
    {
      SQLite::Statement query(db, std::string(step = kUserVersionQuery));
      if (query.executeStep()) stored = query.getColumn(0).getInt64();
    }
    const int64_t current = schema_.version();
    if (stored > current) throw SchemaVersionFailure(stored, current);
    if (stored < current) {
      if (stored == 0) {
        schema_.create(*this);
      } else {
        schema_.migrate(*this, stored, current);
      }
      // A constant, not a value from outside: PRAGMA takes no parameters.
      step = "PRAGMA user_version = <schema version>";
      db.exec("PRAGMA user_version = " + std::to_string(current));
    }
    execOpeningStep(db, "COMMIT", step);
  } catch (...) {
    try {
      db.exec("ROLLBACK");
    } catch (const SQLite::Exception&) {
      // SQLite already ended the transaction.
    }
    throw;
  }
}

SqlDriver::FileState SqlDriver::fileState() const noexcept {
  if (!database_ || transaction_.depth > 0) return FileState::kUnchanged;
  struct stat st {};
  const bool present = ::stat(path_.c_str(), &st) == 0;
  if (!present || st.st_dev != opened_.device || st.st_ino != opened_.inode) {
    return FileState::kGone;
  }
  const int64_t page = opened_.pageSize > 0 ? opened_.pageSize : 1;
  return st.st_size >= page && st.st_size % page == 0 ? FileState::kUnchanged
                                                      : FileState::kTruncated;
}

bool SqlDriver::fileChanged() noexcept {
  auto guard = lock();
  return fileState() != FileState::kUnchanged;
}

void SqlDriver::checkFile() noexcept {
  auto guard = lock();
  const FileState state = fileState();
  if (state == FileState::kUnchanged) return;
  // Writes would go on into a file nobody opens again (removed, replaced) or one that lost its
  // pages: the next process would find the account without its profile.
  struct stat log {};
  const bool ownLog = ::stat((path_.string() + "-wal").c_str(), &log) == 0 &&
                      log.st_dev == opened_.logDevice && log.st_ino == opened_.logInode;
  closeDetached();
  // Truncated under us: damaged, set aside like a file SQLite finds damaged (our own file only;
  // a host's is opened again as it is). A removed or replaced file is not ours to move.
  if (state == FileState::kTruncated && path_.filename() == kDefaultFileName) {
    std::error_code ignored;
    std::filesystem::rename(path_, path_.string() + ".damaged", ignored);
  }
  // Our log belongs to the file we had open: replayed into the file at the path now, it would
  // bring back pages of another database.
  if (ownLog) removeLogFiles(path_);
  // Removed with its folder: the folder is made again, else no statement could open a file.
  try {
    platform::ensureDirectory(path_.parent_path(), kFolderMode);
  } catch (const std::system_error&) {
    // Left for the next statement to report, as at construction.
  }
}

void SqlDriver::closeDetached() noexcept {
  if (database_) {
    int persist = 1;
    sqlite3_file_control(database_->getHandle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  statements_.clear();
  database_.reset();
}

SQLite::Statement& SqlDriver::prepare(std::optional<int32_t> identifier, std::string_view sql,
                                      std::unique_ptr<SQLite::Statement>& uncached) {
  auto& db = connection();
  if (!identifier) {
    uncached = std::make_unique<SQLite::Statement>(db, std::string(sql));
    return *uncached;
  }
  auto found = statements_.find(*identifier);
  if (found != statements_.end()) {
    found->second->tryReset();
    found->second->clearBindings();
    return *found->second;
  }
  auto statement = std::make_unique<SQLite::Statement>(db, std::string(sql));
  auto& kept = *statement;
  statements_.emplace(*identifier, std::move(statement));
  return kept;
}

int64_t SqlDriver::execute(std::optional<int32_t> identifier, std::string_view sql, int parameters,
                           const Binder& binder) {
  auto guard = lock();
  try {
    std::unique_ptr<SQLite::Statement> uncached;
    auto& statement = prepare(identifier, sql, uncached);
    ResetOnExit reset{statement};
    if (parameters > 0 && binder) {
      SqlBinder bind(statement);
      binder(bind);
    }
    return statement.exec();
  } catch (const SQLite::Exception& e) {
    throwFailedStatement(e, sql);
  }
}

void SqlDriver::executeQuery(std::optional<int32_t> identifier, std::string_view sql,
                             const RowHandler& onRow, int parameters, const Binder& binder) {
  auto guard = lock();
  try {
    std::unique_ptr<SQLite::Statement> uncached;
    auto& statement = prepare(identifier, sql, uncached);
    ResetOnExit reset{statement};
    if (parameters > 0 && binder) {
      SqlBinder bind(statement);
      binder(bind);
    }
    SqlCursor cursor(statement);
    while (statement.executeStep()) {
      if (!onRow(cursor)) break;
    }
  } catch (const SQLite::Exception& e) {
    throwFailedStatement(e, sql);
  }
}

void SqlDriver::begin() { execControl("BEGIN IMMEDIATE"); }

void SqlDriver::commit() { execControl("COMMIT"); }

void SqlDriver::execControl(const char* sql) {
  auto guard = lock();
  try {
    connection().exec(sql);
  } catch (const SQLite::Exception& e) {
    throwFailedStatement(e, sql);
  }
}

void SqlDriver::rollbackQuietly() noexcept {
  auto guard = lock();
  if (!database_) return;
  try {
    database_->exec("ROLLBACK");
  } catch (...) {
    // No transaction left to undo.
  }
}

}  // namespace qor::db
