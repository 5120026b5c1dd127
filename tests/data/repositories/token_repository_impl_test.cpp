#include "qor/data/repositories/token_repository_impl.h"

#include <map>
#include <optional>
#include <string>

#include "data/repositories/repository_fixture.h"
#include "qor/domain/exceptions/core_exception.h"

namespace qor::testing {
namespace {

constexpr char kRenewedTokenBody[] =
    R"({"access_token":"A","token_type":"Type","refresh_token":"R"})";
constexpr char kJwtRefreshUrl[] = "https://j.test/auth/api/mobile/token";
const AccessTokenLocal kChild{"C", "jwt", "CR", AccessTokenType::JWT_CHILD_SUBSCRIBER,
                              "P", "PR",  "p"};

class TokenRepositoryTest : public RepositoryTest {
 protected:
  // Signed in, as far as the flag goes: a stored token completes it.
  void SetUp() override {
    RepositoryTest::SetUp();
    authSettings_->setIsAuthorized(true);
  }

  asio::awaitable<void> refresh() { return repository_.refreshToken("ios/9", "Basic c"); }

  std::shared_ptr<TokenRefreshLock> lock_ = refreshLock_;  // the refresh step's lock too
  TokenRepositoryImpl repository_{authSettings_, refreshRemote_, lock_};
};

TEST_F(TokenRepositoryTest, EachSaveReplacesTheWholeRecord) {
  struct Case {
    const char* name;
    std::function<asio::awaitable<void>(TokenRepositoryImpl&)> save;
    AccessTokenLocal expected;
  };
  const Case cases[] = {
      {"access",
       [](auto& r) { return r.saveAccessToken("t", "bearer", "r"); },
       {"t", "bearer", "r", AccessTokenType::BEARER, "", "", ""}},
      {"jwt",
       [](auto& r) { return r.saveJwtToken("t", "jwt", "r"); },
       {"t", "jwt", "r", AccessTokenType::JWT, "", "", ""}},
      // The parent comes as token, refresh token, type.
      {"parent",
       [](auto& r) { return r.saveParentJwtToken("t", "jwt", "r", "pt", "pr", "ptype"); },
       {"t", "jwt", "r", AccessTokenType::JWT_CHILD_SUBSCRIBER, "pt", "pr", "ptype"}},
      {"shared",
       [](auto& r) { return r.saveParentJwtToken("t", "jwt", "r", "t", "r", "jwt"); },
       {"t", "jwt", "r", AccessTokenType::JWT_CHILD_SUBSCRIBER, "t", "r", "jwt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    authSettings_->updateAccessToken(kChild);
    run(c.save(repository_));
    EXPECT_EQ(authSettings_->accessToken(), c.expected);
  }
}

TEST_F(TokenRepositoryTest, GetTokenAnswersTheRefreshTokenAndTheAuthorization) {
  run(repository_.saveAccessToken("access", "bearer", "refresh"));
  authSettings_->setIsAuthorized(true);
  EXPECT_EQ(run(repository_.getToken()), (QorSdkToken{"refresh", "bearer access"}));
}

// Tokens without the flag are those of a sign-in that never finished (the process was killed
// while the profile loaded, or the load failed and its wipe is pending): nobody's to hand out
// or renew. The read-out is that of an empty store, as with nothing stored at all.
TEST_F(TokenRepositoryTest, SignedOutHandsOutAndRenewsNoToken) {
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "tokens of an unfinished sign-in" : "nothing stored");
    if (stored) run(repository_.saveJwtToken("live", "Bearer", "live-refresh"));
    authSettings_->setIsAuthorized(false);
    EXPECT_EQ(run(repository_.getToken()), (QorSdkToken{"", " "}));
    EXPECT_THROW(run(refresh()), CoreException::Network::Unauthorized);
    EXPECT_EQ(engine_->size(), 0u);
    EXPECT_FALSE(lock_->isLocked());
    authSettings_->clear();
  }
}

// A logout that ran while the host's refresh waited for the lock leaves nothing to renew, also
// when it could not remove the tokens: signed out, the record it left (the one the refresh read
// before waiting) is nobody's, and a renewal would store fresh tokens for nobody.
TEST_F(TokenRepositoryTest, ALogoutWhileWaitingForTheLockSendsNothing) {
  for (bool tokensRemoved : {true, false}) {
    SCOPED_TRACE(tokensRemoved ? "tokens removed" : "token removal failed");
    authSettings_->setIsAuthorized(true);
    authSettings_->updateAccessToken(kChild);
    auto stepGuard = run(lock_->lock());
    auto waiting = start(refresh());
    if (tokensRemoved) {
      authSettings_->clear();
    } else {
      secure_->failNextWrites(1);
      EXPECT_THROW(authSettings_->clear(), platform::SecureStoreException);
    }
    ASSERT_FALSE(authSettings_->isAuthorized());
    stepGuard.release();
    pump();
    EXPECT_EQ(engine_->size(), 0u) << "a refresh sent for nobody";
    if (engine_->size() > 0) answer(401, "{}");  // so that the test ends, not the refresh hangs
    ASSERT_TRUE(waiting->done);
    EXPECT_THROW(waiting->rethrow(), CoreException::Network::Unauthorized);
    EXPECT_FALSE(lock_->isLocked());
    if (!tokensRemoved) EXPECT_EQ(authSettings_->accessToken(), kChild) << "nothing stored";
  }
}

// Another process renewed (and spent the refresh token sent here) while the request was out:
// the refusal leaves its fresh tokens in place and the host's refresh succeeds with them. A
// record whose refresh token went meanwhile, or no record at all, is no renewal: the refusal
// stands, and what is stored stays as it is.
TEST_F(TokenRepositoryTest, ARefusalCountsAsRenewedOnlyWithAnotherRefreshTokenStored) {
  struct Case {
    const char* name;
    std::optional<AccessTokenLocal> meanwhile;  // none: the record removed
    bool renewed;
  };
  const auto kind = AccessTokenType::JWT_CHILD_SUBSCRIBER;
  const Case cases[] = {
      {"renewed elsewhere", AccessTokenLocal{"N", "jwt", "NR", kind, "P", "PR", "p"}, true},
      {"refresh token emptied", AccessTokenLocal{"C", "jwt", "", kind, "P", "PR", "p"}, false},
      {"record removed", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    authSettings_->updateAccessToken(kChild);
    const size_t sent = engine_->size();
    auto refreshing = start(refresh());
    ASSERT_EQ(engine_->size(), sent + 1);
    if (c.meanwhile) {
      authSettings_->updateAccessToken(*c.meanwhile);
    } else {
      secure_->replaceFromOutside({});
    }
    answer(401, "{}");
    ASSERT_TRUE(refreshing->done);
    if (c.renewed) {
      refreshing->rethrow();
      EXPECT_EQ(run(repository_.getToken()), (QorSdkToken{"NR", "jwt N"}));
    } else {
      EXPECT_THROW(refreshing->rethrow(), CoreException::Network::Unauthorized);
    }
    if (c.meanwhile) EXPECT_EQ(authSettings_->accessToken(), *c.meanwhile);
    EXPECT_EQ(engine_->size(), sent + 1) << "one request";
    EXPECT_FALSE(lock_->isLocked());
  }
}

// The secure store emptied or lost under the flag (its items gone from under the record's other
// values): the signed-in answer ends, so the read-out is the signed-out one and never the
// refresh token left behind, and the refresh fails without a request.
TEST_F(TokenRepositoryTest, WithoutAnAccessTokenTheReadOutIsSignedOutsAndTheRefreshFails) {
  const std::map<std::string, std::string> cases[] = {
      {},
      {{"accessToken", ""},
       {"tokenType", "bearer"},
       {"refreshToken", "r"},
       {"localTokenType", "bearer"}},
      {{"tokenType", "bearer"}, {"refreshToken", "r"}, {"localTokenType", "jwt"}},
  };
  for (const auto& items : cases) {
    SCOPED_TRACE(::testing::PrintToString(items));
    secure_->replaceFromOutside(items);
    EXPECT_EQ(run(repository_.getToken()), (QorSdkToken{"", " "}));
    EXPECT_THROW(run(refresh()), CoreException::Network::Unauthorized);
    EXPECT_EQ(engine_->size(), 0u) << "no request without a token";
    EXPECT_FALSE(lock_->isLocked());
    EXPECT_EQ(secure_->snapshot(), items) << "nothing stored";
  }
}

// The token store may answer signed in from what it remembers after the access token went (a
// token an earlier installation left in the settings, which the secure store refused to take
// over and which is gone since): a refresh token and a type alone are no token to hand out.
TEST_F(TokenRepositoryTest, SignedInWithoutAnAccessTokenHandsOutNoToken) {
  auto remembering = std::make_shared<FakeAuthSettings>();
  remembering->authorized = true;
  remembering->record =
      AccessTokenLocal{"", "Bearer", "left-refresh", AccessTokenType::BEARER, "", "", ""};
  TokenRepositoryImpl repository(remembering, refreshRemote_, lock_);
  EXPECT_THROW(run(repository.getToken()), CoreException::Network::Unauthorized);
}

TEST_F(TokenRepositoryTest, RefreshRenewsByTheStoredKind) {
  struct Case {
    const char* name;
    AccessTokenLocal stored;
    std::string url;
    std::string body;
    AccessTokenLocal renewed;
  };
  const Case cases[] = {
      {"bearer",
       {"T", "bearer", "R0", AccessTokenType::BEARER, "", "", ""},
       "https://t.test/oauth/token",
       "grant_type=refresh_token&refresh_token=R0&user_type=Subscriber",
       {"A", "Type", "R", AccessTokenType::BEARER, "", "", ""}},
      // Kept as it is: a renewed JWT record has no parent any more.
      {"jwt",
       {"T", "jwt", "R0", AccessTokenType::JWT, "T", "R0", "jwt"},
       kJwtRefreshUrl,
       R"({"grant_type":"refresh_token","refresh_token":"R0"})",
       {"A", "Type", "R", AccessTokenType::JWT, "", "", ""}},
      {"child",
       kChild,
       kJwtRefreshUrl,
       R"({"grant_type":"refresh_token","refresh_token":"CR"})",
       {"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P", "PR", "p"}},
      // After the swap to the parent or a JWT import both slots hold one single-use token.
      {"child sharing its refresh token with the parent",
       {"S", "jwt", "SR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "S", "SR", "jwt"},
       kJwtRefreshUrl,
       R"({"grant_type":"refresh_token","refresh_token":"SR"})",
       {"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "A", "R", "Type"}},
      {"child whose parent has only the same access token",
       {"S", "jwt", "CR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "S", "PR", "jwt"},
       kJwtRefreshUrl,
       R"({"grant_type":"refresh_token","refresh_token":"CR"})",
       {"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "S", "PR", "jwt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    authSettings_->updateAccessToken(c.stored);
    auto probe = start(refresh());
    const auto& sent = engine_->last();
    EXPECT_EQ(sent.url, c.url);
    EXPECT_EQ(sent.body, c.body);
    if (c.stored.localTokenType == AccessTokenType::BEARER) {
      EXPECT_EQ(sent.header("Authorization"), "Basic c");
      EXPECT_EQ(sent.header("User-Agent"), "ios/9");
    }
    answer(200, kRenewedTokenBody);
    ASSERT_TRUE(probe->done);
    probe->rethrow();
    EXPECT_EQ(authSettings_->accessToken(), c.renewed);
    EXPECT_FALSE(lock_->isLocked());
  }
}

TEST_F(TokenRepositoryTest, ARejectedRefreshKeepsTheRecordAndFreesTheLock) {
  authSettings_->updateAccessToken(kChild);
  auto probe = start(refresh());
  // Any rejection of the host's refresh is final: the refresh step does not take it up.
  answer(500, "{}");
  EXPECT_THROW(probe->rethrow(), CoreException::Network::Unauthorized);
  EXPECT_EQ(engine_->size(), 1u);
  EXPECT_EQ(authSettings_->accessToken(), kChild);
  EXPECT_EQ(run(repository_.getToken()), (QorSdkToken{"CR", "jwt C"}));
  EXPECT_FALSE(lock_->isLocked());
}

TEST_F(TokenRepositoryTest, OverlappingRefreshesSpendTheRefreshTokenOnce) {
  authSettings_->updateAccessToken(kChild);
  auto first = start(refresh());
  auto second = start(refresh());
  ASSERT_EQ(engine_->size(), 1u);
  EXPECT_FALSE(second->done) << "waits for the lock";

  answer(0, 200, kRenewedTokenBody);
  ASSERT_TRUE(first->done && second->done);
  first->rethrow();
  second->rethrow();
  EXPECT_EQ(engine_->size(), 1u) << "the second found the tokens renewed";
  EXPECT_EQ(authSettings_->accessToken().currentUserRefreshToken, "R");
  EXPECT_FALSE(lock_->isLocked());
}

TEST_F(TokenRepositoryTest, WaitsForTheRefreshStepAndSkipsOnlyWhenItRenewed) {
  authSettings_->updateAccessToken(kChild);
  auto stepGuard = run(lock_->lock());
  auto skipped = start(refresh());
  EXPECT_EQ(engine_->size(), 0u);
  // The step renews meanwhile.
  const AccessTokenLocal renewed{"N", "jwt", "NR", AccessTokenType::JWT_CHILD_SUBSCRIBER,
                                 "P", "PR",  "p"};
  authSettings_->updateAccessToken(renewed);
  stepGuard.release();
  pump();
  ASSERT_TRUE(skipped->done);
  skipped->rethrow();
  EXPECT_EQ(engine_->size(), 0u);
  EXPECT_EQ(authSettings_->accessToken(), renewed);

  // A step that gave up leaves the record as it was: this refresh goes ahead with it.
  stepGuard = run(lock_->lock());
  auto sent = start(refresh());
  stepGuard.release();
  pump();
  ASSERT_EQ(engine_->size(), 1u);
  EXPECT_EQ(engine_->last().body, R"({"grant_type":"refresh_token","refresh_token":"NR"})");
  answer(200, kRenewedTokenBody);
  sent->rethrow();
}

TEST_F(TokenRepositoryTest, CancellationFreesTheLockAndStoresNothing) {
  authSettings_->updateAccessToken(kChild);
  auto inFlight = start(refresh());
  ASSERT_TRUE(lock_->isLocked());
  inFlight->cancelNow();
  pump();
  ASSERT_TRUE(inFlight->done);
  EXPECT_TRUE(inFlight->failure);
  EXPECT_TRUE(engine_->wasCancelled(0));
  EXPECT_FALSE(lock_->isLocked());
  EXPECT_EQ(authSettings_->accessToken(), kChild);

  auto holder = start(refresh());
  auto waiter = start(refresh());
  waiter->cancelNow();
  pump();
  ASSERT_TRUE(waiter->done);
  try {
    waiter->rethrow();
    FAIL() << "expected the cancellation";
  } catch (const boost::system::system_error& e) {
    EXPECT_EQ(e.code(), asio::error::operation_aborted);
  }
  EXPECT_TRUE(lock_->isLocked()) << "the holder keeps it";
  answer(200, kRenewedTokenBody);
  holder->rethrow();
  EXPECT_FALSE(lock_->isLocked());
}

}  // namespace
}  // namespace qor::testing
