#pragma once

// The permissions the host can ask about (the permission check).
// Entries in declaration order; each class method returns the same object on every call (see
// Qor_sdkEnum), and `values` returns them all in a new array. Any thread.

#import "base/qor_sdk_array.h"
#import "base/qor_sdk_enum.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUserPermissionParams : Qor_sdkEnum
+ (Qor_sdkUserPermissionParams *)workOrderStatusChange;
+ (Qor_sdkUserPermissionParams *)workOrderChange;
+ (Qor_sdkUserPermissionParams *)nteChange;
+ (Qor_sdkUserPermissionParams *)maskMoney;
+ (Qor_sdkUserPermissionParams *)workOrderCreate;
+ (Qor_sdkUserPermissionParams *)siteAudit;
+ (Qor_sdkUserPermissionParams *)proposalProcess;
+ (Qor_sdkArray<Qor_sdkUserPermissionParams *> *)values;
@end

NS_ASSUME_NONNULL_END
