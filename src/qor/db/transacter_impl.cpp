/*
 * Runs a block between begin and commit, and delivers change notices only for data that was
 * committed. Writes made meanwhile park their lookups in the driver's TransactionState, under its
 * recursive lock; the outermost block takes them out, commits, releases the lock and then tells
 * the selects.
 */
#include "qor/db/transacter_impl.h"

#include <memory>
#include <set>
#include <vector>

#include "qor/db/db_failures.h"
#include "qor/db/query.h"

namespace qor::db {
namespace {

// Each distinct select of the recorded registries, once.
std::vector<std::shared_ptr<QueryBase>> selectsToTell(const std::vector<RegistryLookup>& lookups) {
  std::vector<std::shared_ptr<QueryBase>> selects;
  std::set<const QueryBase*> seen;
  for (const auto& lookup : lookups) {
    for (const QueryRegistry* registry : lookup()) {
      // Keep the snapshot alive for the loop: a range-for over `*registry->snapshot()` would
      // free it at once, while another thread swaps the registry.
      const auto snapshot = registry->snapshot();
      for (const auto& query : *snapshot) {
        // The set compares addresses, so a select reached through two registries is told once; the
        // shared pointers in the result keep it alive after the snapshot is gone.
        if (seen.insert(query.get()).second) selects.push_back(query);
      }
    }
  }
  return selects;
}

void tell(const std::vector<std::shared_ptr<QueryBase>>& selects) {
  for (const auto& query : selects) query->notifyDataChanged();
}

}  // namespace

void TransacterImpl::runTransaction(bool noEnclosing, const std::function<void()>& body) {
  std::vector<RegistryLookup> committed;
  {
    auto lock = driver_.lock();
    auto& state = driver_.transactionState();
    if (state.depth > 0) {
      if (noEnclosing) throw TransactionFailure("Already in a transaction");
      // A nested block runs no SQL of its own, neither begin nor savepoint, so its writes cannot
      // be undone alone; hence the flag set below on failure.
      ++state.depth;
      try {
        body();
      } catch (...) {
        --state.depth;
        state.nestedFailed = true;
        throw;
      }
      --state.depth;
      return;
    }

    driver_.begin();
    state.depth = 1;
    state.nestedFailed = false;
    auto reset = [&state] {
      state.depth = 0;
      state.nestedFailed = false;
      state.pending.clear();
    };
    try {
      body();
    } catch (...) {
      reset();
      driver_.rollbackQuietly();
      throw;
    }
    // The body returned normally here, so the caller gets no exception although its writes are
    // undone and nobody is told.
    if (state.nestedFailed) {
      reset();
      driver_.rollbackQuietly();
      return;
    }
    // Taken out before reset() clears the map; if the commit then fails, the rethrow skips the
    // telling.
    for (auto& [id, lookup] : state.pending) committed.push_back(std::move(lookup));
    reset();
    try {
      driver_.commit();
    } catch (...) {
      driver_.rollbackQuietly();
      throw;
    }
  }
  // Outside the lock: a listener may be a worker waiting to read.
  tell(selectsToTell(committed));
}

void TransacterImpl::notifyQueries(int32_t identifier, RegistryLookup registries) {
  {
    auto lock = driver_.lock();
    auto& state = driver_.transactionState();
    if (state.depth > 0) {
      // try_emplace keeps the first lookup: two writes with identifier 3 leave one record.
      state.pending.try_emplace(identifier, std::move(registries));
      return;
    }
  }
  tell(selectsToTell({registries}));
}

}  // namespace qor::db
