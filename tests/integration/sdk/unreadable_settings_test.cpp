// The settings file there but unreadable (its modes here; out of file descriptors, or protected
// while the device is locked, elsewhere) under a signed-in user. It is never taken for an empty
// one, in which the user would read as signed out and the next account operation would wipe the
// session: a process answers what it read before, an operation that cannot go on without it
// fails with the store's failure naming the file, nothing is deleted, and once the file can be
// read again the session is whole. A logout alone goes on: the host asks for the credentials to
// go, whatever the file says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "integration/sdk/sdk_fixture.h"
#include "platform/file_modes_enforced.h"
#include "platform/temp_dir.h"
#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/data/core/local/models/auth/access_token_type.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/platform/app_container.h"
#include "qor/platform/atomic_file.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace qor::testing {
namespace {

using platform::testing::FileModesEnforced;
using ::testing::HasSubstr;
using ::testing::Not;

using FailingCall = std::function<std::exception_ptr()>;

// The keys of the token values: their items in the secure store, and the clear-text copies an
// earlier installation kept in the settings.
const char* const kTokenKeysInTheStores[] = {
    "accessToken",       "refreshToken",       "tokenType",      "localTokenType",
    "parentAccessToken", "parentRefreshToken", "parentTokenType"};

class UnreadableSettings : public SdkTest {
 protected:
  std::filesystem::path settingsFile() const {
    return platform::AppContainer{home_.path()}.settingsFile();
  }

  void expectStoreFailure(const std::exception_ptr& failure) {
    const auto text = describe(failure);
    EXPECT_THAT(text, HasSubstr(std::string(FailureMapperImpl::kStoreFailureMessage)));
    EXPECT_THAT(text, HasSubstr(settingsFile().string()));
  }

  FailingCall refreshProfile() {
    return [this] { return failureOf(sdk_->authorizedUser()->refreshUserProfile()); };
  }
  FailingCall switchTo(int32_t subscriber) {
    return [this, subscriber] {
      return failureOf(sdk_->authorizedUser()->setCurrentSubscriber(subscriber));
    };
  }
  FailingCall signIn() {
    return
        [this] { return failureOf(sdk_->auth()->authWithUserId(kPlainUserName, kPlainPassword)); };
  }
};

// A process started on the unreadable file (a restart) has read nothing: it answers nothing
// from it, wipes nothing on a flag it could not read, and sends nothing.
TEST_F(UnreadableSettings, ARestartFailsWithTheStoreFailureAndDeletesNothing) {
  signInUniversal();
  const auto before = storedState();
  sdk_.reset();
  ASSERT_EQ(::chmod(settingsFile().c_str(), 0000), 0);
  {
    FileModesEnforced enforced;
    sdk_ = std::make_unique<SdkUnderTest>(device_, options());
    service_.clearRequests();
    const std::vector<std::pair<const char*, FailingCall>> operations = {
        {"isAuthorized", [this] { return failureOf(sdk_->unauthorizedUser()->isAuthorized()); }},
        {"access check",
         [this] {
           return failureOf(sdk_->userAccess()->isFeatureEnabled(FeatureParams::PROPOSALS));
         }},
        {"getToken", [this] { return failureOf(sdk_->token()->getToken()); }},
        {"refreshToken", [this] { return failureOf(sdk_->token()->refreshToken()); }},
        {"refreshUserProfile", refreshProfile()},
        {"setCurrentSubscriber", switchTo(kSecondSubsidiary)},
        {"sign-in", signIn()},
        {"setupUrls", [this] { return failureOf(sdk_->tools()->setupUrls(serviceUrls())); }},
    };
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(name);
      expectStoreFailure(operation());
    }
    EXPECT_TRUE(service_.requests().empty()) << "sent on settings it could not read";
  }
  ASSERT_EQ(::chmod(settingsFile().c_str(), 0600), 0);
  EXPECT_EQ(storedState(), before);
  EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kFirstChildUserId);
  EXPECT_EQ(run(sdk_->token()->getToken()).token, before.tokens->currentUserRefreshToken);
}

// A running process finds the file replaced by a version it cannot read (by another process, a
// restore): it answers what it read before, fails each operation that would change the settings
// without having read them, and carries out the one that needs no settings change.
TEST_F(UnreadableSettings, ARunningProcessAnswersWhatItReadAndChangesNothingItCannotRead) {
  struct Account {
    const char* name;
    std::function<void()> signIn;
    int32_t userId;
    std::vector<std::pair<const char*, FailingCall>> failing;
  };
  const Account accounts[] = {
      {"plain",
       [this] { signInPlain(); },
       kPlainUserId,
       {{"refreshUserProfile", refreshProfile()}, {"sign-in", signIn()}}},
      {"universal",
       [this] { signInUniversal(); },
       kFirstChildUserId,
       {{"refreshUserProfile", refreshProfile()},
        {"setCurrentSubscriber", switchTo(kSecondSubsidiary)},
        {"sign-in", signIn()}}},
  };
  for (const auto& account : accounts) {
    SCOPED_TRACE(account.name);
    account.signIn();
    const auto before = storedState();
    const std::string contents = platform::testing::readText(settingsFile());
    platform::writeFileAtomically(settingsFile(), contents, 0000, platform::Durability::kProcess);
    {
      FileModesEnforced enforced;
      EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
      EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), account.userId);
      for (const auto& [name, operation] : account.failing) {
        SCOPED_TRACE(name);
        expectStoreFailure(operation());
      }
      EXPECT_EQ(storedState(), before);
      // A renewal changes the secure store only.
      run(sdk_->token()->refreshToken());
    }
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0600), 0);
    EXPECT_EQ(platform::testing::readText(settingsFile()), contents);
    auto after = storedState();
    EXPECT_NE(after.tokens, before.tokens) << "not renewed";
    after.tokens = before.tokens;
    EXPECT_EQ(after, before);
    EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), account.userId);
    run(sdk_->authorizedUser()->logout());
  }
}

// A logout is the host asking for the credentials to go: on a file that cannot be read it
// removes the tokens and the cached account all the same, then fails with the store's failure
// for the signed-in flag it could not clear. Once the file can be read, that flag without tokens
// reads as nobody signed in, to a process started anew, and a sign-in works. So it does where
// the file also holds clear-text copies of the tokens, which an earlier installation kept there
// and the logout could not remove: they never sign the user in again.
TEST_F(UnreadableSettings, ALogoutRemovesTheCredentialsAndReportsTheFlagItCouldNotClear) {
  const platform::AppContainer container{home_.path()};
  struct Case {
    const char* name;
    bool restart;
    bool clearTextCopies;
  };
  const Case cases[] = {
      {"a restart on the file", true, false},
      {"the file replaced under a running process", false, false},
      {"a restart on the file with clear-text copies", true, true},
      {"the file with clear-text copies replaced under a running process", false, true}};
  for (const auto& [name, restart, clearTextCopies] : cases) {
    SCOPED_TRACE(name);
    signInUniversal();
    const auto tokens = storedState().tokens;
    ASSERT_TRUE(tokens);
    if (clearTextCopies) {
      platform::FileSettingsStore settings(settingsFile());
      const std::vector<std::pair<std::string, std::string>> copies = {
          {"accessToken", tokens->currentUserToken},
          {"refreshToken", tokens->currentUserRefreshToken},
          {"tokenType", tokens->currentUserTokenType},
          {"localTokenType", std::string(tokenTypeValue(tokens->localTokenType))},
          {"parentAccessToken", tokens->parentUserToken},
          {"parentRefreshToken", tokens->parentUserRefreshToken},
          {"parentTokenType", tokens->parentUserTokenType}};
      for (const auto& [key, value] : copies) settings.putString(key, value);
      // The process has read them, as one does whose file held them when it started.
      ASSERT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
    }
    if (restart) {
      sdk_.reset();
      ASSERT_EQ(::chmod(settingsFile().c_str(), 0000), 0);
      sdk_ = std::make_unique<SdkUnderTest>(device_, options());
    } else {
      platform::writeFileAtomically(settingsFile(), platform::testing::readText(settingsFile()),
                                    0000, platform::Durability::kProcess);
    }
    {
      FileModesEnforced enforced;
      const auto failure = failureOf(sdk_->authorizedUser()->logout());
      expectStoreFailure(failure);
      for (const auto& secret : {tokens->currentUserToken, tokens->currentUserRefreshToken,
                                 tokens->parentUserToken, tokens->parentUserRefreshToken}) {
        EXPECT_THAT(describe(failure), Not(HasSubstr(secret)));
      }
    }
    // An item whose clear-text copy may be left stays, emptied, to hide it.
    platform::FileSecureStore secure(container.secureStoreFile());
    for (const char* key : kTokenKeysInTheStores) {
      EXPECT_EQ(secure.read(key).value_or(""), "") << key << " left in the secure store";
    }
    EXPECT_THROW(sdk_->userCache().getUserId(), std::exception) << "a profile left behind";
    EXPECT_THROW(sdk_->userCache().getPermissions(), std::exception);
    EXPECT_THROW(sdk_->userCache().getFeatures(), std::exception);
    EXPECT_TRUE(run(sdk_->userCache().subscribeSubsidiaries().first()).empty());

    ASSERT_EQ(::chmod(settingsFile().c_str(), 0600), 0);
    ASSERT_TRUE(platform::FileSettingsStore(settingsFile()).getBool("isAuthorized", false))
        << "the flag this is about was cleared";
    sdk_.reset();
    sdk_ = std::make_unique<SdkUnderTest>(device_, options());
    EXPECT_EQ(run(sdk_->token()->getToken()), (QorSdkToken{"", " "}));
    EXPECT_TRUE(failureAs<UserFeatureException::AuthorizedUserOnlyException>(
        failureOf(sdk_->authorizedUser()->getUserId())));
    expectSignedOutAndEmpty();

    signInPlain();
    EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kPlainUserId);
    run(sdk_->authorizedUser()->logout());
    platform::FileSettingsStore settings(settingsFile());
    for (const char* key : kTokenKeysInTheStores) {
      EXPECT_FALSE(secure.read(key)) << key << " left in the secure store";
      EXPECT_FALSE(settings.contains(key)) << key << " left in the settings";
    }
  }
}

// A logout whose check of the cache file finds it gone, where marking the account lost needs the
// settings it cannot read: the credentials go all the same, and the failure is reported after.
TEST_F(UnreadableSettings, ALogoutThatAlsoFindsTheCacheFileGoneRemovesTheCredentials) {
  signInUniversal();
  std::filesystem::remove(platform::AppContainer{home_.path()}.databasesDir() / "qorsdk.db");
  platform::writeFileAtomically(settingsFile(), platform::testing::readText(settingsFile()), 0000,
                                platform::Durability::kProcess);
  {
    FileModesEnforced enforced;
    expectStoreFailure(failureOf(sdk_->authorizedUser()->logout()));
  }
  platform::FileSecureStore secure(platform::AppContainer{home_.path()}.secureStoreFile());
  EXPECT_FALSE(secure.read("accessToken"));
  EXPECT_FALSE(secure.read("refreshToken"));

  ASSERT_EQ(::chmod(settingsFile().c_str(), 0600), 0);
  sdk_.reset();
  sdk_ = std::make_unique<SdkUnderTest>(device_, options());
  EXPECT_EQ(run(sdk_->token()->getToken()), (QorSdkToken{"", " "}));
  signInPlain();
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kPlainUserId);
}

}  // namespace
}  // namespace qor::testing
