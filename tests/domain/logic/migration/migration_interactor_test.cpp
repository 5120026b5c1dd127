// MigrationInteractor: the imported token record by kind, the argument checks in order, the
// requested subsidiary, and what a failed import leaves.

#include "qor/domain/logic/migration/migration_interactor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::makeProfile;
using domain_testing::Outcome;
using domain_testing::unknownCause;
using Type = MigrationTokenTypeParams;

// The default of -1 matches no subsidiary in these tests. A universal account still switches to
// one then, which the failed-load test below relies on.
ConfigurationMigrationParams params(Type type, int32_t subscriber = -1) {
  return {type, "imported", "Bearer", "imported-refresh", subscriber};
}

struct Migration : ::testing::Test {
  // The key equals the token that params() imports, so the account load after an import finds this
  // profile.
  Migration() { h.backend.profiles["imported"] = makeProfile(7, 0); }

  DomainHarness h;
  std::shared_ptr<MigrationInteractor> migration = h.makeMigrationInteractor();
};

TEST_F(Migration, TheImportedTokensAreStoredByKindThenTheAccountIsLoaded) {
  struct Case {
    Type type;
    std::string kind;
    std::string parentToken, parentTokenType, parentRefreshToken;
  };
  // A JWT is its own parent; an access token has none.
  const Case cases[] = {
      {Type::ACCESS_TOKEN, "bearer", "", "", ""},
      {Type::JWT_TOKEN, "jwt-child-subscriber", "imported", "Bearer", "imported-refresh"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both cases share the fixture's harness, so what the first one stored is removed; otherwise
    // it could hide a missing store in the second.
    h.backend.tokens = {};
    h.backend.cache = {};
    h.run(migration->migration(params(c.type)));
    const auto& t = h.backend.tokens;
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(std::tie(t.token, t.tokenType, t.refreshToken),
              std::tie("imported", "Bearer", "imported-refresh"));
    EXPECT_EQ(std::tie(t.parentToken, t.parentTokenType, t.parentRefreshToken),
              std::tie(c.parentToken, c.parentTokenType, c.parentRefreshToken));
    EXPECT_TRUE(t.isAuthorized);
    EXPECT_EQ(h.backend.cache.user->id, 7);
  }
}

TEST_F(Migration, TheFirstEmptyValueFailsUnchangedAndNothingIsStored) {
  const auto empty = ValidationParamsException::EmptyParamsException::instance();
  // Pointers to members let one loop blank each text field in turn. Three fields by two token
  // kinds make six imports, all refused with the shared instance and so without passing through a
  // mapper.
  for (auto blank :
       {&ConfigurationMigrationParams::token, &ConfigurationMigrationParams::refreshToken,
        &ConfigurationMigrationParams::tokenType}) {
    for (auto type : {Type::ACCESS_TOKEN, Type::JWT_TOKEN}) {
      auto p = params(type);
      p.*blank = "";
      EXPECT_EQ(failureOf(h, migration->migration(p)), empty);
    }
  }
  // Neither way of storing a token nor the start of the account load may appear in the log.
  EXPECT_EQ(h.backend.calls({"saveAccessToken", "saveParentJwtToken", "loadProfile"}).size(), 0u);
  EXPECT_TRUE(h.backend.tokens.empty());
}

TEST_F(Migration, AUniversalAccountActsForTheRequestedSubsidiary) {
  h.backend.profiles["imported"] = makeProfile(7, 0, true);
  // The second of the two is requested below, so an import that ignored the request and took the
  // first would end on 5 instead of 9.
  h.backend.subsidiaries = {{5, "", "", false}, {9, "", "", false}};
  for (int32_t id : {5, 9}) h.backend.profiles["child-" + std::to_string(id)] = makeProfile(id, 0);
  h.run(migration->migration(params(Type::JWT_TOKEN, 9)));
  EXPECT_TRUE(h.backend.cache.subsidiaries.at(9).isCurrent);
  // The child's token is now the active one, while the imported token stays beside it as the
  // parent.
  EXPECT_EQ(h.backend.tokens.token, "child-9");
  EXPECT_EQ(h.backend.tokens.parentToken, "imported");
}

TEST_F(Migration, AFailedAccountLoadLeavesNothingBehindAndIsMapped) {
  // Fails in the subscriber switch, after the profile stage has cached the parent.
  h.backend.profiles["imported"] = makeProfile(7, 0, true);
  h.backend.subsidiaries = {{5, "", "", false}};
  h.backend.profiles["child-5"] = makeProfile(5, 0);
  const auto failure = std::make_exception_ptr(std::runtime_error("child profile"));
  h.backend.fail("child.loadProfile", failure);
  // The mapper wraps the failure but must keep the original object as its cause.
  EXPECT_EQ(unknownCause(failureOf(h, migration->migration(params(Type::JWT_TOKEN)))), failure);
  EXPECT_EQ(h.failureMapper->calls, 1);
  EXPECT_TRUE(h.backend.tokens.empty());
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(Migration, ACancelledImportEndsMappedAfterTheWipe) {
  h.backend.hold("loadProfile");
  Outcome outcome;
  auto job = h.launch(migration->migration(params(Type::ACCESS_TOKEN)), outcome);
  // Brings the import up to the held profile load. Its tokens are stored by then, so the empty
  // record expected below proves a wipe.
  h.queue.poll();
  job.cancel();
  ASSERT_TRUE(h.runUntilDone({&outcome}));
  EXPECT_TRUE(domain_testing::isAborted(unknownCause(outcome.failure)));
  EXPECT_TRUE(h.backend.tokens.empty());
  // Two finished wipes, as for a cancelled sign-in: one by the account load and one by the import
  // around it.
  EXPECT_EQ(h.backend.count("clearProfileData done"), 2);
}

}  // namespace
}  // namespace qor
