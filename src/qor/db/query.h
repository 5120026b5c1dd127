#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qor/db/db_failures.h"
#include "qor/db/query_listener.h"
#include "qor/db/query_registry.h"
#include "qor/db/sql_driver.h"

namespace qor::db {

// Where a select comes from. The texts are literals of the query objects.
struct QueryInfo {
  int32_t identifier;
  QueryRegistry* registry;
  SqlDriver* driver;
  std::string_view fileLabel;
  std::string_view queryLabel;
  std::string_view sql;
};

// The untyped part of a select object: its listeners and its place in its
// registry. It enters the registry with its first listener and leaves it with
// its last. Listener operations are thread-safe. The query object (and so the
// database) that made it must outlive it.
class QueryBase : public std::enable_shared_from_this<QueryBase> {
 public:
  explicit QueryBase(QueryInfo info) : info_(info) {}
  virtual ~QueryBase() = default;
  QueryBase(const QueryBase&) = delete;
  QueryBase& operator=(const QueryBase&) = delete;

  void addListener(std::shared_ptr<QueryListener> listener);
  void removeListener(const std::shared_ptr<QueryListener>& listener);
  // Tells every listener, outside the lock; a listener removed concurrently
  // may still be told once, which it must tolerate.
  void notifyDataChanged();

  // "<file label>:<query label>", e.g. "User:getUser".
  std::string toString() const;
  const QueryInfo& info() const { return info_; }

 protected:
  QueryInfo info_;

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<QueryListener>> listeners_;
};

// A select object: runs its fixed SQL text (no parameters) and maps each row
// with its row reader. Running is synchronous on the calling thread and takes
// the driver's lock; it may run on the background worker. Failures: the
// driver's, the reader's (NullColumnFailure, adapter decode failures) and, for
// the one-row reads, ResultSetFailure.
template <class T>
class Query final : public QueryBase {
 public:
  using RowReader = std::function<T(const SqlCursor&)>;

  static std::shared_ptr<Query> create(QueryInfo info, RowReader reader) {
    return std::make_shared<Query>(info, std::move(reader));
  }
  Query(QueryInfo info, RowReader reader) : QueryBase(info), reader_(std::move(reader)) {}

  std::vector<T> executeAsList() const {
    std::vector<T> rows;
    info_.driver->executeQuery(info_.identifier, info_.sql, [&](const SqlCursor& cursor) {
      rows.push_back(reader_(cursor));
      return true;
    });
    return rows;
  }

  // Exactly one row.
  T executeAsOne() const {
    auto row = executeAsOneOrNull();
    if (!row) throw ResultSetFailure("ResultSet returned null for " + toString());
    return std::move(*row);
  }

  // One row or none; more than one fails.
  std::optional<T> executeAsOneOrNull() const {
    std::optional<T> row;
    bool more = false;
    info_.driver->executeQuery(info_.identifier, info_.sql, [&](const SqlCursor& cursor) {
      if (row) {
        more = true;
        return false;
      }
      row.emplace(reader_(cursor));
      return true;
    });
    if (more) throw ResultSetFailure("ResultSet returned more than 1 row for " + toString());
    return row;
  }

  // The same select with each row passed through `fn`; shares the registry
  // and the statement identifier.
  template <class F>
  std::shared_ptr<Query<std::invoke_result_t<F, T>>> map(F fn) const {
    using U = std::invoke_result_t<F, T>;
    return Query<U>::create(info_, [reader = reader_, fn = std::move(fn)](const SqlCursor& c) {
      return fn(reader(c));
    });
  }

 private:
  RowReader reader_;
};

}  // namespace qor::db
