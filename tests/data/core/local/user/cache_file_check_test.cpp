// The cache database file changed under a signed-in process (another account's file put in its
// place, the file removed or truncated): the check before an account operation marks the account
// and empties the file now at the path, so neither this user's lost rows nor another account's
// are answered; a step that fails is taken up again by the next check.
#include "qor/data/core/local/user/cache_file_check.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "data/core/local/user/user_cache_fixture.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/platform/in_memory_secure_store.h"
#include "runtime/runtime_test_support.h"

namespace qor::testing {
namespace {

// Settings whose writes fail on demand, as a full disk or a read-only home makes them.
class WriteRefusingSettings final : public platform::InMemorySettingsStore {
 public:
  void putBool(const std::string& key, bool value) override {
    if (refuse) throw platform::SettingsStoreException("cannot write " + key);
    InMemorySettingsStore::putBool(key, value);
  }
  bool refuse = false;
};

struct FileChange {
  const char* name;
  // Changes the file at `path`; `otherAccount` is a whole cache file of user 9.
  std::function<void(const std::filesystem::path& path, const std::filesystem::path& otherAccount)>
      apply;
};

void PrintTo(const FileChange& change, std::ostream* os) { *os << change.name; }

class CacheFileCheckTest : public UserCacheTest {
 protected:
  void SetUp() override {
    UserCacheTest::SetUp();
    settings_ = refusing_;
    // Another account's cache, copied whole (a backup of it, say), then this user's.
    saveAccountOf(9);
    SQLite::Database(databaseFile().string(), SQLite::OPEN_READWRITE)
        .exec("VACUUM INTO '" + otherAccountFile().string() + "'");
    saveAccountOf(5);
    check_ = std::make_unique<CacheFileCheck>(
        database_, authSettings_, std::shared_ptr<UserLocalDataSource>(database_, &source()));
  }

  void saveAccountOf(int32_t id) {
    cache().saveUser(sampleUser(id));
    cache().saveAccount({.accountId = id, .isUniversal = false});
  }
  std::filesystem::path otherAccountFile() const { return root_ / "other.db"; }

  void runCheck() { runtime::testing::runOn(queue_, check_->run()); }

  // The account the next read answers, none when nothing is cached.
  std::optional<int32_t> cachedAccount() {
    auto account = cache().findAccount();
    return account ? std::optional<int32_t>(account->accountId) : std::nullopt;
  }

  runtime::MainQueue queue_;
  std::shared_ptr<WriteRefusingSettings> refusing_ = std::make_shared<WriteRefusingSettings>();
  std::shared_ptr<AuthSettingsImpl> authSettings_ = std::make_shared<AuthSettingsImpl>(
      refusing_, std::make_shared<platform::InMemorySecureStore>());
  std::unique_ptr<CacheFileCheck> check_;
};

const FileChange kReplaced{
    "ReplacedByAnotherAccountsFile",
    [](const auto& path, const auto& other) { std::filesystem::rename(other, path); }};

class CacheFileChanges : public CacheFileCheckTest,
                         public ::testing::WithParamInterface<FileChange> {};

TEST_P(CacheFileChanges, MarkTheAccountAndEmptyTheFileAtThePath) {
  GetParam().apply(databaseFile(), otherAccountFile());
  runCheck();

  EXPECT_TRUE(authSettings_->isAccountIncomplete());
  EXPECT_EQ(cachedAccount(), std::nullopt);
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
  // Once handled, the file at the path is the connection's: nothing more to do.
  authSettings_->setAccountIncomplete(false);
  runCheck();
  EXPECT_FALSE(authSettings_->isAccountIncomplete());
}

INSTANTIATE_TEST_SUITE_P(LostCache, CacheFileChanges,
                         ::testing::Values(kReplaced,
                                           FileChange{"Removed",
                                                      [](const auto& path, const auto&) {
                                                        std::filesystem::remove(path);
                                                      }},
                                           FileChange{"Truncated",
                                                      [](const auto& path, const auto&) {
                                                        std::filesystem::resize_file(path, 0);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheFileCheckTest, AnUnchangedFileIsLeftAsItIs) {
  runCheck();
  EXPECT_FALSE(authSettings_->isAccountIncomplete());
  EXPECT_EQ(cachedAccount(), 5);
}

// The mark cannot be written: nothing else is done, so this user's rows stay the answer (from
// the file the connection opened) instead of the other account's, and the next check does it all.
TEST_F(CacheFileCheckTest, AMarkThatCannotBeWrittenLeavesTheOpenFileAndIsTriedAgain) {
  kReplaced.apply(databaseFile(), otherAccountFile());
  refusing_->refuse = true;
  EXPECT_THROW(runCheck(), platform::SettingsStoreException);
  EXPECT_EQ(cachedAccount(), 5);

  refusing_->refuse = false;
  runCheck();
  EXPECT_TRUE(authSettings_->isAccountIncomplete());
  EXPECT_EQ(cachedAccount(), std::nullopt);
}

// The emptying fails after the connection moved to the file at the path, which then looks
// unchanged: the next check still empties it.
TEST_F(CacheFileCheckTest, AnEmptyingThatFailsIsTriedAgainByTheNextCheck) {
  kReplaced.apply(databaseFile(), otherAccountFile());
  accounts_->failDelete = true;
  EXPECT_THROW(runCheck(), InjectedDbFailure);
  EXPECT_TRUE(authSettings_->isAccountIncomplete());
  EXPECT_EQ(cachedAccount(), 9);

  accounts_->failDelete = false;
  runCheck();
  EXPECT_EQ(cachedAccount(), std::nullopt);
}

}  // namespace
}  // namespace qor::testing
