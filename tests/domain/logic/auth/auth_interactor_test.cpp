// AuthInteractor: the SSO lookup with its fall-back to the registration, the three sign-ins with
// their form fields, which mapper each failure goes through, and what a failed sign-in leaves.

#include "qor/domain/logic/auth/auth_interactor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/exceptions/core_exception.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::FakeFailureMapper;
using domain_testing::is;
using domain_testing::makeProfile;
using domain_testing::Outcome;
using domain_testing::unknownCause;
using Fields = AuthRepository::FormFields;

// authWithSSOId as an optional: the queue's runner needs a default-constructible result.
asio::awaitable<std::optional<SsoAuthState>> lookUp(AuthInteractor& auth, std::string ssoId) {
  // The identifier is taken by value so that this coroutine's frame owns it while the lookup is
  // suspended. The interactor is held by reference and has to outlive the run.
  co_return co_await auth.authWithSSOId(std::move(ssoId));
}

// Gives each test a fresh harness with a loadable account, so a sign-in runs to its end unless the
// test makes one of its steps fail.
struct AuthInteractorTest : ::testing::Test {
  AuthInteractorTest() {
    h.backend.profiles["parent"] = makeProfile(7, 12);
    // The SSO lookup's own mapper: an error document carrying 502 means "no provider".
    h.ssoExceptionMapper->special = [](std::exception_ptr failure) -> std::exception_ptr {
      // Rethrowing is the way to inspect an exception_ptr by type. A failure of another type lands
      // in the catch-all, and a response without 502 leaves its handler; both then reach the
      // nullptr below, which reports that this rule has no translation.
      try {
        std::rethrow_exception(failure);
      } catch (const CoreException::Network::Response& response) {
        if (response.hasCode(502)) {
          return std::make_exception_ptr(AuthException::SsoException::SsoProviderNotFoundException(
              response.internalCode(), *response.message()));
        }
      } catch (...) {
      }
      return nullptr;
    };
  }

  // Sums the calls of all four mappers, so a single zero proves that none of them saw the failure.
  int mapperCalls() const {
    return h.failureMapper->calls + h.ssoExceptionMapper->calls +
           h.ssoRegistrationExceptionMapper->calls + h.userIdExceptionMapper->calls;
  }

  // Has to stay above auth: members are initialised in order of declaration, and auth is built
  // from the harness. It is also destroyed after auth for the same reason.
  DomainHarness h;
  std::shared_ptr<AuthInteractor> auth = h.makeAuthInteractor();
};

TEST_F(AuthInteractorTest, SsoLookupAnswersTheProvidersUrlWithoutRegistering) {
  const auto state = h.run(lookUp(*auth, "acme"));
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(state->ssoUrl(), nullptr);
  EXPECT_EQ(state->ssoUrl()->url, "https://idp.example/login");
  // The whole log is compared, so a registration sent after a successful lookup would fail here.
  EXPECT_EQ(h.backend.log, std::vector<std::string>{"ssoAuth(acme)"});
}

TEST_F(AuthInteractorTest, AnEmptySsoIdentifierFailsBeforeAnyRequest) {
  EXPECT_EQ(failureOf(h, lookUp(*auth, "")),
            AuthException::SsoException::EmptySsoIdentifierException::instance());
  EXPECT_TRUE(h.backend.log.empty());
}

TEST_F(AuthInteractorTest, WithoutAProviderTheDeviceRegistersAsAnSsoClient) {
  // This response carries 502, so the fixture's rule turns it into SsoProviderNotFoundException.
  // That mapped type sends the interactor on to the registration; the "lookup" case further down
  // shows that another failure simply ends the operation.
  h.backend.fail("ssoAuth", std::make_exception_ptr(
                                CoreException::Network::Response(404, 502, {502}, "not found")));
  const auto state = h.run(lookUp(*auth, "acme"));
  EXPECT_TRUE(state->isClientRegistrationSuccessful());
  // No platform id: the generated one is stored and sent as the client identifier.
  EXPECT_EQ(h.backend.calls({"ssoAuth", "saveUniqueId", "ssoRegistration"}),
            (std::vector<std::string>{"ssoAuth(acme)", "saveUniqueId(generated-1)",
                                      "ssoRegistration(acme,generated-1,Test phone)"}));
  // Registering signs nobody in, so no tokens may be stored yet.
  EXPECT_TRUE(h.backend.tokens.empty());
}

TEST_F(AuthInteractorTest, TheClientIdentitySignInSendsTheDeviceIdInTheFiveFieldsInOrder) {
  h.deviceProvider->platformId = "device-42";
  h.run(auth->authWithClientId());
  // The device id serves as both the user name and the password.
  EXPECT_EQ(h.authRepository->lastFields, (Fields{{"username", "device-42"},
                                                  {"password", "device-42"},
                                                  {"grant_type", "password"},
                                                  {"auth_type", "SSO"},
                                                  {"user_type", "Subscriber"}}));
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
  EXPECT_EQ(h.backend.tokens.kind, "bearer");
  // Id 7 comes from the fixture's profile, which shows that the sign-in also loaded the account
  // and did not stop at the token.
  EXPECT_EQ(h.backend.cache.user->id, 7);
}

TEST_F(AuthInteractorTest, TheAuthorizationCodeSignInSendsTheCodeAndTheRedirectUri) {
  // The blanks, the slash and the plus sign would reveal any trimming or URL encoding done before
  // the fields reach the repository.
  h.run(auth->authWithAuthenticationCode(" code/with+chars "));
  EXPECT_EQ(h.authRepository->lastFields, (Fields{{"code", " code/with+chars "},
                                                  {"grant_type", "authorization_code"},
                                                  {"redirect_uri", "qorsdk://oauth/callback"}}));
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
}

TEST_F(AuthInteractorTest, EmptyArgumentsFailUnmappedBeforeAnyRequest) {
  // An existing session is set up first, to show that refused arguments leave it alone. The setup
  // itself adds nothing to the log, which is why the log can be expected empty below.
  h.signIn();
  const auto tokensBefore = h.backend.tokens.token;
  const auto empty = ValidationParamsException::EmptyParamsException::instance();
  EXPECT_EQ(failureOf(h, auth->authWithUserId("", "secret")), empty);
  EXPECT_EQ(failureOf(h, auth->authWithUserId("user", "")), empty);
  EXPECT_EQ(failureOf(h, auth->authWithAuthenticationCode("")), empty);
  EXPECT_TRUE(h.backend.log.empty());
  // The argument checks lie outside the mapped part of the sign-in, so the caller gets the shared
  // instance without a wrapper.
  EXPECT_EQ(mapperCalls(), 0);
  EXPECT_EQ(h.backend.tokens.token, tokensBefore);
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
}

TEST_F(AuthInteractorTest, AnEmptyDeviceIdRefusesTheClientIdentitySignIn) {
  // No platform id is set and the generator answers with an empty text, so there is no usable id
  // to send. The refusal has to come before the token request, hence the count of zero below.
  h.deviceProvider->generatesEmpty = true;
  EXPECT_EQ(failureOf(h, auth->authWithClientId()),
            AuthException::SsoException::EmptySsoIdentifierException::instance());
  EXPECT_EQ(h.backend.count("authWithAccessToken"), 0);
}

// Which mapper a failure at each step goes through, and what the step leaves stored.
TEST_F(AuthInteractorTest, EachFailureGoesThroughTheMapperOfItsOperation) {
  // One row per step that can fail: the operation to run, the backend call that fails inside it,
  // the mapper expected to see the failure, and whether the new tokens were already stored by
  // then.
  struct Case {
    std::string name;
    std::function<asio::awaitable<void>(AuthInteractor&)> operation;
    std::string failingCall;
    std::string mapper;
    bool profileStage;  // the failure comes from the account load
  };
  // The lookup answers a state, so it is wrapped to fit the same void signature as the sign-ins.
  const auto ssoLookup = [](AuthInteractor& a) -> asio::awaitable<void> {
    co_await a.authWithSSOId("acme");
  };
  const auto clientId = [](AuthInteractor& a) { return a.authWithClientId(); };
  const auto userId = [](AuthInteractor& a) { return a.authWithUserId("user", "secret"); };
  const auto code = [](AuthInteractor& a) { return a.authWithAuthenticationCode("c0de"); };
  // Each sign-in fails once at its token request and once in the account load, and both stages
  // must use the same mapper: "userId" for the user id sign-in, "general" for the other two.
  const Case cases[] = {
      {"lookup", ssoLookup, "ssoAuth", "sso", false},
      {"registration", ssoLookup, "ssoRegistration", "ssoRegistration", false},
      {"client id token", clientId, "authWithAccessToken", "general", false},
      {"client id load", clientId, "loadFeatures", "general", true},
      {"user id token", userId, "authWithJwtToken", "userId", false},
      {"user id load", userId, "loadAppSettings", "userId", true},
      {"code token", code, "authWithAccessToken", "general", false},
      {"code load", code, "loadProfile", "general", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's harness on purpose: every case needs mapper counts and a log that start
    // from zero.
    DomainHarness h;
    h.backend.profiles["parent"] = makeProfile(7, 12);
    // The registration is reached only after a lookup that failed for want of a provider, so the
    // lookup is made to fail too and its mapper answers with that type for whatever it is given.
    if (c.failingCall == "ssoRegistration") {
      h.ssoExceptionMapper->special = [](std::exception_ptr) {
        return std::make_exception_ptr(
            AuthException::SsoException::SsoProviderNotFoundException(502, "none"));
      };
      h.backend.fail("ssoAuth", std::make_exception_ptr(std::runtime_error("no provider")));
    }
    // An earlier user's tokens and profile.
    h.storeParentTokens();
    // The token "earlier" and user id 3 differ from what a new sign-in would store, so the checks
    // below can tell an untouched session from a replaced one.
    h.backend.tokens.token = "earlier";
    h.backend.tokens.isAuthorized = true;
    h.backend.cache.user = makeProfile(3, 0).user;
    const auto failure = std::make_exception_ptr(std::runtime_error("failed"));
    h.backend.fail(c.failingCall, failure);

    auto auth = h.makeAuthInteractor();
    const auto caught = failureOf(h, c.operation(*auth));
    // The mapped exception must keep the original failure as its cause, compared as the same
    // exception object.
    EXPECT_EQ(unknownCause(caught), failure);
    const std::map<std::string, FakeFailureMapper*> mappers = {
        {"general", h.failureMapper.get()},
        {"sso", h.ssoExceptionMapper.get()},
        {"ssoRegistration", h.ssoRegistrationExceptionMapper.get()},
        {"userId", h.userIdExceptionMapper.get()}};
    for (const auto& [name, mapper] : mappers) {
      // A registration follows a lookup whose failure the lookup's mapper consumed.
      const bool used = name == c.mapper || (name == "sso" && c.mapper == "ssoRegistration");
      // Exactly one call, so a failure is not mapped twice on its way out. The registration case
      // expects 1 for "sso", 1 for "ssoRegistration" and 0 for the other two.
      EXPECT_EQ(mapper->calls, used ? 1 : 0) << name;
    }
    // When the account load fails, the new user's tokens have already replaced the earlier ones,
    // so there is no former session to return to and everything has to go.
    if (c.profileStage) {
      // Signed out, nothing of anyone left; the wipe ran before the mapper saw the failure.
      EXPECT_TRUE(h.backend.tokens.empty());
      EXPECT_FALSE(h.backend.tokens.isAuthorized);
      EXPECT_TRUE(h.backend.cache.empty());
      // The load's own wipe, then the sign-in's, and only then the mapper.
      EXPECT_EQ(h.backend.calls({"clearProfileData done", "map:" + c.mapper}),
                (std::vector<std::string>{"clearProfileData done", "clearProfileData done",
                                          "map:" + c.mapper}));
    } else {
      // A failed request stores and clears nothing.
      EXPECT_EQ(h.backend.tokens.token, "earlier");
      EXPECT_TRUE(h.backend.tokens.isAuthorized);
      EXPECT_EQ(h.backend.cache.user->id, 3);
      EXPECT_EQ(h.backend.count("clearProfileData"), 0);
    }
  }
}

TEST_F(AuthInteractorTest, ASignInWhoseSubscriberSwitchFailsLeavesNoProfileBehind) {
  // The third argument makes the account universal, so its load goes on to switch to a subsidiary.
  h.backend.profiles["parent"] = makeProfile(7, 0, true);
  h.backend.subsidiaries = {{5, "five", "", false}};
  h.backend.profiles["child-5"] = makeProfile(105, 0);
  // The "child." prefix limits the failure to the subsidiary's load; the parent's own profile
  // loads normally first and must still be wiped.
  h.backend.fail("child.loadProfileFeatures", std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_TRUE(is<SdkException::UnknownException>(failureOf(h, auth->authWithUserId("u", "p"))));
  EXPECT_TRUE(h.backend.tokens.empty());
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_TRUE(h.backend.cache.empty());
  EXPECT_TRUE(h.backend.staging.empty());
}

TEST_F(AuthInteractorTest, ABearerSignInOfAUniversalAccountCannotSwitchAndEndsSignedOut) {
  // A bearer record has no parent tokens, so the child-subscriber token is refused.
  h.backend.profiles["parent"] = makeProfile(7, 0, true);
  h.backend.subsidiaries = {{5, "five", "", false}};
  // The child's profile is available, so the refused token is the only thing that can stop the
  // switch.
  h.backend.profiles["child-5"] = makeProfile(105, 0);
  const auto caught = failureOf(h, auth->authWithAuthenticationCode("c0de"));
  EXPECT_TRUE(is<CoreException::Network::Unauthorized>(unknownCause(caught)));
  // The switch was attempted once and refused, rather than skipped.
  EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 1);
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(AuthInteractorTest, ACancelledSignInEndsMappedAfterTheWipe) {
  // Holds the sign-in inside its account load, when tokens are already stored and there is
  // something to wipe.
  h.backend.hold("loadPermissions");
  Outcome signIn;
  auto job = h.launch(auth->authWithUserId("user", "secret"), signIn);
  h.queue.poll();
  // If the sign-in had already finished, the cancellation below would test nothing.
  ASSERT_FALSE(signIn.done);
  job.cancel();
  ASSERT_TRUE(h.runUntilDone({&signIn}));
  EXPECT_TRUE(domain_testing::isAborted(unknownCause(signIn.failure)));
  EXPECT_EQ(h.userIdExceptionMapper->calls, 1);
  // The "done" entries show that both wipes ran to their end although the job had been cancelled.
  EXPECT_EQ(h.backend.count("clearProfileData done"), 2);  // the load's wipe, then the sign-in's
  EXPECT_TRUE(h.backend.tokens.empty());
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(AuthInteractorTest, SignInsQueueBehindARunningAccountOperation) {
  h.signIn();
  // Keeps the refresh in the middle of its account load until the gate opens.
  auto& gate = h.backend.hold("loadFeatures");
  auto user = h.makeAuthorizedUserInteractor();
  Outcome refresh, signIn;
  auto refreshJob = h.launch(user->refreshUserProfile(), refresh);
  h.queue.poll();
  auto signInJob = h.launch(auth->authWithClientId(), signIn);
  h.queue.poll();
  // The sign-in has had its chance to run and has still sent nothing. It comes from another
  // interactor object, so the waiting is shared between objects and not private to one.
  EXPECT_EQ(h.backend.count("authWithAccessToken"), 0);
  gate.open();
  ASSERT_TRUE(h.runUntilDone({&refresh, &signIn}));
  // The first completion belongs to the refresh; only after it may the sign-in request its token,
  // and the last completion is the sign-in's own.
  EXPECT_EQ(h.backend.calls({"setAuthorizedAndComplete", "authWithAccessToken"}),
            (std::vector<std::string>{"setAuthorizedAndComplete", "authWithAccessToken",
                                      "setAuthorizedAndComplete"}));
}

}  // namespace
}  // namespace qor
