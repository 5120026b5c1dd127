/*
 * Checks the mappers that turn decoded service bodies into the data records used by the rest of
 * the code. The tests decode JSON text into a remote type, map it and mostly compare the whole
 * record, so a value landing in a wrong field shows up as well as a missing one. The common rule
 * is that an absent or null optional value becomes false, zero or an empty text and never a
 * failure.
 */
#include <gtest/gtest.h>

#include "qor/data/core/remote/mapper/app_settings_remote_mapper.h"
#include "qor/data/core/remote/mapper/features_remote_mapper.h"
#include "qor/data/core/remote/mapper/subscriber_remote_mapper.h"
#include "qor/data/core/remote/mapper/user_permissions_remote_mapper.h"
#include "qor/data/core/remote/mapper/user_profile_remote_mapper.h"
#include "qor/json/json_binding.h"

namespace qor {
namespace {

// Decodes and maps in one go, so a row covers the key names of the body together with the mapper.
// A body that cannot be decoded throws and fails the test.
FeaturesData features(const char* body) {
  return FeaturesRemoteMapper().map(json::decodeJson<FeaturesRemote>(body));
}

// The baseline for bodies that must switch nothing on.
const FeaturesData kNoFeatures{};

TEST(FeaturesRemoteMapperTest, AbsentNullOrEmptyListTurnsEveryFlagOff) {
  for (const char* body : {"{}", R"({"Features":null})", R"({"Features":[]})"}) {
    EXPECT_EQ(features(body), kNoFeatures) << body;
  }
}

TEST(FeaturesRemoteMapperTest, EachKeySetsExactlyItsOwnFlag) {
  // The pointer to member lets one loop set the expected field of each row.
  struct Row {
    const char* key;
    bool FeaturesData::*flag;
  };
  // Keys and flags often differ in name, as with "PushNotifications" and isAlertsEnabled, so the
  // pairing has to be spelled out. Some keys begin with another key: "CreateWObyAssetTag_CreateWO"
  // must not switch on the flag of "CreateWObyAssetTag", which a match by prefix would do. The
  // inventory flag has no row because one key is not enough for it.
  const Row rows[] = {
      {"Proposals", &FeaturesData::isProposalsEnabled},
      {"PushNotifications", &FeaturesData::isAlertsEnabled},
      {"DecisionEngine", &FeaturesData::isDecisionEngineEnabled},
      {"DashboardStarFeedback", &FeaturesData::isFeedbackEnabled},
      {"CreateWObyAssetTag", &FeaturesData::isAssetTaggingEnabled},
      {"CreateWObyAssetTag_CreateWO", &FeaturesData::isCreateWObyAssetTagEnabled},
      {"SiteAuditEmailReport", &FeaturesData::isSiteAuditEmailReportEnabled},
      {"ProposalApproveReason", &FeaturesData::isProposalApproveReasonEnabled},
      {"VideoCapability", &FeaturesData::isVideoCapabilityEnabled},
      {"DecisionTreeDash", &FeaturesData::isDecisionTreeDashEnabled},
      {"ProposalAssignReason", &FeaturesData::isProposalAssignReasonEnabled},
      {"DashboardStarFeedbackProviderRateable", &FeaturesData::isProviderFeedbackEnabled},
      {"ShowReviewsCounter", &FeaturesData::isShowReviewsCounterEnabled},
      {"EulaLogin", &FeaturesData::isEulaLoginEnabled},
      {"SitePlanning", &FeaturesData::isSitePlanningEnabled},
      {"ShowTechOnWO", &FeaturesData::isShowAssignedTechniciansEnabled},
      {"InAppTutorial", &FeaturesData::isShowInAppTutorialEnabled},
      {"SitePlanWeightedScore", &FeaturesData::isSitePlanningV2Enabled},
      {"DoNotDispatchEnforcement", &FeaturesData::isDoNotDispatchEnabled},
      {"Feedback_CustomQuestions", &FeaturesData::isFeedbackCustomQuestionsEnabled},
      {"BadgeScanning", &FeaturesData::isBadgeScanningEnabled},
      {"WeatherOverlayOnMap", &FeaturesData::isShowWeatherTypeEnabled},
      {"SiteAccessRulesAdministration", &FeaturesData::isSiteAccessRulesAdministrationEnabled},
      {"ChecklistAssetTasks", &FeaturesData::isChecklistAssetTasksEnabled},
      {"IgnoreAssetTypeID", &FeaturesData::isIgnoreAssetTypeIdEnabled},
      {"AssetFirstMobile", &FeaturesData::isAssetFirstMobileEnabled},
  };
  for (const auto& row : rows) {
    // Starts afresh for each row, so exactly one flag is set; comparing the whole record then also
    // catches a key that switches on a second flag.
    FeaturesData expected{};
    expected.*row.flag = true;
    EXPECT_EQ(features((std::string(R"({"Features":[")") + row.key + "\"]}").c_str()), expected)
        << row.key;
  }
}

// Either inventory key alone leaves the flag off. With both present, neither their order nor an
// unknown key between them matters.
TEST(FeaturesRemoteMapperTest, InventoryNeedsBothKeysAndMatchingIsExact) {
  EXPECT_FALSE(features(R"({"Features":["InventoryManagement"]})").isInventoryManagementEnabled);
  EXPECT_FALSE(features(R"({"Features":["HV_Inventory"]})").isInventoryManagementEnabled);
  EXPECT_TRUE(features(R"({"Features":["HV_Inventory","x","InventoryManagement"]})")
                  .isInventoryManagementEnabled);
  // Another case, a trailing blank and an unknown key are each passed over without a failure.
  EXPECT_EQ(features(R"({"Features":["proposals","Proposals ","Unknown"]})"), kNoFeatures);
}

TEST(UserProfileRemoteMapperTest, FillsEveryAbsentValueWithItsDefault) {
  // Three kinds of gap at once: fields missing from the profile, a Limits object without its
  // ProposalLimit, and a dashboard without a Name.
  auto body = json::decodeJson<UserProfileMainRemote>(
      R"({"UserProfile":{"UserId":7,"UserName":"jo","Limits":{},"Dashboards":[{"SetupId":5}]}})");
  // Fields not named here keep the defaults of UserData, which is what the mapper must produce for
  // them.
  UserData expected{.id = 7, .name = "jo", .dashboards = {DashboardData{5, ""}}};
  EXPECT_EQ(UserProfileRemoteMapper().map(body.profile), expected);
}

TEST(UserProfileRemoteMapperTest, CopiesEveryValueTheServiceSent) {
  // The second dashboard has a null Name, which must come out as an empty text even in an
  // otherwise full body. Roles are out of numeric order to show that the order sent is kept.
  auto body = json::decodeJson<UserProfileMainRemote>(R"({"UserProfile":{
      "UserId":7,"UserName":"jo","FullName":"Jo Doe","Email":"j@d.test","Roles":[3,1],
      "Dashboards":[{"SetupId":5,"Name":"Main"},{"SetupId":6,"Name":null}],
      "IsRedirectToDashboard":true,"IsUniversalUser":true,
      "Limits":{"ProposalLimit":{"Amount":12.5,"CurrencyId":2}},"AccountPayableManager":true,
      "IsMLPUser":true,"EulaSigned":true,"SubscriberId":40,"DefaultHvUserSetupId":41}})");
  // Filled by position, so a change to the field order of UserData must be repeated here. The
  // amount 12.5 is exact in a float, which makes the comparison by equality reliable.
  UserData expected{7,    "jo", "Jo Doe", "j@d.test", {3, 1}, {{5, "Main"}, {6, ""}},
                    true, true, 12.5f,    2,          true,   true,
                    true, 40,   41};
  EXPECT_EQ(UserProfileRemoteMapper().map(body.profile), expected);
}

TEST(UserRemoteMappersTest, PermissionsSubscriberAndAppSettingsDefaultToFalseAndEmpty) {
  EXPECT_EQ(UserPermissionsRemoteMapper().map(json::decodeJson<UserPermissionsRemote>("{}")),
            UserPermissionsData{});
  // A null MaskMoney must read like an absent one, as false.
  auto permissions = UserPermissionsRemoteMapper().map(json::decodeJson<UserPermissionsRemote>(
      R"({"ProposalsEnable":true,"EnableWorkOrderCreation":true,"MaskMoney":null})"));
  EXPECT_TRUE(permissions.isProposalEnabled);
  EXPECT_TRUE(permissions.isEnableCreateWorkOrderEnabled);
  EXPECT_FALSE(permissions.isMaskMoneyEnabled);

  // This body is a bare array at the top level. The first entry has a null ShortName and no
  // Description, and both become empty texts.
  auto subsidiaries = json::decodeJson<std::vector<SubscriberRemote>>(
      R"([{"Id":1,"ShortName":null},{"Id":2,"ShortName":"B","Description":"d"}])");
  SubscriberRemoteMapper subscriber;
  EXPECT_EQ(subscriber.map(subsidiaries[0]), (SubscriberData{1, "", "", false}));
  EXPECT_EQ(subscriber.map(subsidiaries[1]), (SubscriberData{2, "B", "d", false}));

  AppSettingsRemoteMapper appSettings;
  EXPECT_EQ(appSettings.map(json::decodeJson<AppSettingsRemote>(R"({"SetupId":3})")),
            (AppSettingsData{3, false}));
  // The same SetupId with the flag sent as true, so the two checks differ only in where the flag
  // comes from.
  EXPECT_EQ(appSettings.map(json::decodeJson<AppSettingsRemote>(
                R"({"SetupId":3,"AssetFirstWorkOrderCreation":true})")),
            (AppSettingsData{3, true}));
}

}  // namespace
}  // namespace qor
