// The host's token read-out while nobody is signed in: before any sign-in, after a logout, and
// while a sign-in has stored its tokens but not finished. It answers what an empty store reads
// as (an empty token, an authorization of one blank), never a stored token; the host's refresh
// fails as unauthorized and sends nothing. Once signed in, the stored tokens are answered.
#include <gtest/gtest.h>

#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor::testing {
namespace {

using fake::Endpoint;

const QorSdkToken kSignedOutReadOut{"", " "};

class SignedOutToken : public SdkTest {
 protected:
  int refreshRequests() const {
    return service_.requestCount(Endpoint::kJwtRefresh) +
           service_.requestCount(Endpoint::kOauthRefresh);
  }

  void expectSignedOutReadOutAndNoRenewal() {
    EXPECT_FALSE(run(sdk_->unauthorizedUser()->isAuthorized()));
    EXPECT_EQ(run(sdk_->token()->getToken()), kSignedOutReadOut);
    const int refreshes = refreshRequests();
    auto failure = failureOf(sdk_->token()->refreshToken());
    EXPECT_TRUE(failureAs<SdkException::NetworkException::Unauthorized>(failure))
        << describe(failure);
    EXPECT_EQ(refreshRequests(), refreshes) << "a refresh sent while signed out";
  }
};

TEST_F(SignedOutToken, BeforeASignInAndAfterALogout) {
  expectSignedOutReadOutAndNoRenewal();

  signInUniversal();
  const auto signedIn = run(sdk_->token()->getToken());
  EXPECT_FALSE(signedIn.token.empty());
  EXPECT_NE(signedIn.authorization, " ");

  run(sdk_->authorizedUser()->logout());
  expectSignedOutReadOutAndNoRenewal();
}

// The tokens are on disk, the flag not yet set: they are the sign-in's, not the host's, until
// it finishes (a kill from here leaves them to nobody, and a failed load wipes them).
TEST_F(SignedOutToken, WhileASignInHasStoredItsTokens) {
  struct Case {
    const char* name;
    const char* userName;
    const char* password;
    Endpoint heldAt;
  };
  const Case cases[] = {
      {"plain, loading its profile", kPlainUserName, kPlainPassword, Endpoint::kFeatures},
      {"universal, switching to its subsidiary", kUniversalUserName, kUniversalPassword,
       Endpoint::kChildSubscriberToken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_.holdAnswers(c.heldAt);
    const int before = service_.requestCount(c.heldAt);
    auto signingIn = start(sdk_->auth()->authWithUserId(c.userName, c.password));
    ASSERT_TRUE(
        main_.runUntil([&] { return service_.requestCount(c.heldAt) > before; }, kWatchdog));
    const auto state = storedState();
    ASSERT_TRUE(state.tokens) << "no tokens stored yet";
    ASSERT_FALSE(state.isAuthorized);

    expectSignedOutReadOutAndNoRenewal();

    service_.releaseAnswers();
    ASSERT_TRUE(wait(*signingIn));
    signingIn->rethrow();
    const auto stored = storedState().tokens;
    ASSERT_TRUE(stored);
    EXPECT_EQ(run(sdk_->token()->getToken()),
              (QorSdkToken{stored->currentUserRefreshToken,
                           stored->currentUserTokenType + " " + stored->currentUserToken}));
    run(sdk_->authorizedUser()->logout());
  }
}

}  // namespace
}  // namespace qor::testing
