/*
 * These tests drive the token refresh step through a scripted engine that records requests by
 * index and is answered by hand. The usual path is a rejected request, a refresh sent under a
 * shared lock, the renewed tokens stored, the lock released, and the request repeated with new
 * signing. Requests show up and answers take effect after pump(), so each stage is pumped before
 * it is checked. Indices follow sending order: originals first, then the refresh, then repeats.
 * Settings, lock and engine are shared by the requests of a test, which is how waiting,
 * cancellation and renewal by others are played out.
 */
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"

#include <gtest/gtest.h>

#include <boost/system/system_error.hpp>

#include "data/core/remote/feature/refresh_step_fixture.h"
#include "qor/data/core/remote/feature/uninitialized_value_exception.h"
#include "qor/http/http_failures.h"

namespace qor::testing {
namespace {

using Breaker = AuthRefreshTokenFeature;

// The token is inserted without JSON escaping, so it must hold no quotes or backslashes.
std::string jwtRefreshBody(const std::string& refreshToken) {
  return R"({"grant_type":"refresh_token","refresh_token":")" + refreshToken + R"("})";
}

// The argument is the raw inside of a JSON array, so a case can mix strings and numbers, as in
// "503",504. ErrorCode stays at 1, which lets the tests see that the codes came from the array.
std::string errorDocument(const std::string& codes) {
  return R"({"ErrorCode":"1","ErrorCodes":[)" + codes + R"(],"ErrorMessage":"m"})";
}

// The own set is ordered access, type, refresh, but the parent set is access, refresh, type. The
// characters + / = in this refresh token are there because a form body has to escape them.
const AccessTokenLocal kBearer{"b", "bearer", "b-r+/=", AccessTokenType::BEARER, "p", "pr", "pt"};
const AccessTokenLocal kJwt{"j", "Bearer", "j-r", AccessTokenType::JWT, "p", "pr", "pt"};
const AccessTokenLocal kChild{"c", "Bearer", "c-r", AccessTokenType::JWT_CHILD_SUBSCRIBER,
                              "p", "pr",     "pt"};
// After a universal user's swap back to the parent, or a JWT import: both sets are the same.
const AccessTokenLocal kChildShared{"s", "Bearer", "s-r",   AccessTokenType::JWT_CHILD_SUBSCRIBER,
                                    "s", "s-r",    "Bearer"};
const AccessTokenLocal kJwtShared{"s", "Bearer", "s-r", AccessTokenType::JWT, "s", "s-r", "Bearer"};

// What became of one answered request.
enum class Outcome { Passed, ClientError, ServerError, ResponseFailure, Unauthorized, Refreshing };

struct StatusCase {
  const char* name;
  // Lets the test framework print a failing case by its name instead of dumping the bytes of the
  // struct.
  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
  int status;
  std::string body;
  bool circuitBreaker;
  Outcome expected;
};

class RefreshStepStatusTest : public RefreshStepTest,
                              public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RefreshStepStatusTest, AnswerDecidesPassFailOrRefresh) {
  const auto& c = GetParam();
  settings->record = jwtRecord();
  HttpRequest request;
  request.url = kProfileUrl;
  // The marker stands for a request made by the refresh step itself, such as the refresh or a
  // repeat.
  if (c.circuitBreaker) request.attributes.put(Breaker::circuitBreakerKey());
  auto probe = send(request);
  pump();
  ASSERT_TRUE(engine->respond(0, c.status, jsonType(), c.body));
  pump();

  // This is the fallback when nothing below matches: the request is still waiting, or failed with
  // some other type. The second meaning cannot slip through, because the Refreshing branch also
  // demands a refresh request and a held lock.
  Outcome outcome = Outcome::Refreshing;
  if (probe->done && !probe->failure) {
    outcome = Outcome::Passed;
  } else if (failureAs<CoreException::Network::Unauthorized>(probe)) {
    outcome = Outcome::Unauthorized;
  } else if (auto* response = failureAs<CoreException::Network::Response>(probe)) {
    outcome = Outcome::ResponseFailure;
    EXPECT_EQ(response->httpCode(), 400);
    // The 1 in ErrorCode is absent here: when the document has an array of codes, those are the
    // ones reported.
    EXPECT_EQ(response->internalCodes(), (std::vector<int32_t>{503, 40303}));
  } else if (failureAs<http::ClientRequestException>(probe)) {
    outcome = Outcome::ClientError;
  } else if (failureAs<http::ServerResponseException>(probe)) {
    outcome = Outcome::ServerError;
  }
  EXPECT_EQ(outcome, c.expected);
  if (c.expected == Outcome::Refreshing) {
    // The original and its refresh make two. The refresh has no answer yet, so the lock must still
    // be held.
    ASSERT_EQ(engine->size(), 2u);
    EXPECT_EQ(engine->request(1).url, kJwtRefreshUrl);
    EXPECT_TRUE(lock->isLocked());
  } else {
    EXPECT_EQ(engine->size(), 1u);
    EXPECT_FALSE(lock->isLocked());
  }
  // Holds for the Refreshing cases too, since no renewed tokens have arrived at this point.
  EXPECT_EQ(settings->updates, 0);
}

// Code 504 triggers a refresh with status 400 but not with 404, and one 504 among several codes is
// enough, whether a string or a number. With the circuit breaker set, the failing statuses listed,
// even 500, end as Unauthorized, so a refresh cannot start another refresh.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RefreshStepStatusTest,
    ::testing::Values(
        StatusCase{"ok", 200, "{}", false, Outcome::Passed},
        StatusCase{"okOnOwnRequest", 204, "", true, Outcome::Passed},
        StatusCase{"forbidden", 403, "", false, Outcome::ClientError},
        StatusCase{"notFoundWithDocument", 404, errorDocument(R"("504")"), false,
                   Outcome::ClientError},
        StatusCase{"conflict", 409, "", false, Outcome::ClientError},
        StatusCase{"serverError", 500, "", false, Outcome::ServerError},
        StatusCase{"badRequestOtherCodes", 400, errorDocument(R"("503","40303")"), false,
                   Outcome::ResponseFailure},
        StatusCase{"badRequestNoDocument", 400, "<html>bad</html>", false, Outcome::ClientError},
        StatusCase{"badRequestExpired", 400, errorDocument(R"("503",504)"), false,
                   Outcome::Refreshing},
        StatusCase{"unauthorized", 401, "", false, Outcome::Refreshing},
        StatusCase{"unauthorizedOnOwnRequest", 401, "", true, Outcome::Unauthorized},
        StatusCase{"expiredOnOwnRequest", 400, errorDocument("504"), true, Outcome::Unauthorized},
        StatusCase{"badRequestOnOwnRequest", 400, "", true, Outcome::Unauthorized},
        StatusCase{"serverErrorOnOwnRequest", 500, "", true, Outcome::Unauthorized}),
    [](const auto& info) { return std::string(info.param.name); });

// The step reads a rejected answer's error document as received; the failure it raises shows
// none of the request's secrets that the message quotes.
TEST_F(RefreshStepTest, ErrorDocumentItRaisesShowsTheRequestsSecretsMasked) {
  // The stored access token has to be the text quoted in the answer below, because masking looks
  // for the secrets that this request carried.
  settings->record = jwtRecord("access-S3CR3T");
  auto probe = get(kProfileUrl);
  pump();
  // This document has a single ErrorCode and no array. Code 503 does not mean expired, so the step
  // raises a failure instead of refreshing.
  ASSERT_TRUE(engine->respond(
      0, 400, jsonType(),
      R"({"ErrorCode":"503","ErrorMessage":"Bearer access-S3CR3T is not for user_type 2"})"));
  pump();
  const auto* response = failureAs<CoreException::Network::Response>(probe);
  ASSERT_NE(response, nullptr);
  // The scheme goes together with the token: "Bearer access-S3CR3T" becomes three stars. The text
  // as received stays available through the other accessor.
  EXPECT_EQ(response->message(), "*** is not for user_type 2");
  EXPECT_EQ(response->receivedMessage(), "Bearer access-S3CR3T is not for user_type 2");
}

class RefreshStepConcurrencyTest : public RefreshStepTest,
                                   public ::testing::WithParamInterface<size_t> {};

TEST_P(RefreshStepConcurrencyTest, ConcurrentUnauthorizedMakeOneRefresh) {
  const size_t n = GetParam();
  settings->record = jwtRecord();
  std::vector<std::shared_ptr<Probe<HttpResponse>>> probes;
  // Index layout for n requests: 0 to n-1 are the originals, n is the refresh, n+1 to 2n are the
  // repeats. With n = 7 that gives 15 requests in all.
  for (size_t i = 0; i < n; ++i) probes.push_back(get(kProfileUrl));
  pump();
  ASSERT_EQ(engine->size(), n);
  // All are rejected before the next pump, so they compete for the lock while the tokens are still
  // the old ones.
  for (size_t i = 0; i < n; ++i) engine->respond(i, 401);
  pump();

  // One refresh in flight; the others wait for the lock.
  ASSERT_EQ(engine->size(), n + 1);
  const auto& refresh = engine->request(n);
  EXPECT_EQ(refresh.url, kJwtRefreshUrl);
  // The refresh passes through the same client, so without this marker its own rejection would ask
  // for a refresh while the lock is held.
  EXPECT_TRUE(refresh.attributes.contains(Breaker::circuitBreakerKey()));

  engine->respond(n, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  ASSERT_EQ(engine->size(), 2 * n + 1);
  EXPECT_FALSE(lock->isLocked());
  for (size_t i = n + 1; i < 2 * n + 1; ++i) {
    const auto& repeat = engine->request(i);
    EXPECT_EQ(repeat.url, kProfileUrl);
    // Comparing the full list of values proves that the old authorization was replaced; an
    // appended one would give two entries.
    EXPECT_EQ(http::findHeaders(repeat.headers, "Authorization"),
              std::vector<std::string>{"Bearer new-access"});
    EXPECT_TRUE(repeat.attributes.contains(Breaker::circuitBreakerKey()));
    engine->respond(i, 200, jsonType(), R"({"repeat":true})");
  }
  pump();
  for (const auto& probe : probes) {
    ASSERT_TRUE(probe->done);
    probe->rethrow();
    EXPECT_EQ(probe->value->body, R"({"repeat":true})");
  }
  // One store for n rejected requests: the waiters took over the tokens of the first.
  EXPECT_EQ(settings->updates, 1);
}

// Two is the smallest number with a waiter; seven has several queued at once.
INSTANTIATE_TEST_SUITE_P(Requests, RefreshStepConcurrencyTest, ::testing::Values(2u, 7u));

TEST_F(RefreshStepTest, LateUnauthorizedForARenewedTokenRepeatsWithoutRefreshing) {
  settings->record = jwtRecord();
  auto first = get(kProfileUrl);
  auto late = get(kFeaturesUrl);
  pump();
  // Indices here: 0 is the first request, 1 the late one, 2 the refresh and 3 the repeat of the
  // first. Request 1 stays unanswered throughout.
  engine->respond(0, 401);
  pump();
  engine->respond(2, 200, jsonType(), tokenAnswer("a2", "r2"));
  pump();
  engine->respond(3, 200);
  pump();
  ASSERT_TRUE(first->done);
  first->rethrow();

  // Sent with the old token, rejected after the refresh: the token it carried was renewed since.
  engine->respond(1, 401);
  pump();
  // The fifth request is the repeat itself. A second refresh would have appeared at index 4 and
  // spent the new refresh token for nothing.
  ASSERT_EQ(engine->size(), 5u);
  EXPECT_EQ(engine->request(4).url, kFeaturesUrl);
  EXPECT_EQ(http::findHeaders(engine->request(4).headers, "Authorization"),
            std::vector<std::string>{"Bearer a2"});
  engine->respond(4, 200);
  pump();
  ASSERT_TRUE(late->done);
  late->rethrow();
  EXPECT_EQ(settings->updates, 1);
}

TEST_F(RefreshStepTest, QueuedChildSubscriberRequestFindsTheParentRenewedAndRepeats) {
  settings->record = kChild;
  auto childTokenRequest = [&] {
    HttpRequest request;
    request.method = "POST";
    request.url = kJwtTokenUrl;
    request.setJsonBody(R"({"subsidiary_id":"7"})");
    // Both requests are built before any renewal, so they carry the same old parent authorization.
    // That value, not the stored access token, is what tells the queued one that a renewal took
    // place.
    request.appendHeader("Authorization", settings->parentAuthorization());
    request.attributes.put(Breaker::authChildSubscriberKey());
    return send(request);
  };
  auto first = childTokenRequest();
  auto second = childTokenRequest();
  pump();
  engine->respond(0, 401);
  engine->respond(1, 401);
  pump();
  ASSERT_EQ(engine->size(), 3u);
  // This answers the single refresh of the parent set; p2 and pr2 replace p and pr.
  engine->respond(2, 200, jsonType(), tokenAnswer("p2", "pr2"));
  pump();

  // The stored access token did not change, but the parent authorization both carried did: one
  // renewal of the parent set, and both repeat with the renewed one.
  ASSERT_EQ(engine->size(), 5u);
  for (size_t i : {3u, 4u}) {
    EXPECT_EQ(engine->request(i).url, kJwtTokenUrl);
    EXPECT_EQ(http::findHeaders(engine->request(i).headers, "Authorization"),
              std::vector<std::string>{"Bearer p2"});
  }
  EXPECT_EQ(settings->updates, 1);
}

TEST_F(RefreshStepTest, RequestNotSignedWithTheStoredTokensComparesTheTokenSeenOnArrival) {
  settings->record = jwtRecord();
  HttpRequest signIn;
  signIn.method = "POST";
  signIn.url = kJwtTokenUrl;
  // This header matches no stored token, so it cannot show whether a renewal happened. The step
  // falls back on the token that was stored when the request arrived.
  signIn.appendHeader("Authorization", "Basic app-secret");
  auto probe = send(signIn);
  pump();
  engine->respond(0, 401);
  pump();
  // Its authorization is the device's own; the stored token did not change while it waited.
  ASSERT_EQ(engine->size(), 2u);
  EXPECT_EQ(engine->request(1).url, kJwtRefreshUrl);
}

TEST_F(RefreshStepTest, RefreshWaitsForTheLockItWasGiven) {
  settings->record = jwtRecord();
  // Held elsewhere, as the host's own token refresh holds it.
  auto held =
      http::testing::startProbe<TokenRefreshLock::Guard>(context.get_executor(), lock->lock());
  pump();
  ASSERT_TRUE(held->done);
  auto probe = get(kProfileUrl);
  pump();
  // The rejected request now queues for the lock. It must not send a refresh while another holder
  // may be renewing the same tokens.
  engine->respond(0, 401);
  pump();
  EXPECT_EQ(engine->size(), 1u);

  // Releasing the guard passes the lock on. The stored token is still the one the request was sent
  // with, so the refresh goes ahead.
  held->value->release();
  pump();
  ASSERT_EQ(engine->size(), 2u);
  EXPECT_EQ(engine->request(1).url, kJwtRefreshUrl);
}

struct RedirectCase {
  const char* name;
  friend void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }
  // May be an absolute URL or a bare path, which is resolved against the URL that redirected.
  std::string location;
  bool refreshes;
};

class RefreshStepRedirectTest : public RefreshStepTest,
                                public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RefreshStepRedirectTest, OnlyAnAnswerOfTheRequestedOriginRefreshes) {
  const auto& c = GetParam();
  settings->record = jwtRecord();
  auto probe = get(kProfileUrl);
  pump();
  // The client follows the redirect on its own, so the answer that the step judges is the one to
  // request 1, not this 302.
  engine->respond(0, 302, {{"Location", c.location}});
  pump();
  ASSERT_EQ(engine->size(), 2u);
  engine->respond(1, 401);
  pump();
  if (c.refreshes) {
    ASSERT_EQ(engine->size(), 3u);
    EXPECT_EQ(engine->request(2).url, kJwtRefreshUrl);
  } else {
    EXPECT_EQ(engine->size(), 2u);
    // A 401 from another origin says nothing about the stored tokens, so it passes as an ordinary
    // client error and the lock is not taken.
    EXPECT_NE(failureAs<http::ClientRequestException>(probe), nullptr);
    EXPECT_FALSE(lock->isLocked());
  }
  EXPECT_EQ(settings->updates, 0);
}

// The port is part of the origin: 8443 counts as foreign although host and path match. The
// relative path stays on the requested origin and does refresh.
INSTANTIATE_TEST_SUITE_P(
    Locations, RefreshStepRedirectTest,
    ::testing::Values(RedirectCase{"anotherHost", "https://elsewhere.test/landing", false},
                      RedirectCase{"anotherPort", "https://api.test:8443/users/features", false},
                      RedirectCase{"samePath", "/users/features", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefreshFailure {
  const char* name;
  friend void PrintTo(const RefreshFailure& c, std::ostream* os) { *os << c.name; }
  // Takes the index of the refresh request, so each case decides for itself how that request
  // fails.
  std::function<void(ScriptedHttpEngine&, size_t)> answer;
};

class RefreshStepGiveUpTest : public RefreshStepTest,
                              public ::testing::WithParamInterface<RefreshFailure> {};

TEST_P(RefreshStepGiveUpTest, FailedRefreshFailsItsWaitersAtOnceAndFreesTheLock) {
  const auto stored = jwtRecord();
  settings->record = stored;
  std::vector<std::shared_ptr<Probe<HttpResponse>>> probes;
  // The three originals take indices 0 to 2, which makes the refresh request number 3.
  for (int i = 0; i < 3; ++i) probes.push_back(get(kProfileUrl));
  pump();
  for (size_t i = 0; i < 3; ++i) engine->respond(i, 401);
  pump();
  ASSERT_EQ(engine->size(), 4u);
  GetParam().answer(*engine, 3);
  pump();

  // The two that queued behind the attempt share its outcome: no refresh of their own.
  for (const auto& probe : probes) EXPECT_TRUE(failedUnauthorized(probe));
  // A failed refresh must leave the record as it was, without clearing it or storing part of an
  // answer.
  EXPECT_EQ(settings->record, stored);
  EXPECT_FALSE(lock->isLocked());
  EXPECT_EQ(engine->size(), 4u);

  // The lock is free: a later rejection refreshes again.
  auto later = get(kProfileUrl);
  pump();
  engine->respond(4, 401);
  pump();
  // Four requests came before, then the later one and its own refresh. The earlier failure is
  // shared with those who were waiting, not remembered for requests that come afterwards.
  ASSERT_EQ(engine->size(), 6u);
  EXPECT_EQ(engine->request(5).url, kJwtRefreshUrl);
}

// Besides refusals and broken connections, a 200 counts as a failed refresh when its tokens cannot
// be read: one case lacks the refresh token, another has a good body under an HTML content type.
INSTANTIATE_TEST_SUITE_P(
    Failures, RefreshStepGiveUpTest,
    ::testing::Values(
        RefreshFailure{"rejected", [](auto& e, size_t i) { e.respond(i, 401); }},
        RefreshFailure{
            "expiredDocument",
            [](auto& e, size_t i) { e.respond(i, 400, jsonType(), errorDocument("504")); }},
        RefreshFailure{"serverError", [](auto& e, size_t i) { e.respond(i, 503); }},
        RefreshFailure{"transport", [](auto& e, size_t i) { e.failTransport(i); }},
        RefreshFailure{"timeout", [](auto& e, size_t i) { e.timeOut(i); }},
        RefreshFailure{"missingRefreshToken",
                       [](auto& e, size_t i) {
                         e.respond(i, 200, jsonType(),
                                   R"({"access_token":"a","token_type":"Bearer"})");
                       }},
        RefreshFailure{"notJson",
                       [](auto& e, size_t i) {
                         e.respond(i, 200, {{"Content-Type", "text/html"}}, tokenAnswer("a", "r"));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// No refresh without a record to renew, nor with a store that could not keep the renewed one:
// the refresh token sent would be spent for nothing. The request fails as after a failed refresh.
TEST_F(RefreshStepTest, UnauthorizedThatCannotRenewGivesUpWithoutRefreshRequest) {
  struct Case {
    const char* name;
    std::optional<AccessTokenLocal> record;
    bool unwritable;
  };
  const Case cases[] = {{"nothing stored", std::nullopt, false},
                        {"a store that cannot keep the renewal", jwtRecord(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings->record = c.record;
    settings->unwritable = c.unwritable;
    // The engine keeps its requests from one case to the next, so indices are counted from the
    // size at the start of the case.
    const size_t sent = engine->size();
    auto probe = get(kProfileUrl);
    pump();
    engine->respond(sent, 401);
    pump();
    EXPECT_TRUE(failedUnauthorized(probe));
    // One more request than before: the original went out and nothing followed it.
    EXPECT_EQ(engine->size(), sent + 1);
    EXPECT_EQ(settings->record, c.record);
    EXPECT_FALSE(lock->isLocked());
  }
}

TEST_F(RefreshStepTest, WaiterCancelledWhileQueuedEndsWithCancellationAndLeavesTheLock) {
  settings->record = jwtRecord();
  // At this point requests 0 and 1 have been rejected and the refresh is pending as request 2. The
  // holder asked for the profile URL and the waiter for the features URL, which tells their
  // repeats apart.
  auto [holder, waiter] = holderAndWaiter();

  waiter->cancelNow();
  pump();
  ASSERT_TRUE(waiter->done);
  // A cancelled waiter ends with the cancellation itself, not as Unauthorized; a cancelled holder,
  // whose refresh is already out, does the opposite.
  auto* cancelled = failureAs<boost::system::system_error>(waiter);
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->code(), boost::asio::error::operation_aborted);
  // The waiter did not own the lock, so leaving the queue must neither release it nor disturb the
  // refresh in flight.
  EXPECT_TRUE(lock->isLocked());
  EXPECT_TRUE(engine->isPending(2));

  engine->respond(2, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  ASSERT_EQ(engine->size(), 4u);  // only the holder repeats
  EXPECT_EQ(engine->request(3).url, kProfileUrl);
  engine->respond(3, 200);
  pump();
  holder->rethrow();
  EXPECT_TRUE(holder->done);
  EXPECT_FALSE(lock->isLocked());
}

TEST_F(RefreshStepTest, CancelledHolderFailsAtOnceWhileItsRefreshStoresTheRenewedTokens) {
  settings->record = jwtRecord();
  auto [holder, waiter] = holderAndWaiter();

  // The caller stops waiting, but the refresh is not tied to the caller's cancellation.
  holder->cancelNow();
  pump();
  EXPECT_TRUE(failedUnauthorized(holder));
  // The refresh went out and may have spent the refresh token: it runs on, holding the lock.
  EXPECT_FALSE(engine->wasCancelled(2));
  EXPECT_TRUE(lock->isLocked());
  EXPECT_FALSE(waiter->done);

  // The answer still has to be stored although nobody waits for it; otherwise the spent refresh
  // token would remain as the only one on record.
  engine->respond(2, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  EXPECT_EQ(settings->token(), "new-access");
  EXPECT_FALSE(lock->isLocked());
  // The waiter finds the renewed token: it repeats, no second refresh.
  ASSERT_EQ(engine->size(), 4u);
  EXPECT_EQ(engine->request(3).url, kFeaturesUrl);
  engine->respond(3, 200);
  pump();
  ASSERT_TRUE(waiter->done);
  waiter->rethrow();
}

TEST_F(RefreshStepTest, FailedRefreshOfACancelledHolderFailsItsWaiters) {
  const auto stored = jwtRecord();
  settings->record = stored;
  auto [holder, waiter] = holderAndWaiter();
  // The refresh now runs without the request that started it, and its outcome must still reach the
  // waiter.
  holder->cancelNow();
  pump();
  EXPECT_TRUE(failedUnauthorized(holder));

  engine->respond(2, 401);
  pump();
  EXPECT_TRUE(failedUnauthorized(waiter));
  // The two originals and one refresh: the waiter neither repeats nor tries a refresh of its own.
  EXPECT_EQ(engine->size(), 3u);
  EXPECT_EQ(settings->record, stored);
  EXPECT_FALSE(lock->isLocked());
}

// The SDK object that owned the client may go while a refresh it started still runs (its
// operation failed and the host let go of the SDK): the refresh must not send through, or read,
// a freed client.
TEST_F(RefreshStepTest, ARefreshThatOutlivesItsRequestKeepsTheClientUntilItEnds) {
  settings->record = jwtRecord();
  auto probe = get(kProfileUrl);
  pump();
  engine->respond(0, 401);
  pump();
  ASSERT_EQ(engine->size(), 2u);
  // With the request ended, the running refresh is what may still need the client.
  probe->cancelNow();
  pump();
  EXPECT_TRUE(failedUnauthorized(probe));

  // A weak pointer watches the client without keeping it alive, so the checks below measure who
  // else owns it.
  std::weak_ptr<http::HttpClient> owned = client;
  client.reset();
  EXPECT_FALSE(owned.expired()) << "the running refresh keeps its client";
  engine->respond(1, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  EXPECT_EQ(settings->token(), "new-access");
  EXPECT_FALSE(lock->isLocked());
  // If the finished refresh kept its reference, the client would outlive its last user.
  EXPECT_TRUE(owned.expired()) << "and lets go of it once it ended";
}

// Another process renewed the tokens (spending the refresh token read here) while this refresh
// was out: its refusal says nothing about the fresh tokens, which the repeat uses. A store
// emptied meanwhile (a logout) is no renewal.
TEST_F(RefreshStepTest, ARefusedRefreshUsesTokensRenewedMeanwhileButNotAnEmptiedStore) {
  // Differs from the record the refresh was started with, which is how the step can recognise a
  // renewal made by somebody else.
  const AccessTokenLocal renewed{
      "other-access", "Bearer", "other-refresh", AccessTokenType::JWT, "", "", ""};
  for (bool emptied : {false, true}) {
    SCOPED_TRACE(emptied ? "emptied" : "renewed");
    // Each round begins again from the old record, since the round before replaced it.
    settings->record = jwtRecord();
    const size_t first = engine->size();
    auto probe = get(kProfileUrl);
    pump();
    engine->respond(first, 401);
    pump();
    ASSERT_EQ(engine->size(), first + 2);
    // The store changes after the refresh was sent and before it is answered, so the step has to
    // read the record again when the refusal comes in.
    if (emptied) {
      settings->record.reset();
    } else {
      settings->record = renewed;
    }
    engine->respond(first + 1, 401);
    pump();
    EXPECT_FALSE(lock->isLocked());
    if (emptied) {
      EXPECT_TRUE(failedUnauthorized(probe));
      EXPECT_EQ(engine->size(), first + 2) << "no repeat";
      continue;
    }
    ASSERT_EQ(engine->size(), first + 3) << "the request is repeated";
    EXPECT_EQ(http::findHeaders(engine->request(first + 2).headers, "Authorization").back(),
              "Bearer other-access");
    engine->respond(first + 2, 200);
    pump();
    ASSERT_TRUE(probe->done);
    probe->rethrow();
    // The refused refresh must not write anything over the tokens that the other process stored.
    EXPECT_EQ(settings->record, renewed) << "the renewed record stays as stored";
  }
}

struct RenewalCase {
  const char* name;
  friend void PrintTo(const RenewalCase& c, std::ostream* os) { *os << c.name; }
  AccessTokenLocal stored;
  // Selects which set is renewed when a child record is stored: the parent set if true, the
  // child's own set if false.
  bool childRequest;
  std::string refreshUrl;
  std::string refreshBody;
  // Empty means that no Authorization header may be sent, as for the JWT refreshes, where the
  // token in the body is enough.
  std::vector<std::string> refreshAuthorization;
  AccessTokenLocal renewed;
};

class RefreshStepRenewalTest : public RefreshStepTest,
                               public ::testing::WithParamInterface<RenewalCase> {};

TEST_P(RefreshStepRenewalTest, RenewsTheTokensOfTheStoredKind) {
  const auto& c = GetParam();
  settings->record = c.stored;
  HttpRequest request;
  request.url = kProfileUrl;
  if (c.childRequest) {
    // As the child-subscriber token request goes: signed with the parent authorization.
    request.method = "POST";
    request.url = kJwtTokenUrl;
    // The record has to be set before this line, because the header is read from the settings at
    // once.
    request.appendHeader("Authorization", settings->parentAuthorization());
    request.attributes.put(Breaker::authChildSubscriberKey());
  }
  auto probe = send(request);
  pump();
  engine->respond(0, 401);
  pump();
  ASSERT_EQ(engine->size(), 2u);
  const auto& refresh = engine->request(1);
  EXPECT_EQ(refresh.method, "POST");
  EXPECT_EQ(refresh.url, c.refreshUrl);
  EXPECT_EQ(refresh.body, c.refreshBody);
  EXPECT_EQ(http::findHeaders(refresh.headers, "Authorization"), c.refreshAuthorization);
  // The arguments are access, refresh, type, so a record that mixed up the last two would show T
  // and R in the wrong places.
  engine->respond(1, 200, jsonType(), tokenAnswer("A", "R", "T"));
  pump();
  EXPECT_EQ(settings->record, c.renewed);
}

// A bearer or JWT record comes out with an empty parent set, whatever it held before. A child
// record keeps the set that was not renewed: childParent leaves c and c-r and replaces p, pr and
// pt. The escaped body b-r%2B%2F%3D is the form encoding of b-r+/=.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefreshStepRenewalTest,
    ::testing::Values(
        RenewalCase{"bearer",
                    kBearer,
                    false,
                    kOauthUrl,
                    "grant_type=refresh_token&refresh_token=b-r%2B%2F%3D&user_type=Subscriber",
                    {"Basic app-secret"},
                    {"A", "T", "R", AccessTokenType::BEARER, "", "", ""}},
        RenewalCase{"bearerChildRequest",
                    kBearer,
                    true,
                    kOauthUrl,
                    "grant_type=refresh_token&refresh_token=b-r%2B%2F%3D&user_type=Subscriber",
                    {"Basic app-secret"},
                    {"A", "T", "R", AccessTokenType::BEARER, "", "", ""}},
        RenewalCase{"jwt",
                    kJwt,
                    false,
                    kJwtRefreshUrl,
                    jwtRefreshBody("j-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT, "", "", ""}},
        RenewalCase{"jwtChildRequest",
                    kJwt,
                    true,
                    kJwtRefreshUrl,
                    jwtRefreshBody("j-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT, "", "", ""}},
        RenewalCase{"childParent",
                    kChild,
                    true,
                    kJwtRefreshUrl,
                    jwtRefreshBody("pr"),
                    {},
                    {"c", "Bearer", "c-r", AccessTokenType::JWT_CHILD_SUBSCRIBER, "A", "R", "T"}},
        RenewalCase{"childCurrent",
                    kChild,
                    false,
                    kJwtRefreshUrl,
                    jwtRefreshBody("c-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "p", "pr", "pt"}},
        // The spent refresh token was the other set's too: both sets take the answer.
        RenewalCase{"childSharedCurrent",
                    kChildShared,
                    false,
                    kJwtRefreshUrl,
                    jwtRefreshBody("s-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "A", "R", "T"}},
        RenewalCase{"childSharedParent",
                    kChildShared,
                    true,
                    kJwtRefreshUrl,
                    jwtRefreshBody("s-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "A", "R", "T"}},
        RenewalCase{"jwtShared",
                    kJwtShared,
                    false,
                    kJwtRefreshUrl,
                    jwtRefreshBody("s-r"),
                    {},
                    {"A", "T", "R", AccessTokenType::JWT, "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefreshStepTest, RepeatCopiesTheRejectedRequestWithFreshSigning) {
  static const http::MarkerKey kOwnMarker{"own"};
  settings->record = jwtRecord();
  HttpRequest request;
  request.method = "PUT";
  // The query string has to survive the repeat along with method, body and headers.
  request.url = std::string(kProfileUrl) + "?x=1";
  request.setJsonBody(R"({"a":1})");
  request.appendHeader("X-Trace", "t1");
  request.attributes.put(kOwnMarker);
  auto probe = send(request);
  pump();
  const auto sent = engine->request(0);
  engine->respond(0, 401);
  pump();
  engine->respond(1, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  ASSERT_EQ(engine->size(), 3u);

  const auto& repeat = engine->request(2);
  EXPECT_EQ(repeat.method, "PUT");
  EXPECT_EQ(repeat.url, sent.url);
  EXPECT_EQ(repeat.body, R"({"a":1})");
  EXPECT_EQ(repeat.header("Content-Type"), "application/json");
  EXPECT_EQ(repeat.header("X-Trace"), "t1");
  // The copied request still held the old signing, so a repeat that merely added headers would
  // carry two authorizations; the same goes for User-Agent below.
  EXPECT_EQ(http::findHeaders(repeat.headers, "Authorization"),
            std::vector<std::string>{"Bearer new-access"});
  EXPECT_EQ(http::findHeaders(repeat.headers, "User-Agent"), std::vector<std::string>{"ios/7.1"});
  EXPECT_TRUE(repeat.attributes.contains(kOwnMarker));
  // This marker is new on the repeat. It stops a second rejection from starting another round.
  EXPECT_TRUE(repeat.attributes.contains(Breaker::circuitBreakerKey()));
  EXPECT_FALSE(lock->isLocked());  // released before the repeat went out
}

TEST_F(RefreshStepTest, RejectedRepeatFailsUnauthorizedAndKeepsTheRenewedRecord) {
  settings->record = jwtRecord();
  auto probe = get(kProfileUrl);
  pump();
  engine->respond(0, 401);
  pump();
  engine->respond(1, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  // Request 2 is the repeat. Its rejection ends the matter, since refreshing again could go on
  // without end.
  engine->respond(2, 401);
  pump();
  EXPECT_TRUE(failedUnauthorized(probe));
  EXPECT_EQ(engine->size(), 3u);
  // The renewal itself succeeded and used up the old refresh token, so the new record must stay
  // even though the request failed.
  EXPECT_EQ(settings->token(), "new-access");
  EXPECT_EQ(settings->updates, 1);
  EXPECT_FALSE(lock->isLocked());
}

TEST_F(RefreshStepTest, RepeatFailingInTransportPassesThatFailure) {
  settings->record = jwtRecord();
  auto probe = get(kProfileUrl);
  pump();
  engine->respond(0, 401);
  pump();
  engine->respond(1, 200, jsonType(), tokenAnswer("new-access", "new-refresh"));
  pump();
  engine->failTransport(2);
  pump();
  // The repeat's own transport failure reaches the caller as it is, whereas a transport failure of
  // the refresh ends as Unauthorized.
  EXPECT_NE(failureAs<http::HttpTransportException>(probe), nullptr);
  EXPECT_EQ(settings->token(), "new-access");
}

TEST_F(RefreshStepTest, ChildSubscriberRepeatCarriesTheRenewedParentAuthorization) {
  settings->record = kChild;
  HttpRequest request;
  request.method = "POST";
  request.url = kJwtTokenUrl;
  request.setJsonBody(R"({"subsidiary_id":"7"})");
  request.appendHeader("Authorization", settings->parentAuthorization());
  request.appendHeader("User-Agent", "ios/7.1");
  request.attributes.put(Breaker::authChildSubscriberKey());
  auto probe = send(request);
  pump();
  engine->respond(0, 401);
  pump();
  // The third argument is the token type, which forms the scheme of the new parent authorization:
  // Bearer followed by new-parent.
  engine->respond(1, 200, jsonType(), tokenAnswer("new-parent", "new-parent-refresh", "Bearer"));
  pump();
  ASSERT_EQ(engine->size(), 3u);

  const auto& repeat = engine->request(2);
  // The full header set shows that the old parent authorization is gone and that the child's own
  // token was not added beside the new one.
  EXPECT_EQ(repeat.headers, (http::HttpHeaders{{"Content-Type", "application/json"},
                                               {"Authorization", "Bearer new-parent"},
                                               {"User-Agent", "ios/7.1"}}));
  // The marker must stay, as it marks the request as one signed with the parent authorization.
  EXPECT_TRUE(repeat.attributes.contains(Breaker::authChildSubscriberKey()));
  engine->respond(2, 200, jsonType(), tokenAnswer("child", "child-refresh"));
  pump();
  probe->rethrow();
  EXPECT_TRUE(probe->done);
}

TEST(RefreshStepPrepare, NamesTheFirstUnassignedValue) {
  // Gives back the exception's message, or the word built when nothing was thrown, so one string
  // comparison covers both outcomes.
  auto failureOf = [](const std::function<void(AuthRefreshTokenFeature::Config&)>& configure) {
    try {
      AuthRefreshTokenFeature::prepare(configure);
    } catch (const UninitializedValueException& e) {
      return e.message().value_or("");
    }
    return std::string("built");
  };
  // The braces make an empty function, so prepare must cope with having nothing to call and then
  // report the first value as unassigned.
  EXPECT_NE(failureOf({}).find("deviceProvider"), std::string::npos);
  // With the first two values set, the report moves on to the next in order. The checks search for
  // the name and leave the rest of the wording open.
  EXPECT_NE(failureOf([](auto& c) {
              c.deviceProvider = std::make_shared<FixedDeviceProvider>();
              c.authSettings = std::make_shared<MemoryAuthSettings>();
            }).find("urlProvider"),
            std::string::npos);
  // Kept separate so that the last check can add just the lock and show that it was the one value
  // still needed.
  auto allButTheLock = [](AuthRefreshTokenFeature::Config& c) {
    c.deviceProvider = std::make_shared<FixedDeviceProvider>();
    c.authSettings = std::make_shared<MemoryAuthSettings>();
    c.urlProvider = std::make_shared<FixedUrlProvider>();
    c.errorCodeMapper = std::make_shared<ErrorCodeMapper>();
  };
  EXPECT_NE(failureOf(allButTheLock).find("refreshLock"), std::string::npos);
  EXPECT_EQ(failureOf([&](auto& c) {
              allButTheLock(c);
              c.refreshLock = std::make_shared<TokenRefreshLock>();
            }),
            "built");
}

}  // namespace
}  // namespace qor::testing
