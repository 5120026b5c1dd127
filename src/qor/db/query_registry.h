#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace qor::db {

class QueryBase;

// The select objects of one select name that currently have a listener.
// Copy-on-write: a notification walks a snapshot, so selects added or removed
// meanwhile (from any thread) do not disturb it, and the snapshot keeps the
// selects it holds alive until the walk ends.
class QueryRegistry {
 public:
  using List = std::vector<std::shared_ptr<QueryBase>>;

  QueryRegistry() : list_(std::make_shared<const List>()) {}
  QueryRegistry(const QueryRegistry&) = delete;
  QueryRegistry& operator=(const QueryRegistry&) = delete;

  void add(std::shared_ptr<QueryBase> query);
  void remove(const QueryBase* query);
  std::shared_ptr<const List> snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
};

}  // namespace qor::db
