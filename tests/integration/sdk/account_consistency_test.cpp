// One account at a time, end to end: a subscriber switch or a universal reload that the service
// fails leaves the earlier account or one marked as being replaced (refused until a reload), a
// row removed under a running reload fails it instead of hanging it, and a signed-in user whose
// cache file was lost (between runs, or replaced or removed while running) recovers with a
// reload; the marks that the access checks' guard reads, changed in the settings file from
// outside, are seen by the very next check.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "integration/sdk/sdk_fixture.h"
#include "platform/temp_dir.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/platform/app_container.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;

class AccountConsistency : public SdkTest {
 protected:
  // Tokens, profile, rights and current subscriber all belong to `userId`'s account, and the
  // guarded reads answer for it.
  void expectActingAs(int userId, int subsidiary) {
    auto state = storedState();
    SCOPED_TRACE(::testing::PrintToString(state));
    ASSERT_TRUE(state.tokens);
    EXPECT_EQ(service_.userOfAccessToken(state.tokens->currentUserToken), userId);
    EXPECT_EQ(state.cachedUserId, userId);
    EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), userId);
    auto access = sdk_->userAccess();
    EXPECT_EQ(run(access->isFeatureEnabled(FeatureParams::INVENTORY_MANAGEMENT)),
              userId == kFirstChildUserId);
    EXPECT_EQ(run(access->isFeatureEnabled(FeatureParams::BADGE_SCANNING)),
              userId == kSecondChildUserId);
    if (subsidiary == 0) return;
    EXPECT_EQ(state.currentSubscriberId, std::to_string(subsidiary));
    for (const auto& [id, current] : state.subsidiaries) EXPECT_EQ(current, id == subsidiary) << id;
  }

  void expectRefusedAsIncomplete() {
    EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
    expectNoData(failureOf(sdk_->authorizedUser()->getUserId()));
    expectNoData(failureOf(sdk_->authorizedUser()->getDefaultUserSetupId()));
    expectNoData(failureOf(sdk_->userAccess()->isFeatureEnabled(FeatureParams::BADGE_SCANNING)));
  }
  static void expectNoData(const std::exception_ptr& failure) {
    EXPECT_TRUE(failureAs<SdkException::CacheException::NoDataException>(failure))
        << describe(failure);
  }

  // The cache file as it is now, copied whole to another file (a backup of it, say).
  std::filesystem::path copyOfCacheFile() {
    const auto copy = home_.path() / "other-account.db";
    std::filesystem::remove(copy);
    SQLite::Database(cacheFile().string(), SQLite::OPEN_READONLY)
        .exec("VACUUM INTO '" + copy.string() + "'");
    return copy;
  }
  static std::filesystem::path cacheFile() {
    return platform::AppContainer::fromHome().databasesDir() / "qorsdk.db";
  }
  // Restarts the SDK: a new process would open the files anew.
  void restart() {
    sdk_.reset();
    sdk_ = std::make_unique<SdkUnderTest>(device_, options());
  }
};

TEST_F(AccountConsistency, ASwitchTheServiceFailsLeavesTheEarlierSubscriber) {
  signInUniversal();  // acting for the first subsidiary
  for (auto endpoint :
       {Endpoint::kChildSubscriberToken, Endpoint::kUserProfile, Endpoint::kFeatures}) {
    SCOPED_TRACE(std::string(fake::endpointName(endpoint)));
    service_.injectFault(endpoint, Fault::dropConnection(), 1);
    EXPECT_TRUE(failureOf(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary)));
    service_.clearFaults();
    expectActingAs(kFirstChildUserId, kFirstSubsidiary);
  }
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  expectActingAs(kSecondChildUserId, kSecondSubsidiary);
}

TEST_F(AccountConsistency, AUniversalReloadWhoseSwitchBackFailsIsRefusedUntilAReload) {
  signInUniversal();
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  service_.injectFault(Endpoint::kChildSubscriberToken, Fault::dropConnection(), 1);
  EXPECT_TRUE(failureOf(sdk_->authorizedUser()->refreshUserProfile()));
  expectRefusedAsIncomplete();
  // A restarted SDK reads the mark from the files.
  sdk_ = std::make_unique<SdkUnderTest>(device_, options());
  expectRefusedAsIncomplete();
  run(sdk_->authorizedUser()->refreshUserProfile());
  expectActingAs(kSecondChildUserId, kSecondSubsidiary);
}

TEST_F(AccountConsistency, ARowRemovedDuringTheFirstWaveFailsTheReloadInsteadOfHangingIt) {
  for (bool universal : {false, true}) {
    SCOPED_TRACE(universal ? "universal" : "plain");
    universal ? signInUniversal() : signInPlain();
    service_.holdAnswers(Endpoint::kFeatures);
    // Gone before the reload, so the first wave's own save of it shows when that save is done.
    sdk_->userCache().deleteUser();
    const int before = service_.requestCount(Endpoint::kFeatures);
    auto user = sdk_->authorizedUser();  // outlives the operation it starts
    auto reload = start(user->refreshUserProfile());
    auto profileSaved = [&] {
      try {
        sdk_->userCache().getUserId();
        return service_.requestCount(Endpoint::kFeatures) > before;
      } catch (const std::exception&) {
        return false;
      }
    };
    ASSERT_TRUE(main_.runUntil(profileSaved, kWatchdog));
    // Removed as another process's logout on the same files would, before the first wave ends.
    sdk_->userCache().clearAllTables();
    service_.releaseAnswers();
    ASSERT_TRUE(wait(*reload));
    EXPECT_TRUE(reload->failure) << "the reload succeeded without a profile";
    // The account lock was let go: the next account operation runs.
    run(user->logout());
  }
}

TEST_F(AccountConsistency, ASignedInUserWhoseCacheFileWasLostRecoversWithAReload) {
  const auto databases = platform::AppContainer::fromHome().databasesDir();
  for (bool universal : {false, true}) {
    SCOPED_TRACE(universal ? "universal" : "plain");
    universal ? signInUniversal() : signInPlain();
    sdk_.reset();
    std::filesystem::remove_all(databases);
    sdk_ = std::make_unique<SdkUnderTest>(device_, options());
    run(sdk_->authorizedUser()->refreshUserProfile());
    if (universal) {
      expectActingAs(kFirstChildUserId, kFirstSubsidiary);
    } else {
      expectActingAs(kPlainUserId, 0);
    }
    run(sdk_->authorizedUser()->logout());
  }
}

// The cache file replaced under a running SDK by another account's file of the same service (a
// restore of the wrong backup, a second installation's file), or removed (alone or with its
// folder): the next account operation finds the cache lost. Reads then refuse, never answering
// the other account's user or rights nor an internal failure, a restart still refuses, and a
// reload mends the account. Until that operation, reads answer from the file the SDK had opened.
TEST_F(AccountConsistency, ACacheFileReplacedOrRemovedWhileRunningIsRefusedUntilAReload) {
  enum class Loss { kReplaced, kRemoved, kFolderRemoved };
  struct Case {
    const char* name;
    bool universal;  // the signed-in user; a replacing file is the other kind's
    Loss loss;
    int userId, subsidiary;  // as whom the user acts
  };
  for (const auto& c :
       {Case{"plain, universal's file", false, Loss::kReplaced, kPlainUserId, 0},
        Case{"universal, plain's file", true, Loss::kReplaced, kFirstChildUserId, kFirstSubsidiary},
        Case{"plain, removed", false, Loss::kRemoved, kPlainUserId, 0},
        Case{"universal, folder removed", true, Loss::kFolderRemoved, kFirstChildUserId,
             kFirstSubsidiary}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::path otherAccount;
    if (c.loss == Loss::kReplaced) {
      c.universal ? signInPlain() : signInUniversal();
      otherAccount = copyOfCacheFile();
      run(sdk_->authorizedUser()->logout());
    }
    c.universal ? signInUniversal() : signInPlain();
    switch (c.loss) {
      case Loss::kReplaced:
        std::filesystem::rename(otherAccount, cacheFile());
        break;
      case Loss::kRemoved:
        std::filesystem::remove(cacheFile());
        break;
      case Loss::kFolderRemoved:
        std::filesystem::remove_all(cacheFile().parent_path());
        break;
    }
    EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), c.userId);

    expectNoData(failureOf(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary)));
    expectRefusedAsIncomplete();
    EXPECT_EQ(storedState().cachedUserId, std::nullopt) << "the file at the path keeps a profile";
    restart();
    expectRefusedAsIncomplete();

    run(sdk_->authorizedUser()->refreshUserProfile());
    expectActingAs(c.userId, c.subsidiary);
    run(sdk_->authorizedUser()->logout());
  }
}

// A logout or a sign-in as the operation that finds the cache file replaced: each ends the
// account as it always does, and leaves no mark behind to refuse the account that follows.
TEST_F(AccountConsistency, ALogoutOrASignInThatFindsTheCacheFileReplacedLeavesNoMark) {
  for (bool logout : {true, false}) {
    SCOPED_TRACE(logout ? "logout" : "sign-in");
    signInUniversal();
    const auto otherAccount = copyOfCacheFile();
    run(sdk_->authorizedUser()->logout());
    signInPlain();
    std::filesystem::rename(otherAccount, cacheFile());
    if (logout) {
      run(sdk_->authorizedUser()->logout());
      expectSignedOutAndEmpty();
    }
    signInPlain();
    expectActingAs(kPlainUserId, 0);
    EXPECT_TRUE(storedState().subsidiaries.empty());
    run(sdk_->authorizedUser()->logout());
  }
}

// Another program rewrites the settings file between two checks, each rewrite made as a writer
// of the store makes it (a new file renamed over the old): the next check reads it, whatever
// the check before it read.
TEST_F(AccountConsistency, AccessChecksSeeTheAccountMarksChangedFromOutsideAtTheNextCall) {
  const auto settingsFile = platform::AppContainer::fromHome().settingsFile();
  auto rewrite = [&](const char* key, const nlohmann::json* value) {
    auto document = nlohmann::json::parse(platform::testing::readText(settingsFile));
    if (value != nullptr) {
      document[key] = *value;
    } else {
      document.erase(key);
    }
    const auto written = settingsFile.string() + ".outside";
    platform::testing::writeText(written, document.dump());
    std::filesystem::rename(written, settingsFile);
  };
  const nlohmann::json yes = true;
  auto check = [&] { return sdk_->userAccess()->isFeatureEnabled(FeatureParams::PROPOSALS); };
  auto expectAnswered = [&] { EXPECT_NO_THROW(run(check())); };
  signInPlain();
  expectAnswered();

  rewrite("isAccountIncomplete", &yes);
  auto failure = failureOf(check());
  EXPECT_TRUE(failureAs<SdkException::CacheException::NoDataException>(failure))
      << describe(failure);
  rewrite("isAccountIncomplete", nullptr);
  expectAnswered();

  rewrite("isAuthorized", nullptr);
  failure = failureOf(check());
  EXPECT_TRUE(failureAs<UserFeatureException::AuthorizedUserOnlyException>(failure))
      << describe(failure);
  rewrite("isAuthorized", &yes);
  expectAnswered();
}

}  // namespace
}  // namespace qor::testing
