#pragma once

// The two catch-all helpers every interactor is written with. Header-only templates; they catch
// C++ failures, so never use them from an Objective-C++ file.

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "qor/domain/common/failure_mapper.h"
#include "qor/runtime/wave.h"

namespace qor {

namespace asio = boost::asio;

namespace detail {
template <class A>
struct AwaitableValue;
template <class T>
struct AwaitableValue<asio::awaitable<T>> {
  using type = T;
};
// T of the asio::awaitable<T> that calling an Action returns.
template <class Action>
using ActionResult = typename AwaitableValue<std::invoke_result_t<Action&>>::type;
}  // namespace detail

// Runs `action` (a callable returning asio::awaitable<T>) inside the calling coroutine and
// returns its value. Any failure of it, a cancellation of the caller included, is replaced by
// what `mapper` makes of it; `mapper` is not called on success, and a failure of the mapper
// itself propagates unchanged. `mapper` must outlive the call.
template <class Action, class T = detail::ActionResult<Action>>
asio::awaitable<T> executeCatching(Action action, const FailureMapper& mapper) {
  std::exception_ptr failure;
  try {
    co_return co_await std::invoke(action);
  } catch (...) {
    failure = std::current_exception();
  }
  std::rethrow_exception(mapper.map(std::move(failure)));
}

// Runs `action` (as for executeCatching) and returns its value. When it fails (a cancellation
// included), `onFailure` runs to its end first, even after a cancellation, and then the action's
// failure is rethrown unchanged, as the same object. A failure of `onFailure` propagates in its
// place. `onFailure` is a callable returning asio::awaitable<void>, or a plain callable.
template <class Action, class Cleanup, class T = detail::ActionResult<Action>>
asio::awaitable<T> executeAction(Action action, Cleanup onFailure) {
  std::exception_ptr failure;
  try {
    co_return co_await std::invoke(action);
  } catch (...) {
    failure = std::current_exception();
  }
  // A cancelled coroutine throws at its next co_await; clear that before cleaning up.
  co_await asio::this_coro::reset_cancellation_state();
  co_await runtime::runToCompletion(std::move(onFailure));
  std::rethrow_exception(failure);
}

}  // namespace qor
