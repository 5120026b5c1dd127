#pragma once

// The seven API objects end to end: the SDK object over the libcurl engine, SQLite and the
// file stores under a temporary HOME, against the loopback fake of the service. Tests run the
// main queue until a result arrives (a watchdog fails them instead of hanging) and assert on
// results, stored state and the fake's counters, never on timing.

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "http/coroutine_probe.h"
#include "qor/fake/fake_service.h"
#include "qor/runtime/main_queue.h"
#include "sdk/sdk_under_test.h"
#include "sdk/temporary_home.h"

namespace qor::testing {

namespace asio = boost::asio;

// The scenario the fake serves.
inline constexpr int kPlainUserId = 1;        // "pat": not universal, setup 5
inline constexpr int kUniversalUserId = 2;    // "uma": universal, subsidiaries 10 and 20
inline constexpr int kFirstSubsidiary = 10;   // acts as user 110: setup 11, dashboard on
inline constexpr int kSecondSubsidiary = 20;  // acts as user 120: no setup
inline constexpr int kFirstChildUserId = 110;
inline constexpr int kSecondChildUserId = 120;
inline constexpr char kPlainUserName[] = "pat";
inline constexpr char kPlainPassword[] = "pat-secret";
inline constexpr char kUniversalUserName[] = "uma";
inline constexpr char kUniversalPassword[] = "uma-secret";
inline constexpr char kSsoProviderId[] = "acme";
inline constexpr char kSsoSignInUrl[] = "https://idp.acme.test/sign-in";
inline constexpr char kSsoInvitation[] = "invite-pat";

// What the SDK keeps about the account, read back for assertions.
struct StoredState {
  std::optional<AccessTokenLocal> tokens;  // absent when no token record is stored
  bool isAuthorized = false;
  std::string currentSubscriberId;
  std::optional<int32_t> cachedUserId;                 // absent when no user is cached
  std::vector<std::pair<int32_t, bool>> subsidiaries;  // id, isCurrent

  friend bool operator==(const StoredState&, const StoredState&) = default;
};

void PrintTo(const StoredState& state, std::ostream* os);

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // What the SDK is built with; short time-outs where a test waits for one.
  virtual SdkUnderTestOptions options() const { return {}; }

  // Runs `work` on the main queue until it ends; returns its value or throws its failure.
  template <class T>
  T run(asio::awaitable<T> work) {
    auto probe = start(std::move(work));
    if (!wait(*probe)) throw std::runtime_error("no result within the watchdog");
    probe->rethrow();
    return std::move(**probe->value);
  }
  void run(asio::awaitable<void> work) { run(done(std::move(work))); }

  // Runs `work`, which must fail, and returns its failure (null after a test failure).
  template <class T>
  std::exception_ptr failureOf(asio::awaitable<T> work) {
    auto probe = start(std::move(work));
    if (!wait(*probe)) return nullptr;
    EXPECT_TRUE(probe->failure) << "the operation succeeded";
    return probe->failure;
  }
  std::exception_ptr failureOf(asio::awaitable<void> work) {
    return failureOf(done(std::move(work)));
  }

  // Starts `work` on the main queue; it runs once the queue does. The value is held in an
  // optional, so results without a default value fit the probe.
  template <class T>
  std::shared_ptr<http::testing::Probe<std::optional<T>>> start(asio::awaitable<T> work) {
    return http::testing::startProbe<std::optional<T>>(main_.executor(), held(std::move(work)));
  }
  std::shared_ptr<http::testing::Probe<std::optional<bool>>> start(asio::awaitable<void> work) {
    return start(done(std::move(work)));
  }
  // Runs the main queue until `probe` is done; false (and a test failure) after the watchdog.
  template <class T>
  bool wait(const http::testing::Probe<T>& probe) {
    bool done = main_.runUntil([&] { return probe.done; }, kWatchdog);
    EXPECT_TRUE(done) << "no result within the watchdog";
    return done;
  }

  // The sign-ins most tests start from, through the API.
  void signInPlain();
  void signInUniversal();

  StoredState storedState();
  // Stored state of nobody signed in: no tokens, flag false, no profile, no subsidiaries; the
  // current subscriber id is kept by design.
  void expectSignedOutAndEmpty();
  // Signed in as one subsidiary's user and nobody else: the stored token signs in as that user,
  // the cached profile is that user's, the current subscriber id and the subsidiaries' mark name
  // that subsidiary, and the reads answer for it.
  void expectWholeAccountOf(int subsidiary);

  ConfigurationBaseUrlsParams serviceUrls() const;
  void setUrls(const ConfigurationBaseUrlsParams& urls);

  static asio::awaitable<bool> done(asio::awaitable<void> work) {
    co_await std::move(work);
    co_return true;
  }
  template <class T>
  static asio::awaitable<std::optional<T>> held(asio::awaitable<T> work) {
    co_return co_await std::move(work);
  }

  static constexpr std::chrono::seconds kWatchdog{60};

  TemporaryHome home_;
  fake::FakeService service_;
  std::shared_ptr<TestDeviceProvider> device_ = std::make_shared<TestDeviceProvider>();
  std::unique_ptr<SdkUnderTest> sdk_;
  // Destroyed before the SDK: a handler that a failed test left queued goes while what it
  // refers to still exists.
  runtime::MainQueue main_;
};

// The failure as E, or null when it is of another type. Valid while `failure` lives.
template <class E>
const E* failureAs(const std::exception_ptr& failure) {
  if (!failure) return nullptr;
  try {
    std::rethrow_exception(failure);
  } catch (const E& e) {
    return &e;
  } catch (...) {
    return nullptr;
  }
}

// The child user a subsidiary's token signs in as; -1 for another subsidiary.
int childUserOf(int subsidiary);

// The failure's qualified type name, for messages.
std::string describe(const std::exception_ptr& failure);

}  // namespace qor::testing
