#pragma once

// The statements of table AppSettingsLocal of a database object (Qor_sdkQorSdkDatabase).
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

@class Qor_sdkAppSettingsLocal;
@class Qor_sdkBoolean;
@class Qor_sdkInt;

@protocol Qor_sdkAppSettingsQueries <Qor_sdkTransacter>
// Every row, as Qor_sdkAppSettingsLocal.
- (id<Qor_sdkQuery>)getAppSettings;
- (id<Qor_sdkQuery>)getAppSettingsMapper:
    (id (^)(Qor_sdkInt *identifier, Qor_sdkBoolean *isAssetFirstWorkOrderCreation))mapper;
// Inserts the row, replacing the row with the same id.
- (void)insertAppSettingsAppSettingsLocal:(Qor_sdkAppSettingsLocal *)appSettingsLocal;
// Deletes every row.
- (void)delete;
@end

NS_ASSUME_NONNULL_END
