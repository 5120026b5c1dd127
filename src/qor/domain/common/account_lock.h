#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qor/runtime/async_mutex.h"

namespace qor {

// Serialises the operations that change the signed-in account: the sign-ins, migration, profile
// refresh, subscriber switch and logout run one at a time, in arrival order. Reads and access
// checks never take it. One per process, owned by the composition root.
class AccountLock : public runtime::AsyncMutex {
 public:
  // Takes the lock, then runs the hold checks: what an account operation must see as it is now
  // before it starts (the database file still the one the connection opened, say).
  boost::asio::awaitable<Guard> lock();

  // Runs `check` at each hold for as long as `owner` lives (checks of an owner gone are
  // dropped). `check` must not throw. Main queue only, like the lock.
  void addHoldCheck(std::weak_ptr<const void> owner, std::function<void()> check) {
    holdChecks_.emplace_back(std::move(owner), std::move(check));
  }

 private:
  std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> holdChecks_;
};

}  // namespace qor
