/*
 * Each test launches one coroutine through Job::launch on a MainQueue and drives it by calling
 * poll on the test's own thread, so the locals captured by reference are used from one thread. The
 * end of the work arrives in the completion callback as an exception_ptr: null after a normal
 * return, an operation_aborted error after a cancel, or the thrown object after a failure. Nothing
 * runs between polls, which lets a test place a cancel exactly before the start or between two
 * turns.
 */
#include "qor/runtime/job.h"

#include <gtest/gtest.h>

#include <vector>

#include "qor/runtime/conflated_signal.h"
#include "qor/runtime/flow.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::Boom;
using testing::isAborted;

TEST(Job, StartsInALaterTurnAndReportsItsEnd) {
  MainQueue queue;
  bool started = false;
  bool reported = false;
  // Starts non-null, so the null check at the end passes only if the callback really stored a null
  // pointer.
  std::exception_ptr ended = std::make_exception_ptr(1);
  auto work = [&]() -> asio::awaitable<void> {
    started = true;
    co_return;
  };
  queue.post([&] {
    Job::launch(queue.executor(), work(), [&](std::exception_ptr e) {
      ended = e;
      reported = true;
    });
    EXPECT_FALSE(started);  // not inline, even on the job's own executor
  });
  queue.poll();
  EXPECT_TRUE(started);
  EXPECT_TRUE(reported);
  EXPECT_EQ(ended, nullptr);
}

TEST(Job, CancelledBeforeStartNeverRunsItsWork) {
  MainQueue queue;
  bool started = false;
  std::exception_ptr ended;
  auto work = [&]() -> asio::awaitable<void> {
    started = true;
    co_return;
  };
  auto job = Job::launch(queue.executor(), work(), [&](std::exception_ptr e) { ended = e; });
  // Cancelled before the first poll, the body is never entered, yet the end is still reported, as
  // an abort instead of null.
  job.cancel();
  queue.poll();
  EXPECT_FALSE(started);
  EXPECT_TRUE(isAborted(ended));
  EXPECT_FALSE(job.isActive());
}

TEST(Job, ReportsTheFailureObjectThatEndedIt) {
  MainQueue queue;
  const void* thrown = nullptr;
  const void* reported = nullptr;
  auto fail = [&]() -> asio::awaitable<void> {
    // Suspends once, so the throw comes from a resumed coroutine in a later turn.
    co_await testing::yieldTurn();
    throw Boom(&thrown);
  };
  Job::launch(queue.executor(), fail(), [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const Boom& b) {
      // Only the address is kept. Boom's copy constructor does not record a place, so a copy made
      // on the way would show a different address here.
      reported = &b;
    }
  });
  queue.poll();
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(reported, thrown);
}

// A value already on its way (its wake-up queued) when the owner closes the stream between two
// turns, on the queue's own thread, must not reach the collector.
TEST(Job, CancelOnTheQueueThreadBetweenTurnsStopsAValueOnItsWay) {
  MainQueue queue;
  ConflatedSignal changed;
  Flow<int> changes([&changed](Emitter<int> emit) -> asio::awaitable<void> {
    for (int n = 1;; ++n) {
      co_await changed.wait();
      co_await emit(n);
    }
  });
  std::vector<int> collected;
  std::exception_ptr ended;
  auto job = Job::launch(queue.executor(), changes.collect([&](int n) -> asio::awaitable<void> {
    collected.push_back(n);
    co_return;
  }),
                         [&](std::exception_ptr e) { ended = e; });
  // Brings the collector to its wait on the signal before the first notify.
  queue.poll();
  changed.notify();
  queue.poll();
  ASSERT_EQ(collected, std::vector<int>{1});

  changed.notify();  // the wake-up is queued now
  job.cancel();
  queue.poll();
  // Had the second wake-up been delivered, n would be 2 and the list would hold 1 and 2.
  EXPECT_EQ(collected, std::vector<int>{1});
  EXPECT_FALSE(job.isActive());
  EXPECT_TRUE(isAborted(ended));
}

}  // namespace
}  // namespace qor::runtime
