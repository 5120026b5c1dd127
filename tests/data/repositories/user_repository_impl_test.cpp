/*
 * Drives a UserRepositoryImpl over the fixture's HTTP engine, cache and settings, and checks what
 * loads store, what reads make of it, and what a hold or a wipe does to both. A load sends one
 * request, the test answers it by hand, and reads then map the stored rows to domain values;
 * several of them throw ResultSetFailure when the row is missing. The hold tests depend on an
 * order: take the hold, mark the account incomplete, overwrite the tables, end the hold. The wipe
 * tests share the refresh lock with the repository and inject faults to see how far a wipe gets
 * through tokens, then tables, then the remaining settings.
 */
#include "qor/data/repositories/user_repository_impl.h"

#include <exception>
#include <functional>

#include "data/repositories/repository_fixture.h"
#include "qor/data/repositories/token_repository_impl.h"
#include "qor/db/db_failures.h"
#include "qor/http/http_failures.h"

namespace qor::testing {
namespace {

// The roles (7, 3) and the dashboards (5, 2) are out of numeric order on purpose of the checks
// below: reads must return them in the order received, so sorting them anywhere on the way would
// fail a comparison.
constexpr char kProfile[] =
    R"({"UserProfile":{"UserId":42,"UserName":"jo","FullName":"Jo Doe","Email":"jo@x.test",)"
    R"("Roles":[7,3],"Dashboards":[{"SetupId":5,"Name":"Main"},{"SetupId":2,"Name":"Ops"}],)"
    R"("IsRedirectToDashboard":true,"IsUniversalUser":true,)"
    R"("Limits":{"ProposalLimit":{"Amount":12.5,"CurrencyId":978}},"AccountPayableManager":true,)"
    R"("IsMLPUser":false,"EulaSigned":true,"SubscriberId":9,"DefaultHvUserSetupId":11}})";
const User kUser{42,   "jo",  "Jo Doe", "jo@x.test", {{5, "Main"}, {2, "Ops"}},
                 true, 12.5f, 978,      9,           11};
// Id 2 comes before id 1, so a list in id order proves that the read sorts. Subscriber 2 has no
// description, which must read as an empty string.
constexpr char kSubsidiaries[] =
    R"([{"Id":2,"ShortName":"B"},{"Id":1,"ShortName":"A","Description":"first"}])";

// Uses real mappers, so an expectation here covers the whole way from the JSON answer through the
// cache to the domain value.
class UserRepositoryTest : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    // Takes the fixture's own refreshLock_ and the held_ below, not fresh ones: tests lock the
    // first to make a wipe wait, and hand the second to a token repository that must see the same
    // hold.
    repository_ = std::make_unique<UserRepositoryImpl>(
        authSettings_, userLocal(), userRemote_, std::make_shared<UserPermissionsMapper>(),
        std::make_shared<FeaturesMapper>(), std::make_shared<AppSettingsMapper>(),
        std::make_shared<UserMapper>(), std::make_shared<UserSettingsMapper>(),
        std::make_shared<SubscriberMapper>(), std::make_shared<AccountMapper>(), refreshLock_,
        held_);
  }

  // Runs a load whose one request is answered with `body`.
  void load(asio::awaitable<void> work, std::string body) {
    // The work has to get as far as its request before answer() is called, since the answer goes
    // to a request already sent.
    auto probe = start(std::move(work));
    answer(200, std::move(body));
    // A fatal assertion leaves this helper but not the calling test, which runs on with nothing
    // loaded; later failures in the same test may just follow from this one.
    ASSERT_TRUE(probe->done);
    // Passes a failure of the load on to the caller, so tests can use load() for setup without
    // checking each result.
    probe->rethrow();
  }

  // Shared with the token repository, as the composition root shares it.
  std::shared_ptr<HeldAccount> held_ = std::make_shared<HeldAccount>();
  // Built in SetUp for each test, so no hold or cached state carries over from one test to the
  // next.
  std::unique_ptr<UserRepositoryImpl> repository_;
};

TEST_F(UserRepositoryTest, LoadProfileStoresTheUserAndItsAccount) {
  load(repository_->loadProfile(), kProfile);
  EXPECT_EQ(engine_->last().url, "https://a.test/api/users/current/profile");
  EXPECT_EQ(run(repository_->getUserId()), 42);
  // first() takes a single value and ends, which makes the stream usable as a one-shot read. The
  // account carries the user's id and the universal flag of the profile.
  EXPECT_EQ(run(repository_->subscribeAccount().first()), (Account{42, true}));
  EXPECT_EQ(run(repository_->subscribeUser().first()), kUser);
  // The settings and the roles come out of the same profile answer: 11 is its
  // DefaultHvUserSetupId, and no second request is made for them.
  EXPECT_EQ(run(repository_->getUserSettings()), (UserSettings{true, false, true, 11, true}));
  EXPECT_EQ(run(repository_->getUserRoles()), (std::vector<int32_t>{7, 3}));
}

TEST_F(UserRepositoryTest, LoadsStoreTheAnswerAndReadsMapIt) {
  // The two keys have opposite values to show which one counts: the domain's isEnableSiteAudit
  // follows SiteAudit, so true/false reads as on.
  load(repository_->loadPermissions(), R"({"SiteAudit":true,"EnableSiteAudit":false})");
  EXPECT_TRUE(run(repository_->getPermissions()).isEnableSiteAudit);
  // Now the values are swapped. SiteAudit is false, so the mapped permissions equal the default
  // ones although EnableSiteAudit is true; the cache still keeps that second flag. The load also
  // replaces the earlier row, or the first answer's true would still show.
  load(repository_->loadPermissions(), R"({"SiteAudit":false,"EnableSiteAudit":true})");
  EXPECT_EQ(run(repository_->getPermissions()), UserPermissions{});
  EXPECT_TRUE(cache().getPermissions().isEnableSiteAuditEnabled) << "stored as received";

  load(repository_->loadFeatures(), R"({"Features":["PushNotifications","InAppTutorial"]})");
  EXPECT_EQ(run(repository_->getFeatures()),
            (Features{.isNotificationEnabled = true, .isAppTutorialEnabled = true}));

  // The id passed in ends the request's path, and the stored row keeps the SetupId of the answer,
  // which the domain value drops.
  load(repository_->loadAppSettings(42), R"({"SetupId":42,"AssetFirstWorkOrderCreation":true})");
  EXPECT_EQ(engine_->last().url, "https://a.test/api/dashboardsettings/requestsetup/42");
  EXPECT_EQ(cache().getAppSettings(), (AppSettingsData{42, true}));
  EXPECT_EQ(run(repository_->getAppSettings()), (AppSettings{true}));

  // Without a stored value this read answers false, unlike the reads of the profile, permissions,
  // features and application settings, which throw on an empty cache.
  EXPECT_FALSE(run(repository_->isQuestionOptional()));
  load(repository_->loadProfileQuestionOptional(11), R"({"AnsweringCustomQuestionOptional":true})");
  EXPECT_EQ(engine_->last().url, "https://a.test/api/dashboardsettings/feedbacksetup/11");
  EXPECT_TRUE(run(repository_->isQuestionOptional()));
}

// A null among the feature keys costs the sign-in nothing: the load succeeds and every key the
// list names is on.
TEST_F(UserRepositoryTest, AFeatureListHoldingNullLoadsAndTurnsOnWhatItNames) {
  // The null comes last here and on both sides of the key in the second list, so neither a leading
  // nor a trailing null may cut the list short.
  load(repository_->loadFeatures(), R"({"Features":["Proposals",null]})");
  EXPECT_EQ(run(repository_->getFeatures()), (Features{.isProposalsEnabled = true}));
  // The second load also turns Proposals off again: the expected value has notifications alone, so
  // a load replaces the features and does not add to them.
  load(repository_->loadFeatures(), R"({"Features":[null,"PushNotifications",null]})");
  EXPECT_EQ(run(repository_->getFeatures()), (Features{.isNotificationEnabled = true}));
}

// A missing row is an error for these reads, not a default value and not a wait for a later load.
// The account stream fails in the same way on its first value, while the user stream stays silent
// until there is a user.
TEST_F(UserRepositoryTest, OneShotReadsOfAnEmptyCacheFailAtOnce) {
  EXPECT_THROW(run(repository_->getUserSettings()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->getUserRoles()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->getUserId()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->getPermissions()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->getFeatures()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->getAppSettings()), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->subscribeAccount().first()), db::ResultSetFailure);
}

TEST_F(UserRepositoryTest, ALoadWhoseRequestFailsStoresNothing) {
  auto probe = start(repository_->loadProfile());
  // An error status ends the load before anything is written, so both the user table and the
  // account table must still be empty.
  answer(503, "{}");
  EXPECT_THROW(probe->rethrow(), http::ServerResponseException);
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->subscribeAccount().first()), db::ResultSetFailure);
}

// The profile, its account and the emptied subsidiaries are stored in one step: an account that
// cannot be stored leaves all three as they were, never a new user beside the old account.
TEST_F(UserRepositoryTest, AProfileWhoseAccountCannotBeStoredLeavesTheCacheAsItWas) {
  load(repository_->loadSubsidiaries(), kSubsidiaries);
  // A universal profile is loaded second because it keeps the cached subsidiaries; a plain one
  // would empty them and leave nothing to compare.
  load(repository_->loadProfile(), kProfile);
  // Storing an account involves a delete, and that is where the fault strikes. The profile
  // answered next is a plain one with another id, so a save that got through in part would show as
  // user 43, a changed account or an empty subsidiary list.
  accounts_->failDelete = true;
  auto probe = start(repository_->loadProfile());
  answer(200, R"({"UserProfile":{"UserId":43,"UserName":"pat","IsUniversalUser":false}})");
  ASSERT_TRUE(probe->done);
  EXPECT_THROW(probe->rethrow(), InjectedDbFailure);
  // The fault goes off before the reads, so what they return is the state that the failed step
  // left.
  accounts_->failDelete = false;
  EXPECT_EQ(run(repository_->getUserId()), 42);
  EXPECT_EQ(run(repository_->subscribeAccount().first()), (Account{42, true}));
  Collector<std::vector<Subscriber>> lists(main_, repository_->subscribeSubsidiaries());
  ASSERT_TRUE(lists.waitFor(1));
  EXPECT_EQ(lists.values.back().size(), 2u);
}

TEST_F(UserRepositoryTest, UserStreamEmitsForEverySavedProfile) {
  Collector<User> users(main_, repository_->subscribeUser());
  // Lets the subscription run against the empty cache: with no user stored it neither emits nor
  // fails.
  main_.poll();
  EXPECT_TRUE(users.values.empty());
  load(repository_->loadProfile(), kProfile);
  ASSERT_TRUE(users.waitFor(1));
  // The same profile again, so the stream must emit on each save even when the value is equal.
  // Waiting for the first emission before this load keeps the two apart.
  load(repository_->loadProfile(), kProfile);
  ASSERT_TRUE(users.waitFor(2));
  EXPECT_EQ(users.values, (std::vector<User>{kUser, kUser}));
}

TEST_F(UserRepositoryTest, SubsidiariesAreMappedInIdOrderAndFollowTheCurrentSubscriber) {
  Collector<std::vector<Subscriber>> lists(main_, repository_->subscribeSubsidiaries());
  // An empty table is a valid list here, so the stream starts with an empty one, where the user
  // stream would emit nothing.
  ASSERT_TRUE(lists.waitFor(1));
  EXPECT_TRUE(lists.values[0].empty());

  load(repository_->loadSubsidiaries(), kSubsidiaries);
  ASSERT_TRUE(lists.waitFor(2));
  EXPECT_EQ(lists.values[1],
            (std::vector<Subscriber>{{1, "A", "first", false}, {2, "B", "", false}}));

  // No subsidiary is loaded again: changing the current subscriber alone makes the stream emit,
  // with the flag worked out anew for each entry. For 2, entry 1 stays false and entry 2 turns
  // true.
  run(repository_->setCurrentSubscriber(2));
  ASSERT_TRUE(lists.waitFor(3));
  EXPECT_EQ(lists.values[2],
            (std::vector<Subscriber>{{1, "A", "first", false}, {2, "B", "", true}}));

  // An id that matches no entry is accepted. It clears the flag from entry 2 and sets it on none.
  run(repository_->setCurrentSubscriber(99));
  ASSERT_TRUE(lists.waitFor(4));
  EXPECT_EQ(lists.values[3],
            (std::vector<Subscriber>{{1, "A", "first", false}, {2, "B", "", false}}));
}

// Subsidiaries cached for a universal account are not shown as those of a plain account
// whose profile is loaded next; a universal account's load keeps them.
TEST_F(UserRepositoryTest, LoadingAPlainProfileEmptiesTheCachedSubsidiaries) {
  Collector<std::vector<Subscriber>> lists(main_, repository_->subscribeSubsidiaries());
  load(repository_->loadSubsidiaries(), kSubsidiaries);
  // The universal profile arrives after the subsidiaries, so both entries must survive this load.
  load(repository_->loadProfile(), kProfile);
  ASSERT_TRUE(lists.waitFor(2));
  EXPECT_EQ(lists.values.back().size(), 2u);

  // IsUniversalUser is false here, so this load empties the list in the same step that stores the
  // account 43.
  load(repository_->loadProfile(),
       R"({"UserProfile":{"UserId":43,"UserName":"pat","IsUniversalUser":false}})");
  ASSERT_TRUE(lists.waitFor(3));
  EXPECT_TRUE(lists.values.back().empty());
  EXPECT_EQ(run(repository_->subscribeAccount().first()), (Account{43, false}));
}

// Covers the hold: while one is active, the host's reads answer from what was taken when it began,
// and the tables underneath may already belong to another account.
class HeldAccountTest : public UserRepositoryTest {
 protected:
  // A hold needs the signed-in flag, so this comes before it. The pair A and AR is what the held
  // token read-out must later show.
  void signIn() {
    authSettings_->updateAccessToken({"A", "jwt", "AR", AccessTokenType::JWT, "", "", ""});
    authSettings_->setIsAuthorized(true);
  }
  // What the host's reads answer, from one account or another.
  struct Answers {
    // One value per read, compared as a whole. The application settings are left out because the
    // first account has none and that read throws.
    int32_t userId;
    UserSettings settings;
    std::vector<int32_t> roles;
    UserPermissions permissions;
    Features features;
    Account account;
    bool questionOptional;
    friend bool operator==(const Answers&, const Answers&) = default;
  };
  // Performs the reads one after another, and a read that throws ends the whole call. Both
  // accounts therefore cache a row for each of these tables.
  Answers answers() {
    return {run(repository_->getUserId()),         run(repository_->getUserSettings()),
            run(repository_->getUserRoles()),      run(repository_->getPermissions()),
            run(repository_->getFeatures()),       run(repository_->subscribeAccount().first()),
            run(repository_->isQuestionOptional())};
  }
  // The universal user 42 with everything cached but application settings.
  void cacheFirstAccount() {
    // Application settings stay unloaded on purpose: the tests need one table without a row, to
    // see that a hold keeps it missing even after the second account fills it.
    load(repository_->loadProfile(), kProfile);
    load(repository_->loadPermissions(), R"({"SiteAudit":true})");
    load(repository_->loadFeatures(), R"({"Features":["Proposals"]})");
    load(repository_->loadProfileQuestionOptional(11),
         R"({"AnsweringCustomQuestionOptional":true})");
  }
  // What an operation writes on its way: another user, rights and settings.
  void cacheSecondAccount() {
    // Differs from the first account in each value that answers() compares, so a read that slips
    // through to the tables is noticed. The profile names no IsUniversalUser, which reads as
    // false.
    load(repository_->loadProfile(),
         R"({"UserProfile":{"UserId":43,"UserName":"pat","Roles":[9],"DefaultHvUserSetupId":3}})");
    load(repository_->loadPermissions(), R"({"MaskMoney":true})");
    load(repository_->loadFeatures(), R"({"Features":["PushNotifications"]})");
    load(repository_->loadAppSettings(3), R"({"SetupId":3,"AssetFirstWorkOrderCreation":true})");
    load(repository_->loadProfileQuestionOptional(3),
         R"({"AnsweringCustomQuestionOptional":false})");
  }
};

// An operation that replaces the account marks it and writes the tables step by step: the host's
// reads answer the account it started from, as it was (a table with no row fails as it did),
// until the hold ends; the operation itself reads back what it stores.
TEST_F(HeldAccountTest, TheReadsAnswerTheHeldAccountUntilTheHoldEnds) {
  signIn();
  cacheFirstAccount();
  // Taken before the hold, so the later comparison is with what the tables answered and not with
  // the hold's own copy.
  const Answers first = answers();
  auto hold = run(repository_->holdCurrentAccount());
  ASSERT_TRUE(hold.holds());

  // The mark is set before the first write, as a replacing operation does it. During the hold
  // accountState() still answers kComplete, since the host is looking at the held account.
  authSettings_->setAccountIncomplete(true);
  cacheSecondAccount();
  EXPECT_EQ(repository_->accountState(), UserRepository::AccountState::kComplete);
  EXPECT_EQ(answers(), first);
  // The second account's application settings are stored by now, yet the read throws, because the
  // held account had no such row.
  EXPECT_THROW(run(repository_->getAppSettings()), db::ResultSetFailure);
  // getStoredUserSettings() and findAccount() go past the hold to the tables, so the operation can
  // read setup id 3 and account 43 that it has just written.
  EXPECT_EQ(run(repository_->getStoredUserSettings()).defaultHvUserSetupId, 3);
  EXPECT_EQ(run(repository_->findAccount()), (Account{43, false}));
  // The refused attempt returns an empty AccountHold, and dropping that must not end the first
  // hold.
  EXPECT_FALSE(run(repository_->holdCurrentAccount()).holds()) << "one hold at a time";

  // Assigning an empty hold ends the active one. From here the reads use the tables again, and the
  // mark that was hidden shows as kIncomplete until it is cleared.
  hold = AccountHold();
  EXPECT_EQ(repository_->accountState(), UserRepository::AccountState::kIncomplete);
  authSettings_->setAccountIncomplete(false);
  EXPECT_EQ(run(repository_->getUserId()), 43);
  EXPECT_EQ(run(repository_->getPermissions()), (UserPermissions{.isMaskMoney = true}));
  EXPECT_TRUE(run(repository_->getAppSettings()).isAssetFirstWorkOrderCreation);
  EXPECT_FALSE(run(repository_->isQuestionOptional()));
}

// The token read-out goes with the held account while the stored tokens may be another's: once
// the account is marked, the read-out taken when the hold began. Unmarked, the stored tokens are
// the account's own (renewed, say, by the refresh step), never a spent pair; signed out, what an
// empty store reads as; once the hold ends, the stored ones again, marked or not.
TEST_F(HeldAccountTest, TheTokenReadOutAnswersTheHeldAccountWhileItIsMarked) {
  // Gets the same held_ as the user repository. With a HeldAccount of its own it would know
  // nothing of the hold and would answer the stored tokens throughout.
  TokenRepositoryImpl tokens(authSettings_, refreshRemote_, refreshLock_, nullptr, held_);
  signIn();
  cacheFirstAccount();
  auto hold = run(repository_->holdCurrentAccount());
  ASSERT_TRUE(hold.holds());
  // Stands for a renewal of the held account's own tokens. With no mark set, the read-out must
  // follow the store and give RR, not the AR copied when the hold began.
  authSettings_->updateAccessToken({"R", "jwt", "RR", AccessTokenType::JWT, "", "", ""});
  EXPECT_EQ(run(tokens.getToken()), (QorSdkToken{"RR", "jwt R"})) << "renewed, unmarked";
  authSettings_->setAccountIncomplete(true);
  authSettings_->updateAccessToken(
      {"N", "jwt", "NR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P", "PR", "jwt"});
  // The store now holds N and NR of the other account. The answer is the pair copied when the hold
  // began, AR with "jwt A".
  EXPECT_EQ(run(tokens.getToken()), (QorSdkToken{"AR", "jwt A"})) << "marked";
  authSettings_->setIsAuthorized(false);
  // The signed-out check comes before the hold: the type and the token are both empty and just the
  // space that joins them is left.
  EXPECT_EQ(run(tokens.getToken()), (QorSdkToken{"", " "})) << "signed out";
  authSettings_->setIsAuthorized(true);
  // The mark is still set, so this shows that the held pair needs both the mark and an active
  // hold. Without the hold the stored NR is answered.
  hold = AccountHold();
  EXPECT_EQ(run(tokens.getToken()), (QorSdkToken{"NR", "jwt N"})) << "ended, still marked";
}

// Only a whole account is held: a marked one stays refused while it is replaced.
TEST_F(HeldAccountTest, NothingIsHeldSignedOutOrFromAMarkedAccount) {
  // The tables are full in both checks, so each refusal comes from the flag or the mark and not
  // from a missing row.
  cacheFirstAccount();
  EXPECT_FALSE(run(repository_->holdCurrentAccount()).holds()) << "signed out";
  signIn();
  authSettings_->setAccountIncomplete(true);
  EXPECT_FALSE(run(repository_->holdCurrentAccount()).holds()) << "marked";
  EXPECT_EQ(repository_->accountState(), UserRepository::AccountState::kIncomplete);
}

class UserRepositoryWipeTest : public UserRepositoryTest {
 protected:
  // A signed-in universal user with everything cached, a child switch half done.
  void signedInWithEverything() {
    // Puts something in each place a wipe has to reach: secure store, settings, tables and staged
    // values. Calling it again restores what an earlier wipe removed, which the table-driven test
    // relies on.
    authSettings_->updateAccessToken(
        {"C", "jwt", "CR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P", "PR", "jwt"});
    authSettings_->setIsAuthorized(true);
    authSettings_->setCurrentSubscriberId("2");
    run(deviceLocal_->saveUniqueId("device-7"));
    load(repository_->loadProfile(), kProfile);
    load(repository_->loadPermissions(), R"({"SiteAudit":true})");
    load(repository_->loadFeatures(), R"({"Features":["Proposals"]})");
    load(repository_->loadAppSettings(11), R"({"SetupId":11})");
    load(repository_->loadSubsidiaries(), kSubsidiaries);
    load(repository_->loadProfileQuestionOptional(11),
         R"({"AnsweringCustomQuestionOptional":true})");
    settings_->putInt(UserLocalCache::kUserDashboardId, 5);
    // Writes the staged value for a child user, kept apart from the user's own; the wipe has to
    // drop both.
    cache().setChildUserQuestionOptional(true);
  }
};

TEST_F(UserRepositoryWipeTest, LogoutWipeRemovesTheAccountAndKeepsTheDevicesSetup) {
  signedInWithEverything();
  Collector<std::vector<Subscriber>> lists(main_, repository_->subscribeSubsidiaries());
  ASSERT_TRUE(lists.waitFor(1));
  ASSERT_EQ(lists.values[0].size(), 2u);

  run(repository_->clearProfileData());
  EXPECT_FALSE(repository_->isAuthorized());
  // Compares the whole content of the secure store, so any token field left behind fails the test,
  // and so does a lost device id.
  EXPECT_EQ(secure_->snapshot(), (std::map<std::string, std::string>{{"uniqueId", "device-7"}}));
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
  EXPECT_THROW(cache().getPermissions(), db::ResultSetFailure);
  EXPECT_THROW(cache().getFeatures(), db::ResultSetFailure);
  EXPECT_THROW(cache().getAppSettings(), db::ResultSetFailure);
  EXPECT_THROW(run(repository_->subscribeAccount().first()), db::ResultSetFailure);
  EXPECT_FALSE(run(repository_->isQuestionOptional()));
  EXPECT_FALSE(settings_->contains(UserLocalCache::kUserDashboardId));
  EXPECT_FALSE(staging_->questionOptional.has_value());
  // The subscription opened before the wipe stays alive and receives the emptied list, so a screen
  // that is already listening is updated too.
  ASSERT_TRUE(lists.waitFor(2));
  EXPECT_TRUE(lists.values.back().empty());

  // These three outlive a logout: the current subscriber id, the service address and the device id
  // belong to the device's setup, not to the session.
  EXPECT_EQ(authSettings_->currentSubscriberId(), "2");
  EXPECT_EQ(urlSettings_->hvAuthorizedUrl(), "https://a.test/api");
  EXPECT_EQ(run(deviceLocal_->getUniqueId()), "device-7");
}

// A refresh that outlived the operation which failed and wiped: it stores the renewed pair
// before the wipe, never after it, so signed out means no usable token left.
TEST_F(UserRepositoryWipeTest, TheWipeWaitsForARunningRefreshAndRemovesWhatItStored) {
  signedInWithEverything();
  std::optional<TokenRefreshLock::Guard> refreshing;
  // The coroutine reaches `refreshing` through the lambda object, which lives until the end of
  // this statement. It must therefore finish here, and it can because the lock is free; the
  // assertion below confirms it.
  start([&]() -> asio::awaitable<void> { refreshing = co_await refreshLock_->lock(); }());
  ASSERT_TRUE(refreshing);

  auto wipe = start(repository_->clearProfileData());
  EXPECT_FALSE(wipe->done) << "waits for the refresh";
  // The refresh stores its renewed pair while it still holds the lock. A wipe that did not wait
  // would have run by now and left this pair in the store.
  authSettings_->updateAccessToken(
      {"live", "jwt", "live-refresh", AccessTokenType::JWT, "", "", ""});
  // Destroying the guard frees the lock, and pump() then lets the waiting wipe take it, run and
  // remove the tokens just stored.
  refreshing.reset();
  pump();
  ASSERT_TRUE(wipe->done);
  wipe->rethrow();
  EXPECT_FALSE(repository_->isAuthorized());
  EXPECT_EQ(secure_->snapshot(), (std::map<std::string, std::string>{{"uniqueId", "device-7"}}));
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
  EXPECT_FALSE(refreshLock_->isLocked());
}

TEST_F(UserRepositoryWipeTest, AFailingTableStepEndsTheWipeWithTheWholeProfileLeft) {
  signedInWithEverything();
  // Fails the account delete inside the table step. The tokens are gone by then, the tables roll
  // back together, and the question-optional value and dashboard id, which come later, are not
  // touched.
  accounts_->failDelete = true;
  EXPECT_THROW(run(repository_->clearProfileData()), InjectedDbFailure);
  EXPECT_FALSE(repository_->isAuthorized()) << "the tokens go first";
  EXPECT_EQ(secure_->snapshot().count("accessToken"), 0u);
  EXPECT_EQ(cache().getUserId(), 42) << "the tables are cleared in one transaction";
  EXPECT_TRUE(cache().getPermissions().isSiteAuditEnabled);
  EXPECT_TRUE(run(repository_->isQuestionOptional())) << "later steps did not run";
  EXPECT_TRUE(settings_->contains(UserLocalCache::kUserDashboardId));
}

// Tells whether a stored failure is an E or derived from it. Each instance is a plain function, so
// it fits the expectedFailure pointer below. The pointer passed in must not be null, since
// rethrowing a null exception_ptr is undefined; the caller checks that first.
template <class E>
bool wipeFailedWith(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Which failure ends which wipe where. The host's logout goes on past anything but tokens that
// stay, and then reports the first failure; the wipe after a failed load removes nothing on
// settings it cannot read.
TEST_F(UserRepositoryWipeTest, TheLogoutGoesOnPastEveryFailureButTokensThatStay) {
  struct Case {
    const char* name;
    // A pointer to member, so that the same loop can run the logout's wipe and the wipe after a
    // failed load.
    asio::awaitable<void> (UserRepository::*wipe)();
    // Called with true after the setup and with false before the checks; the fault must cover the
    // wipe alone, because both setup and checks use the same stores.
    std::function<void(bool)> fault;
    bool (*expectedFailure)(const std::exception_ptr&);
    bool tokensGone, profileGone, settingsGone;  // settings: question-optional and dashboard id
  };
  const auto unreadableSettings = [this](bool on) { settings_->setUnreadable(on); };
  // The two rows with unreadable settings are the contrast: the logout still removes tokens and
  // profile, while the other wipe removes nothing. When the tokens cannot be removed, the logout
  // stops there; when the cache fails, it still clears the settings, which clearProfileData() does
  // not.
  const Case cases[] = {
      {"logout, settings that cannot be read", &UserRepository::clearProfileDataForLogout,
       unreadableSettings, wipeFailedWith<platform::SettingsUnreadableException>, true, true,
       false},
      {"logout, a secure store that cannot be written", &UserRepository::clearProfileDataForLogout,
       [this](bool on) { secure_->failNextWrites(on ? 1 : 0); },
       wipeFailedWith<platform::SecureStoreException>, false, false, false},
      {"logout, a cache that cannot be written", &UserRepository::clearProfileDataForLogout,
       [this](bool on) { accounts_->failDelete = on; }, wipeFailedWith<InjectedDbFailure>, true,
       false, true},
      {"wipe after a failed load, settings that cannot be read", &UserRepository::clearProfileData,
       unreadableSettings, wipeFailedWith<platform::SettingsUnreadableException>, false, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signedInWithEverything();
    c.fault(true);
    // Started as a probe so that the exception is kept for inspection. The wipe has no request to
    // wait for and the lock is free, so it must be done at once.
    auto wipe = start((repository_.get()->*c.wipe)());
    ASSERT_TRUE(wipe->done);
    // The left side guards the right: a wipe that did not fail has no exception to rethrow.
    EXPECT_TRUE(wipe->failure && c.expectedFailure(wipe->failure));
    c.fault(false);

    EXPECT_EQ(secure_->snapshot().count("accessToken") == 0, c.tokensGone);
    // The signed-in flag goes together with the tokens: no case may end signed in without them, or
    // signed out with them still stored.
    EXPECT_EQ(repository_->isAuthorized(), !c.tokensGone);
    if (c.profileGone) {
      EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
      EXPECT_THROW(cache().getPermissions(), db::ResultSetFailure);
    } else {
      // User and permissions are checked as a pair, because the tables are cleared together or not
      // at all.
      EXPECT_EQ(cache().getUserId(), 42) << "a profile wiped in part";
      EXPECT_TRUE(cache().getPermissions().isSiteAuditEnabled);
    }
    // The setup stored true, so false here means that the value was removed and the default
    // answers again.
    EXPECT_EQ(run(repository_->isQuestionOptional()), !c.settingsGone);
    EXPECT_EQ(settings_->contains(UserLocalCache::kUserDashboardId), !c.settingsGone);
  }
}

}  // namespace
}  // namespace qor::testing
