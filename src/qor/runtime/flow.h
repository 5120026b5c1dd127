#pragma once

#include <boost/asio.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "qor/runtime/emitter.h"
#include "qor/runtime/empty_flow_error.h"

namespace qor::runtime {

namespace asio = boost::asio;

namespace detail {
// Thrown through the body by first() once it holds its value. Deliberately not a
// std::exception, so a body's `catch (const std::exception&)` does not swallow it.
struct StopFlow {};
}  // namespace detail

// A cold stream of T. Nothing runs until the flow is collected, and each collection runs the
// body anew, in the collecting coroutine (so on its executor, with its cancellation).
//
// Stopping: cancelling the collecting coroutine (through its cancellation slot, e.g.
// Job::cancel()) unwinds the body at its next suspension, so what the body registered with
// RAII is released; first() does the same once it has its value.
//
// Failures: a failure of the body or of the collector comes out of collect()/first() as the
// same exception object. Flows are cheap to copy (the body is shared) and may be destroyed
// while a collection runs.
template <class T>
class Flow {
 public:
  using Body = std::function<asio::awaitable<void>(Emitter<T>)>;
  using OnValue = std::function<asio::awaitable<void>(T)>;

  Flow(Body body) : body_(std::make_shared<const Body>(std::move(body))) {}

  // Runs the body, handing each value to `onValue` and waiting for it before the body goes on.
  // Returns when the body ends.
  asio::awaitable<void> collect(OnValue onValue) const {
    return collectWith(body_, std::make_shared<const OnValue>(std::move(onValue)));
  }

  // The first value; the body is then unwound before this returns.
  // Throws EmptyFlowError when the body ends without a value.
  asio::awaitable<T> first() const { return firstOf(body_); }

  template <class F>
  Flow<std::invoke_result_t<F, T>> map(F fn) const {
    using U = std::invoke_result_t<F, T>;
    auto body = body_;
    return Flow<U>([body, fn = std::move(fn)](Emitter<U> emit) {
      return mapBody<U, F>(body, fn, std::move(emit));
    });
  }

  Flow<T> filter(std::function<bool(const T&)> pred) const {
    auto body = body_;
    return Flow<T>([body, pred = std::move(pred)](Emitter<T> emit) {
      return filterBody(body, pred, std::move(emit));
    });
  }

 private:
  // Coroutines take everything by value, so a flow or lambda destroyed mid-collection
  // leaves nothing dangling.
  static asio::awaitable<void> collectWith(std::shared_ptr<const Body> body,
                                           std::shared_ptr<const OnValue> onValue) {
    co_await (*body)(Emitter<T>(std::move(onValue)));
  }

  static asio::awaitable<T> firstOf(std::shared_ptr<const Body> body) {
    std::optional<T> value;
    auto take = std::make_shared<const OnValue>([&value](T v) -> asio::awaitable<void> {
      value.emplace(std::move(v));
      throw detail::StopFlow{};
      co_return;
    });
    try {
      co_await (*body)(Emitter<T>(std::move(take)));
    } catch (const detail::StopFlow&) {
    }
    if (!value) throw EmptyFlowError();
    co_return std::move(*value);
  }

  template <class U, class F>
  static asio::awaitable<void> mapBody(std::shared_ptr<const Body> body, F fn, Emitter<U> emit) {
    co_await collectWith(
        body, std::make_shared<const OnValue>(
                  [&fn, &emit](T v) -> asio::awaitable<void> { co_await emit(fn(std::move(v))); }));
  }

  static asio::awaitable<void> filterBody(std::shared_ptr<const Body> body,
                                          std::function<bool(const T&)> pred, Emitter<T> emit) {
    co_await collectWith(
        body, std::make_shared<const OnValue>([&pred, &emit](T v) -> asio::awaitable<void> {
          if (pred(v)) co_await emit(std::move(v));
        }));
  }

  std::shared_ptr<const Body> body_;
};

}  // namespace qor::runtime
