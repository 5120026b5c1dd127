#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace qor::db {

class QueryRegistry;

// Finds the registries a write notifies; called when the notification is
// delivered, not when it is recorded.
using RegistryLookup = std::function<std::vector<const QueryRegistry*>()>;

// The open transaction of a driver's connection. Touched only by the thread
// that holds the driver's lock.
struct TransactionState {
  int depth = 0;
  // A nested block failed: the outermost block rolls back even if it returned.
  bool nestedFailed = false;
  // Writes inside the transaction, one record per statement identifier.
  std::map<int32_t, RegistryLookup> pending;
};

}  // namespace qor::db
