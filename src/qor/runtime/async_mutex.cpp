#include "qor/runtime/async_mutex.h"

#include <algorithm>
#include <utility>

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
  if (!locked_) {
    locked_ = true;
    co_return Guard(this);
  }
  auto fallback = co_await asio::this_coro::executor;
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void(boost::system::error_code)>(
      [this, fallback](auto handler) {
        Waiter waiter{nextId_++,
                      {},
                      asio::get_associated_executor(handler, fallback),
                      asio::get_associated_cancellation_slot(handler),
                      {}};
        waiter.handler = detail::ErasedHandler<boost::system::error_code>(std::move(handler));
        waiter.watch = QueueEndWatch(waiter.executor, [this, id = waiter.id] { dropWaiter(id); });
        enqueue(std::move(waiter));
      },
      asio::use_awaitable);
  // Ownership was handed over by unlock(); the lock never became free in between.
  co_return Guard(this);
}

void AsyncMutex::enqueue(Waiter waiter) {
  if (waiter.slot.is_connected()) {
    waiter.slot.assign([this, id = waiter.id](asio::cancellation_type) { cancelWaiter(id); });
  }
  waiters_.push_back(std::move(waiter));
}

std::optional<AsyncMutex::Waiter> AsyncMutex::takeWaiter(std::uint64_t id) {
  auto it =
      std::find_if(waiters_.begin(), waiters_.end(), [id](const Waiter& w) { return w.id == id; });
  if (it == waiters_.end()) return std::nullopt;
  std::optional<Waiter> waiter(std::move(*it));
  waiters_.erase(it);
  waiter->watch.drop();
  return waiter;
}

void AsyncMutex::cancelWaiter(std::uint64_t id) {
  if (auto waiter = takeWaiter(id)) {
    auto ex = waiter->executor;
    asio::post(ex, Resumption(nullptr, std::move(*waiter), asio::error::operation_aborted));
  }
}

void AsyncMutex::dropWaiter(std::uint64_t id) {
  // Its queue is ending: the suspended coroutine goes with it, never having held the lock.
  if (auto waiter = takeWaiter(id)) {
    if (waiter->slot.is_connected()) waiter->slot.clear();
  }
}

void AsyncMutex::unlock() {
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  Waiter next = std::move(waiters_.front());
  waiters_.pop_front();
  next.watch.drop();
  // The waiter owns the lock from here (locked_ stays true); being off the queue, a late
  // cancellation no longer finds it.
  auto ex = next.executor;
  asio::post(ex, Resumption(this, std::move(next), {}));
}

}  // namespace qor::runtime
