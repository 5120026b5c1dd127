#import "api/qor_sdk_feature_params.h"

#import "bridge/enum_entries.h"
#include "qor/api/features/user/model/params/feature_params.h"

using qor::FeatureParams;

namespace {

Qor_sdkFeatureParams *entry(FeatureParams value) {
  return qor::objc::enumEntry([Qor_sdkFeatureParams class], value);
}

}  // namespace

@implementation Qor_sdkFeatureParams

+ (Qor_sdkFeatureParams *)universal {
  return entry(FeatureParams::UNIVERSAL);
}

+ (Qor_sdkFeatureParams *)accountPayableManager {
  return entry(FeatureParams::ACCOUNT_PAYABLE_MANAGER);
}

+ (Qor_sdkFeatureParams *)mlpInfo {
  return entry(FeatureParams::MLP_INFO);
}

+ (Qor_sdkFeatureParams *)dashboard {
  return entry(FeatureParams::DASHBOARD);
}

+ (Qor_sdkFeatureParams *)proposals {
  return entry(FeatureParams::PROPOSALS);
}

+ (Qor_sdkFeatureParams *)alerts {
  return entry(FeatureParams::ALERTS);
}

+ (Qor_sdkFeatureParams *)decisionEngine {
  return entry(FeatureParams::DECISION_ENGINE);
}

+ (Qor_sdkFeatureParams *)feedback {
  return entry(FeatureParams::FEEDBACK);
}

+ (Qor_sdkFeatureParams *)assetTagging {
  return entry(FeatureParams::ASSET_TAGGING);
}

+ (Qor_sdkFeatureParams *)createWoByAssetTag {
  return entry(FeatureParams::CREATE_WO_BY_ASSET_TAG);
}

+ (Qor_sdkFeatureParams *)sendAudit {
  return entry(FeatureParams::SEND_AUDIT);
}

+ (Qor_sdkFeatureParams *)proposalsApproveReason {
  return entry(FeatureParams::PROPOSALS_APPROVE_REASON);
}

+ (Qor_sdkFeatureParams *)videoCapability {
  return entry(FeatureParams::VIDEO_CAPABILITY);
}

+ (Qor_sdkFeatureParams *)decisionTreeDash {
  return entry(FeatureParams::DECISION_TREE_DASH);
}

+ (Qor_sdkFeatureParams *)proposalsAssignReason {
  return entry(FeatureParams::PROPOSALS_ASSIGN_REASON);
}

+ (Qor_sdkFeatureParams *)providerFeedback {
  return entry(FeatureParams::PROVIDER_FEEDBACK);
}

+ (Qor_sdkFeatureParams *)showReviewsCounter {
  return entry(FeatureParams::SHOW_REVIEWS_COUNTER);
}

+ (Qor_sdkFeatureParams *)inventoryManagement {
  return entry(FeatureParams::INVENTORY_MANAGEMENT);
}

+ (Qor_sdkFeatureParams *)eulaLogin {
  return entry(FeatureParams::EULA_LOGIN);
}

+ (Qor_sdkFeatureParams *)showAssignedTechnicians {
  return entry(FeatureParams::SHOW_ASSIGNED_TECHNICIANS);
}

+ (Qor_sdkFeatureParams *)appTutorial {
  return entry(FeatureParams::APP_TUTORIAL);
}

+ (Qor_sdkFeatureParams *)sitePlanningV2 {
  return entry(FeatureParams::SITE_PLANNING_V2);
}

+ (Qor_sdkFeatureParams *)doNotDispatch {
  return entry(FeatureParams::DO_NOT_DISPATCH);
}

+ (Qor_sdkFeatureParams *)feedbackCustomQuestions {
  return entry(FeatureParams::FEEDBACK_CUSTOM_QUESTIONS);
}

+ (Qor_sdkFeatureParams *)badgeScanning {
  return entry(FeatureParams::BADGE_SCANNING);
}

+ (Qor_sdkFeatureParams *)weatherType {
  return entry(FeatureParams::WEATHER_TYPE);
}

+ (Qor_sdkFeatureParams *)badge {
  return entry(FeatureParams::BADGE);
}

+ (Qor_sdkFeatureParams *)checkListAssetTasks {
  return entry(FeatureParams::CHECK_LIST_ASSET_TASKS);
}

+ (Qor_sdkFeatureParams *)proposalsFunctionality {
  return entry(FeatureParams::PROPOSALS_FUNCTIONALITY);
}

+ (Qor_sdkFeatureParams *)ignoreAssetTypeId {
  return entry(FeatureParams::IGNORE_ASSET_TYPE_ID);
}

+ (Qor_sdkFeatureParams *)powerUserLight {
  return entry(FeatureParams::POWER_USER_LIGHT);
}

+ (Qor_sdkFeatureParams *)eulaSignOff {
  return entry(FeatureParams::EULA_SIGN_OFF);
}

+ (Qor_sdkFeatureParams *)assetFirstMobile {
  return entry(FeatureParams::ASSET_FIRST_MOBILE);
}

+ (Qor_sdkArray<Qor_sdkFeatureParams *> *)values {
  return qor::objc::enumValues<FeatureParams>([Qor_sdkFeatureParams class]);
}

@end
