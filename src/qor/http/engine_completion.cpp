#include "qor/http/engine_completion.h"

#include <atomic>
#include <boost/system/system_error.hpp>
#include <memory>
#include <optional>

namespace qor::http {

EngineCompletion::EngineCompletion(HttpCompletionHandler handler, asio::any_io_executor executor,
                                   asio::cancellation_slot slot)
    : handler_(std::move(handler)), executor_(std::move(executor)), slot_(slot) {}

void EngineCompletion::onCancel(std::function<void()> onCancel) {
  if (!slot_.is_connected()) return;
  slot_.assign([weak = weak_from_this(), onCancel = std::move(onCancel)](asio::cancellation_type) {
    auto self = weak.lock();
    if (!self) return;
    auto aborted =
        std::make_exception_ptr(boost::system::system_error(asio::error::operation_aborted));
    if (self->complete(aborted, {}) && onCancel) onCancel();
  });
}

bool EngineCompletion::complete(std::exception_ptr failure, HttpResponse response) {
  // Move-construct only: any_completion_handler's move assignment wraps instead of moving.
  std::optional<HttpCompletionHandler> handler;
  asio::any_io_executor executor;
  {
    std::lock_guard lock(mutex_);
    if (completed_) return false;
    completed_ = true;
    handler.emplace(std::move(handler_));
    executor = std::move(executor_);
  }
  // Asio wakes the target context only after queueing, so the transfer thread may still be
  // inside this post when the resumed coroutine ends and its context goes away: the resumption
  // first waits for the post to return. The slot is cleared on the coroutine's own thread, and
  // never from inside its own handler.
  auto posted = std::make_shared<std::atomic<bool>>(false);
  asio::post(executor, [handler = std::move(*handler), slot = slot_, failure,
                        response = std::move(response), posted]() mutable {
    posted->wait(false, std::memory_order_acquire);
    if (slot.is_connected()) slot.clear();
    std::move(handler)(failure, std::move(response));
  });
  posted->store(true, std::memory_order_release);
  posted->notify_one();
  return true;
}

bool EngineCompletion::isCompleted() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

}  // namespace qor::http
