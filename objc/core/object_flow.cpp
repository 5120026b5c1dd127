/*
 * Turns callback-style sources and collectors into coroutine streams, with awaitReply as the
 * meeting point. On the way in, feed requests an event only after emit has returned; on the way
 * out, collectEach's lambda finishes only once its reply is answered. Failures cross both as
 * exceptions.
 */
#include "objc/core/object_flow.h"

#include <utility>

#include "objc/core/wrap_result.h"

namespace qor::objc {

namespace {

asio::awaitable<void> feed(StreamFeed calls, runtime::Emitter<std::any> emit) {
  std::exception_ptr stopped;
  bool ended = false;
  try {
    bool started = false;
    for (;;) {
      // Two values take start, next, next: the third reply is empty and ends the loop.
      std::any event = co_await awaitReply(started ? calls.next : calls.start);
      started = true;
      if (!event.has_value()) break;
      co_await emit(std::move(event));
    }
    ended = true;
  } catch (...) {
    // Null only for a non-C++ exception, which the surface stops before it gets here.
    stopped = std::current_exception();
    if (!stopped) stopped = std::make_exception_ptr(ForeignException());
  }
  // A cancelled wait or a throwing emit leaves ended false, so stop still runs.
  if (ended) co_return;
  calls.stop(stopped);
  std::rethrow_exception(stopped);
}

// The co_return makes this a coroutine, so the failure surfaces when awaited, not when called.
asio::awaitable<void> fail(std::exception_ptr failure) {
  std::rethrow_exception(failure);
  co_return;
}

}  // namespace

template <class T>
ObjectFlow objectFlow(runtime::Flow<T> flow, std::function<std::any(const T&)> convert) {
  return flow.map([convert = std::move(convert)](const T& value) { return convert(value); });
}

template ObjectFlow objectFlow<User>(runtime::Flow<User>, std::function<std::any(const User&)>);
template ObjectFlow objectFlow<std::vector<Subscriber>>(
    runtime::Flow<std::vector<Subscriber>>,
    std::function<std::any(const std::vector<Subscriber>&)>);

ObjectFlow failingFlow(std::exception_ptr failure) {
  return ObjectFlow([failure](runtime::Emitter<std::any>) { return fail(failure); });
}

ObjectFlow fedFlow(std::function<StreamFeed()> open) {
  return ObjectFlow([open = std::move(open)](runtime::Emitter<std::any> emit) {
    // open() runs before feed's try block, so its own failure never reaches stop.
    return feed(open(), std::move(emit));
  });
}

asio::awaitable<void> collectEach(
    ObjectFlow flow, std::function<void(std::any, const std::shared_ptr<PendingReply>&)> send) {
  co_await flow.collect([send = std::move(send)](std::any value) -> asio::awaitable<void> {
    co_await awaitReply([&send, &value](const std::shared_ptr<PendingReply>& reply) {
      send(std::move(value), reply);
    });
  });
}

}  // namespace qor::objc
