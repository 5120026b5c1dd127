#include "qor/domain/common/account_lock.h"

#include <algorithm>

namespace qor {

boost::asio::awaitable<AccountLock::Guard> AccountLock::lock() {
  auto guard = co_await AsyncMutex::lock();
  // A failure unwinds through `guard`, which releases the lock.
  co_await runHoldChecks();
  co_return guard;
}

boost::asio::awaitable<AccountLock::Guard> AccountLock::lockWhateverTheChecks(
    std::exception_ptr& checkFailure) {
  auto guard = co_await AsyncMutex::lock();
  try {
    co_await runHoldChecks();
  } catch (const boost::system::system_error& e) {
    // A cancelled operation does not run: it unwinds through `guard`, which lets the lock go.
    if (e.code() == boost::asio::error::operation_aborted) throw;
    checkFailure = std::current_exception();
  } catch (...) {
    checkFailure = std::current_exception();
  }
  co_return guard;
}

boost::asio::awaitable<void> AccountLock::runHoldChecks() {
  std::erase_if(holdChecks_, [](const auto& entry) { return entry.first.expired(); });
  // A copy: a check may end the last owner of another entry, and checks may be added while one
  // suspends.
  auto checks = holdChecks_;
  for (const auto& [owner, check] : checks) {
    if (auto held = owner.lock()) co_await check();
  }
}

}  // namespace qor
