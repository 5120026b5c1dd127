#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <filesystem>

#import "objc/sdk/sdk_host_test.h"
#import "objc/support/objc_test.h"

// The host's token read-out through the start-up object while nobody is signed in: the token
// object of an empty store (an empty token, an authorization of one blank), never a stored
// token; the host's refresh fails as unauthorized and sends nothing.

namespace qor::objc::testing {
namespace {

using SignedOutTokenInteractor = SdkHostTest;

TEST_F(SignedOutTokenInteractor, AnswersTheEmptyReadOutAndRefusesTheRefresh) {
  Qor_sdkIosQorSdk* sdk = startSdk();
  Qor_sdkQorTokenInteractor* token = [sdk provideTokenInteractor];
  Qor_sdkQorAuthInteractor* auth = [sdk provideAuthInteractor];
  Qor_sdkQorAuthorizedUserInteractor* user = [sdk provideAuthorizedUserInteractor];
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  ASSERT_TRUE([answerOf(^(ResultCallback cb) {
    [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
  }) isSuccess]);
  NSString* password = [NSString stringWithUTF8String:kPassword];
  void (^signIn)(void) = ^{
    ASSERT_TRUE([answerOf(^(ResultCallback cb) {
      [auth authWithUserIdUserId:@"ann" password:password callback:cb];
    }) isSuccess]);
  };
  const std::filesystem::path tokenFile =
      home.path() / "Library" / "Keychains" / "qorsdk.keychain.json";

  void (^nothing)(void) = ^{
  };
  void (^signInAndOut)(void) = ^{
    signIn();
    ASSERT_TRUE([answerOf(^(ResultCallback cb) {
      [user logoutCallback:cb];
    }) isSuccess]);
  };
  void (^signInAndLoseTheTokenFile)(void) = ^{
    signIn();
    std::filesystem::remove(tokenFile);
  };
  struct Case {
    const char* name;
    void (^reach)(void);
  };
  const Case cases[] = {{"before any sign-in", nothing},
                        {"after a logout", signInAndOut},
                        {"the token file lost", signInAndLoseTheTokenFile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reach();
    const int refreshes = service.requestCount(fake::Endpoint::kJwtRefresh);

    Qor_sdkQorSdkToken* readOut = valueOf(answerOf(^(ResultCallback cb) {
      [token getTokenCallback:cb];
    }));
    ASSERT_TRUE([readOut isKindOfClass:[Qor_sdkQorSdkToken class]]);
    EXPECT_EQ(str([readOut token]), "");
    EXPECT_EQ(str([readOut authorization]), " ");

    Qor_sdkThrowable* refused = failureOf(answerOf(^(ResultCallback cb) {
      [token refreshTokenCallback:cb];
    }));
    EXPECT_TRUE([refused isKindOfClass:[Qor_sdkSdkExceptionNetworkExceptionUnauthorized class]])
        << str([refused description]);
    EXPECT_EQ(service.requestCount(fake::Endpoint::kJwtRefresh), refreshes) << "a refresh sent";
  }
}

}  // namespace
}  // namespace qor::objc::testing
