/*
 * Throws two coroutines deep and compares the address recorded at the throw with the one the
 * outermost handler sees; equal addresses mean the exception was passed on, not copied.
 */
#include <gtest/gtest.h>

#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::Boom;

asio::awaitable<int> failDeep(const void** thrown) {
  // Suspends first, so the throw comes from a resumed coroutine.
  co_await testing::yieldTurn();
  throw Boom(thrown);
}

asio::awaitable<int> passThrough(const void** thrown) {
  auto value = co_await failDeep(thrown);
  co_await testing::yieldTurn();
  co_return value;
}

TEST(FailureIdentity, AFailureCrossesNestedCoroutinesAsTheOriginalObject) {
  MainQueue queue;
  const void* thrown = nullptr;
  const void* caught = nullptr;
  testing::runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await passThrough(&thrown);
    } catch (const Boom& e) {
      caught = &e;
    }
  }());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(caught, thrown);
}

}  // namespace
}  // namespace qor::runtime
