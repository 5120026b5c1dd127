/*
 * Declares a value object of 27 BOOL switches that, unlike the account and settings rows, carries
 * no id. Values enter together through the one initializer or through the doCopy method, and are
 * read back by named property or numbered component. One order runs through the fields, both
 * argument lists and the properties, so adding, removing or moving a switch means changing all of
 * them, and the component methods, in step.
 */
#pragma once

// A row of table FeaturesLocal: the user's 27 feature switches, in column order. An immutable
// record: value equality and hash; its text is the row's multi-line form ("FeaturesLocal [", a
// line "  name: true|false" per field, "]"). Main thread.

#import "base/qor_sdk_base.h"

// Makes the object results of the initializer and of doCopy non-null for callers. The BOOL values
// are plain scalars and are not affected.
NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkFeaturesLocal : Qor_sdkBase {
 @private
  BOOL _isProposalsEnabled;
  BOOL _isAlertsEnabled;
  BOOL _isDecisionEngineEnabled;
  BOOL _isFeedbackEnabled;
  BOOL _isAssetTaggingEnabled;
  BOOL _isCreateWObyAssetTagEnabled;
  BOOL _isSiteAuditEmailReportEnabled;
  BOOL _isProposalApproveReasonEnabled;
  BOOL _isVideoCapabilityEnabled;
  BOOL _isDecisionTreeDashEnabled;
  BOOL _isProposalAssignReasonEnabled;
  BOOL _isProviderFeedbackEnabled;
  BOOL _isShowReviewsCounterEnabled;
  BOOL _isInventoryManagementEnabled;
  BOOL _isEulaLoginEnabled;
  BOOL _isSitePlanningEnabled;
  BOOL _isShowAssignedTechniciansEnabled;
  BOOL _isShowInAppTutorialEnabled;
  BOOL _isSitePlanningV2Enabled;
  BOOL _isDoNotDispatchEnabled;
  BOOL _isFeedbackCustomQuestionsEnabled;
  BOOL _isBadgeScanningEnabled;
  BOOL _isShowWeatherTypeEnabled;
  BOOL _isSiteAccessRulesAdministrationEnabled;
  BOOL _isChecklistAssetTasksEnabled;
  BOOL _isIgnoreAssetTypeIdEnabled;
  BOOL _isAssetFirstMobileEnabled;
}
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
                 isAssetFirstMobileEnabled:(BOOL)isAssetFirstMobileEnabled;
// All 27 arguments have the same type, so the compiler cannot notice two values passed in each
// other's place; only the labels tell them apart. None has a default.
QOR_SDK_INIT_UNAVAILABLE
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
                         isAssetFirstMobileEnabled:(BOOL)isAssetFirstMobileEnabled;
- (BOOL)component1;
- (BOOL)component2;
- (BOOL)component3;
- (BOOL)component4;
- (BOOL)component5;
- (BOOL)component6;
- (BOOL)component7;
- (BOOL)component8;
- (BOOL)component9;
- (BOOL)component10;
- (BOOL)component11;
- (BOOL)component12;
- (BOOL)component13;
- (BOOL)component14;
- (BOOL)component15;
- (BOOL)component16;
- (BOOL)component17;
- (BOOL)component18;
- (BOOL)component19;
- (BOOL)component20;
- (BOOL)component21;
- (BOOL)component22;
- (BOOL)component23;
- (BOOL)component24;
- (BOOL)component25;
- (BOOL)component26;
- (BOOL)component27;
// The getter has the property's full name, with its prefix, as no other getter is declared. Being
// readonly, a switch is changed by making another record: to turn this one off, pass NO first to
// doCopy and the current values for the other 26.
@property(readonly) BOOL isProposalsEnabled;
// Sending this or another of the getters to nil answers NO, so a caller that must tell a missing
// record from a switch that is off has to check the object first.
@property(readonly) BOOL isAlertsEnabled;
@property(readonly) BOOL isDecisionEngineEnabled;
// Fourth in order. The provider feedback switch (12th) and the custom questions switch (21st) are
// fields of their own, and setting one here does not set the others.
@property(readonly) BOOL isFeedbackEnabled;
@property(readonly) BOOL isAssetTaggingEnabled;
// The unusual capitals are part of the selector, and the initializer and doCopy labels repeat
// them, so a respelling breaks callers of all three.
@property(readonly) BOOL isCreateWObyAssetTagEnabled;
@property(readonly) BOOL isSiteAuditEmailReportEnabled;
// Eighth in order, and easily confused with isProposalAssignReasonEnabled, which is 11th; two
// unrelated switches stand between them.
@property(readonly) BOOL isProposalApproveReasonEnabled;
@property(readonly) BOOL isVideoCapabilityEnabled;
// Tenth in order and separate from isDecisionEngineEnabled, the third.
@property(readonly) BOOL isDecisionTreeDashEnabled;
@property(readonly) BOOL isProposalAssignReasonEnabled;
@property(readonly) BOOL isProviderFeedbackEnabled;
@property(readonly) BOOL isShowReviewsCounterEnabled;
// The middle of the order, with 13 switches before it and 13 after, which helps when checking a
// long argument list by position.
@property(readonly) BOOL isInventoryManagementEnabled;
@property(readonly) BOOL isEulaLoginEnabled;
// Kept beside isSitePlanningV2Enabled, not replaced by it: this is the 16th value and that one the
// 19th, and a record holds both, in any combination.
@property(readonly) BOOL isSitePlanningEnabled;
@property(readonly) BOOL isShowAssignedTechniciansEnabled;
@property(readonly) BOOL isShowInAppTutorialEnabled;
@property(readonly) BOOL isSitePlanningV2Enabled;
// The name is itself a negative, so take care when testing it: NO means that this switch is off,
// and it is also the answer from a nil record.
@property(readonly) BOOL isDoNotDispatchEnabled;
@property(readonly) BOOL isFeedbackCustomQuestionsEnabled;
@property(readonly) BOOL isBadgeScanningEnabled;
@property(readonly) BOOL isShowWeatherTypeEnabled;
// The 24th value. The initializer and doCopy align their colons to this label, the longest of the
// later ones.
@property(readonly) BOOL isSiteAccessRulesAdministrationEnabled;
@property(readonly) BOOL isChecklistAssetTasksEnabled;
// Second to last, the 26th value; like the others it is a plain flag and carries no asset type id.
@property(readonly) BOOL isIgnoreAssetTypeIdEnabled;
// The 27th and last value. A switch appended after it would need a component28 as well as its
// field, labels and property. It is distinct from isAssetFirstWorkOrderCreation, which belongs to
// the application settings row.
@property(readonly) BOOL isAssetFirstMobileEnabled;
@end

NS_ASSUME_NONNULL_END
