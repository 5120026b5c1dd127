#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <utility>

namespace qor {

namespace asio = boost::asio;

// Runs one remote request: awaits `block()` and returns its result. Any failure of the block
// whatsoever (building the request, the transfer, validation, decoding, cancellation) is handed
// to `mapper` (std::exception_ptr -> std::exception_ptr) and what it answers is thrown. The mapper
// runs outside the guarded region, so a failure of the mapper itself propagates as it is.
//
// `block` is kept in this coroutine's frame while it runs, so a lambda's captures stay alive.
template <class T, class Block, class Mapper>
asio::awaitable<T> requestCatching(Block block, Mapper mapper) {
  std::exception_ptr failure;
  try {
    co_return co_await block();
  } catch (...) {
    failure = std::current_exception();
  }
  std::rethrow_exception(mapper(failure));
}

}  // namespace qor
