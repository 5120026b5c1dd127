#pragma once

// How an API object keeps itself alive for the operations it starts. A host may start an
// operation and drop the object at once (the operation is only made, or suspended halfway): the
// operation must not be left reading the object's freed memory. Header-only.

#include <boost/asio.hpp>
#include <memory>
#include <utility>

namespace qor {

namespace asio = boost::asio;

// `operation`, owning `owner` from this call until the operation's frame is gone (run to its
// end, or destroyed unrun). `operation` is made before the call, so an object that it refers to
// through a raw pointer stays alive if `owner` owns that object.
template <class T>
asio::awaitable<T> holding(std::shared_ptr<const void> owner, asio::awaitable<T> operation) {
  // A local ends before the parameters do: whatever the operation's frame still holds (a lock's
  // guard, say) goes while `owner` keeps its objects alive.
  auto running = std::move(operation);
  co_return co_await std::move(running);
}

}  // namespace qor
