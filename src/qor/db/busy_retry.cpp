/*
 * Lets a coroutine wait for a connection's turn up to a deadline, and writes the log lines of such
 * waits. The retry loop in the header calls takeBusyTurn for a guard and keeps it across its
 * tries; dropping the guard passes the turn on.
 */
#include "qor/db/busy_retry.h"

#include <sqlite3.h>

#include <boost/asio/experimental/parallel_group.hpp>
#include <string>

#include "qor/db/failed_statement.h"
#include "qor/runtime/cancellation.h"

namespace qor::db::detail {

namespace asio = boost::asio;

asio::awaitable<runtime::AsyncMutex::Guard> takeBusyTurn(
    runtime::AsyncMutex& turn, std::chrono::steady_clock::time_point deadline) {
  if (!turn.isLocked()) co_return co_await turn.lock();
  auto executor = co_await asio::this_coro::executor;
  asio::steady_timer expiry(executor, deadline);
  // Whichever ends first cancels the other; a turn handed over all the same is released again
  // with the guard below.
  auto [order, lockFailure, guard, expired] =
      co_await asio::experimental::make_parallel_group(
          asio::co_spawn(executor, turn.lock(), asio::deferred), expiry.async_wait(asio::deferred))
          .async_wait(asio::experimental::wait_for_one(), asio::use_awaitable);
  // Comes before the guard check, so a cancelled caller gets the abort rather than a busy failure;
  // unwinding releases a guard already won.
  co_await runtime::throwIfCancelled();
  // An owned guard counts even if the timer has ended too.
  if (!guard.ownsLock()) {
    // SQLite's own text for the lock this write waited behind.
    DatabaseBusyFailure failure("database is locked", SQLITE_BUSY,
                                "(none yet: waiting for its turn behind another statement)");
    logFailedStatement(failure, true, "Still busy when its wait ended");
    throw failure;
  }
  // A structured binding is not moved from implicitly, so the move is spelled out.
  co_return std::move(guard);
}

void logBusyWait(const DatabaseBusyFailure& failure, std::chrono::milliseconds total) {
  logFailedStatement(failure, false,
                     "Busy; trying again for up to " + std::to_string(total.count()) + " ms");
}

void logStillBusy(const DatabaseBusyFailure& failure, std::chrono::milliseconds waited) {
  logFailedStatement(failure, true,
                     "Still busy after waiting " + std::to_string(waited.count()) + " ms");
}

}  // namespace qor::db::detail
