#pragma once

#include <boost/asio.hpp>
#include <boost/system/system_error.hpp>

namespace qor::runtime {

namespace asio = boost::asio;

// Throws system_error(operation_aborted) when the calling coroutine has been cancelled (as its
// cancellation filter lets through), whether or not it throws at its own awaits. For work that
// completes on its own after a cancellation request and must not hand its answer on.
inline asio::awaitable<void> throwIfCancelled() {
  auto state = co_await asio::this_coro::cancellation_state;
  if (state.cancelled() != asio::cancellation_type::none) {
    throw boost::system::system_error(asio::error::operation_aborted);
  }
}

}  // namespace qor::runtime
