/*
 * Turns the service's list of feature keys into one boolean per switch. The list is searched
 * afresh for each key asked about, with key() supplying the exact text to look for. The order of
 * the list and repeated entries therefore make no difference, and a text that matches no known key
 * is passed over.
 */
#include "qor/data/core/remote/mapper/features_remote_mapper.h"

#include <algorithm>

#include "qor/data/core/remote/models/response/user/features_type.h"

namespace qor {

FeaturesData FeaturesRemoteMapper::map(const FeaturesRemote& model) const {
  // Static, so the reference bound below stays valid; an absent list is then searched as an empty
  // one and leaves the flags off.
  static const std::vector<std::string> kNone;
  const auto& list = model.features ? *model.features : kNone;
  auto has = [&list](FeaturesType type) {
    return std::find(list.begin(), list.end(), key(type)) != list.end();
  };
  using T = FeaturesType;
  // Designated initializers have to follow the member order of FeaturesData. Flag names do not
  // always mirror the keys: "CreateWObyAssetTag" sets isAssetTaggingEnabled, while
  // "CreateWObyAssetTag_CreateWO" sets isCreateWObyAssetTagEnabled. A list holding
  // "InventoryManagement" without "HV_Inventory" leaves isInventoryManagementEnabled false.
  return FeaturesData{
      .isProposalsEnabled = has(T::PROPOSALS_ALLOW),
      .isAlertsEnabled = has(T::ALERTS_ALLOW),
      .isDecisionEngineEnabled = has(T::DECISION_ENGINE),
      .isFeedbackEnabled = has(T::FEEDBACK_ALLOW),
      .isAssetTaggingEnabled = has(T::CREATE_WO_BY_ASSET_TAG),
      .isCreateWObyAssetTagEnabled = has(T::CREATE_WO_BY_ASSET_CREATE_WO_TAG),
      .isSiteAuditEmailReportEnabled = has(T::SITE_AUDIT_EMAIL_REPORT),
      .isProposalApproveReasonEnabled = has(T::PROPOSAL_APPROVE_REASON),
      .isVideoCapabilityEnabled = has(T::VIDEO_CAPABILITY),
      .isDecisionTreeDashEnabled = has(T::DECISION_TREE_DASH),
      .isProposalAssignReasonEnabled = has(T::PROPOSAL_ASSIGN_REASON),
      .isProviderFeedbackEnabled = has(T::PROVIDER_FEEDBACK),
      .isShowReviewsCounterEnabled = has(T::SHOW_REVIEWS_COUNTER),
      .isInventoryManagementEnabled = has(T::INVENTORY_MANAGEMENT) && has(T::HV_INVENTORY),
      .isEulaLoginEnabled = has(T::EULA_LOGIN),
      .isSitePlanningEnabled = has(T::SITE_PLANNING),
      .isShowAssignedTechniciansEnabled = has(T::SHOW_ASSIGNED_TECHNICIANS),
      .isShowInAppTutorialEnabled = has(T::SHOW_IN_APP_TUTORIAL),
      .isSitePlanningV2Enabled = has(T::SITE_PLANNING_V2),
      .isDoNotDispatchEnabled = has(T::DO_NOT_DISPATCH),
      .isFeedbackCustomQuestionsEnabled = has(T::FEEDBACK_CUSTOM_QUESTIONS),
      .isBadgeScanningEnabled = has(T::BADGE_SCANNING),
      .isShowWeatherTypeEnabled = has(T::SHOW_WEATHER_TYPE),
      .isSiteAccessRulesAdministrationEnabled = has(T::SITE_ACCESS_RULES_ADMINISTRATION),
      .isChecklistAssetTasksEnabled = has(T::CHECKLIST_ASSET_TASKS),
      .isIgnoreAssetTypeIdEnabled = has(T::IGNORE_ASSET_TYPE_ID),
      .isAssetFirstMobileEnabled = has(T::ASSET_FIRST_MOBILE),
  };
}

}  // namespace qor
