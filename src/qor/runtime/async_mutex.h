#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "qor/runtime/cross_process_lock.h"
#include "qor/runtime/erased_handler.h"
#include "qor/runtime/queue_end_watch.h"

namespace qor::runtime {

namespace asio = boost::asio;

// A lock that may be held across co_await, for coroutines run by one thread (the main queue's);
// not thread-safe. Not reentrant: a second lock() by the holder waits like any other.
// Waiters are served in arrival order; a release hands the lock straight to the next waiter
// (so no newcomer can overtake) and resumes it by a post, never inline inside release().
//
// The lock survives the end of a queue (destroyed on its own thread): the queue's waiters are
// dropped with it, guards in the frames it destroys release, and a hand-off that can no longer
// run moves on to the next waiter (or frees the lock). The mutex must outlive its guards and
// waiters.
class AsyncMutex {
 public:
  // Proof of holding the lock. Move-only; releases on destruction (also when unwinding from a
  // failure or a cancellation) unless release() came first.
  class Guard {
   public:
    Guard() = default;
    Guard(Guard&& other) noexcept;
    Guard& operator=(Guard&& other) noexcept;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard();

    // Releases early; idempotent.
    void release();
    bool ownsLock() const { return mutex_ != nullptr; }

   private:
    friend class AsyncMutex;
    explicit Guard(AsyncMutex* mutex) : mutex_(mutex) {}
    AsyncMutex* mutex_ = nullptr;
  };

  AsyncMutex() = default;
  AsyncMutex(const AsyncMutex&) = delete;
  AsyncMutex& operator=(const AsyncMutex&) = delete;
  virtual ~AsyncMutex() = default;

  // Takes the lock without suspending when it is free, else queues. A waiter cancelled while
  // queued throws system_error(operation_aborted) and leaves the lock and the other waiters
  // as they were; one cancelled while waiting for the lock file likewise, releasing the lock
  // of this process it already held. Held across processes, a waiter that cannot have the lock
  // file (CrossProcessLock::acquire's failures: another process kept it past the wait limit,
  // counted from this call, or it cannot serve as a lock) throws that failure and likewise
  // releases the lock of this process: nothing is held after any failure.
  asio::awaitable<Guard> lock();

  // From now on every holder also holds `lockFile` against other processes, waiting at most
  // `waitLimit` for it. A later call names the file and the limit for later lock() calls; a
  // holder keeps the file it took. Not while another thread locks.
  void holdAcrossProcesses(std::filesystem::path lockFile, std::chrono::milliseconds waitLimit);

  bool isLocked() const { return locked_; }

 private:
  struct Waiter {
    std::uint64_t id;
    detail::ErasedHandler<boost::system::error_code> handler;
    asio::any_io_executor executor;
    asio::execution_context* queue;
    asio::cancellation_slot slot;
  };
  // One watch per queue that had waiters, kept until that queue ends.
  struct QueueWatch {
    asio::execution_context* queue;
    QueueEndWatch watch;
  };
  class Resumption;

  asio::awaitable<Guard> lockInProcess();
  asio::awaitable<Guard> lockAcrossProcesses();
  void unlock();
  void enqueue(Waiter waiter);
  void cancelWaiter(std::uint64_t id);
  void queueEnded(asio::execution_context* queue);

  bool locked_ = false;
  std::uint64_t nextId_ = 1;
  std::deque<Waiter> waiters_;
  std::vector<QueueWatch> watchedQueues_;
  // The lock file of the current holder, when held across processes.
  std::unique_ptr<CrossProcessLock> processLock_;
  std::filesystem::path lockFile_;
  std::chrono::milliseconds waitLimit_{0};
};

}  // namespace qor::runtime
