/*
 * Carries one row of permission flags between the host and the permissions query object:
 * getPermissions yields such records and insertPermissionsUserPermissionsLocal: stores one. The
 * flags cannot be set after init, so a change means making a new record and writing it. Insert
 * adds a row and replaces none, so deletePermissions has to run first, best inside one
 * transaction. Otherwise a second insert leaves two rows and executeAsOne on getPermissions fails.
 */
#pragma once

// A row of table UserPermissionsLocal: the user's 13 permissions, in column order. An immutable
// record: value equality and hash; its text is the row's multi-line form
// ("UserPermissionsLocal [", a line "  name: true|false" per field, "]"). Main thread.

#import "base/qor_sdk_base.h"

// Covers the two object results below, so callers get a nonnull record from init and from doCopy;
// the BOOL values are unaffected.
NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUserPermissionsLocal : Qor_sdkBase {
 @private
  BOOL _isEnableCreateWorkOrder;
  BOOL _isEnableSiteAudit;
  BOOL _isSiteAudit;
  BOOL _isCreateWorkOrder;
  BOOL _isViewWorkOrder;
  BOOL _isEditWorkOrder;
  BOOL _isWorkOrderStatusChange;
  BOOL _isChangeableNte;
  BOOL _isMaskMoney;
  BOOL _isBadgeReviewer;
  BOOL _isProposalProcess;
  BOOL _isProposalRead;
  BOOL _isProposalEnabled;
}
- (instancetype)initWithIsEnableCreateWorkOrder:(BOOL)isEnableCreateWorkOrder
                              isEnableSiteAudit:(BOOL)isEnableSiteAudit
                                    isSiteAudit:(BOOL)isSiteAudit
                              isCreateWorkOrder:(BOOL)isCreateWorkOrder
                                isViewWorkOrder:(BOOL)isViewWorkOrder
                                isEditWorkOrder:(BOOL)isEditWorkOrder
                        isWorkOrderStatusChange:(BOOL)isWorkOrderStatusChange
                                isChangeableNte:(BOOL)isChangeableNte
                                    isMaskMoney:(BOOL)isMaskMoney
                                isBadgeReviewer:(BOOL)isBadgeReviewer
                              isProposalProcess:(BOOL)isProposalProcess
                                 isProposalRead:(BOOL)isProposalRead
                              isProposalEnabled:(BOOL)isProposalEnabled;
// doCopy has no defaults: to change one flag, pass the other twelve from the existing record.
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkUserPermissionsLocal *)doCopyIsEnableCreateWorkOrder:(BOOL)isEnableCreateWorkOrder
                                             isEnableSiteAudit:(BOOL)isEnableSiteAudit
                                                   isSiteAudit:(BOOL)isSiteAudit
                                             isCreateWorkOrder:(BOOL)isCreateWorkOrder
                                               isViewWorkOrder:(BOOL)isViewWorkOrder
                                               isEditWorkOrder:(BOOL)isEditWorkOrder
                                       isWorkOrderStatusChange:(BOOL)isWorkOrderStatusChange
                                               isChangeableNte:(BOOL)isChangeableNte
                                                   isMaskMoney:(BOOL)isMaskMoney
                                               isBadgeReviewer:(BOOL)isBadgeReviewer
                                             isProposalProcess:(BOOL)isProposalProcess
                                                isProposalRead:(BOOL)isProposalRead
                                             isProposalEnabled:(BOOL)isProposalEnabled;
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
@property(readonly) BOOL isEnableCreateWorkOrder;
// Separate from isSiteAudit, the next flag; both are BOOL, so the compiler does not notice when
// one is passed for the other.
@property(readonly) BOOL isEnableSiteAudit;
@property(readonly) BOOL isSiteAudit;
// Fourth in order, while the similarly named isEnableCreateWorkOrder is first; the mapper block of
// getPermissionsMapper: uses the same positions.
@property(readonly) BOOL isCreateWorkOrder;
@property(readonly) BOOL isViewWorkOrder;
@property(readonly) BOOL isEditWorkOrder;
@property(readonly) BOOL isWorkOrderStatusChange;
@property(readonly) BOOL isChangeableNte;
@property(readonly) BOOL isMaskMoney;
@property(readonly) BOOL isBadgeReviewer;
@property(readonly) BOOL isProposalProcess;
@property(readonly) BOOL isProposalRead;
// A further flag has to be added to the field, init, doCopy, component and property lists here and
// to the mapper block. The table needs it too: the schema is at version 1 and its migrate does
// nothing, so existing files would keep 13 columns unless both change.
@property(readonly) BOOL isProposalEnabled;
@end

NS_ASSUME_NONNULL_END
