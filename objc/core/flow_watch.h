#pragma once

// watch: follows a cold stream for the host. Each call starts one new collection of `flow` as a
// task of its own (its own job, on MainLoopDispatcher) and calls `onValue` with every value, on
// the main queue, one value at a time (the stream waits for `onValue` to return), the first in
// a later turn, never inside the call. It returns the Closeable that stops it.
//
// A watch runs until it is closed or its stream ends; nothing else stops it, whether or not
// anyone holds the Closeable, and it does not depend on the object that made the stream. Two
// watches, even of one stream, are independent collections.
//
// Failures never reach the host's run loop: a stream that fails ends its watch and is logged at
// error level by its failure's type, never its message; whatever `onValue` raises (a C++ failure
// or an Objective-C exception from a host block) is logged by its type or name and ends the
// watch too.
//
// Main thread only. Declared here, defined in flow_watch.cpp for the value types below only, so
// that its coroutines and catches are never compiled in an Objective-C++ file.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/runtime/flow.h"

namespace qor::objc {

namespace detail {
struct WatchState;
}  // namespace detail

// Stops one watch. Copies stop the same watch.
class Closeable {
 public:
  explicit Closeable(std::shared_ptr<detail::WatchState> state);

  // Once close() returns, `onValue` is not called again, also when close() is called from
  // inside `onValue`. Idempotent; does nothing after the stream has ended.
  void close();

 private:
  std::shared_ptr<detail::WatchState> state_;
};

template <class T>
using ValueHandler = std::function<void(const T&)>;

// Instantiated for User, std::vector<Subscriber> and std::any (the type-erased form).
template <class T>
Closeable watch(runtime::Flow<T> flow, ValueHandler<T> onValue);

extern template Closeable watch<User>(runtime::Flow<User>, ValueHandler<User>);
extern template Closeable watch<std::vector<Subscriber>>(runtime::Flow<std::vector<Subscriber>>,
                                                         ValueHandler<std::vector<Subscriber>>);
extern template Closeable watch<std::any>(runtime::Flow<std::any>, ValueHandler<std::any>);

}  // namespace qor::objc
