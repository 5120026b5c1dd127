/*
 * Builds a new list for each change and swaps the pointer under the mutex, so a list handed out by
 * snapshot() is not altered later.
 */
#include "qor/db/query_registry.h"

#include <algorithm>

namespace qor::db {

void QueryRegistry::add(std::shared_ptr<QueryBase> query) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<List>(*list_);
  next->push_back(std::move(query));
  list_ = std::move(next);
}

// Removing a query that is not listed changes nothing.
void QueryRegistry::remove(const QueryBase* query) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<List>(*list_);
  std::erase_if(*next, [query](const auto& q) { return q.get() == query; });
  list_ = std::move(next);
}

std::shared_ptr<const QueryRegistry::List> QueryRegistry::snapshot() const {
  std::lock_guard lock(mutex_);
  return list_;
}

}  // namespace qor::db
