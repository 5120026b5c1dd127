/*
 * Drives the HTTP client over a scripted engine that the tests answer by hand. A test starts a
 * send as a probe, pumps the io_context until the request is at the engine, answers it by its
 * index there, and pumps again before it reads the probe's value or failure. Indexes follow the
 * order of arrival, so a redirect hop or a repeat sent by a hook has a higher index than the
 * request that caused it. Checks on the engine's size show whether a request was sent at all,
 * which is how refusals before sending are told from failures after it.
 */
#include "qor/http/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/system/system_error.hpp>
#include <typeindex>

#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/http/facade_http_logger.h"
#include "qor/http/http_failures.h"
#include "qor/platform/log/log.h"

namespace qor::http {
namespace {

using testing::pump;
using testing::ScriptedHttpEngine;
using testing::startProbe;

const MarkerKey kRepeat("test_repeat");
const AttributeKey<std::string> kTag("test_tag");

HttpRequest makeRequest(std::string method, std::string url) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  return request;
}

// Rethrows the failure to look at its type and code. A system_error with another code gives false,
// and so does an exception of another type, which ends in the empty catch. The pointer must not be
// null, as rethrow_exception requires a stored exception.
bool isAborted(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const boost::system::system_error& e) {
    return e.code() == boost::asio::error::operation_aborted;
  } catch (...) {
  }
  return false;
}

// A configuration whose one receive hook counts the responses it sees.
HttpClientConfig countingHook(int& runs) {
  HttpClientConfig config;
  // The counter is captured by reference, so it must outlive the sends made with this
  // configuration. A count still at 0 after a send shows that its response never got as far as the
  // receive hooks.
  config.receiveHooks.push_back(
      [&runs](HttpClient&, const HttpRequest&, HttpResponse r) -> asio::awaitable<HttpResponse> {
        ++runs;
        co_return r;
      });
  return config;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty engine whose first
// request has index 0.
class HttpClientTest : public ::testing::Test {
 protected:
  // Callers pump the context after this before they look at the engine. The client is taken by
  // reference and must stay alive until the probe has ended.
  auto send(HttpClient& client, HttpRequest request) {
    return startProbe<HttpResponse>(context_.get_executor(), client.send(std::move(request)));
  }

  asio::io_context context_;
  std::shared_ptr<ScriptedHttpEngine> engine_ = std::make_shared<ScriptedHttpEngine>();
};

TEST_F(HttpClientTest, DefaultHooksAppendHeadersAndTheEngineSeesTheRequestAsBuilt) {
  HttpClientConfig config;
  config.defaultRequestHooks.push_back(
      [](HttpRequest& r) { r.appendHeader("Authorization", "A"); });
  config.defaultRequestHooks.push_back([](HttpRequest& r) { r.appendHeader("User-Agent", "U"); });
  HttpClient client(engine_, config);

  auto request = makeRequest("POST", "https://api.test/oauth/token");
  request.appendHeader("User-Agent", "own");
  request.setFormBody({{"grant_type", "password"}, {"user name", "a&b"}});
  request.attributes.put(kTag, std::string("child"));
  auto probe = send(client, request);
  pump(context_);

  ASSERT_EQ(engine_->size(), 1u);
  const auto& seen = engine_->request(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.url, "https://api.test/oauth/token");
  // Default hooks run after the caller has built the request, in the order they were added, and
  // they append without replacing. So the caller's User-Agent stays first, the form's Content-Type
  // follows, and the hooks add Authorization and a second User-Agent at the end.
  EXPECT_EQ(seen.headers, (HttpHeaders{{"User-Agent", "own"},
                                       {"Content-Type", "application/x-www-form-urlencoded"},
                                       {"Authorization", "A"},
                                       {"User-Agent", "U"}}));
  // Names are encoded as well as values: the space in user name becomes a plus, and the & in a&b
  // becomes %26 so that it does not start a new field.
  EXPECT_EQ(seen.body, "grant_type=password&user+name=a%26b");
  ASSERT_NE(seen.attributes.get(kTag), nullptr);
  EXPECT_EQ(*seen.attributes.get(kTag), "child");

  engine_->respond(0, 200, {{"Content-Type", "application/json"}}, R"({"ok":true})");
  pump(context_);
  ASSERT_TRUE(probe->done);
  probe->rethrow();
  EXPECT_EQ(probe->value->status, 200);
  EXPECT_EQ(probe->value->body, R"({"ok":true})");
  EXPECT_EQ(probe->value->mediaType(), "application/json");
}

TEST_F(HttpClientTest, ValidationFailsEachStatusRangeWithItsKindAndKeepsTheResponse) {
  struct Case {
    int status;
    std::type_index kind;
  };
  // No exception can be of type void, so this value can mark the cases that must succeed without
  // clashing with a real failure type.
  const std::type_index none = typeid(void);
  // The cases sit on both edges of each range: 299 passes while 300 is a redirect failure, and 499
  // is a client failure while 500 is a server one. From 600 up the base type itself is expected.
  const Case cases[] = {
      {200, none},
      {204, none},
      {299, none},
      {300, typeid(RedirectResponseException)},
      {399, typeid(RedirectResponseException)},
      {400, typeid(ClientRequestException)},
      {401, typeid(ClientRequestException)},
      {499, typeid(ClientRequestException)},
      {500, typeid(ServerResponseException)},
      {599, typeid(ServerResponseException)},
      {600, typeid(ResponseException)},
      {999, typeid(ResponseException)},
  };
  HttpClient client(engine_);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // A POST answered without a Location is not followed, so each case adds exactly one engine
    // request and i is its index. The key in the query is there for the last check, that what()
    // does not quote it.
    auto probe = send(client, makeRequest("POST", "https://api.test/x?key=secret"));
    pump(context_);
    engine_->respond(i, c.status, {}, "body " + std::to_string(c.status));
    pump(context_);
    ASSERT_TRUE(probe->done);
    if (c.kind == none) {
      EXPECT_FALSE(probe->failure) << c.status;
      continue;
    }
    try {
      probe->rethrow();
      ADD_FAILURE() << "no failure for " << c.status;
    } catch (const ResponseException& e) {
      // typeid on a caught reference gives the type of the object that was thrown, so one catch of
      // the base class can tell the kinds apart. The match is exact: 600 must give a plain
      // ResponseException, not one of its subclasses.
      EXPECT_EQ(std::type_index(typeid(e)), c.kind) << c.status;
      EXPECT_EQ(e.status(), c.status);
      EXPECT_EQ(e.bodyText(), "body " + std::to_string(c.status));
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    }
  }
}

TEST_F(HttpClientTest, RedirectsFollowOnlySafeHopsOfGetAndHead) {
  struct Case {
    const char* name;
    const char* method;
    const char* url;
    int status;
    std::optional<std::string> location;
    std::optional<std::string> followedTo;  // null: not followed
    bool keepsAuthorization;
  };
  // A relative reference replaces the last path segment: r?x=1 seen from /p/q leads to /p/r?x=1.
  // Port 8443 against the implied 443 is already another origin, so that hop is followed but loses
  // Authorization. Hops from https down to http, from loopback to a remote http host, or to ftp
  // are not followed at all.
  const Case cases[] = {
      {"relative same origin", "GET", "https://a.test/p/q", 302, "r?x=1", "https://a.test/p/r?x=1",
       true},
      {"other host", "GET", "https://a.test/p", 301, "https://b.test/p", "https://b.test/p", false},
      {"other port", "HEAD", "https://a.test/p", 307, "https://a.test:8443/p",
       "https://a.test:8443/p", false},
      {"see other", "GET", "https://a.test/p", 303, "/s", "https://a.test/s", true},
      {"https to http", "GET", "https://a.test/p", 302, "http://a.test/p", std::nullopt, false},
      {"loopback to remote http", "GET", "http://127.0.0.1:9/p", 302, "http://b.test/p",
       std::nullopt, false},
      {"post is not followed", "POST", "https://a.test/p", 302, "/q", std::nullopt, false},
      {"no location", "GET", "https://a.test/p", 302, std::nullopt, std::nullopt, false},
      {"other scheme", "GET", "https://a.test/p", 302, "ftp://a.test/p", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own engine, so index 0 is the first request and index 1 the hop, whatever
    // the cases before it sent.
    auto engine = std::make_shared<ScriptedHttpEngine>();
    HttpClient client(engine);
    auto request = makeRequest(c.method, c.url);
    request.appendHeader("Authorization", "Bearer t");
    request.appendHeader("X-Keep", "k");
    auto probe = send(client, request);
    pump(context_);
    HttpHeaders headers;
    // A case without a location sends no such header at all, which differs from sending an empty
    // one.
    if (c.location) headers.emplace_back("Location", *c.location);
    engine->respond(0, c.status, headers);
    pump(context_);
    // When the client does not follow, the 3xx answer itself goes to validation and becomes the
    // failure, and the engine sees no second request.
    if (!c.followedTo) {
      EXPECT_EQ(engine->size(), 1u);
      ASSERT_TRUE(probe->done);
      EXPECT_THROW(probe->rethrow(), RedirectResponseException);
      continue;
    }
    ASSERT_EQ(engine->size(), 2u);
    const auto& hop = engine->request(1);
    EXPECT_EQ(hop.url, *c.followedTo);
    // The method stays the same on the hop, also after a 303: HEAD stays HEAD and GET stays GET.
    EXPECT_EQ(hop.method, c.method);
    // Leaving the origin costs the request its Authorization header only; X-Keep must arrive even
    // at another host.
    EXPECT_EQ(hop.header("Authorization").has_value(), c.keepsAuthorization);
    EXPECT_EQ(hop.header("X-Keep"), "k");
    engine->respond(1, 200, {}, "final");
    pump(context_);
    ASSERT_TRUE(probe->done);
    probe->rethrow();
    EXPECT_EQ(probe->value->body, "final");
  }
}

TEST_F(HttpClientTest, RedirectLoopEndsAsARedirectFailure) {
  HttpClientConfig config;
  config.maxRedirects = 3;
  HttpClient client(engine_, config);
  auto probe = send(client, makeRequest("GET", "https://a.test/loop"));
  // The limit counts hops, not requests: with 3 allowed, the first request and three hops make
  // four engine requests. The fourth 302 is not followed and ends as the failure.
  for (size_t i = 0; i < 4; ++i) {
    pump(context_);
    // Stops the test if the hop was not sent, since answering index i needs a request to be there.
    ASSERT_EQ(engine_->size(), i + 1);
    engine_->respond(i, 302, {{"Location", "/loop"}});
  }
  pump(context_);
  EXPECT_EQ(engine_->size(), 4u);
  EXPECT_THROW(probe->rethrow(), RedirectResponseException);
}

TEST_F(HttpClientTest, PlainHttpIsRefusedExceptToLoopback) {
  HttpClient client(engine_);
  for (auto url : {"http://api.test/x", "http://10.0.0.1/x", "ftp://api.test/x", "not a url"}) {
    auto probe = send(client, makeRequest("GET", url));
    pump(context_);
    ASSERT_TRUE(probe->done) << url;
    EXPECT_THROW(probe->rethrow(), InsecureRequestException) << url;
  }
  EXPECT_EQ(engine_->size(), 0u);
  // These requests are left unanswered and their probes are dropped: reaching the engine is all
  // that counts, and four arrivals show that each URL was let through.
  for (auto url : {"http://127.0.0.1:8080/x", "http://localhost/x", "http://[::1]:1/x",
                   "https://api.test/x"}) {
    send(client, makeRequest("GET", url));
  }
  pump(context_);
  EXPECT_EQ(engine_->size(), 4u);
}

// A value from outside (an app version in User-Agent, a token) must not add headers of its own.
TEST_F(HttpClientTest, HeadersThatCouldSplitTheRequestAreRefused) {
  HttpClient client(engine_);
  // Line breaks and a NUL are refused in values, and a space, a colon or no text at all in names.
  // The length 10 covers the eight characters of Bearer a, the NUL and the b; without it the
  // string would end before the NUL and be a valid value.
  const HttpHeaders refused[] = {
      {{"User-Agent", "ios/7.1\r\nX-Injected: 1"}},
      {{"Authorization", "Basic abc\ndef"}},
      {{"Authorization", std::string("Bearer a\0b", 10)}},
      {{"X Injected", "1"}},
      {{"X-Injected:", "1"}},
      {{"", "1"}},
  };
  for (const auto& headers : refused) {
    auto request = makeRequest("GET", "https://api.test/x");
    request.headers = headers;
    auto probe = send(client, request);
    pump(context_);
    ASSERT_TRUE(probe->done);
    try {
      probe->rethrow();
      ADD_FAILURE() << "sent: " << headers[0].first;
    } catch (const InsecureRequestException& e) {
      // The message must not quote the rejected value, which can be a credential. The text abc
      // occurs only in the Basic value, so that is the case this line tests.
      EXPECT_EQ(std::string(e.what()).find("abc"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(engine_->size(), 0u);
  auto request = makeRequest("GET", "https://api.test/x");
  // The counterpart to the refusals: spaces and brackets inside a value are fine, and an empty
  // value is allowed although an empty name is not.
  request.headers = {{"User-Agent", "ios/7.1 (build 5)"}, {"X-Empty", ""}};
  send(client, request);
  pump(context_);
  EXPECT_EQ(engine_->size(), 1u);
}

TEST_F(HttpClientTest, TransportFailuresReachTheCallerAsTheSameObject) {
  int hookRuns = 0;
  auto config = countingHook(hookRuns);
  HttpClient client(engine_, config);
  // Two exception_ptrs are equal when they refer to the same exception object. Keeping this one
  // lets the test notice if the client wraps the failure or throws a copy of it.
  auto failure = std::make_exception_ptr(ConnectException("refused"));
  auto refused = send(client, makeRequest("GET", "https://a.test/1"));
  auto slow = send(client, makeRequest("GET", "https://a.test/2"));
  pump(context_);
  engine_->fail(0, failure);
  engine_->timeOut(1, TimeoutKind::Socket);
  pump(context_);
  ASSERT_TRUE(refused->done && slow->done);
  EXPECT_EQ(refused->failure, failure);
  try {
    slow->rethrow();
    ADD_FAILURE();
  } catch (const HttpTimeoutException& e) {
    EXPECT_EQ(e.kind(), TimeoutKind::Socket);
  }
  // Neither a refused connection nor a timeout produces a response, so there was nothing to hand
  // to the receive hook.
  EXPECT_EQ(hookRuns, 0);
}

// A hook in the shape of a token refresh: a rejected request is sent again from inside the hook,
// through the same client, and the caller receives the repeat's answer.
TEST_F(HttpClientTest, ReceiveHookSendsThroughTheSameClientAndSubstitutesTheAnswer) {
  int signCount = 0;
  HttpClientConfig config;
  // This hook signs each send, the nested ones included. The counter therefore rises with each
  // signing, and a repeat gets another token than the request it replaces.
  config.defaultRequestHooks.push_back([&](HttpRequest& r) {
    r.appendHeader("Authorization", "token-" + std::to_string(signCount++));
  });
  config.receiveHooks.push_back([](HttpClient& client, const HttpRequest& request,
                                   HttpResponse response) -> asio::awaitable<HttpResponse> {
    // The marker ends the recursion. The repeat passes through this same hook, and without the
    // marker each 401 to a repeat would send yet another one.
    if (response.status != 401 || request.attributes.contains(kRepeat)) co_return response;
    HttpRequest repeat = request;
    // The signing hook appends, so a repeat that kept its old header would go out with two
    // Authorization values. The check for exactly one further down depends on this line.
    removeHeader(repeat.headers, "Authorization");
    repeat.attributes.put(kRepeat);
    co_return co_await client.send(std::move(repeat));
  });
  HttpClient client(engine_, config);

  auto a = send(client, makeRequest("GET", "https://a.test/a"));
  auto b = send(client, makeRequest("GET", "https://a.test/b"));
  pump(context_);
  ASSERT_EQ(engine_->size(), 2u);
  engine_->respond(0, 401);
  engine_->respond(1, 401);
  pump(context_);

  // Both repeats are in flight at once: nothing in the client serialises nested sends.
  ASSERT_EQ(engine_->pending(), (std::vector<size_t>{2, 3}));
  for (size_t i : {2u, 3u}) {
    const auto& repeat = engine_->request(i);
    EXPECT_TRUE(repeat.attributes.contains(kRepeat));
    EXPECT_EQ(findHeaders(repeat.headers, "Authorization").size(), 1u);
  }
  EXPECT_EQ(engine_->request(2).url, "https://a.test/a");
  EXPECT_EQ(engine_->request(3).url, "https://a.test/b");
  // The repeats are answered in reverse order to show that b can finish while a is still waiting.
  engine_->respond(3, 200, {}, "b2");
  pump(context_);
  EXPECT_TRUE(b->done);
  EXPECT_FALSE(a->done);
  // Index 2 carries the marker, so the hook returns this second 401 as it is and no further
  // request is sent for a.
  engine_->respond(2, 401, {}, "still rejected");
  pump(context_);
  ASSERT_TRUE(a->done);
  EXPECT_EQ(b->value->body, "b2");
  // The repeat's own rejection reaches validation after the hook let it pass.
  EXPECT_THROW(a->rethrow(), ClientRequestException);
}

TEST_F(HttpClientTest, CancellingAPendingRequestStopsItAndDropsALateAnswer) {
  int hookRuns = 0;
  auto config = countingHook(hookRuns);
  HttpClient client(engine_, config);

  auto cancelled = send(client, makeRequest("GET", "https://a.test/1"));
  pump(context_);
  cancelled->cancelNow();
  pump(context_);
  ASSERT_TRUE(cancelled->done);
  EXPECT_TRUE(isAborted(cancelled->failure));
  EXPECT_TRUE(engine_->wasCancelled(0));
  // The engine reports that the answer found no taker, because the cancel had already ended the
  // request.
  EXPECT_FALSE(engine_->respond(0, 200));

  // The answer is already queued when a handler on the same queue cancels: it is still not used,
  // even by a caller that asked Asio not to throw on cancellation by itself.
  auto lenient = [](HttpClient& c, HttpRequest r) -> asio::awaitable<HttpResponse> {
    // With this switched off, a co_await that resumes after a cancel does not throw by itself. The
    // abort expected below must then come from the client's own check.
    co_await asio::this_coro::throw_if_cancelled(false);
    co_return co_await c.send(std::move(r));
  };
  auto raced = startProbe<HttpResponse>(context_.get_executor(),
                                        lenient(client, makeRequest("GET", "https://a.test/2")));
  pump(context_);
  // Both calls sit in one handler, the answer first. The waiting coroutine can only resume once
  // the handler has returned, and by then the cancel has been made too.
  asio::post(context_, [&] {
    engine_->respond(1, 200);
    raced->cancelNow();
  });
  pump(context_);
  ASSERT_TRUE(raced->done);
  EXPECT_TRUE(isAborted(raced->failure));
  EXPECT_EQ(hookRuns, 0);
}

TEST_F(HttpClientTest, BodyBeyondTheLimitFailsBeforeAnyHookSeesIt) {
  int hookRuns = 0;
  auto config = countingHook(hookRuns);
  HttpClient client(engine_, config);
  auto request = makeRequest("GET", "https://a.test/big?key=secret");
  // The limit is inclusive and set per request: a body of 8 bytes passes and one of 9 fails.
  request.maxResponseBodyBytes = 8;
  auto atLimit = send(client, request);
  auto beyond = send(client, request);
  pump(context_);
  engine_->respond(0, 200, {}, "12345678");
  engine_->respond(1, 200, {}, "123456789");
  pump(context_);

  atLimit->rethrow();
  EXPECT_EQ(atLimit->value->body, "12345678");
  try {
    beyond->rethrow();
    ADD_FAILURE() << "an oversized body was accepted";
  } catch (const ResponseTooLargeException& e) {
    // The message names the limit, the method and the URL without its query, so key=secret does
    // not appear in it.
    EXPECT_EQ(e.message(), std::optional<std::string>(
                               "Response body longer than 8 bytes (GET https://a.test/big)"));
  }
  // Two answers arrived but the hook ran once, for the body within the limit.
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(HttpRequest{}.maxResponseBodyBytes, kMaxResponseBodyBytes);
}

class CaptureLogger : public HttpLogger {
 public:
  void log(const std::string& message) override { lines.push_back(message); }
  std::vector<std::string> lines;
};

// Stands behind the global log facade and keeps level and tag beside the text, so that a test can
// check how a line was written as well as what it says.
class CaptureWriter : public log::LogWriter {
 public:
  void write(log::LogLevel level, const std::string& tag, const std::string& message) override {
    lines.push_back({level, tag, message});
  }
  struct Line {
    log::LogLevel level;
    std::string tag;
    std::string message;
  };
  std::vector<Line> lines;
};

// Sends a password sign-in, a JSON registration and a keyed lookup, each answered with tokens.
void exchangeSecrets(asio::io_context& context, ScriptedHttpEngine& engine, HttpClient& client) {
  // The mark S3CR3T is made of letters and digits, which form encoding leaves unchanged, so a
  // plain text search finds it in encoded bodies and URLs too. The grant type is also the word
  // password, but it is no secret and must stay readable.
  auto form = makeRequest("POST", "https://a.test/oauth/token");
  form.appendHeader("Authorization", "Basic S3CR3T-BASIC");
  form.setFormBody({{"grant_type", "password"},
                    {"username", "S3CR3T-USER"},
                    {"password", "S3CR3T PASS&"},
                    {"code", "S3CR3T-CODE"}});
  auto json = makeRequest("POST", "https://a.test/sso/clients/register");
  json.setJsonBody(
      R"({"InvitationKey":"S3CR3T-INVITE","ClientIdentifier":"S3CR3T-DEVICE","ClientDescription":"phone"})");
  auto lookup = makeRequest("GET", "https://a.test/saml/idpConfig");
  lookup.addQueryParameter("key", "S3CR3T-SSO");
  // The three requests are started before the context runs, so the engine holds them as 0, 1 and
  // 2, and their log lines come before those of the responses.
  for (auto* request : {&form, &json, &lookup}) {
    startProbe<HttpResponse>(context.get_executor(), client.send(*request));
  }
  pump(context);
  for (size_t i = 0; i < engine.size(); ++i) {
    // The answers carry secrets in two places: tokens in the JSON body and the lookup key in the
    // Location header. With status 200 that header is not followed and only gets logged.
    engine.respond(
        i, 200,
        {{"Content-Type", "application/json; charset=utf-8"},
         {"Location", "https://a.test/saml/idpConfig?key=S3CR3T-SSO"}},
        R"({"access_token":"S3CR3T-AT","token_type":"bearer","refresh_token":"S3CR3T-RT"})");
  }
  pump(context);
}

TEST_F(HttpClientTest, LoggingMasksEverySecret) {
  auto logger = std::make_shared<CaptureLogger>();
  HttpClientConfig config;
  config.logger = logger;
  // What a hook adds must be masked as well. The form request already has an Authorization header,
  // so it is logged with two of them.
  config.defaultRequestHooks.push_back(
      [](HttpRequest& r) { r.appendHeader("Authorization", "Bearer S3CR3T-HOOK"); });
  HttpClient client(engine_, config);
  exchangeSecrets(context_, *engine_, client);

  ASSERT_EQ(logger->lines.size(), 6u);  // a request and a response line each
  for (const auto& line : logger->lines) {
    EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
  }
  const auto& first = logger->lines[0];
  EXPECT_NE(first.find("REQUEST: https://a.test/oauth/token"), std::string::npos) << first;
  EXPECT_NE(first.find("grant_type=password"), std::string::npos) << first;
  EXPECT_NE(first.find("-> Authorization: ***"), std::string::npos) << first;
  // The three request lines come first, so index 3 is the first response. Its token_type stays
  // readable between two masked tokens.
  EXPECT_NE(logger->lines[3].find(R"("token_type":"bearer")"), std::string::npos);
}

// The error document in a failed answer decides the failure, so the answer reaches its failure
// as received; the failure carries the request's secrets long enough to be an echo, for masking
// what leaves the SDK of it.
TEST_F(HttpClientTest, AFailedAnswerReachesItsFailureAsReceivedWithTheRequestsSecrets) {
  HttpClient client(engine_);
  auto request = makeRequest("POST", "https://a.test/jwt/token");
  request.appendHeader("Authorization", "Basic S3CR3T-BASIC");
  request.setJsonBody(R"({"username":"jo","password":"universal"})");
  auto probe = send(client, request);
  pump(context_);
  // The password universal is also part of universal_user in this text. Masking the body inside
  // the failure would damage the message that the caller has to interpret, so bodyText() must
  // equal the original.
  const std::string body =
      R"({"ErrorCode":"503","ErrorMessage":"login of a universal_user is not supported"})";
  engine_->respond(0, 400, {{"Content-Type", "application/json"}}, body);
  pump(context_);
  try {
    probe->rethrow();
    ADD_FAILURE() << "accepted";
  } catch (const ClientRequestException& e) {
    EXPECT_EQ(e.bodyText(), body);
    const auto& echoed = e.echoedSecrets();
    // The credential is listed with and without its scheme, since a server may echo either form.
    // The user name jo must not be in the list.
    for (const char* secret : {"Basic S3CR3T-BASIC", "S3CR3T-BASIC", "universal"}) {
      EXPECT_NE(std::find(echoed.begin(), echoed.end(), secret), echoed.end()) << secret;
    }
    EXPECT_EQ(std::find(echoed.begin(), echoed.end(), "jo"), echoed.end());
  }
}

// A redirect that is not followed may quote its target, the lookup's key in it, in its body.
TEST_F(HttpClientTest, LoggingMasksTheLookupKeyWhereARedirectsBodyQuotesIt) {
  auto logger = std::make_shared<CaptureLogger>();
  HttpClientConfig config;
  config.logger = logger;
  // The target is an https URL that a GET would otherwise follow; this setting makes the 302
  // itself the result.
  config.followRedirects = false;
  HttpClient client(engine_, config);
  auto lookup = makeRequest("GET", "https://a.test/saml/idpConfig");
  // The space gives the key two spellings, S3CR3T+SSO inside a URL and S3CR3T SSO in plain text.
  // The body below quotes both, and masking only one of them would leak the other.
  lookup.addQueryParameter("key", "S3CR3T SSO");
  auto probe = send(client, lookup);
  pump(context_);
  engine_->respond(
      0, 302,
      {{"Content-Type", "text/html"}, {"Location", "https://b.test/saml/idpConfig?key=S3CR3T+SSO"}},
      "<a href=\"https://b.test/saml/idpConfig?key=S3CR3T+SSO\">S3CR3T SSO</a>");
  pump(context_);
  EXPECT_THROW(probe->rethrow(), RedirectResponseException);
  ASSERT_EQ(logger->lines.size(), 2u);
  for (const auto& line : logger->lines) {
    EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
  }
  EXPECT_NE(logger->lines[1].find("<a href=\"https://b.test/saml/idpConfig?key=***\">***</a>"),
            std::string::npos)
      << logger->lines[1];
}

TEST_F(HttpClientTest, FacadeLoggerWritesVerboseLinesUnderTheClientTag) {
  auto writer = std::make_shared<CaptureWriter>();
  log::Log::addWriter(writer);
  HttpClientConfig config;
  config.logger = std::make_shared<FacadeHttpLogger>();
  HttpClient client(engine_, config);
  exchangeSecrets(context_, *engine_, client);
  // The writers are shared by the whole process. They are removed before the checks, because a
  // failed ASSERT leaves the test at once and would keep this writer registered for later tests.
  log::Log::removeAllWriters();

  // Without this check the loop would pass on an empty list and prove nothing.
  ASSERT_FALSE(writer->lines.empty());
  for (const auto& line : writer->lines) {
    EXPECT_EQ(line.level, log::LogLevel::Verbose);
    EXPECT_EQ(line.tag, "QorSdkHttpClient");
    EXPECT_EQ(line.message.find("S3CR3T"), std::string::npos) << line.message;
  }
}

TEST_F(HttpClientTest, LoggingOffWritesNothing) {
  auto writer = std::make_shared<CaptureWriter>();
  log::Log::addWriter(writer);
  HttpClient client(engine_);
  exchangeSecrets(context_, *engine_, client);
  log::Log::removeAllWriters();
  // Shows that the exchange did take place, so the empty writer means silence and not an idle
  // client.
  EXPECT_EQ(engine_->size(), 3u);
  EXPECT_TRUE(writer->lines.empty());
}

}  // namespace
}  // namespace qor::http
