// Every interactor's failures end to end: a service error document, a server error, a refused
// connection and a time-out, each at the step of the operation where it hurts, end in the
// mapped SdkException with the stored state each operation promises.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "integration/sdk/sdk_fixture.h"
#include "integration/sdk/unreachable_ports.h"
#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/http/http_failures.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;

enum class FailureKind { kErrorDocument, kServerError, kRefused, kTimeout };

// Which base URL serves the failing step (the refused and silent ports replace it).
enum class Base { kUnauthorized, kAuthorization, kAuthorized, kJwt };

// The mapper the failing operation answers through.
enum class Mapped { kGeneral, kUserId, kSsoLookup, kSsoRegistration, kHostRefresh };

enum class Before { kPlainSignedIn, kUniversalSignedIn };

// The stored state after the failure.
enum class Left {
  kUnchanged,          // tokens, flag, cached profile and subsidiaries as before
  kSignedOutAndEmpty,  // the logout wipe ran
  kSignedInAsParent,   // a universal refresh that failed in its switch: no wipe
};

constexpr char kRefusal[] = "Refused by the fake service.";

// What an operation needs to run: the SDK and the scenario.
struct Context {
  SdkUnderTest& sdk;
  fake::FakeService& service;
  TestDeviceProvider& device;
};

struct Stage {
  const char* name;
  Before before;
  asio::awaitable<void> (*operation)(Context);
  Endpoint endpoint;
  Base base;
  Mapped mapped;
  Left left;
};

asio::awaitable<void> signInUniversalById(Context c) {
  auto auth = c.sdk.auth();
  co_await auth->authWithUserId(kUniversalUserName, kUniversalPassword);
}
asio::awaitable<void> signInPlainById(Context c) {
  auto auth = c.sdk.auth();
  co_await auth->authWithUserId(kPlainUserName, kPlainPassword);
}
asio::awaitable<void> signInByClientId(Context c) {
  c.device.platformDeviceId = "vendor-id";
  c.service.addClientIdentity("vendor-id", kPlainUserId);
  auto auth = c.sdk.auth();
  co_await auth->authWithClientId();
}
asio::awaitable<void> signInByCode(Context c) {
  c.service.addAuthorizationCode("code-7", kPlainUserId);
  auto auth = c.sdk.auth();
  co_await auth->authWithAuthenticationCode("code-7");
}
asio::awaitable<void> lookUpProvider(Context c) {
  auto auth = c.sdk.auth();
  co_await auth->authWithSSOId(kSsoProviderId);
}
asio::awaitable<void> registerByInvitation(Context c) {
  auto auth = c.sdk.auth();
  co_await auth->authWithSSOId(kSsoInvitation);
}
asio::awaitable<void> migrateUniversalJwt(Context c) {
  auto jwt = c.service.issueTokens(kUniversalUserId, fake::TokenKind::kJwt);
  auto migration = c.sdk.migration();
  co_await migration->migration(
      {MigrationTokenTypeParams::JWT_TOKEN, jwt.accessToken, jwt.tokenType, jwt.refreshToken, -1});
}
asio::awaitable<void> refreshProfile(Context c) {
  auto user = c.sdk.authorizedUser();
  co_await user->refreshUserProfile();
}
asio::awaitable<void> switchToSecond(Context c) {
  auto user = c.sdk.authorizedUser();
  co_await user->setCurrentSubscriber(kSecondSubsidiary);
}
asio::awaitable<void> refreshTokens(Context c) {
  auto token = c.sdk.token();
  co_await token->refreshToken();
}

void PrintTo(const Stage& stage, std::ostream* os) { *os << stage.name; }

using B = Before;
using L = Left;
using M = Mapped;
const Stage kStages[] = {
    // A failed token request stores and clears nothing: the earlier user stays signed in.
    {"UserIdToken", B::kPlainSignedIn, signInUniversalById, Endpoint::kJwtToken,
     Base::kAuthorization, M::kUserId, L::kUnchanged},
    {"ClientIdToken", B::kPlainSignedIn, signInByClientId, Endpoint::kOauthToken,
     Base::kAuthorization, M::kGeneral, L::kUnchanged},
    // A failed load after new tokens were stored leaves nobody signed in and nothing cached,
    // also when it fails in the subscriber switch after the profile stage (the switch's token
    // request shares its base URL with the sign-in's, so the sign-in's switch failure is a test
    // of its own).
    {"UserIdProfile", B::kPlainSignedIn, signInPlainById, Endpoint::kUserProfile, Base::kAuthorized,
     M::kUserId, L::kSignedOutAndEmpty},
    {"CodeProfile", B::kPlainSignedIn, signInByCode, Endpoint::kFeatures, Base::kAuthorized,
     M::kGeneral, L::kSignedOutAndEmpty},
    {"MigrationSwitch", B::kPlainSignedIn, migrateUniversalJwt, Endpoint::kChildSubscriberToken,
     Base::kAuthorization, M::kGeneral, L::kSignedOutAndEmpty},
    // The SSO lookup and registration touch no account state.
    {"SsoLookup", B::kPlainSignedIn, lookUpProvider, Endpoint::kSsoLookup, Base::kUnauthorized,
     M::kSsoLookup, L::kUnchanged},
    {"SsoRegistration", B::kPlainSignedIn, registerByInvitation, Endpoint::kSsoClientRegistration,
     Base::kAuthorized, M::kSsoRegistration, L::kUnchanged},
    // A refresh failing in its waves signs the user out; failing in the switch, it does not.
    {"RefreshWave", B::kPlainSignedIn, refreshProfile, Endpoint::kFeatures, Base::kAuthorized,
     M::kGeneral, L::kSignedOutAndEmpty},
    {"RefreshSwitch", B::kUniversalSignedIn, refreshProfile, Endpoint::kChildSubscriberToken,
     Base::kAuthorization, M::kGeneral, L::kSignedInAsParent},
    // A switch whose token request fails changes nothing.
    {"SwitchToken", B::kUniversalSignedIn, switchToSecond, Endpoint::kChildSubscriberToken,
     Base::kAuthorization, M::kGeneral, L::kUnchanged},
    // The host's token refresh stores nothing when it fails.
    {"HostRefresh", B::kPlainSignedIn, refreshTokens, Endpoint::kJwtRefresh, Base::kJwt,
     M::kHostRefresh, L::kUnchanged},
};

std::string kindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::kErrorDocument:
      return "ErrorDocument";
    case FailureKind::kServerError:
      return "ServerError";
    case FailureKind::kRefused:
      return "Refused";
    case FailureKind::kTimeout:
      return "Timeout";
  }
  return "Unknown";
}

void PrintTo(FailureKind kind, std::ostream* os) { *os << kindName(kind); }

// The SdkException the host must get for `kind` through `mapped`.
void expectMappedFailure(Mapped mapped, FailureKind kind, const std::exception_ptr& failure) {
  SCOPED_TRACE(describe(failure));
  if (mapped == Mapped::kHostRefresh &&
      (kind == FailureKind::kErrorDocument || kind == FailureKind::kServerError)) {
    // A rejected host refresh is final, whatever the answer.
    EXPECT_TRUE(failureAs<SdkException::NetworkException::Unauthorized>(failure));
    return;
  }
  switch (kind) {
    case FailureKind::kErrorDocument:
      if (mapped == Mapped::kGeneral) {
        auto* response = failureAs<SdkException::NetworkException::ResponseException>(failure);
        ASSERT_TRUE(response);
        EXPECT_EQ(*response, SdkException::NetworkException::ResponseException(400, 503, kRefusal));
      } else {
        auto* refused = failureAs<AuthException::AuthNotSuccessfulException>(failure);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->internalCode(), 503);
        EXPECT_EQ(refused->message(), kRefusal);
      }
      return;
    case FailureKind::kServerError:
    case FailureKind::kRefused:
    case FailureKind::kTimeout: {
      // The HTTP client's own failures carry no service document: UnknownException holding it.
      auto* unknown = failureAs<SdkException::UnknownException>(failure);
      ASSERT_TRUE(unknown);
      const auto& cause = unknown->throwable();
      if (kind == FailureKind::kServerError) {
        EXPECT_TRUE(failureAs<http::ServerResponseException>(cause)) << describe(cause);
      } else if (kind == FailureKind::kRefused) {
        EXPECT_TRUE(failureAs<http::ConnectException>(cause)) << describe(cause);
      } else {
        EXPECT_TRUE(failureAs<http::HttpTimeoutException>(cause)) << describe(cause);
      }
      return;
    }
  }
}

class Failures : public SdkTest,
                 public ::testing::WithParamInterface<std::tuple<Stage, FailureKind>> {
 protected:
  // Short enough to keep the time-out cases quick, long enough for any loopback answer.
  SdkUnderTestOptions options() const override {
    using std::chrono::milliseconds;
    return {.timeouts = {milliseconds(2500), milliseconds(2500), milliseconds(2500)}};
  }

  // Makes every request of `stage`'s failing step fail the way `kind` says.
  void inject(const Stage& stage, FailureKind kind) {
    switch (kind) {
      case FailureKind::kErrorDocument:
        return service_.injectFault(stage.endpoint,
                                    Fault::errorDocument(400, "503", kRefusal, {{"503"}}));
      case FailureKind::kServerError:
        return service_.injectFault(stage.endpoint, Fault::serverError(500));
      case FailureKind::kRefused:
      case FailureKind::kTimeout:
        unreachable_ = std::make_unique<UnreachablePort>(kind == FailureKind::kRefused
                                                             ? UnreachablePort::Kind::kRefusing
                                                             : UnreachablePort::Kind::kSilent);
        auto urls = serviceUrls();
        auto& url = stage.base == Base::kUnauthorized    ? urls.hvUnAuthorizedUrl
                    : stage.base == Base::kAuthorization ? urls.hvAuthorizationUrl
                    : stage.base == Base::kAuthorized    ? urls.hvAuthorizedUrl
                                                         : urls.jwtAuthorizationUrl;
        // The same path on an unreachable port.
        url = unreachable_->baseUrl() + url.substr(service_.baseUrl().size());
        return setUrls(urls);
    }
  }

  std::unique_ptr<UnreachablePort> unreachable_;
};

TEST_P(Failures, EndInTheMappedFailureWithThePromisedState) {
  const auto& [stage, kind] = GetParam();
  if (stage.before == Before::kPlainSignedIn) {
    signInPlain();
  } else {
    signInUniversal();
  }
  const auto before = storedState();
  inject(stage, kind);

  auto failure = failureOf(stage.operation({*sdk_, service_, *device_}));

  expectMappedFailure(stage.mapped, kind, failure);
  if (kind == FailureKind::kErrorDocument || kind == FailureKind::kServerError) {
    EXPECT_GE(service_.requestCount(stage.endpoint), 1) << "the step was not reached";
  }
  switch (stage.left) {
    case Left::kUnchanged:
      EXPECT_EQ(storedState(), before);
      break;
    case Left::kSignedOutAndEmpty:
      expectSignedOutAndEmpty();
      break;
    case Left::kSignedInAsParent: {
      auto state = storedState();
      EXPECT_TRUE(state.isAuthorized);
      ASSERT_TRUE(state.tokens);
      EXPECT_EQ(state.tokens->currentUserToken, state.tokens->parentUserToken);
      EXPECT_EQ(state.cachedUserId, kUniversalUserId);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    StagesByKind, Failures,
    ::testing::Combine(::testing::ValuesIn(kStages),
                       ::testing::Values(FailureKind::kErrorDocument, FailureKind::kServerError,
                                         FailureKind::kRefused, FailureKind::kTimeout)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + kindName(std::get<1>(info.param));
    });

// Each sign-in kind reads a failed answer through its own mapper of the composition root. Every
// answer below is read differently by each of the four mappers (the general one, the SSO
// lookup's, the SSO registration's and the user-id sign-in's), so an operation handed another
// operation's mapper ends in another failure.
struct Routing {
  const char* name;
  asio::awaitable<void> (*operation)(Context);
  Endpoint endpoint;
  Fault answer;
  bool (*expected)(const std::exception_ptr&);
  const char* expectedName;
};

void PrintTo(const Routing& routing, std::ostream* os) { *os << routing.name; }

template <class E>
bool endsIn(const std::exception_ptr& failure) {
  return failureAs<E>(failure) != nullptr;
}

// Internal code 502 (data not found): a missing provider to the lookup's mapper, an expired
// access code to the registration's, an unsupported login (by its text) to the user-id
// sign-in's, a plain response failure to the general one.
Fault notFoundNamingUniversalUser() {
  return Fault::errorDocument(400, "502", "login of a universal_user is not supported");
}
// An unknown internal code: the lookup's mapper alone makes it a failed sign-in (the others
// read the text or hand it to the general mapper); its 502 would turn into a registration.
Fault unknownCodeNamingUniversalUser() {
  return Fault::errorDocument(400, "777", "login of a universal_user is not supported");
}

using Auth = AuthException;
const Routing kRoutings[] = {
    {"SsoLookup", lookUpProvider, Endpoint::kSsoLookup, unknownCodeNamingUniversalUser(),
     endsIn<Auth::AuthNotSuccessfulException>, "AuthNotSuccessfulException"},
    {"SsoRegistration", registerByInvitation, Endpoint::kSsoClientRegistration,
     notFoundNamingUniversalUser(),
     endsIn<Auth::SsoException::SsoAccessCodeNotFoundOrExpiredException>,
     "SsoAccessCodeNotFoundOrExpiredException"},
    {"UserId", signInPlainById, Endpoint::kJwtToken, notFoundNamingUniversalUser(),
     endsIn<Auth::UserIdException::NotSupportLoginException>, "NotSupportLoginException"},
    {"ClientId", signInByClientId, Endpoint::kOauthToken, notFoundNamingUniversalUser(),
     endsIn<SdkException::NetworkException::ResponseException>, "ResponseException"},
    {"AuthorizationCode", signInByCode, Endpoint::kOauthToken, notFoundNamingUniversalUser(),
     endsIn<SdkException::NetworkException::ResponseException>, "ResponseException"},
};

class MapperRouting : public SdkTest, public ::testing::WithParamInterface<Routing> {};

TEST_P(MapperRouting, EachSignInReadsItsFailureThroughItsOwnMapper) {
  const auto& routing = GetParam();
  service_.injectFault(routing.endpoint, routing.answer);

  auto failure = failureOf(routing.operation({*sdk_, service_, *device_}));

  EXPECT_EQ(service_.requestCount(routing.endpoint), 1) << "the step was not reached";
  EXPECT_TRUE(routing.expected(failure))
      << "expected " << routing.expectedName << ", got " << describe(failure);
}

INSTANTIATE_TEST_SUITE_P(SignInKinds, MapperRouting, ::testing::ValuesIn(kRoutings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::testing
