/*
 * Checks how a reply object connects a callback-style answer to a waiting call. The fixture starts
 * an operation that passes a PendingReply to a send function and waits; completing that reply
 * resumes the operation, and its outcome lands in answers. The tests cover a repeated answer, a
 * failure, a cancellation before the answer, and a reply that is released without one.
 */
#include "objc/core/pending_reply.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "objc/core/objc_core_test_support.h"
#include "objc/core/wrap_result.h"
#include "runtime/runtime_test_support.h"

namespace qor::objc {
namespace {

using runtime::testing::isAborted;

class PendingReplyTest : public testing::MainLoopTest {
 protected:
  // Starts a call whose operation waits for a reply that `send` gets.
  void call(std::function<void(const std::shared_ptr<PendingReply>&)> send) {
    // The send function moves into the operation, so it stays alive after call returns, until the
    // queue starts the operation.
    wrapResult<std::any>(
        scope, [this](Outcome<std::any> o) { answers.push_back(std::move(o)); },
        [send = std::move(send)] { return awaitReply(send); });
  }

  TaskScope scope;
  // A vector and not a single slot, so that a second delivery would show as a second entry.
  std::vector<Outcome<std::any>> answers;
  std::shared_ptr<PendingReply> kept;
};

TEST_F(PendingReplyTest, AnAnswerInsideSendResumesInALaterTurnWithTheFirstAnswerOnly) {
  // Starts true, so the false expected later must come from the second complete.
  bool answeredAgain = true;
  bool insideSend = false;
  call([&](const std::shared_ptr<PendingReply>& reply) {
    insideSend = true;
    EXPECT_TRUE(reply->complete(Outcome<std::any>::success(std::string("first"))));
    answeredAgain = reply->complete(Outcome<std::any>::success(std::string("second")));
    EXPECT_TRUE(reply->isCompleted());
    insideSend = false;
  });
  ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
  queue.poll();
  EXPECT_FALSE(answeredAgain);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].isSuccess());
  EXPECT_EQ(std::any_cast<std::string>(answers[0].value()), "first");
}

TEST_F(PendingReplyTest, AFailingAnswerReachesTheCallerAsTheVeryObject) {
  auto failure = std::make_exception_ptr(std::runtime_error("host failure"));
  call([this](const std::shared_ptr<PendingReply>& reply) { kept = reply; });
  ASSERT_TRUE(runUntil([&] { return kept != nullptr; }));
  // Gives a call that answers too early the chance to do so before the check below.
  queue.poll();
  EXPECT_TRUE(answers.empty()) << "answered before the reply came";
  EXPECT_TRUE(kept->complete(Outcome<std::any>::failure(failure)));
  ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
  EXPECT_TRUE(answers[0].failure() == failure);
}

TEST_F(PendingReplyTest, ACancelledWaitAnswersAtOnceAndDropsTheLateReply) {
  call([this](const std::shared_ptr<PendingReply>& reply) { kept = reply; });
  ASSERT_TRUE(runUntil([&] { return kept != nullptr; }));
  scope.cancel();
  ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
  EXPECT_TRUE(isAborted(answers[0].failure()));
  // The cancellation has already settled the reply. Completing it late is allowed, returns false
  // and adds no second answer.
  EXPECT_FALSE(kept->complete(Outcome<std::any>::success(std::any(1))));
  queue.poll();
  EXPECT_EQ(answers.size(), 1u);
}

// Nobody can answer any more: the call stays unanswered, and nothing of it is left behind (the
// sanitized build checks the second half).
TEST_F(PendingReplyTest, AReplyLetGoUnansweredDropsTheWaitingCall) {
  // The operation is the sole owner of this integer, so its expiry shows that the abandoned call
  // was destroyed, although no callback reports it.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  wrapResult<std::any>(
      scope, [this](Outcome<std::any> o) { answers.push_back(std::move(o)); },
      [held = std::move(held)] { return awaitReply([](const std::shared_ptr<PendingReply>&) {}); });
  ASSERT_TRUE(runUntil([&] { return watch.expired(); }));
  queue.poll();
  // Dropping the reply is neither a success nor a failure, so the callback is not called.
  EXPECT_TRUE(answers.empty());
  // The scope still works.
  call([](const std::shared_ptr<PendingReply>& reply) {
    reply->complete(Outcome<std::any>::success(std::any(2)));
  });
  ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(std::any_cast<int>(answers[0].value()), 2);
}

}  // namespace
}  // namespace qor::objc
