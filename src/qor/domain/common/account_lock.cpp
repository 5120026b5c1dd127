#include "qor/domain/common/account_lock.h"

#include <algorithm>

namespace qor {

boost::asio::awaitable<AccountLock::Guard> AccountLock::lock() {
  auto guard = co_await AsyncMutex::lock();
  // The hold checks change the stores too: they are the operation's first waits.
  budget_.begin();
  std::erase_if(holdChecks_, [](const auto& entry) { return entry.first.expired(); });
  // A copy: a check may end the last owner of another entry, and checks may be added while one
  // suspends.
  auto checks = holdChecks_;
  for (const auto& [owner, check] : checks) {
    // A failure unwinds through `guard`, which releases the lock.
    if (auto held = owner.lock()) co_await check();
  }
  co_return guard;
}

}  // namespace qor
