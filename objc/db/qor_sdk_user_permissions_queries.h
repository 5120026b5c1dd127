#pragma once

// The statements of table UserPermissionsLocal of a database object (Qor_sdkQorSdkDatabase).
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
@class Qor_sdkUserPermissionsLocal;

@protocol Qor_sdkUserPermissionsQueries <Qor_sdkTransacter>
// Every row, as Qor_sdkUserPermissionsLocal.
- (id<Qor_sdkQuery>)getPermissions;
// The 13 flags in column order.
- (id<Qor_sdkQuery>)getPermissionsMapper:
    (id (^)(Qor_sdkBoolean *isEnableCreateWorkOrder, Qor_sdkBoolean *isEnableSiteAudit,
            Qor_sdkBoolean *isSiteAudit, Qor_sdkBoolean *isCreateWorkOrder,
            Qor_sdkBoolean *isViewWorkOrder, Qor_sdkBoolean *isEditWorkOrder,
            Qor_sdkBoolean *isWorkOrderStatusChange, Qor_sdkBoolean *isChangeableNte,
            Qor_sdkBoolean *isMaskMoney, Qor_sdkBoolean *isBadgeReviewer,
            Qor_sdkBoolean *isProposalProcess, Qor_sdkBoolean *isProposalRead,
            Qor_sdkBoolean *isProposalEnabled))mapper;
// Adds the row (the table has no key).
- (void)insertPermissionsUserPermissionsLocal:(Qor_sdkUserPermissionsLocal *)userPermissionsLocal;
- (void)deletePermissions;
@end

NS_ASSUME_NONNULL_END
