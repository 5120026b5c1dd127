#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <type_traits>

#include "qor/db/db_failures.h"
#include "qor/runtime/async_mutex.h"

namespace qor::db {

// How long a statement that meets another connection's lock (another process writing the same
// file) is tried again before its DatabaseBusyFailure is passed on.
struct BusyRetry {
  // From the call.
  std::chrono::milliseconds total{5000};
  // Between two tries; the queue runs other work meanwhile.
  std::chrono::milliseconds pause{20};
};

namespace detail {

// Takes `turn`: at once when it is free, else after the writes queued before. Throws
// DatabaseBusyFailure when `deadline` passes first, and system_error(operation_aborted) when
// the caller is cancelled meanwhile (also once the turn was handed over: it passes on).
boost::asio::awaitable<runtime::AsyncMutex::Guard> takeBusyTurn(
    runtime::AsyncMutex& turn, std::chrono::steady_clock::time_point deadline);

// Logs, as a warning naming the statement and SQLite's extended code, a busy failure that is
// passed on after `waited`.
void logStillBusy(const DatabaseBusyFailure& failure, std::chrono::milliseconds waited);

}  // namespace detail

// Runs `work` (synchronous statements: one statement or one transaction) and, while it fails
// with DatabaseBusyFailure, runs it again after `policy.pause`, on a timer of the calling
// coroutine's executor, until `policy.total` has passed since the call; then the busy failure
// passes on, logged with the statement and SQLite's extended code. Any other failure passes on at
// once.
//
// `turn` is the connection's (SqlDriver::busyTurn): its retrying writes take turns, so while
// another connection holds the lock one write of this connection tries at a time and the queue
// is blocked for at most one short busy time-out per pause, however many writes wait. A write
// that meets the lock takes the turn and keeps it until it ends; a write that finds the turn
// taken waits for it without trying (an asynchronous wait, never a block), in arrival order.
// A write that finds the turn free runs at once and completes without suspending unless it
// meets the lock. A cancellation ends a write waiting for its turn or its pause at once, with
// system_error(operation_aborted); the turn then passes on.
//
// `work` must be safe to run again after a busy failure: such a try did nothing (a transaction
// rolled back). `turn` is used on one thread (the main queue's) and must outlive the call.
template <class F>
boost::asio::awaitable<std::invoke_result_t<F&>> retryWhileBusy(F work, runtime::AsyncMutex& turn,
                                                                BusyRetry policy = {}) {
  const auto deadline = std::chrono::steady_clock::now() + policy.total;
  runtime::AsyncMutex::Guard held;
  // Another write of this connection is waiting out the lock: a try now would only block.
  if (turn.isLocked()) held = co_await detail::takeBusyTurn(turn, deadline);
  for (;;) {
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        work();
        co_return;
      } else {
        co_return work();
      }
    } catch (const DatabaseBusyFailure& failure) {
      if (std::chrono::steady_clock::now() >= deadline) {
        detail::logStillBusy(failure, policy.total);
        throw;
      }
    }
    // Nothing ran since the turn was seen free: it is taken without suspending.
    if (!held.ownsLock()) held = co_await detail::takeBusyTurn(turn, deadline);
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, policy.pause);
    co_await timer.async_wait(boost::asio::use_awaitable);
  }
}

}  // namespace qor::db
