#pragma once

// The statements of table FeaturesLocal of a database object (Qor_sdkQorSdkDatabase).
//
// Reads return a new live query (Qor_sdkQuery) on every call and run nothing; its statement runs
// each time the live query is executed. The mapper variant hands each row's column values to the
// block (integers as Qor_sdkInt, flags as Qor_sdkBoolean, texts as NSString) and takes the
// block's non-nil result as the row's value; the live query keeps the block. Writes run at once
// on the calling thread and then tell this table's live queries (after the outermost commit when
// inside a transaction). Every statement text is fixed and every value is bound. Failures raise
// Qor_sdkFailureException (see db/qor_sdk_query.h for reads).

#import <Foundation/Foundation.h>

#import "db/qor_sdk_query.h"
#import "db/qor_sdk_transacter.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkBoolean;
@class Qor_sdkFeaturesLocal;

@protocol Qor_sdkFeaturesQueries <Qor_sdkTransacter>
// Every row, as Qor_sdkFeaturesLocal.
- (id<Qor_sdkQuery>)getFeatures;
// The 27 flags in column order.
- (id<Qor_sdkQuery>)getFeaturesMapper:
    (id (^)(
        Qor_sdkBoolean *isProposalsEnabled, Qor_sdkBoolean *isAlertsEnabled,
        Qor_sdkBoolean *isDecisionEngineEnabled, Qor_sdkBoolean *isFeedbackEnabled,
        Qor_sdkBoolean *isAssetTaggingEnabled, Qor_sdkBoolean *isCreateWObyAssetTagEnabled,
        Qor_sdkBoolean *isSiteAuditEmailReportEnabled,
        Qor_sdkBoolean *isProposalApproveReasonEnabled, Qor_sdkBoolean *isVideoCapabilityEnabled,
        Qor_sdkBoolean *isDecisionTreeDashEnabled, Qor_sdkBoolean *isProposalAssignReasonEnabled,
        Qor_sdkBoolean *isProviderFeedbackEnabled, Qor_sdkBoolean *isShowReviewsCounterEnabled,
        Qor_sdkBoolean *isInventoryManagementEnabled, Qor_sdkBoolean *isEulaLoginEnabled,
        Qor_sdkBoolean *isSitePlanningEnabled, Qor_sdkBoolean *isShowAssignedTechniciansEnabled,
        Qor_sdkBoolean *isShowInAppTutorialEnabled, Qor_sdkBoolean *isSitePlanningV2Enabled,
        Qor_sdkBoolean *isDoNotDispatchEnabled, Qor_sdkBoolean *isFeedbackCustomQuestionsEnabled,
        Qor_sdkBoolean *isBadgeScanningEnabled, Qor_sdkBoolean *isShowWeatherTypeEnabled,
        Qor_sdkBoolean *isSiteAccessRulesAdministrationEnabled,
        Qor_sdkBoolean *isChecklistAssetTasksEnabled, Qor_sdkBoolean *isIgnoreAssetTypeIdEnabled,
        Qor_sdkBoolean *isAssetFirstMobileEnabled))mapper;
// Adds the row (the table has no key).
- (void)insertFeaturesFeaturesLocal:(Qor_sdkFeaturesLocal *)featuresLocal;
- (void)deleteFeatures;
@end

NS_ASSUME_NONNULL_END
