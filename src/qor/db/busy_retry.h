#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <type_traits>

#include "qor/db/db_failures.h"

namespace qor::db {

// How long a statement that meets another connection's lock (another process writing the same
// file) is tried again before its DatabaseBusyFailure is passed on.
struct BusyRetry {
  // From the first try.
  std::chrono::milliseconds total{5000};
  // Between two tries; the queue runs other work meanwhile.
  std::chrono::milliseconds pause{20};
};

// Runs `work` (synchronous statements: one statement or one transaction) now; when it fails with
// DatabaseBusyFailure it runs it again after `policy.pause`, on a timer of the calling
// coroutine's executor, until `policy.total` has passed since the first try; then that failure
// passes on. Any other failure passes on at once. Each try blocks the executor for at most the
// driver's busy time-out per try (SqlDriver::kBusyTimeoutPerTry), never for the whole wait.
// `work` must be safe to run again after a busy failure: such a try did nothing (a transaction
// rolled back).
template <class F>
boost::asio::awaitable<std::invoke_result_t<F&>> retryWhileBusy(F work, BusyRetry policy = {}) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + policy.total;
  for (;;) {
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        work();
        co_return;
      } else {
        co_return work();
      }
    } catch (const DatabaseBusyFailure&) {
      if (Clock::now() >= deadline) throw;
    }
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, policy.pause);
    co_await timer.async_wait(boost::asio::use_awaitable);
  }
}

}  // namespace qor::db
