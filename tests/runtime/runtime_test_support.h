#pragma once

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "qor/runtime/main_queue.h"

namespace qor::runtime::testing {

namespace asio = boost::asio;

// Fails a test that would otherwise hang; never a measure of speed.
inline constexpr std::chrono::seconds kWatchdog{10};

// A failure that records where it was built, so a test can tell the original object from a
// copy after it crossed coroutines.
struct Boom : std::runtime_error {
  explicit Boom(const void** where) : std::runtime_error("boom") { *where = this; }
  Boom(const Boom&) = default;
};

// Runs `work` on the queue to its end and returns its value or rethrows its failure.
template <class T>
T runOn(MainQueue& queue, asio::awaitable<T> work) {
  bool done = false;
  std::exception_ptr failure;
  std::optional<std::conditional_t<std::is_void_v<T>, int, T>> value;
  if constexpr (std::is_void_v<T>) {
    asio::co_spawn(queue.executor(), std::move(work), [&](std::exception_ptr e) {
      failure = e;
      done = true;
    });
  } else {
    asio::co_spawn(queue.executor(), std::move(work), [&](std::exception_ptr e, T v) {
      failure = e;
      if (!e) value.emplace(std::move(v));
      done = true;
    });
  }
  if (!queue.runUntil([&] { return done; }, kWatchdog)) {
    throw std::runtime_error("watchdog: work did not finish");
  }
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

// Suspends the calling coroutine for one turn of its executor.
inline asio::awaitable<void> yieldTurn() {
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
}

// Suspends the calling coroutine until cancelled (or for a very long time).
inline asio::awaitable<void> sleepLong() {
  asio::steady_timer timer(co_await asio::this_coro::executor, std::chrono::hours(1));
  co_await timer.async_wait(asio::use_awaitable);
}

inline bool isAborted(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const boost::system::system_error& e) {
    return e.code() == asio::error::operation_aborted;
  } catch (...) {
  }
  return false;
}

}  // namespace qor::runtime::testing
