// A token refresh that outlives the operation which started it: the operation fails in its
// first wave (a 503 on the features) while the refresh of its expired tokens is still out, and
// the host lets go of the SDK object at once. The refresh must not run on freed objects (ASan
// watches), and the failed load's logout wipe must not be followed by the refresh storing a live
// token pair: signed out means no usable token.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/features/migration/configuration_migration_params.h"
#include "qor/platform/file_secure_store.h"
#include "qor/runtime/job.h"
#include "sdk/fake_service_host.h"

namespace qor::sdk_testing {
namespace {

using fake::Endpoint;
using std::chrono::milliseconds;

// Each keeps its API object for its whole run; the SDK object is read before the first
// suspension only.
boost::asio::awaitable<void> refreshProfile(QorSdk& sdk) {
  auto user = sdk.provideAuthorizedUser();
  co_await user->refreshUserProfile();
}

boost::asio::awaitable<void> migrate(QorSdk& sdk, ConfigurationMigrationParams params) {
  auto migration = sdk.provideMigration();
  co_await migration->migration(std::move(params));
}

class RefreshOutlivingItsOperation : public FakeServiceHost {
 protected:
  // Starts `operation` with expired tokens and a 503 held on the features answer; lets the
  // 503 through once the refresh request is out (its answer held), drops the SDK object and
  // every API object, then lets the refresh answer through and runs the queue on.
  void failWhileRefreshing(std::unique_ptr<QorSdk> sdk,
                           std::function<boost::asio::awaitable<void>(QorSdk&)> operation) {
    service.expireAccessTokens();
    service.injectFault(Endpoint::kFeatures, fake::Fault::serverError(503), 1);
    service.holdAnswers(Endpoint::kFeatures);
    service.holdAnswers(Endpoint::kJwtRefresh);
    const int refreshesBefore = service.requestCount(Endpoint::kJwtRefresh);

    bool ended = false;
    std::exception_ptr failure;
    runtime::Job::launch(queue.executor(), operation(*sdk), [&](std::exception_ptr e) {
      ended = true;
      failure = e;
    });
    ASSERT_TRUE(queue.runUntil(
        [&] {
          return service.requestCount(Endpoint::kJwtRefresh) > refreshesBefore &&
                 service.requestCount(Endpoint::kFeatures) > 0;
        },
        runtime::testing::kWatchdog));
    service.releaseAnswers(Endpoint::kFeatures);
    queue.runUntil([&] { return ended; }, milliseconds(300));
    sdk.reset();
    service.releaseAnswers();
    ASSERT_TRUE(queue.runUntil([&] { return ended; }, runtime::testing::kWatchdog));
    EXPECT_TRUE(failure) << "the operation failed";
    // Whatever still runs of the refresh ends meanwhile.
    queue.runUntil([] { return false; }, milliseconds(300));
    EXPECT_EQ(service.requestCount(Endpoint::kJwtRefresh), refreshesBefore + 1);
  }

  // A fresh SDK object finds nobody signed in and hands out no token, and the host's refresh
  // renews none; no token is left on disk.
  void expectSignedOutWithoutAUsableToken() {
    auto sdk = startHostSdk();
    EXPECT_FALSE(run(sdk->provideUnauthorizedUser()->isAuthorized()));
    EXPECT_EQ(run(sdk->provideToken()->getToken()), (QorSdkToken{"", " "}));
    const int refreshes = service.requestCount(Endpoint::kJwtRefresh);
    EXPECT_THROW(run(sdk->provideToken()->refreshToken()),
                 SdkException::NetworkException::Unauthorized);
    EXPECT_EQ(service.requestCount(Endpoint::kJwtRefresh), refreshes);
    platform::FileSecureStore store(home.container().secureStoreFile());
    // Compared as empty only: a failure message must not show a live token.
    EXPECT_TRUE(store.read("accessToken").value_or("").empty()) << "an access token left";
    EXPECT_TRUE(store.read("refreshToken").value_or("").empty()) << "a refresh token left";
  }
};

TEST_F(RefreshOutlivingItsOperation, AFailedProfileReloadLeavesNoLiveTokenAfterItsWipe) {
  auto sdk = startHostSdk();
  run(sdk->provideTools()->setupUrls(baseUrls()));
  run(sdk->provideAuth()->authWithUserId("ann", kPassword));
  failWhileRefreshing(std::move(sdk), refreshProfile);
  expectSignedOutWithoutAUsableToken();
}

TEST_F(RefreshOutlivingItsOperation, AFailedMigrationOfAnExpiredTokenLeavesNoLiveToken) {
  auto sdk = startHostSdk();
  run(sdk->provideTools()->setupUrls(baseUrls()));
  const auto issued = service.issueTokens(kUserId, fake::TokenKind::kJwt);
  const ConfigurationMigrationParams params{MigrationTokenTypeParams::JWT_TOKEN, issued.accessToken,
                                            issued.tokenType, issued.refreshToken, kNorthId};
  failWhileRefreshing(std::move(sdk), [params](QorSdk& sdk) { return migrate(sdk, params); });
  expectSignedOutWithoutAUsableToken();
}

}  // namespace
}  // namespace qor::sdk_testing
