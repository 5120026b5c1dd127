#include "qor/domain/common/account_lock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace qor
