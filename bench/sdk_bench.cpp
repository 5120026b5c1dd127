// The SDK as a host starts it (the composition root QorSdk over the libcurl engine, SQLite and the
// file stores under a temporary HOME), against the loopback fake of the service, each figure
// beside its peer or floor measured in the same run, so the machine's noise cancels:
//  - SignedInGet: one signed-in GET through the client the composition root builds, against a
//    bare libcurl client (one reused easy handle) sending the same request to the same service;
//    goal at most 1.5 times. Process CPU per request beside.
//  - ConcurrentGets/N: N signed-in GETs at once through that client, against bare libcurl multi
//    with N reused easy handles, both to an epoll responder (the fake's worker pool would queue
//    them); goal at most 1.2 times at every N. CPU and new connections per round beside.
//  - AccessCheck: the C++ API object's check of a feature from the cache, started on the main
//    queue and answered there, against the floor: a prepared SQLite point read of the row and
//    one post; goal at least 100,000 checks a second where the floor makes 190,000, so the
//    figure is the check's rate over the floor's, at least 100/190.
//  - SignInCpu: process CPU (every thread, the in-process fake's included) per sign-in at
//    L = 0, against a bare libcurl replay of the requests that sign-in sent; goal at most 2 times.
//    The sign-in's disk work left to the background worker counts with it. Over the account of
//    the previous round, and from signed out (a logout, untimed, before each).
//  - the chains at L = 50 ms: each account operation against the chain of answers it must wait
//    for one after another (requests of one wave overlap and count once):
//      plain user-id sign-in     token, wave 1, wave 2                                   3 L
//      universal user-id sign-in token, wave 1, wave 2 (with subsidiaries), child token,
//                                child wave 1, child wave 2 (with dashboard settings)    6 L
//      universal refresh         wave 1, wave 2, child token, child wave 1, child wave 2 5 L
//      subscriber switch         child token, child wave 1, child wave 2                 3 L
//    median of 21 at most 1.05 times the chain, the worst at most 1.10.
//  - SignInBesideLockedDatabase: a sign-in (from signed out) while another connection holds the
//    database's write lock for 3 s, as another process writing would: the share of those 3 s
//    the main queue spent running handlers (a write's try sleeping in SQLite's busy handler
//    included), at most 0.3, and the longest gap between two runs of a probe due every 1 ms,
//    at most 100 ms (the row's "worst"). The worst of 3 rounds each; the sign-in must succeed.
// The temporary HOME is made under $TMPDIR (default /tmp): the stores' durable writes wait for
// that file system, so TMPDIR=/dev/shm shows the figures without the disk.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bare_curl.h"
#include "bench_bounds.h"
#include "http/coroutine_probe.h"
#include "objc/providers/curl_http_engine_factory.h"
#include "objc/providers/device_provider_impl.h"
#include "ping_server.h"
#include "point_read_floor.h"
#include "qor/fake/fake_service.h"
#include "qor/http/http_client.h"
#include "qor/platform/app_container.h"
#include "qor/platform/log/console_log_writer.h"
#include "qor/runtime/background_worker.h"
#include "qor/runtime/main_queue.h"
#include "qor/sdk/qor_sdk.h"
#include "qor/sdk/shared_database.h"
#include "sdk/temporary_home.h"

namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

constexpr auto kLatency = std::chrono::milliseconds(50);
constexpr int kPlainUserId = 1;
constexpr int kUniversalUserId = 2;
constexpr int kFirstSubsidiary = 10;
constexpr int kSecondSubsidiary = 20;

constexpr double kGetCeiling = 1.5;
constexpr double kConcurrentCeiling = 1.2;
constexpr double kSignInCpuCeiling = 2;
constexpr double kChainMedianCeiling = 1.05;
constexpr double kChainWorstCeiling = 1.10;
constexpr int kChainRounds = 21;
constexpr auto kLockHeld = std::chrono::seconds(3);
constexpr double kBlockedShareCeiling = 0.3;
constexpr double kLongestGapCeilingMs = 100;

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

double cpuSeconds() { return qor::bench::processCpuSeconds(); }

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The fake with a plain user, a universal user with two subsidiaries (whose users both have a
// setup and a dashboard, so every switch has its full chain), and the SDK configured for it.
struct Setup {
  qor::testing::TemporaryHome home;
  qor::fake::FakeService service;
  std::unique_ptr<qor::QorSdk> sdk;
  qor::runtime::MainQueue main;

  explicit Setup(std::chrono::milliseconds latency) {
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
    auto device = std::make_shared<qor::DeviceProviderImpl>(
        "1.0", service.clientAuthorizationToken(), "benchmark host");
    std::filesystem::create_directories(databaseFile().parent_path());
    sdk =
        std::make_unique<qor::QorSdk>(std::make_shared<qor::CurlHttpEngineFactory>(),
                                      std::move(device), qor::sharedDatabase(databaseFile()),
                                      std::make_shared<qor::log::ConsoleLogWriter>("bench"), false);
    setUrls(service.authorizedBaseUrl());
    service.setLatency(latency);
  }

  std::filesystem::path databaseFile() const {
    return qor::platform::AppContainer{home.path()}.databasesDir() / "qorsdk.db";
  }

  // The service's base URLs, with the signed-in endpoints under `authorized`.
  void setUrls(const std::string& authorized) {
    run(sdk->provideTools()->setupUrls({service.unauthorizedBaseUrl(),
                                        service.authorizationBaseUrl(), authorized,
                                        service.jwtBaseUrl()}));
  }

  void signIn(const std::string& name) {
    run(sdk->provideAuth()->authWithUserId(name, name + "-secret"));
  }

  void signOut() { run(sdk->provideAuthorizedUser()->logout()); }

  // Waits until the background worker has run what was queued on it so far (the folder syncs
  // and the freeing of replaced files that the stores leave to it).
  static void drainWorker() {
    std::promise<void> done;
    asio::post(qor::runtime::backgroundExecutor(), [&] { done.set_value(); });
    done.get_future().wait();
  }

  std::shared_ptr<qor::http::HttpClient> client() {
    return sdk->rootComponent().rootScope().get<qor::http::HttpClient>();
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
    return secondsSince(start);
  }
};

// --- bare libcurl peers ------------------------------------------------------------------

// The requests the service recorded, as a bare client sends them again.
struct Replay {
  struct Request {
    std::string method;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
  };
  std::vector<Request> requests;

  Replay(const std::vector<qor::fake::RecordedRequest>& recorded, const std::string& baseUrl) {
    for (const auto& r : recorded) {
      Request request{
          r.method, baseUrl + r.path + (r.query.empty() ? "" : "?" + r.query), {}, r.body};
      for (const auto& [name, value] : r.headers) {
        // libcurl writes these itself.
        if (name == "Host" || name == "Content-Length" || name == "Connection") continue;
        request.headers.push_back(name + ": " + value);
      }
      requests.push_back(std::move(request));
    }
  }

  bool sendWith(qor::bench::BareClient& client) const {
    for (const auto& r : requests) {
      if (!client.send(r.method, r.url, r.headers, r.body)) return false;
    }
    return true;
  }
};

std::vector<std::string> headersOf(const qor::fake::RecordedRequest& r) {
  std::vector<std::string> headers;
  for (const auto& [name, value] : r.headers) {
    if (name == "Host" || name == "Content-Length" || name == "Connection") continue;
    headers.push_back(name + ": " + value);
  }
  return headers;
}

// --- the rows ------------------------------------------------------------------------------

asio::awaitable<void> getMany(std::shared_ptr<qor::http::HttpClient> client, std::string url,
                              int count) {
  for (int i = 0; i < count; ++i) {
    qor::http::HttpRequest request;
    request.url = url;
    auto response = co_await client->send(std::move(request));
    if (response.status != 200) throw std::runtime_error("the GET failed");
  }
}

void SignedInGet(benchmark::State& state) {
  constexpr int kBatch = 100;
  try {
    Setup s(std::chrono::milliseconds(0));
    s.signIn("pat");
    auto client = s.client();
    const auto url = s.service.authorizedBaseUrl() + "/users/current/profile";
    s.service.clearRequests();
    s.run(getMany(client, url, 1));
    const auto recorded = s.service.requests();
    if (recorded.size() != 1) throw std::runtime_error("the GET was not seen by the service");
    qor::bench::BareClient bare;
    const auto headers = headersOf(recorded.front());
    double sdkSeconds = 0;
    double bareSeconds = 0;
    double sdkCpu = 0;
    double bareCpu = 0;
    for (auto _ : state) {
      double cpu = cpuSeconds();
      sdkSeconds += s.timed(getMany(client, url, kBatch));
      sdkCpu += cpuSeconds() - cpu;
      cpu = cpuSeconds();
      const auto start = Clock::now();
      for (int i = 0; i < kBatch; ++i) {
        if (!bare.send("GET", url, headers, {})) throw std::runtime_error("the bare GET failed");
      }
      bareSeconds += secondsSince(start);
      bareCpu += cpuSeconds() - cpu;
    }
    const double requests = static_cast<double>(state.iterations()) * kBatch;
    state.counters["sdk_us"] = sdkSeconds / requests * 1e6;
    state.counters["bare_us"] = bareSeconds / requests * 1e6;
    // Process CPU per request (the fake service's threads included): steadier than the times
    // on a busy machine.
    state.counters["sdk_cpu_us"] = sdkCpu / requests * 1e6;
    state.counters["bare_cpu_us"] = bareCpu / requests * 1e6;
    qor::bench::reportCeiling(state, sdkSeconds / bareSeconds, kGetCeiling);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(SignedInGet)->UseRealTime()->MinTime(1);

asio::awaitable<void> getAtOnce(std::shared_ptr<qor::http::HttpClient> client, std::string url,
                                int count) {
  auto executor = co_await asio::this_coro::executor;
  int left = count;
  bool failed = false;
  asio::steady_timer allDone(executor, asio::steady_timer::time_point::max());
  for (int i = 0; i < count; ++i) {
    qor::http::HttpRequest request;
    request.url = url;
    asio::co_spawn(executor, client->send(std::move(request)),
                   [&](std::exception_ptr failure, qor::http::HttpResponse response) {
                     failed = failed || failure || response.status != 200;
                     if (--left == 0) allDone.cancel();
                   });
  }
  boost::system::error_code ignored;
  co_await allDone.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
  if (failed) throw std::runtime_error("a concurrent GET failed");
}

void ConcurrentGets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  try {
    auto& server = qor::bench::pingServer();
    Setup s(std::chrono::milliseconds(0));
    s.signIn("pat");
    s.setUrls(server.url("/authorized"));
    auto client = s.client();
    const auto url = server.url("/authorized/users/current/profile");
    qor::bench::BareMulti bare(
        count, url,
        {"Accept: application/json", "Authorization: Bearer token-of-the-same-length",
         "User-Agent: benchmark host"});
    // The first rounds open the connections.
    s.run(getAtOnce(client, url, count));
    if (!bare.round()) throw std::runtime_error("a bare GET failed");
    double sdkSeconds = 0;
    double bareSeconds = 0;
    double sdkCpu = 0;
    double bareCpu = 0;
    long sdkConnects = 0;
    long bareConnects = 0;
    for (auto _ : state) {
      long accepted = server.accepted();
      double cpu = cpuSeconds();
      sdkSeconds += s.timed(getAtOnce(client, url, count));
      sdkCpu += cpuSeconds() - cpu;
      sdkConnects += server.accepted() - accepted;
      accepted = server.accepted();
      cpu = cpuSeconds();
      const auto start = Clock::now();
      if (!bare.round()) throw std::runtime_error("a bare GET failed");
      bareSeconds += secondsSince(start);
      bareCpu += cpuSeconds() - cpu;
      bareConnects += server.accepted() - accepted;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["sdk_ms"] = sdkSeconds / rounds * 1e3;
    state.counters["bare_ms"] = bareSeconds / rounds * 1e3;
    // Process CPU (the responder's thread included) and new connections, per round.
    state.counters["sdk_cpu_ms"] = sdkCpu / rounds * 1e3;
    state.counters["bare_cpu_ms"] = bareCpu / rounds * 1e3;
    state.counters["sdk_connects"] = static_cast<double>(sdkConnects) / rounds;
    state.counters["bare_connects"] = static_cast<double>(bareConnects) / rounds;
    qor::bench::reportCeiling(state, sdkSeconds / bareSeconds, kConcurrentCeiling);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(ConcurrentGets)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->UseRealTime()->MinTime(1);

// The C++ API object's check, started and answered on the main queue one at a time (as a host's
// callback would), against the point read of the same row plus one post.
void AccessCheck(benchmark::State& state) {
  constexpr int kBatch = 500;
  const auto feature = static_cast<qor::FeatureParams>(state.range(0));
  try {
    Setup s(std::chrono::milliseconds(0));
    s.signIn("pat");
    const auto requests = s.service.requests().size();
    auto access = s.sdk->provideUserAccess();
    qor::bench::PointReadFloor floor(s.databaseFile());
    if (!floor.ok()) throw std::runtime_error("the point-read floor cannot read the database");
    auto executor = s.main.executor();
    long answered = 0;
    long enabled = 0;
    double checkSeconds = 0;
    double floorSeconds = 0;
    double checkCpu = 0;
    double floorCpu = 0;
    for (auto _ : state) {
      double cpu = threadCpuSeconds();
      auto start = Clock::now();
      for (int i = 0; i < kBatch; ++i) {
        const long before = answered;
        asio::co_spawn(executor, access->isFeatureEnabled(feature),
                       [&](std::exception_ptr failure, bool value) {
                         enabled += !failure && value ? 1 : 0;
                         ++answered;
                       });
        s.main.runUntil([&] { return answered != before; }, std::chrono::seconds(10));
      }
      checkSeconds += secondsSince(start);
      checkCpu += threadCpuSeconds() - cpu;
      cpu = threadCpuSeconds();
      start = Clock::now();
      for (int i = 0; i < kBatch; ++i) {
        const long before = answered;
        const bool value = floor.read();
        asio::post(executor, [&, value] {
          enabled += value ? 1 : 0;
          ++answered;
        });
        s.main.runUntil([&] { return answered != before; }, std::chrono::seconds(10));
      }
      floorSeconds += secondsSince(start);
      floorCpu += threadCpuSeconds() - cpu;
    }
    const double checks = static_cast<double>(state.iterations()) * kBatch;
    if (enabled != static_cast<long>(2 * checks)) throw std::runtime_error("a check answered no");
    if (s.service.requests().size() != requests) {
      throw std::runtime_error("a check called the service");
    }
    const double perSecond = checks / checkSeconds;
    state.counters["checks_per_s"] = perSecond;
    state.counters["floor_per_s"] = checks / floorSeconds;
    state.counters["of_floor"] = floorSeconds / checkSeconds;
    // The same on the main thread's CPU time, which a loaded machine disturbs less.
    state.counters["cpu_checks_per_s"] = checks / checkCpu;
    state.counters["cpu_floor_per_s"] = checks / floorCpu;
    qor::bench::reportFloor(state, floorSeconds / checkSeconds, qor::bench::kAccessCheckOfFloor);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
// PROPOSALS reads the features; PROPOSALS_FUNCTIONALITY also the user's settings and permissions.
BENCHMARK(AccessCheck)
    ->Arg(static_cast<int>(qor::FeatureParams::PROPOSALS))
    ->Arg(static_cast<int>(qor::FeatureParams::PROPOSALS_FUNCTIONALITY))
    ->UseRealTime()
    ->MinTime(1);

// CPU of one sign-in at L = 0 (after a first one that opened the connections), against the same
// requests sent again by one bare reused easy handle.
void SignInCpu(benchmark::State& state) {
  const std::string name = state.range(0) != 0 ? "uma" : "pat";
  const bool fromSignedOut = state.range(1) != 0;
  try {
    Setup s(std::chrono::milliseconds(0));
    s.signIn(name);
    if (fromSignedOut) s.signOut();
    s.service.clearRequests();
    s.signIn(name);
    const Replay replay(s.service.requests(), s.service.baseUrl());
    qor::bench::BareClient bare;
    if (!replay.sendWith(bare)) throw std::runtime_error("the replay failed");
    double sdkCpu = 0;
    double bareCpu = 0;
    for (auto _ : state) {
      if (fromSignedOut) s.signOut();
      Setup::drainWorker();
      double start = cpuSeconds();
      s.signIn(name);
      Setup::drainWorker();
      sdkCpu += cpuSeconds() - start;
      start = cpuSeconds();
      if (!replay.sendWith(bare)) throw std::runtime_error("the replay failed");
      bareCpu += cpuSeconds() - start;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["requests"] = static_cast<double>(replay.requests.size());
    state.counters["sdk_cpu_ms"] = sdkCpu / rounds * 1e3;
    state.counters["bare_cpu_ms"] = bareCpu / rounds * 1e3;
    qor::bench::reportCeiling(state, sdkCpu / bareCpu, kSignInCpuCeiling);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(SignInCpu)
    ->ArgNames({"universal", "signed_out"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->MinTime(1);

// Another connection to the database file holding its write lock, as another process writing
// the file would.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) fail("open");
    exec("BEGIN IMMEDIATE");
    exec("DELETE FROM AppSettingsLocal");
  }
  ~WriteLockHolder() { sqlite3_close(db_); }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;
  void release() { exec("ROLLBACK"); }

 private:
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
  }
  [[noreturn]] static void fail(const std::string& what) {
    throw std::runtime_error("the other connection failed: " + what);
  }
  sqlite3* db_ = nullptr;
};

// How much of a span the main queue was kept from answering.
struct Blocking {
  double share = 0;
  double longestGapSeconds = 0;
};

// Runs the main queue by hand until `done()` and measures what falls inside [from, to):
//  - the share of that span spent running handlers: the queue answers nothing while one runs,
//    whatever the handler waits for. Between handlers it sleeps 50 us rather than waiting in
//    the reactor, so no wait of its own is timed;
//  - the longest gap between two runs of a probe due every 1 ms: how long a step that became
//    ready waited at worst (handlers run in turn, so several ready at once add up).
Blocking runTimingHandlers(qor::runtime::MainQueue& main, const std::function<bool()>& done,
                           Clock::time_point from, Clock::time_point to) {
  main.poll();  // makes this thread the queue's owner
  auto& context = main.context();
  const auto inside = [&](Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(
               std::max(Clock::duration::zero(), std::min(end, to) - std::max(start, from)))
        .count();
  };
  double blocked = 0;
  double longestGap = 0;
  auto probeTimer = std::make_shared<asio::steady_timer>(context);
  asio::co_spawn(
      context,
      [&, probeTimer]() -> asio::awaitable<void> {
        auto last = Clock::now();
        for (;;) {
          probeTimer->expires_after(std::chrono::milliseconds(1));
          boost::system::error_code stopped;
          co_await probeTimer->async_wait(asio::redirect_error(asio::use_awaitable, stopped));
          if (stopped) co_return;
          const auto now = Clock::now();
          longestGap = std::max(longestGap, inside(last, now));
          last = now;
        }
      },
      asio::detached);
  const auto watchdog = to + std::chrono::seconds(60);
  while (!done()) {
    if (Clock::now() > watchdog) throw std::runtime_error("no result within the watchdog");
    const auto start = Clock::now();
    if (context.poll_one() == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    blocked += inside(start, Clock::now());
  }
  probeTimer->cancel();
  main.poll();
  return {blocked / std::chrono::duration<double>(to - from).count(), longestGap};
}

void SignInBesideLockedDatabase(benchmark::State& state) {
  try {
    Setup s(std::chrono::milliseconds(0));
    s.signIn("pat");  // the database and the connections exist
    Blocking worst;
    for (auto _ : state) {
      s.signOut();
      Setup::drainWorker();
      WriteLockHolder other(s.databaseFile());
      const auto from = Clock::now();
      bool released = false;
      auto release =
          s.main.postDelayed(std::chrono::duration_cast<std::chrono::milliseconds>(kLockHeld), [&] {
            other.release();
            released = true;
          });
      auto signIn = qor::http::testing::startProbe<bool>(
          s.main.executor(),
          Setup::done(s.sdk->provideAuth()->authWithUserId("pat", "pat-secret")));
      const auto blocking = runTimingHandlers(
          s.main, [&] { return released && signIn->done; }, from, from + kLockHeld);
      signIn->rethrow();
      worst.share = std::max(worst.share, blocking.share);
      worst.longestGapSeconds = std::max(worst.longestGapSeconds, blocking.longestGapSeconds);
    }
    state.counters["blocked_share"] = worst.share;
    state.counters["longest_gap_ms"] = worst.longestGapSeconds * 1e3;
    qor::bench::reportCeiling(state, worst.share, kBlockedShareCeiling);
    qor::bench::reportWorstCeiling(state, worst.longestGapSeconds * 1e3, kLongestGapCeilingMs);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(SignInBesideLockedDatabase)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);

// Runs `operation` once untimed (it opens the connections), then once per iteration, and
// reports the figures against `chain` answer latencies.
template <class Operation>
void measureChain(benchmark::State& state, Setup& s, int chain, Operation operation) {
  try {
    s.run(operation(0));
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
    state.counters["bound_ms"] = bound * 1e3;
    state.counters["median_ms"] = median * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    qor::bench::reportCeiling(state, median / bound, kChainMedianCeiling);
    qor::bench::reportWorstCeiling(state, worst / bound, kChainWorstCeiling);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void PlainUserIdSignIn(benchmark::State& state) {
  Setup s(kLatency);
  measureChain(state, s, 3, [&](size_t) -> asio::awaitable<void> {
    auto auth = s.sdk->provideAuth();
    co_await auth->authWithUserId("pat", "pat-secret");
  });
}
BENCHMARK(PlainUserIdSignIn)
    ->UseManualTime()
    ->Iterations(kChainRounds)
    ->Unit(benchmark::kMillisecond);

void UniversalUserIdSignIn(benchmark::State& state) {
  Setup s(kLatency);
  measureChain(state, s, 6, [&](size_t) -> asio::awaitable<void> {
    auto auth = s.sdk->provideAuth();
    co_await auth->authWithUserId("uma", "uma-secret");
  });
}
BENCHMARK(UniversalUserIdSignIn)
    ->UseManualTime()
    ->Iterations(kChainRounds)
    ->Unit(benchmark::kMillisecond);

void UniversalRefresh(benchmark::State& state) {
  Setup s(kLatency);
  s.run(s.sdk->provideAuth()->authWithUserId("uma", "uma-secret"));
  measureChain(state, s, 5, [&](size_t) -> asio::awaitable<void> {
    auto user = s.sdk->provideAuthorizedUser();
    co_await user->refreshUserProfile();
  });
}
BENCHMARK(UniversalRefresh)
    ->UseManualTime()
    ->Iterations(kChainRounds)
    ->Unit(benchmark::kMillisecond);

void SubscriberSwitch(benchmark::State& state) {
  Setup s(kLatency);
  s.run(s.sdk->provideAuth()->authWithUserId("uma", "uma-secret"));
  measureChain(state, s, 3, [&](size_t round) -> asio::awaitable<void> {
    auto user = s.sdk->provideAuthorizedUser();
    co_await user->setCurrentSubscriber(round % 2 == 0 ? kSecondSubsidiary : kFirstSubsidiary);
  });
}
BENCHMARK(SubscriberSwitch)
    ->UseManualTime()
    ->Iterations(kChainRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
