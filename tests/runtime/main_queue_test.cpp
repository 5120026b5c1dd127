#include "qor/runtime/main_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::kWatchdog;
using namespace std::chrono_literals;

TEST(MainQueue, PostNeverRunsInlineEvenFromTheQueue) {
  MainQueue queue;
  bool outer = false;
  bool inner = false;
  bool innerRanDuringOuter = true;
  bool onQueueThread = false;
  queue.post([&] {
    onQueueThread = queue.isCurrentThread();
    queue.post([&] { inner = true; });
    innerRanDuringOuter = inner;
    outer = true;
  });
  EXPECT_FALSE(outer);
  EXPECT_FALSE(queue.isCurrentThread());
  queue.poll();
  EXPECT_TRUE(outer);
  EXPECT_TRUE(inner);
  EXPECT_FALSE(innerRanDuringOuter);
  EXPECT_TRUE(onQueueThread);
}

TEST(MainQueue, PostsRunInPostingOrder) {
  MainQueue queue;
  std::vector<int> order;
  queue.post([&] {
    order.push_back(1);
    queue.post([&] { order.push_back(4); });
  });
  queue.post([&] { order.push_back(2); });
  queue.post([&] { order.push_back(3); });
  queue.poll();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainQueue, PostDelayedRunsOnlyOnceItsDelayHasPassed) {
  MainQueue queue;
  bool late = false;
  bool soon = false;
  queue.postDelayed(1h, [&] { late = true; });
  queue.postDelayed(1ms, [&] { soon = true; });
  EXPECT_FALSE(soon);  // never inline
  EXPECT_TRUE(queue.runUntil([&] { return soon; }, kWatchdog));
  queue.poll();
  EXPECT_FALSE(late);
}

TEST(MainQueue, DisposedDelayedStepNeverRunsButADroppedHandleStillRuns) {
  MainQueue queue;
  bool disposedRan = false;
  bool droppedRan = false;
  bool sentinel = false;
  auto handle = queue.postDelayed(1ms, [&] { disposedRan = true; });
  queue.postDelayed(1ms, [&] { droppedRan = true; });  // handle discarded at once
  handle.dispose();
  handle.dispose();  // idempotent
  EXPECT_TRUE(handle.isDisposed());
  // Timers fire in expiry order, so the later sentinel proves the others had their turn.
  queue.postDelayed(20ms, [&] { sentinel = true; });
  ASSERT_TRUE(queue.runUntil([&] { return sentinel; }, kWatchdog));
  EXPECT_FALSE(disposedRan);
  EXPECT_TRUE(droppedRan);
}

TEST(MainQueue, ADelayedStepAlreadyDueRunsInPostingOrder) {
  MainQueue queue;
  std::vector<std::string> order;
  queue.post([&] { order.push_back("A"); });
  queue.postDelayed(0ms, [&] { order.push_back("B"); });
  queue.post([&] { order.push_back("C"); });
  queue.postDelayed(0ms, [&] { order.push_back("disposed"); }).dispose();
  queue.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MainQueue, RunUntilReportsWhetherDoneBeforeTimeout) {
  MainQueue queue;
  EXPECT_FALSE(queue.runUntil([] { return false; }, 20ms));
  bool flag = false;
  queue.post([&] { flag = true; });
  EXPECT_TRUE(queue.runUntil([&] { return flag; }, kWatchdog));
}

TEST(MainQueue, PollRunsWhatPostsPostAndCountsThem) {
  MainQueue queue;
  int depth = 0;
  queue.post([&] {
    ++depth;
    queue.post([&] {
      ++depth;
      queue.post([&] { ++depth; });
    });
  });
  EXPECT_EQ(queue.poll(), 3u);
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(queue.poll(), 0u);
}

}  // namespace
}  // namespace qor::runtime
