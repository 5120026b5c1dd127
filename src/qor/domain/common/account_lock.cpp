#include "qor/domain/common/account_lock.h"

#include <algorithm>

namespace qor {

boost::asio::awaitable<AccountLock::Guard> AccountLock::lock() {
  auto guard = co_await AsyncMutex::lock();
  std::erase_if(holdChecks_, [](const auto& entry) { return entry.first.expired(); });
  // A copy: a check may end the last owner of another entry.
  auto checks = holdChecks_;
  for (const auto& [owner, check] : checks) {
    if (auto held = owner.lock()) check();
  }
  co_return guard;
}

}  // namespace qor
