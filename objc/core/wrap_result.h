#pragma once

// wrapResult: how a callback interactor runs one host call. It starts `block` as a new task of
// the interactor's scope and hands its end to `callback`:
//  - nothing runs inside the call: the task starts in a later turn of the main queue;
//  - `callback` is called exactly once, on the main queue, in the same turn as the operation's
//    last step, with the value or with the very failure object raised (cancellation included);
//  - if the scope is cancelled before the task starts, `block` is never called and `callback`
//    receives the cancellation (asio::error::operation_aborted) as its failure;
//  - whatever `callback` raises (a C++ failure, or an Objective-C exception from a host block)
//    is stopped and logged by its type or name; it is never delivered a second time and never
//    reaches the host's run loop.
// The task keeps `block` and `callback` (and what they capture) alive until it has ended.
//
// `block` must not be a coroutine written in an Objective-C++ file: it is a plain callable
// returning an awaitable (for example one that calls the API object's coroutine). Neither it nor
// the coroutines it runs may let an Objective-C exception unwind into a coroutine frame (a
// coroutine records it as a null failure); stop those in the .mm file that sent the message.
// As a last resort, one that reaches wrapResult's own frame is delivered as ForeignException.
//
// Declared here, defined in wrap_result.cpp for the value types below only, so that its catch
// is never compiled in an Objective-C++ file.

#include <any>
#include <boost/asio.hpp>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "objc/core/outcome.h"
#include "objc/core/task_scope.h"
#include "qor/api/features/auth/sso_auth_state.h"
#include "qor/api/features/token/qor_sdk_token.h"

namespace qor::objc {

namespace asio = boost::asio;

template <class T>
using ResultCallback = std::function<void(Outcome<T>)>;

template <class T>
using DeferredOperation = std::function<asio::awaitable<T>()>;

// The failure delivered when an exception that is not a C++ one (an Objective-C exception)
// ended an operation where no C++ object could be caught.
class ForeignException : public std::runtime_error {
 public:
  ForeignException() : std::runtime_error("The operation ended with a non-C++ exception") {}
};

// Main thread only. Instantiated for void, bool, int32_t, SsoAuthState, QorSdkToken and
// std::any (the type-erased form for any other value).
template <class T>
void wrapResult(TaskScope& scope, ResultCallback<T> callback, DeferredOperation<T> block);

extern template void wrapResult<void>(TaskScope&, ResultCallback<void>, DeferredOperation<void>);
extern template void wrapResult<bool>(TaskScope&, ResultCallback<bool>, DeferredOperation<bool>);
extern template void wrapResult<int32_t>(TaskScope&, ResultCallback<int32_t>,
                                         DeferredOperation<int32_t>);
extern template void wrapResult<SsoAuthState>(TaskScope&, ResultCallback<SsoAuthState>,
                                              DeferredOperation<SsoAuthState>);
extern template void wrapResult<QorSdkToken>(TaskScope&, ResultCallback<QorSdkToken>,
                                             DeferredOperation<QorSdkToken>);
extern template void wrapResult<std::any>(TaskScope&, ResultCallback<std::any>,
                                          DeferredOperation<std::any>);

}  // namespace qor::objc
