#pragma once

// The C++ side of the database surface: what must catch the SQL layer's failures, which an
// Objective-C++ file must not do, and the query templates, instantiated here once rather than in
// Objective-C++ objects. A failure comes back as a value; an Objective-C exception raised inside
// (by a host block or column adapter) passes through unchanged, after the SQL layer's clean-up
// (statement reset, rollback). Calls run on the calling thread. Internal.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/db/opaque_objc_ref.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/db/query.h"

namespace qor::objc {

// A live query whose rows are Objective-C objects.
using ObjectQuery = db::Query<OpaqueObjcRef>;

// A live query of `query`'s rows, each passed through `toObject`; runs nothing. For the six row
// types and int32_t.
template <class T>
std::shared_ptr<ObjectQuery> objectQuery(const std::shared_ptr<db::Query<T>>& query,
                                         std::function<OpaqueObjcRef(const T&)> toObject);

// The reverse: the same select with each object read back as a T. For the six row types and
// int32_t.
template <class T>
std::shared_ptr<db::Query<T>> typedQuery(const std::shared_ptr<ObjectQuery>& query,
                                         std::function<T(const OpaqueObjcRef&)> fromObject);

struct ListOutcome {
  std::vector<OpaqueObjcRef> values;
  std::exception_ptr failure;
};
struct RowOutcome {
  std::optional<OpaqueObjcRef> value;
  std::exception_ptr failure;
};

ListOutcome executeAsList(const ObjectQuery& query);
// No row fails, as does more than one.
RowOutcome executeAsOne(const ObjectQuery& query);
// An empty value for no row; more than one fails.
RowOutcome executeAsOneOrNull(const ObjectQuery& query);

// Runs `operation` and returns its C++ failure, null when it returned.
std::exception_ptr runCatching(const std::function<void()>& operation);

// Throws `failure` (not null) as the C++ exception it holds.
[[noreturn]] void rethrowFailure(const std::exception_ptr& failure);

struct DriverOutcome {
  std::shared_ptr<db::SqlDriver> driver;
  std::exception_ptr failure;
};

// The driver of `fileName` in the app container's databases folder, with the database's schema:
// one per file for the process while anyone holds it. Opens nothing. `fileName` must be a plain
// file name (checked by the caller).
DriverOutcome makeSqliteDriver(const std::string& fileName);

// The database's schema run on `driver` (see Qor_sdkSqlSchema).
std::exception_ptr createSchema(db::SqlDriver& driver);
std::exception_ptr migrateSchema(db::SqlDriver& driver, int64_t oldVersion, int64_t newVersion);

}  // namespace qor::objc
