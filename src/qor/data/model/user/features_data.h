/*
 * Holds 27 independent on/off switches as plain bools, and lists them again in kFields, where each
 * name string is paired with a pointer to its member. FeaturesMapper turns the record into the
 * domain's Features by those names, so the declaration order does not affect that mapping.
 */
#pragma once

// The feature switches of the user's account, in the order of the feature-key table.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

// The members carry no default values, so the code that builds a record has to supply them. As
// they are all bools, two values swapped in a positional initialiser would still compile.
struct FeaturesData {
  bool isProposalsEnabled;
  // Reaches the domain as isNotificationEnabled through kRenames in the features mapper; renaming
  // this member means changing the .from string there too.
  bool isAlertsEnabled;
  bool isDecisionEngineEnabled;
  bool isFeedbackEnabled;
  bool isAssetTaggingEnabled;
  bool isCreateWObyAssetTagEnabled;
  bool isSiteAuditEmailReportEnabled;
  bool isProposalApproveReasonEnabled;
  bool isVideoCapabilityEnabled;
  bool isDecisionTreeDashEnabled;
  bool isProposalAssignReasonEnabled;
  bool isProviderFeedbackEnabled;
  bool isShowReviewsCounterEnabled;
  bool isInventoryManagementEnabled;
  bool isEulaLoginEnabled;
  bool isSitePlanningEnabled;
  bool isShowAssignedTechniciansEnabled;
  // The second renamed switch: the domain reads it as isAppTutorialEnabled.
  bool isShowInAppTutorialEnabled;
  // A separate switch from isSitePlanningEnabled; the record allows either to be on without the
  // other.
  bool isSitePlanningV2Enabled;
  bool isDoNotDispatchEnabled;
  bool isFeedbackCustomQuestionsEnabled;
  bool isBadgeScanningEnabled;
  bool isShowWeatherTypeEnabled;
  bool isSiteAccessRulesAdministrationEnabled;
  bool isChecklistAssetTasksEnabled;
  bool isIgnoreAssetTypeIdEnabled;
  bool isAssetFirstMobileEnabled;

  static constexpr std::string_view kTypeName = "FeaturesData";
  // A new switch needs both a member above and an entry here. The entries follow the declaration
  // order, and each string matches its member's name exactly. The tuple has to come after the
  // members, because a static member's initialiser, unlike a method body, cannot use names
  // declared later in the class.
  static constexpr auto kFields = std::tuple{
      field("isProposalsEnabled", &FeaturesData::isProposalsEnabled),
      field("isAlertsEnabled", &FeaturesData::isAlertsEnabled),
      field("isDecisionEngineEnabled", &FeaturesData::isDecisionEngineEnabled),
      field("isFeedbackEnabled", &FeaturesData::isFeedbackEnabled),
      field("isAssetTaggingEnabled", &FeaturesData::isAssetTaggingEnabled),
      field("isCreateWObyAssetTagEnabled", &FeaturesData::isCreateWObyAssetTagEnabled),
      field("isSiteAuditEmailReportEnabled", &FeaturesData::isSiteAuditEmailReportEnabled),
      field("isProposalApproveReasonEnabled", &FeaturesData::isProposalApproveReasonEnabled),
      field("isVideoCapabilityEnabled", &FeaturesData::isVideoCapabilityEnabled),
      field("isDecisionTreeDashEnabled", &FeaturesData::isDecisionTreeDashEnabled),
      field("isProposalAssignReasonEnabled", &FeaturesData::isProposalAssignReasonEnabled),
      field("isProviderFeedbackEnabled", &FeaturesData::isProviderFeedbackEnabled),
      field("isShowReviewsCounterEnabled", &FeaturesData::isShowReviewsCounterEnabled),
      field("isInventoryManagementEnabled", &FeaturesData::isInventoryManagementEnabled),
      field("isEulaLoginEnabled", &FeaturesData::isEulaLoginEnabled),
      field("isSitePlanningEnabled", &FeaturesData::isSitePlanningEnabled),
      field("isShowAssignedTechniciansEnabled", &FeaturesData::isShowAssignedTechniciansEnabled),
      field("isShowInAppTutorialEnabled", &FeaturesData::isShowInAppTutorialEnabled),
      field("isSitePlanningV2Enabled", &FeaturesData::isSitePlanningV2Enabled),
      field("isDoNotDispatchEnabled", &FeaturesData::isDoNotDispatchEnabled),
      field("isFeedbackCustomQuestionsEnabled", &FeaturesData::isFeedbackCustomQuestionsEnabled),
      field("isBadgeScanningEnabled", &FeaturesData::isBadgeScanningEnabled),
      field("isShowWeatherTypeEnabled", &FeaturesData::isShowWeatherTypeEnabled),
      field("isSiteAccessRulesAdministrationEnabled",
            &FeaturesData::isSiteAccessRulesAdministrationEnabled),
      field("isChecklistAssetTasksEnabled", &FeaturesData::isChecklistAssetTasksEnabled),
      field("isIgnoreAssetTypeIdEnabled", &FeaturesData::isIgnoreAssetTypeIdEnabled),
      field("isAssetFirstMobileEnabled", &FeaturesData::isAssetFirstMobileEnabled)};
  QOR_RECORD(FeaturesData)
};

}  // namespace qor
