#pragma once

// The fixture of the start-up object's tests: a host of the SDK through Qor_sdkIosQorSdk and the
// public run functions of the main queue only (the queue is the test's own, bound in its
// place), against the loopback fake of the service, under a temporary $HOME.
// Objective-C++ only; main thread.

#import <Foundation/Foundation.h>

#include <string>

#import "objc/adapters/callable_test.h"
#include "qor/fake/fake_service.h"
#import "qor_sdk.h"
#include "support/sdk/temporary_home.h"
#include "support/sdk/universal_user_scenario.h"

namespace qor::objc::testing {

typedef void (^ResultCallback)(Qor_sdkHvResult* result);

class SdkHostTest : public CallableTest, protected ::qor::testing::UniversalUserScenario {
 protected:
  // Besides the universal user, a plain one of no subsidiary.
  static constexpr int kPlainUserId = 20;

  SdkHostTest();
  ~SdkHostTest() override;

  // A new start-up object as a host makes it, kept until the test ends.
  Qor_sdkIosQorSdk* startSdk();

  // The fake service's base URLs.
  Qor_sdkConfigurationBaseUrlsParams* serviceUrls() const;
  // The same URL for all four.
  static Qor_sdkConfigurationBaseUrlsParams* urlsAt(const std::string& url);
  // The parameters of a hand-over of `tokens`, for subsidiary `subscriberId`.
  static Qor_sdkConfigurationMigrationParams* migrationOf(const fake::IssuedTokens& tokens,
                                                          int32_t subscriberId);

  // Makes one call through `call` and runs the main queue until its answer: checks that nothing
  // answers inside the call and that exactly one answer comes; nil when none came in time.
  Qor_sdkHvResult* answerOf(void (^call)(ResultCallback callback));

  // Runs the main queue until `done` answers YES (false after the watchdog).
  bool runMainQueueUntil(BOOL (^done)(void));

  ::qor::testing::TemporaryHome home;
  fake::FakeService service;

 private:
  NSMutableArray* sdks_;
  // The test's objects go with it, before the service stops: a connection still open would
  // hold the service's stop until the connection's idle time-out.
  NSAutoreleasePool* pool_;
};

// The success value of `result` (nil, with a test failure, for a failure), autoreleased.
id valueOf(Qor_sdkHvResult* result);

// The failure object of `result` (nil, with a test failure, for a success), autoreleased.
Qor_sdkThrowable* failureOf(Qor_sdkHvResult* result);

}  // namespace qor::objc::testing
