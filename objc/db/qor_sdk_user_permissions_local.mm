#import "db/qor_sdk_user_permissions_local.h"

#import "bridge/db/flag_rows.h"

namespace {

const qor::objc::DataClassShape &userPermissionsLocalShape() {
  static const qor::objc::DataClassShape shape{
      "UserPermissionsLocal", {QOR_USER_PERMISSIONS_LOCAL_FIELDS(QOR_FLAG_PROPERTY)}};
  return shape;
}

}  // namespace

@implementation Qor_sdkUserPermissionsLocal

QOR_ROW_CLASS(userPermissionsLocalShape())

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
                              isProposalEnabled:(BOOL)isProposalEnabled {
  self = [super init];
  if (self) {
    QOR_USER_PERMISSIONS_LOCAL_FIELDS(QOR_FLAG_STORE)
  }
  return self;
}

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
                                             isProposalEnabled:(BOOL)isProposalEnabled {
  return [[[Qor_sdkUserPermissionsLocal alloc]
      initWithIsEnableCreateWorkOrder:isEnableCreateWorkOrder
                    isEnableSiteAudit:isEnableSiteAudit
                          isSiteAudit:isSiteAudit
                    isCreateWorkOrder:isCreateWorkOrder
                      isViewWorkOrder:isViewWorkOrder
                      isEditWorkOrder:isEditWorkOrder
              isWorkOrderStatusChange:isWorkOrderStatusChange
                      isChangeableNte:isChangeableNte
                          isMaskMoney:isMaskMoney
                      isBadgeReviewer:isBadgeReviewer
                    isProposalProcess:isProposalProcess
                       isProposalRead:isProposalRead
                    isProposalEnabled:isProposalEnabled] autorelease];
}

QOR_USER_PERMISSIONS_LOCAL_FIELDS(QOR_FLAG_ACCESSORS)

@end
