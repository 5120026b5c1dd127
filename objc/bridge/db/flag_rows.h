#pragma once

// The fields of the two flag rows in column order, as X-macro lists of X(position, name), and
// the members a flag row makes of each entry. Internal.

#import "bridge/data_class.h"

#define QOR_FEATURES_LOCAL_FIELDS(X)            \
  X(1, isProposalsEnabled)                      \
  X(2, isAlertsEnabled)                         \
  X(3, isDecisionEngineEnabled)                 \
  X(4, isFeedbackEnabled)                       \
  X(5, isAssetTaggingEnabled)                   \
  X(6, isCreateWObyAssetTagEnabled)             \
  X(7, isSiteAuditEmailReportEnabled)           \
  X(8, isProposalApproveReasonEnabled)          \
  X(9, isVideoCapabilityEnabled)                \
  X(10, isDecisionTreeDashEnabled)              \
  X(11, isProposalAssignReasonEnabled)          \
  X(12, isProviderFeedbackEnabled)              \
  X(13, isShowReviewsCounterEnabled)            \
  X(14, isInventoryManagementEnabled)           \
  X(15, isEulaLoginEnabled)                     \
  X(16, isSitePlanningEnabled)                  \
  X(17, isShowAssignedTechniciansEnabled)       \
  X(18, isShowInAppTutorialEnabled)             \
  X(19, isSitePlanningV2Enabled)                \
  X(20, isDoNotDispatchEnabled)                 \
  X(21, isFeedbackCustomQuestionsEnabled)       \
  X(22, isBadgeScanningEnabled)                 \
  X(23, isShowWeatherTypeEnabled)               \
  X(24, isSiteAccessRulesAdministrationEnabled) \
  X(25, isChecklistAssetTasksEnabled)           \
  X(26, isIgnoreAssetTypeIdEnabled)             \
  X(27, isAssetFirstMobileEnabled)

#define QOR_USER_PERMISSIONS_LOCAL_FIELDS(X) \
  X(1, isEnableCreateWorkOrder)              \
  X(2, isEnableSiteAudit)                    \
  X(3, isSiteAudit)                          \
  X(4, isCreateWorkOrder)                    \
  X(5, isViewWorkOrder)                      \
  X(6, isEditWorkOrder)                      \
  X(7, isWorkOrderStatusChange)              \
  X(8, isChangeableNte)                      \
  X(9, isMaskMoney)                          \
  X(10, isBadgeReviewer)                     \
  X(11, isProposalProcess)                   \
  X(12, isProposalRead)                      \
  X(13, isProposalEnabled)

// The getter and the component of a flag, in an @implementation.
#define QOR_FLAG_ACCESSORS(position, name) \
  -(BOOL)name {                            \
    return _##name;                        \
  }                                        \
  -(BOOL)component##position {             \
    return [self name];                    \
  }

// The flag's entry in a DataClassShape's property list.
#define QOR_FLAG_PROPERTY(position, name) ::qor::objc::boolProperty(#name, @selector(name)),

// Stores the initializer's parameter of the same name.
#define QOR_FLAG_STORE(position, name) _##name = name;
