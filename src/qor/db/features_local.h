/*
 * Describes one row of feature switches twice: as plain bool members, and as a compile-time tuple
 * pairing each column name with its member. Both lists run in the same order, and the mapper form
 * of getFeatures hands the values out in column order, so a new column has to go in at the same
 * place in both. The row carries no id, so two rows with equal switches cannot be told apart.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/db/row.h"

namespace qor::db {

// A row of table FeaturesLocal: the user's feature switches, in column order.
struct FeaturesLocal {
  // All 27 switches are bool, so values given by position in the wrong order still compile and
  // silently set the wrong switch. None has an initializer here: give each a value before the row
  // is read or stored.
  bool isProposalsEnabled;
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
  bool isShowInAppTutorialEnabled;
  // Held apart from isSitePlanningEnabled; nothing here makes one imply the other, so all four
  // combinations can be stored.
  bool isSitePlanningV2Enabled;
  bool isDoNotDispatchEnabled;
  bool isFeedbackCustomQuestionsEnabled;
  bool isBadgeScanningEnabled;
  bool isShowWeatherTypeEnabled;
  bool isSiteAccessRulesAdministrationEnabled;
  bool isChecklistAssetTasksEnabled;
  bool isIgnoreAssetTypeIdEnabled;
  bool isAssetFirstMobileEnabled;

  static constexpr std::string_view kTypeName = "FeaturesLocal";
  // Counting from 0, entry 5 pairs the text isCreateWObyAssetTagEnabled with the member of that
  // name. The compiler checks the member pointer but not the text, so rename both together; a
  // member left out here also compiles.
  static constexpr auto kFields = std::tuple{
      field("isProposalsEnabled", &FeaturesLocal::isProposalsEnabled),
      field("isAlertsEnabled", &FeaturesLocal::isAlertsEnabled),
      field("isDecisionEngineEnabled", &FeaturesLocal::isDecisionEngineEnabled),
      field("isFeedbackEnabled", &FeaturesLocal::isFeedbackEnabled),
      field("isAssetTaggingEnabled", &FeaturesLocal::isAssetTaggingEnabled),
      field("isCreateWObyAssetTagEnabled", &FeaturesLocal::isCreateWObyAssetTagEnabled),
      field("isSiteAuditEmailReportEnabled", &FeaturesLocal::isSiteAuditEmailReportEnabled),
      field("isProposalApproveReasonEnabled", &FeaturesLocal::isProposalApproveReasonEnabled),
      field("isVideoCapabilityEnabled", &FeaturesLocal::isVideoCapabilityEnabled),
      field("isDecisionTreeDashEnabled", &FeaturesLocal::isDecisionTreeDashEnabled),
      field("isProposalAssignReasonEnabled", &FeaturesLocal::isProposalAssignReasonEnabled),
      field("isProviderFeedbackEnabled", &FeaturesLocal::isProviderFeedbackEnabled),
      field("isShowReviewsCounterEnabled", &FeaturesLocal::isShowReviewsCounterEnabled),
      field("isInventoryManagementEnabled", &FeaturesLocal::isInventoryManagementEnabled),
      field("isEulaLoginEnabled", &FeaturesLocal::isEulaLoginEnabled),
      field("isSitePlanningEnabled", &FeaturesLocal::isSitePlanningEnabled),
      field("isShowAssignedTechniciansEnabled", &FeaturesLocal::isShowAssignedTechniciansEnabled),
      field("isShowInAppTutorialEnabled", &FeaturesLocal::isShowInAppTutorialEnabled),
      field("isSitePlanningV2Enabled", &FeaturesLocal::isSitePlanningV2Enabled),
      field("isDoNotDispatchEnabled", &FeaturesLocal::isDoNotDispatchEnabled),
      field("isFeedbackCustomQuestionsEnabled", &FeaturesLocal::isFeedbackCustomQuestionsEnabled),
      field("isBadgeScanningEnabled", &FeaturesLocal::isBadgeScanningEnabled),
      field("isShowWeatherTypeEnabled", &FeaturesLocal::isShowWeatherTypeEnabled),
      field("isSiteAccessRulesAdministrationEnabled",
            &FeaturesLocal::isSiteAccessRulesAdministrationEnabled),
      field("isChecklistAssetTasksEnabled", &FeaturesLocal::isChecklistAssetTasksEnabled),
      field("isIgnoreAssetTypeIdEnabled", &FeaturesLocal::isIgnoreAssetTypeIdEnabled),
      field("isAssetFirstMobileEnabled", &FeaturesLocal::isAssetFirstMobileEnabled)};
  QOR_ROW(FeaturesLocal)
};

}  // namespace qor::db
