// A secure store that cannot take a change (its folder not writable here; a full disk, a locked
// device elsewhere) while the tokens must be renewed. The service spends a refresh token it is
// sent, so a renewal whose new pair could not be stored would leave a dead refresh token behind
// and end the session at the next expiry: no refresh is sent, and the stored tokens still work
// once the store can be written again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "integration/sdk/sdk_fixture.h"
#include "platform/file_modes_enforced.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/platform/app_container.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using ::testing::HasSubstr;

class UnwritableSecureStore : public SdkTest {
 protected:
  std::filesystem::path keychains() const {
    return platform::AppContainer{home_.path()}.keychainsDir();
  }
  // Made unwritable once a renewal has taken the refresh lock before (its lock file made), so
  // what refuses is the store's own check, not the lock.
  void makeKeychainsUnwritable() {
    std::ofstream(keychains() / TokenRefreshLock::kLockFileName).flush();
    ASSERT_EQ(::chmod(keychains().c_str(), 0500), 0);
  }
  int refreshesSent() const {
    return service_.requestCount(Endpoint::kJwtRefresh) +
           service_.requestCount(Endpoint::kOauthRefresh);
  }
};

TEST_F(UnwritableSecureStore, TheHostsRefreshSendsNothingAndTheTokensStayUsable) {
  signInPlain();
  const auto before = storedState();
  service_.clearRequests();
  {
    platform::testing::FileModesEnforced enforced;
    makeKeychainsUnwritable();
    const auto failure = describe(failureOf(sdk_->token()->refreshToken()));
    EXPECT_THAT(failure, HasSubstr(std::string(FailureMapperImpl::kStoreFailureMessage)));
    EXPECT_THAT(failure, HasSubstr(keychains().string()));
    EXPECT_EQ(refreshesSent(), 0);
    EXPECT_EQ(storedState(), before);
    ASSERT_EQ(::chmod(keychains().c_str(), 0700), 0);
  }
  const auto renewed = run(sdk_->token()->refreshToken());
  EXPECT_EQ(refreshesSent(), 1);
  EXPECT_NE(renewed.token, before.tokens->currentUserRefreshToken);
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kPlainUserId);
}

// The refresh step alike: a request the service rejects as expired (here the child token request
// of a subscriber switch) fails as unauthorized without a refresh, and changes nothing.
TEST_F(UnwritableSecureStore, ARejectedRequestSendsNoRefreshAndTheSwitchWorksLater) {
  signInUniversal();
  const auto before = storedState();
  service_.expireAccessTokens();
  service_.clearRequests();
  {
    platform::testing::FileModesEnforced enforced;
    makeKeychainsUnwritable();
    const auto failure = failureOf(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
    EXPECT_TRUE(failureAs<SdkException::NetworkException::Unauthorized>(failure))
        << describe(failure);
    EXPECT_EQ(service_.requestCount(Endpoint::kChildSubscriberToken), 1);
    EXPECT_EQ(refreshesSent(), 0);
    EXPECT_EQ(storedState(), before);
    ASSERT_EQ(::chmod(keychains().c_str(), 0700), 0);
  }
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  EXPECT_EQ(refreshesSent(), 1);
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kSecondChildUserId);
}

}  // namespace
}  // namespace qor::testing
