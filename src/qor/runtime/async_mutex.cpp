#include "qor/runtime/async_mutex.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qor::runtime {

// The post that resumes a waiter. A hand-off whose queue ends before it runs passes the lock on
// to the next waiter (or frees it), so the lock never stays with an owner that cannot run.
class AsyncMutex::Resumption {
 public:
  Resumption(AsyncMutex* handingOver, Waiter waiter, boost::system::error_code ec)
      : handingOver_(handingOver), waiter_(std::move(waiter)), ec_(ec) {}
  Resumption(Resumption&& other) noexcept
      : handingOver_(std::exchange(other.handingOver_, nullptr)),
        waiter_(std::move(other.waiter_)),
        ec_(other.ec_) {}
  Resumption& operator=(Resumption&&) = delete;
  ~Resumption() {
    if (handingOver_) handingOver_->unlock();
  }

  void operator()() {
    handingOver_ = nullptr;
    // Detached only now: a slot handler must not be cleared from inside itself.
    if (waiter_.slot.is_connected()) waiter_.slot.clear();
    waiter_.handler(ec_);
  }

 private:
  AsyncMutex* handingOver_;
  Waiter waiter_;
  boost::system::error_code ec_;
};

AsyncMutex::Guard::Guard(Guard&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}

AsyncMutex::Guard& AsyncMutex::Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    release();
    mutex_ = std::exchange(other.mutex_, nullptr);
  }
  return *this;
}

AsyncMutex::Guard::~Guard() { release(); }

void AsyncMutex::Guard::release() {
  if (auto* mutex = std::exchange(mutex_, nullptr)) mutex->unlock();
}

asio::awaitable<AsyncMutex::Guard> AsyncMutex::lock() {
  // Not a coroutine itself: a lock of this process only costs no frame of its own.
  if (lockFile_.empty()) return lockInProcess();
  return lockAcrossProcesses();
}

asio::awaitable<AsyncMutex::Guard> AsyncMutex::lockAcrossProcesses() {
  // Queued here behind a holder that waits for the file, this call waits for the other process
  // too: the limit counts from now, so queueing cannot stretch it.
  const auto waitingSince = std::chrono::steady_clock::now();
  const auto waitLimit = waitLimit_;
  auto fileLock = std::make_unique<CrossProcessLock>(lockFile_);
  Guard guard = co_await lockInProcess();
  // Failing or cancelled here, the guard frees the lock of this process again.
  co_await fileLock->acquire(waitLimit, waitingSince);
  processLock_ = std::move(fileLock);
  co_return guard;
}

void AsyncMutex::holdAcrossProcesses(std::filesystem::path lockFile,
                                     std::chrono::milliseconds waitLimit) {
  lockFile_ = std::move(lockFile);
  waitLimit_ = waitLimit;
}

asio::awaitable<AsyncMutex::Guard> AsyncMutex::lockInProcess() {
  if (!locked_) {
    locked_ = true;
    co_return Guard(this);
  }
  auto fallback = co_await asio::this_coro::executor;
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void(boost::system::error_code)>(
      [this, fallback](auto handler) {
        auto executor = asio::get_associated_executor(handler, fallback);
        auto* queue = &asio::query(executor, asio::execution::context);
        auto slot = asio::get_associated_cancellation_slot(handler);
        enqueue(Waiter{nextId_++,
                       detail::ErasedHandler<boost::system::error_code>(std::move(handler)),
                       std::move(executor), queue, slot});
      },
      asio::use_awaitable);
  // Ownership was handed over by unlock(); the lock never became free in between.
  co_return Guard(this);
}

void AsyncMutex::enqueue(Waiter waiter) {
  if (waiter.slot.is_connected()) {
    waiter.slot.assign([this, id = waiter.id](asio::cancellation_type) { cancelWaiter(id); });
  }
  auto watched = std::find_if(watchedQueues_.begin(), watchedQueues_.end(),
                              [&](const QueueWatch& w) { return w.queue == waiter.queue; });
  if (watched == watchedQueues_.end()) {
    watchedQueues_.push_back(
        {waiter.queue,
         QueueEndWatch(waiter.executor, [this, queue = waiter.queue] { queueEnded(queue); })});
  }
  waiters_.push_back(std::move(waiter));
}

void AsyncMutex::cancelWaiter(std::uint64_t id) {
  auto it =
      std::find_if(waiters_.begin(), waiters_.end(), [id](const Waiter& w) { return w.id == id; });
  if (it == waiters_.end()) return;
  Waiter waiter = std::move(*it);
  waiters_.erase(it);
  auto ex = waiter.executor;
  asio::post(ex, Resumption(nullptr, std::move(waiter), asio::error::operation_aborted));
}

void AsyncMutex::queueEnded(asio::execution_context* queue) {
  // Its waiters go with it, never having held the lock.
  std::vector<Waiter> dropped;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    if (it->queue == queue) {
      if (it->slot.is_connected()) it->slot.clear();
      dropped.push_back(std::move(*it));
      it = waiters_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(watchedQueues_, [queue](const QueueWatch& w) { return w.queue == queue; });
}

void AsyncMutex::unlock() {
  // Other processes may take it before the next holder here, which takes it anew.
  processLock_.reset();
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  Waiter next = std::move(waiters_.front());
  waiters_.pop_front();
  // The waiter owns the lock from here (locked_ stays true); being off the queue, a late
  // cancellation no longer finds it.
  auto ex = next.executor;
  asio::post(ex, Resumption(this, std::move(next), {}));
}

}  // namespace qor::runtime
