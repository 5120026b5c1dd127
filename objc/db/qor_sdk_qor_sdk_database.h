#pragma once

// A database object of the SDK's cache schema: six tables, one query object each. A host builds
// its own with [[Qor_sdkQorSdkDatabaseCompanion companion] invokeDriver:UserLocalAdapter:]; the
// database the SDK itself uses is never handed out. Each member returns the query object made
// together with the database, the same object on every call; reading one runs nothing. The
// database and its query objects share one transaction (Qor_sdkTransacter).
//
// Qor_sdkQorSdkDatabaseCompanion, one object for the process (+companion):
// - Schema: the database's one schema object (version 1; create makes the six tables; migrate
//   does nothing), the same object on every call.
// - invokeDriver:UserLocalAdapter: a new database object with six new query objects over the
//   driver (a Qor_sdkSqliteDriver; another object raises NSInvalidArgumentException) and the
//   column adapters of table UserLocal. Runs no statement. The database keeps the driver and the
//   adapters.
// Main thread, like the objects it makes; the companion and the schema object may be used on any
// thread.

#import "base/qor_sdk_base.h"
#import "db/qor_sdk_account_queries.h"
#import "db/qor_sdk_app_settings_queries.h"
#import "db/qor_sdk_features_queries.h"
#import "db/qor_sdk_sql_driver.h"
#import "db/qor_sdk_sql_schema.h"
#import "db/qor_sdk_subsidiaries_queries.h"
#import "db/qor_sdk_transacter.h"
#import "db/qor_sdk_user_permissions_queries.h"
#import "db/qor_sdk_user_queries.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkUserLocalAdapter;

@protocol Qor_sdkQorSdkDatabase <Qor_sdkTransacter>
@property(readonly) id<Qor_sdkAccountQueries> accountQueries;
@property(readonly) id<Qor_sdkAppSettingsQueries> appSettingsQueries;
@property(readonly) id<Qor_sdkFeaturesQueries> featuresQueries;
@property(readonly) id<Qor_sdkSubsidiariesQueries> subsidiariesQueries;
@property(readonly) id<Qor_sdkUserPermissionsQueries> userPermissionsQueries;
@property(readonly) id<Qor_sdkUserQueries> userQueries;
@end

@interface Qor_sdkQorSdkDatabaseCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (instancetype)companion;
- (id<Qor_sdkSqlSchema>)Schema;
- (id<Qor_sdkQorSdkDatabase>)invokeDriver:(id<Qor_sdkSqlDriver>)driver
                         UserLocalAdapter:(Qor_sdkUserLocalAdapter *)UserLocalAdapter;
@end

NS_ASSUME_NONNULL_END
