/*
 * Exercises sign-in, the swap back to the parent tokens, saving and restoring tokens, and
 * clearing, against real token stores and a scripted HTTP engine. A sign-in sends one request, and
 * once that is answered the mapper combines the answer with the stored record and the result
 * replaces it. Repository, mapper and remote source share authSettings_, so the tests prepare
 * state and read results there. The authorized flag is separate from the tokens: signing in leaves
 * it alone, and it reads as true only while tokens are stored too.
 */
#include "qor/data/repositories/auth_repository_impl.h"

#include <functional>

#include "data/repositories/repository_fixture.h"
#include "qor/http/http_failures.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor::testing {
namespace {

constexpr char kAnswer[] = R"({"access_token":"A","token_type":"Type","refresh_token":"R"})";
const AccessTokenLocal kStored{"T0", "jwt", "R0", AccessTokenType::JWT, "P0", "PR0", "ptype"};

class AuthRepositoryTest : public RepositoryTest {
 protected:
  // Runs a sign-in whose one request is answered with `body`.
  void signIn(asio::awaitable<void> work, std::string body = kAnswer) {
    // Starting comes first because it runs the work up to its request, and answer() responds to
    // the latest request the engine has received. A failure of the sign-in leaves through
    // rethrow(), so tests that expect one call start() and answer() themselves.
    auto probe = start(std::move(work));
    answer(200, std::move(body));
    ASSERT_TRUE(probe->done);
    probe->rethrow();
  }
  asio::awaitable<void> jwt(std::string user = "jo") {
    return repository_.authWithJwtToken(std::move(user), "pw", "Basic c");
  }
  asio::awaitable<void> child(std::string id) {
    return repository_.authWithChildSubscriberJwtToken(std::move(id), "ios/9");
  }

  // The base fixture's members are built before this one, so the stores are ready here. The mapper
  // must get the same authSettings_ as the repository, or child tokens would take their parent
  // from another store.
  AuthRepositoryImpl repository_{authRemote_, authSettings_,
                                 std::make_shared<UserTokenLocalMapper>(authSettings_)};
};

using SignIn = std::function<asio::awaitable<void>(AuthRepositoryImpl&)>;

TEST_F(AuthRepositoryTest, EachSignInStoresTheAnswerWithTheParentOfItsKind) {
  struct Case {
    const char* name;
    SignIn signIn;
    AccessTokenLocal expected;
    std::string subscriberId;
  };
  const Case cases[] = {
      {"bearer",
       [](auto& r) {
         return r.authWithAccessToken({{"grant_type", "password"}}, "ios/9", "Basic c");
       },
       {"A", "Type", "R", AccessTokenType::BEARER, "", "", ""},
       "7"},
      {"jwt",
       [](auto& r) { return r.authWithJwtToken("jo", "pw", "Basic c"); },
       {"A", "Type", "R", AccessTokenType::JWT, "A", "R", "Type"},
       "7"},
      {"child",
       [](auto& r) { return r.authWithChildSubscriberJwtToken("1234", "ios/9"); },
       {"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P0", "PR0", "ptype"},
       "1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass starts again from kStored. Without this the child case would find the record the
    // jwt case has just written and get the parent A, R, Type instead of P0, PR0, ptype.
    authSettings_->updateAccessToken(kStored);
    authSettings_->setCurrentSubscriberId("7");
    authSettings_->setIsAuthorized(false);
    signIn(c.signIn(repository_));
    EXPECT_EQ(authSettings_->accessToken(), c.expected);
    EXPECT_EQ(authSettings_->currentSubscriberId(), c.subscriberId);
    EXPECT_FALSE(repository_.isAuthorized()) << "only a loaded profile signs the user in";
  }
  // One request for each of the three sign-ins: none of them triggers a further call, such as a
  // token renewal.
  EXPECT_EQ(engine_->size(), 3u);
}

TEST_F(AuthRepositoryTest, ChildTokensKeepTheSignedInUserAsParentAndTheSwapRestoresIt) {
  signIn(jwt(), R"({"access_token":"U","token_type":"jwt","refresh_token":"UR"})");
  signIn(child("1"), R"({"access_token":"C1","token_type":"jwt","refresh_token":"C1R"})");
  // The second child copies the parent fields of the stored record, not its current tokens. With
  // C1 current and U as its parent, the result is C2 with parent U, so switching from child to
  // child never makes C1 a parent.
  signIn(child("2"), R"({"access_token":"C2","token_type":"jwt","refresh_token":"C2R"})");
  EXPECT_EQ(authSettings_->accessToken(),
            (AccessTokenLocal{"C2", "jwt", "C2R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "U", "UR",
                              "jwt"}));

  // The swap copies the parent set over the current one: C2, C2R become U, UR. The kind stays
  // JWT_CHILD_SUBSCRIBER and the subscriber id stays "2", so neither tells whose tokens are
  // current after a swap.
  run(repository_.replaceTokenForUniversalUser());
  EXPECT_EQ(authSettings_->accessToken(),
            (AccessTokenLocal{"U", "jwt", "UR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "U", "UR",
                              "jwt"}));
  EXPECT_EQ(authSettings_->currentSubscriberId(), "2");
}

// No parent tokens to go back to: the swap keeps the current ones rather than storing empty ones.
TEST_F(AuthRepositoryTest, AfterABearerSignInAChildHasNoParentAndTheSwapKeepsItsTokens) {
  // A bearer record has three empty parent fields, and the child sign-in carries them over as they
  // are.
  signIn(repository_.authWithAccessToken({}, "ios/9", "Basic c"));
  signIn(child("5"));
  const AccessTokenLocal orphan{"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER,
                                "",  "",     ""};
  EXPECT_EQ(authSettings_->accessToken(), orphan);

  run(repository_.replaceTokenForUniversalUser());
  EXPECT_EQ(authSettings_->accessToken(), orphan);
}

// What a failed switch puts back: the saved current set, kind and subscriber id; the parent set
// as stored now, since a renewal while the switch ran spent the saved one (and a current set
// that shared that refresh token takes the renewed one too).
TEST_F(AuthRepositoryTest, RestoredTokensAreTheSavedOnesWithAParentRenewedMeanwhile) {
  using K = AccessTokenType;
  struct Case {
    const char* name;
    AccessTokenLocal saved;
    AccessTokenLocal storedBeforeRestore;
    AccessTokenLocal expected;
  };
  const Case cases[] = {
      {"nothing renewed",
       {"C1", "jwt", "C1R", K::JWT_CHILD_SUBSCRIBER, "U", "UR", "jwt"},
       {"C2", "jwt", "C2R", K::JWT_CHILD_SUBSCRIBER, "U", "UR", "jwt"},
       {"C1", "jwt", "C1R", K::JWT_CHILD_SUBSCRIBER, "U", "UR", "jwt"}},
      {"parent renewed",
       {"C1", "jwt", "C1R", K::JWT_CHILD_SUBSCRIBER, "U", "UR", "jwt"},
       {"C2", "jwt", "C2R", K::JWT_CHILD_SUBSCRIBER, "U2", "UR2", "jwt"},
       {"C1", "jwt", "C1R", K::JWT_CHILD_SUBSCRIBER, "U2", "UR2", "jwt"}},
      {"parent renewed, shared by the saved current set",
       {"U", "jwt", "UR", K::JWT_CHILD_SUBSCRIBER, "U", "UR", "jwt"},
       {"C2", "jwt", "C2R", K::JWT_CHILD_SUBSCRIBER, "U2", "UR2", "jwt"},
       {"U2", "jwt", "UR2", K::JWT_CHILD_SUBSCRIBER, "U2", "UR2", "jwt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    authSettings_->updateAccessToken(c.saved);
    authSettings_->setCurrentSubscriberId("1");
    // The saved set is taken before the store is overwritten, as a switch would do. In the second
    // case the saved refresh token C1R differs from the saved parent's UR, so C1 comes back
    // unchanged beside U2. In the third both are UR, so the current set becomes U2, UR2 as well.
    const auto saved = repository_.saveTokens();
    authSettings_->updateAccessToken(c.storedBeforeRestore);
    authSettings_->setCurrentSubscriberId("2");
    repository_.restoreTokens(*saved);
    EXPECT_EQ(authSettings_->accessToken(), c.expected);
    EXPECT_EQ(authSettings_->currentSubscriberId(), "1");
  }
}

TEST_F(AuthRepositoryTest, ChildTokenTakesTheParentStoredWhenTheAnswerArrives) {
  authSettings_->updateAccessToken(kStored);
  // The request is now out and unanswered. The parent is read only after the answer arrives, so
  // the expected record holds P1, PR1 and not the P0, PR0 that were stored when the call began.
  auto probe = start(child("9"));
  // A refresh renews the parent while the request is out.
  authSettings_->updateAccessToken(
      {"T1", "jwt", "R1", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P1", "PR1", "jwt"});
  answer(200, kAnswer);
  probe->rethrow();
  EXPECT_EQ(authSettings_->accessToken(),
            (AccessTokenLocal{"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P1", "PR1",
                              "jwt"}));
}

TEST_F(AuthRepositoryTest, AFailedRequestLeavesTheTokenStoreAsItWas) {
  const std::pair<const char*, SignIn> cases[] = {
      {"bearer", [](auto& r) { return r.authWithAccessToken({}, "ios/9", "Basic c"); }},
      {"jwt", [](auto& r) { return r.authWithJwtToken("jo", "pw", "Basic c"); }},
      {"child", [](auto& r) { return r.authWithChildSubscriberJwtToken("8", "ios/9"); }},
  };
  authSettings_->updateAccessToken(kStored);
  authSettings_->setCurrentSubscriberId("7");
  authSettings_->setIsAuthorized(true);
  // One snapshot serves all three cases, since a failed sign-in must leave the state for the next
  // one untouched. The subscriber id is checked on its own because it is not kept in the secure
  // store.
  const auto before = secure_->snapshot();
  for (const auto& [name, signIn] : cases) {
    SCOPED_TRACE(name);
    auto probe = start(signIn(repository_));
    answer(500, "{}");
    EXPECT_THROW(probe->rethrow(), http::ServerResponseException);
    EXPECT_EQ(secure_->snapshot(), before);
    EXPECT_EQ(authSettings_->currentSubscriberId(), "7");
    EXPECT_TRUE(repository_.isAuthorized());
  }
}

TEST_F(AuthRepositoryTest, ChildTokenWithNothingStoredFailsAfterItsRequestAndWritesNothing) {
  auto probe = start(child("3"));
  // The request goes out before the stored record is looked at, so a missing parent shows up only
  // once the answer is processed. The failure comes before any write, which leaves both the tokens
  // and the subscriber id empty.
  EXPECT_EQ(engine_->size(), 1u);
  answer(200, kAnswer);
  EXPECT_THROW(probe->rethrow(), NotImplementedFailure);
  EXPECT_TRUE(secure_->snapshot().empty());
  EXPECT_EQ(authSettings_->currentSubscriberId(), "");
  EXPECT_THROW(run(repository_.replaceTokenForUniversalUser()), NotImplementedFailure);
}

TEST_F(AuthRepositoryTest, TheFlagIsFalseUntilWrittenAndClearKeepsTheSubscriberId) {
  EXPECT_FALSE(repository_.isAuthorized());
  repository_.setIsAuthorized(true);
  // A flag whose tokens are gone (a lost secure store) signs nobody in.
  EXPECT_FALSE(repository_.isAuthorized());
  // The flag was already written above, so storing tokens is enough to turn the result to true.
  authSettings_->updateAccessToken(kStored);
  EXPECT_TRUE(repository_.isAuthorized());

  signIn(child("1234"));
  ASSERT_EQ(authSettings_->currentSubscriberId(), "1234");

  repository_.setAccountIncomplete(true);
  EXPECT_TRUE(repository_.isAccountIncomplete());

  // Clearing removes the tokens and resets both flags, yet the subscriber id set by the child
  // sign-in survives. Code that runs after a clear can still read "1234".
  run(repository_.clear());
  EXPECT_FALSE(repository_.isAuthorized());
  EXPECT_FALSE(repository_.isAccountIncomplete());
  EXPECT_TRUE(secure_->snapshot().empty());
  EXPECT_EQ(authSettings_->currentSubscriberId(), "1234");
}

}  // namespace
}  // namespace qor::testing
