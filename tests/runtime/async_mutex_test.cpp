#include "qor/runtime/async_mutex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::isAborted;

// Takes the lock, logs "<name> in", holds it for one turn, logs "<name> out", releases.
asio::awaitable<void> holdBriefly(AsyncMutex& mutex, std::vector<std::string>& log,
                                  std::string name) {
  auto guard = co_await mutex.lock();
  log.push_back(name + " in");
  co_await testing::yieldTurn();
  log.push_back(name + " out");
}

asio::awaitable<void> takeInto(AsyncMutex& mutex, AsyncMutex::Guard& holder) {
  holder = co_await mutex.lock();
}

class AsyncMutexTest : public ::testing::Test {
 protected:
  // Holds the lock from a coroutine until `release` is called on the stored guard.
  void takeLock() {
    Job::launch(queue_.executor(), takeInto(mutex_, holder_));
    queue_.poll();
    ASSERT_TRUE(mutex_.isLocked());
  }

  Job queueWaiter(std::string name, std::exception_ptr* ended = nullptr) {
    auto job = Job::launch(queue_.executor(), holdBriefly(mutex_, log_, std::move(name)),
                           [ended](std::exception_ptr e) {
                             if (ended) *ended = e;
                           });
    queue_.poll();
    return job;
  }

  // The mutex outlives the queue, whose pending coroutines may still hold guards.
  AsyncMutex mutex_;
  MainQueue queue_;
  AsyncMutex::Guard holder_;
  std::vector<std::string> log_;
};

TEST_F(AsyncMutexTest, IsNotReentrant) {
  bool second = false;
  std::exception_ptr ended;
  auto lockTwice = [&]() -> asio::awaitable<void> {
    auto first = co_await mutex_.lock();
    auto again = co_await mutex_.lock();
    second = true;
  };
  auto job = Job::launch(queue_.executor(), lockTwice(), [&](std::exception_ptr e) { ended = e; });
  queue_.poll();
  EXPECT_FALSE(second);
  EXPECT_TRUE(mutex_.isLocked());
  // Cancelling the stuck second lock unwinds the holder, whose guard frees the lock.
  job.cancel();
  queue_.poll();
  EXPECT_TRUE(isAborted(ended));
  EXPECT_FALSE(mutex_.isLocked());
}

TEST_F(AsyncMutexTest, HandsOverInArrivalOrderByAPostNotInline) {
  takeLock();
  queueWaiter("a");
  queueWaiter("b");
  queueWaiter("c");
  EXPECT_TRUE(log_.empty());

  holder_.release();
  // Handed straight to "a": still locked, so no newcomer can overtake, and "a" has not run.
  EXPECT_TRUE(mutex_.isLocked());
  EXPECT_TRUE(log_.empty());
  queueWaiter("late");
  queue_.poll();
  EXPECT_EQ(log_, (std::vector<std::string>{"a in", "a out", "b in", "b out", "c in", "c out",
                                            "late in", "late out"}));
  EXPECT_FALSE(mutex_.isLocked());
}

TEST_F(AsyncMutexTest, CancelledWaiterAbortsAndLeavesTheLockAndQueueAlone) {
  takeLock();
  std::exception_ptr bEnded;
  queueWaiter("a");
  auto b = queueWaiter("b", &bEnded);
  queueWaiter("c");

  b.cancel();
  queue_.poll();
  EXPECT_TRUE(isAborted(bEnded));
  EXPECT_TRUE(mutex_.isLocked());
  EXPECT_TRUE(holder_.ownsLock());
  EXPECT_TRUE(log_.empty());

  holder_.release();
  queue_.poll();
  EXPECT_EQ(log_, (std::vector<std::string>{"a in", "a out", "c in", "c out"}));
  EXPECT_FALSE(mutex_.isLocked());
}

TEST_F(AsyncMutexTest, EarlyReleaseIsIdempotentAndAReleasedGuardNeverFreesALaterHolder) {
  testing::runOn(queue_, [this]() -> asio::awaitable<void> {
    auto guard = co_await mutex_.lock();
    guard.release();
    guard.release();
    EXPECT_FALSE(mutex_.isLocked());
    auto later = co_await mutex_.lock();
    { AsyncMutex::Guard moved = std::move(guard); }
    EXPECT_TRUE(mutex_.isLocked());
    { AsyncMutex::Guard moved = std::move(later); }
    EXPECT_FALSE(mutex_.isLocked());
  }());
}

TEST_F(AsyncMutexTest, GuardReleasesWhenUnwindingFromAFailure) {
  std::exception_ptr ended;
  auto failHolding = [this]() -> asio::awaitable<void> {
    auto guard = co_await mutex_.lock();
    co_await testing::yieldTurn();
    throw std::runtime_error("failed while holding");
  };
  Job::launch(queue_.executor(), failHolding(), [&](std::exception_ptr e) { ended = e; });
  queue_.poll();
  EXPECT_NE(ended, nullptr);
  EXPECT_FALSE(mutex_.isLocked());
}

}  // namespace
}  // namespace qor::runtime

namespace qor::runtime {
namespace {

// Holds the lock, then waits forever on a timer of its queue (so the queue owns its frame).
asio::awaitable<void> holdForever(AsyncMutex& mutex, std::shared_ptr<int> alive) {
  auto guard = co_await mutex.lock();
  co_await testing::sleepLong();
}

asio::awaitable<void> waitForLock(AsyncMutex& mutex, std::shared_ptr<int> alive, bool& got) {
  auto guard = co_await mutex.lock();
  got = true;
}

// A queue that ends while one coroutine holds the lock and others wait for it must not leave
// the lock taken: the holder's guard hands it to a waiter whose resumption the queue then drops.
TEST(AsyncMutexQueueEnd, TheLockIsFreeOnceAQueueEndsWithAHolderAndWaiters) {
  AsyncMutex mutex;
  auto alive = std::make_shared<int>(0);
  bool got = false;
  {
    MainQueue queue;
    Job::launch(queue.executor(), holdForever(mutex, alive));
    Job::launch(queue.executor(), waitForLock(mutex, alive, got));
    Job::launch(queue.executor(), waitForLock(mutex, alive, got));
    queue.poll();
    ASSERT_TRUE(mutex.isLocked());
  }
  EXPECT_FALSE(got);
  EXPECT_EQ(alive.use_count(), 1) << "every frame went with its queue";
  EXPECT_FALSE(mutex.isLocked());

  MainQueue next;
  testing::runOn(next, waitForLock(mutex, alive, got));
  EXPECT_TRUE(got);
}

// Waiters of a queue that ends go with it; the holder, on a queue that lives on, later frees
// the lock without handing it to a coroutine that no longer exists.
TEST(AsyncMutexQueueEnd, WaitersOfAnEndingQueueGoWithIt) {
  AsyncMutex mutex;
  MainQueue holderQueue;
  AsyncMutex::Guard held;
  testing::runOn(holderQueue, takeInto(mutex, held));
  auto alive = std::make_shared<int>(0);
  bool got = false;
  {
    MainQueue queue;
    Job::launch(queue.executor(), waitForLock(mutex, alive, got));
    queue.poll();
  }
  EXPECT_EQ(alive.use_count(), 1) << "the waiter went with its queue";
  held.release();
  holderQueue.poll();
  EXPECT_FALSE(got);
  EXPECT_FALSE(mutex.isLocked());
}

}  // namespace
}  // namespace qor::runtime
