#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <optional>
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

// Takes `turn`: at once when it is free, else after the statements queued before. Throws
// DatabaseBusyFailure when `deadline` passes first, and system_error(operation_aborted) when
// the caller is cancelled meanwhile (also once the turn was handed over: it passes on).
boost::asio::awaitable<runtime::AsyncMutex::Guard> takeBusyTurn(
    runtime::AsyncMutex& turn, std::chrono::steady_clock::time_point deadline);

// A wait logs the statement and SQLite's extended code twice at most, however many tries it
// makes: at debug level when its first try is busy (logBusyWait), and as a warning when it
// passes the busy failure on after `waited` (logStillBusy).
void logBusyWait(const DatabaseBusyFailure& failure, std::chrono::milliseconds total);
void logStillBusy(const DatabaseBusyFailure& failure, std::chrono::milliseconds waited);

// retryWhileBusy and retryReadWhileBusy: a write waits for the turn before its first try when it
// is taken, a read tries first.
template <class F>
boost::asio::awaitable<std::invoke_result_t<F&>> retryInTurns(F work, runtime::AsyncMutex& turn,
                                                              BusyRetry policy,
                                                              bool waitForTurnFirst) {
  const auto deadline = std::chrono::steady_clock::now() + policy.total;
  runtime::AsyncMutex::Guard held;
  if (waitForTurnFirst && turn.isLocked()) held = co_await takeBusyTurn(turn, deadline);
  for (bool firstTry = true;; firstTry = false) {
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        work();
        co_return;
      } else {
        co_return work();
      }
    } catch (const DatabaseBusyFailure& failure) {
      if (std::chrono::steady_clock::now() >= deadline) {
        logStillBusy(failure, policy.total);
        throw;
      }
      if (firstTry) logBusyWait(failure, policy.total);
    }
    // A write saw the turn free and nothing ran since: it is taken without suspending. A read
    // that tried while it was taken waits for it here.
    if (!held.ownsLock()) held = co_await takeBusyTurn(turn, deadline);
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, policy.pause);
    co_await timer.async_wait(boost::asio::use_awaitable);
  }
}

}  // namespace detail

// Runs `work` (synchronous statements: one statement or one transaction) and, while it fails
// with DatabaseBusyFailure, runs it again after `policy.pause`, on a timer of the calling
// coroutine's executor, until `policy.total` has passed since the call; then the busy failure
// passes on, logged with the statement and SQLite's extended code. Any other failure passes on at
// once.
//
// `turn` is the connection's (SqlDriver::busyTurn): its retrying statements take turns, so while
// another connection holds the lock one statement of this connection tries at a time and the
// queue is blocked for at most one short busy time-out per pause, however many wait. A write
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
  return detail::retryInTurns(std::move(work), turn, policy, true);
}

// The same for a read (selects on the calling thread): its first try runs at once even while
// writes of this connection wait for their turn, since in the log mode a read does not wait for
// another connection's write lock; only a read that met a lock of its own (the file's exclusive
// lock, which the last connection to close holds while it checkpoints, keeps the connection from
// opening) takes the turn and tries again as a write would.
template <class F>
boost::asio::awaitable<std::invoke_result_t<F&>> retryReadWhileBusy(F work,
                                                                    runtime::AsyncMutex& turn,
                                                                    BusyRetry policy = {}) {
  return detail::retryInTurns(std::move(work), turn, policy, false);
}

// The same for a read that runs off the calling executor (on the background worker, say):
// `start()` returns the awaitable that runs it there. Tried again after `policy.pause` while it
// fails with DatabaseBusyFailure, until `policy.total` has passed; no turn, since a try blocks
// the thread that runs it, not the caller's queue.
template <class F>
boost::asio::awaitable<typename std::invoke_result_t<F&>::value_type> retryOffQueueWhileBusy(
    F start, BusyRetry policy = {}) {
  const auto deadline = std::chrono::steady_clock::now() + policy.total;
  for (bool firstTry = true;; firstTry = false) {
    std::optional<typename std::invoke_result_t<F&>::value_type> result;
    try {
      result.emplace(co_await start());
    } catch (const DatabaseBusyFailure& failure) {
      if (std::chrono::steady_clock::now() >= deadline) {
        detail::logStillBusy(failure, policy.total);
        throw;
      }
      if (firstTry) detail::logBusyWait(failure, policy.total);
    }
    if (result) co_return std::move(*result);
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, policy.pause);
    co_await timer.async_wait(boost::asio::use_awaitable);
  }
}

}  // namespace qor::db
