#include "qor/platform/curl/curl_http_engine.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/system/system_error.hpp>
#include <mutex>
#include <thread>

#include "http/coroutine_probe.h"
#include "http/loopback_server.h"
#include "qor/http/http_client.h"
#include "qor/http/http_failures.h"

namespace qor::platform {
namespace {

using http::HttpRequest;
using http::HttpResponse;
using http::testing::LoopbackServer;
using http::testing::runUntil;
using http::testing::ServerGate;
using http::testing::startProbe;

struct Seen {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int remotePort = 0;

  std::vector<std::string> values(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& [n, v] : headers) {
      if (http::headerNameEquals(n, name)) found.push_back(v);
    }
    return found;
  }
};

// Records every request; "/slow" waits at a gate, "/pair" waits for a second "/pair" to arrive,
// "/redirect" sends the client to the URL in its "to" parameter, "/big" answers "size" bytes
// (announced) or an endless chunked body, "/headers" answers "count" headers of "length" bytes
// (1000 unless given), anything else
// echoes.
class FakeService {
 public:
  explicit FakeService()
      : server_([this](httplib::Server& s) {
          auto handler = [this](const httplib::Request& q, httplib::Response& r) { handle(q, r); };
          s.Get(".*", handler);
          s.Post(".*", handler);
        }) {}
  ~FakeService() { slowGate_.open(); }

  std::string url(const std::string& path) const { return server_.url(path); }
  int port() const { return server_.port(); }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void handle(const httplib::Request& q, httplib::Response& r) {
    Seen s{q.method, q.path, {q.headers.begin(), q.headers.end()}, q.body, q.remote_port};
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(s);
      if (q.path == "/pair") ++pairArrivals_;
    }
    pairArrived_.notify_all();
    if (q.path == "/slow") {
      slowGate_.wait(std::chrono::seconds(30));
      r.set_content("late", "text/plain");
    } else if (q.path == "/pair") {
      std::unique_lock lock(mutex_);
      bool together = pairArrived_.wait_for(lock, std::chrono::seconds(20),
                                            [this] { return pairArrivals_ >= 2; });
      r.set_content(together ? "together" : "alone", "text/plain");
    } else if (q.path == "/redirect") {
      r.set_redirect(q.get_param_value("to"), 302);
    } else if (q.path == "/big") {
      if (q.has_param("size")) {
        r.set_content(std::string(std::stoul(q.get_param_value("size")), 'x'), "text/plain");
      } else {
        r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
          static const std::string chunk(16 * 1024, 'x');
          return sink.write(chunk.data(), chunk.size());
        });
      }
    } else if (q.path == "/headers") {
      const auto length =
          q.has_param("length") ? std::stoul(q.get_param_value("length")) : std::size_t{1000};
      for (int i = std::stoi(q.get_param_value("count")); i > 0; --i) {
        r.set_header("X-Filler-" + std::to_string(i), std::string(length, 'h'));
      }
    } else {
      r.status = q.has_param("status") ? std::stoi(q.get_param_value("status")) : 200;
      r.set_header("X-Reply", "yes");
      r.set_content("echo:" + q.body, "text/plain");
    }
  }

  std::mutex mutex_;
  std::condition_variable pairArrived_;
  int pairArrivals_ = 0;
  std::vector<Seen> seen_;
  ServerGate slowGate_;
  LoopbackServer server_;  // last: stopped first, while the state above is still alive
};

// Accepts one connection on 127.0.0.1 and keeps the raw request head, for what the HTTP server
// library would normalise away (an empty header value). Answers 204, or with `answer` off never
// answers and notes whether the client closed the connection.
class RawOneShotServer {
 public:
  explicit RawOneShotServer(bool answer = true) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 1);
    socklen_t length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, answer] {
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string head;
      char buffer[1024];
      while (head.find("\r\n\r\n") == std::string::npos) {
        auto n = recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        head_ = head;
      }
      if (answer) {
        const char reply[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
        send(connection, reply, sizeof(reply) - 1, 0);
      } else {
        timeval limit{20, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        bool closed = recv(connection, buffer, sizeof(buffer), 0) == 0;
        std::lock_guard lock(mutex_);
        peerClosed_ = closed;
      }
      close(connection);
    });
  }
  ~RawOneShotServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }
  std::string head() {
    std::lock_guard lock(mutex_);
    return head_;
  }
  bool peerClosed() {
    std::lock_guard lock(mutex_);
    return peerClosed_;
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string head_;
  bool peerClosed_ = false;
};

HttpRequest makeRequest(std::string method, std::string url) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  return request;
}

class CurlHttpEngineTest : public ::testing::Test {
 protected:
  auto execute(HttpRequest request) {
    return startProbe<HttpResponse>(context_.get_executor(), engine_->execute(std::move(request)));
  }
  template <class P>
  void await(const P& probe) {
    ASSERT_TRUE(runUntil(context_, [&] { return probe->done; })) << "watchdog";
  }

  asio::io_context context_;
  FakeService service_;
  std::shared_ptr<CurlHttpEngine> engine_ = std::make_shared<CurlHttpEngine>();
};

TEST_F(CurlHttpEngineTest, GetAndPostCarryMethodHeadersAndBody) {
  auto get = makeRequest("GET", service_.url("/hello?status=404"));
  get.appendHeader("X-Dup", "a");
  get.appendHeader("X-Dup", "b");
  auto getProbe = execute(get);
  await(getProbe);
  getProbe->rethrow();
  EXPECT_EQ(getProbe->value->status, 404);  // engines answer every status
  EXPECT_EQ(getProbe->value->header("X-Reply"), "yes");
  EXPECT_EQ(getProbe->value->body, "echo:");
  EXPECT_EQ(getProbe->value->url, service_.url("/hello?status=404"));

  auto post = makeRequest("POST", service_.url("/submit"));
  post.setJsonBody(R"({"a":"b"})");
  auto postProbe = execute(post);
  auto bare = execute(makeRequest("POST", service_.url("/bare")));
  await(postProbe);
  await(bare);
  postProbe->rethrow();
  EXPECT_EQ(postProbe->value->body, R"(echo:{"a":"b"})");

  auto seen = service_.seen();
  ASSERT_EQ(seen.size(), 3u);
  const auto& g = seen[0];
  EXPECT_EQ(g.method, "GET");
  EXPECT_EQ(g.values("X-Dup"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(g.values("Content-Type").empty());
  for (const auto& s : seen) {
    EXPECT_TRUE(s.values("Expect").empty()) << s.path;
    if (s.path == "/submit") {
      EXPECT_EQ(s.body, R"({"a":"b"})");
      EXPECT_EQ(s.values("Content-Type"), (std::vector<std::string>{"application/json"}));
    }
    if (s.path == "/bare") {
      EXPECT_EQ(s.method, "POST");
      EXPECT_TRUE(s.values("Content-Type").empty());
      EXPECT_EQ(s.values("Content-Length"), (std::vector<std::string>{"0"}));
    }
  }
}

TEST_F(CurlHttpEngineTest, HeaderWithBlankValueIsStillSent) {
  RawOneShotServer raw;
  auto request = makeRequest("GET", raw.url());
  request.appendHeader("Authorization", " ");
  request.appendHeader("User-Agent", "ua");
  auto probe = execute(request);
  await(probe);
  probe->rethrow();
  EXPECT_EQ(probe->value->status, 204);
  auto head = raw.head();
  EXPECT_NE(head.find("\r\nAuthorization:\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: ua\r\n"), std::string::npos) << head;
}

TEST_F(CurlHttpEngineTest, RequestTimeOutFailsWithTimeoutException) {
  auto request = makeRequest("GET", service_.url("/slow"));
  request.timeouts.request = std::chrono::milliseconds(300);
  auto probe = execute(request);
  await(probe);
  EXPECT_THROW(probe->rethrow(), http::HttpTimeoutException);
}

TEST_F(CurlHttpEngineTest, RefusedConnectionFailsWithConnectException) {
  // A port bound but never listened on refuses connections; holding it until the end keeps any
  // other socket (a server of a parallel test, or our own client's ephemeral port) off it.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  auto probe = execute(
      makeRequest("GET", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x"));
  await(probe);
  close(fd);
  EXPECT_THROW(probe->rethrow(), http::ConnectException);
}

TEST_F(CurlHttpEngineTest, SequentialRequestsReuseTheConnection) {
  for (int i = 0; i < 3; ++i) {
    auto probe = execute(makeRequest("GET", service_.url("/hello")));
    await(probe);
    probe->rethrow();
  }
  auto seen = service_.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].remotePort, seen[1].remotePort);
  EXPECT_EQ(seen[1].remotePort, seen[2].remotePort);
}

TEST_F(CurlHttpEngineTest, ConcurrentTransfersOverlap) {
  // Each "/pair" answers "together" only if the other one arrived while it was held open.
  auto first = execute(makeRequest("GET", service_.url("/pair")));
  auto second = execute(makeRequest("GET", service_.url("/pair")));
  await(first);
  await(second);
  first->rethrow();
  second->rethrow();
  EXPECT_EQ(first->value->body, "together");
  EXPECT_EQ(second->value->body, "together");
}

TEST_F(CurlHttpEngineTest, CancellationStopsAnInFlightTransfer) {
  RawOneShotServer silent(false);
  auto probe = execute(makeRequest("GET", silent.url()));
  ASSERT_TRUE(runUntil(context_, [&] { return !silent.head().empty(); }));
  asio::post(context_, [probe] { probe->cancelNow(); });
  await(probe);
  try {
    probe->rethrow();
    ADD_FAILURE() << "cancelled transfer answered";
  } catch (const boost::system::system_error& e) {
    EXPECT_EQ(e.code(), boost::asio::error::operation_aborted);
  }
  // The transfer was removed: its connection is closed, not left waiting for the answer.
  ASSERT_TRUE(runUntil(context_, [&] { return silent.peerClosed(); }));
  // The engine keeps serving after a removal.
  auto next = execute(makeRequest("GET", service_.url("/hello")));
  await(next);
  next->rethrow();
  EXPECT_EQ(next->value->status, 200);
}

TEST_F(CurlHttpEngineTest, AnswerBeyondTheLimitStopsTheTransferWithAClearFailure) {
  struct Case {
    std::string path;
    bool fails;
  };
  // An announced length, an endless stream (it would never end without the limit), and headers
  // beyond 256 KiB.
  for (const auto& c : {Case{"/big?size=4096", false}, Case{"/big?size=4097", true},
                        Case{"/big", true}, Case{"/headers?count=300", true}}) {
    auto request = makeRequest("GET", service_.url(c.path));
    request.maxResponseBodyBytes = 4096;
    auto probe = execute(request);
    await(probe);
    if (!c.fails) {
      probe->rethrow();
      EXPECT_EQ(probe->value->body.size(), 4096u);
      continue;
    }
    EXPECT_THROW(probe->rethrow(), http::ResponseTooLargeException) << c.path;
  }
  // The engine keeps serving.
  auto next = execute(makeRequest("GET", service_.url("/hello")));
  await(next);
  next->rethrow();
}

// Requests one after another reuse the engine's easy handles: nothing one request set may reach
// the next (method, body, headers, redirects, size limit).
TEST_F(CurlHttpEngineTest, NothingOfARequestReachesTheNextOnAReusedHandle) {
  struct Step {
    HttpRequest request;
    int status;
    std::string body;
  };
  auto first = makeRequest("POST", service_.url("/first"));
  first.setJsonBody(R"({"a":1})");
  first.appendHeader("X-Only-First", "1");
  first.followRedirects = true;
  first.maxResponseBodyBytes = 64;
  auto custom = makeRequest("PUT", service_.url("/custom"));
  custom.body = "put-body";
  Step steps[] = {
      {first, 200, R"(echo:{"a":1})"},
      {makeRequest("GET", service_.url("/redirect?to=/landing")), 302, ""},
      {makeRequest("GET", service_.url("/big?size=8192")), 200, std::string(8192, 'x')},
      {custom, 404, ""},
      {makeRequest("POST", service_.url("/after")), 200, "echo:"},
      {makeRequest("HEAD", service_.url("/hello")), 200, ""},
      {makeRequest("GET", service_.url("/hello")), 200, "echo:"},
  };
  for (auto& step : steps) {
    auto probe = execute(step.request);
    await(probe);
    probe->rethrow();
    EXPECT_EQ(probe->value->status, step.status) << step.request.url;
    if (step.status == 200) EXPECT_EQ(probe->value->body, step.body) << step.request.url;
  }
  auto seen = service_.seen();
  ASSERT_EQ(seen.size(), 6u);  // the PUT has no route; the redirect is not followed
  EXPECT_EQ(seen[0].values("X-Only-First"), (std::vector<std::string>{"1"}));
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].values("X-Only-First").empty()) << seen[i].path;
    EXPECT_TRUE(seen[i].values("Content-Type").empty()) << seen[i].path;
    EXPECT_NE(seen[i].path, "/landing");
  }
  EXPECT_EQ(seen[1].method, "GET");
  EXPECT_EQ(seen[3].method, "POST");
  EXPECT_EQ(seen[3].body, "");
  EXPECT_EQ(seen[4].method, "HEAD");
  EXPECT_EQ(seen[5].method, "GET");
}

// Transfers running together on reused handles each get their own answer.
TEST_F(CurlHttpEngineTest, TransfersAtOnceEachGetTheirOwnAnswer) {
  constexpr int kAtOnce = 6;  // below the test server's worker count
  for (int round = 0; round < 3; ++round) {
    std::vector<decltype(execute(HttpRequest{}))> probes;
    for (int i = 0; i < kAtOnce; ++i) {
      auto request = makeRequest("POST", service_.url("/each"));
      request.body = std::to_string(round) + "-" + std::to_string(i);
      probes.push_back(execute(request));
    }
    for (int i = 0; i < kAtOnce; ++i) {
      await(probes[i]);
      probes[i]->rethrow();
      EXPECT_EQ(probes[i]->value->body, "echo:" + std::to_string(round) + "-" + std::to_string(i));
    }
  }
}

// The transfer thread is woken only when it sleeps: requests queued while it is busy (a burst)
// or just as it goes to sleep (each one sent as the previous answer arrives) all run, and a
// cancellation queued among them leaves the engine serving the others. (The cancelled request
// may have been answered first; that it is then stopped is pinned by the cancellation test.)
TEST_F(CurlHttpEngineTest, EveryRequestRunsWhetherTheTransferThreadIsAwakeOrAsleep) {
  constexpr int kBurst = 5;  // below the test server's worker count
  for (int round = 0; round < 4; ++round) {
    std::vector<decltype(execute(HttpRequest{}))> probes;
    for (int i = 0; i < kBurst; ++i) {
      probes.push_back(execute(makeRequest("GET", service_.url("/hello"))));
    }
    asio::post(context_, [cancelled = probes[2]] { cancelled->cancelNow(); });
    for (int i = 0; i < kBurst; ++i) {
      await(probes[i]);
      if (i == 2 && probes[i]->failure) {
        EXPECT_THROW(probes[i]->rethrow(), boost::system::system_error);
        continue;
      }
      probes[i]->rethrow();
      EXPECT_EQ(probes[i]->value->status, 200);
    }
  }
  for (int i = 0; i < 30; ++i) {
    auto probe = execute(makeRequest("GET", service_.url("/hello")));
    await(probe);
    probe->rethrow();
  }
}

// Headers beyond what the engine takes are named as headers, whether one line is too long (which
// libcurl reports as "Out of memory") or there are too many of them.
TEST_F(CurlHttpEngineTest, HeadersBeyondTheLimitAreReportedAsHeadersTooLarge) {
  for (const std::string path :
       {"/headers?count=1&length=200000", "/headers?count=20000&length=10", "/headers?count=300"}) {
    auto probe = execute(makeRequest("GET", service_.url(path)));
    await(probe);
    try {
      probe->rethrow();
      ADD_FAILURE() << path << " succeeded";
    } catch (const http::ResponseHeadersTooLargeException& e) {
      EXPECT_NE(std::string(e.what()).find("response headers too large"), std::string::npos)
          << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
  auto next = execute(makeRequest("GET", service_.url("/headers?count=3&length=10")));
  await(next);
  next->rethrow();
  EXPECT_EQ(next->value->status, 200);
}

TEST_F(CurlHttpEngineTest, ClientDropsAuthorizationOnRedirectToAnotherOrigin) {
  FakeService other;
  // Declared after `other`, so its kept-alive connection closes before that server stops.
  auto engine = std::make_shared<CurlHttpEngine>();
  http::HttpClient client(engine);
  auto send = [&](std::string url) {
    auto request = makeRequest("GET", std::move(url));
    request.appendHeader("Authorization", "Bearer t");
    return startProbe<HttpResponse>(context_.get_executor(), client.send(request));
  };
  auto crossing = send(service_.url("/redirect?to=") + http::formUrlEncode(other.url("/landing")));
  await(crossing);
  crossing->rethrow();
  auto staying = send(service_.url("/redirect?to=/landing"));
  await(staying);
  staying->rethrow();

  auto landedElsewhere = other.seen();
  ASSERT_EQ(landedElsewhere.size(), 1u);
  EXPECT_TRUE(landedElsewhere[0].values("Authorization").empty());
  auto seen = service_.seen();
  ASSERT_EQ(seen.size(), 3u);  // two redirects and the same-origin landing
  EXPECT_EQ(seen[2].path, "/landing");
  EXPECT_EQ(seen[2].values("Authorization"), (std::vector<std::string>{"Bearer t"}));
}

}  // namespace
}  // namespace qor::platform
