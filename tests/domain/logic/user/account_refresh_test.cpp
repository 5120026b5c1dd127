// RefreshAccountDataUseCase (back to the parent's tokens, then the same subsidiary again) and
// ClearUserDataUseCase.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/support/domain_harness.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::makeProfile;

// The use case runs directly, without the interactor's sign-in guard. What it must carry across
// the reload is the id of the current subsidiary, taken from the cached rows; with none marked it
// passes -1 and the load falls back to the first.
TEST(AccountRefresh, AUniversalAccountReloadsAsTheParentAndReturnsToItsCurrentSubsidiary) {
  struct Case {
    // The ids ascend in each case, so "first" means the same by list order and by id.
    std::vector<std::pair<int32_t, bool>> cached;  // id, isCurrent
    int32_t expectedSubsidiary;
  };
  const Case cases[] = {
      {{{5, false}, {42, true}, {60, false}}, 42},
      {{{5, false}, {42, false}}, 5},              // none current: -1, so the first
      {{{5, false}, {42, true}, {60, true}}, 42},  // two current: the first of them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedSubsidiary);
    DomainHarness h;
    h.backend.profiles["parent"] = makeProfile(7, 0, true);
    for (auto [id, current] : c.cached) {
      h.backend.subsidiaries.push_back({id, "", "", false});
      h.backend.cache.subsidiaries[id] = Subscriber{id, "", "", current};
      h.backend.profiles["child-" + std::to_string(id)] = makeProfile(100 + id, 0);
    }
    h.backend.cache.features = Features{};
    h.backend.cache.account = Account{7, true};
    h.storeParentTokens();
    // The token is that of the front row, child-5 in each case, while two cases expect 42. The
    // choice therefore has to come from the isCurrent flags and not from the token in use.
    h.backend.tokens.token = "child-" + std::to_string(c.cached.front().first);

    h.run(h.refreshAccountDataUseCase->invoke(NoParams{}));
    // The reload went out with the parent's tokens.
    EXPECT_EQ(h.backend.calls({"replaceTokenForUniversalUser", "loadProfile"}),
              (std::vector<std::string>{"replaceTokenForUniversalUser", "loadProfile"}));
    const auto id = std::to_string(c.expectedSubsidiary);
    EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken(" + id + ",ios/7.1)"), 1);
    EXPECT_EQ(h.backend.tokens.token, "child-" + id);
    EXPECT_TRUE(h.backend.cache.subsidiaries.at(c.expectedSubsidiary).isCurrent);
    // Storing the parent's tokens leaves this flag unset, so it is the finished reload that signs
    // the user in.
    EXPECT_TRUE(h.backend.tokens.isAuthorized);
  }
}

// With Account{7, false} cached the tokens are already the parent's, so there is nothing to
// restore before the reload and no child token to ask for after it.
TEST(AccountRefresh, ANonUniversalAccountKeepsItsTokensAndReadsNoSubsidiaries) {
  DomainHarness h;
  h.backend.profiles["parent"] = makeProfile(7, 0, false);
  h.backend.cache.features = Features{};
  h.backend.cache.account = Account{7, false};
  h.storeParentTokens();
  h.run(h.refreshAccountDataUseCase->invoke(NoParams{}));
  EXPECT_EQ(h.backend.count("replaceTokenForUniversalUser"), 0);
  EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
}

// Two different records decide here: the cached account (universal) brings the parent's tokens
// back, then the freshly loaded one (not universal) rules out the switch. The token goes from
// child-5 to parent and stays there.
TEST(AccountRefresh, AnAccountNoLongerUniversalStaysSignedInWithTheParentTokens) {
  DomainHarness h;
  h.backend.profiles["parent"] = makeProfile(7, 0, false);  // the reload finds it not universal
  h.backend.cache.features = Features{};
  h.backend.cache.account = Account{7, true};
  // A current row is cached on purpose: a reload that trusted it over the new account would ask
  // for child-5 again.
  h.backend.cache.subsidiaries[5] = Subscriber{5, "", "", true};
  h.storeParentTokens();
  h.backend.tokens.token = "child-5";
  h.run(h.refreshAccountDataUseCase->invoke(NoParams{}));
  EXPECT_EQ(h.backend.tokens.token, "parent");
  EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
}

// The use case has no sign-in guard: the flag is unset here and the wipe still runs to its end.
// The subscriber id outlasts that wipe.
TEST(ClearUserData, WipesWhetherOrNotAnyoneIsSignedIn) {
  DomainHarness h;
  h.backend.tokens.currentSubscriberId = "5";
  h.run(h.clearUserDataUseCase->invoke(NoParams{}));
  EXPECT_EQ(h.backend.count("clearProfileDataForLogout done"), 1);
  EXPECT_EQ(h.backend.tokens.currentSubscriberId, "5");
}

}  // namespace
}  // namespace qor
