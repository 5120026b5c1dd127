#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

#include "qor/runtime/disposable.h"

namespace qor::runtime {

namespace asio = boost::asio;

// The main queue: one io_context that the host runs on its main thread (tests and the demo
// drive it with runUntil() or poll()). Every use case, repository and store runs here.
//
// The queue keeps itself alive (a work guard), so run-style calls wait for work posted from
// other threads instead of returning early; use runUntil() or poll(), not context().run(),
// which would only return after context().stop().
//
// post() and postDelayed() are thread-safe. The object must outlive every handler and
// coroutine scheduled on it; destroying it destroys the handlers that never ran.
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
  // `done` is checked before the first handler and after each one. Returns done().
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // Runs every ready handler, including those that ready handlers post, until none is ready.
  // Never waits. Returns how many handlers ran.
  std::size_t poll();

  // True on the thread now running the queue (inside runUntil() or poll()).
  bool isCurrentThread() const;

 private:
  asio::io_context context_;
  // The thread that last ran the queue: its posts need no guard against the queue's end.
  std::atomic<std::thread::id> runner_{};
  asio::io_context::executor_type ownExecutor_;
  asio::executor_work_guard<asio::io_context::executor_type> keepAlive_;
};

}  // namespace qor::runtime
