#pragma once

// The account operations another process on the same HOME runs in the tests of two processes
// (an app and its extension, an app restarted after a kill), each on an SDK object of its own,
// and the run of one of them in that process. The tests of this process call them too.

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <string_view>

#include "sdk/sdk_under_test.h"

namespace qor::testing {

namespace asio = boost::asio;

using SdkOperation = asio::awaitable<void> (*)(SdkUnderTest&);

asio::awaitable<void> signInAsPlain(SdkUnderTest& sdk);
asio::awaitable<void> signInAsUniversal(SdkUnderTest& sdk);
asio::awaitable<void> reloadAccount(SdkUnderTest& sdk);
asio::awaitable<void> switchToFirstSubsidiary(SdkUnderTest& sdk);
asio::awaitable<void> switchToSecondSubsidiary(SdkUnderTest& sdk);
// The host's own refreshToken.
asio::awaitable<void> renewTokens(SdkUnderTest& sdk);
asio::awaitable<void> signOut(SdkUnderTest& sdk);

// The operation a child process's case names: "SignInPlain", "SignInUniversal", "Reload",
// "SwitchToFirst", "SwitchToSecond", "Renew" or "Logout"; null for any other name.
SdkOperation childOperationNamed(std::string_view name);

// Runs `operation` on a fresh SDK object and main queue of this process, whose device presents
// `clientToken`, until it ends or `limit` passed. Returns its failure: null when it succeeded, a
// std::runtime_error when it did not end.
std::exception_ptr runOnAFreshSdk(SdkOperation operation, const char* clientToken,
                                  std::chrono::seconds limit);

}  // namespace qor::testing
