/*
 * Checks two wrappers around a coroutine action. executeCatching passes a value through and hands
 * a failure to the mapper, throwing what the mapper returns; executeAction runs a clean-up after a
 * failure and then rethrows that failure unmapped. Tests that need just the result use runOn on
 * the fixture's queue, while the cancellation tests launch a Job and poll the queue by hand, so
 * that the cancel lands at a known point.
 */
#include "qor/domain/common/execute_catching.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/runtime/conflated_signal.h"
#include "runtime/runtime_test_support.h"

namespace qor {
namespace {

using domain_testing::Backend;
using domain_testing::FakeFailureMapper;
using runtime::testing::runOn;
using runtime::testing::yieldTurn;

// Shared by both suites through the aliases below. The mapper is built from the backend, so the
// backend must be declared first.
struct Fixture : ::testing::Test {
  runtime::MainQueue queue;
  Backend backend;
  FakeFailureMapper mapper{"general", backend};
};

using ExecuteCatching = Fixture;
using ExecuteAction = Fixture;

TEST_F(ExecuteCatching, ReturnsTheValueWithoutCallingTheMapper) {
  auto value = runOn(queue, executeCatching(
                                []() -> asio::awaitable<int> {
                                  // Yielding first makes the action really suspend, so the value
                                  // arrives after a resumption and not straight from the first
                                  // call.
                                  co_await yieldTurn();
                                  co_return 42;
                                },
                                mapper));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(mapper.calls, 0);
}

TEST_F(ExecuteCatching, ThrowsWhatTheMapperMakesOfTheFailure) {
  // An SdkException comes back from the general mapper as the very same object.
  const auto sdkFailure = UserFeatureException::UniversalUserOnlyException::instance();
  // Keeping the exception_ptr allows a comparison of identity; EXPECT_THROW would check just the
  // type.
  std::exception_ptr caught;
  try {
    runOn(queue, executeCatching(
                     [&]() -> asio::awaitable<void> {
                       co_await yieldTurn();
                       std::rethrow_exception(sdkFailure);
                     },
                     mapper));
  } catch (...) {
    caught = std::current_exception();
  }
  EXPECT_EQ(caught, sdkFailure);

  // Anything else becomes what the mapper returns.
  try {
    runOn(queue, executeCatching(
                     []() -> asio::awaitable<void> {
                       co_await yieldTurn();
                       throw std::runtime_error("disk full");
                     },
                     mapper));
    FAIL() << "expected a failure";
  } catch (const SdkException::UnknownException& unknown) {
    // The mapper wraps the runtime_error as an UnknownException that keeps its message.
    EXPECT_EQ(unknown.message(), "disk full");
  }
  // One call for each of the two failures above: an SdkException goes through the mapper too,
  // which hands it back.
  EXPECT_EQ(mapper.calls, 2);
}

TEST_F(ExecuteCatching, AFailureOfTheMapperItselfPropagatesUnchanged) {
  // Makes the mapper throw instead of returning a failure. The logic_error must reach the caller
  // as it is, without a second round of mapping.
  mapper.special = [](std::exception_ptr) -> std::exception_ptr {
    throw std::logic_error("mapper broke");
  };
  EXPECT_THROW(runOn(queue, executeCatching(
                                []() -> asio::awaitable<void> {
                                  throw std::runtime_error("x");
                                  // Never reached, but it makes the lambda a coroutine. Without it
                                  // the throw would happen in the plain call, before there is
                                  // anything to await.
                                  co_return;
                                },
                                mapper)),
               std::logic_error);
}

// A cancellation counts as a failure like others here: the mapper turns it into an unknown failure
// whose cause is the abort.
TEST_F(ExecuteCatching, ACancelledActionEndsWithTheMappedFailure) {
  domain_testing::Outcome outcome;
  auto job = runtime::Job::launch(
      queue.executor(),
      executeCatching([]() -> asio::awaitable<void> { co_await runtime::testing::sleepLong(); },
                      mapper),
      [&](std::exception_ptr e) {
        outcome.failure = e;
        outcome.done = true;
      });
  // Lets the action start and reach its sleep, so that the cancel interrupts a running action and
  // not one yet to begin.
  queue.poll();
  job.cancel();
  ASSERT_TRUE(queue.runUntil([&] { return outcome.done; }, runtime::testing::kWatchdog));
  EXPECT_TRUE(domain_testing::isAborted(domain_testing::unknownCause(outcome.failure)));
}

TEST_F(ExecuteAction, SuccessSkipsTheCleanUp) {
  bool cleaned = false;
  // The clean-up here is a plain function; the tests below pass a coroutine, and executeAction
  // accepts both.
  auto value = runOn(queue, executeAction([]() -> asio::awaitable<std::string> { co_return "ok"; },
                                          [&] { cleaned = true; }));
  EXPECT_EQ(value, "ok");
  EXPECT_FALSE(cleaned);
}

TEST_F(ExecuteAction, TheCleanUpCompletesBeforeTheActionsOwnFailureIsRethrown) {
  std::vector<std::string> log;
  const auto failure = std::make_exception_ptr(std::runtime_error("load failed"));
  std::exception_ptr caught;
  // The lambda is called at once, and its coroutine uses the captures later. That holds because
  // the temporary lives to the end of the full expression, by which time runOn has finished.
  runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await executeAction(
          [&]() -> asio::awaitable<void> {
            co_await yieldTurn();
            std::rethrow_exception(failure);
          },
          [&]() -> asio::awaitable<void> {
            log.push_back("clean-up start");
            // Suspends in the middle of the clean-up: if it were not awaited to its end, "caller
            // sees failure" would come before "clean-up end".
            co_await yieldTurn();
            log.push_back("clean-up end");
          });
    } catch (...) {
      caught = std::current_exception();
      log.push_back("caller sees failure");
    }
  }());
  EXPECT_EQ(caught, failure);  // unmapped, the same object
  EXPECT_EQ(log,
            (std::vector<std::string>{"clean-up start", "clean-up end", "caller sees failure"}));
}

// When both fail, the caller gets the logic_error of the clean-up, and the action's runtime_error
// is not what surfaces.
TEST_F(ExecuteAction, AFailingCleanUpReplacesTheActionsFailure) {
  EXPECT_THROW(runOn(queue, executeAction(
                                []() -> asio::awaitable<void> {
                                  throw std::runtime_error("action");
                                  co_return;
                                },
                                []() -> asio::awaitable<void> {
                                  co_await yieldTurn();
                                  throw std::logic_error("clean-up");
                                })),
               std::logic_error);
}

TEST_F(ExecuteAction, AfterACancellationTheCleanUpStillRunsToItsEnd) {
  std::vector<std::string> log;
  // Holds the clean-up open until the test notifies it, which leaves room for a second cancel
  // while it is still running.
  runtime::ConflatedSignal cleanUpMayFinish;
  domain_testing::Outcome outcome;
  auto job = runtime::Job::launch(
      queue.executor(),
      executeAction([]() -> asio::awaitable<void> { co_await runtime::testing::sleepLong(); },
                    [&]() -> asio::awaitable<void> {
                      log.push_back("clean-up start");
                      co_await cleanUpMayFinish.wait();
                      log.push_back("clean-up end");
                    }),
      [&](std::exception_ptr e) {
        outcome.failure = e;
        outcome.done = true;
      });
  // The first poll brings the action to its sleep; after the cancel, the next one carries it into
  // the clean-up, where it waits for the signal.
  queue.poll();
  job.cancel();
  queue.poll();
  job.cancel();  // a second request while cleaning up does not cut it short
  queue.poll();
  // No "clean-up end" yet: the second cancel has not broken the wait, and the clean-up goes on
  // only after notify().
  EXPECT_EQ(log, (std::vector<std::string>{"clean-up start"}));
  cleanUpMayFinish.notify();
  ASSERT_TRUE(queue.runUntil([&] { return outcome.done; }, runtime::testing::kWatchdog));
  EXPECT_EQ(log, (std::vector<std::string>{"clean-up start", "clean-up end"}));
  // The caller gets the bare abort, whereas executeCatching would have wrapped it.
  EXPECT_TRUE(domain_testing::isAborted(outcome.failure));
}

}  // namespace
}  // namespace qor
