#import "objc/sdk/sdk_host_test.h"

#import "objc/support/objc_test.h"

#include <chrono>

namespace qor::objc::testing {

namespace {

constexpr NSTimeInterval kWatchdogSeconds = std::chrono::duration<double>(kWatchdog).count();

NSString* text(const std::string& value) { return [NSString stringWithUTF8String:value.c_str()]; }

}  // namespace

SdkHostTest::SdkHostTest()
    : sdks_([[NSMutableArray alloc] init]), pool_([[NSAutoreleasePool alloc] init]) {
  addTo(service);
  service.addUser({.id = kPlainUserId, .userName = "pat", .fullName = "Pat Plain"});
  service.start();
}

SdkHostTest::~SdkHostTest() {
  results.clear();
  [pool_ drain];
  [sdks_ release];
}

Qor_sdkIosQorSdk* SdkHostTest::startSdk() {
  Qor_sdkIosQorSdk* sdk =
      [[Qor_sdkIosQorSdk alloc] initWithEnableLogging:NO
                                           appVersion:@"7.1"
                                   authorizationToken:text(service.clientAuthorizationToken())
                                    deviceDescription:@"Objective-C test host"];
  [sdks_ addObject:sdk];
  [sdk release];
  return sdk;
}

Qor_sdkConfigurationBaseUrlsParams* SdkHostTest::serviceUrls() const {
  return [[[Qor_sdkConfigurationBaseUrlsParams alloc]
      initWithHvUnAuthorizedUrl:text(service.unauthorizedBaseUrl())
             hvAuthorizationUrl:text(service.authorizationBaseUrl())
                hvAuthorizedUrl:text(service.authorizedBaseUrl())
            jwtAuthorizationUrl:text(service.jwtBaseUrl())] autorelease];
}

Qor_sdkConfigurationBaseUrlsParams* SdkHostTest::urlsAt(const std::string& url) {
  return [[[Qor_sdkConfigurationBaseUrlsParams alloc] initWithHvUnAuthorizedUrl:text(url)
                                                             hvAuthorizationUrl:text(url)
                                                                hvAuthorizedUrl:text(url)
                                                            jwtAuthorizationUrl:text(url)]
      autorelease];
}

Qor_sdkConfigurationMigrationParams* SdkHostTest::migrationOf(const fake::IssuedTokens& tokens,
                                                              int32_t subscriberId) {
  return [[[Qor_sdkConfigurationMigrationParams alloc]
      initWithMigrationType:[Qor_sdkMigrationTokenTypeParams jwtToken]
                      token:text(tokens.accessToken)
                  tokenType:text(tokens.tokenType)
               refreshToken:text(tokens.refreshToken)
         defaultSubscribeId:subscriberId] autorelease];
}

Qor_sdkHvResult* SdkHostTest::answerOf(void (^call)(ResultCallback callback)) {
  results.clear();
  call(record());
  EXPECT_TRUE(results.empty()) << "answered inside the call";
  std::vector<ObjcRef>* answers = &results;
  if (!runMainQueueUntil(^BOOL {
        return answers->empty() ? NO : YES;
      })) {
    ADD_FAILURE() << "no answer within the watchdog";
    return nil;
  }
  Qor_sdkRunMainQueueFor(0);  // a second answer would show now
  EXPECT_EQ(results.size(), 1u) << "answered more than once";
  return result(0);
}

bool SdkHostTest::runMainQueueUntil(BOOL (^done)(void)) {
  return Qor_sdkRunMainQueueUntil(done, kWatchdogSeconds) == YES;
}

id valueOf(Qor_sdkHvResult* result) {
  if (result == nil || [result isFailure]) {
    ADD_FAILURE() << "expected a success, got " << str([result description]);
    return nil;
  }
  // Outlives the result, which the next call drops.
  return [[[result getOrNull] retain] autorelease];
}

Qor_sdkThrowable* failureOf(Qor_sdkHvResult* result) {
  if (result == nil || [result isSuccess]) {
    ADD_FAILURE() << "expected a failure, got " << str([result description]);
    return nil;
  }
  return [[[result exceptionOrNull] retain] autorelease];
}

}  // namespace qor::objc::testing
