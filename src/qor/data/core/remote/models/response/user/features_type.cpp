/*
 * Keeps one compile-time table that ties each feature to its entry name and its service key, and
 * answers the lookups from it. A lookup uses the enum's numeric value as the row index instead of
 * searching, which is correct only while the rows stand in enum order; a static assertion checks
 * that. The enum, kFeaturesTypeCount and the table must therefore change together.
 */
#include "qor/data/core/remote/models/response/user/features_type.h"

namespace qor {
namespace {

struct FeaturesTypeEntry {
  // Repeats what the row's position already implies, so that the order can be checked at compile
  // time.
  FeaturesType type;
  std::string_view name;
  // A view of a string literal, which lives as long as the program; key() can hand it out without
  // copying.
  std::string_view key;
};

// Keys as the service spells them; several share nothing with the entry name.
constexpr std::array<FeaturesTypeEntry, kFeaturesTypeCount> kFeaturesTypes{{
    {FeaturesType::PROPOSALS_ALLOW, "PROPOSALS_ALLOW", "Proposals"},
    {FeaturesType::ALERTS_ALLOW, "ALERTS_ALLOW", "PushNotifications"},
    {FeaturesType::DECISION_ENGINE, "DECISION_ENGINE", "DecisionEngine"},
    {FeaturesType::FEEDBACK_ALLOW, "FEEDBACK_ALLOW", "DashboardStarFeedback"},
    {FeaturesType::CREATE_WO_BY_ASSET_TAG, "CREATE_WO_BY_ASSET_TAG", "CreateWObyAssetTag"},
    {FeaturesType::CREATE_WO_BY_ASSET_CREATE_WO_TAG, "CREATE_WO_BY_ASSET_CREATE_WO_TAG",
     "CreateWObyAssetTag_CreateWO"},
    {FeaturesType::SITE_AUDIT_EMAIL_REPORT, "SITE_AUDIT_EMAIL_REPORT", "SiteAuditEmailReport"},
    {FeaturesType::PROPOSAL_APPROVE_REASON, "PROPOSAL_APPROVE_REASON", "ProposalApproveReason"},
    {FeaturesType::VIDEO_CAPABILITY, "VIDEO_CAPABILITY", "VideoCapability"},
    {FeaturesType::DECISION_TREE_DASH, "DECISION_TREE_DASH", "DecisionTreeDash"},
    {FeaturesType::PROPOSAL_ASSIGN_REASON, "PROPOSAL_ASSIGN_REASON", "ProposalAssignReason"},
    {FeaturesType::PROVIDER_FEEDBACK, "PROVIDER_FEEDBACK", "DashboardStarFeedbackProviderRateable"},
    {FeaturesType::SHOW_REVIEWS_COUNTER, "SHOW_REVIEWS_COUNTER", "ShowReviewsCounter"},
    {FeaturesType::INVENTORY_MANAGEMENT, "INVENTORY_MANAGEMENT", "InventoryManagement"},
    {FeaturesType::HV_INVENTORY, "HV_INVENTORY", "HV_Inventory"},
    {FeaturesType::EULA_LOGIN, "EULA_LOGIN", "EulaLogin"},
    {FeaturesType::SITE_PLANNING, "SITE_PLANNING", "SitePlanning"},
    {FeaturesType::SHOW_ASSIGNED_TECHNICIANS, "SHOW_ASSIGNED_TECHNICIANS", "ShowTechOnWO"},
    {FeaturesType::SHOW_IN_APP_TUTORIAL, "SHOW_IN_APP_TUTORIAL", "InAppTutorial"},
    {FeaturesType::SITE_PLANNING_V2, "SITE_PLANNING_V2", "SitePlanWeightedScore"},
    {FeaturesType::DO_NOT_DISPATCH, "DO_NOT_DISPATCH", "DoNotDispatchEnforcement"},
    {FeaturesType::FEEDBACK_CUSTOM_QUESTIONS, "FEEDBACK_CUSTOM_QUESTIONS",
     "Feedback_CustomQuestions"},
    {FeaturesType::BADGE_SCANNING, "BADGE_SCANNING", "BadgeScanning"},
    {FeaturesType::SHOW_WEATHER_TYPE, "SHOW_WEATHER_TYPE", "WeatherOverlayOnMap"},
    {FeaturesType::SITE_ACCESS_RULES_ADMINISTRATION, "SITE_ACCESS_RULES_ADMINISTRATION",
     "SiteAccessRulesAdministration"},
    {FeaturesType::CHECKLIST_ASSET_TASKS, "CHECKLIST_ASSET_TASKS", "ChecklistAssetTasks"},
    {FeaturesType::IGNORE_ASSET_TYPE_ID, "IGNORE_ASSET_TYPE_ID", "IgnoreAssetTypeID"},
    {FeaturesType::ASSET_FIRST_MOBILE, "ASSET_FIRST_MOBILE", "AssetFirstMobile"},
}};

// Compares each row's enum value with its index: HV_INVENTORY has the value 14, so it must stand
// in row 14. Swapped rows stop the build. So does raising the count without adding a row, because
// the unfilled last row gets the enum value 0, which differs from its index.
constexpr bool entriesInOrdinalOrder() {
  for (std::size_t i = 0; i < kFeaturesTypes.size(); ++i) {
    if (static_cast<std::size_t>(kFeaturesTypes[i].type) != i) return false;
  }
  return true;
}
static_assert(entriesInOrdinalOrder());

// The type must be one of the declared enumerators, since the index is not range-checked.
const FeaturesTypeEntry& entryOf(FeaturesType type) {
  return kFeaturesTypes[static_cast<std::size_t>(type)];
}

}  // namespace

const std::array<FeaturesType, kFeaturesTypeCount>& allFeaturesTypes() {
  // Built from the table on the first call and kept for the rest of the program, so the returned
  // reference stays valid; C++ makes this initialization thread-safe.
  static const auto all = [] {
    std::array<FeaturesType, kFeaturesTypeCount> types{};
    for (std::size_t i = 0; i < kFeaturesTypes.size(); ++i) types[i] = kFeaturesTypes[i].type;
    return types;
  }();
  return all;
}

std::string_view key(FeaturesType type) { return entryOf(type).key; }

std::string_view enumName(FeaturesType type) { return entryOf(type).name; }

}  // namespace qor
