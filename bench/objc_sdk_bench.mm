// The start-up object end to end, optimised build, against the loopback fake of the service for
// the sign-in only (real SDK, libcurl, SQLite and the file stores under a temporary HOME):
//  - an access check (isFeatureEnabledFeature:callback:, PROPOSALS, read from the cache of the
//    signed-in user) from the host's call until its callback has run on the main queue, and
//    the same check made on the C++ API object of the same SDK directly, and the floor (a
//    prepared SQLite point read of the row and one post), timed side by side in batches:
//    "interactor_checks_per_s", "overhead", the interactor's time per check over the direct
//    road's, and "of_floor", the floor's time per check over the interactor's, against its goal
//    (100,000 checks a second where the floor makes 190,000: at least 100/190);
//  - start-up: from alloc of Qor_sdkIosQorSdk until its first provide...Interactor returns,
//    on a fresh install (a new HOME each time) and with the databases folder in place;
//  - a cold start-up: this binary started again as a process that makes the start-up object,
//    asks for its first interactor and exits, beside the same binary exiting at main.
// Both roads run the main queue with Qor_sdkRunMainQueueFor(0), as a host's run loop would.
#include <benchmark/benchmark.h>

#import <Foundation/Foundation.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench_bounds.h"
#include "objc/core/main_loop_dispatcher.h"
#include "objc_sdk_direct_check.h"
#include "point_read_floor.h"
#include "qor/fake/fake_service.h"
#include "qor/platform/app_container.h"
#import "qor_sdk.h"
#import "sdk/sdk_private.h"
#include "support/sdk/temporary_home.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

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

  std::filesystem::path databaseFile() const {
    return qor::platform::AppContainer{home.path()}.databasesDir() / "qorsdk.db";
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

  qor::bench::PointReadFloor floor(s.databaseFile());
  if (!floor.ok()) return state.SkipWithError("the point-read floor cannot read the database");
  auto readThenPost = [&] {
    const bool value = floor.read();
    boost::asio::post(executor, [&, value] { direct(value); });
  };

  std::chrono::nanoseconds throughInteractor{0};
  std::chrono::nanoseconds straight{0};
  std::chrono::nanoseconds atTheFloor{0};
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
    const auto last = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      const long before = answered;
      readThenPost();
      while (answered == before) Qor_sdkRunMainQueueFor(0);
    }
    throughInteractor += middle - start;
    straight += last - middle;
    atTheFloor += Clock::now() - last;
    [batchPool drain];
  }
  const double checks = static_cast<double>(state.iterations()) * kBatch;
  if (enabled != static_cast<long>(3 * checks)) state.SkipWithError("a check answered no");
  if (s.service.requests().size() != s.requests) state.SkipWithError("a check called the service");
  const double perSecond = checks / std::chrono::duration<double>(throughInteractor).count();
  state.counters["interactor_checks_per_s"] = perSecond;
  state.counters["direct_checks_per_s"] = checks / std::chrono::duration<double>(straight).count();
  state.counters["floor_checks_per_s"] = checks / std::chrono::duration<double>(atTheFloor).count();
  state.counters["overhead"] =
      static_cast<double>(throughInteractor.count()) / static_cast<double>(straight.count());
  state.counters["of_floor"] =
      static_cast<double>(atTheFloor.count()) / static_cast<double>(throughInteractor.count());
  qor::bench::reportFloor(state, state.counters["of_floor"], qor::bench::kAccessCheckOfFloor);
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

constexpr const char* kColdStartFlag = "--cold-start=";

// Starts this binary again in `mode` and waits for it; its wall time in seconds, or a negative
// value when it failed.
double startAgain(const char* mode) {
  std::string flag = std::string(kColdStartFlag) + mode;
  char* argv[] = {const_cast<char*>("/proc/self/exe"), flag.data(), nullptr};
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A cold start-up (the process's whole start, the libraries' loading included) until the first
// interactor, beside the same binary returning at main. The HOME is kept between starts, so the
// databases folder is in place after the first.
void BM_ColdStartUntilTheFirstInteractor(benchmark::State& state) {
  qor::testing::TemporaryHome home;
  if (startAgain("interactor") < 0) return state.SkipWithError("the start-up failed");
  double interactor = 0;
  double atMain = 0;
  for (auto _ : state) {
    const double first = startAgain("interactor");
    const double bare = startAgain("main");
    if (first < 0 || bare < 0) return state.SkipWithError("the start-up failed");
    interactor += first;
    atMain += bare;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["interactor_ms"] = interactor / rounds * 1e3;
  state.counters["main_ms"] = atMain / rounds * 1e3;
  state.counters["sdk_ms"] = (interactor - atMain) / rounds * 1e3;
  state.counters["of_bare"] = interactor / atMain;
}
BENCHMARK(BM_ColdStartUntilTheFirstInteractor)->UseRealTime()->Unit(benchmark::kMillisecond);

// The child of a cold start-up: "main" exits at once, "interactor" once the start-up object has
// handed out its first interactor. Neither runs exit handlers, so both end alike.
[[noreturn]] void coldStart(const char* mode) {
  if (std::strcmp(mode, "interactor") == 0) {
    [[NSAutoreleasePool alloc] init];
    Qor_sdkIosQorSdk* sdk = newSdk("client-token");
    Qor_sdkQorAuthInteractor* auth = [sdk provideAuthInteractor];
    _exit(auth != nil ? 0 : 1);
  }
  _exit(std::strcmp(mode, "main") == 0 ? 0 : 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kColdStartFlag, std::strlen(kColdStartFlag)) == 0) {
    coldStart(argv[1] + std::strlen(kColdStartFlag));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
