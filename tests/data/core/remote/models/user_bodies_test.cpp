/*
 * Decodes JSON bodies about the user into records and pins what absent, null, mistyped and
 * repeated values turn into. Most tests hand a table to expectDecodeCases, where a row pairs a
 * body with either the record it must equal or the error text, with its JSON path, that the read
 * must fail with; missing() gives the error for an absent required key. Comparisons after some
 * tables confirm that an unset flag and a false one are different records. One test instead pins
 * the feature keys, and a few lines encode records back to JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "decode_cases.h"
#include "qor/data/core/remote/models/response/user/dashboards/app_settings_remote.h"
#include "qor/data/core/remote/models/response/user/dashboards/dashboard_settings_remote.h"
#include "qor/data/core/remote/models/response/user/dashboards/dashboard_user_settings_remote.h"
#include "qor/data/core/remote/models/response/user/features_remote.h"
#include "qor/data/core/remote/models/response/user/features_type.h"
#include "qor/data/core/remote/models/response/user/subscriber_remote.h"
#include "qor/data/core/remote/models/response/user/user_permissions_remote.h"

namespace qor {
namespace {

using json::encodeJson;
using testing::expectDecodeCases;
using testing::missing;
using Texts = std::vector<std::string>;
using Subscribers = std::vector<SubscriberRemote>;

// An absent list and a null one both read as the default record. Order and duplicates survive, and
// unknown keys such as "Other" are skipped. A single text is not promoted to a one-element list,
// and an error inside the list carries the element's index.
TEST(FeaturesRemote, Reads) {
  expectDecodeCases<FeaturesRemote>({
      {"{}", FeaturesRemote{}},
      {R"({"Features":null})", FeaturesRemote{}},
      {R"({"Features":[]})", FeaturesRemote{Texts{}}},
      {R"({"Features":["Proposals","HV_Inventory","Proposals"],"Other":{}})",
       FeaturesRemote{Texts{"Proposals", "HV_Inventory", "Proposals"}}},
      {R"({"Features":"Proposals"})", "$.Features: expected an array"},
      {R"({"Features":[["Proposals"]]})", "$.Features[0]: expected a text"},
      // Every element is kept, a bare null as the text null.
      {R"({"Features":["Proposals",null,null]})",
       FeaturesRemote{Texts{"Proposals", "null", "null"}}},
  });
}

// Walks the enum and the table side by side, so a new feature needs a row at the same position as
// its enumerator.
TEST(FeaturesType, KeysAreTheServiceSpellings) {
  const std::pair<FeaturesType, std::string_view> expected[] = {
      {FeaturesType::PROPOSALS_ALLOW, "Proposals"},
      {FeaturesType::ALERTS_ALLOW, "PushNotifications"},
      {FeaturesType::DECISION_ENGINE, "DecisionEngine"},
      {FeaturesType::FEEDBACK_ALLOW, "DashboardStarFeedback"},
      {FeaturesType::CREATE_WO_BY_ASSET_TAG, "CreateWObyAssetTag"},
      {FeaturesType::CREATE_WO_BY_ASSET_CREATE_WO_TAG, "CreateWObyAssetTag_CreateWO"},
      {FeaturesType::SITE_AUDIT_EMAIL_REPORT, "SiteAuditEmailReport"},
      {FeaturesType::PROPOSAL_APPROVE_REASON, "ProposalApproveReason"},
      {FeaturesType::VIDEO_CAPABILITY, "VideoCapability"},
      {FeaturesType::DECISION_TREE_DASH, "DecisionTreeDash"},
      {FeaturesType::PROPOSAL_ASSIGN_REASON, "ProposalAssignReason"},
      {FeaturesType::PROVIDER_FEEDBACK, "DashboardStarFeedbackProviderRateable"},
      {FeaturesType::SHOW_REVIEWS_COUNTER, "ShowReviewsCounter"},
      {FeaturesType::INVENTORY_MANAGEMENT, "InventoryManagement"},
      {FeaturesType::HV_INVENTORY, "HV_Inventory"},
      {FeaturesType::EULA_LOGIN, "EulaLogin"},
      {FeaturesType::SITE_PLANNING, "SitePlanning"},
      {FeaturesType::SHOW_ASSIGNED_TECHNICIANS, "ShowTechOnWO"},
      {FeaturesType::SHOW_IN_APP_TUTORIAL, "InAppTutorial"},
      {FeaturesType::SITE_PLANNING_V2, "SitePlanWeightedScore"},
      {FeaturesType::DO_NOT_DISPATCH, "DoNotDispatchEnforcement"},
      {FeaturesType::FEEDBACK_CUSTOM_QUESTIONS, "Feedback_CustomQuestions"},
      {FeaturesType::BADGE_SCANNING, "BadgeScanning"},
      {FeaturesType::SHOW_WEATHER_TYPE, "WeatherOverlayOnMap"},
      {FeaturesType::SITE_ACCESS_RULES_ADMINISTRATION, "SiteAccessRulesAdministration"},
      {FeaturesType::CHECKLIST_ASSET_TASKS, "ChecklistAssetTasks"},
      {FeaturesType::IGNORE_ASSET_TYPE_ID, "IgnoreAssetTypeID"},
      {FeaturesType::ASSET_FIRST_MOBILE, "AssetFirstMobile"},
  };
  const auto& all = allFeaturesTypes();
  // A fatal check, because the loop indexes expected by the size of all and would read past the
  // table if the enum were longer.
  ASSERT_EQ(all.size(), std::size(expected));
  std::set<std::string> folded;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], expected[i].first);
    // Enumerator values must run from 0 without gaps, in the order of the list.
    EXPECT_EQ(static_cast<std::size_t>(all[i]), i);
    EXPECT_EQ(key(all[i]), expected[i].second) << enumName(all[i]);
    std::string lower(key(all[i]));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    folded.insert(lower);
  }
  // The set drops repeats, so "HV_Inventory" beside "hv_inventory" would leave it one short of the
  // 28 keys.
  EXPECT_EQ(folded.size(), all.size()) << "two keys differ only in case";
  // The name is the enumerator's own spelling, not the service key, which is
  // "SitePlanWeightedScore" here.
  EXPECT_EQ(enumName(FeaturesType::SITE_PLANNING_V2), "SITE_PLANNING_V2");
}

// Each expected record starts from the default and sets only the flags that its body gives, so a
// flag filled from the wrong key shows up as a mismatch.
TEST(UserPermissionsRemote, Reads) {
  using P = UserPermissionsRemote;
  P createOnly;
  createOnly.enableCreateWorkOrder = true;
  P proposalsOff;
  proposalsOff.isProposalEnabled = false;
  P siteAuditOnly;
  siteAuditOnly.siteAudit = true;
  // Reading is lenient in two ways here: the quoted "false" counts as a boolean and the key
  // BadgeReviewer may stand without quotes. The number 1 and the text "yes" are still refused.
  P quoted;
  quoted.maskMoney = false;
  quoted.badgeReviewer = true;
  expectDecodeCases<P>({
      {"{}", P{}},
      {R"({"EnableWorkOrderCreation": true, "ProposalsEnable": null})", createOnly},
      {R"({"ProposalsEnable": false})", proposalsOff},
      {R"({"SiteAudit": true})", siteAuditOnly},
      {R"({"MaskMoney": "false", BadgeReviewer: true})", quoted},
      {R"({"MaskMoney": 1})", "$.MaskMoney: expected a boolean"},
      {R"({"MaskMoney": "yes"})", "$.MaskMoney: expected a boolean"},
  });
  // Without this difference the proposalsOff row would also pass if the reader dropped an explicit
  // false.
  EXPECT_NE(proposalsOff, P{});
  // Unset flags are left out of the written body rather than written as null.
  EXPECT_EQ(encodeJson(createOnly), R"({"EnableWorkOrderCreation":true})");
}

// Id and ShortName must both be present, but only ShortName may be null; when both are absent, Id
// is the one reported. A bare number is accepted as text, so 12 becomes "12", and of two Id keys
// the later wins. Ids must be plain 32-bit integers: 4294967303 is 2^32 + 7 and would become 7 if
// cut to 32 bits, so it has to fail, as do 7.0 and 7e0 despite their whole value. The lowest id is
// spelled -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
TEST(SubscriberRemote, ReadsTheSubsidiariesList) {
  const SubscriberRemote seven{7, std::nullopt, std::nullopt};
  expectDecodeCases<Subscribers>({
      {"[]", Subscribers{}},
      {R"([{"Id": 7, "ShortName": null}])", Subscribers{seven}},
      {R"([{"Id": 1, "ShortName": "A", "Description": "B"}, {"Id": 2, "ShortName": "C"}])",
       Subscribers{{1, "A", "B"}, {2, "C", std::nullopt}}},
      {R"([{"Id": -2147483648, "ShortName": 12}])", Subscribers{{-2147483647 - 1, "12", {}}}},
      {R"([{"Id": 2147483647, "ShortName": "A", "Id": 3}])", Subscribers{{3, "A", {}}}},
      {R"([{"Id": 7}])", missing("ShortName")},
      {R"([{"ShortName": "A"}])", missing("Id")},
      {R"([{}])", missing("Id")},
      {R"([{"Id": 1, "ShortName": "A"}, {"Id": 2, "ShortName": "C"}, {"ShortName": "D"}])",
       missing("Id")},
      {R"([null])", "$[0]: expected an object"},
      {R"([{"Id": null, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": 2147483648, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": -2147483649, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": 4294967303, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": 7.0, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": 7e0, "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"([{"Id": "7", "ShortName": "A"}])", "$[0].Id: expected a 32-bit signed integer"},
      {R"({"Id": 7, "ShortName": "A"})", "$: expected an array"},
  });
  // A required key is written even when its value is null, while the optional Description
  // disappears.
  EXPECT_EQ(encodeJson(seven), R"({"Id":7,"ShortName":null})");
  EXPECT_EQ(seven.toString(), "SubscriberRemote(id=7, name=null, description=null)");
}

// SetupId has different rules in two of these records: the app settings require it and fail on
// null, while the user settings read null or an absent key as unset. A fraction such as 3.5 fails
// rather than being truncated to 3.
TEST(DashboardSettingsBodies, Read) {
  expectDecodeCases<AppSettingsRemote>({
      {R"({"SetupId": 12})", AppSettingsRemote{12, std::nullopt}},
      {R"({"SetupId": 12, "AssetFirstWorkOrderCreation": "true"})", AppSettingsRemote{12, true}},
      {R"({"AssetFirstWorkOrderCreation": true})", missing("SetupId")},
      {R"({"SetupId": null})", "$.SetupId: expected a 32-bit signed integer"},
  });
  expectDecodeCases<DashboardSettingsRemote>({
      {"{}", DashboardSettingsRemote{}},
      {R"({"AnsweringCustomQuestionOptional": false})", DashboardSettingsRemote{false}},
  });
  expectDecodeCases<DashboardUserSettingsRemote>({
      {"{}", DashboardUserSettingsRemote{}},
      {R"({"SetupId": null})", DashboardUserSettingsRemote{}},
      {R"({"SetupId": 3})", DashboardUserSettingsRemote{3}},
      {R"({"SetupId": 3.5})", "$.SetupId: expected a 32-bit signed integer"},
  });
  EXPECT_NE(DashboardSettingsRemote{false}, DashboardSettingsRemote{});
  EXPECT_EQ(encodeJson(AppSettingsRemote{12, std::nullopt}), R"({"SetupId":12})");
  EXPECT_EQ(encodeJson(DashboardUserSettingsRemote{}), "{}");
}

}  // namespace
}  // namespace qor
