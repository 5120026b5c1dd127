#include "qor/runtime/background_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::Boom;
using testing::kWatchdog;
using testing::runOn;

TEST(BackgroundWorker, IsCreatedOnFirstUse) {
  // A fresh process, whatever ran before in this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = isBackgroundWorkerCreated();
        backgroundExecutor();
        std::exit(!before && isBackgroundWorkerCreated() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(BackgroundWorker, RunsOnTheWorkerAndResumesOnTheCallersThread) {
  MainQueue queue;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workThread;
  bool onWorker = false;
  bool resumedOnQueue = false;
  std::thread::id resumedThread;
  auto result = runOn(queue, [&]() -> asio::awaitable<int> {
    const int value = co_await runOnWorker([&] {
      workThread = std::this_thread::get_id();
      onWorker = isBackgroundThread();
      return 42;
    });
    resumedOnQueue = queue.isCurrentThread();
    resumedThread = std::this_thread::get_id();
    co_return value;
  }());
  EXPECT_EQ(result, 42);
  EXPECT_NE(workThread, mainThread);
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(resumedOnQueue);
  EXPECT_EQ(resumedThread, mainThread);
}

TEST(BackgroundWorker, FailureIsRethrownInTheCallerAsTheSameObject) {
  MainQueue queue;
  const void* thrown = nullptr;
  const void* caught = nullptr;
  bool resumedOnQueue = false;
  runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await runOnWorker([&] { throw Boom(&thrown); });
    } catch (const Boom& e) {
      caught = &e;
      resumedOnQueue = queue.isCurrentThread();
    }
  }());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(caught, thrown);
  EXPECT_TRUE(resumedOnQueue);
}

// The caller may tear its queue down as soon as it has resumed: the worker must be done with
// that queue by then (a race here shows under the thread or address sanitizer).
TEST(BackgroundWorker, CallerMayDestroyItsQueueRightAfterResuming) {
  for (int round = 0; round < 200; ++round) {
    auto queue = std::make_unique<MainQueue>();
    EXPECT_EQ(
        runOn(*queue,
              []() -> asio::awaitable<int> { co_return co_await runOnWorker([] { return 7; }); }()),
        7);
    queue.reset();
  }
}

// Holds the worker until the test lets it go; never a measure of time.
class WorkerGate {
 public:
  void hold() { open_.wait(false); }
  void open() {
    open_ = true;
    open_.notify_all();
  }

 private:
  std::atomic<bool> open_{false};
};

// Runs nothing on the worker, so it returns once everything queued there before has run.
void drainWorker() {
  MainQueue queue;
  runOn(queue, runOnWorker([] {}));
}

TEST(BackgroundWorker, ACallerCancelledMeanwhileGetsTheCancellationNotTheAnswer) {
  MainQueue queue;
  WorkerGate gate;
  bool ranOnWithTheAnswer = false;
  std::exception_ptr ended;
  bool done = false;
  auto caller = [&]() -> asio::awaitable<void> {
    co_await runOnWorker([&] {
      gate.hold();
      return 7;
    });
    ranOnWithTheAnswer = true;
  };
  auto job = Job::launch(queue.executor(), caller(), [&](std::exception_ptr e) {
    ended = e;
    done = true;
  });
  queue.poll();
  job.cancel();
  gate.open();
  ASSERT_TRUE(queue.runUntil([&] { return done; }, kWatchdog));
  EXPECT_FALSE(ranOnWithTheAnswer);
  EXPECT_TRUE(testing::isAborted(ended));
}

// The caller's queue ends while the worker runs: the caller goes with its queue, and the worker
// later finds no one to resume (posting into the freed queue shows under the address sanitizer).
TEST(BackgroundWorker, ACallerWhoseQueueEndsIsDestroyedWithIt) {
  WorkerGate gate;
  auto alive = std::make_shared<int>(0);
  bool resumed = false;
  auto caller = [&](std::shared_ptr<int>) -> asio::awaitable<void> {
    co_await runOnWorker([&] { gate.hold(); });
    resumed = true;
  };
  {
    MainQueue queue;
    Job::launch(queue.executor(), caller(alive));
    queue.poll();
  }
  EXPECT_EQ(alive.use_count(), 1);
  gate.open();
  drainWorker();
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace qor::runtime
