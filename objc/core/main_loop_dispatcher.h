#pragma once

// MainLoopDispatcher decides where the SDK's work runs once the host's call has been accepted:
// on the host's main queue, in a later turn, never inside the call. It is the executor of every
// interactor's tasks (task_scope.h) and of every stream watch (flow_watch.h).
//
// Every step it runs (a posted function, a timed one, every handler posted to executor(), so
// every resumption of a task after it has waited):
//  - is posted, never run inline, even from the main queue itself; steps posted one after the
//    other run in posting order;
//  - runs inside a fresh autorelease pool, drained when the step returns;
//  - cannot take the host's run loop down: a C++ failure or an Objective-C exception escaping a
//    step is stopped and logged at error level by its type or name, never its message.
// Like any io_context executor, executor() runs a handler inline only for asio::dispatch from
// inside a step already running on the main queue (within that step's pool and guard). Tasks
// and watches are started by a post, so nothing of theirs runs inside the host's call.
//
// One process-wide instance, made on first use and never destroyed. Its steps go to the bound
// MainQueue: the one a Binding installed (a test's own, say) or, while none is, the process's
// main queue, our stand-in for the platform's: one MainQueue made on first use and never
// destroyed, which the host runs on its main thread (core/qor_sdk_main_queue.h).
// Called on the main thread; post() is also safe from other threads.

#include <atomic>
#include <boost/asio.hpp>
#include <cstdint>
#include <functional>

#include "qor/runtime/disposable.h"
#include "qor/runtime/main_queue.h"

namespace qor::objc {

namespace asio = boost::asio;

class MainLoopDispatcher {
 public:
  // Both timed operations convert their milliseconds with it.
  static constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
  // The longest delay whose nanosecond count fits in 64 bits; longer ones are cut to it, which
  // with now added saturates to the clock's largest deadline (a step that never comes due).
  static constexpr int64_t kLongestDelayMs = INT64_MAX / kNanosecondsPerMillisecond;

  // Ties the dispatcher to `queue` while it lives; the earlier binding (if any) comes back when
  // it ends. The queue must outlive the binding and everything scheduled through it.
  class Binding {
   public:
    explicit Binding(runtime::MainQueue& queue);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    runtime::MainQueue* previous_;
  };

  static MainLoopDispatcher& instance();

  // The queue steps go to now: the bound one, else the process's main queue.
  runtime::MainQueue& mainQueue() const;

  MainLoopDispatcher(const MainLoopDispatcher&) = delete;
  MainLoopDispatcher& operator=(const MainLoopDispatcher&) = delete;

  // The executor for tasks: every handler posted to it runs as a step as described above.
  asio::any_io_executor executor() const;

  // Runs `step` as a step in a later turn. The queue keeps the step alive until it has run.
  void post(std::function<void()> step) const;

  // Runs `resume` as a step once `delayMs` has passed (a delay of 0 or less: in a later turn).
  // Nothing withdraws it.
  void resumeAfterDelay(int64_t delayMs, std::function<void()> resume) const;

  // Runs `step` as a step once `timeoutMs` has passed, unless the returned handle is disposed
  // first (on the main thread). Disposing is idempotent and does nothing after the step ran.
  runtime::Disposable runAfterTimeout(int64_t timeoutMs, std::function<void()> step) const;

  // `delayMs` made safe to turn into nanoseconds: negatives become 0, longer than
  // kLongestDelayMs becomes kLongestDelayMs.
  static std::chrono::milliseconds clampDelay(int64_t delayMs);

 private:
  MainLoopDispatcher() = default;

  std::atomic<runtime::MainQueue*> queue_{nullptr};
};

}  // namespace qor::objc
