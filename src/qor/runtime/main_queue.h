#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "qor/runtime/disposable.h"

namespace qor::runtime {

namespace asio = boost::asio;

// Thrown by MainQueue's run calls on a thread other than the queue's owner, before anything runs:
// the queue's handlers run on one thread only (two threads running it at once would race every
// handler's state).
class MainQueueThreadError : public std::logic_error {
 public:
  explicit MainQueueThreadError(const std::string& what) : std::logic_error(what) {}
};

// The main queue: one io_context that the host runs on its main thread (tests and the demo
// drive it with runUntil() or poll()). Every use case, repository and store runs here.
//
// The queue keeps itself alive (a work guard), so run-style calls wait for work posted from
// other threads instead of returning early; use runUntil() or poll(), not context().run(),
// which would only return after context().stop().
//
// The queue's owner is the thread that first runs it (runUntil() or poll()), not the one that
// made it; only the owner may run it. The run calls throw MainQueueThreadError on any other
// thread, before anything runs. post() and postDelayed() are thread-safe. The object must
// outlive every handler and coroutine scheduled on it; destroying it destroys the handlers that
// never ran.
class MainQueue {
 public:
  MainQueue();
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  asio::io_context& context();
  asio::any_io_executor executor();

  // Runs `fn` in a later turn of the queue, never inline, in posting order.
  void post(std::function<void()> fn);

  // Runs `fn` on the queue once `delay` has passed, unless the returned handle was disposed
  // first. Destroying the handle does not dispose it. A step already due (no delay) runs in
  // posting order with post(); a later one runs once the queue notices it is due, after the
  // handlers already queued by then.
  Disposable postDelayed(std::chrono::milliseconds delay, std::function<void()> fn);

  // Runs handlers on the calling thread until `done()` is true or `timeout` has passed.
  // `done` is checked before the first handler and after each one. Returns done(). Owner only
  // (throws MainQueueThreadError elsewhere, without asking `done`).
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // Runs every ready handler, including those that ready handlers post, until none is ready.
  // Never waits. Returns how many handlers ran. Owner only (throws MainQueueThreadError
  // elsewhere).
  std::size_t poll();

  // True on the thread now running the queue (inside runUntil() or poll()).
  bool isCurrentThread() const;

 private:
  // Makes the calling thread the owner if there is none yet; throws MainQueueThreadError, naming
  // `call`, on a thread that is not the owner.
  void claimOwnership(const char* call);

  asio::io_context context_;
  // The thread that first ran the queue (none until then): the only one that may run it, and
  // its posts need no guard against the queue's end.
  std::atomic<std::thread::id> owner_{};
  asio::io_context::executor_type ownExecutor_;
  asio::executor_work_guard<asio::io_context::executor_type> keepAlive_;
};

}  // namespace qor::runtime
