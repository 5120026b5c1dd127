/*
 * Fills the fake service with a fixed set of users, builds the SDK against it and reads back what
 * the SDK stored, so that tests can judge a whole account at once. SetUp registers the users and
 * builds the SDK, and the sign-in helpers then go through the public API. The account checks take
 * one snapshot of tokens, settings and cache, and also ask the API itself, which catches stored
 * state and answers that disagree.
 */
#include "integration/sdk/sdk_fixture.h"

#include <ostream>
#include <stdexcept>

#include "qor/domain/logic/auth/auth_interactor.h"
#include "qor/tools/failure.h"

namespace qor::testing {

namespace {

fake::FakeUser plainUser() {
  fake::FakeUser user;
  user.id = kPlainUserId;
  user.userName = kPlainUserName;
  user.password = kPlainPassword;
  user.fullName = "Pat Plain";
  user.email = "pat@example.test";
  user.roles = std::vector<int>{29, 37};
  user.dashboards = std::vector<fake::FakeDashboard>{{5, "Main"}};
  user.isRedirectToDashboard = false;
  user.isUniversalUser = false;
  user.defaultHvUserSetupId = 5;
  user.permissions = {
      {"EditWorkOrder", true}, {"MaskMoney", false}, {"SiteAudit", true}, {"ProposalsRead", true}};
  user.features = std::vector<std::string>{"Proposals", "PushNotifications", "SitePlanning"};
  user.answeringCustomQuestionOptional = true;
  user.assetFirstWorkOrderCreation = true;
  return user;
}

fake::FakeUser universalUser() {
  fake::FakeUser user;
  user.id = kUniversalUserId;
  user.userName = kUniversalUserName;
  user.password = kUniversalPassword;
  user.fullName = "Uma Universal";
  user.isUniversalUser = true;
  user.defaultHvUserSetupId = 6;
  // Set to an empty list, so a read answered from the parent has neither child's feature, and its
  // setup 6 matches neither child's.
  user.features = std::vector<std::string>{};
  user.answeringCustomQuestionOptional = false;
  user.subsidiaries = {{kFirstSubsidiary, "North", "First", kFirstChildUserId},
                       {kSecondSubsidiary, "South", std::nullopt, kSecondChildUserId}};
  return user;
}

// Leaves the setup, features and flags to the caller, which makes the two children differ.
fake::FakeUser childUser(int id, int subsidiary) {
  fake::FakeUser user;
  user.id = id;
  user.userName = "child-" + std::to_string(id);
  user.subscriberId = subsidiary;
  return user;
}

}  // namespace

void PrintTo(const StoredState& s, std::ostream* os) {
  *os << "{tokens: " << (s.tokens ? s.tokens->toString() : "none")
      << ", authorized: " << s.isAuthorized << ", subscriber: \"" << s.currentSubscriberId
      << "\", user: " << (s.cachedUserId ? std::to_string(*s.cachedUserId) : "none")
      << ", subsidiaries:";
  // The current subsidiary gets a star: (10, false) and (20, true) print as " 10 20*".
  for (const auto& [id, current] : s.subsidiaries) *os << " " << id << (current ? "*" : "");
  *os << "}";
}

// The null check comes first because rethrowing a null exception_ptr is undefined.
std::string describe(const std::exception_ptr& failure) {
  if (!failure) return "no failure";
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    return f.toString();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure of unknown type";
  }
}

void SdkTest::SetUp() {
  service_.addUser(plainUser());
  service_.addUser(universalUser());
  // The children differ in each value the concurrent reads compare: this one answers setup 11 with
  // inventory and no badges, the second setup 0 with badges and no inventory. A mix of the two
  // therefore matches neither.
  auto firstChild = childUser(kFirstChildUserId, kFirstSubsidiary);
  firstChild.defaultHvUserSetupId = 11;
  firstChild.isRedirectToDashboard = true;
  firstChild.dashboardSetupId = 44;
  firstChild.features = std::vector<std::string>{"InventoryManagement", "HV_Inventory"};
  firstChild.answeringCustomQuestionOptional = true;
  firstChild.assetFirstWorkOrderCreation = false;
  service_.addUser(firstChild);
  auto secondChild = childUser(kSecondChildUserId, kSecondSubsidiary);
  secondChild.features = std::vector<std::string>{"BadgeScanning"};
  service_.addUser(secondChild);
  service_.addSsoProvider(kSsoProviderId, kSsoSignInUrl);
  service_.addSsoInvitation(kSsoInvitation, kPlainUserId);
  service_.setRedirectUri(std::string(AuthInteractor::kRedirectUri));
  service_.start();

  device_->authorizationToken = service_.clientAuthorizationToken();
  // Built here and not in the constructor, so a derived fixture's options() override takes effect.
  // Until this line sdk_ is null.
  sdk_ = std::make_unique<SdkUnderTest>(device_, options());
  run(sdk_->tools()->setupUrls(serviceUrls()));
}

void SdkTest::signInPlain() { run(sdk_->auth()->authWithUserId(kPlainUserName, kPlainPassword)); }

void SdkTest::signInUniversal() {
  run(sdk_->auth()->authWithUserId(kUniversalUserName, kUniversalPassword));
}

// The token and cache readers throw when nothing is stored, which becomes an empty optional here.
// Reading the subsidiaries runs the main queue, so take the snapshot once the operation under test
// has ended.
StoredState SdkTest::storedState() {
  StoredState state;
  auto& settings = sdk_->authSettings();
  try {
    state.tokens = settings.accessToken();
  } catch (const std::exception&) {
    // No record type stored: no tokens.
  }
  state.isAuthorized = settings.isAuthorized();
  state.currentSubscriberId = settings.currentSubscriberId();
  try {
    state.cachedUserId = sdk_->userCache().getUserId();
  } catch (const std::exception&) {
    // No user cached.
  }
  for (const auto& s : run(sdk_->userCache().subscribeSubsidiaries().first())) {
    state.subsidiaries.emplace_back(s.id, s.isCurrent);
  }
  return state;
}

void SdkTest::expectSignedOutAndEmpty() {
  auto state = storedState();
  EXPECT_FALSE(state.tokens) << "tokens left behind";
  EXPECT_FALSE(state.isAuthorized);
  EXPECT_FALSE(state.cachedUserId) << "a profile left behind";
  EXPECT_TRUE(state.subsidiaries.empty()) << "subsidiaries left behind";
  // The cache reports missing rows by throwing, so a normal return, even of an empty list, would
  // mean that rows survived.
  EXPECT_THROW(sdk_->userCache().getFeatures(), std::exception);
  EXPECT_THROW(sdk_->userCache().getPermissions(), std::exception);
  EXPECT_FALSE(run(sdk_->unauthorizedUser()->isAuthorized()));
}

int childUserOf(int subsidiary) {
  if (subsidiary == kFirstSubsidiary) return kFirstChildUserId;
  if (subsidiary == kSecondSubsidiary) return kSecondChildUserId;
  return -1;
}

// The assertion on the tokens guards the dereference after it; it leaves this function only, and
// the calling test goes on.
void SdkTest::expectWholeAccountOf(int subsidiary) {
  auto state = storedState();
  SCOPED_TRACE(::testing::PrintToString(state));
  const int user = childUserOf(subsidiary);
  EXPECT_TRUE(state.isAuthorized);
  ASSERT_TRUE(state.tokens);
  // A token the service does not know yields an empty optional, which equals no user id, so it
  // fails here too.
  EXPECT_EQ(service_.userOfAccessToken(state.tokens->currentUserToken), user)
      << "one subsidiary's token beside another's profile";
  EXPECT_EQ(state.cachedUserId, user);
  EXPECT_EQ(state.currentSubscriberId, std::to_string(subsidiary));
  for (const auto& [id, current] : state.subsidiaries) {
    // For subsidiary 20, the entry 10 must be unmarked and 20 marked.
    EXPECT_EQ(current, id == subsidiary) << "subsidiary " << id;
  }
  // Goes through the API, where a refused read throws out of run and fails the test.
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), user);
}

ConfigurationBaseUrlsParams SdkTest::serviceUrls() const {
  // Passed by position: unauthorized, authorization, authorized, then JWT.
  return {service_.unauthorizedBaseUrl(), service_.authorizationBaseUrl(),
          service_.authorizedBaseUrl(), service_.jwtBaseUrl()};
}

void SdkTest::setUrls(const ConfigurationBaseUrlsParams& urls) {
  run(sdk_->tools()->setupUrls(urls));
}

}  // namespace qor::testing
