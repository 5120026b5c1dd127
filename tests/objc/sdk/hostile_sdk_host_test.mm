#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#import "objc/sdk/sdk_host_test.h"
#import "objc/support/objc_test.h"
#include "qor/platform/log/log.h"

// A careless host of the start-up object: it releases the start-up object and its interactors
// while their calls are pending and logs everything; every call still answers once, and no
// secret reaches a log line.

namespace qor::objc::testing {
namespace {

struct AllLines : log::LogWriter {
  void write(log::LogLevel, const std::string&, const std::string& message) override {
    lines.push_back(message);
  }
  std::vector<std::string> lines;
};

class HostileSdkHost : public SdkHostTest {
 protected:
  HostileSdkHost() { log::Log::addWriter(lines); }

  // A start-up object with logging on, owned by the caller.
  Qor_sdkIosQorSdk* newSdk() {
    return [[Qor_sdkIosQorSdk alloc]
        initWithEnableLogging:YES
                   appVersion:@"7.1"
           authorizationToken:[NSString
                                  stringWithUTF8String:service.clientAuthorizationToken().c_str()]
            deviceDescription:@"careless host"];
  }

  // Calls `call` on an interactor of a new start-up object, releases both at once and runs the
  // main queue until the one answer came.
  Qor_sdkHvResult* answerAfterRelease(void (^call)(Qor_sdkIosQorSdk* sdk, ResultCallback cb)) {
    std::vector<ObjcRef>* into = &results;
    const std::size_t before = results.size();
    @autoreleasepool {
      Qor_sdkIosQorSdk* sdk = newSdk();
      call(sdk, ^(Qor_sdkHvResult* result) {
        into->push_back(ObjcRef(result));
      });
      [sdk release];
    }
    EXPECT_TRUE(runMainQueueUntil(^BOOL {
      return into->size() > before;
    }));
    Qor_sdkRunMainQueueFor(0);
    EXPECT_EQ(results.size(), before + 1);
    return results.size() > before ? results[before].get() : nil;
  }

  std::shared_ptr<AllLines> lines = std::make_shared<AllLines>();
};

TEST_F(HostileSdkHost, ReleasedStartUpObjectsAnswerPendingCallsAndLogNoSecret) {
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  NSString* password = [NSString stringWithUTF8String:kPassword];
  EXPECT_TRUE([answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
  }) isSuccess]);
  EXPECT_TRUE([answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideAuthInteractor] authWithUserIdUserId:@"ann" password:password callback:cb];
  }) isSuccess]);
  const auto issued = service.issueTokens(kUserId, fake::TokenKind::kJwt);
  Qor_sdkConfigurationMigrationParams* params = migrationOf(issued, kNorthId);
  EXPECT_TRUE([answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideMigrationInteractor] migrationParams:params callback:cb];
  }) isSuccess]);
  service.expireAccessTokens();
  EXPECT_TRUE([answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideAuthorizedUserInteractor] refreshUserProfileCallback:cb];
  }) isSuccess]);
  Qor_sdkQorSdkToken* token = [answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideTokenInteractor] getTokenCallback:cb];
  }) getOrNull];
  ASSERT_TRUE([token isKindOfClass:[Qor_sdkQorSdkToken class]]);
  EXPECT_TRUE([answerAfterRelease(^(Qor_sdkIosQorSdk* sdk, ResultCallback cb) {
    [[sdk provideAuthorizedUserInteractor] logoutCallback:cb];
  }) isSuccess]);

  ASSERT_FALSE(lines->lines.empty()) << "nothing was logged";
  const std::vector<std::string> secrets = {kPassword, issued.accessToken, issued.refreshToken,
                                            service.clientAuthorizationToken(), str([token token])};
  for (const std::string& line : lines->lines) {
    for (const std::string& secret : secrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace qor::objc::testing
