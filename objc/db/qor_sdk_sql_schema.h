#pragma once

// What a driver applies to its file when it opens it: a new file gets `create`, a file of an older
// version `migrate`, both inside the driver's opening transaction; a file of a newer version is
// left untouched and every statement fails. The database's one schema object
// ([[Qor_sdkQorSdkDatabaseCompanion companion] Schema]) has version 1, creates the six tables
// and migrates nothing. Called by the host, create and migrate run on the given driver (one the
// SDK made, see Qor_sdkSqliteDriver) and raise Qor_sdkFailureException on failure (create on a
// file that already has the tables fails).

#import <Foundation/Foundation.h>

#import "db/qor_sdk_sql_driver.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkSqlSchema <NSObject>
@property(readonly) int64_t version;
- (void)createDriver:(id<Qor_sdkSqlDriver>)driver;
- (void)migrateDriver:(id<Qor_sdkSqlDriver>)driver
           oldVersion:(int64_t)oldVersion
           newVersion:(int64_t)newVersion;
@end

NS_ASSUME_NONNULL_END
