#import "api/qor_sdk_user_permission_params.h"

#import "bridge/enum_entries.h"
#include "qor/api/features/user/model/params/user_permission_params.h"

using qor::UserPermissionParams;

namespace {

Qor_sdkUserPermissionParams *entry(UserPermissionParams value) {
  return qor::objc::enumEntry([Qor_sdkUserPermissionParams class], value);
}

}  // namespace

@implementation Qor_sdkUserPermissionParams

+ (Qor_sdkUserPermissionParams *)workOrderStatusChange {
  return entry(UserPermissionParams::WORK_ORDER_STATUS_CHANGE);
}

+ (Qor_sdkUserPermissionParams *)workOrderChange {
  return entry(UserPermissionParams::WORK_ORDER_CHANGE);
}

+ (Qor_sdkUserPermissionParams *)nteChange {
  return entry(UserPermissionParams::NTE_CHANGE);
}

+ (Qor_sdkUserPermissionParams *)maskMoney {
  return entry(UserPermissionParams::MASK_MONEY);
}

+ (Qor_sdkUserPermissionParams *)workOrderCreate {
  return entry(UserPermissionParams::WORK_ORDER_CREATE);
}

+ (Qor_sdkUserPermissionParams *)siteAudit {
  return entry(UserPermissionParams::SITE_AUDIT);
}

+ (Qor_sdkUserPermissionParams *)proposalProcess {
  return entry(UserPermissionParams::PROPOSAL_PROCESS);
}

+ (Qor_sdkArray<Qor_sdkUserPermissionParams *> *)values {
  return qor::objc::enumValues<UserPermissionParams>([Qor_sdkUserPermissionParams class]);
}

@end
