// The token refresh step and the client pipeline against the loopback fake of the service, over
// the libcurl engine:
// - 50 concurrent signed-in requests, all rejected as expired: one refresh, 50 repeats, total
//   time against 1.2 x (two answer latencies + one refresh latency);
// - a wave of three GETs: the transfers overlap, total against 1.15 x the answer latency;
// - per-request cost of the SDK's client over the engine against a bare libcurl easy request,
//   and the cost of one round trip between two threads, which the engine pays once per request.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <boost/asio.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_bounds.h"
#include "http/coroutine_probe.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/di/http/common_http_client.h"
#include "qor/fake/fake_service.h"
#include "qor/platform/curl/curl_http_engine.h"
#include "qor/platform/in_memory_secure_store.h"
#include "qor/platform/in_memory_settings_store.h"
#include "qor/runtime/wave.h"

namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;
using qor::fake::Endpoint;
using qor::fake::TokenKind;
using qor::http::HttpRequest;
using qor::http::HttpResponse;

constexpr auto kLatency = std::chrono::milliseconds(50);
constexpr int kUserId = 1;

class BenchDevice : public qor::DeviceProvider {
 public:
  explicit BenchDevice(std::string token) : authorization_("Basic " + std::move(token)) {}
  std::string authorization() const override { return authorization_; }
  std::string userAgent() const override { return "ios/bench"; }
  std::string deviceDescription() const override { return "bench"; }
  std::string uniqueId() const override { return "00000000-0000-4000-8000-000000000002"; }
  std::string deviceId() const override { return "bench"; }

 private:
  std::string authorization_;
};

// The fake, the SDK's client over the curl engine and the stores it reads, signed in with a JWT.
struct Setup {
  qor::fake::FakeService service;
  asio::io_context context;
  std::shared_ptr<qor::UrlProviderImpl> urls;
  std::shared_ptr<qor::AuthSettingsImpl> settings;
  std::shared_ptr<qor::http::HttpClient> client;

  Setup() {
    service.addUser({.id = kUserId, .userName = "bench"});
    service.start();
    auto store = std::make_shared<qor::platform::InMemorySettingsStore>();
    auto urlSettings = std::make_shared<qor::UrlSettingsImpl>(store);
    urlSettings->setHvAuthorizationUrl(service.authorizationBaseUrl());
    urlSettings->setHvAuthorizedUrl(service.authorizedBaseUrl());
    urlSettings->setJwtAuthorizationUrl(service.jwtBaseUrl());
    urls = std::make_shared<qor::UrlProviderImpl>(urlSettings);
    settings = std::make_shared<qor::AuthSettingsImpl>(
        store, std::make_shared<qor::platform::InMemorySecureStore>());
    client = qor::createHttpClient(
        std::make_shared<qor::platform::CurlHttpEngine>(), false,
        std::make_shared<BenchDevice>(service.clientAuthorizationToken()), settings, urls,
        std::make_shared<qor::ErrorCodeMapper>(), std::make_shared<qor::TokenRefreshLock>());
    signIn();
  }

  void signIn() {
    auto tokens = service.issueTokens(kUserId, TokenKind::kJwt);
    settings->updateAccessToken({tokens.accessToken, tokens.tokenType, tokens.refreshToken,
                                 qor::AccessTokenType::JWT, "", "", ""});
  }

  HttpRequest get(const std::string& url) const {
    HttpRequest request;
    request.url = url;
    return request;
  }

  // Sends every request at once; true when all were answered 200.
  bool sendAll(const std::vector<HttpRequest>& requests) {
    std::vector<std::shared_ptr<qor::http::testing::Probe<HttpResponse>>> probes;
    for (const auto& r : requests) {
      probes.push_back(
          qor::http::testing::startProbe<HttpResponse>(context.get_executor(), client->send(r)));
    }
    auto allDone = [&] {
      for (const auto& p : probes) {
        if (!p->done) return false;
      }
      return true;
    };
    if (!qor::http::testing::runUntil(context, allDone, std::chrono::seconds(60))) return false;
    for (const auto& p : probes) {
      if (p->failure || p->value->status != 200) return false;
    }
    return true;
  }

  // Seconds one exchange took.
  template <class F>
  double timed(F run) {
    auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

void ConcurrentExpiredRequests(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  Setup s;
  s.service.setLatency(kLatency);
  // Warm the connections, then take the two reference latencies.
  std::vector<HttpRequest> requests(n, s.get(s.urls->provideUserProfile()));
  s.sendAll(requests);
  double answer = s.timed([&] { s.sendAll({s.get(s.urls->provideUserProfile())}); });
  s.service.expireAccessTokens();
  s.service.clearRequests();
  // One expired request: rejection, refresh and repeat; the refresh alone is what remains.
  double refresh = s.timed([&] { s.sendAll({s.get(s.urls->provideUserProfile())}); }) - 2 * answer;
  double bound = 1.2 * (2 * answer + refresh);

  double worst = 0;
  for (auto _ : state) {
    s.signIn();
    s.service.expireAccessTokens();
    s.service.clearRequests();
    auto start = Clock::now();
    bool ok = s.sendAll(requests);
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(took);
    worst = std::max(worst, took);
    if (!ok) {
      state.SkipWithError("a request failed");
      break;
    }
    if (s.service.requestCount(Endpoint::kJwtRefresh) != 1) {
      state.SkipWithError("not exactly one refresh");
      break;
    }
    if (s.service.requestCount(Endpoint::kUserProfile) != static_cast<int>(2 * n)) {
      state.SkipWithError("not one repeat per request");
      break;
    }
  }
  state.counters["answer_ms"] = answer * 1e3;
  state.counters["refresh_ms"] = refresh * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  qor::bench::reportCeiling(state, worst * 1e3, bound * 1e3);
}
BENCHMARK(ConcurrentExpiredRequests)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void WaveOfThreeGets(benchmark::State& state) {
  Setup s;
  s.service.setLatency(kLatency);
  const std::vector<std::string> urls{s.urls->provideUserProfile(), s.urls->provideFeatures(),
                                      s.urls->provideUserPermissions()};
  auto load = [&](std::string url) -> asio::awaitable<void> {
    co_await s.client->send(s.get(url));
  };
  auto wave = [&]() -> asio::awaitable<bool> {
    std::vector<qor::runtime::WaveTask> tasks;
    for (const auto& url : urls) tasks.push_back({true, [&, url] { return load(url); }});
    co_await qor::runtime::runWave(std::move(tasks));
    co_return true;
  };
  auto runOnce = [&] {
    auto probe = qor::http::testing::startProbe<bool>(s.context.get_executor(), wave());
    qor::http::testing::runUntil(s.context, [&] { return probe->done; });
    return !probe->failure;
  };
  runOnce();  // opens the three connections
  double worst = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (!runOnce()) state.SkipWithError("the wave failed");
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(took);
    worst = std::max(worst, took);
  }
  double limit = 1.15 * std::chrono::duration<double>(kLatency).count();
  state.counters["worst_ms"] = worst * 1e3;
  qor::bench::reportCeiling(state, worst * 1e3, limit * 1e3);
}
BENCHMARK(WaveOfThreeGets)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Per-request cost with no latency at the fake: the SDK's client (hooks, refresh step,
// validation, the engine's transfer thread) against one bare easy handle on the caller's thread.
void ClientVsBareCurl(benchmark::State& state) {
  Setup s;
  const auto url = s.urls->provideUserProfile();
  auto request = s.get(url);
  const int rounds = 400;

  CURL* easy = curl_easy_init();
  auto authorization = "Authorization: " + s.settings->authorization();
  curl_slist* headers = curl_slist_append(nullptr, authorization.c_str());
  headers = curl_slist_append(headers, "User-Agent: ios/bench");
  headers = curl_slist_append(headers, "Accept: application/json");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);

  asio::io_context other;
  auto otherWork = asio::make_work_guard(other);
  std::thread otherThread([&] { other.run(); });

  double client = 0, bare = 0, hop = 0;
  for (auto _ : state) {
    s.sendAll({request});
    curl_easy_perform(easy);
    client = s.timed([&] {
      for (int i = 0; i < rounds; ++i) s.sendAll({request});
    }) / rounds;
    bare = s.timed([&] {
      for (int i = 0; i < rounds; ++i) curl_easy_perform(easy);
    }) / rounds;
    // Main queue -> another thread -> main queue, as a request's submit and completion travel.
    hop = s.timed([&] {
      for (int i = 0; i < rounds; ++i) {
        bool back = false;
        asio::post(other, [&] { asio::post(s.context, [&] { back = true; }); });
        qor::http::testing::runUntil(s.context, [&] { return back; });
      }
    }) / rounds;
  }
  otherWork.reset();
  otherThread.join();
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  state.counters["client_us"] = client * 1e6;
  state.counters["bare_curl_us"] = bare * 1e6;
  state.counters["client_over_bare_curl"] = client / bare;
  state.counters["thread_round_trip_us"] = hop * 1e6;
}
BENCHMARK(ClientVsBareCurl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
