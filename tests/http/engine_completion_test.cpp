#include "qor/http/engine_completion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"

namespace qor::http {
namespace {

using namespace std::chrono_literals;

asio::awaitable<void> awaitAnswer(std::shared_ptr<EngineCompletion>& pending, int& status) {
  auto response = co_await awaitEngineCompletion(
      [&](std::shared_ptr<EngineCompletion> completion) { pending = std::move(completion); });
  status = response.status;
}

// The transfer thread answers while the awaiting queue ends right after the resumption: the
// answering thread must be done with the queue by then (a race here shows under the thread or
// address sanitizer).
TEST(EngineCompletion, TheAwaiterMayEndItsQueueRightAfterAnAnswerFromAnotherThread) {
  for (int round = 0; round < 200; ++round) {
    auto queue = std::make_unique<runtime::MainQueue>();
    std::shared_ptr<EngineCompletion> pending;
    int status = 0;
    runtime::Job::launch(queue->executor(), awaitAnswer(pending, status));
    queue->poll();
    ASSERT_NE(pending, nullptr);
    std::thread transfer([&] {
      HttpResponse response;
      response.status = 204;
      pending->complete(nullptr, std::move(response));
    });
    ASSERT_TRUE(queue->runUntil([&] { return status == 204; }, 10s));
    queue.reset();
    transfer.join();
  }
}

// The awaiter's queue ends before the answer: the awaiting coroutine goes with its queue and a
// later answer finds the operation already over.
TEST(EngineCompletion, AnAwaiterWhoseQueueEndsGoesWithItAndALaterAnswerIsDropped) {
  std::shared_ptr<EngineCompletion> pending;
  int status = 0;
  {
    runtime::MainQueue queue;
    runtime::Job::launch(queue.executor(), awaitAnswer(pending, status));
    queue.poll();
    ASSERT_NE(pending, nullptr);
  }
  EXPECT_TRUE(pending->isCompleted());
  EXPECT_FALSE(pending->complete(nullptr, {}));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace qor::http
