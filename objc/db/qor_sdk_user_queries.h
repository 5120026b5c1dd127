#pragma once

// The statements of table UserLocal of a database object (Qor_sdkQorSdkDatabase); roles and
// dashboards pass through the database's column adapters (Qor_sdkUserLocalAdapter).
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

@class Qor_sdkDashboardDataLocal;
@class Qor_sdkBoolean;
@class Qor_sdkFloat;
@class Qor_sdkInt;
@class Qor_sdkUserLocal;

@protocol Qor_sdkUserQueries <Qor_sdkTransacter>
// Every row, as Qor_sdkUserLocal.
- (id<Qor_sdkQuery>)getUser;
// roles as Qor_sdkInt, dashboards as Qor_sdkDashboardDataLocal, proposalLimit as Qor_sdkFloat.
- (id<Qor_sdkQuery>)getUserMapper:
    (id (^)(Qor_sdkInt *identifier, NSString *name, NSString *fullName, NSString *email,
            NSArray<Qor_sdkInt *> *roles, NSArray<Qor_sdkDashboardDataLocal *> *dashboards,
            Qor_sdkBoolean *isDashboard, Qor_sdkBoolean *isUniversalUser,
            Qor_sdkFloat *proposalLimit, Qor_sdkInt *proposalCurrencyId,
            Qor_sdkBoolean *isAccountPayableManager, Qor_sdkBoolean *isMlpUser,
            Qor_sdkBoolean *eulaSigned, Qor_sdkInt *subscriberId,
            Qor_sdkInt *defaultHvUserSetupId))mapper;
// The id of every row, as Qor_sdkInt.
- (id<Qor_sdkQuery>)getUserId;
// Inserts the row, replacing the row with the same id; tells getUser and getUserId.
- (void)insertUserUserLocal:(Qor_sdkUserLocal *)userLocal;
// Deletes every row; tells getUser and getUserId.
- (void)deleteUser;
@end

NS_ASSUME_NONNULL_END
