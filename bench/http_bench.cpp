// Per-request cost of the HTTP client pipeline over the libcurl engine, against a bare libcurl
// easy request to the same loopback endpoint. Both keep their connection alive between requests.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <thread>

#include "bare_curl.h"
#include "bench_bounds.h"
#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "ping_server.h"
#include "qor/http/http_client.h"
#include "qor/platform/curl/curl_http_engine.h"

namespace {

namespace asio = boost::asio;
using qor::http::HttpClient;
using qor::http::HttpClientConfig;
using qor::http::HttpRequest;
using qor::http::HttpResponse;

qor::bench::PingServer& server() { return qor::bench::pingServer(); }

// The request holds only the Accept header; the other two come from the client's hooks, so a
// benchmark without the client sends neither.
HttpRequest ping() {
  HttpRequest request;
  request.url = server().url("/ping");
  request.appendHeader("Accept", "application/json");
  return request;
}

// A client configured the way the SDK's is: a default-request hook and a pass-through receive hook.
HttpClientConfig sdkLikeConfig() {
  HttpClientConfig config;
  config.defaultRequestHooks.push_back([](HttpRequest& r) {
    r.appendHeader("Authorization", "Bearer token");
    r.appendHeader("User-Agent", "bench");
  });
  config.receiveHooks.push_back(
      [](HttpClient&, const HttpRequest&, HttpResponse r) -> asio::awaitable<HttpResponse> {
        co_return r;
      });
  return config;
}

// libcurl treats any return other than the full byte count as a write error and fails the
// transfer, so the dropped body is reported as consumed. Without a callback libcurl would print
// the body to stdout.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BareCurlEasy(benchmark::State& state) {
  CURL* easy = curl_easy_init();
  auto url = server().url("/ping");
  // These are the same three headers that ping() and the client's default-request hook set
  // together. libcurl keeps a pointer to the list rather than a copy, so it is freed only after
  // the last transfer.
  curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
  headers = curl_slist_append(headers, "Authorization: Bearer token");
  headers = curl_slist_append(headers, "User-Agent: bench");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  for (auto _ : state) {
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}
BENCHMARK(BareCurlEasy)->UseRealTime();

// Sends one request and runs the context on this thread until its probe is done. `send` is called
// here, so building the request counts towards the measured time.
template <class Send>
void runOne(asio::io_context& context, Send send, benchmark::State& state) {
  auto probe = qor::http::testing::startProbe<HttpResponse>(context.get_executor(), send());
  // An io_context that has run out of work stays stopped, and run_one would then return at once;
  // restarting makes it usable for this request.
  context.restart();
  while (!probe->done) context.run_one();
  // The failure is tested first, so the value is read only when the request produced one.
  if (probe->failure || probe->value->status != 200) state.SkipWithError("request failed");
}

void CurlEngineOnly(benchmark::State& state) {
  asio::io_context context;
  auto engine = std::make_shared<qor::platform::CurlHttpEngine>();
  for (auto _ : state)
    runOne(
        context, [&] { return engine->execute(ping()); }, state);
}
BENCHMARK(CurlEngineOnly)->UseRealTime();

// Drives the same ping through the same loop as CurlEngineOnly, so the difference between the two
// figures is the client's own cost.
void ClientOverCurlEngine(benchmark::State& state) {
  asio::io_context context;
  HttpClient client(std::make_shared<qor::platform::CurlHttpEngine>(), sdkLikeConfig());
  for (auto _ : state)
    runOne(
        context, [&] { return client.send(ping()); }, state);
}
BENCHMARK(ClientOverCurlEngine)->UseRealTime();

// N requests at once through the engine alone, against bare libcurl multi with N reused easy
// handles, to the same responder; the engine's own share of the concurrent-GET figure.
void EngineConcurrent(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  asio::io_context context;
  auto engine = std::make_shared<qor::platform::CurlHttpEngine>();
  qor::bench::BareMulti bare(count, server().url("/ping"), {"Accept: application/json"});
  int left = 0;
  bool failed = false;
  // Starts `count` requests, then runs the context until each completion has lowered `left` to
  // zero. The completions run on this thread inside run_one, so plain variables are enough. They
  // refer to locals, so a round must not end early.
  auto round = [&] {
    left = count;
    for (int i = 0; i < count; ++i) {
      asio::co_spawn(context, engine->execute(ping()),
                     [&](std::exception_ptr failure, HttpResponse response) {
                       // A failure sticks across rounds, the warm-up included, and is reported
                       // once after the loop.
                       failed = failed || failure || response.status != 200;
                       --left;
                     });
    }
    context.restart();
    while (left > 0) context.run_one();
  };
  // One untimed round on each side opens the connections, so the timed rounds can reuse them.
  round();
  if (!bare.round()) failed = true;
  double engineSeconds = 0;
  double bareSeconds = 0;
  double engineCpu = 0;
  double bareCpu = 0;
  auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    // Both sides run within each iteration, so a change in machine load affects them alike. The
    // benchmark's own time therefore covers both rounds, and only the counters tell them apart.
    auto start = std::chrono::steady_clock::now();
    double cpu = qor::bench::processCpuSeconds();
    round();
    engineCpu += qor::bench::processCpuSeconds() - cpu;
    engineSeconds += since(start);
    start = std::chrono::steady_clock::now();
    cpu = qor::bench::processCpuSeconds();
    if (!bare.round()) failed = true;
    bareCpu += qor::bench::processCpuSeconds() - cpu;
    bareSeconds += since(start);
  }
  if (failed) state.SkipWithError("a request failed");
  const double rounds = static_cast<double>(state.iterations());
  // The sums are in seconds: 0.5 s over 100 rounds is 0.005 s, shown as 5 ms.
  state.counters["engine_ms"] = engineSeconds / rounds * 1e3;
  state.counters["bare_ms"] = bareSeconds / rounds * 1e3;
  // The round count cancels out here, so the totals are divided directly: 0.6 s against 0.5 s
  // gives 1.2.
  state.counters["of_bare"] = engineSeconds / bareSeconds;
  // Process CPU per round, the responder's thread included.
  state.counters["engine_cpu_ms"] = engineCpu / rounds * 1e3;
  state.counters["bare_cpu_ms"] = bareCpu / rounds * 1e3;
}
// Wall time decides the iteration count, since CPU time would by default cover only the
// benchmark's own thread and miss the waiting.
BENCHMARK(EngineConcurrent)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime()->MinTime(1);

// The pipeline alone: hooks, checks, validation and two posts, with the network taken out.
void ClientOverScriptedEngine(benchmark::State& state) {
  asio::io_context context;
  auto engine = std::make_shared<qor::http::testing::ScriptedHttpEngine>();
  HttpClient client(engine, sdkLikeConfig());
  HttpRequest request;
  request.url = "https://api.test/ping";
  // The engine lives through all iterations, so the index of the request to answer keeps growing:
  // 0, then 1, and so on.
  size_t next = 0;
  for (auto _ : state) {
    auto probe =
        qor::http::testing::startProbe<HttpResponse>(context.get_executor(), client.send(request));
    // The first pump lets the request travel through the hooks to the engine, so there is one to
    // answer; the second carries the response back to the probe.
    qor::http::testing::pump(context);
    engine->respond(next++, 200, {{"Content-Type", "application/json"}}, R"({"pong":true})");
    qor::http::testing::pump(context);
    if (!probe->done || probe->failure) state.SkipWithError("request failed");
  }
}
BENCHMARK(ClientOverScriptedEngine);

}  // namespace

BENCHMARK_MAIN();
