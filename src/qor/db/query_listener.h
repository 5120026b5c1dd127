#pragma once

namespace qor::db {

// Told that the results of a watched select may have changed. Called on the
// thread that committed the write, never under a database or listener lock;
// must be quick and must not run statements inline (post the re-run instead).
class QueryListener {
 public:
  virtual ~QueryListener() = default;
  QueryListener() = default;
  QueryListener(const QueryListener&) = delete;
  QueryListener& operator=(const QueryListener&) = delete;
  virtual void queryResultsChanged() = 0;
};

}  // namespace qor::db
