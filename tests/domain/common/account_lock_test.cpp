#include "qor/domain/common/account_lock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime_test_support.h"

namespace qor {
namespace {

using runtime::testing::runOn;

// The hold checks run at every hold, once the lock is held and before the holder's work, for as
// long as their owner lives.
TEST(AccountLockHoldChecks, RunAtEachHoldWhileTheirOwnerLives) {
  runtime::MainQueue queue;
  AccountLock lock;
  std::vector<std::string> seen;
  auto database = std::make_shared<int>(1);
  auto other = std::make_shared<int>(2);
  lock.addHoldCheck(database, [&] { seen.push_back(lock.isLocked() ? "db held" : "db free"); });
  lock.addHoldCheck(other, [&] { seen.push_back("other"); });

  auto hold = [&]() -> boost::asio::awaitable<void> {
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

}  // namespace
}  // namespace qor
