// The secure-store file lost, emptied or damaged while a signed-in SDK runs (a restore, a
// person, another program): the next host call sees it. Nobody is signed in any more, the token
// read-out is the signed-out one, and an operation that needs a token fails as unauthorized or
// signed out, never with a success or an unrelated failure; a new sign-in mends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "integration/sdk/sdk_fixture.h"
#include "platform/temp_dir.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"

namespace qor::testing {
namespace {

using fake::Endpoint;

bool unauthorizedOrSignedOut(const std::exception_ptr& failure) {
  return failureAs<SdkException::NetworkException::Unauthorized>(failure) ||
         failureAs<UserFeatureException::AuthorizedUserOnlyException>(failure);
}

class LostToken : public SdkTest {
 protected:
  std::filesystem::path tokenFile() const {
    return home_.path() / "Library" / "Keychains" / "qorsdk.keychain.json";
  }
};

TEST_F(LostToken, ATokenFileLostEmptiedOrDamagedIsSeenByTheNextCall) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& file)> spoil;
  };
  const Case cases[] = {
      {"deleted", [](const auto& file) { std::filesystem::remove(file); }},
      {"emptied", [](const auto& file) { std::filesystem::resize_file(file, 0); }},
      {"garbage", [](const auto& file) { platform::testing::writeText(file, "\x01 not json {"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signInPlain();
    auto user = sdk_->authorizedUser();
    ASSERT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
    ASSERT_TRUE(std::filesystem::exists(tokenFile()));

    c.spoil(tokenFile());
    service_.clearRequests();

    EXPECT_FALSE(run(sdk_->unauthorizedUser()->isAuthorized()));
    EXPECT_EQ(run(sdk_->token()->getToken()), (QorSdkToken{"", " "})) << "not signed out's";
    const std::exception_ptr failures[] = {
        failureOf(sdk_->token()->refreshToken()),
        failureOf(user->refreshUserProfile()),
        failureOf(sdk_->userAccess()->isFeatureEnabled(FeatureParams::PROPOSALS)),
    };
    for (const auto& failure : failures) {
      EXPECT_TRUE(unauthorizedOrSignedOut(failure)) << describe(failure);
    }
    EXPECT_TRUE(service_.requests().empty()) << "a request without a token";
    const auto state = storedState();
    EXPECT_FALSE(state.tokens) << "a token record appeared";

    // A sign-in over it works as on a fresh install.
    signInPlain();
    EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
    EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
    EXPECT_FALSE(run(sdk_->token()->getToken()).token.empty());
  }
}

}  // namespace
}  // namespace qor::testing
