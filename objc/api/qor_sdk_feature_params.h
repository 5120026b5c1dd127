#pragma once

// The feature switches the host can ask about (the feature check).
// Entries in declaration order; each class method returns the same object on every call (see
// Qor_sdkEnum), and `values` returns them all in a new array. Any thread.

#import "base/qor_sdk_array.h"
#import "base/qor_sdk_enum.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkFeatureParams : Qor_sdkEnum
+ (Qor_sdkFeatureParams *)universal;
+ (Qor_sdkFeatureParams *)accountPayableManager;
+ (Qor_sdkFeatureParams *)mlpInfo;
+ (Qor_sdkFeatureParams *)dashboard;
+ (Qor_sdkFeatureParams *)proposals;
+ (Qor_sdkFeatureParams *)alerts;
+ (Qor_sdkFeatureParams *)decisionEngine;
+ (Qor_sdkFeatureParams *)feedback;
+ (Qor_sdkFeatureParams *)assetTagging;
+ (Qor_sdkFeatureParams *)createWoByAssetTag;
+ (Qor_sdkFeatureParams *)sendAudit;
+ (Qor_sdkFeatureParams *)proposalsApproveReason;
+ (Qor_sdkFeatureParams *)videoCapability;
+ (Qor_sdkFeatureParams *)decisionTreeDash;
+ (Qor_sdkFeatureParams *)proposalsAssignReason;
+ (Qor_sdkFeatureParams *)providerFeedback;
+ (Qor_sdkFeatureParams *)showReviewsCounter;
+ (Qor_sdkFeatureParams *)inventoryManagement;
+ (Qor_sdkFeatureParams *)eulaLogin;
+ (Qor_sdkFeatureParams *)showAssignedTechnicians;
+ (Qor_sdkFeatureParams *)appTutorial;
+ (Qor_sdkFeatureParams *)sitePlanningV2;
+ (Qor_sdkFeatureParams *)doNotDispatch;
+ (Qor_sdkFeatureParams *)feedbackCustomQuestions;
+ (Qor_sdkFeatureParams *)badgeScanning;
+ (Qor_sdkFeatureParams *)weatherType;
+ (Qor_sdkFeatureParams *)badge;
+ (Qor_sdkFeatureParams *)checkListAssetTasks;
+ (Qor_sdkFeatureParams *)proposalsFunctionality;
+ (Qor_sdkFeatureParams *)ignoreAssetTypeId;
+ (Qor_sdkFeatureParams *)powerUserLight;
+ (Qor_sdkFeatureParams *)eulaSignOff;
+ (Qor_sdkFeatureParams *)assetFirstMobile;
+ (Qor_sdkArray<Qor_sdkFeatureParams *> *)values;
@end

NS_ASSUME_NONNULL_END
