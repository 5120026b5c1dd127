// The demo host: a small Objective-C program that uses the SDK the way an app does, with manual
// retain/release, against the bundled fake of the service on 127.0.0.1. It walks the main road
// through the exported surface and prints one line per step. A step that fails, or that gets no
// answer within its watchdog, ends the demo with a line saying which and why, and exit status 1.
//
// Like an app on its main thread, it runs the SDK's main queue whenever it waits for an answer
// (Qor_sdkRunMainQueueUntil). The fake is started and observed through demo_service.h only.

#import <Foundation/Foundation.h>

#include <stdio.h>
#include <stdlib.h>

#include "demo_service.h"
#import "qor_sdk.h"

// How long one step may wait for its answer.
static const NSTimeInterval kStepWatchdog = 15.0;

static int lastStep = 0;

static NSString *text(const char *utf8) { return [NSString stringWithUTF8String:utf8]; }

static void report(const char *step, NSString *line) {
  printf("%2d. %-22s %s\n", ++lastStep, step, [line UTF8String]);
  fflush(stdout);
}

static void fail(const char *step, NSString *why) __attribute__((noreturn));
static void fail(const char *step, NSString *why) {
  fflush(stdout);
  fprintf(stderr, "demo: FAILED at step %d (%s): %s\n", lastStep + 1, step, [why UTF8String]);
  demo_service_stop();
  exit(1);
}

// Runs the main queue until `done` holds; ends the demo when the watchdog strikes first.
static void waitFor(const char *step, BOOL (^done)(void)) {
  if (!Qor_sdkRunMainQueueUntil(done, kStepWatchdog)) {
    fail(step, [NSString stringWithFormat:@"no answer within %.0f s", kStepWatchdog]);
  }
}

typedef void (^ResultCallback)(Qor_sdkHvResult *result);

// Makes one call with a callback and waits for its answer: the value of a success
// (autoreleased); a failure ends the demo, naming the failure object.
static id answer(const char *step, void (^call)(ResultCallback callback)) {
  __block Qor_sdkHvResult *result = nil;
  call(^(Qor_sdkHvResult *answered) {
    result = [answered retain];
  });
  waitFor(step, ^BOOL {
    return result != nil;
  });
  [result autorelease];
  if ([result isFailure]) fail(step, [[result exceptionOrNull] description]);
  return [[[result getOrNull] retain] autorelease];
}

static const char *yesNo(id answer) { return [answer boolValue] ? "yes" : "no"; }

// The subsidiaries as "North (current), South".
static NSString *subsidiariesText(NSArray *subscribers) {
  NSMutableArray *names = [NSMutableArray array];
  for (Qor_sdkSubscriber *subscriber in subscribers) {
    [names addObject:[subscriber isCurrent]
                         ? [NSString stringWithFormat:@"%@ (current)", [subscriber name]]
                         : [subscriber name]];
  }
  return [names componentsJoinedByString:@", "];
}

// The id of the current subscriber among `subscribers`, or -1.
static int32_t currentOf(NSArray *subscribers) {
  for (Qor_sdkSubscriber *subscriber in subscribers) {
    if ([subscriber isCurrent]) return [subscriber id];
  }
  return -1;
}

// A stream's latest value, kept by its watch.
@interface Latest : NSObject {
 @public
  id value;
}
@end

@implementation Latest
- (void)dealloc {
  [value release];
  [super dealloc];
}
@end

static id<Qor_sdkCloseable> follow(Qor_sdkHvFlow *stream, Latest *latest) {
  return [stream watchBlock:^(id value) {
    [latest->value release];
    latest->value = [value retain];
  }];
}

static void walkTheMainRoad(void) {
  // Everything of the walk goes with this pool, before the fake service stops.
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  Qor_sdkIosQorSdk *sdk =
      [[Qor_sdkIosQorSdk alloc] initWithEnableLogging:NO
                                           appVersion:@"1.0.0"
                                   authorizationToken:text(demo_service_client_token())
                                    deviceDescription:@"qor_sdk demo host"];
  Qor_sdkQorToolsInteractor *tools = [sdk provideToolsInteractor];
  Qor_sdkQorUnauthorizedUserInteractor *guest = [sdk provideUnauthorizedUserInteractor];
  Qor_sdkQorAuthInteractor *auth = [sdk provideAuthInteractor];
  Qor_sdkQorAuthorizedUserInteractor *user = [sdk provideAuthorizedUserInteractor];
  Qor_sdkQorUserAccessInteractor *access = [sdk provideUserAccessInteractor];
  Qor_sdkQorTokenInteractor *token = [sdk provideTokenInteractor];

  Qor_sdkConfigurationBaseUrlsParams *urls = [[[Qor_sdkConfigurationBaseUrlsParams alloc]
      initWithHvUnAuthorizedUrl:text(demo_service_unauthorized_url())
             hvAuthorizationUrl:text(demo_service_authorization_url())
                hvAuthorizedUrl:text(demo_service_authorized_url())
            jwtAuthorizationUrl:text(demo_service_jwt_url())] autorelease];
  answer("setupUrls", ^(ResultCallback done) {
    [tools setupUrlsBaseUrls:urls callback:done];
  });
  report("setupUrls", [NSString stringWithFormat:@"the fake service's four base URLs at %s",
                                                 demo_service_url()]);

  id authorized = answer("isAuthorized", ^(ResultCallback done) {
    [guest isAuthorizedCallback:done];
  });
  report("isAuthorized",
         [NSString stringWithFormat:@"%s: nobody has signed in yet", yesNo(authorized)]);

  NSString *userName = text(demo_service_user_name());
  NSString *password = text(demo_service_password());
  answer("authWithUserId", ^(ResultCallback done) {
    [auth authWithUserIdUserId:userName password:password callback:done];
  });
  report("authWithUserId",
         [NSString stringWithFormat:@"signed in as %@, a universal user", userName]);

  Latest *latestUser = [[[Latest alloc] init] autorelease];
  Latest *latestSubsidiaries = [[[Latest alloc] init] autorelease];
  id<Qor_sdkCloseable> userWatch = follow([user subscribeUser], latestUser);
  id<Qor_sdkCloseable> subsidiariesWatch = follow([user subscribeSubsidiaries], latestSubsidiaries);
  waitFor("subscribeUser", ^BOOL {
    return latestUser->value != nil;
  });
  Qor_sdkUser *profile = latestUser->value;
  report("subscribeUser",
         [NSString stringWithFormat:@"%@ (user %d), acting for subscriber %d", [profile fullName],
                                    [profile id], [profile subscriberId]]);
  waitFor("subscribeSubsidiaries", ^BOOL {
    return [latestSubsidiaries->value count] > 0;
  });
  report("subscribeSubsidiaries", subsidiariesText(latestSubsidiaries->value));

  const int32_t second = demo_service_second_subsidiary_id();
  answer("setCurrentSubscriber", ^(ResultCallback done) {
    [user setCurrentSubscriberSubscriberId:second callback:done];
  });
  // The switch reloads the cache: both watched streams follow it.
  waitFor("setCurrentSubscriber", ^BOOL {
    Qor_sdkUser *now = latestUser->value;
    return [now subscriberId] == second && currentOf(latestSubsidiaries->value) == second;
  });
  profile = latestUser->value;
  report("setCurrentSubscriber",
         [NSString stringWithFormat:@"now %@ (user %d); subsidiaries: %@", [profile fullName],
                                    [profile id], subsidiariesText(latestSubsidiaries->value)]);

  id universal = answer("isFeatureEnabled", ^(ResultCallback done) {
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams universal] callback:done];
  });
  id proposals = answer("isFeatureEnabled", ^(ResultCallback done) {
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams proposals] callback:done];
  });
  id inventory = answer("isFeatureEnabled", ^(ResultCallback done) {
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams inventoryManagement] callback:done];
  });
  report("isFeatureEnabled",
         [NSString stringWithFormat:@"UNIVERSAL %s, PROPOSALS %s, INVENTORY_MANAGEMENT %s",
                                    yesNo(universal), yesNo(proposals), yesNo(inventory)]);
  id siteAudit = answer("isPermissionGranted", ^(ResultCallback done) {
    [access isPermissionGrantedPermission:[Qor_sdkUserPermissionParams siteAudit] callback:done];
  });
  report("isPermissionGranted", [NSString stringWithFormat:@"SITE_AUDIT %s", yesNo(siteAudit)]);
  id assetFirst = answer("isAppSettingsEnabled", ^(ResultCallback done) {
    [access isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                               callback:done];
  });
  report("isAppSettingsEnabled",
         [NSString stringWithFormat:@"ASSET_FIRST_WORK_ORDER_CREATION %s", yesNo(assetFirst)]);

  demo_service_expire_tokens();
  const int refreshesBefore = demo_service_refresh_count();
  answer("refreshUserProfile", ^(ResultCallback done) {
    [user refreshUserProfileCallback:done];
  });
  const int refreshes = demo_service_refresh_count() - refreshesBefore;
  if (refreshes != 1) {
    fail("refreshUserProfile",
         [NSString stringWithFormat:@"%d token refreshes at the service, expected 1", refreshes]);
  }
  report("refreshUserProfile",
         @"tokens expired by the service: renewed with 1 refresh, profile reloaded");

  Qor_sdkQorSdkToken *tokens = answer("getToken", ^(ResultCallback done) {
    [token getTokenCallback:done];
  });
  report("getToken", [tokens description]);

  answer("logout", ^(ResultCallback done) {
    [user logoutCallback:done];
  });
  report("logout", @"signed out, the cache wiped");

  authorized = answer("isAuthorized", ^(ResultCallback done) {
    [guest isAuthorizedCallback:done];
  });
  if ([authorized boolValue]) fail("isAuthorized", @"still signed in after logout");
  report("isAuthorized", [NSString stringWithFormat:@"%s", yesNo(authorized)]);

  [userWatch close];
  [subsidiariesWatch close];
  [sdk release];
  [pool drain];
}

int main(void) {
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  if (demo_service_start() != 0) return 1;
  printf("qor_sdk demo against the fake service at %s\n", demo_service_url());
  walkTheMainRoad();
  // Steps the walk left on the main queue (the ends of the closed watches) get their turn.
  Qor_sdkRunMainQueueFor(0);
  demo_service_stop();
  printf("demo: all %d steps passed\n", lastStep);
  [pool drain];
  return 0;
}
