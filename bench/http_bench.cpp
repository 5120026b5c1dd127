// Per-request cost of the HTTP client pipeline over the libcurl engine, against a bare libcurl
// easy request to the same loopback endpoint. Both keep their connection alive between requests.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <thread>

#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/http/http_client.h"
#include "qor/platform/curl/curl_http_engine.h"

namespace {

namespace asio = boost::asio;
using qor::http::HttpClient;
using qor::http::HttpClientConfig;
using qor::http::HttpRequest;
using qor::http::HttpResponse;

// A minimal keep-alive responder on 127.0.0.1 that answers every request head with one write and
// TCP_NODELAY, so the figures show the client side rather than the server's write pattern.
class PingServer {
 public:
  PingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 64);
    socklen_t length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::thread([this] {
      while (true) {
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::thread(serve, connection).detach();
      }
    }).detach();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  static void serve(int connection) {
    int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    static const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n"
        R"({"pong":true})";
    std::string pending;
    char buffer[4096];
    while (true) {
      auto n = recv(connection, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      for (auto end = pending.find("\r\n\r\n"); end != std::string::npos;
           end = pending.find("\r\n\r\n")) {
        pending.erase(0, end + 4);
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
    }
    close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
};

PingServer& server() {
  static PingServer instance;
  return instance;
}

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

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BareCurlEasy(benchmark::State& state) {
  CURL* easy = curl_easy_init();
  auto url = server().url("/ping");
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

template <class Send>
void runOne(asio::io_context& context, Send send, benchmark::State& state) {
  auto probe = qor::http::testing::startProbe<HttpResponse>(context.get_executor(), send());
  context.restart();
  while (!probe->done) context.run_one();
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

void ClientOverCurlEngine(benchmark::State& state) {
  asio::io_context context;
  HttpClient client(std::make_shared<qor::platform::CurlHttpEngine>(), sdkLikeConfig());
  for (auto _ : state)
    runOne(
        context, [&] { return client.send(ping()); }, state);
}
BENCHMARK(ClientOverCurlEngine)->UseRealTime();

// The pipeline alone: hooks, checks, validation and two posts, with the network taken out.
void ClientOverScriptedEngine(benchmark::State& state) {
  asio::io_context context;
  auto engine = std::make_shared<qor::http::testing::ScriptedHttpEngine>();
  HttpClient client(engine, sdkLikeConfig());
  HttpRequest request;
  request.url = "https://api.test/ping";
  size_t next = 0;
  for (auto _ : state) {
    auto probe =
        qor::http::testing::startProbe<HttpResponse>(context.get_executor(), client.send(request));
    qor::http::testing::pump(context);
    engine->respond(next++, 200, {{"Content-Type", "application/json"}}, R"({"pong":true})");
    qor::http::testing::pump(context);
    if (!probe->done || probe->failure) state.SkipWithError("request failed");
  }
}
BENCHMARK(ClientOverScriptedEngine);

}  // namespace

BENCHMARK_MAIN();
