#pragma once

#include <boost/asio.hpp>
#include <functional>
#include <memory>

namespace qor::runtime {

namespace asio = boost::asio;

// Ties a coroutine that is suspended outside its executor's queue (in a lock's waiting list, a
// signal, a pending engine call, a worker's task) to the life of that queue. When the queue's
// execution context is destroyed, `onEnd` runs on the destroying thread while the context still
// exists, so the owner can take the coroutine's handler out and destroy it there: the frame, and
// what it holds (lock guards, listener registrations), go with the queue instead of leaking or
// touching a freed context later.
//
// Dropping the watch (drop(), destruction, move assignment) means `onEnd` will not start; one
// already running on the destroying thread may still finish, so `onEnd` and the owner agree
// under the owner's own lock, or run on the queue's one thread. Move-only.
class QueueEndWatch {
 public:
  // Watches nothing.
  QueueEndWatch() = default;
  // Watches the execution context of `ex`, which must exist and not be ending.
  QueueEndWatch(const asio::any_io_executor& ex, std::function<void()> onEnd);
  ~QueueEndWatch();
  QueueEndWatch(QueueEndWatch&& other) noexcept = default;
  QueueEndWatch& operator=(QueueEndWatch&& other) noexcept;
  QueueEndWatch(const QueueEndWatch&) = delete;
  QueueEndWatch& operator=(const QueueEndWatch&) = delete;

  // Idempotent; thread-safe against the queue's end.
  void drop();

 private:
  struct Entry;
  class Service;
  std::shared_ptr<Entry> entry_;
};

}  // namespace qor::runtime
