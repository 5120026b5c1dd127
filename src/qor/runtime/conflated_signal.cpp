#include "qor/runtime/conflated_signal.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "qor/runtime/erased_handler.h"

namespace qor::runtime {

namespace {

struct Waiter {
  detail::ErasedHandler<boost::system::error_code> handler;
  asio::any_io_executor executor;
  asio::cancellation_slot slot;
  std::uint64_t id = 0;
};

}  // namespace

struct ConflatedSignal::State : std::enable_shared_from_this<State> {
  std::mutex mutex;
  bool pending = false;
  // A wake-up is on its way to the waiter: notifies until it resumes are already covered.
  bool waking = false;
  std::optional<Waiter> waiter;
  std::uint64_t nextId = 1;
  // Resumptions whose post has not returned yet: asio still signals the waiter's context after
  // queueing, so the waiter waits for that before it runs (and may then end its context).
  std::atomic<int> posting{0};

  std::optional<Waiter> takeWaiter() {
    std::optional<Waiter> taken;
    taken.swap(waiter);
    return taken;
  }

  // Resumes the waiter by a post to its executor. Call without holding the mutex.
  void resume(Waiter waiter, boost::system::error_code ec) {
    auto ex = waiter.executor;
    posting.fetch_add(1, std::memory_order_relaxed);
    asio::post(ex, [self = shared_from_this(), waiter = std::move(waiter), ec]() mutable {
      for (int n; (n = self->posting.load(std::memory_order_acquire)) != 0;) self->posting.wait(n);
      if (!ec) {
        std::lock_guard lock(self->mutex);
        self->waking = false;
      }
      // Detached only now: a slot handler must not be cleared from inside itself.
      if (waiter.slot.is_connected()) waiter.slot.clear();
      waiter.handler(ec);
    });
    if (posting.fetch_sub(1, std::memory_order_release) == 1) posting.notify_all();
  }
};

ConflatedSignal::ConflatedSignal() : state_(std::make_shared<State>()) {}

ConflatedSignal::~ConflatedSignal() {
  std::optional<Waiter> waiter;
  {
    std::lock_guard lock(state_->mutex);
    waiter = state_->takeWaiter();
  }
  if (waiter) state_->resume(std::move(*waiter), asio::error::operation_aborted);
}

void ConflatedSignal::notify() {
  std::optional<Waiter> waiter;
  {
    std::lock_guard lock(state_->mutex);
    waiter = state_->takeWaiter();
    if (waiter) {
      state_->waking = true;
    } else if (!state_->waking) {
      state_->pending = true;
    }
  }
  // Posted outside the lock, so notifiers never wait on the waiter's executor.
  if (waiter) state_->resume(std::move(*waiter), {});
}

asio::awaitable<void> ConflatedSignal::wait() {
  {
    std::lock_guard lock(state_->mutex);
    // Only waiters add waiters, and they run on one executor, so this check holds until the
    // waiter is stored below.
    if (state_->waiter) throw std::logic_error("ConflatedSignal: a coroutine is already waiting");
  }
  auto fallback = co_await asio::this_coro::executor;
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void(boost::system::error_code)>(
      [state = state_, fallback](auto handler) {
        Waiter waiter;
        waiter.executor = asio::get_associated_executor(handler, fallback);
        waiter.slot = asio::get_associated_cancellation_slot(handler);
        waiter.handler = detail::ErasedHandler<boost::system::error_code>(std::move(handler));
        std::unique_lock lock(state->mutex);
        if (state->pending) {
          state->pending = false;
          state->waking = true;
          lock.unlock();
          state->resume(std::move(waiter), {});
          return;
        }
        waiter.id = state->nextId++;
        if (waiter.slot.is_connected()) {
          // Runs on the waiter's executor. A notify that already took the waiter wins, and
          // then there is nothing left to cancel.
          waiter.slot.assign([state, id = waiter.id](asio::cancellation_type) {
            std::optional<Waiter> cancelled;
            {
              std::lock_guard lock(state->mutex);
              if (state->waiter && state->waiter->id == id) cancelled = state->takeWaiter();
            }
            if (cancelled) state->resume(std::move(*cancelled), asio::error::operation_aborted);
          });
        }
        state->waiter = std::move(waiter);
      },
      asio::use_awaitable);
}

}  // namespace qor::runtime
