#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace qor::runtime::detail {

// A move-only, type-erased completion handler taking one argument, so waiters of different
// coroutine types fit in one queue. Destroying it uninvoked destroys the handler (and with it
// the suspended coroutine it would have resumed).
template <class Arg>
class ErasedHandler {
 public:
  ErasedHandler() = default;

  template <class H, class = std::enable_if_t<!std::is_same_v<std::decay_t<H>, ErasedHandler>>>
  explicit ErasedHandler(H&& handler)
      : impl_(std::make_unique<Impl<std::decay_t<H>>>(std::forward<H>(handler))) {}

  explicit operator bool() const { return impl_ != nullptr; }

  // Invokes once; the handler is released first, so it may destroy this object's owner.
  void operator()(Arg arg) {
    auto impl = std::move(impl_);
    impl->invoke(std::move(arg));
  }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual void invoke(Arg arg) = 0;
  };
  template <class H>
  struct Impl final : Base {
    explicit Impl(H h) : handler(std::move(h)) {}
    void invoke(Arg arg) override { std::move(handler)(std::move(arg)); }
    H handler;
  };
  std::unique_ptr<Base> impl_;
};

}  // namespace qor::runtime::detail
