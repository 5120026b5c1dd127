/*
 * These tests fix the rules of MainQueue that its users depend on: a callback runs in a later
 * turn, ready work runs in posting order, and a disposed delayed step is dropped. poll runs what
 * is ready and returns, while runUntil keeps running the queue until a condition holds or a
 * timeout passes. The thread that first runs the queue becomes its owner; other threads may still
 * post, but their attempts to run it throw MainQueueThreadError.
 */
#include "qor/runtime/main_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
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
  // Starts true, so the later false proves that the outer callback ran and saw inner still unset.
  bool innerRanDuringOuter = true;
  bool onQueueThread = false;
  queue.post([&] {
    onQueueThread = queue.isCurrentThread();
    queue.post([&] { inner = true; });
    innerRanDuringOuter = inner;
    outer = true;
  });
  EXPECT_FALSE(outer);
  // The queue has not been run yet, so even the thread about to poll it is not its current thread.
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
    // 4 is posted while 1 runs, when 2 and 3 are already waiting, so it goes behind them.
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
  // Real time has to pass here, so this waits for the 1ms step instead of polling once; the
  // one-hour step must stay pending.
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
  // Disposal comes before the queue is first run, so the step cannot have begun. Discarding the
  // other handle does not count as disposal.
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
  // A zero delay is due at once and takes its place in the line, between A and C, instead of
  // running after all plain posts.
  queue.postDelayed(0ms, [&] { order.push_back("B"); });
  queue.post([&] { order.push_back("C"); });
  queue.postDelayed(0ms, [&] { order.push_back("disposed"); }).dispose();
  queue.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MainQueue, RunUntilReportsWhetherDoneBeforeTimeout) {
  MainQueue queue;
  // The condition never holds, so the result is false. The queue stays usable after a timed-out
  // call, as the next run shows.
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
  // The count includes callbacks posted during the same poll: one was queued at the start and two
  // were added by nesting, which makes 3. The second poll finds nothing and returns 0.
  EXPECT_EQ(queue.poll(), 3u);
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(queue.poll(), 0u);
}

// A second thread running the queue while its owner does would race every handler's state: it
// is refused before it runs anything, and the owner runs each handler once.
TEST(MainQueue, OnlyItsOwnerRunsItAnotherThreadIsRefusedBeforeAnythingRuns) {
  constexpr int kCallbacks = 1000;
  MainQueue queue;
  queue.poll();  // the test's thread becomes the owner
  const auto owner = std::this_thread::get_id();
  // One slot for each callback, so a callback run twice and another missed would show even if the
  // total came out right. Plain ints are enough because only the owner's branch writes them.
  std::vector<int> runs(kCallbacks, 0);
  std::atomic<int> ranElsewhere{0};
  int ranTotal = 0;
  for (int i = 0; i < kCallbacks; ++i) {
    queue.post([&, i] {
      if (std::this_thread::get_id() != owner) {
        ++ranElsewhere;
        return;
      }
      ++runs[i];
      ++ranTotal;
    });
  }
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> askedElsewhere{false};
  std::vector<std::string> refusals;
  std::thread other([&] {
    started = true;
    // The order matters to the checks below: entry 0 is poll, entries 1 and 2 are runUntil. The
    // zero timeout shows that a call with no time to wait is refused too.
    const std::vector<std::function<void()>> attempts = {
        [&] { queue.poll(); },
        [&] {
          queue.runUntil(
              [&] {
                askedElsewhere = true;
                return false;
              },
              50ms);
        },
        [&] { queue.runUntil([] { return false; }, 0ms); },
    };
    for (const auto& attempt : attempts) {
      try {
        attempt();
        // Recorded in place of a message, so the list still gets three entries and the text check
        // below fails with a readable reason.
        refusals.push_back("not refused");
      } catch (const MainQueueThreadError& e) {
        refusals.push_back(e.what());
      }
    }
    finished = true;
  });
  while (!started) std::this_thread::yield();
  // Waiting for finished as well as the total keeps the owner inside runUntil until the other
  // thread has made all its attempts.
  EXPECT_TRUE(queue.runUntil([&] { return ranTotal == kCallbacks && finished; }, kWatchdog));
  // refusals is a plain vector filled by the other thread, so it may be read only after this join.
  other.join();

  EXPECT_EQ(ranElsewhere, 0);
  // The refusal comes before the condition is asked even once, so the caller's predicate never
  // runs on the wrong thread.
  EXPECT_FALSE(askedElsewhere);
  EXPECT_EQ(ranTotal, kCallbacks);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kCallbacks);
  ASSERT_EQ(refusals.size(), 3u);
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    EXPECT_NE(refusals[i].find(i == 0 ? "MainQueue::poll" : "MainQueue::runUntil"),
              std::string::npos)
        << refusals[i];
    EXPECT_NE(refusals[i].find("owner"), std::string::npos) << refusals[i];
  }
  // The owner still runs it.
  bool later = false;
  queue.post([&] { later = true; });
  EXPECT_EQ(queue.poll(), 1u);
  EXPECT_TRUE(later);
}

// The owner is the thread that first runs the queue, not the one that made it: a queue made on
// one thread and run on a worker belongs to the worker.
TEST(MainQueue, TheThreadThatFirstRunsItOwnsIt) {
  MainQueue queue;
  int ran = 0;
  queue.post([&] { ++ran; });
  std::thread worker([&] {
    // This first run makes the worker the owner, although the test's thread built the queue and
    // posted to it.
    queue.poll();
    queue.post([&] { ++ran; });
    // ran is 1 after the poll, and the step posted by the worker brings it to 2.
    queue.runUntil([&] { return ran == 2; }, kWatchdog);
  });
  worker.join();
  EXPECT_EQ(ran, 2);
  queue.post([&] { ++ran; });
  // The post above is accepted from a thread that is not the owner, but running is refused even
  // though the worker has ended. The posted step stays unrun, so ran remains 2.
  EXPECT_THROW(queue.poll(), MainQueueThreadError);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace qor::runtime
