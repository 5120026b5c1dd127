// The start-up object end to end, optimised build, against the loopback fake of the service for
// the sign-in only (real SDK, libcurl, SQLite and the file stores under a temporary HOME):
//  - an access check (isFeatureEnabledFeature:callback:, PROPOSALS, read from the cache of the
//    signed-in user) from the host's call until its callback has run on the main queue, and
//    the same check made on the C++ API object of the same SDK directly, timed side by side in
//    batches: "interactor_checks_per_s" against its floor (50,000 per second), and "overhead",
//    the interactor's time per check over the direct road's;
//  - start-up: from alloc of Qor_sdkIosQorSdk until its first provide...Interactor returns,
//    on a fresh install (a new HOME each time) and with the databases folder in place.
// Both roads run the main queue with Qor_sdkRunMainQueueFor(0), as a host's run loop would.
#include <benchmark/benchmark.h>

#import <Foundation/Foundation.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench_bounds.h"
#include "objc/core/main_loop_dispatcher.h"
#include "objc_sdk_direct_check.h"
#include "qor/fake/fake_service.h"
#import "qor_sdk.h"
#import "sdk/sdk_private.h"
#include "support/sdk/temporary_home.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kChecksPerSecondFloor = 50'000;
constexpr NSTimeInterval kWatchdogSeconds = 30;

NSString* text(const std::string& value) { return [NSString stringWithUTF8String:value.c_str()]; }

Qor_sdkIosQorSdk* newSdk(const std::string& authorizationToken) {
  return [[Qor_sdkIosQorSdk alloc] initWithEnableLogging:NO
                                              appVersion:@"1.0"
                                      authorizationToken:text(authorizationToken)
                                       deviceDescription:@"benchmark host"];
}

// Runs the main queue until `callback`'s result has come; its value, or nil for a failure or
// none in time.
typedef void (^ResultCallback)(Qor_sdkHvResult*);
id answerOf(void (^call)(ResultCallback)) {
  __block Qor_sdkHvResult* result = nil;
  call(^(Qor_sdkHvResult* answered) {
    result = [answered retain];
  });
  Qor_sdkRunMainQueueUntil(
      ^BOOL {
        return result != nil;
      },
      kWatchdogSeconds);
  [result autorelease];
  return [result isSuccess] ? [result getOrNull] : nil;
}

// A signed-in plain user with the proposals feature, in a fresh HOME.
struct SignedIn {
  SignedIn() : pool([[NSAutoreleasePool alloc] init]) {
    service.addUser({.id = 1,
                     .userName = "pat",
                     .password = "pat-secret",
                     .fullName = "Pat Plain",
                     .permissions = {{"SiteAudit", true}},
                     .features = std::vector<std::string>{"Proposals"}});
    service.start();
    sdk = newSdk(service.clientAuthorizationToken());
    Qor_sdkConfigurationBaseUrlsParams* urls = [[[Qor_sdkConfigurationBaseUrlsParams alloc]
        initWithHvUnAuthorizedUrl:text(service.unauthorizedBaseUrl())
               hvAuthorizationUrl:text(service.authorizationBaseUrl())
                  hvAuthorizedUrl:text(service.authorizedBaseUrl())
              jwtAuthorizationUrl:text(service.jwtBaseUrl())] autorelease];
    Qor_sdkQorToolsInteractor* tools = [sdk provideToolsInteractor];
    Qor_sdkQorAuthInteractor* auth = [sdk provideAuthInteractor];
    signedIn = answerOf(^(ResultCallback done) {
                 [tools setupUrlsBaseUrls:urls callback:done];
               }) != nil &&
               answerOf(^(ResultCallback done) {
                 [auth authWithUserIdUserId:@"pat" password:@"pat-secret" callback:done];
               }) != nil;
    requests = service.requests().size();
  }
  ~SignedIn() {
    [sdk release];
    [pool drain];
  }

  qor::testing::TemporaryHome home;
  qor::fake::FakeService service;
  NSAutoreleasePool* pool;
  Qor_sdkIosQorSdk* sdk = nil;
  bool signedIn = false;
  size_t requests = 0;
};

void BM_InteractorAccessCheckFromTheCache(benchmark::State& state) {
  constexpr int kBatch = 200;
  SignedIn s;
  if (!s.signedIn) return state.SkipWithError("the sign-in failed");
  Qor_sdkQorUserAccessInteractor* interactor = [s.sdk provideUserAccessInteractor];
  std::shared_ptr<qor::QorUserAccess> api = [[s.sdk qor_facade] qor_sdk]->provideUserAccess();
  const auto executor = qor::objc::MainLoopDispatcher::instance().mainQueue().executor();
  Qor_sdkFeatureParams* proposals = [Qor_sdkFeatureParams proposals];

  long enabled = 0;
  long answered = 0;
  long* enabledAt = &enabled;
  long* answeredAt = &answered;
  void (^callback)(Qor_sdkHvResult*) = ^(Qor_sdkHvResult* result) {
    *enabledAt += [[result getOrNull] boolValue] ? 1 : 0;
    ++*answeredAt;
  };
  auto direct = [&](bool value) {
    enabled += value ? 1 : 0;
    ++answered;
  };

  std::chrono::nanoseconds throughInteractor{0};
  std::chrono::nanoseconds straight{0};
  for (auto _ : state) {
    NSAutoreleasePool* batchPool = [[NSAutoreleasePool alloc] init];
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      const long before = answered;
      [interactor isFeatureEnabledFeature:proposals callback:callback];
      while (answered == before) Qor_sdkRunMainQueueFor(0);
    }
    const auto middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      const long before = answered;
      qor::bench::startDirectCheck(api, qor::FeatureParams::PROPOSALS, executor, direct);
      while (answered == before) Qor_sdkRunMainQueueFor(0);
    }
    throughInteractor += middle - start;
    straight += Clock::now() - middle;
    [batchPool drain];
  }
  const double checks = static_cast<double>(state.iterations()) * kBatch;
  if (enabled != static_cast<long>(2 * checks)) state.SkipWithError("a check answered no");
  if (s.service.requests().size() != s.requests) state.SkipWithError("a check called the service");
  const double perSecond = checks / std::chrono::duration<double>(throughInteractor).count();
  state.counters["interactor_checks_per_s"] = perSecond;
  state.counters["direct_checks_per_s"] = checks / std::chrono::duration<double>(straight).count();
  state.counters["overhead"] =
      static_cast<double>(throughInteractor.count()) / static_cast<double>(straight.count());
  qor::bench::reportFloor(state, perSecond, kChecksPerSecondFloor);
}
BENCHMARK(BM_InteractorAccessCheckFromTheCache);

// Start-up until the first interactor is in the host's hands. `fresh`: a new HOME each time, so
// the databases folder is made; otherwise it exists from the first start-up.
void BM_StartUpUntilTheFirstInteractor(benchmark::State& state) {
  const bool fresh = state.range(0) != 0;
  std::optional<qor::testing::TemporaryHome> home;
  home.emplace();
  for (auto _ : state) {
    if (fresh) {
      home.reset();
      home.emplace();
    }
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    const auto start = Clock::now();
    Qor_sdkIosQorSdk* sdk = newSdk("client-token");
    Qor_sdkQorAuthInteractor* auth = [sdk provideAuthInteractor];
    const auto took = Clock::now() - start;
    benchmark::DoNotOptimize(auth);
    [sdk release];
    [pool drain];
    Qor_sdkRunMainQueueFor(0);
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
}
BENCHMARK(BM_StartUpUntilTheFirstInteractor)
    ->ArgName("fresh")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
