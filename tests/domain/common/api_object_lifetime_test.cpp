// The seven API objects: an operation keeps its object alive, so a host may start it and drop the
// object at once. Run under AddressSanitizer, a body that still reads the dropped object fails.

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "domain/support/domain_harness.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::makeProfile;
using domain_testing::Outcome;

// These overloads turn an operation's result into text, so that one table of strings can hold the
// expected values of operations with different result types.
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int32_t value) { return std::to_string(value); }
std::string text(const QorSdkToken& value) { return value.token + " / " + value.authorization; }
std::string text(const SsoAuthState& value) {
  // A state without an SSO URL reads as "registered".
  return value.ssoUrl() != nullptr ? value.ssoUrl()->url : "registered";
}

// Gives the failure message for the assertion output; a null pointer gives an empty string, so it
// can be called on success as well.
std::string describe(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure";
  }
  return "";
}

// Awaits `operation` and writes its value as text to `seen` ("done" for none).
template <class T>
asio::awaitable<void> record(asio::awaitable<T> operation, std::string* seen) {
  // A void result can't be passed to text(), so the branch must be chosen at compile time.
  if constexpr (std::is_void_v<T>) {
    co_await std::move(operation);
    *seen = "done";
  } else {
    *seen = text(co_await std::move(operation));
  }
}

// An operation made on `api`, whose last owner goes before the operation runs.
struct Started {
  // The work is a coroutine that has not begun: an asio awaitable runs no code until it is awaited
  // or spawned. The weak pointer watches the API object without keeping it alive.
  asio::awaitable<void> work;
  std::weak_ptr<const void> object;
};

// Takes the shared pointer by value so that the reset below drops the caller's ownership. From
// then on, only what the operation itself holds can keep the object alive, which the expectation
// checks before any of the body has run.
template <class Api, class Call>
Started startAndDrop(std::shared_ptr<Api> api, Call call, std::string* seen) {
  // The braces evaluate left to right, so the operation is made first and the weak pointer is
  // taken from `api` while it still owns the object.
  Started started{record(call(*api), seen), api};
  api.reset();
  EXPECT_FALSE(started.object.expired()) << "the operation holds its object";
  return started;
}

// One row of the table: `start` makes the API object, starts and drops it, and `expected` is the
// text that must be in `seen` when the operation ends.
struct Step {
  std::string name;
  std::function<Started(DomainHarness&, std::string*)> start;
  std::string expected;
};

// What the service knows of the parent account from now on.
void serveParent(DomainHarness& h, bool universal) {
  // Replaces the profile stored under "parent", so a later sign-in or refresh loads the new one.
  h.backend.profiles["parent"] = makeProfile(7, 12, universal);
}

// In order, against one backend: a parent 7 with subsidiaries 1 and 2, universal for the sign-in
// with user id and password, so that every operation can succeed.
TEST(ApiObjectLifetime, EveryOperationCompletesAfterItsObjectWasDroppedAndThenReleasesIt) {
  DomainHarness h;
  h.backend.subsidiaries = {{1, "one", "", false}, {2, "two", "", false}};
  // Child 1 becomes user 101 with setup 31 and no money mask, child 2 becomes user 102 with setup
  // 32 and the mask on. The differing values show which subsidiary a later step reads.
  for (int32_t id : {1, 2}) {
    auto child = makeProfile(100 + id, 30 + id);
    child.permissions.isMaskMoney = id == 2;
    h.backend.profiles["child-" + std::to_string(id)] = child;
  }
  // The key is the access token that the migration step hands over at the end.
  h.backend.profiles["imported"] = makeProfile(8, 0);

  // The order matters: each step makes a new API object, but the harness and its backend carry the
  // session on from one step to the next. Moving a step can change what the later ones return.
  const Step steps[] = {
      {"QorTools.setupUrls",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeToolsInteractor(),
             [](ToolsInteractor& api) {
               return api.setupUrls({"a", "b", "c", "d"});
             },
             seen);
       },
       "done"},
      {"QorAuth.authWithSSOId",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeAuthInteractor(), [](AuthInteractor& api) { return api.authWithSSOId("acme"); },
             seen);
       },
       "https://idp.example/login"},
      {"QorAuth.authWithClientId",
       [](DomainHarness& h, std::string* seen) {
         serveParent(h, false);  // a bearer token set can load no universal account
         return startAndDrop(
             h.makeAuthInteractor(), [](AuthInteractor& api) { return api.authWithClientId(); },
             seen);
       },
       "done"},
      {"QorAuth.authWithAuthenticationCode",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeAuthInteractor(),
             [](AuthInteractor& api) { return api.authWithAuthenticationCode("code"); }, seen);
       },
       "done"},
      {"QorAuth.authWithUserId",
       [](DomainHarness& h, std::string* seen) {
         // Makes the parent universal before signing in, which the choice of a subsidiary further
         // down builds on.
         serveParent(h, true);
         return startAndDrop(
             h.makeAuthInteractor(),
             [](AuthInteractor& api) { return api.authWithUserId("user", "secret"); }, seen);
       },
       "done"},
      {"QorUnauthorizedUser.isAuthorized",
       [](DomainHarness& h, std::string* seen) {
         // True because the sign-in just before left a session behind.
         return startAndDrop(
             h.makeUnauthorizedUserInteractor(),
             [](UnauthorizedUserInteractor& api) { return api.isAuthorized(); }, seen);
       },
       "true"},
      {"QorAuthorizedUser.setCurrentSubscriber",
       [](DomainHarness& h, std::string* seen) {
         // Selects child 2; the steps from here to getToken read that child's data.
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.setCurrentSubscriber(2); }, seen);
       },
       "done"},
      {"QorAuthorizedUser.getUserId",
       [](DomainHarness& h, std::string* seen) {
         // 102 is 100 + 2, the user id of the child just selected; the parent's would be 7.
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.getUserId(); }, seen);
       },
       "102"},
      {"QorAuthorizedUser.getDefaultUserSetupId",
       [](DomainHarness& h, std::string* seen) {
         // 32 is 30 + 2, again from child 2; the parent's setup id is 12.
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.getDefaultUserSetupId(); }, seen);
       },
       "32"},
      {"QorAuthorizedUser.isQuestionOptional",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.isQuestionOptional(); }, seen);
       },
       "false"},
      {"QorAuthorizedUser.refreshUserProfile",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.refreshUserProfile(); }, seen);
       },
       "done"},
      {"QorUserAccess.isFeatureEnabled",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeUserAccessInteractor(),
             [](UserAccessInteractor& api) {
               return api.isFeatureEnabled(FeatureParams::UNIVERSAL);
             },
             seen);
       },
       "true"},
      {"QorUserAccess.isPermissionGranted",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeUserAccessInteractor(),
             [](UserAccessInteractor& api) {
               // Child 2 alone has the mask on, so "true" also confirms the selection; child 1
               // would give "false".
               return api.isPermissionGranted(UserPermissionParams::MASK_MONEY);
             },
             seen);
       },
       "true"},
      {"QorUserAccess.isAppSettingsEnabled",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeUserAccessInteractor(),
             [](UserAccessInteractor& api) {
               return api.isAppSettingsEnabled(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION);
             },
             seen);
       },
       "false"},
      {"QorToken.getToken",
       [](DomainHarness& h, std::string* seen) {
         // The text is the refresh value, then the authorization header, both still belonging to
         // child 2.
         return startAndDrop(
             h.makeTokenInteractor(), [](TokenInteractor& api) { return api.getToken(); }, seen);
       },
       "child-2-refresh / Bearer child-2"},
      {"QorToken.refreshToken",
       [](DomainHarness& h, std::string* seen) {
         // The refresh yields the parent's tokens in place of child 2's, so the steps that need
         // the child must come before it.
         return startAndDrop(
             h.makeTokenInteractor(), [](TokenInteractor& api) { return api.refreshToken(); },
             seen);
       },
       "parent-refresh / Bearer parent"},
      {"QorAuthorizedUser.logout",
       [](DomainHarness& h, std::string* seen) {
         // Ends the session, so the migration below starts signed out.
         return startAndDrop(
             h.makeAuthorizedUserInteractor(),
             [](AuthorizedUserInteractor& api) { return api.logout(); }, seen);
       },
       "done"},
      {"QorMigration.migration",
       [](DomainHarness& h, std::string* seen) {
         return startAndDrop(
             h.makeMigrationInteractor(),
             [](MigrationInteractor& api) {
               // The access token "imported" matches the profile stored above, user 8, so the load
               // that follows the import can succeed.
               return api.migration(
                   {MigrationTokenTypeParams::ACCESS_TOKEN, "imported", "Bearer", "r", -1});
             },
             seen);
       },
       "done"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Declared before the operation starts, because record() writes through a pointer to it.
    std::string seen;
    Started started = step.start(h, &seen);
    Outcome outcome;
    auto job = h.launch(std::move(started.work), outcome);
    // Stops the whole test on a timeout: the later steps build on this one, and returning avoids
    // reading an outcome that never came.
    ASSERT_TRUE(h.runUntilDone({&outcome}));
    EXPECT_EQ(outcome.failure, nullptr) << describe(outcome.failure);
    EXPECT_EQ(seen, step.expected);
    // `job` is still in scope here, so the check also shows that a finished job's handle does not
    // keep the object alive.
    EXPECT_TRUE(started.object.expired()) << "the ended operation released its object";
  }
}

}  // namespace
}  // namespace qor
