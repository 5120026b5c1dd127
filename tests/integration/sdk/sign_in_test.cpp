// Sign-ins, the SSO lookup and token migration through QorAuth and QorMigration, end to end.
#include <gtest/gtest.h>

#include <string>

#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/common/private_user_codes.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::TokenKind;

// Drives real SDK calls against a fake service and judges each by three things: the state left in
// the store, the number of requests per endpoint, and the type of any failure. The parameterised
// suites pair an enum value or a case record with a fixture derived from SdkTest; the plain tests
// between them cover sequences that need more than one call. Identities, codes and faults go into
// service_, and ids into device_, before the SDK call that meets them. Calls expected to succeed
// go through run, calls expected to fail through failureOf, and storedState is then read for the
// outcome.
enum class SignInKind { kUserId, kClientId, kAuthorizationCode };

// Supplies the last part of each test's name, as in
// EveryKind/PlainSignIn.EndsSignedInWithTheProfileCached/UserId. GoogleTest accepts only letters,
// digits and underscores here and wants each name once per suite, so a new kind needs its own
// distinct name.
std::string signInKindName(const ::testing::TestParamInfo<SignInKind>& info) {
  switch (info.param) {
    case SignInKind::kUserId:
      return "UserId";
    case SignInKind::kClientId:
      return "ClientId";
    case SignInKind::kAuthorizationCode:
      return "AuthorizationCode";
  }
  return "Unknown";
}

class SignIn : public SdkTest, public ::testing::WithParamInterface<SignInKind> {
 protected:
  // Signs `userId` in the way the test's parameter names.
  asio::awaitable<void> signIn(int userId) {
    // Picks the credentials for the user-id kind only, where any other id falls back to the plain
    // user's. The other two kinds pass the id itself to the service.
    const bool universal = userId == kUniversalUserId;
    const auto code = "code-" + std::to_string(userId);
    auto auth = sdk_->auth();
    switch (GetParam()) {
      case SignInKind::kUserId:
        co_await auth->authWithUserId(universal ? kUniversalUserName : kPlainUserName,
                                      universal ? kUniversalPassword : kPlainPassword);
        break;
      case SignInKind::kClientId:
        // The device must report the same id the service knows, so both are set from one string
        // before the call. User 7 would get "vendor-id-7".
        device_->platformDeviceId = "vendor-id-" + std::to_string(userId);
        service_.addClientIdentity(device_->platformDeviceId, userId);
        co_await auth->authWithClientId();
        break;
      case SignInKind::kAuthorizationCode:
        // The service has to know the code before it is redeemed, and the code is built from the
        // user id, so two users never share one.
        service_.addAuthorizationCode(code, userId);
        co_await auth->authWithAuthenticationCode(code);
        break;
    }
  }
};

// TEST_P binds tests to a fixture class, so two empty subclasses give the plain and the universal
// expectations separate suites over the same signIn.
class PlainSignIn : public SignIn {};
class UniversalSignIn : public SignIn {};

TEST_P(PlainSignIn, EndsSignedInWithTheProfileCached) {
  run(signIn(kPlainUserId));

  auto state = storedState();
  // An ASSERT, because the lines below dereference the tokens and must not run without them.
  ASSERT_TRUE(state.tokens);
  if (GetParam() == SignInKind::kUserId) {
    // A user-id sign-in makes the user its own parent.
    EXPECT_EQ(state.tokens->localTokenType, AccessTokenType::JWT);
    EXPECT_EQ(state.tokens->parentUserToken, state.tokens->currentUserToken);
    EXPECT_EQ(state.tokens->parentUserRefreshToken, state.tokens->currentUserRefreshToken);
  } else {
    // A bearer record has an empty parent slot. That does no harm to a plain account, which never
    // asks for a child-subscriber token, as the zero count at the end confirms; for a universal
    // account it decides the outcome.
    EXPECT_EQ(state.tokens->localTokenType, AccessTokenType::BEARER);
    EXPECT_EQ(state.tokens->parentUserToken, "");
  }
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.cachedUserId, kPlainUserId);
  EXPECT_TRUE(state.subsidiaries.empty());

  auto user = sdk_->authorizedUser();
  EXPECT_EQ(run(user->getUserId()), kPlainUserId);
  EXPECT_EQ(run(user->getDefaultUserSetupId()), 5);
  EXPECT_TRUE(run(user->isQuestionOptional()));
  EXPECT_EQ(run(user->subscribeUser().first()).fullName, "Pat Plain");
  // Token, first wave, second wave without subsidiaries: nothing of a universal account.
  for (auto e : {Endpoint::kUserProfile, Endpoint::kUserPermissions, Endpoint::kFeatures,
                 Endpoint::kFeedbackSetup, Endpoint::kRequestSetup}) {
    // The exact count catches both a skipped load and a repeated one.
    EXPECT_EQ(service_.requestCount(e), 1) << fake::endpointName(e);
  }
  EXPECT_EQ(service_.requestCount(Endpoint::kSubsidiaries), 0);
  EXPECT_EQ(service_.requestCount(Endpoint::kChildSubscriberToken), 0);
}

TEST_P(UniversalSignIn, ActsForTheFirstSubsidiaryOrFailsWithABearerToken) {
  if (GetParam() != SignInKind::kUserId) {
    // Kept as the service defines it: a bearer sign-in records no parent token to ask for a
    // child-subscriber token with, so the switch at the end of the load fails, and the failed
    // sign-in leaves nothing behind.
    auto failure = failureOf(signIn(kUniversalUserId));
    EXPECT_TRUE(failureAs<SdkException::NetworkException::Unauthorized>(failure))
        << describe(failure);
    // One subsidiaries request shows that the load got past the profile before it failed, so there
    // was something to clean up.
    EXPECT_EQ(service_.requestCount(Endpoint::kSubsidiaries), 1);
    // Only a lower bound: the test needs the switch to have been attempted, and leaves open how
    // often it was tried.
    EXPECT_GE(service_.requestCount(Endpoint::kChildSubscriberToken), 1);
    expectSignedOutAndEmpty();
    return;
  }
  run(signIn(kUniversalUserId));

  auto state = storedState();
  ASSERT_TRUE(state.tokens);
  EXPECT_EQ(state.tokens->localTokenType, AccessTokenType::JWT_CHILD_SUBSCRIBER);
  // After the switch the two slots differ: the current one holds the subsidiary's token, the
  // parent one the token that can ask for further child tokens.
  EXPECT_NE(state.tokens->currentUserToken, state.tokens->parentUserToken);
  EXPECT_NE(state.tokens->parentUserToken, "");
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.currentSubscriberId, std::to_string(kFirstSubsidiary));
  // The subsidiary's profile replaced the universal user's.
  EXPECT_EQ(state.cachedUserId, kFirstChildUserId);
  // The flag marks the subsidiary being acted for and must agree with currentSubscriberId above.
  // The comparison also fixes the order of the list.
  EXPECT_EQ(state.subsidiaries, (std::vector<std::pair<int32_t, bool>>{
                                    {kFirstSubsidiary, true}, {kSecondSubsidiary, false}}));
  EXPECT_EQ(run(sdk_->authorizedUser()->getDefaultUserSetupId()), 11);
  EXPECT_EQ(sdk_->userCache().getDashboardId(), 44);
  EXPECT_EQ(service_.requestCount(Endpoint::kChildSubscriberToken), 1);
  EXPECT_EQ(service_.requestCount(Endpoint::kSubsidiaries), 1);
  // Two profile loads, one as the universal user and one under the child token, while the
  // subsidiaries and the child token are each requested once.
  EXPECT_EQ(service_.requestCount(Endpoint::kUserProfile), 2);
  EXPECT_EQ(service_.requestCount(Endpoint::kSetupGeneral), 1);
}

// Shared by both instantiations, so three kinds over two suites make six tests, and a kind added
// here runs in both.
const auto kEveryKind =
    ::testing::Values(SignInKind::kUserId, SignInKind::kClientId, SignInKind::kAuthorizationCode);
INSTANTIATE_TEST_SUITE_P(EveryKind, PlainSignIn, kEveryKind, signInKindName);
INSTANTIATE_TEST_SUITE_P(EveryKind, UniversalSignIn, kEveryKind, signInKindName);

// The switch of a universal account fails after its profile stage stored the universal user's
// profile and subsidiaries: the failed sign-in still leaves no profile behind, and the user
// signed in before is signed out, since the new tokens had replaced theirs.
TEST_F(SdkTest, SignInFailingInTheSubscriberSwitchLeavesNoProfileBehind) {
  signInPlain();
  service_.injectFault(Endpoint::kChildSubscriberToken,
                       fake::Fault::errorDocument(404, "502", "Subsidiary not found."));
  auto failure = failureOf(sdk_->auth()->authWithUserId(kUniversalUserName, kUniversalPassword));
  // The injected 404 surfaces as AuthNotSuccessfulException, whereas the switch without a parent
  // token in UniversalSignIn surfaces as Unauthorized.
  EXPECT_TRUE(failureAs<AuthException::AuthNotSuccessfulException>(failure)) << describe(failure);
  // The plain sign-in requests no subsidiaries, so this one request belongs to the universal
  // sign-in and proves it failed only after that stage.
  EXPECT_EQ(service_.requestCount(Endpoint::kSubsidiaries), 1);
  expectSignedOutAndEmpty();
}

// A sign-in without a logout before it: the plain user is not shown the universal user's
// subsidiaries.
TEST_F(SdkTest, SignInAfterAnotherAccountShowsNoSubsidiariesOfIt) {
  // The universal account goes first so that its two subsidiaries are in the store; an empty list
  // afterwards can then only come from the second sign-in replacing them.
  signInUniversal();
  signInPlain();
  EXPECT_TRUE(run(sdk_->authorizedUser()->subscribeSubsidiaries().first()).empty());
  EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
}

TEST_F(SdkTest, SsoLookupAnswersTheProvidersUrlAndStoresNothing) {
  auto state = run(sdk_->auth()->authWithSSOId(kSsoProviderId));
  ASSERT_TRUE(state.ssoUrl());
  EXPECT_EQ(state.ssoUrl()->url, kSsoSignInUrl);
  EXPECT_EQ(service_.requestCount(Endpoint::kSsoClientRegistration), 0);
  // Answering a provider's URL must not touch the device id, since nothing is registered.
  EXPECT_EQ(device_->uniqueIdReads, 0);
  expectSignedOutAndEmpty();
}

TEST_F(SdkTest, SsoLookupWithoutProviderRegistersTheDeviceWhichThenSignsIn) {
  auto state = run(sdk_->auth()->authWithSSOId(kSsoInvitation));
  EXPECT_TRUE(state.isClientRegistrationSuccessful());
  // Registration alone signs nobody in; that takes the authWithClientId call below.
  EXPECT_FALSE(run(sdk_->unauthorizedUser()->isAuthorized()));

  // No platform id: the device generated one, kept it and registered with it.
  const auto deviceId = run(sdk_->deviceStore().getUniqueId());
  // The lookup read the platform id once, and the getUniqueId call just above was answered from
  // the kept id, so the count stays at one.
  EXPECT_EQ(device_->uniqueIdReads, 1);
  // Must stay an ASSERT on the count: if no registration had been sent, the loop below would skip
  // every request and pass without checking a body.
  ASSERT_EQ(service_.requestCount(Endpoint::kSsoClientRegistration), 1);
  for (const auto& request : service_.requests()) {
    if (request.endpoint != Endpoint::kSsoClientRegistration) continue;
    // Matches the JSON as text, so it relies on there being no space after the colon. The closing
    // quote makes the whole value match, not just a prefix.
    EXPECT_NE(request.body.find("\"InvitationKey\":\"" + std::string(kSsoInvitation) + "\""),
              std::string::npos);
    EXPECT_NE(request.body.find("\"ClientIdentifier\":\"" + deviceId + "\""), std::string::npos);
    EXPECT_NE(request.body.find("\"ClientDescription\":\"integration device\""), std::string::npos);
  }

  // The registered identity signs in as the invited user, with the same id.
  run(sdk_->auth()->authWithClientId());
  EXPECT_EQ(device_->uniqueIdReads, 1);
  EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
  EXPECT_TRUE(run(sdk_->unauthorizedUser()->isAuthorized()));
}

// The service's own refusals reach the host as the specific failures of the SSO and user-id
// mappers, and a refused sign-in leaves the signed-in user as they were.
struct RefusalCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture. Everything they use arrives as
  // a reference to a fixture member, which outlives the coroutine's suspensions.
  asio::awaitable<void> (*attempt)(SdkUnderTest&, fake::FakeService&, TestDeviceProvider&);
  bool (*isExpected)(const std::exception_ptr&);
  // Makes GoogleTest print the case's name instead of the bytes of the struct.
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Turns an exception type into a function of the isExpected signature, so the table can name the
// expected failure as a template argument.
template <class E>
bool is(const std::exception_ptr& failure) {
  return failureAs<E>(failure) != nullptr;
}

const RefusalCase kRefusals[] = {
    {"UnknownInvitation",
     [](SdkUnderTest& sdk, fake::FakeService&, TestDeviceProvider&) -> asio::awaitable<void> {
       auto auth = sdk.auth();
       co_await auth->authWithSSOId("no-such-invitation");
     },
     is<AuthException::SsoException::SsoAccessCodeNotFoundOrExpiredException>},
    {"ClientIdentifierWithSlash",
     [](SdkUnderTest& sdk, fake::FakeService&,
        TestDeviceProvider& device) -> asio::awaitable<void> {
       // The invitation is the one that registers successfully elsewhere, so the slash in the id
       // is what gets refused.
       device.platformDeviceId = "vendor/1";
       auto auth = sdk.auth();
       co_await auth->authWithSSOId(kSsoInvitation);
     },
     is<AuthException::SsoException::InvalidClientIdentifierException>},
    {"ClientOfAnotherUser",
     [](SdkUnderTest& sdk, fake::FakeService& service,
        TestDeviceProvider& device) -> asio::awaitable<void> {
       device.platformDeviceId = "vendor-uma";
       // The id already belongs to the universal user, while the invitation is for the plain user;
       // that conflict is the refusal.
       service.addClientIdentity("vendor-uma", kUniversalUserId);
       auto auth = sdk.auth();
       co_await auth->authWithSSOId(kSsoInvitation);
     },
     is<AuthException::SsoException::ClientRegisteredException>},
    {"WrongPassword",
     [](SdkUnderTest& sdk, fake::FakeService&, TestDeviceProvider&) -> asio::awaitable<void> {
       auto auth = sdk.auth();
       co_await auth->authWithUserId(kUniversalUserName, "wrong");
     },
     is<AuthException::AuthNotSuccessfulException>},
    {"AccountLocked",
     [](SdkUnderTest& sdk, fake::FakeService& service,
        TestDeviceProvider&) -> asio::awaitable<void> {
       service.injectFault(Endpoint::kJwtToken, fake::Fault::accountLocked());
       auto auth = sdk.auth();
       co_await auth->authWithUserId(kUniversalUserName, kUniversalPassword);
     },
     is<AuthException::UserIdException::AccountLocked>},
    // A short password that the error document happens to hold stays a password: the answer is
    // still read as the service wrote it.
    {"AccountLockedWithAPasswordLikeItsCode",
     [](SdkUnderTest& sdk, fake::FakeService& service,
        TestDeviceProvider&) -> asio::awaitable<void> {
       service.injectFault(Endpoint::kJwtToken, fake::Fault::accountLocked());
       auto auth = sdk.auth();
       co_await auth->authWithUserId(kUniversalUserName, "40303");
     },
     is<AuthException::UserIdException::AccountLocked>},
    {"UnregisteredClient",
     [](SdkUnderTest& sdk, fake::FakeService&,
        TestDeviceProvider& device) -> asio::awaitable<void> {
       // No identity is added for this id. Unlike the cases above, the refusal arrives as the
       // general ResponseException, not as an AuthException.
       device.platformDeviceId = "never-registered";
       auto auth = sdk.auth();
       co_await auth->authWithClientId();
     },
     is<SdkException::NetworkException::ResponseException>},
};

class Refusal : public SdkTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ReachesTheHostAsItsSpecificFailure) {
  signInPlain();
  // Taken after the plain sign-in so that there is an account to lose. These attempts are refused
  // before new tokens replace the stored ones, so the whole state must compare equal, unlike a
  // sign-in that fails later in its load.
  const auto before = storedState();
  auto failure = failureOf(GetParam().attempt(*sdk_, service_, *device_));
  EXPECT_TRUE(GetParam().isExpected(failure)) << describe(failure);
  EXPECT_EQ(storedState(), before);
}

INSTANTIATE_TEST_SUITE_P(ByTheService, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct MigrationCase {
  const char* name;
  MigrationTokenTypeParams type;
  int userId;
  // kNoSubscriberId leaves the choice open, and a universal account then gets its first
  // subsidiary; a subsidiary's id selects that one.
  int32_t defaultSubscribeId;
  // Differs from userId for a universal account, whose cached profile ends up being the subsidiary
  // user's.
  int expectedUserId;
  std::string expectedSubscriber;
  friend void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }
};

class Migration : public SdkTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, ImportedTokensLoadTheAccount) {
  const auto& c = GetParam();
  const bool jwt = c.type == MigrationTokenTypeParams::JWT_TOKEN;
  // The service issues the tokens directly, without a sign-in, so the store is filled by the
  // migration alone. The kind issued has to match the type declared to migration.
  auto imported = service_.issueTokens(c.userId, jwt ? TokenKind::kJwt : TokenKind::kBearer);
  run(sdk_->migration()->migration({c.type, imported.accessToken, imported.tokenType,
                                    imported.refreshToken, c.defaultSubscribeId}));

  auto state = storedState();
  ASSERT_TRUE(state.tokens);
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.cachedUserId, c.expectedUserId);
  EXPECT_EQ(state.currentSubscriberId, c.expectedSubscriber);
  if (!jwt) {
    // Compares the whole record: the imported values unchanged, the bearer kind, and three empty
    // strings for the parent slot.
    EXPECT_EQ(*state.tokens,
              (AccessTokenLocal{imported.accessToken, imported.tokenType, imported.refreshToken,
                                AccessTokenType::BEARER, "", "", ""}));
    return;
  }
  // An imported JWT is its own parent; a universal account then acts for a subsidiary.
  EXPECT_EQ(state.tokens->localTokenType, AccessTokenType::JWT_CHILD_SUBSCRIBER);
  EXPECT_EQ(state.tokens->parentUserToken, imported.accessToken);
  EXPECT_EQ(state.tokens->parentUserRefreshToken, imported.refreshToken);
  EXPECT_EQ(state.tokens->parentUserTokenType, imported.tokenType);
  // Compares two truth values. For the plain user the imported token stays current, so both sides
  // are true; for the universal user a child token has replaced it, so both are false.
  EXPECT_EQ(state.tokens->currentUserToken == imported.accessToken, c.userId == kPlainUserId);
}

// Both universal cases import a JWT, because the switch to a subsidiary needs the parent token
// that a bearer record does not hold.
INSTANTIATE_TEST_SUITE_P(
    AccessTokenAndJwt, Migration,
    ::testing::Values(
        MigrationCase{"PlainAccessToken", MigrationTokenTypeParams::ACCESS_TOKEN, kPlainUserId,
                      PrivateUserCodes::kNoSubscriberId, kPlainUserId, ""},
        MigrationCase{"PlainJwt", MigrationTokenTypeParams::JWT_TOKEN, kPlainUserId,
                      PrivateUserCodes::kNoSubscriberId, kPlainUserId, ""},
        MigrationCase{"UniversalJwtFirstSubsidiary", MigrationTokenTypeParams::JWT_TOKEN,
                      kUniversalUserId, PrivateUserCodes::kNoSubscriberId, kFirstChildUserId,
                      std::to_string(kFirstSubsidiary)},
        MigrationCase{"UniversalJwtChosenSubsidiary", MigrationTokenTypeParams::JWT_TOKEN,
                      kUniversalUserId, kSecondSubsidiary, kSecondChildUserId,
                      std::to_string(kSecondSubsidiary)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::testing
