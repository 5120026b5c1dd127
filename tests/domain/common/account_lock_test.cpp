#include "qor/domain/common/account_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor {
namespace {

namespace asio = boost::asio;
using runtime::testing::runOn;
using runtime::testing::yieldTurn;

// The hold checks run at every hold, in order, once the lock is held and before the holder's
// work (a check that suspends is awaited), for as long as their owner lives.
TEST(AccountLockHoldChecks, RunAtEachHoldWhileTheirOwnerLives) {
  runtime::MainQueue queue;
  AccountLock lock;
  std::vector<std::string> seen;
  auto database = std::make_shared<int>(1);
  auto other = std::make_shared<int>(2);
  lock.addHoldCheck(database, [&]() -> asio::awaitable<void> {
    co_await yieldTurn();
    seen.push_back(lock.isLocked() ? "db held" : "db free");
  });
  lock.addHoldCheck(other, [&]() -> asio::awaitable<void> {
    seen.push_back("other");
    co_return;
  });

  auto hold = [&]() -> asio::awaitable<void> {
    auto guard = co_await lock.lock();
    seen.push_back("work");
  };
  runOn(queue, hold());
  EXPECT_EQ(seen, (std::vector<std::string>{"db held", "other", "work"}));

  other.reset();
  seen.clear();
  runOn(queue, hold());
  EXPECT_EQ(seen, (std::vector<std::string>{"db held", "work"}));
}

// A check that fails fails the hold with its failure and lets the lock go: the operation does
// not start, the checks after it wait for the next hold, and the next hold runs them all again.
TEST(AccountLockHoldChecks, AFailingCheckFailsTheHoldWithTheLockReleased) {
  runtime::MainQueue queue;
  AccountLock lock;
  std::vector<std::string> seen;
  auto owner = std::make_shared<int>(1);
  int failuresLeft = 1;
  lock.addHoldCheck(owner, [&]() -> asio::awaitable<void> {
    co_await yieldTurn();
    seen.push_back("check");
    if (failuresLeft-- > 0) throw std::runtime_error("store failed");
  });
  lock.addHoldCheck(owner, [&]() -> asio::awaitable<void> {
    seen.push_back("next check");
    co_return;
  });
  auto hold = [&]() -> asio::awaitable<void> {
    auto guard = co_await lock.lock();
    seen.push_back("work");
  };

  EXPECT_THROW(runOn(queue, hold()), std::runtime_error);
  EXPECT_FALSE(lock.isLocked());
  EXPECT_EQ(seen, (std::vector<std::string>{"check"}));

  seen.clear();
  runOn(queue, hold());
  EXPECT_EQ(seen, (std::vector<std::string>{"check", "next check", "work"}));
}

// An operation that runs whatever the checks find gets the lock and a check's failure to report,
// the checks after it left for the next hold; but one cancelled while a check runs is cancelled:
// it ends with the cancellation, the lock let go, and does not run.
TEST(AccountLockHoldChecks, WhateverTheChecksFindButACancellation) {
  runtime::MainQueue queue;
  AccountLock lock;
  auto owner = std::make_shared<int>(1);
  bool failing = true;
  lock.addHoldCheck(owner, [&]() -> asio::awaitable<void> {
    if (failing) throw std::runtime_error("store failed");
    co_await runtime::testing::sleepLong();
  });
  std::vector<std::string> seen;
  auto hold = [&]() -> asio::awaitable<void> {
    std::exception_ptr checkFailure;
    auto guard = co_await lock.lockWhateverTheChecks(checkFailure);
    seen.push_back(checkFailure ? "work, check failed" : "work");
  };
  runOn(queue, hold());
  EXPECT_EQ(seen, (std::vector<std::string>{"work, check failed"}));
  EXPECT_FALSE(lock.isLocked());

  failing = false;
  std::optional<std::exception_ptr> ended;
  auto job =
      runtime::Job::launch(queue.executor(), hold(), [&](std::exception_ptr e) { ended = e; });
  queue.runUntil([] { return false; }, std::chrono::milliseconds(20));
  job.cancel();
  ASSERT_TRUE(queue.runUntil([&] { return ended.has_value(); }, runtime::testing::kWatchdog));
  EXPECT_TRUE(runtime::testing::isAborted(*ended));
  EXPECT_EQ(seen.size(), 1u) << "a cancelled operation ran";
  EXPECT_FALSE(lock.isLocked());
}

}  // namespace
}  // namespace qor
