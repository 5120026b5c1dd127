/*
 * Carries one boolean per feature switch, together with a table that pairs each member's name with
 * a pointer to it. Code holding a Features can read a switch directly as a member, or walk kFields
 * to meet the switches by name in declaration order. The two lists are kept by hand and have to
 * change together.
 */
#pragma once

// The feature switches the domain answers feature checks from: those of FeaturesData,
// with isNotificationEnabled and isAppTutorialEnabled renamed and isSitePlanningEnabled eighth.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

// No member has an initialiser here, so whoever builds a Features has to supply the values. Since
// all of them are bool, two values swapped in a positional list still compile and silently
// exchange two switches; adding or moving a member shifts the position of those after it.
struct Features {
  bool isProposalsEnabled;
  bool isNotificationEnabled;
  bool isDecisionEngineEnabled;
  bool isFeedbackEnabled;
  bool isAssetTaggingEnabled;
  bool isCreateWObyAssetTagEnabled;
  bool isSiteAuditEmailReportEnabled;
  // Independent of isSitePlanningV2Enabled below: nothing in this type ties the two, so one can be
  // on while the other is off.
  bool isSitePlanningEnabled;
  bool isProposalApproveReasonEnabled;
  bool isVideoCapabilityEnabled;
  bool isDecisionTreeDashEnabled;
  bool isProposalAssignReasonEnabled;
  bool isProviderFeedbackEnabled;
  bool isShowReviewsCounterEnabled;
  bool isInventoryManagementEnabled;
  bool isEulaLoginEnabled;
  bool isShowAssignedTechniciansEnabled;
  bool isAppTutorialEnabled;
  bool isSitePlanningV2Enabled;
  bool isDoNotDispatchEnabled;
  bool isFeedbackCustomQuestionsEnabled;
  bool isBadgeScanningEnabled;
  bool isShowWeatherTypeEnabled;
  bool isSiteAccessRulesAdministrationEnabled;
  bool isChecklistAssetTasksEnabled;
  bool isIgnoreAssetTypeIdEnabled;
  bool isAssetFirstMobileEnabled;

  static constexpr std::string_view kTypeName = "Features";
  // Has to stand after the members, because the initialiser of a static member sees only names
  // declared above it. The order matches the declarations: std::get<7>(kFields) is the entry of
  // isSitePlanningEnabled, the eighth member. The compiler does not check that a string matches
  // its pointer, nor that a member is listed at all, so a new switch needs its own entry here.
  static constexpr auto kFields = std::tuple{
      field("isProposalsEnabled", &Features::isProposalsEnabled),
      field("isNotificationEnabled", &Features::isNotificationEnabled),
      field("isDecisionEngineEnabled", &Features::isDecisionEngineEnabled),
      field("isFeedbackEnabled", &Features::isFeedbackEnabled),
      field("isAssetTaggingEnabled", &Features::isAssetTaggingEnabled),
      field("isCreateWObyAssetTagEnabled", &Features::isCreateWObyAssetTagEnabled),
      field("isSiteAuditEmailReportEnabled", &Features::isSiteAuditEmailReportEnabled),
      field("isSitePlanningEnabled", &Features::isSitePlanningEnabled),
      field("isProposalApproveReasonEnabled", &Features::isProposalApproveReasonEnabled),
      field("isVideoCapabilityEnabled", &Features::isVideoCapabilityEnabled),
      field("isDecisionTreeDashEnabled", &Features::isDecisionTreeDashEnabled),
      field("isProposalAssignReasonEnabled", &Features::isProposalAssignReasonEnabled),
      field("isProviderFeedbackEnabled", &Features::isProviderFeedbackEnabled),
      field("isShowReviewsCounterEnabled", &Features::isShowReviewsCounterEnabled),
      field("isInventoryManagementEnabled", &Features::isInventoryManagementEnabled),
      field("isEulaLoginEnabled", &Features::isEulaLoginEnabled),
      field("isShowAssignedTechniciansEnabled", &Features::isShowAssignedTechniciansEnabled),
      field("isAppTutorialEnabled", &Features::isAppTutorialEnabled),
      field("isSitePlanningV2Enabled", &Features::isSitePlanningV2Enabled),
      field("isDoNotDispatchEnabled", &Features::isDoNotDispatchEnabled),
      field("isFeedbackCustomQuestionsEnabled", &Features::isFeedbackCustomQuestionsEnabled),
      field("isBadgeScanningEnabled", &Features::isBadgeScanningEnabled),
      field("isShowWeatherTypeEnabled", &Features::isShowWeatherTypeEnabled),
      field("isSiteAccessRulesAdministrationEnabled",
            &Features::isSiteAccessRulesAdministrationEnabled),
      field("isChecklistAssetTasksEnabled", &Features::isChecklistAssetTasksEnabled),
      field("isIgnoreAssetTypeIdEnabled", &Features::isIgnoreAssetTypeIdEnabled),
      field("isAssetFirstMobileEnabled", &Features::isAssetFirstMobileEnabled)};
  QOR_RECORD(Features)
};

}  // namespace qor
