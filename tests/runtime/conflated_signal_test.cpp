/*
 * Checks a signal that wakes a coroutine waiting on a MainQueue: notifies that come before the
 * waiter runs again merge into one wake-up, and the waiter resumes on its own queue whichever
 * thread notified. Each test launches the waiter as a Job and drives the queue by hand, with poll,
 * or with runUntil where another thread takes part. The flags are plain bools because only the
 * queue's thread touches them.
 */
#include "qor/runtime/conflated_signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::isAborted;
using testing::kWatchdog;

TEST(ConflatedSignal, ManyNotifiesConflateIntoOneWakeUp) {
  MainQueue queue;
  ConflatedSignal signal;
  int wakeUps = 0;
  // Nobody waits yet, so these three leave one pending wake-up: the first wait takes it, the
  // second suspends.
  signal.notify();
  signal.notify();
  signal.notify();
  auto countWakeUps = [&]() -> asio::awaitable<void> {
    for (;;) {
      co_await signal.wait();
      ++wakeUps;
    }
  };
  auto job = Job::launch(queue.executor(), countWakeUps());
  queue.poll();
  EXPECT_EQ(wakeUps, 1);

  signal.notify();  // the waiter is suspended now: wakes it by a post, not inline
  EXPECT_EQ(wakeUps, 1);
  // The waiter has not run since the last notify, so the count goes from 1 to 2, not 3.
  signal.notify();
  queue.poll();
  EXPECT_EQ(wakeUps, 2);
  signal.notify();
  queue.poll();
  EXPECT_EQ(wakeUps, 3);
  // The loop has no end of its own; the poll lets it unwind while the locals it refers to still
  // live.
  job.cancel();
  queue.poll();
}

TEST(ConflatedSignal, NotifyFromAnotherThreadWakesTheWaiterOnItsOwnExecutor) {
  MainQueue queue;
  ConflatedSignal signal;
  bool waiting = false;
  bool woken = false;
  bool resumedOnQueue = false;
  auto waitOnce = [&]() -> asio::awaitable<void> {
    waiting = true;
    co_await signal.wait();
    resumedOnQueue = queue.isCurrentThread();
    woken = true;
  };
  Job::launch(queue.executor(), waitOnce());
  ASSERT_TRUE(queue.runUntil([&] { return waiting; }, kWatchdog));
  std::thread notifier([&] { signal.notify(); });
  EXPECT_TRUE(queue.runUntil([&] { return woken; }, kWatchdog));
  notifier.join();
  EXPECT_TRUE(resumedOnQueue);
}

// A woken waiter may end its queue at once, while the notifying thread is still returning
// from its post (a race here shows under the thread or address sanitizer).
TEST(ConflatedSignal, WaiterMayDestroyItsQueueRightAfterAWakeUpFromAnotherThread) {
  for (int round = 0; round < 200; ++round) {
    auto queue = std::make_unique<MainQueue>();
    ConflatedSignal signal;
    bool waiting = false;
    bool woken = false;
    auto waitOnce = [&]() -> asio::awaitable<void> {
      waiting = true;
      co_await signal.wait();
      woken = true;
    };
    Job::launch(queue->executor(), waitOnce());
    ASSERT_TRUE(queue->runUntil([&] { return waiting; }, kWatchdog));
    std::thread notifier([&] { signal.notify(); });
    ASSERT_TRUE(queue->runUntil([&] { return woken; }, kWatchdog));
    // Must come before the join: joining first would mean notify had already returned, leaving
    // nothing to race. The signal itself outlives the join.
    queue.reset();
    notifier.join();
  }
}

TEST(ConflatedSignal, CancelledWaitAbortsAndAFollowingWaitStillWorks) {
  MainQueue queue;
  ConflatedSignal signal;
  std::exception_ptr ended;
  auto job = Job::launch(queue.executor(), signal.wait(), [&](std::exception_ptr e) { ended = e; });
  queue.poll();
  job.cancel();
  queue.poll();
  EXPECT_TRUE(isAborted(ended));

  bool woken = false;
  // An end without an exception is what counts as woken here; a second abort would leave the flag
  // false.
  Job::launch(queue.executor(), signal.wait(), [&](std::exception_ptr e) { woken = !e; });
  queue.poll();
  signal.notify();
  queue.poll();
  EXPECT_TRUE(woken);
}

}  // namespace
}  // namespace qor::runtime
