// The access checks: the whole feature rule table, the composite rules, permissions, application
// settings and roles, read from the fake cache.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using F = FeatureParams;

// Every flag of a record of Booleans (Features, UserPermissions) set to `value`.
template <class Record>
Record allFlags(bool value) {
  Record record{};
  // Unpacks the tuple of field descriptors and assigns through each one's pointer to member. A
  // flag missing from kFields would keep its initial value.
  std::apply([&](auto... field) { ((record.*(field.member) = value), ...); }, Record::kFields);
  return record;
}

// Caches every record with its flags off, so a test that turns one flag on sees the effect of that
// flag alone, and a test that resets one record sees what missing data does.
struct AccessChecks : ::testing::Test {
  AccessChecks() {
    auto& cache = h.backend.cache;
    cache.user = User{};
    cache.settings = UserSettings{};
    // The second member is the universal flag, the one that F::UNIVERSAL answers.
    cache.account = Account{1, false};
    cache.features = allFlags<Features>(false);
    cache.permissions = allFlags<UserPermissions>(false);
    cache.appSettings = AppSettings{false};
  }

  // Runs the check to its end on the harness. A failure of the check is thrown out of this call,
  // which the EXPECT_THROW lines rely on.
  bool feature(F entry) { return h.run(h.userFeaturesUseCase->invoke(entry)); }

  DomainHarness h;
};

// The entries answered by one feature flag, with that flag.
struct FlagRule {
  F feature;
  // A pointer to member, so one loop can switch the rule's flag in whichever record it builds.
  bool Features::*flag;
};
// The names of entry and flag do not always match: ALERTS follows isNotificationEnabled, for
// instance. A new entry answered by a single flag belongs in this table.
const FlagRule kFlagRules[] = {
    {F::PROPOSALS, &Features::isProposalsEnabled},
    {F::ALERTS, &Features::isNotificationEnabled},
    {F::DECISION_ENGINE, &Features::isDecisionEngineEnabled},
    {F::FEEDBACK, &Features::isFeedbackEnabled},
    {F::ASSET_TAGGING, &Features::isAssetTaggingEnabled},
    {F::CREATE_WO_BY_ASSET_TAG, &Features::isCreateWObyAssetTagEnabled},
    {F::PROPOSALS_APPROVE_REASON, &Features::isProposalApproveReasonEnabled},
    {F::VIDEO_CAPABILITY, &Features::isVideoCapabilityEnabled},
    {F::DECISION_TREE_DASH, &Features::isDecisionTreeDashEnabled},
    {F::PROPOSALS_ASSIGN_REASON, &Features::isProposalAssignReasonEnabled},
    {F::PROVIDER_FEEDBACK, &Features::isProviderFeedbackEnabled},
    {F::SHOW_REVIEWS_COUNTER, &Features::isShowReviewsCounterEnabled},
    {F::INVENTORY_MANAGEMENT, &Features::isInventoryManagementEnabled},
    {F::SHOW_ASSIGNED_TECHNICIANS, &Features::isShowAssignedTechniciansEnabled},
    {F::APP_TUTORIAL, &Features::isAppTutorialEnabled},
    {F::SITE_PLANNING_V2, &Features::isSitePlanningV2Enabled},
    {F::DO_NOT_DISPATCH, &Features::isDoNotDispatchEnabled},
    {F::FEEDBACK_CUSTOM_QUESTIONS, &Features::isFeedbackCustomQuestionsEnabled},
    {F::BADGE_SCANNING, &Features::isBadgeScanningEnabled},
    {F::WEATHER_TYPE, &Features::isShowWeatherTypeEnabled},
    {F::CHECK_LIST_ASSET_TASKS, &Features::isChecklistAssetTasksEnabled},
    {F::IGNORE_ASSET_TYPE_ID, &Features::isIgnoreAssetTypeIdEnabled},
    {F::ASSET_FIRST_MOBILE, &Features::isAssetFirstMobileEnabled},
};

// The entries answered by one flag of the user's settings.
struct SettingsRule {
  F feature;
  bool UserSettings::*flag;
};
const SettingsRule kSettingsRules[] = {
    {F::ACCOUNT_PAYABLE_MANAGER, &UserSettings::isAccountPayableManager},
    {F::MLP_INFO, &UserSettings::isMlpUser},
    {F::DASHBOARD, &UserSettings::isDashboard},
};

// The entries answered by one role alone.
struct RoleRule {
  F feature;
  int32_t roleId;
};
// These numbers are role ids, the same that roleId() gives for POWER_USER_LIGHT and EULA_LOGIN in
// the last test.
const RoleRule kRoleRules[] = {{F::POWER_USER_LIGHT, 29}, {F::EULA_SIGN_OFF, 37}};

// Entries with rules of their own, each tested below.
const F kCompositeEntries[] = {F::UNIVERSAL, F::SEND_AUDIT, F::BADGE, F::PROPOSALS_FUNCTIONALITY,
                               F::EULA_LOGIN};

TEST(UserFeatureRules, TheTablesOfThisFileCoverEveryEntryOnce) {
  // A multiset keeps duplicates, so an entry listed in two tables shows up as a count of 2 instead
  // of vanishing.
  std::multiset<F> covered;
  for (const auto& rule : kFlagRules) covered.insert(rule.feature);
  for (const auto& rule : kSettingsRules) covered.insert(rule.feature);
  for (const auto& rule : kRoleRules) covered.insert(rule.feature);
  for (auto entry : kCompositeEntries) covered.insert(entry);
  // Equal sizes together with a count of one for each entry rule out gaps and repeats. An entry
  // added to the enumeration fails here until one of the tables names it.
  EXPECT_EQ(covered.size(), EnumValues<F>::kAll.size());
  for (auto entry : EnumValues<F>::kAll) EXPECT_EQ(covered.count(entry), 1u) << enumName(entry);
}

TEST_F(AccessChecks, EachFlagEntryFollowsExactlyItsOwnFlag) {
  for (const auto& rule : kFlagRules) {
    SCOPED_TRACE(enumName(rule.feature));
    // With its own flag alone switched on the entry must be true; a rule that reads another flag,
    // or needs a second one, fails here.
    auto only = allFlags<Features>(false);
    only.*rule.flag = true;
    h.backend.cache.features = only;
    EXPECT_TRUE(feature(rule.feature));
    // The reverse: with every flag on except its own the entry must be false, which catches a rule
    // that would accept some other flag instead.
    auto allBut = allFlags<Features>(true);
    allBut.*rule.flag = false;
    h.backend.cache.features = allBut;
    EXPECT_FALSE(feature(rule.feature));
  }
}

TEST_F(AccessChecks, EachSettingsEntryFollowsItsSettingAfterReadingTheFeatures) {
  for (const auto& rule : kSettingsRules) {
    SCOPED_TRACE(enumName(rule.feature));
    UserSettings only{};
    only.*rule.flag = true;
    // The features stay all off through this loop, so a true answer can come only from the
    // settings.
    h.backend.cache.settings = only;
    EXPECT_TRUE(feature(rule.feature));
    // Filled by position. The fourth member is a number and not a flag, so allFlags is not used
    // here.
    UserSettings allBut{true, true, true, 5, true};
    allBut.*rule.flag = false;
    h.backend.cache.settings = allBut;
    EXPECT_FALSE(feature(rule.feature));
  }
  // The features are read first, even for entries that do not use them.
  h.backend.cache.features.reset();
  // The settings are still cached at this point, so only the missing features can cause the
  // failure.
  EXPECT_THROW(feature(F::DASHBOARD), SdkException::CacheException::NoDataException);
}

TEST_F(AccessChecks, RoleEntriesFollowTheirRoleAndIgnoreEveryFlag) {
  // With every flag on, a false answer below can come only from the roles, and no flag can stand
  // in for a missing role.
  h.backend.cache.features = allFlags<Features>(true);
  for (const auto& rule : kRoleRules) {
    SCOPED_TRACE(enumName(rule.feature));
    h.backend.cache.roles = {rule.roleId};
    EXPECT_TRUE(feature(rule.feature));
    h.backend.cache.roles = {9, 23, 29, 37};
    // Leaves all the roles but the rule's own: for id 29 the user keeps 9, 23 and 37, and none of
    // them may count in its place.
    h.backend.cache.roles.erase(
        std::find(h.backend.cache.roles.begin(), h.backend.cache.roles.end(), rule.roleId));
    EXPECT_FALSE(feature(rule.feature));
    h.backend.cache.roles.clear();
    EXPECT_FALSE(feature(rule.feature));
  }
}

TEST_F(AccessChecks, UniversalAnswersTheCachedAccountButNeedsCachedFeatures) {
  h.backend.cache.account = Account{1, true};
  EXPECT_TRUE(feature(F::UNIVERSAL));
  h.backend.cache.account = Account{1, false};
  // All flags on while the account is not universal: no feature flag may turn the answer to true.
  h.backend.cache.features = allFlags<Features>(true);
  EXPECT_FALSE(feature(F::UNIVERSAL));

  // Each of the two sources is removed while the other is present, so each failure has one
  // possible cause. A missing record must throw and not count as false.
  h.backend.cache.account.reset();
  EXPECT_THROW(feature(F::UNIVERSAL), SdkException::CacheException::NoDataException);
  h.backend.cache.account = Account{1, true};
  h.backend.cache.features.reset();
  EXPECT_THROW(feature(F::UNIVERSAL), SdkException::CacheException::NoDataException);
}

TEST_F(AccessChecks, SendAuditIsEitherOfTwoFlags) {
  struct Case {
    bool emailReport, sitePlanning, expected;
  };
  for (auto c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                 Case{true, true, true}}) {
    auto features = allFlags<Features>(false);
    features.isSiteAuditEmailReportEnabled = c.emailReport;
    features.isSitePlanningEnabled = c.sitePlanning;
    h.backend.cache.features = features;
    // The streamed flags name the failing row: "10" is the e-mail report alone.
    EXPECT_EQ(feature(F::SEND_AUDIT), c.expected) << c.emailReport << c.sitePlanning;
  }
}

TEST_F(AccessChecks, BadgeNeedsTheAdministrationFlagAndTheBadgeRole) {
  struct Case {
    bool administration;
    std::vector<int32_t> roles;
    bool expected;
  };
  // Only the first row has both the flag and role 23. The row with 9, 29 and 37 shows that holding
  // other roles is not enough.
  const Case cases[] = {{true, {23}, true},
                        {false, {23}, false},
                        {true, {}, false},
                        {true, {9, 29, 37}, false},
                        {false, {}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.administration << " roles " << c.roles.size());
    auto features = allFlags<Features>(false);
    features.isSiteAccessRulesAdministrationEnabled = c.administration;
    // Set to the opposite of the expected answer, so a rule that read this flag by mistake would
    // be wrong in every row.
    features.isBadgeScanningEnabled = !c.expected;  // badge scanning plays no part
    h.backend.cache.features = features;
    h.backend.cache.roles = c.roles;
    EXPECT_EQ(feature(F::BADGE), c.expected);
  }
}

TEST_F(AccessChecks, ProposalsFunctionalityConsultsTheProposalPermissionOnlyForDashboardUsers) {
  struct Case {
    bool isDashboard, proposalsFeature, proposalEnabled, proposalRead, proposalProcess, expected;
  };
  // The rows follow from one rule: the feature is on, and read or process is granted, and the user
  // is either not a dashboard user or has isProposalEnabled. The first two rows differ only in
  // isDashboard: without isProposalEnabled the dashboard user is refused and the other one is
  // admitted.
  const Case cases[] = {
      {true, true, false, true, false, false},
      {false, true, false, true, false, true},
      {true, true, true, true, false, true},
      {true, true, true, false, true, true},
      {false, true, false, false, true, true},
      {false, true, true, false, false, false},  // neither read nor process: false for everyone
      {true, true, true, false, false, false},
      {false, false, true, true, true, false},  // the feature itself is off
      {true, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.isDashboard << c.proposalsFeature << c.proposalEnabled
                                      << c.proposalRead << c.proposalProcess);
    auto features = allFlags<Features>(false);
    features.isProposalsEnabled = c.proposalsFeature;
    h.backend.cache.features = features;
    auto permissions = allFlags<UserPermissions>(false);
    permissions.isProposalEnabled = c.proposalEnabled;
    permissions.isProposalRead = c.proposalRead;
    permissions.isProposalProcess = c.proposalProcess;
    h.backend.cache.permissions = permissions;
    // Filled by position; the first member is isDashboard.
    h.backend.cache.settings = UserSettings{c.isDashboard, false, false, 0, false};
    EXPECT_EQ(feature(F::PROPOSALS_FUNCTIONALITY), c.expected);
  }
}

TEST_F(AccessChecks, EulaLoginOnlyForAnUnsignedNonAdministratorWithTheFeature) {
  // Three bits give all eight combinations of the inputs. Only bits = 1, the feature on with
  // neither the administrator role nor a signature, is expected to be true.
  for (int bits = 0; bits < 8; ++bits) {
    const bool enabled = bits & 1, superAdmin = bits & 2, signed_ = bits & 4;
    SCOPED_TRACE(::testing::Message() << enabled << superAdmin << signed_);
    auto features = allFlags<Features>(false);
    features.isEulaLoginEnabled = enabled;
    h.backend.cache.features = features;
    // The user who is no administrator holds role 37, the one named EULA_LOGIN, which shows that
    // this role does not block the entry. Role 9 is the super administrator.
    h.backend.cache.roles = superAdmin ? std::vector<int32_t>{9} : std::vector<int32_t>{37};
    // The third member records the signature.
    h.backend.cache.settings = UserSettings{false, false, signed_, 0, false};
    EXPECT_EQ(feature(F::EULA_LOGIN), enabled && !superAdmin && !signed_);
  }
}

TEST_F(AccessChecks, CompositeRulesMakeEveryReadInOrderWhateverAnEarlierOneAnswered) {
  // All flags off: a short-circuiting rule would skip its later reads.
  struct Case {
    F feature;
    std::vector<std::string> reads;
  };
  // The order matters as well as the set: when several records are missing, the first read decides
  // which failure the caller sees.
  const Case cases[] = {
      {F::BADGE, {"getFeatures", "getUserRoles"}},
      {F::PROPOSALS_FUNCTIONALITY, {"getFeatures", "getUserSettings", "getPermissions"}},
      {F::EULA_LOGIN, {"getFeatures", "getUserSettings", "getUserRoles"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.feature));
    // The log grows from case to case, so it is emptied before each check to leave only this
    // rule's reads.
    h.backend.log.clear();
    EXPECT_FALSE(feature(c.feature));
    // The filter covers all four reads, so an extra, repeated or missing one changes the list just
    // as a wrong order does.
    EXPECT_EQ(h.backend.calls({"getFeatures", "getUserSettings", "getPermissions", "getUserRoles"}),
              c.reads);
  }
}

TEST_F(AccessChecks, EachPermissionFollowsExactlyItsOwnFlag) {
  using P = UserPermissionParams;
  struct Rule {
    P permission;
    bool UserPermissions::*flag;
  };
  const Rule rules[] = {
      {P::WORK_ORDER_STATUS_CHANGE, &UserPermissions::isWorkOrderStatusChange},
      {P::WORK_ORDER_CHANGE, &UserPermissions::isEditWorkOrder},
      {P::NTE_CHANGE, &UserPermissions::isChangeableNte},
      {P::MASK_MONEY, &UserPermissions::isMaskMoney},
      {P::WORK_ORDER_CREATE, &UserPermissions::isEnableCreateWorkOrder},
      {P::SITE_AUDIT, &UserPermissions::isEnableSiteAudit},
      {P::PROPOSAL_PROCESS, &UserPermissions::isProposalProcess},
  };
  // A permission added to the enumeration makes the sizes differ, so it cannot go untested.
  ASSERT_EQ(std::size(rules), EnumValues<P>::kAll.size());
  for (const auto& rule : rules) {
    SCOPED_TRACE(enumName(rule.permission));
    // The same two-sided check as for the features: first its own flag alone, then every flag but
    // its own.
    auto only = allFlags<UserPermissions>(false);
    only.*rule.flag = true;
    h.backend.cache.permissions = only;
    EXPECT_TRUE(h.run(h.userPermissionsUseCase->invoke(rule.permission)));
    auto allBut = allFlags<UserPermissions>(true);
    allBut.*rule.flag = false;
    h.backend.cache.permissions = allBut;
    EXPECT_FALSE(h.run(h.userPermissionsUseCase->invoke(rule.permission)));
  }
  // Permissions that were never cached must raise a failure; answering false would look like a
  // refusal.
  h.backend.cache.permissions.reset();
  EXPECT_THROW(h.run(h.userPermissionsUseCase->invoke(P::SITE_AUDIT)),
               SdkException::CacheException::NoDataException);
}

TEST_F(AccessChecks, AppSettingAndRolesAnswerFromTheCache) {
  const auto setting = AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION;
  h.backend.cache.appSettings = AppSettings{true};
  EXPECT_TRUE(h.run(h.appSettingsUseCase->invoke(setting)));
  h.backend.cache.appSettings = AppSettings{false};
  EXPECT_FALSE(h.run(h.appSettingsUseCase->invoke(setting)));
  // As with the other records, an uncached setting throws, while a cached false is an ordinary
  // answer.
  h.backend.cache.appSettings.reset();
  EXPECT_THROW(h.run(h.appSettingsUseCase->invoke(setting)),
               SdkException::CacheException::NoDataException);

  const std::pair<UserRoles, int32_t> roles[] = {{UserRoles::SUPER_ADMIN, 9},
                                                 {UserRoles::BADGE, 23},
                                                 {UserRoles::POWER_USER_LIGHT, 29},
                                                 {UserRoles::EULA_LOGIN, 37}};
  for (auto [role, id] : roles) {
    // Pins the numbers themselves, since the role check compares them with the ids in the cache.
    EXPECT_EQ(roleId(role), id);
    // The id sits between two others, so the answer depends on membership and not on position.
    h.backend.cache.roles = {1, id, 100};
    EXPECT_TRUE(h.run(h.userRoleUseCase->invoke(role)));
    // A neighbouring id must not match: for BADGE the user holds only 24, which rules out a
    // comparison by order instead of equality.
    h.backend.cache.roles = {id + 1};
    EXPECT_FALSE(h.run(h.userRoleUseCase->invoke(role)));
  }
}

}  // namespace
}  // namespace qor
