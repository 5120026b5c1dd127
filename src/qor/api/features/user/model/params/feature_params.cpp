/*
 * Names a feature by using its numeric value as an index into a fixed table.
 */
#include "qor/api/features/user/model/params/feature_params.h"

#include <cstddef>

namespace qor {
namespace {

// Must keep the enum's order: DASHBOARD is 3 and finds the fourth name. A missing name would still
// compile and leave an empty last element.
constexpr std::array<std::string_view, 33> kFeatureNames{
    "UNIVERSAL",
    "ACCOUNT_PAYABLE_MANAGER",
    "MLP_INFO",
    "DASHBOARD",
    "PROPOSALS",
    "ALERTS",
    "DECISION_ENGINE",
    "FEEDBACK",
    "ASSET_TAGGING",
    "CREATE_WO_BY_ASSET_TAG",
    "SEND_AUDIT",
    "PROPOSALS_APPROVE_REASON",
    "VIDEO_CAPABILITY",
    "DECISION_TREE_DASH",
    "PROPOSALS_ASSIGN_REASON",
    "PROVIDER_FEEDBACK",
    "SHOW_REVIEWS_COUNTER",
    "INVENTORY_MANAGEMENT",
    "EULA_LOGIN",
    "SHOW_ASSIGNED_TECHNICIANS",
    "APP_TUTORIAL",
    "SITE_PLANNING_V2",
    "DO_NOT_DISPATCH",
    "FEEDBACK_CUSTOM_QUESTIONS",
    "BADGE_SCANNING",
    "WEATHER_TYPE",
    "BADGE",
    "CHECK_LIST_ASSET_TASKS",
    "PROPOSALS_FUNCTIONALITY",
    "IGNORE_ASSET_TYPE_ID",
    "POWER_USER_LIGHT",
    "EULA_SIGN_OFF",
    "ASSET_FIRST_MOBILE",
};

}  // namespace

// A value outside 0 to 32 makes at() throw std::out_of_range.
std::string_view enumName(FeatureParams entry) {
  return kFeatureNames.at(static_cast<std::size_t>(entry));
}

}  // namespace qor
