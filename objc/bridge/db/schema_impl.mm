#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"

@implementation Qor_sdkSqlSchemaImpl

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.db.qorsdk.QorSdkDatabaseImpl.Schema";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)qor_schema {
  static Qor_sdkSqlSchemaImpl *const schema =
      qor::objc::createInstance([Qor_sdkSqlSchemaImpl class]);
  return schema;
}

- (int64_t)version {
  return qor::db::QorSdkDatabase::Schema().version();
}

- (void)createDriver:(id<Qor_sdkSqlDriver>)driver {
  qor::objc::raiseIfFailed(qor::objc::createSchema(*qor::objc::sdkDriver(driver)));
}

- (void)migrateDriver:(id<Qor_sdkSqlDriver>)driver
           oldVersion:(int64_t)oldVersion
           newVersion:(int64_t)newVersion {
  qor::objc::raiseIfFailed(
      qor::objc::migrateSchema(*qor::objc::sdkDriver(driver), oldVersion, newVersion));
}

@end
