/*
 * Checks what surrounds the fake's ordinary answers: injected faults, request counters and log,
 * latency, starting and stopping. A fault test sets a fault for one endpoint with injectFault,
 * sends a request through the fixture's HTTP helpers and compares the answer. Two of them then
 * show ordinary handling returning once the count is spent, and another shows it after
 * clearFaults. The fixture starts its service in SetUp, so the start and stop rules are tested on
 * a separate instance.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "fake_service_fixture.h"

namespace qor::fake::testing {
namespace {

using Json = nlohmann::json;

TEST_F(FakeServiceTest, ErrorDocumentFaultAnswersItsCountThenNormalService) {
  // The count of 1 covers one request: the first sign-in gets the fault although its credentials
  // are right, and the second reaches the real check and gets 200.
  service_.injectFault(Endpoint::kJwtToken, Fault::accountLocked(), 1);
  auto signInResult = [&] {
    return post(service_.authorizationBaseUrl() + "/jwt/token",
                Json{{"username", "alice"}, {"password", "alice-password"}}.dump(),
                "application/json", basic());
  };
  auto locked = signInResult();
  // A failed transfer leaves no response behind the result, so this check has to come before the
  // dereferences below.
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->status, 400);
  EXPECT_EQ(Json::parse(locked->body), (Json{{"ErrorCode", "40303"},
                                             {"ErrorCodes", {"40303"}},
                                             {"ErrorMessage", "The account is locked."}}));
  EXPECT_EQ(signInResult()->status, 200);

  // Without a code list the document leaves "ErrorCodes" out.
  service_.injectFault(Endpoint::kFeatures, Fault::errorDocument(404, "502", "m"));
  auto missing = get(service_.authorizedBaseUrl() + "/users/features");
  EXPECT_EQ(Json::parse(missing->body), (Json{{"ErrorCode", "502"}, {"ErrorMessage", "m"}}));
}

TEST_F(FakeServiceTest, ServerErrorHtmlPageAndRawFaultsReplaceTheAnswer) {
  const std::string profile = service_.authorizedBaseUrl() + "/users/current/profile";
  struct Case {
    Fault fault;
    int status;
    std::string contentType;
  };
  const Case cases[] = {
      {Fault::serverError(503), 503, "text/plain"},
      {Fault::htmlPage(), 502, "text/html"},
      {Fault::raw(200, "application/json", R"({"Other":1})"), 200, "application/json"},
  };
  for (const auto& c : cases) {
    // The cases hit the same endpoint in turn, so a fault from an earlier round must not show up
    // in a later one.
    service_.injectFault(Endpoint::kUserProfile, c.fault);
    auto result = get(profile);  // no token: the fault comes before any check
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
    EXPECT_EQ(result->body, c.fault.body);
  }
  // With no fault left, the same request without a token reaches the authorization check.
  service_.clearFaults();
  EXPECT_EQ(get(profile)->status, 401);
}

TEST_F(FakeServiceTest, DroppedConnectionFailsTheTransfer) {
  service_.injectFault(Endpoint::kSsoLookup, Fault::dropConnection(), 1);
  auto dropped = get(service_.unauthorizedBaseUrl() + "/saml/idpConfig?key=a");
  EXPECT_FALSE(dropped);
  // The single drop is spent, so the request is answered again: 404, since no provider has the key
  // "a".
  EXPECT_EQ(get(service_.unauthorizedBaseUrl() + "/saml/idpConfig?key=a")->status, 404);
}

TEST_F(FakeServiceTest, CountersAndLogRecordEveryRequest) {
  auto token = signIn("alice", "alice-password")["access_token"].get<std::string>();
  get(service_.authorizedBaseUrl() + "/users/features", bearer(token));
  get(service_.authorizedBaseUrl() + "/users/features");
  get(service_.baseUrl() + "/elsewhere");

  EXPECT_EQ(service_.requestCount(Endpoint::kJwtToken), 1);
  // The request without a token counts as well, so a count includes requests that carry no
  // authorization.
  EXPECT_EQ(service_.requestCount(Endpoint::kFeatures), 2);
  EXPECT_EQ(service_.requestCount(Endpoint::kUnknown), 1);
  EXPECT_EQ(service_.requestCount(Endpoint::kUserProfile), 0);

  auto log = service_.requests();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].path, "/authorization/jwt/token");
  EXPECT_EQ(Json::parse(log[0].body)["username"], "alice");
  EXPECT_EQ(log[1].endpoint, Endpoint::kFeatures);
  // Header names are matched without regard to case: the client sent "Authorization".
  EXPECT_EQ(log[1].headerValues("authorization"), (std::vector<std::string>{"Bearer " + token}));
  EXPECT_TRUE(log[2].headerValues("Authorization").empty());

  service_.clearRequests();
  // Clearing empties the log and sets the counters back to zero together.
  EXPECT_EQ(service_.requestCount(Endpoint::kFeatures), 0);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(FakeServiceTest, LatencyOptionStillAnswers) {
  // 20 ms is far below the client's read timeout of 20 seconds, so the delay cannot end the
  // transfer.
  service_.setLatency(std::chrono::milliseconds(20));
  auto result = get(service_.unauthorizedBaseUrl() + "/saml/idpConfig?key=a");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
}

TEST(FakeServiceLifecycle, BaseUrlsShareOneHostAndStopIsIdempotent) {
  FakeService service;
  service.start();
  EXPECT_GT(service.port(), 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(service.port());
  EXPECT_EQ(service.baseUrl(), base);
  EXPECT_EQ(service.unauthorizedBaseUrl(), base + "/unauth");
  EXPECT_EQ(service.authorizationBaseUrl(), base + "/authorization");
  EXPECT_EQ(service.authorizedBaseUrl(), base + "/authorized");
  EXPECT_EQ(service.jwtBaseUrl(), base + "/jwt");
  // Starting a running service throws, while the repeated stop below must pass quietly.
  EXPECT_THROW(service.start(), std::runtime_error);
  service.stop();
  service.stop();
}

}  // namespace
}  // namespace qor::fake::testing
