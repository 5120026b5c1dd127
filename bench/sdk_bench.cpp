// The seven API objects end to end against the loopback fake of the service with an answer
// latency L = 50 ms, over the libcurl engine, SQLite and the file stores under a temporary HOME.
// Each account operation is measured against the chain of answers it must wait for one after
// another (requests of one wave overlap and count once):
//   plain user-id sign-in    token, wave 1, wave 2                                     3 L
//   universal user-id sign-in token, wave 1, wave 2 (with subsidiaries), child token,
//                             child wave 1, child wave 2 (with dashboard settings)     6 L
//   universal refresh        wave 1, wave 2, child token, child wave 1, child wave 2   5 L
//                            (universal check, subsidiaries read, token swap: cache)
//   subscriber switch        child token, child wave 1, child wave 2                   3 L
// Counters: bound_ms (chain x L), median_ms and worst_ms of the iterations, ratio =
// median / bound (goal: at most 1.10) and worst_ratio; answer_ms is the median of an operation
// that waits for one answer and stores nothing (an SSO lookup), what one link of a chain costs
// on this machine before the SDK's own work. The access check from the cache is reported as
// calls_per_s on one thread. The temporary HOME is made under $TMPDIR (default /tmp): the
// stores' durable writes wait for that file system, so TMPDIR=/dev/shm shows the figures
// without the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "http/coroutine_probe.h"
#include "qor/fake/fake_service.h"
#include "qor/runtime/main_queue.h"
#include "sdk/sdk_under_test.h"
#include "sdk/temporary_home.h"

namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;
using qor::testing::SdkUnderTest;

constexpr auto kLatency = std::chrono::milliseconds(50);
constexpr int kPlainUserId = 1;
constexpr int kUniversalUserId = 2;
constexpr int kFirstSubsidiary = 10;
constexpr int kSecondSubsidiary = 20;

qor::fake::FakeUser user(int id, std::string name) {
  qor::fake::FakeUser u;
  u.id = id;
  u.userName = name;
  u.password = name + "-secret";
  u.fullName = name;
  u.roles = std::vector<int>{29};
  u.defaultHvUserSetupId = 5;
  u.isRedirectToDashboard = true;
  u.dashboardSetupId = 7;
  u.permissions = {{"EditWorkOrder", true}, {"ProposalsRead", true}, {"ProposalsEnable", true}};
  u.features = std::vector<std::string>{"Proposals", "PushNotifications"};
  u.answeringCustomQuestionOptional = true;
  u.assetFirstWorkOrderCreation = true;
  return u;
}

// The fake with a plain user, a universal user with two subsidiaries (whose users both have a
// setup and a dashboard, so every switch has its full chain), and the SDK configured for it.
struct Setup {
  qor::testing::TemporaryHome home;
  qor::fake::FakeService service;
  std::shared_ptr<qor::testing::TestDeviceProvider> device =
      std::make_shared<qor::testing::TestDeviceProvider>();
  std::unique_ptr<SdkUnderTest> sdk;
  qor::runtime::MainQueue main;

  Setup() {
    service.addUser(user(kPlainUserId, "pat"));
    auto universal = user(kUniversalUserId, "uma");
    universal.isUniversalUser = true;
    universal.subsidiaries = {{kFirstSubsidiary, "North", std::nullopt, 110},
                              {kSecondSubsidiary, "South", std::nullopt, 120}};
    service.addUser(universal);
    service.addUser(user(110, "north"));
    service.addUser(user(120, "south"));
    service.addSsoProvider("acme", "https://idp.acme.test/sign-in");
    service.start();
    device->authorizationToken = service.clientAuthorizationToken();
    sdk = std::make_unique<SdkUnderTest>(device);
    run(sdk->tools()->setupUrls({service.unauthorizedBaseUrl(), service.authorizationBaseUrl(),
                                 service.authorizedBaseUrl(), service.jwtBaseUrl()}));
    service.setLatency(kLatency);
  }

  // Runs `work` on the main queue until it ends; throws its failure.
  void run(asio::awaitable<void> work) {
    auto probe = qor::http::testing::startProbe<bool>(main.executor(), done(std::move(work)));
    if (!main.runUntil([&] { return probe->done; }, std::chrono::seconds(60))) {
      throw std::runtime_error("no result within the watchdog");
    }
    probe->rethrow();
  }
  static asio::awaitable<bool> done(asio::awaitable<void> work) {
    co_await std::move(work);
    co_return true;
  }

  double timed(asio::awaitable<void> work) {
    auto start = Clock::now();
    run(std::move(work));
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// Runs `operation` once untimed (it opens the connections), then once per iteration, and
// reports the figures against `chain` answer latencies.
double medianOf(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// One answer and nothing stored: an SSO lookup that finds its provider.
double oneAnswer(Setup& s) {
  std::vector<double> took;
  for (int i = 0; i < 5; ++i) {
    took.push_back(s.timed([](Setup& setup) -> asio::awaitable<void> {
      auto auth = setup.sdk->auth();
      co_await auth->authWithSSOId("acme");
    }(s)));
  }
  return medianOf(took);
}

template <class Operation>
void measureChain(benchmark::State& state, Setup& s, int chain, Operation operation) {
  try {
    s.run(operation(0));
    const double answer = oneAnswer(s);
    std::vector<double> took;
    for (auto _ : state) {
      double seconds = s.timed(operation(took.size() + 1));
      state.SetIterationTime(seconds);
      took.push_back(seconds);
    }
    const double bound = chain * std::chrono::duration<double>(kLatency).count();
    const double median = medianOf(took);
    const double worst = *std::max_element(took.begin(), took.end());
    state.counters["chain"] = chain;
    state.counters["answer_ms"] = answer * 1e3;
    state.counters["bound_ms"] = bound * 1e3;
    state.counters["median_ms"] = median * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["ratio"] = median / bound;
    state.counters["worst_ratio"] = worst / bound;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void PlainUserIdSignIn(benchmark::State& state) {
  Setup s;
  measureChain(state, s, 3, [&](size_t) -> asio::awaitable<void> {
    auto auth = s.sdk->auth();
    co_await auth->authWithUserId("pat", "pat-secret");
  });
}
BENCHMARK(PlainUserIdSignIn)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void UniversalUserIdSignIn(benchmark::State& state) {
  Setup s;
  measureChain(state, s, 6, [&](size_t) -> asio::awaitable<void> {
    auto auth = s.sdk->auth();
    co_await auth->authWithUserId("uma", "uma-secret");
  });
}
BENCHMARK(UniversalUserIdSignIn)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void UniversalRefresh(benchmark::State& state) {
  Setup s;
  s.run(s.sdk->auth()->authWithUserId("uma", "uma-secret"));
  measureChain(state, s, 5, [&](size_t) -> asio::awaitable<void> {
    auto user = s.sdk->authorizedUser();
    co_await user->refreshUserProfile();
  });
}
BENCHMARK(UniversalRefresh)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void SubscriberSwitch(benchmark::State& state) {
  Setup s;
  s.run(s.sdk->auth()->authWithUserId("uma", "uma-secret"));
  measureChain(state, s, 3, [&](size_t round) -> asio::awaitable<void> {
    auto user = s.sdk->authorizedUser();
    co_await user->setCurrentSubscriber(round % 2 == 0 ? kSecondSubsidiary : kFirstSubsidiary);
  });
}
BENCHMARK(SubscriberSwitch)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// One thread asking the cache: PROPOSALS reads the features; PROPOSALS_FUNCTIONALITY also the
// user's settings and permissions.
void IsFeatureEnabled(benchmark::State& state) {
  Setup s;
  s.service.setLatency(std::chrono::milliseconds(0));
  const auto feature = static_cast<qor::FeatureParams>(state.range(0));
  constexpr int kCalls = 2000;
  try {
    s.run(s.sdk->auth()->authWithUserId("pat", "pat-secret"));
    const auto requests = s.service.requests().size();
    auto access = s.sdk->userAccess();
    auto ask = [&]() -> asio::awaitable<void> {
      for (int i = 0; i < kCalls; ++i) {
        if (!co_await access->isFeatureEnabled(feature)) throw std::logic_error("false answer");
      }
    };
    double seconds = 0;
    for (auto _ : state) {
      double took = s.timed(ask());
      state.SetIterationTime(took);
      seconds += took;
    }
    if (s.service.requests().size() != requests) state.SkipWithError("a check called the service");
    state.counters["calls_per_s"] =
        static_cast<double>(kCalls) * static_cast<double>(state.iterations()) / seconds;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(IsFeatureEnabled)
    ->Arg(static_cast<int>(qor::FeatureParams::PROPOSALS))
    ->Arg(static_cast<int>(qor::FeatureParams::PROPOSALS_FUNCTIONALITY))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
