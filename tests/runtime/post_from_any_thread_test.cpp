#include "qor/runtime/post_from_any_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::kWatchdog;

// What a ProbeExecutor saw.
struct Probe {
  std::thread::id poster;
  std::atomic<bool> stepStarted{false};
  std::atomic<bool> heldAfterStart{false};
};

// The queue's executor, as a poster holds it. A copy dying on the posting thread first gives the
// step ample time to start and notes when it did: the queue's owner may end the queue once the
// step has run, so no copy may still be alive on the poster then.
class ProbeExecutor {
 public:
  ProbeExecutor(asio::io_context::executor_type inner, std::shared_ptr<Probe> probe)
      : inner_(asio::require(inner, asio::execution::blocking.never)), probe_(std::move(probe)) {}
  ProbeExecutor(const ProbeExecutor&) noexcept = default;
  ProbeExecutor(ProbeExecutor&& other) noexcept
      : inner_(other.inner_), probe_(std::exchange(other.probe_, nullptr)) {}
  ProbeExecutor& operator=(const ProbeExecutor&) = delete;
  ~ProbeExecutor() {
    if (!probe_ || std::this_thread::get_id() != probe_->poster) return;
    // Bounded by the clock, not a count of yields: on a loaded machine each yield can hand the
    // core away for a whole time slice, and the step (correctly) waits for this to end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (!probe_->stepStarted && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
    if (probe_->stepStarted) probe_->heldAfterStart = true;
  }

  asio::execution_context& query(asio::execution::context_t) const noexcept {
    return asio::query(inner_, asio::execution::context);
  }
  static constexpr auto query(asio::execution::blocking_t) noexcept {
    return asio::execution::blocking.never;
  }
  ProbeExecutor require(asio::execution::blocking_t::never_t) const { return *this; }
  template <class F>
  void execute(F&& f) const {
    inner_.execute(std::forward<F>(f));
  }
  bool operator==(const ProbeExecutor&) const noexcept = default;

 private:
  decltype(asio::require(std::declval<asio::io_context::executor_type>(),
                         asio::execution::blocking.never)) inner_;
  std::shared_ptr<Probe> probe_;
};

// The queue's owner may end the queue as soon as the step has run: by then the poster must hold
// nothing of it.
TEST(PostFromAnyThread, ThePosterHoldsNothingOfTheTargetOnceTheStepRuns) {
  MainQueue queue;
  auto probe = std::make_shared<Probe>();
  std::thread poster([&] {
    probe->poster = std::this_thread::get_id();
    postFromAnyThread(ProbeExecutor(queue.context().get_executor(), probe),
                      [probe] { probe->stepStarted = true; });
  });
  ASSERT_TRUE(queue.runUntil([&] { return probe->stepStarted.load(); }, kWatchdog));
  poster.join();
  EXPECT_FALSE(probe->heldAfterStart);
}

// The same with a real queue ending at once and an executor that keeps its work count, as a
// pending operation's does (a race here also shows under the thread or address sanitizer).
TEST(PostFromAnyThread, TheQueueMayEndAsSoonAsTheStepHasRun) {
  for (int round = 0; round < 200; ++round) {
    auto queue = std::make_unique<MainQueue>();
    auto work = asio::prefer(queue->executor(), asio::execution::outstanding_work.tracked);
    std::atomic<bool> ran{false};
    std::thread poster([&ran, work = std::move(work)]() mutable {
      postFromAnyThread(std::move(work), [&ran] { ran = true; });
    });
    ASSERT_TRUE(queue->runUntil([&] { return ran.load(); }, kWatchdog));
    queue.reset();
    poster.join();
  }
}

TEST(PostFromAnyThread, RunsInALaterTurnOnTheTarget) {
  MainQueue queue;
  bool ran = false;
  bool onQueue = false;
  queue.post([&] {
    postFromAnyThread(queue.executor(), [&] {
      ran = true;
      onQueue = queue.isCurrentThread();
    });
    EXPECT_FALSE(ran);
  });
  ASSERT_TRUE(queue.runUntil([&] { return ran; }, kWatchdog));
  EXPECT_TRUE(onQueue);
}

}  // namespace
}  // namespace qor::runtime
