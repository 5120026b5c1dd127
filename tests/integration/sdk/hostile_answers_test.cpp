// Answers no sound service sends (wrong JSON types, missing or null members, numbers out of
// range, duplicated ids, truncated bodies, odd statuses, redirects) at each step of a sign-in,
// a subscriber switch and a profile refresh: each ends in an SdkException, and the stored state
// stays consistent (signed in with a token and a profile, or signed out with no user data).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;

// The host call a row provokes. The two sign-ins start from a signed-out SDK and the other four
// from a signed-in universal user, a split the test derives from this value. A new value needs its
// own case in the test's switch: without one no call is made, the failure stays null and the row
// fails.
enum class Operation {
  kPlainSignIn,
  kUniversalSignIn,
  kSwitch,
  kRefresh,
  kHostTokenRefresh,
  kExpiredRefresh,  // a profile refresh whose tokens expired: the refresh step renews them
};

// One table row: while `operation` runs, `endpoint` answers with this status, content type and
// body. The row holds plain pointers to string literals, so copies of it stay valid for the whole
// test run.
struct HostileAnswer {
  const char* name;
  Operation operation;
  Endpoint endpoint;
  int status;
  const char* contentType;
  const char* body;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it a row would be shown as the raw bytes of the struct.
void PrintTo(const HostileAnswer& answer, std::ostream* os) { *os << answer.name; }

constexpr char kJson[] = "application/json";
// In a body, stands for the members of a token answer the fake would accept.
constexpr std::string_view kTokens = "$TOKENS";
using O = Operation;
using E = Endpoint;
// In the truncated rows the `)"` that closes the raw string is not part of the body: `R"({"acc)"`
// sends `{"acc`, cut inside a member name. The two oversized ids probe different limits.
// 99999999999999999999 exceeds even an unsigned 64-bit integer, whose maximum is
// 18446744073709551615. 4294967306 is 2^32 + 10, so it fits 64 bits, but cut to 32 bits it would
// pass for the plausible id 10.
const HostileAnswer kAnswers[] = {
    // The token answer.
    {"TokenEmptyObject", O::kPlainSignIn, E::kJwtToken, 200, kJson, "{}"},
    {"TokenNumber", O::kPlainSignIn, E::kJwtToken, 200, kJson,
     R"({"access_token":123,"token_type":"bearer","refresh_token":"r"})"},
    {"TokenNull", O::kPlainSignIn, E::kJwtToken, 200, kJson,
     R"({"access_token":null,"token_type":"bearer","refresh_token":"r"})"},
    {"TokenEmptyText", O::kPlainSignIn, E::kJwtToken, 200, kJson,
     R"({"access_token":"","token_type":"","refresh_token":""})"},
    {"TokenArray", O::kPlainSignIn, E::kJwtToken, 200, kJson, "[]"},
    {"TokenTruncated", O::kPlainSignIn, E::kJwtToken, 200, kJson, R"({"access_token":"abc)"},
    // Usable tokens, but the document ends after its last complete member.
    {"TokenCutAfterMember", O::kPlainSignIn, E::kJwtToken, 200, kJson, "{$TOKENS"},
    {"TokenNoBody", O::kPlainSignIn, E::kJwtToken, 204, "", ""},
    {"TokenTeapot", O::kPlainSignIn, E::kJwtToken, 418, "text/plain", "no"},
    {"TokenRedirect", O::kPlainSignIn, E::kJwtToken, 302, "text/plain", ""},
    // The profile stages.
    {"ProfileEmpty", O::kPlainSignIn, E::kUserProfile, 200, kJson, "{}"},
    {"ProfileNull", O::kPlainSignIn, E::kUserProfile, 200, kJson, R"({"UserProfile":null})"},
    {"ProfileIdText", O::kPlainSignIn, E::kUserProfile, 200, kJson,
     R"({"UserProfile":{"UserId":"one","UserName":"pat"}})"},
    {"ProfileIdHuge", O::kPlainSignIn, E::kUserProfile, 200, kJson,
     R"({"UserProfile":{"UserId":99999999999999999999,"UserName":"pat"}})"},
    {"ProfileRolesText", O::kPlainSignIn, E::kUserProfile, 200, kJson,
     R"({"UserProfile":{"UserId":1,"UserName":"pat","Roles":"29"}})"},
    {"ProfileDashboardBad", O::kPlainSignIn, E::kUserProfile, 200, kJson,
     R"({"UserProfile":{"UserId":1,"UserName":"pat","Dashboards":[{"SetupId":{}}]}})"},
    {"ProfileTruncated", O::kPlainSignIn, E::kUserProfile, 200, kJson,
     R"({"UserProfile":{"UserId":1,)"},
    {"ProfileHtml", O::kPlainSignIn, E::kUserProfile, 200, "text/html", "<html>hi</html>"},
    {"ProfileNoBody", O::kPlainSignIn, E::kUserProfile, 204, "", ""},
    {"ProfileRedirect", O::kPlainSignIn, E::kUserProfile, 301, "text/plain", ""},
    {"PermissionsArray", O::kPlainSignIn, E::kUserPermissions, 200, kJson, "[1,2]"},
    {"PermissionsText", O::kPlainSignIn, E::kUserPermissions, 200, kJson,
     R"({"EnableWorkOrderCreation":{"a":1}})"},
    {"FeaturesText", O::kPlainSignIn, E::kFeatures, 200, kJson, R"({"Features":"Proposals"})"},
    {"FeaturesNumbers", O::kPlainSignIn, E::kFeatures, 200, kJson, R"({"Features":[{},[]]})"},
    {"FeedbackNull", O::kPlainSignIn, E::kFeedbackSetup, 200, kJson, "null"},
    {"RequestSetupText", O::kPlainSignIn, E::kRequestSetup, 200, kJson,
     R"({"SetupId":"five","AssetFirstWorkOrderCreation":[]})"},
    // A universal user's subsidiaries and child tokens.
    {"SubsidiariesObject", O::kUniversalSignIn, E::kSubsidiaries, 200, kJson, "{}"},
    {"SubsidiariesNullId", O::kUniversalSignIn, E::kSubsidiaries, 200, kJson,
     R"([{"Id":null,"ShortName":null}])"},
    {"SubsidiariesHugeId", O::kUniversalSignIn, E::kSubsidiaries, 200, kJson,
     R"([{"Id":4294967306,"ShortName":null}])"},
    {"SubsidiariesTruncated", O::kUniversalSignIn, E::kSubsidiaries, 200, kJson, R"([{"Id":1)"},
    {"ChildTokenEmpty", O::kUniversalSignIn, E::kChildSubscriberToken, 200, kJson, "{}"},
    {"ChildTokenEmptyText", O::kUniversalSignIn, E::kChildSubscriberToken, 200, kJson,
     R"({"access_token":"","token_type":"","refresh_token":""})"},
    {"SwitchTokenNumber", O::kSwitch, E::kChildSubscriberToken, 200, kJson,
     R"({"access_token":1,"token_type":2,"refresh_token":3})"},
    {"SwitchTokenEmptyText", O::kSwitch, E::kChildSubscriberToken, 200, kJson,
     R"({"access_token":"","token_type":"","refresh_token":""})"},
    {"SwitchProfileBad", O::kSwitch, E::kUserProfile, 200, kJson, R"({"UserProfile":[]})"},
    {"SwitchFeaturesTruncated", O::kSwitch, E::kFeatures, 200, kJson, R"({"Feat)"},
    {"RefreshProfileBad", O::kRefresh, E::kUserProfile, 200, kJson, R"({"UserProfile":7})"},
    {"RefreshSubsidiariesBad", O::kRefresh, E::kSubsidiaries, 200, kJson, R"([[]])"},
    {"HostRefreshEmptyText", O::kHostTokenRefresh, E::kJwtRefresh, 200, kJson,
     R"({"access_token":"","token_type":"","refresh_token":""})"},
    {"HostRefreshNulls", O::kHostTokenRefresh, E::kJwtRefresh, 200, kJson,
     R"({"access_token":null,"token_type":null,"refresh_token":null})"},
    {"StepRefreshEmptyText", O::kExpiredRefresh, E::kJwtRefresh, 200, kJson,
     R"({"access_token":"","token_type":"bearer","refresh_token":"r"})"},
    {"StepRefreshTruncated", O::kExpiredRefresh, E::kJwtRefresh, 200, kJson, R"({"acc)"},
};

// Serves both the table-driven TEST_P and the single TEST_F below. GetParam() may be called only
// from the former, as a TEST_F has no row behind it, so the helpers here take what they need as
// arguments or from the fixture.
class HostileAnswers : public SdkTest, public ::testing::WithParamInterface<HostileAnswer> {
 protected:
  // `body` with kTokens replaced by the members of tokens the fake issued for the plain user.
  std::string withIssuedTokens(std::string body) {
    // Only the first placeholder is replaced, and a body without one returns before any tokens are
    // issued. `{$TOKENS` becomes `{"access_token":"A","token_type":"T","refresh_token":"R"`, still
    // without its closing brace. As the tokens themselves are acceptable, the missing brace is all
    // that is wrong with that answer.
    auto at = body.find(kTokens);
    if (at == std::string::npos) return body;
    auto issued = service_.issueTokens(kPlainUserId, fake::TokenKind::kJwt);
    return body.replace(at, kTokens.size(),
                        R"("access_token":")" + issued.accessToken + R"(","token_type":")" +
                            issued.tokenType + R"(","refresh_token":")" + issued.refreshToken +
                            R"(")");
  }

  // Signed in with a token and a profile, or signed out with no user data.
  void expectConsistent() {
    auto state = storedState();
    if (!state.isAuthorized) return expectSignedOutAndEmpty();
    // ASSERT rather than EXPECT, because the next line dereferences the optional. It leaves only
    // this helper, so the calling test goes on with its remaining checks.
    ASSERT_TRUE(state.tokens) << "authorized without a token";
    EXPECT_FALSE(state.tokens->currentUserToken.empty()) << "authorized with an empty token";
    EXPECT_TRUE(state.cachedUserId) << "authorized without a profile";
  }
};

TEST_P(HostileAnswers, EndInAFailureAndLeaveAConsistentState) {
  const auto& answer = GetParam();
  auto auth = sdk_->auth();
  auto user = sdk_->authorizedUser();
  auto token = sdk_->token();
  // True for the switch, both profile refreshes and the host's token refresh, which need an
  // account to work on. It also decides below how strict the check of the final state is.
  const bool signedIn = answer.operation != Operation::kPlainSignIn &&
                        answer.operation != Operation::kUniversalSignIn;
  // This has to come before the fault is injected. The sign-in asks some of the same endpoints,
  // such as the profile one, and would otherwise take the bad answer meant for the operation under
  // test.
  if (signedIn) signInUniversal();
  // Expiry comes after the sign-in, so that it hits the tokens just stored and the profile refresh
  // has to go through kJwtRefresh, where these rows place their fault.
  if (answer.operation == Operation::kExpiredRefresh) service_.expireAccessTokens();
  service_.injectFault(answer.endpoint, Fault::raw(answer.status, answer.contentType,
                                                   withIssuedTokens(answer.body)));

  std::exception_ptr failure;
  switch (answer.operation) {
    case Operation::kPlainSignIn:
      failure = failureOf(auth->authWithUserId(kPlainUserName, kPlainPassword));
      break;
    case Operation::kUniversalSignIn:
      failure = failureOf(auth->authWithUserId(kUniversalUserName, kUniversalPassword));
      break;
    case Operation::kSwitch:
      failure = failureOf(user->setCurrentSubscriber(kSecondSubsidiary));
      break;
    case Operation::kRefresh:
    // The same host call as kRefresh; only the tokens expired above make it take the renewal path.
    case Operation::kExpiredRefresh:
      failure = failureOf(user->refreshUserProfile());
      break;
    case Operation::kHostTokenRefresh:
      failure = failureOf(token->refreshToken());
      break;
  }
  // Fails both when the call succeeded, leaving no exception, and when something other than an
  // SdkException came out.
  EXPECT_TRUE(failureAs<SdkException>(failure)) << describe(failure);
  EXPECT_GE(service_.requestCount(answer.endpoint), 1) << "the step was not reached";
  // An operation on a signed-in account may end either way, as long as the state is whole. A
  // failed sign-in has only one valid end: whatever it stored before the bad answer must be gone,
  // hence the stricter check that follows.
  expectConsistent();
  if (!signedIn) expectSignedOutAndEmpty();

  // The next sign-in works as ever.
  service_.clearFaults();
  // For rows that began signed in, this may replace a universal user's session. Comparing the
  // cached id with the plain user's shows that the new profile was stored and no earlier one
  // remained.
  run(auth->authWithUserId(kPlainUserName, kPlainPassword));
  auto state = storedState();
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.cachedUserId, kPlainUserId);
}

// A subsidiary listed twice is kept once (the later entry wins): the account stays usable.
TEST_F(HostileAnswers, ASubsidiaryListedTwiceIsKeptOnce) {
  // The two adjacent literals join into one array of three entries with the ids 10, 20 and 10, so
  // two distinct subsidiaries are expected in the stored state.
  service_.injectFault(Endpoint::kSubsidiaries,
                       Fault::raw(200, kJson,
                                  R"([{"Id":10,"ShortName":"a"},{"Id":20,"ShortName":null},)"
                                  R"({"Id":10,"ShortName":"b"}])"));
  signInUniversal();
  auto state = storedState();
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.subsidiaries.size(), 2u) << ::testing::PrintToString(state);
  // Storing the list is not enough: a switch and a profile refresh must also work on an account
  // that was built from the duplicated answer.
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  run(sdk_->authorizedUser()->refreshUserProfile());
  expectConsistent();
}

// The row's name becomes the end of the test's name, as in
// `Answers/HostileAnswers.EndInAFailureAndLeaveAConsistentState/TokenNull`. GoogleTest therefore
// needs the names in the table to be unique, non-empty and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::testing
