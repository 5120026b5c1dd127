#pragma once

#include <boost/asio.hpp>
#include <functional>
#include <memory>
#include <utility>

namespace qor::runtime {

namespace asio = boost::asio;

// What a flow's body calls to send a value downstream: `co_await emit(value);` returns once
// the collector has handled the value. A failure of the collector comes out of that co_await;
// the body should let it pass (a body that swallows it keeps running needlessly).
// Lives in the body's coroutine; used on the collector's executor only.
template <class T>
class Emitter {
 public:
  using OnValue = std::function<asio::awaitable<void>(T)>;

  explicit Emitter(std::shared_ptr<const OnValue> onValue) : onValue_(std::move(onValue)) {}

  asio::awaitable<void> operator()(T value) const { return (*onValue_)(std::move(value)); }

 private:
  std::shared_ptr<const OnValue> onValue_;
};

}  // namespace qor::runtime
