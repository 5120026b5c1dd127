#import "db/qor_sdk_features_local.h"

#import "bridge/db/flag_rows.h"

namespace {

const qor::objc::DataClassShape &featuresLocalShape() {
  static const qor::objc::DataClassShape shape{"FeaturesLocal",
                                               {QOR_FEATURES_LOCAL_FIELDS(QOR_FLAG_PROPERTY)}};
  return shape;
}

}  // namespace

@implementation Qor_sdkFeaturesLocal

QOR_ROW_CLASS(featuresLocalShape())

- (instancetype)initWithIsProposalsEnabled:(BOOL)isProposalsEnabled
                           isAlertsEnabled:(BOOL)isAlertsEnabled
                   isDecisionEngineEnabled:(BOOL)isDecisionEngineEnabled
                         isFeedbackEnabled:(BOOL)isFeedbackEnabled
                     isAssetTaggingEnabled:(BOOL)isAssetTaggingEnabled
               isCreateWObyAssetTagEnabled:(BOOL)isCreateWObyAssetTagEnabled
             isSiteAuditEmailReportEnabled:(BOOL)isSiteAuditEmailReportEnabled
            isProposalApproveReasonEnabled:(BOOL)isProposalApproveReasonEnabled
                  isVideoCapabilityEnabled:(BOOL)isVideoCapabilityEnabled
                 isDecisionTreeDashEnabled:(BOOL)isDecisionTreeDashEnabled
             isProposalAssignReasonEnabled:(BOOL)isProposalAssignReasonEnabled
                 isProviderFeedbackEnabled:(BOOL)isProviderFeedbackEnabled
               isShowReviewsCounterEnabled:(BOOL)isShowReviewsCounterEnabled
              isInventoryManagementEnabled:(BOOL)isInventoryManagementEnabled
                        isEulaLoginEnabled:(BOOL)isEulaLoginEnabled
                     isSitePlanningEnabled:(BOOL)isSitePlanningEnabled
          isShowAssignedTechniciansEnabled:(BOOL)isShowAssignedTechniciansEnabled
                isShowInAppTutorialEnabled:(BOOL)isShowInAppTutorialEnabled
                   isSitePlanningV2Enabled:(BOOL)isSitePlanningV2Enabled
                    isDoNotDispatchEnabled:(BOOL)isDoNotDispatchEnabled
          isFeedbackCustomQuestionsEnabled:(BOOL)isFeedbackCustomQuestionsEnabled
                    isBadgeScanningEnabled:(BOOL)isBadgeScanningEnabled
                  isShowWeatherTypeEnabled:(BOOL)isShowWeatherTypeEnabled
    isSiteAccessRulesAdministrationEnabled:(BOOL)isSiteAccessRulesAdministrationEnabled
              isChecklistAssetTasksEnabled:(BOOL)isChecklistAssetTasksEnabled
                isIgnoreAssetTypeIdEnabled:(BOOL)isIgnoreAssetTypeIdEnabled
                 isAssetFirstMobileEnabled:(BOOL)isAssetFirstMobileEnabled {
  self = [super init];
  if (self) {
    QOR_FEATURES_LOCAL_FIELDS(QOR_FLAG_STORE)
  }
  return self;
}

- (Qor_sdkFeaturesLocal *)doCopyIsProposalsEnabled:(BOOL)isProposalsEnabled
                                   isAlertsEnabled:(BOOL)isAlertsEnabled
                           isDecisionEngineEnabled:(BOOL)isDecisionEngineEnabled
                                 isFeedbackEnabled:(BOOL)isFeedbackEnabled
                             isAssetTaggingEnabled:(BOOL)isAssetTaggingEnabled
                       isCreateWObyAssetTagEnabled:(BOOL)isCreateWObyAssetTagEnabled
                     isSiteAuditEmailReportEnabled:(BOOL)isSiteAuditEmailReportEnabled
                    isProposalApproveReasonEnabled:(BOOL)isProposalApproveReasonEnabled
                          isVideoCapabilityEnabled:(BOOL)isVideoCapabilityEnabled
                         isDecisionTreeDashEnabled:(BOOL)isDecisionTreeDashEnabled
                     isProposalAssignReasonEnabled:(BOOL)isProposalAssignReasonEnabled
                         isProviderFeedbackEnabled:(BOOL)isProviderFeedbackEnabled
                       isShowReviewsCounterEnabled:(BOOL)isShowReviewsCounterEnabled
                      isInventoryManagementEnabled:(BOOL)isInventoryManagementEnabled
                                isEulaLoginEnabled:(BOOL)isEulaLoginEnabled
                             isSitePlanningEnabled:(BOOL)isSitePlanningEnabled
                  isShowAssignedTechniciansEnabled:(BOOL)isShowAssignedTechniciansEnabled
                        isShowInAppTutorialEnabled:(BOOL)isShowInAppTutorialEnabled
                           isSitePlanningV2Enabled:(BOOL)isSitePlanningV2Enabled
                            isDoNotDispatchEnabled:(BOOL)isDoNotDispatchEnabled
                  isFeedbackCustomQuestionsEnabled:(BOOL)isFeedbackCustomQuestionsEnabled
                            isBadgeScanningEnabled:(BOOL)isBadgeScanningEnabled
                          isShowWeatherTypeEnabled:(BOOL)isShowWeatherTypeEnabled
            isSiteAccessRulesAdministrationEnabled:(BOOL)isSiteAccessRulesAdministrationEnabled
                      isChecklistAssetTasksEnabled:(BOOL)isChecklistAssetTasksEnabled
                        isIgnoreAssetTypeIdEnabled:(BOOL)isIgnoreAssetTypeIdEnabled
                         isAssetFirstMobileEnabled:(BOOL)isAssetFirstMobileEnabled {
  return [[[Qor_sdkFeaturesLocal alloc]
                  initWithIsProposalsEnabled:isProposalsEnabled
                             isAlertsEnabled:isAlertsEnabled
                     isDecisionEngineEnabled:isDecisionEngineEnabled
                           isFeedbackEnabled:isFeedbackEnabled
                       isAssetTaggingEnabled:isAssetTaggingEnabled
                 isCreateWObyAssetTagEnabled:isCreateWObyAssetTagEnabled
               isSiteAuditEmailReportEnabled:isSiteAuditEmailReportEnabled
              isProposalApproveReasonEnabled:isProposalApproveReasonEnabled
                    isVideoCapabilityEnabled:isVideoCapabilityEnabled
                   isDecisionTreeDashEnabled:isDecisionTreeDashEnabled
               isProposalAssignReasonEnabled:isProposalAssignReasonEnabled
                   isProviderFeedbackEnabled:isProviderFeedbackEnabled
                 isShowReviewsCounterEnabled:isShowReviewsCounterEnabled
                isInventoryManagementEnabled:isInventoryManagementEnabled
                          isEulaLoginEnabled:isEulaLoginEnabled
                       isSitePlanningEnabled:isSitePlanningEnabled
            isShowAssignedTechniciansEnabled:isShowAssignedTechniciansEnabled
                  isShowInAppTutorialEnabled:isShowInAppTutorialEnabled
                     isSitePlanningV2Enabled:isSitePlanningV2Enabled
                      isDoNotDispatchEnabled:isDoNotDispatchEnabled
            isFeedbackCustomQuestionsEnabled:isFeedbackCustomQuestionsEnabled
                      isBadgeScanningEnabled:isBadgeScanningEnabled
                    isShowWeatherTypeEnabled:isShowWeatherTypeEnabled
      isSiteAccessRulesAdministrationEnabled:isSiteAccessRulesAdministrationEnabled
                isChecklistAssetTasksEnabled:isChecklistAssetTasksEnabled
                  isIgnoreAssetTypeIdEnabled:isIgnoreAssetTypeIdEnabled
                   isAssetFirstMobileEnabled:isAssetFirstMobileEnabled] autorelease];
}

QOR_FEATURES_LOCAL_FIELDS(QOR_FLAG_ACCESSORS)

@end
