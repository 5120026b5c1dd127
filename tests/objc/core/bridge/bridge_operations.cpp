/*
 * Supplies the bridge test with operations that answer, fail late or fail at the call, an endless
 * stream, and a check on the type of a failure.
 */
#include "objc/core/bridge/bridge_operations.h"

#include "objc/core/wrap_result.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor::objc::testing {

namespace asio = boost::asio;

namespace {
asio::awaitable<void> yieldTurn() {
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
}
}  // namespace

asio::awaitable<bool> answerAfterATurn(bool value) {
  co_await yieldTurn();
  co_return value;
}

asio::awaitable<bool> failAfterATurn(std::exception_ptr failure) {
  co_await yieldTurn();
  std::rethrow_exception(failure);
}

std::exception_ptr makeSdkFailure() {
  return std::make_exception_ptr(SdkException::NetworkException::HttpStatusException(503));
}

runtime::Flow<std::any> countingForever() {
  // The lambda captures nothing, so its coroutine does not depend on the closure staying alive.
  return runtime::Flow<std::any>([](runtime::Emitter<std::any> emit) -> asio::awaitable<void> {
    for (int i = 1;; ++i) {
      co_await emit(std::any(i));
      co_await yieldTurn();
    }
  });
}

asio::awaitable<bool> failBeforeStarting(const std::function<void()>& raise) {
  raise();
  // Not a coroutine itself, so raise() runs during the call and not when the result is awaited.
  // This line is reached only if `raise` returns.
  return answerAfterATurn(true);
}

bool isForeignException(const std::exception_ptr& failure) {
  try {
    // A null pointer skips the rethrow and gives false.
    if (failure) std::rethrow_exception(failure);
  } catch (const ForeignException&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace qor::objc::testing
