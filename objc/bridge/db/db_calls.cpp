/*
 * Runs queries and schema steps of the SQL layer and hands C++ exceptions back as values, in
 * outcome structs or as a bare exception_ptr. The catch blocks share one helper, which lets
 * Objective-C exceptions travel on. Query mapping templates are instantiated here too, and drivers
 * are made and shared per database file.
 */
#include "bridge/db/db_calls.h"

#include "qor/platform/app_container.h"
#include "qor/platform/shared_per_file.h"

namespace qor::objc {
namespace {

// The one connection of a host's database file in this process.
struct DriverOfFile {
  explicit DriverOfFile(const std::filesystem::path& file)
      : driver(std::make_shared<db::SqlDriver>(file.parent_path(), db::QorSdkDatabase::Schema(),
                                               file.filename().string())) {}
  std::shared_ptr<db::SqlDriver> driver;
};

// The C++ failure in flight; an Objective-C exception (no C++ object behind it) is rethrown.
std::exception_ptr currentFailure() {
  // Works only inside a catch block: elsewhere there is no exception to capture, and the bare
  // throw would terminate the process.
  std::exception_ptr failure = std::current_exception();
  if (!failure) throw;
  return failure;
}

}  // namespace

template <class T>
std::shared_ptr<ObjectQuery> objectQuery(const std::shared_ptr<db::Query<T>>& query,
                                         std::function<OpaqueObjcRef(const T&)> toObject) {
  return query->map(std::move(toObject));
}

template <class T>
std::shared_ptr<db::Query<T>> typedQuery(const std::shared_ptr<ObjectQuery>& query,
                                         std::function<T(const OpaqueObjcRef&)> fromObject) {
  return query->map(std::move(fromObject));
}

// The template bodies are visible only in this source file, so a row type absent from the list
// below compiles in a caller but fails to link.
#define QOR_OBJECT_QUERY(T)                                                                     \
  template std::shared_ptr<ObjectQuery> objectQuery<T>(const std::shared_ptr<db::Query<T>>&,    \
                                                       std::function<OpaqueObjcRef(const T&)>); \
  template std::shared_ptr<db::Query<T>> typedQuery<T>(const std::shared_ptr<ObjectQuery>&,     \
                                                       std::function<T(const OpaqueObjcRef&)>);
QOR_OBJECT_QUERY(db::AccountLocal)
QOR_OBJECT_QUERY(db::AppSettingsLocal)
QOR_OBJECT_QUERY(db::FeaturesLocal)
QOR_OBJECT_QUERY(db::SubscriberLocal)
QOR_OBJECT_QUERY(db::UserLocal)
QOR_OBJECT_QUERY(db::UserPermissionsLocal)
QOR_OBJECT_QUERY(int32_t)
#undef QOR_OBJECT_QUERY

ListOutcome executeAsList(const ObjectQuery& query) {
  ListOutcome out;
  try {
    // Assigned only once the whole select has succeeded, so a failure halfway leaves values empty
    // rather than partly filled.
    out.values = query.executeAsList();
  } catch (...) {
    out.failure = currentFailure();
  }
  return out;
}

RowOutcome executeAsOne(const ObjectQuery& query) {
  RowOutcome out;
  try {
    out.value.emplace(query.executeAsOne());
  } catch (...) {
    out.failure = currentFailure();
  }
  return out;
}

RowOutcome executeAsOneOrNull(const ObjectQuery& query) {
  RowOutcome out;
  try {
    // No row leaves both value and failure empty, so a caller has to check failure before taking
    // an empty value to mean no row.
    out.value = query.executeAsOneOrNull();
  } catch (...) {
    out.failure = currentFailure();
  }
  return out;
}

std::exception_ptr runCatching(const std::function<void()>& operation) {
  try {
    operation();
  } catch (...) {
    return currentFailure();
  }
  return nullptr;
}

void rethrowFailure(const std::exception_ptr& failure) { std::rethrow_exception(failure); }

DriverOutcome makeSqliteDriver(const std::string& fileName) {
  DriverOutcome out;
  try {
    auto held = platform::sharedPerFile<DriverOfFile>(
        platform::AppContainer::fromHome().databasesDir() / fileName);
    // Whoever holds the driver holds its entry, so the file keeps one connection while in use.
    out.driver = std::shared_ptr<db::SqlDriver>(held, held->driver.get());
  } catch (...) {
    out.failure = currentFailure();
  }
  return out;
}

std::exception_ptr createSchema(db::SqlDriver& driver) {
  // The lambda may capture driver by reference because runCatching calls it before returning and
  // does not store it.
  return runCatching([&] { db::QorSdkDatabase::Schema().create(driver); });
}

std::exception_ptr migrateSchema(db::SqlDriver& driver, int64_t oldVersion, int64_t newVersion) {
  return runCatching([&] { db::QorSdkDatabase::Schema().migrate(driver, oldVersion, newVersion); });
}

}  // namespace qor::objc
