#include "qor/runtime/async_mutex.h"

#include <algorithm>
#include <utility>

namespace qor::runtime {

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
                      asio::get_associated_cancellation_slot(handler)};
        waiter.handler = detail::ErasedHandler<boost::system::error_code>(std::move(handler));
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

void AsyncMutex::cancelWaiter(std::uint64_t id) {
  auto it =
      std::find_if(waiters_.begin(), waiters_.end(), [id](const Waiter& w) { return w.id == id; });
  if (it == waiters_.end()) return;
  Waiter waiter = std::move(*it);
  waiters_.erase(it);
  resume(std::move(waiter), asio::error::operation_aborted);
}

void AsyncMutex::unlock() {
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  Waiter next = std::move(waiters_.front());
  waiters_.pop_front();
  // The waiter owns the lock from here (locked_ stays true); being off the queue, a late
  // cancellation no longer finds it.
  resume(std::move(next), {});
}

void AsyncMutex::resume(Waiter waiter, boost::system::error_code ec) {
  auto ex = waiter.executor;
  asio::post(ex, [waiter = std::move(waiter), ec]() mutable {
    // Detached only now: a slot handler must not be cleared from inside itself.
    if (waiter.slot.is_connected()) waiter.slot.clear();
    std::move(waiter.handler)(ec);
  });
}

}  // namespace qor::runtime
