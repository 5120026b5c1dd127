#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <chrono>
#include <future>
#include <memory>

#include "qor/runtime/background_worker.h"

namespace qor::platform::testing {

constexpr auto kWatchdog = std::chrono::seconds(30);

// Blocks the background worker for as long as it lives, so that what is posted meanwhile waits.
class WorkerGate {
 public:
  WorkerGate() {
    boost::asio::post(runtime::backgroundExecutor(), [entered = &entered_, open = open_] {
      entered->set_value();
      open.wait();
    });
    EXPECT_EQ(entered_.get_future().wait_for(kWatchdog), std::future_status::ready);
  }
  ~WorkerGate() { opener_.set_value(); }

 private:
  std::promise<void> entered_;
  std::promise<void> opener_;
  std::shared_future<void> open_ = opener_.get_future().share();
};

// Returns once the worker has run everything posted to it before the call.
inline void drainWorker() {
  std::promise<void> reached;
  boost::asio::post(runtime::backgroundExecutor(), [&reached] { reached.set_value(); });
  ASSERT_EQ(reached.get_future().wait_for(kWatchdog), std::future_status::ready);
}

// fork() while the worker is parked on a gate. A child forked while the worker was inside the
// allocator would inherit that lock held by a thread it does not have (the sanitizers' allocator
// has no fork handlers), and hang at its first allocation of that size.
inline pid_t forkWithWorkerParked() {
  auto gate = std::make_unique<WorkerGate>();
  const pid_t pid = ::fork();
  // The child has no worker to let go.
  if (pid == 0) (void)gate.release();
  return pid;
}

}  // namespace qor::platform::testing
