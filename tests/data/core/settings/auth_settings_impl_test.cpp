#include "qor/data/core/settings/auth_settings_impl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_modes_enforced.h"
#include "platform/temp_dir.h"
#include "qor/platform/atomic_file.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/in_memory_secure_store.h"
#include "qor/platform/in_memory_settings_store.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {
namespace {

const char* const kTokenKeys[] = {"accessToken",       "tokenType",          "refreshToken",
                                  "parentAccessToken", "parentRefreshToken", "parentTokenType",
                                  "localTokenType"};

const AccessTokenLocal kBearer{"acc-1", "Bearer", "ref-1", AccessTokenType::BEARER, "", "", ""};
const AccessTokenLocal kJwt{"jwt-1", "JWT", "jref-1", AccessTokenType::JWT, "", "", ""};
const AccessTokenLocal kChild{
    "child-1",  "ChildType", "cref-1",    AccessTokenType::JWT_CHILD_SUBSCRIBER,
    "parent-1", "pref-1",    "ParentType"};

// The clear-text copies an earlier installation kept of `r`, under the secure store's keys.
void putLegacyCopies(platform::SettingsStore& settings, const AccessTokenLocal& r) {
  settings.putString("accessToken", r.currentUserToken);
  settings.putString("refreshToken", r.currentUserRefreshToken);
  settings.putString("tokenType", r.currentUserTokenType);
  settings.putString("localTokenType", std::string(tokenTypeValue(r.localTokenType)));
  settings.putString("parentAccessToken", r.parentUserToken);
  settings.putString("parentRefreshToken", r.parentUserRefreshToken);
  settings.putString("parentTokenType", r.parentUserTokenType);
}

bool anyLegacyTokenIn(const platform::SettingsStore& settings) {
  for (const char* key : kTokenKeys) {
    if (settings.contains(key)) return true;
  }
  return false;
}

class AuthSettingsTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::InMemorySettingsStore> settings_ =
      std::make_shared<platform::InMemorySettingsStore>();
  std::shared_ptr<platform::InMemorySecureStore> secure_ =
      std::make_shared<platform::InMemorySecureStore>();
  AuthSettingsImpl store_{settings_, secure_};

  void putLegacy(const AccessTokenLocal& r) { putLegacyCopies(*settings_, r); }
  bool anyLegacyToken() const { return anyLegacyTokenIn(*settings_); }
};

void expectNotImplemented(AuthSettings& store) {
  try {
    store.accessToken();
    ADD_FAILURE() << "read a record without a token kind";
  } catch (const NotImplementedFailure& failure) {
    EXPECT_EQ(failure.message(), "An operation is not implemented.");
  }
}

TEST_F(AuthSettingsTest, NothingStoredReadsDefaults) {
  EXPECT_FALSE(store_.isAuthorized());
  EXPECT_EQ(store_.token(), "");
  EXPECT_EQ(store_.refreshToken(), "");
  EXPECT_EQ(store_.currentSubscriberId(), "");
  EXPECT_EQ(store_.authorization(), " ");
  EXPECT_EQ(store_.parentAuthorization(), " ");
  expectNotImplemented(store_);
}

TEST_F(AuthSettingsTest, RecordRoundTripsForEachKind) {
  for (const auto& record : {kBearer, kJwt, kChild}) {
    SCOPED_TRACE(enumName(record.localTokenType));
    store_.updateAccessToken(record);
    EXPECT_EQ(store_.accessToken(), record);
    EXPECT_EQ(store_.token(), record.currentUserToken);
    EXPECT_EQ(store_.refreshToken(), record.currentUserRefreshToken);
    EXPECT_EQ(store_.authorization(), record.currentUserTokenType + " " + record.currentUserToken);
    EXPECT_EQ(store_.parentAuthorization(),
              record.parentUserTokenType + " " + record.parentUserToken);
    EXPECT_EQ(secure_->snapshot().at("localTokenType"), tokenTypeValue(record.localTokenType));
    EXPECT_FALSE(anyLegacyToken()) << "no token in the settings store";
  }
  // Empty parent values are stored as items, not left out.
  store_.updateAccessToken(kBearer);
  EXPECT_EQ(secure_->snapshot().size(), 7u);
  EXPECT_EQ(secure_->snapshot().at("parentAccessToken"), "");
}

TEST_F(AuthSettingsTest, TokenKindIsMatchedIgnoringCaseOnly) {
  store_.updateAccessToken(kJwt);
  secure_->write("localTokenType", "JWT");
  EXPECT_EQ(store_.accessToken().localTokenType, AccessTokenType::JWT);
  secure_->write("localTokenType", "Jwt-Child-Subscriber");
  EXPECT_EQ(store_.accessToken().localTokenType, AccessTokenType::JWT_CHILD_SUBSCRIBER);
  secure_->write("localTokenType", "jw");
  expectNotImplemented(store_);
}

TEST_F(AuthSettingsTest, ClearKeepsTheSubscriberIdAndRemovesTokensEverywhere) {
  store_.setCurrentSubscriberId("77");
  store_.updateAccessToken(kChild);
  store_.setIsAuthorized(true);
  settings_->putString("parentTokenType", "left by an old installation");
  EXPECT_TRUE(store_.isAuthorized());

  store_.clear();
  EXPECT_FALSE(store_.isAuthorized());
  EXPECT_EQ(store_.currentSubscriberId(), "77");
  EXPECT_TRUE(secure_->snapshot().empty());
  EXPECT_FALSE(anyLegacyToken());
  EXPECT_EQ(store_.authorization(), " ");
  expectNotImplemented(store_);
}

// Files written before the mark existed read as consistent; a consistent account stores no key.
TEST_F(AuthSettingsTest, TheIncompleteMarkIsAbsentUnlessSetAndGoesWithClear) {
  EXPECT_FALSE(store_.isAccountIncomplete());
  store_.setAccountIncomplete(true);
  EXPECT_TRUE(store_.isAccountIncomplete());
  store_.setAccountIncomplete(false);
  EXPECT_FALSE(store_.isAccountIncomplete());
  EXPECT_FALSE(settings_->contains(AuthSettingsImpl::kAccountIncomplete));

  store_.updateAccessToken(kChild);
  store_.setIsAuthorized(true);
  store_.setAccountIncomplete(true);
  store_.clear();
  EXPECT_FALSE(store_.isAccountIncomplete());
  EXPECT_FALSE(settings_->contains(AuthSettingsImpl::kAccountIncomplete));
}

// Values an earlier installation kept in clear text are read, and moved into the secure store.
TEST_F(AuthSettingsTest, LegacyValuesAreReadAndMovedIntoTheSecureStore) {
  putLegacy(kChild);
  EXPECT_EQ(store_.accessToken(), kChild);
  EXPECT_FALSE(anyLegacyToken());
  EXPECT_EQ(secure_->snapshot().at("parentRefreshToken"), "pref-1");

  // A failed move still answers, and keeps the clear-text copy until a move succeeds.
  settings_->putString("refreshToken", "old-refresh");
  secure_->remove("refreshToken");
  secure_->failNextWrites(1);
  EXPECT_EQ(store_.refreshToken(), "old-refresh");
  EXPECT_TRUE(settings_->contains("refreshToken"));
  EXPECT_EQ(store_.refreshToken(), "old-refresh");
  EXPECT_FALSE(settings_->contains("refreshToken"));
  EXPECT_EQ(secure_->snapshot().at("refreshToken"), "old-refresh");

  // A secure item, even an empty one, wins over a clear-text copy.
  secure_->write("tokenType", "");
  settings_->putString("tokenType", "stale");
  EXPECT_EQ(store_.authorization(), " child-1");
}

TEST_F(AuthSettingsTest, FailedUpdateKeepsTheOldRecordAndLegacyEntries) {
  store_.updateAccessToken(kJwt);
  secure_->failNextWrites(1);
  EXPECT_THROW(store_.updateAccessToken(kChild), platform::SecureStoreException);
  EXPECT_EQ(store_.accessToken(), kJwt) << "none of the seven values changed";

  // Values still only in the settings store stay there when the batch fails.
  auto settings = std::make_shared<platform::InMemorySettingsStore>();
  auto secure = std::make_shared<platform::InMemorySecureStore>();
  AuthSettingsImpl legacyStore(settings, secure);
  settings->putString("accessToken", "legacy-acc");
  secure->failNextWrites(1);
  EXPECT_THROW(legacyStore.updateAccessToken(kBearer), platform::SecureStoreException);
  EXPECT_EQ(settings->getString("accessToken", ""), "legacy-acc");
  EXPECT_TRUE(secure->snapshot().empty());

  legacyStore.updateAccessToken(kBearer);
  EXPECT_FALSE(settings->contains("accessToken"));
  EXPECT_EQ(legacyStore.accessToken(), kBearer);
}

// A settings store whose removals fail, as when its file cannot be rewritten.
class RemovalRefusingSettings : public platform::InMemorySettingsStore {
 public:
  void remove(const std::string& key) override {
    if (refuse) throw platform::SettingsStoreException("cannot remove " + key);
    InMemorySettingsStore::remove(key);
  }
  bool refuse = false;
};

// Once the secure store holds a value, a clear-text copy that cannot be removed is only stale:
// reads and writes still succeed, and the copy goes at the next change that can remove it.
TEST(AuthSettingsStuckLegacyTest, ReadsAndWritesSucceedAndTheCopyGoesLater) {
  auto settings = std::make_shared<RemovalRefusingSettings>();
  auto secure = std::make_shared<platform::InMemorySecureStore>();
  AuthSettingsImpl store(settings, secure);
  settings->putString("refreshToken", "legacy-ref");
  settings->putString("accessToken", "legacy-acc");
  settings->refuse = true;

  EXPECT_EQ(store.refreshToken(), "legacy-ref");
  EXPECT_EQ(secure->snapshot().at("refreshToken"), "legacy-ref");
  store.updateAccessToken(kBearer);
  EXPECT_EQ(store.accessToken(), kBearer);
  EXPECT_TRUE(settings->contains("accessToken"));

  settings->refuse = false;
  store.updateAccessToken(kJwt);
  EXPECT_FALSE(settings->contains("accessToken"));
  EXPECT_FALSE(settings->contains("refreshToken"));
  EXPECT_EQ(store.accessToken(), kJwt);
}

// The wipe after a failed load removes the tokens even when the settings file cannot be
// written, and still clears the flag when the secure store fails: every step is tried, then the
// first failure reported.
TEST(AuthSettingsClearTest, EveryStepIsTriedAndTheFirstFailureReported) {
  {
    auto settings = std::make_shared<RemovalRefusingSettings>();
    auto secure = std::make_shared<platform::InMemorySecureStore>();
    AuthSettingsImpl store(settings, secure);
    store.updateAccessToken(kChild);
    store.setIsAuthorized(true);
    settings->refuse = true;
    EXPECT_THROW(store.clear(), platform::SettingsStoreException);
    EXPECT_TRUE(secure->snapshot().empty()) << "tokens left after a failed logout";
  }
  {
    auto settings = std::make_shared<platform::InMemorySettingsStore>();
    auto secure = std::make_shared<platform::InMemorySecureStore>();
    AuthSettingsImpl store(settings, secure);
    store.updateAccessToken(kBearer);
    store.setIsAuthorized(true);
    settings->putString("refreshToken", "clear-text copy of an old installation");
    secure->failNextWrites(1);
    EXPECT_THROW(store.clear(), platform::SecureStoreException);
    EXPECT_FALSE(store.isAuthorized());
    EXPECT_FALSE(settings->contains("refreshToken"));
  }
}

// A user signed in to a child subscriber, before the clear.
class SignedInClearTest : public AuthSettingsTest {
 protected:
  void SetUp() override {
    store_.updateAccessToken(kChild);
    store_.setIsAuthorized(true);
  }
};

// Settings that cannot be read say nothing of who is signed in (maybe a user another process
// just signed in): the wipe stops before the tokens, which stay for when they can be read.
TEST_F(SignedInClearTest, SettingsThatCannotBeReadStopItBeforeTheTokens) {
  settings_->setUnreadable(true);
  EXPECT_THROW(store_.clear(), platform::SettingsUnreadableException);
  settings_->setUnreadable(false);
  EXPECT_EQ(store_.accessToken(), kChild);
  EXPECT_TRUE(store_.isAuthorized());
}

// The host's logout asks for the credentials to go, whatever the settings can say: the tokens
// (a clear-text copy that cannot be removed aside) go, then the settings' failure is reported.
// The flag it could not clear reads as signed out, without tokens.
TEST_F(SignedInClearTest, ALogoutRemovesTheTokensFromSettingsThatCannotBeRead) {
  store_.setAccountIncomplete(true);
  settings_->putString("refreshToken", "clear-text copy of an old installation");
  settings_->setUnreadable(true);
  try {
    store_.clearForLogout();
    ADD_FAILURE() << "the settings' failure was not reported";
  } catch (const platform::SettingsUnreadableException& e) {
    EXPECT_EQ(std::string(e.what()).find("clear-text copy"), std::string::npos);
  }
  // The copy's item stays, emptied, to hide it.
  for (const auto& [key, value] : secure_->snapshot()) EXPECT_EQ(value, "") << key << " left";
  settings_->setUnreadable(false);
  EXPECT_TRUE(settings_->getBool(AuthSettingsImpl::kIsAuthorized, false));
  EXPECT_FALSE(store_.isAuthorized());
  store_.clearForLogout();
  EXPECT_FALSE(settings_->contains(AuthSettingsImpl::kIsAuthorized));
  EXPECT_FALSE(store_.isAccountIncomplete());
  EXPECT_FALSE(anyLegacyToken());
  EXPECT_TRUE(secure_->snapshot().empty());
}

// Tokens that cannot be removed end a logout there: still signed in, the mark kept, nothing else
// gone, so the host can try again. A clear-text copy beside a token (left by an earlier
// installation) changes none of that: the item it would have hidden stays whole, not removed by a
// second change as if the first had emptied it.
TEST_F(SignedInClearTest, ALogoutWhoseTokensStayRemovesNothingElse) {
  for (const char* copied : {"", "refreshToken"}) {
    SCOPED_TRACE(*copied == '\0' ? "no clear-text copy" : "a clear-text copy of one token");
    store_.updateAccessToken(kChild);
    store_.setIsAuthorized(true);
    store_.setAccountIncomplete(true);
    if (*copied != '\0') settings_->putString(copied, kChild.currentUserRefreshToken);
    secure_->failNextWrites(1);
    EXPECT_THROW(store_.clearForLogout(), platform::SecureStoreException);
    EXPECT_TRUE(store_.isAuthorized());
    EXPECT_TRUE(store_.isAccountIncomplete());
    EXPECT_EQ(store_.accessToken(), kChild);
    EXPECT_EQ(store_.refreshToken(), kChild.currentUserRefreshToken);

    store_.clearForLogout();
    EXPECT_FALSE(store_.isAuthorized());
    EXPECT_FALSE(store_.isAccountIncomplete());
    EXPECT_TRUE(secure_->snapshot().empty());
    EXPECT_FALSE(anyLegacyToken());
  }
}

// A secure store that notes, at each removal of the access token, what the settings store held
// then: whether the signed-in flag was still set, and whether a clear-text copy of the token was.
class RemovalWatchingSecureStore : public platform::InMemorySecureStore {
 public:
  explicit RemovalWatchingSecureStore(std::shared_ptr<platform::SettingsStore> settings)
      : settings_(std::move(settings)) {}
  void remove(const std::string& key) override {
    note(key);
    InMemorySecureStore::remove(key);
  }
  void writeBatch(const std::vector<platform::SecureStoreChange>& changes) override {
    for (const auto& change : changes) {
      if (!change.value) note(change.key);
    }
    InMemorySecureStore::writeBatch(changes);
  }
  // The flag set, a copy left.
  std::vector<std::pair<bool, bool>> seenAtRemoval;

 private:
  void note(const std::string& key) {
    if (key != "accessToken") return;
    seenAtRemoval.emplace_back(settings_->getBool("isAuthorized", false),
                               settings_->contains("accessToken"));
  }
  std::shared_ptr<platform::SettingsStore> settings_;
};

// The tokens go first, each clear's first change getting the longest wait for a store's lock;
// a process killed before the flag goes too comes back signed out all the same: the flag alone,
// without an access token, is nobody signed in. Yet a token's item goes only after its clear-text
// copy: a kill never leaves the copy alone, to be read (and moved back) as the session's token.
TEST(AuthSettingsClearTest, TheTokensGoBeforeTheSignedInFlagAndAfterTheirClearTextCopies) {
  const std::pair<const char*, void (AuthSettings::*)()> clears[] = {
      {"clear", &AuthSettings::clear}, {"clearForLogout", &AuthSettings::clearForLogout}};
  for (const auto& [name, clear] : clears) {
    for (const bool copies : {false, true}) {
      SCOPED_TRACE(::testing::Message() << name << (copies ? ", clear-text copies" : ""));
      auto settings = std::make_shared<platform::InMemorySettingsStore>();
      auto secure = std::make_shared<RemovalWatchingSecureStore>(settings);
      AuthSettingsImpl store(settings, secure);
      store.updateAccessToken(kJwt);
      store.setIsAuthorized(true);
      if (copies) putLegacyCopies(*settings, kJwt);
      ASSERT_TRUE(store.isAuthorized());
      (store.*clear)();
      const std::vector<std::pair<bool, bool>> flagSetNoCopy = {{true, false}};
      EXPECT_EQ(secure->seenAtRemoval, flagSetNoCopy) << "(flag set, copy left) at the removal";
      EXPECT_TRUE(secure->snapshot().empty());
      EXPECT_FALSE(anyLegacyTokenIn(*settings));
      EXPECT_FALSE(store.isAuthorized());

      // Killed in between: the flag, no tokens, read by the next process.
      settings->putBool(AuthSettingsImpl::kIsAuthorized, true);
      EXPECT_FALSE(AuthSettingsImpl(settings, secure).isAuthorized());
    }
  }
}

// Clear-text copies beside the session that a logout cannot remove, with the signed-in flag:
// settings that cannot be read (by a process started on them, or a running one whose file was
// replaced) or rewritten (a full disk). Once the settings work again, the user reads as signed
// out to the process that logged out and to one started anew: no copy brings the session back.
// A later logout removes the copies and what hid them.
TEST(AuthSettingsOnFileTest, ClearTextCopiesALogoutCannotRemoveBringNoSessionBack) {
  enum class Fault { kRestartOnUnreadable, kReplacedUnreadable, kDiskFull };
  const std::pair<const char*, Fault> faults[] = {
      {"a process started on an unreadable file", Fault::kRestartOnUnreadable},
      {"the file replaced unreadable under the process", Fault::kReplacedUnreadable},
      {"a full disk", Fault::kDiskFull}};
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    platform::testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    auto diskFull = std::make_shared<bool>(false);
    platform::WriteFn write = [diskFull](int fd, const void* data, std::size_t size) -> ssize_t {
      if (*diskFull) {
        errno = ENOSPC;
        return -1;
      }
      return ::write(fd, data, size);
    };
    auto running = std::make_shared<platform::FileSettingsStore>(file, write);
    auto secure = std::make_shared<platform::InMemorySecureStore>();
    AuthSettingsImpl signedIn(running, secure);
    signedIn.updateAccessToken(kChild);
    signedIn.setIsAuthorized(true);
    putLegacyCopies(*running, kChild);

    std::shared_ptr<platform::SettingsStore> atLogout = running;
    if (fault == Fault::kRestartOnUnreadable) {
      ASSERT_EQ(::chmod(file.c_str(), 0000), 0);
      atLogout = std::make_shared<platform::FileSettingsStore>(file);
    } else if (fault == Fault::kReplacedUnreadable) {
      platform::writeFileAtomically(file, platform::testing::readText(file), 0000,
                                    platform::Durability::kProcess);
    } else {
      *diskFull = true;
    }
    AuthSettingsImpl loggingOut(atLogout, secure);
    {
      platform::testing::FileModesEnforced enforced;
      EXPECT_THROW(loggingOut.clearForLogout(), platform::SettingsStoreException);
    }
    for (const auto& [key, value] : secure->snapshot()) EXPECT_EQ(value, "") << key << " left";
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    *diskFull = false;

    auto readable = std::make_shared<platform::FileSettingsStore>(file);
    ASSERT_TRUE(readable->getBool(AuthSettingsImpl::kIsAuthorized, false)) << "flag cleared";
    ASSERT_TRUE(anyLegacyTokenIn(*readable)) << "copies removed";
    AuthSettingsImpl restarted(readable, secure);
    EXPECT_FALSE(restarted.isAuthorized());
    EXPECT_EQ(restarted.token(), "");
    EXPECT_EQ(restarted.refreshToken(), "");
    EXPECT_FALSE(loggingOut.isAuthorized());

    restarted.clearForLogout();
    EXPECT_TRUE(secure->snapshot().empty());
    EXPECT_FALSE(anyLegacyTokenIn(*readable));
  }
}

// The end of a sign-in: the signed-in flag set and the account's mark removed. On a settings file
// whose disk fills after any number of writes, the next process finds both done or neither,
// never a signed-in account still marked (every read refused until a reload).
TEST(AuthSettingsOnFileTest, SignedInAndCompleteReachTheFileTogether) {
  for (int writesLeft : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << writesLeft << " writes before the disk is full");
    platform::testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    auto left = std::make_shared<int>(-1);  // no limit while negative
    platform::WriteFn write = [left](int fd, const void* data, std::size_t size) -> ssize_t {
      if (*left == 0) {
        errno = ENOSPC;
        return -1;
      }
      if (*left > 0) --*left;
      return ::write(fd, data, size);
    };
    auto secure = std::make_shared<platform::InMemorySecureStore>();
    AuthSettingsImpl store(std::make_shared<platform::FileSettingsStore>(file, write), secure);
    store.updateAccessToken(kChild);
    store.setAccountIncomplete(true);

    *left = writesLeft;
    bool failed = false;
    try {
      store.setAuthorizedAndComplete();
    } catch (const platform::SettingsStoreException&) {
      failed = true;
    }
    AuthSettingsImpl next(std::make_shared<platform::FileSettingsStore>(file), secure);
    EXPECT_EQ(next.isAuthorized(), !failed) << "the flag set by a change that failed";
    EXPECT_EQ(next.isAccountIncomplete(), failed);
  }
}

}  // namespace
}  // namespace qor
