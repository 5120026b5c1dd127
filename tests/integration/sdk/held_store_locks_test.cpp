// The stores' own file locks kept by processes that never let go (an app extension suspended, or
// stopped under a debugger, while it changed a store): every host call still ends. Reads answer
// from the files, and a change gives up after a short wait with the store's failure, naming the
// lock file, changing nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "integration/sdk/sdk_fixture.h"
#include "platform/stopped_lock_holder.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/platform/app_container.h"
#include "qor/platform/file_lock.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using platform::FileLock;
using platform::testing::StoppedLockHolder;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs `onTimeout` on a thread of its own unless destroyed within the watchdog. A call that
// waits for a held lock blocks the main queue, and with it the test's own watchdog: this one
// lets the holders go, so the call ends and the test fails instead of hanging.
class LockWatchdog {
 public:
  explicit LockWatchdog(std::function<void()> onTimeout)
      : thread_([this, onTimeout = std::move(onTimeout)] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) {
            fired_ = true;
            onTimeout();
          }
        }) {}
  ~LockWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  LockWatchdog(const LockWatchdog&) = delete;
  LockWatchdog& operator=(const LockWatchdog&) = delete;

  bool fired() {
    std::lock_guard lock(mutex_);
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

using HeldStoreLocks = SdkTest;

TEST_F(HeldStoreLocks, EveryCallEndsWhileStoppedProcessesHoldBothStoreLocks) {
  signInPlain();
  const auto before = storedState();
  const platform::AppContainer container{home_.path()};
  const auto secureLock = FileLock::lockFileFor(container.secureStoreFile());
  StoppedLockHolder settingsHolder(FileLock::lockFileFor(container.settingsFile()));
  StoppedLockHolder secureHolder(secureLock);
  {
    LockWatchdog watchdog([&] {
      settingsHolder.release();
      secureHolder.release();
    });
    EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
    EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kPlainUserId);
    EXPECT_TRUE(run(sdk_->userAccess()->isFeatureEnabled(FeatureParams::PROPOSALS)));
    EXPECT_EQ(run(sdk_->token()->getToken()).token, before.tokens->currentUserRefreshToken);

    // The logout removes the tokens first: tokens that stay end it there, changing nothing.
    const auto failure = describe(failureOf(sdk_->authorizedUser()->logout()));
    EXPECT_THAT(failure, HasSubstr(std::string(FailureMapperImpl::kStoreFailureMessage)));
    EXPECT_THAT(failure, HasSubstr("cannot lock " + secureLock.string()));
    EXPECT_FALSE(watchdog.fired()) << "a call waited for a lock another process holds";
  }
  EXPECT_EQ(storedState(), before);

  settingsHolder.release();
  secureHolder.release();
  run(sdk_->authorizedUser()->logout());
  expectSignedOutAndEmpty();
}

// The settings' lock kept by a stopped process, the secure store free: a logout removes the
// tokens and the cached account, and reports the settings' lock. Each of its settings changes
// (the flag, the stored question-optional flag and dashboard id) meets the stopped holder, yet
// the logout waits about one bound in all: the first wait runs to it, the later ones are short.
// Told apart from one bound for each change, not timed.
TEST_F(HeldStoreLocks, ALogoutWithTheSettingsLockKeptRemovesTheTokensWithinAboutOneWait) {
  signInUniversal();
  const auto tokens = storedState().tokens;
  ASSERT_TRUE(tokens);
  const platform::AppContainer container{home_.path()};
  const auto settingsLock = FileLock::lockFileFor(container.settingsFile());
  StoppedLockHolder settingsHolder(settingsLock);
  std::chrono::steady_clock::duration took{};
  {
    LockWatchdog watchdog([&] { settingsHolder.release(); });
    const auto start = std::chrono::steady_clock::now();
    const auto failure = describe(failureOf(sdk_->authorizedUser()->logout()));
    took = std::chrono::steady_clock::now() - start;
    EXPECT_THAT(failure, HasSubstr("cannot lock " + settingsLock.string()));
    EXPECT_THAT(failure, Not(HasSubstr(tokens->currentUserRefreshToken)));
    EXPECT_FALSE(watchdog.fired());
  }
  EXPECT_GE(took, FileLock::kWaitBound);
  EXPECT_LT(took, FileLock::kWaitBound * 7 / 4) << "one wait for each change of the logout";
  const auto after = storedState();
  EXPECT_FALSE(after.tokens) << "tokens left behind";
  EXPECT_EQ(after.cachedUserId, std::nullopt) << "a profile left behind";

  settingsHolder.release();
  run(sdk_->authorizedUser()->logout());
  expectSignedOutAndEmpty();
}

// A wait that ran out on a stopped holder shortens the later waits for that lock file only, not
// the other calls the main queue runs meanwhile. Here a profile reload meets the secure store's
// stopped holder (it would move the tokens an earlier installation left in clear text in the
// settings, and cannot); while the reload awaits the service, the host's setupUrls waits for the
// settings' lock, which a live process keeps for 300 ms, and changes the URLs.
TEST_F(HeldStoreLocks, AnOperationThatMetAStoppedHolderCutsShortNoOtherCallsWaitForAnotherLock) {
  signInPlain();
  const platform::AppContainer container{home_.path()};
  {
    auto secure = platform::FileSecureStore::shared(container.secureStoreFile());
    auto settings = platform::FileSettingsStore::shared(container.settingsFile());
    for (const char* key : {AuthSettingsImpl::kAccessToken, AuthSettingsImpl::kTokenType,
                            AuthSettingsImpl::kRefreshToken, AuthSettingsImpl::kLocalTokenType}) {
      settings->putString(key, secure->read(key).value_or(""));
      secure->remove(key);
    }
  }
  StoppedLockHolder secureHolder(FileLock::lockFileFor(container.secureStoreFile()));
  LockWatchdog watchdog([&] { secureHolder.release(); });
  service_.holdAnswers(Endpoint::kUserProfile);
  const int asked = service_.requestCount(Endpoint::kUserProfile);
  auto reload = start(sdk_->authorizedUser()->refreshUserProfile());
  ASSERT_TRUE(main_.runUntil([&] { return service_.requestCount(Endpoint::kUserProfile) > asked; },
                             kWatchdog));

  std::optional<FileLock> liveHolder(std::in_place,
                                     FileLock::lockFileFor(container.settingsFile()));
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    liveHolder.reset();
  });
  auto urls = serviceUrls();
  urls.hvUnAuthorizedUrl = service_.authorizedBaseUrl();
  auto setup = start(sdk_->tools()->setupUrls(urls));
  ASSERT_TRUE(wait(*setup));
  letGo.join();
  EXPECT_FALSE(setup->failure) << describe(setup->failure);

  service_.releaseAnswers();
  EXPECT_TRUE(wait(*reload));
  EXPECT_FALSE(watchdog.fired());
}

}  // namespace
}  // namespace qor::testing
