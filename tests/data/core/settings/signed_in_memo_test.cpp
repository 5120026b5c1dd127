// The signed-in check reads the access token once behind the flag, and again only when the
// secure store changed since: access checks ask it on every call, and a token file lost,
// emptied or damaged while the SDK runs must end the signed-in answer at the next ask.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/temp_dir.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/stored_tokens.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/in_memory_secure_store.h"
#include "qor/platform/in_memory_settings_store.h"

namespace qor {
namespace {

const AccessTokenLocal kSignedIn{"acc-1", "Bearer", "ref-1", AccessTokenType::BEARER, "", "", ""};

TEST(SignedInMemoTest, ReadsTheTokenOnceBehindTheFlagUntilALogout) {
  auto settings = std::make_shared<platform::InMemorySettingsStore>();
  auto secure = std::make_shared<platform::InMemorySecureStore>();
  AuthSettingsImpl store(settings, secure);
  store.updateAccessToken(kSignedIn);

  const int before = secure->reads();
  EXPECT_FALSE(store.isAuthorized());
  EXPECT_EQ(secure->reads(), before) << "no flag, no token read";

  store.setIsAuthorized(true);
  for (int n = 0; n < 100; ++n) ASSERT_TRUE(store.isAuthorized());
  EXPECT_EQ(secure->reads(), before + 1);

  // A logout forgets what was seen: the next sign-in's tokens are read once again.
  store.clear();
  EXPECT_FALSE(store.isAuthorized());
  store.updateAccessToken(kSignedIn);
  store.setIsAuthorized(true);
  const int afterLogout = secure->reads();
  for (int n = 0; n < 100; ++n) ASSERT_TRUE(store.isAuthorized());
  EXPECT_EQ(secure->reads(), afterLogout + 1);
}

TEST(SignedInMemoTest, AChangeOfTheSecureStoreIsSeenByTheNextAsk) {
  auto settings = std::make_shared<platform::InMemorySettingsStore>();
  auto secure = std::make_shared<platform::InMemorySecureStore>();
  AuthSettingsImpl store(settings, secure);
  store.updateAccessToken(kSignedIn);
  store.setIsAuthorized(true);
  ASSERT_TRUE(store.isAuthorized());

  secure->replaceFromOutside({{"accessToken", ""}, {"localTokenType", "bearer"}});
  EXPECT_FALSE(store.isAuthorized());
  secure->replaceFromOutside({{"accessToken", "acc-2"}, {"localTokenType", "bearer"}});
  EXPECT_TRUE(store.isAuthorized());
}

// The real stores: the token file changed under a signed-in process by someone else.
TEST(SignedInMemoTest, ATokenFileLostEmptiedOrDamagedEndsTheSignedInAnswer) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& file)> spoil;
  };
  const Case cases[] = {
      {"deleted", [](const auto& file) { std::filesystem::remove(file); }},
      {"emptied", [](const auto& file) { std::filesystem::resize_file(file, 0); }},
      {"garbage", [](const auto& file) { platform::testing::writeText(file, "\x01 not json {"); }},
      {"token removed by another writer",
       [](const auto& file) {
         platform::FileSecureStore(file).remove(AuthSettingsImpl::kAccessToken);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::TempDir dir;
    const auto tokenFile = dir.path() / "Keychains" / "tokens.json";
    auto settings = std::make_shared<platform::FileSettingsStore>(dir.path() / "Preferences.json");
    AuthSettingsImpl store(settings, std::make_shared<platform::FileSecureStore>(tokenFile));
    store.updateAccessToken(kSignedIn);
    store.setIsAuthorized(true);
    ASSERT_TRUE(store.isAuthorized());
    ASSERT_TRUE(store.isAuthorized());

    c.spoil(tokenFile);
    EXPECT_FALSE(store.isAuthorized());
    EXPECT_EQ(store.token(), "");
    EXPECT_THROW(requireAccessToken(store), CoreException::Network::Unauthorized);
    EXPECT_THROW(requireStoredTokens(store), CoreException::Network::Unauthorized);

    // Signing in again mends it.
    store.updateAccessToken(kSignedIn);
    EXPECT_TRUE(store.isAuthorized());
    EXPECT_EQ(requireStoredTokens(store), kSignedIn);
  }
}

}  // namespace
}  // namespace qor
