#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qor/runtime/async_mutex.h"

namespace qor {

// Serialises the operations that change the signed-in account: the sign-ins, migration, profile
// refresh, subscriber switch and logout run one at a time, in arrival order. Reads and access
// checks never take it. One per process, owned by the composition root, which also holds it
// across processes on kLockFileName beside the secure store.
class AccountLock : public runtime::AsyncMutex {
 public:
  static constexpr char kLockFileName[] = ".qorsdk.account.lock";

  // The work a hold check does; it may suspend and may fail.
  using HoldCheck = std::function<boost::asio::awaitable<void>()>;

  // Takes the lock, then runs the hold checks in the order they were added: what must be seen
  // to before an account operation starts (the database file still the one the connection
  // opened, say). A check that fails releases the lock and fails this call with its failure, so
  // the operation does not start; the checks after it are left for the next hold.
  boost::asio::awaitable<Guard> lock();

  // The same for an operation that must run whatever the checks find (the host's logout, which
  // the credentials go with): a check that fails leaves the lock held and its failure in
  // `checkFailure`, for the operation to report once it ran; the checks after it are left for
  // the next hold. A cancellation while a check runs still fails this call, the lock let go.
  boost::asio::awaitable<Guard> lockWhateverTheChecks(std::exception_ptr& checkFailure);

  // Runs `check` at each hold for as long as `owner` lives (checks of an owner gone are
  // dropped); `owner` is kept alive while its check runs. Main queue only, like the lock.
  void addHoldCheck(std::weak_ptr<const void> owner, HoldCheck check) {
    holdChecks_.emplace_back(std::move(owner), std::move(check));
  }

 private:
  // Runs the hold checks; the first failure ends them.
  boost::asio::awaitable<void> runHoldChecks();

  std::vector<std::pair<std::weak_ptr<const void>, HoldCheck>> holdChecks_;
};

}  // namespace qor
