#include "qor/platform/folder_sync.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/worker_gate.h"
#include "qor/platform/background_chore.h"
#include "qor/runtime/background_worker.h"

namespace qor::platform {
namespace {

using testing::drainWorker;
using testing::kWatchdog;
using testing::WorkerGate;

// The caller never waits for the disk: the sync runs on the worker, and one queued sync covers
// every request made before it starts. A request made while a sync runs may come after that
// sync read the folder, so it gets a sync of its own.
TEST(FolderSync, RunsOnTheWorkerAndCoalescesWhatWaits) {
  std::atomic<int> syncs = 0;
  std::atomic<int> offWorker = 0;
  std::promise<void> firstStarted;
  std::promise<void> firstMayEnd;
  auto mayEnd = firstMayEnd.get_future().share();
  FolderSync sync("/unused", [&](const std::filesystem::path&) {
    if (!runtime::isBackgroundThread()) ++offWorker;
    if (++syncs == 1) {
      firstStarted.set_value();
      mayEnd.wait();
    }
  });

  sync.request();
  ASSERT_EQ(firstStarted.get_future().wait_for(kWatchdog), std::future_status::ready);
  for (int i = 0; i < 3; ++i) sync.request();
  firstMayEnd.set_value();
  drainWorker();
  EXPECT_EQ(syncs, 2);

  {
    WorkerGate gate;
    for (int i = 0; i < 5; ++i) sync.request();
  }
  drainWorker();
  EXPECT_EQ(syncs, 3);
  EXPECT_EQ(offWorker, 0);
}

// What a request hands over is let go on the worker once the sync that covers the request ran,
// and every request that waited for one queued sync rides with it.
TEST(FolderSync, LetsGoOfWhatRequestsHandOverAfterTheirSync) {
  std::atomic<int> syncs = 0;
  std::atomic<int> heldAtSync = 0;
  std::weak_ptr<const void> first;
  std::weak_ptr<const void> second;
  FolderSync sync("/unused", [&](const std::filesystem::path&) {
    ++syncs;
    heldAtSync = int(!first.expired()) + int(!second.expired());
  });
  std::atomic<int> releasedOffWorker = 0;
  const auto handOver = [&](std::weak_ptr<const void>& watch) {
    auto held = std::shared_ptr<const int>(new int(0), [&](const int* p) {
      if (!runtime::isBackgroundThread()) ++releasedOffWorker;
      delete p;
    });
    watch = held;
    return held;
  };
  {
    WorkerGate gate;
    const auto queuedBefore = backgroundChoresQueued();
    sync.request(handOver(first));
    sync.request(handOver(second));
    EXPECT_EQ(backgroundChoresQueued(), queuedBefore + 1);
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(second.expired());
  }
  drainWorker();
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(heldAtSync, 2);
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(releasedOffWorker, 0);
}

// A sync the worker has not started when the object goes is not lost: the destructor runs it,
// and the worker's queued job then finds nothing to do (and touches no freed object).
TEST(FolderSync, DestructorRunsTheSyncTheWorkerHasNotStarted) {
  std::atomic<int> syncs = 0;
  std::atomic<int> onWorker = 0;
  const auto count = [&](const std::filesystem::path&) {
    if (runtime::isBackgroundThread()) ++onWorker;
    ++syncs;
  };
  {
    WorkerGate gate;
    auto sync = std::make_unique<FolderSync>("/unused", count);
    sync->request();
    sync.reset();
    EXPECT_EQ(syncs, 1);
  }
  drainWorker();
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(onWorker, 0);

  // Nothing requested, nothing synced.
  { FolderSync idle("/unused", count); }
  EXPECT_EQ(syncs, 1);
}

// A child made by fork() has no worker thread: its request syncs before it returns.
TEST(FolderSync, ForkedChildSyncsInline) {
  drainWorker();  // the parent's worker exists
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int syncs = 0;
    FolderSync sync("/unused", [&](const std::filesystem::path&) { ++syncs; });
    sync.request();
    ::_exit(syncs == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace qor::platform
