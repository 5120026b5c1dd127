#include "objc/core/pending_reply.h"

#include <boost/system/system_error.hpp>
#include <utility>

#include "qor/runtime/erased_handler.h"

namespace qor::objc {

struct PendingReply::Waiter {
  runtime::detail::ErasedHandler<Outcome<std::any>> handler;
  asio::any_io_executor executor;
  asio::cancellation_slot slot;
};

PendingReply::PendingReply() = default;

// An unanswered waiter goes with its handler: the task is dropped, not resumed.
PendingReply::~PendingReply() = default;

bool PendingReply::complete(Outcome<std::any> outcome) {
  if (completed_ || !waiter_) return false;
  completed_ = true;
  auto waiter = std::move(waiter_);
  auto executor = waiter->executor;
  asio::post(executor, [waiter = std::move(waiter), outcome = std::move(outcome)]() mutable {
    // Detached only now: a slot handler must not be cleared from inside itself.
    if (waiter->slot.is_connected()) waiter->slot.clear();
    waiter->handler(std::move(outcome));
  });
  return true;
}

bool PendingReply::isCompleted() const { return completed_; }

asio::awaitable<std::any> awaitReply(
    std::function<void(const std::shared_ptr<PendingReply>&)> send) {
  auto fallback = co_await asio::this_coro::executor;
  auto outcome =
      co_await asio::async_initiate<const asio::use_awaitable_t<>, void(Outcome<std::any>)>(
          [&send, fallback](auto handler) {
            auto reply = std::make_shared<PendingReply>();
            auto waiter = std::make_unique<PendingReply::Waiter>();
            waiter->executor = asio::get_associated_executor(handler, fallback);
            waiter->slot = asio::get_associated_cancellation_slot(handler);
            waiter->handler = runtime::detail::ErasedHandler<Outcome<std::any>>(std::move(handler));
            if (waiter->slot.is_connected()) {
              // Weak: the reply's holders decide how long the call stays pending.
              waiter->slot.assign(
                  [weak = std::weak_ptr<PendingReply>(reply)](asio::cancellation_type) {
                    if (auto pending = weak.lock()) {
                      pending->complete(Outcome<std::any>::failure(std::make_exception_ptr(
                          boost::system::system_error(asio::error::operation_aborted))));
                    }
                  });
            }
            reply->waiter_ = std::move(waiter);
            // From here only the callee holds the reply, and through it this task.
            send(reply);
          },
          asio::use_awaitable);
  if (!outcome.isSuccess()) std::rethrow_exception(outcome.failure());
  co_return std::move(outcome.value());
}

}  // namespace qor::objc
