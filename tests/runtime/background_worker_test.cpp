#include "qor/runtime/background_worker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::Boom;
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

}  // namespace
}  // namespace qor::runtime
