/*
 * Turns an operation's end, whether value, failure or cancellation, into one Outcome and gives it
 * to the callback. wrapResult only builds the runOperation coroutine and launches it on the scope;
 * the coroutine awaits the block, and each of its paths ends in deliver.
 */
#include "objc/core/wrap_result.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "objc/core/step_guard.h"

namespace qor::objc {

namespace {

// Ignores callGuarded's result, so a callback that raises is not called again.
template <class T>
void deliver(ResultCallback<T>& callback, Outcome<T> outcome) {
  // Capturing by reference works because callGuarded calls the lambda before it returns.
  auto call = [&callback, &outcome] { callback(std::move(outcome)); };
  detail::callGuarded("a result callback", &detail::invokeErased<decltype(call)>, &call);
}

// Takes both callables by value: the coroutine frame must own them, since the body runs after
// wrapResult has returned.
template <class T>
asio::awaitable<void> runOperation(ResultCallback<T> callback, DeferredOperation<T> block) {
  // runTask turns off throwing on cancellation before it emits the signal, so an early
  // cancellation shows up here as state.
  const auto cancelled = (co_await asio::this_coro::cancellation_state).cancelled();
  if (cancelled != asio::cancellation_type::none) {
    deliver(callback, Outcome<T>::failure(std::make_exception_ptr(
                          boost::system::system_error(asio::error::operation_aborted))));
    co_return;
  }
  // Empty until one branch fills it; both do before the dereference below.
  std::optional<Outcome<T>> outcome;
  bool failed = false;
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await block();
      outcome = Outcome<T>::success();
    } else {
      outcome = Outcome<T>::success(co_await block());
    }
  } catch (...) {
    // A separate flag is needed because current_exception may give null here, which would look
    // like success.
    failed = true;
    failure = std::current_exception();
  }
  if (failed) {
    // Null for an exception with no C++ object behind it (an Objective-C one). The stand-in is
    // made here, after the catch, which ended that foreign exception.
    if (!failure) failure = std::make_exception_ptr(ForeignException());
    outcome = Outcome<T>::failure(std::move(failure));
  }
  // Outside the try, so a raising callback is not mistaken for a failed operation.
  deliver(callback, std::move(*outcome));
}

}  // namespace

template <class T>
void wrapResult(TaskScope& scope, ResultCallback<T> callback, DeferredOperation<T> block) {
  scope.launch(runOperation<T>(std::move(callback), std::move(block)));
}

// Each line pairs with an extern template in the header; a new value type needs both.
template void wrapResult<void>(TaskScope&, ResultCallback<void>, DeferredOperation<void>);
template void wrapResult<bool>(TaskScope&, ResultCallback<bool>, DeferredOperation<bool>);
template void wrapResult<int32_t>(TaskScope&, ResultCallback<int32_t>, DeferredOperation<int32_t>);
template void wrapResult<SsoAuthState>(TaskScope&, ResultCallback<SsoAuthState>,
                                       DeferredOperation<SsoAuthState>);
template void wrapResult<QorSdkToken>(TaskScope&, ResultCallback<QorSdkToken>,
                                      DeferredOperation<QorSdkToken>);
template void wrapResult<std::any>(TaskScope&, ResultCallback<std::any>,
                                   DeferredOperation<std::any>);

}  // namespace qor::objc
