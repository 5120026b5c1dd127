/*
 * Offers account operations that can be picked by name and run one at a time, each on a newly made
 * SDK. A name is looked up in a fixed table, and the operation found is started on a main queue
 * that is driven until the operation ends or a time limit passes. The result is an exception
 * pointer, empty on success.
 */
#include "integration/sdk/child_operations.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "http/coroutine_probe.h"
#include "integration/sdk/sdk_fixture.h"
#include "qor/runtime/main_queue.h"

namespace qor::testing {

// The handle is a local of the coroutine, so it lives until the awaited call has ended; the
// operations below do the same. `sdk` is a reference and must outlive the coroutine.
asio::awaitable<void> signInAsPlain(SdkUnderTest& sdk) {
  auto auth = sdk.auth();
  co_await auth->authWithUserId(kPlainUserName, kPlainPassword);
}
asio::awaitable<void> signInAsUniversal(SdkUnderTest& sdk) {
  auto auth = sdk.auth();
  co_await auth->authWithUserId(kUniversalUserName, kUniversalPassword);
}
asio::awaitable<void> reloadAccount(SdkUnderTest& sdk) {
  auto user = sdk.authorizedUser();
  co_await user->refreshUserProfile();
}
asio::awaitable<void> switchToFirstSubsidiary(SdkUnderTest& sdk) {
  auto user = sdk.authorizedUser();
  co_await user->setCurrentSubscriber(kFirstSubsidiary);
}
asio::awaitable<void> switchToSecondSubsidiary(SdkUnderTest& sdk) {
  auto user = sdk.authorizedUser();
  co_await user->setCurrentSubscriber(kSecondSubsidiary);
}
asio::awaitable<void> renewTokens(SdkUnderTest& sdk) {
  auto token = sdk.token();
  co_await token->refreshToken();
}
asio::awaitable<void> signOut(SdkUnderTest& sdk) {
  auto user = sdk.authorizedUser();
  co_await user->logout();
}

// Matches the exact spelling: "Renew" gives renewTokens, "renew" gives nullptr, which callers have
// to check before running it.
SdkOperation childOperationNamed(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    SdkOperation operation;
  } kNamed[] = {
      {"SignInPlain", signInAsPlain},
      {"SignInUniversal", signInAsUniversal},
      {"Reload", reloadAccount},
      {"SwitchToFirst", switchToFirstSubsidiary},
      {"SwitchToSecond", switchToSecondSubsidiary},
      {"Renew", renewTokens},
      {"Logout", signOut},
  };
  auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                            [&](const auto& n) { return n.name == name; });
  return named == std::end(kNamed) ? nullptr : named->operation;
}

namespace {

// Gives the probe a value to hold, as the operations return none.
asio::awaitable<bool> endOf(SdkOperation operation, SdkUnderTest& sdk) {
  co_await operation(sdk);
  co_return true;
}

}  // namespace

std::exception_ptr runOnAFreshSdk(SdkOperation operation, const char* clientToken,
                                  std::chrono::seconds limit) {
  auto device = std::make_shared<TestDeviceProvider>();
  device->authorizationToken = clientToken;
  runtime::MainQueue queue;
  // Declared after the queue, so the SDK is destroyed while the queue still exists.
  SdkUnderTest sdk(device);
  auto probe = http::testing::startProbe<bool>(queue.executor(), endOf(operation, sdk));
  // Running out of time is reported as a failure too: a limit of 30 gives "within 30 s".
  if (!queue.runUntil([&] { return probe->done; }, limit)) {
    return std::make_exception_ptr(std::runtime_error("the operation did not end within " +
                                                      std::to_string(limit.count()) + " s"));
  }
  return probe->failure;
}

}  // namespace qor::testing
