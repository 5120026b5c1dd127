#pragma once

#include <array>
#include <string_view>

namespace qor {

// The feature keys the SDK knows, in ordinal order. A feature is on when the
// service's "Features" list holds its key, compared as a whole, case-sensitive text.
enum class FeaturesType {
  PROPOSALS_ALLOW,
  ALERTS_ALLOW,
  DECISION_ENGINE,
  FEEDBACK_ALLOW,
  CREATE_WO_BY_ASSET_TAG,
  CREATE_WO_BY_ASSET_CREATE_WO_TAG,
  SITE_AUDIT_EMAIL_REPORT,
  PROPOSAL_APPROVE_REASON,
  VIDEO_CAPABILITY,
  DECISION_TREE_DASH,
  PROPOSAL_ASSIGN_REASON,
  PROVIDER_FEEDBACK,
  SHOW_REVIEWS_COUNTER,
  INVENTORY_MANAGEMENT,
  HV_INVENTORY,
  EULA_LOGIN,
  SITE_PLANNING,
  SHOW_ASSIGNED_TECHNICIANS,
  SHOW_IN_APP_TUTORIAL,
  SITE_PLANNING_V2,
  DO_NOT_DISPATCH,
  FEEDBACK_CUSTOM_QUESTIONS,
  BADGE_SCANNING,
  SHOW_WEATHER_TYPE,
  SITE_ACCESS_RULES_ADMINISTRATION,
  CHECKLIST_ASSET_TASKS,
  IGNORE_ASSET_TYPE_ID,
  ASSET_FIRST_MOBILE,
};

inline constexpr std::size_t kFeaturesTypeCount = 28;

// Every entry, in ordinal order.
const std::array<FeaturesType, kFeaturesTypeCount>& allFeaturesTypes();

// The feature's key as the service writes it.
std::string_view key(FeaturesType type);

// The entry's name ("PROPOSALS_ALLOW"), its text form.
std::string_view enumName(FeaturesType type);

}  // namespace qor
