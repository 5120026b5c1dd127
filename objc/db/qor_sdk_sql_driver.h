#pragma once

// The connection through which a database object runs its statements.
//
// Qor_sdkSqliteDriver is the SDK's driver: one SQLite file, `name`, in the app container's
// databases folder ($HOME/Library/Application Support/databases), created with mode 0600 in a
// folder of mode 0700 and opened lazily: making the driver opens nothing; the first statement
// opens the file and applies `schema` (a new file is created, an older one migrated). The name
// must be a plain file name (not empty, no "/", not "." or "..") other than the SDK's own cache
// file "qorsdk.db", and the schema must be the database's schema object
// ([[Qor_sdkQorSdkDatabaseCompanion companion] Schema]); anything else raises
// NSInvalidArgumentException. Drivers of one name share the file's one connection; the live
// queries of a database object are told of the writes made through that database object.
//
// A class of the host may adopt Qor_sdkSqlDriver, but the SDK runs statements only through
// drivers it made: handing another object to the SDK raises NSInvalidArgumentException.
//
// The file's connection closes once its drivers and the database objects over them are all
// released. Statements run on the thread that calls them, one at a time.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkSqlSchema;

@protocol Qor_sdkSqlDriver <NSObject>
@end

@interface Qor_sdkSqliteDriver : Qor_sdkBase <Qor_sdkSqlDriver> {
 @private
  void *_core;
}
- (instancetype)initWithSchema:(id<Qor_sdkSqlSchema>)schema name:(NSString *)name;
QOR_SDK_INIT_UNAVAILABLE
@end

NS_ASSUME_NONNULL_END
