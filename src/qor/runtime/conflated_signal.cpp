#include "qor/runtime/conflated_signal.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "qor/runtime/erased_handler.h"
#include "qor/runtime/post_from_any_thread.h"
#include "qor/runtime/queue_end_watch.h"

namespace qor::runtime {

namespace {

struct Waiter {
  detail::ErasedHandler<boost::system::error_code> handler;
  asio::any_io_executor executor;
  asio::cancellation_slot slot;
  std::uint64_t id = 0;
  QueueEndWatch watch;
};

}  // namespace

struct ConflatedSignal::State : std::enable_shared_from_this<State> {
  std::mutex mutex;
  bool pending = false;
  // A wake-up is on its way to the waiter: notifies until it resumes are already covered.
  bool waking = false;
  std::optional<Waiter> waiter;
  std::uint64_t nextId = 1;

  std::optional<Waiter> takeWaiter() {
    std::optional<Waiter> taken;
    taken.swap(waiter);
    if (taken) taken->watch.drop();
    return taken;
  }

  // Resumes `waiter` by a post to its executor. Call with the mutex held: a queue that ends
  // meanwhile drops its waiter under the same mutex, so this never posts into a freed context.
  void resume(Waiter waiter, boost::system::error_code ec) {
    auto ex = waiter.executor;
    postFromAnyThread(std::move(ex),
                      [self = shared_from_this(), waiter = std::move(waiter), ec]() mutable {
                        if (!ec) {
                          std::lock_guard lock(self->mutex);
                          self->waking = false;
                        }
                        // Detached only now: a slot handler must not be cleared from inside itself.
                        if (waiter.slot.is_connected()) waiter.slot.clear();
                        waiter.handler(ec);
                      });
  }
};

ConflatedSignal::ConflatedSignal() : state_(std::make_shared<State>()) {}

ConflatedSignal::~ConflatedSignal() {
  std::lock_guard lock(state_->mutex);
  if (auto waiter = state_->takeWaiter()) {
    state_->resume(std::move(*waiter), asio::error::operation_aborted);
  }
}

void ConflatedSignal::notify() {
  std::lock_guard lock(state_->mutex);
  if (auto waiter = state_->takeWaiter()) {
    state_->waking = true;
    state_->resume(std::move(*waiter), {});
  } else if (!state_->waking) {
    state_->pending = true;
  }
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
        std::lock_guard lock(state->mutex);
        // Still waking when a new wait starts: that wake-up was dropped with its waiter's
        // ending queue, so it is this waiter's now.
        if (state->pending || state->waking) {
          state->pending = false;
          state->waking = true;
          state->resume(std::move(waiter), {});
          return;
        }
        waiter.id = state->nextId++;
        std::weak_ptr<State> weak = state;
        if (waiter.slot.is_connected()) {
          // Runs on the waiter's executor. A notify that already took the waiter wins, and
          // then there is nothing left to cancel.
          waiter.slot.assign([weak, id = waiter.id](asio::cancellation_type) {
            auto state = weak.lock();
            if (!state) return;
            std::lock_guard lock(state->mutex);
            if (state->waiter && state->waiter->id == id) {
              state->resume(*state->takeWaiter(), asio::error::operation_aborted);
            }
          });
        }
        // The waiter's queue ending drops it (and so its coroutine) with the queue.
        waiter.watch = QueueEndWatch(waiter.executor, [weak, id = waiter.id] {
          auto state = weak.lock();
          if (!state) return;
          std::optional<Waiter> dropped;
          {
            std::lock_guard lock(state->mutex);
            if (state->waiter && state->waiter->id == id) dropped = state->takeWaiter();
          }
          if (dropped && dropped->slot.is_connected()) dropped->slot.clear();
          // Destroyed outside the lock: the frame may hold the last reference to this signal.
        });
        state->waiter = std::move(waiter);
      },
      asio::use_awaitable);
}

}  // namespace qor::runtime
