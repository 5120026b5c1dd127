#pragma once

// How a task of the SDK waits for code that answers through a callback rather than a coroutine:
// a host object's completion handler, a host's stream collector. awaitReply hands a new
// PendingReply to `send`, which passes it on (inside the callback it gives the callee); the task
// waits until the callee answers it, then goes on with the value or the failure.
//
//  - The first answer counts; later ones are dropped.
//  - The task resumes in a later turn of the main queue, never inside the answering call, even
//    when the callee answers inside `send`.
//  - The wait is cancellable: a cancelled task throws system_error(operation_aborted) at once
//    and a later answer is dropped.
//  - The PendingReply keeps the waiting task, not the other way round: while the callee holds
//    it the call is pending; once the last holder lets it go unanswered the waiting task is
//    dropped without resuming (it never ends, and nothing of it is leaked).
//
// Main thread only (answer on the main thread). Defined in pending_reply.cpp, so that its
// coroutine is never compiled in an Objective-C++ file.

#include <any>
#include <boost/asio.hpp>
#include <functional>
#include <memory>

#include "objc/core/outcome.h"

namespace qor::objc {

namespace asio = boost::asio;

class PendingReply {
 public:
  PendingReply();
  ~PendingReply();
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  // Answers the waiting task. False, with `outcome` dropped, when it was answered or cancelled
  // before; a failure must not be null.
  bool complete(Outcome<std::any> outcome);
  bool isCompleted() const;

 private:
  friend asio::awaitable<std::any> awaitReply(
      std::function<void(const std::shared_ptr<PendingReply>&)> send);
  struct Waiter;
  std::unique_ptr<Waiter> waiter_;
  bool completed_ = false;
};

// Calls `send` with a new PendingReply, which the callee must answer, and returns the answer's
// value or throws its failure (the very exception object). `send` runs inside the call, on the
// main queue, and must not throw: whatever the callee raises is stopped by the caller of send
// (and answered as a failure).
asio::awaitable<std::any> awaitReply(
    std::function<void(const std::shared_ptr<PendingReply>&)> send);

}  // namespace qor::objc
