/*
 * Checks the bridge from coroutine operations to result callbacks, for a range of value types and
 * for failures at different stages. wrapResult takes a scope, a callback and a deferred operation;
 * the main queue later starts the operation and hands its value or exception to the callback as an
 * Outcome. Small coroutines that wait a chosen number of turns stand in for real operations, and
 * Received counts the deliveries. Most tests poll once more after the first delivery, so that a
 * second one would be noticed.
 */
#include "objc/core/wrap_result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objc/core/objc_core_test_support.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "runtime/runtime_test_support.h"

namespace qor::objc {
namespace {

using runtime::testing::isAborted;
using runtime::testing::sleepLong;
using runtime::testing::yieldTurn;

// A sample value per value type the engine is built for, and how to compare what arrived.
template <class T>
struct Sample {
  // Has no general definition, so a type used without its own specialisation fails to link.
  static T value();
  static bool matches(const T& v) { return v == value(); }
};
template <>
bool Sample<bool>::value() {
  return true;
}
template <>
int32_t Sample<int32_t>::value() {
  return -7;
}
template <>
SsoAuthState Sample<SsoAuthState>::value() {
  return SsoAuthState::SsoUrl{"https://idp.example/sso"};
}
template <>
QorSdkToken Sample<QorSdkToken>::value() {
  return {"token-value", "authorization-value"};
}
template <>
std::any Sample<std::any>::value() {
  return std::string("erased");
}
// std::any has no equality operator, so the general matches would not compile for it.
template <>
bool Sample<std::any>::matches(const std::any& v) {
  // The pointer form of any_cast gives null for a different type, so a mismatch fails the check
  // without throwing.
  const auto* text = std::any_cast<std::string>(&v);
  return text != nullptr && *text == "erased";
}

template <class T>
asio::awaitable<T> answer(int waits) {
  // With zero waits the coroutine finishes without suspending, which covers operations that answer
  // straight from a cache.
  for (int i = 0; i < waits; ++i) co_await yieldTurn();
  // The void case has no sample, so it runs off the end of the coroutine, which is valid for void.
  if constexpr (!std::is_void_v<T>) co_return Sample<T>::value();
}

template <class T>
asio::awaitable<T> fail(int waits, std::exception_ptr failure) {
  // The co_await makes this a coroutine even when waits is 0, so the failure is raised while it is
  // awaited and not when fail is called.
  for (int i = 0; i < waits; ++i) co_await yieldTurn();
  std::rethrow_exception(failure);
}

// What a callback received.
template <class T>
struct Received {
  int calls = 0;
  // Holds the latest outcome. It is optional because nothing has arrived before the first call.
  std::optional<Outcome<T>> outcome;

  ResultCallback<T> callback() {
    // The callback writes through this, so a Received must neither move nor be destroyed while a
    // call is pending.
    return [this](Outcome<T> o) {
      ++calls;
      outcome.emplace(std::move(o));
    };
  }
};

template <class T>
class WrapResultTyped : public testing::MainLoopTest {};

using ValueTypes = ::testing::Types<void, bool, int32_t, SsoAuthState, QorSdkToken, std::any>;
TYPED_TEST_SUITE(WrapResultTyped, ValueTypes);

// Called from a step of the main queue itself: still nothing inside the call, even for an
// operation that answers without waiting.
TYPED_TEST(WrapResultTyped, DeliversTheValueOnceInALaterTurn) {
  using T = TypeParam;
  for (int waits : {0, 2}) {
    SCOPED_TRACE(waits);
    TaskScope scope;
    Received<T> received;
    // The -1 tells a step that never ran from one that saw no calls.
    int callsInsideTheCall = -1;
    MainLoopDispatcher::instance().post([&] {
      wrapResult<T>(scope, received.callback(), [waits] { return answer<T>(waits); });
      // Read straight after wrapResult returns, so a delivery made inside the call would be
      // counted here.
      callsInsideTheCall = received.calls;
    });
    // The base class depends on the type parameter, so its members need this-> to be found.
    ASSERT_TRUE(this->runUntil([&] { return received.calls > 0; }));
    this->queue.poll();
    EXPECT_EQ(callsInsideTheCall, 0);
    EXPECT_EQ(received.calls, 1);
    ASSERT_TRUE(received.outcome->isSuccess());
    if constexpr (!std::is_void_v<T>) EXPECT_TRUE(Sample<T>::matches(received.outcome->value()));
  }
}

TYPED_TEST(WrapResultTyped, DeliversTheVeryFailureObjectRaised) {
  using T = TypeParam;
  const std::exception_ptr failures[] = {
      std::make_exception_ptr(std::runtime_error("record")),
      ValidationParamsException::EmptyParamsException::instance(),  // a shared single failure
  };
  for (const auto& failure : failures) {
    for (int waits : {0, 1}) {
      TaskScope scope;
      Received<T> received;
      // Captures by value, so the operation carries its own wait count and a pointer to the same
      // exception object.
      wrapResult<T>(scope, received.callback(), [=] { return fail<T>(waits, failure); });
      EXPECT_EQ(received.calls, 0);
      ASSERT_TRUE(this->runUntil([&] { return received.calls > 0; }));
      this->queue.poll();
      EXPECT_EQ(received.calls, 1);
      EXPECT_FALSE(received.outcome->isSuccess());
      EXPECT_TRUE(received.outcome->failure() == failure) << "a copy, not the object raised";
    }
  }
}

class WrapResultTest : public testing::MainLoopTest {};

TEST_F(WrapResultTest, CallsStartInCallOrderAndAnswerInTheOrderTheyFinish) {
  TaskScope scope;
  std::vector<std::string> log;
  auto op = [&log](std::string name, int waits) {
    // Although it returns an awaitable, this lambda is not a coroutine: its log entry is written
    // as soon as the operation is invoked, before any waiting.
    return [&log, name, waits]() -> asio::awaitable<int32_t> {
      log.push_back("start " + name);
      return answer<int32_t>(waits);
    };
  };
  auto callback = [&log](std::string name) {
    return [&log, name](Outcome<int32_t>) { log.push_back("answer " + name); };
  };
  wrapResult<int32_t>(scope, callback("slow"), op("slow", 3));
  wrapResult<int32_t>(scope, callback("quick"), op("quick", 0));
  ASSERT_TRUE(runUntil([&] { return log.size() == 4; }));
  // Slow starts first and suspends for three turns. Quick starts next and answers without
  // suspending, so it overtakes slow.
  EXPECT_EQ(log,
            (std::vector<std::string>{"start slow", "start quick", "answer quick", "answer slow"}));
}

// An access check answers from the cache without waiting: its call takes one step of the main
// queue, which answers and ends the task, and leaves none behind.
TEST_F(WrapResultTest, AnOperationThatAnswersWithoutWaitingTakesOneStep) {
  TaskScope scope;
  Received<bool> received;
  wrapResult<bool>(scope, received.callback(), [] { return answer<bool>(0); });
  ASSERT_TRUE(runUntil([&] { return received.calls == 1; }));
  // poll returns the number of steps it ran, so zero means that the single step also finished the
  // task.
  EXPECT_EQ(queue.poll(), 0u) << "a step left behind by an ended call";
  EXPECT_EQ(received.calls, 1);
}

TEST_F(WrapResultTest, ACallOutlivesItsScopeAndReleasesWhatItHeldWhenDone) {
  auto scope = std::make_unique<TaskScope>();
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  Received<bool> received;
  // The callable alone owns the integer, while the awaitable from answer does not refer to it.
  // Expiry therefore shows that the callable itself was released.
  wrapResult<bool>(*scope, received.callback(),
                   [held = std::move(held)] { return answer<bool>(1); });
  scope.reset();  // the host released its interactor right after the call
  ASSERT_TRUE(runUntil([&] { return received.calls == 1; }));
  EXPECT_TRUE(received.outcome->isSuccess());
  // Waited for separately, since the callback may run before the operation is destroyed.
  ASSERT_TRUE(runUntil([&] { return watch.expired(); }));
}

// Cancelling the scope gives every pending callback the cancellation, whatever its stage.
TEST_F(WrapResultTest, ACancelledScopeAnswersEveryPendingCallWithTheCancellation) {
  // NotStarted cancels before the queue has had a turn, Waiting cancels once the operation has
  // begun, and CalledAfterCancel makes the call on a scope that is already cancelled.
  enum class Stage { NotStarted, Waiting, CalledAfterCancel };
  for (Stage stage : {Stage::NotStarted, Stage::Waiting, Stage::CalledAfterCancel}) {
    SCOPED_TRACE(static_cast<int>(stage));
    TaskScope scope;
    bool started = false;
    Received<void> received;
    auto call = [&] {
      wrapResult<void>(scope, received.callback(), [&started] {
        started = true;
        return sleepLong();
      });
    };
    if (stage == Stage::CalledAfterCancel) scope.cancel();
    call();
    if (stage == Stage::Waiting) ASSERT_TRUE(runUntil([&] { return started; }));
    // Cancelled twice to show that repeating it neither fails nor delivers a second answer. For
    // CalledAfterCancel the scope was cancelled before these two as well.
    scope.cancel();
    scope.cancel();
    EXPECT_TRUE(scope.isCancelled());
    ASSERT_TRUE(runUntil([&] { return received.calls > 0; }));
    queue.poll();
    EXPECT_EQ(received.calls, 1);
    EXPECT_TRUE(isAborted(received.outcome->failure()));
    EXPECT_EQ(started, stage == Stage::Waiting) << "a cancelled call's operation never starts";
  }
}

// A cancellation the operation itself raises is a failure like any other.
TEST_F(WrapResultTest, AnOperationsOwnCancellationIsDeliveredAsItsFailure) {
  TaskScope scope;
  Received<bool> received;
  // The same error code asio uses for a real cancellation, so it is the identity of the object
  // that shows the failure was passed through.
  auto aborted =
      std::make_exception_ptr(boost::system::system_error(asio::error::operation_aborted));
  wrapResult<bool>(scope, received.callback(), [=] { return fail<bool>(1, aborted); });
  ASSERT_TRUE(runUntil([&] { return received.calls == 1; }));
  EXPECT_TRUE(received.outcome->failure() == aborted);
  // An operation that aborts itself must not cancel the scope that other calls share.
  EXPECT_FALSE(scope.isCancelled());
}

// A failure raised before the operation's awaitable even exists, and an empty operation.
TEST_F(WrapResultTest, AnOperationThatFailsToStartDeliversThatFailure) {
  TaskScope scope;
  Received<int32_t> throwing;
  Received<int32_t> empty;
  auto failure = std::make_exception_ptr(std::logic_error("no awaitable"));
  // Not a coroutine, so it throws while being invoked and there is never an awaitable to wait for.
  wrapResult<int32_t>(scope, throwing.callback(),
                      [=]() -> asio::awaitable<int32_t> { std::rethrow_exception(failure); });
  // An empty operation has nothing to invoke, yet the caller must still receive a failure and not
  // silence.
  wrapResult<int32_t>(scope, empty.callback(), DeferredOperation<int32_t>());
  ASSERT_TRUE(runUntil([&] { return throwing.calls == 1 && empty.calls == 1; }));
  EXPECT_TRUE(throwing.outcome->failure() == failure);
  EXPECT_FALSE(empty.outcome->isSuccess());
}

// A callback that raises, or none at all: logged once by type, never called again, and the
// scope keeps answering.
TEST_F(WrapResultTest, ACallbackThatFailsIsNeitherRecalledNorAllowedToEscape) {
  TaskScope scope;
  int raisingCalls = 0;
  wrapResult<bool>(
      scope,
      [&](Outcome<bool>) {
        ++raisingCalls;
        throw std::runtime_error("secret-token-3");
      },
      [] { return answer<bool>(0); });
  // Calling an empty std::function throws std::bad_function_call, so a missing callback takes the
  // same path as one that raises.
  wrapResult<bool>(scope, ResultCallback<bool>(), [] { return answer<bool>(0); });
  Received<bool> later;
  // Waits one turn on the same scope, so its success shows that the two failed callbacks did not
  // disturb later work.
  wrapResult<bool>(scope, later.callback(), [] { return answer<bool>(1); });
  ASSERT_TRUE(runUntil([&] { return later.calls == 1; }));
  queue.poll();
  EXPECT_EQ(raisingCalls, 1);
  EXPECT_TRUE(later.outcome->isSuccess());
  // Comparing the whole list fixes the order and the count, and shows that the text of the
  // exception is left out.
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Stopped a failure raised by a result callback: std::runtime_error",
                          "Stopped a failure raised by a result callback: std::bad_function_call",
                      }));
}

}  // namespace
}  // namespace qor::objc
