#import "db/qor_sdk_qor_sdk_database.h"

#import "bridge/base_private.h"
#import "bridge/db/host_column_adapters.h"
#import "bridge/db/sdk_objects.h"

@implementation Qor_sdkQorSdkDatabaseCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.db.QorSdkDatabase.Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)companion {
  static Qor_sdkQorSdkDatabaseCompanion *const companion =
      qor::objc::createInstance([Qor_sdkQorSdkDatabaseCompanion class]);
  return companion;
}

- (id<Qor_sdkSqlSchema>)Schema {
  return [Qor_sdkSqlSchemaImpl qor_schema];
}

- (id<Qor_sdkQorSdkDatabase>)invokeDriver:(id<Qor_sdkSqlDriver>)driver
                         UserLocalAdapter:(Qor_sdkUserLocalAdapter *)UserLocalAdapter {
  std::shared_ptr<qor::db::SqlDriver> sqlDriver = qor::objc::sdkDriver(driver);
  auto adapter = qor::objc::toCppAdapter(UserLocalAdapter);
  return [Qor_sdkQorSdkDatabaseImpl
      qor_databaseWithDatabase:qor::db::QorSdkDatabase::invoke(std::move(sqlDriver),
                                                               std::move(adapter))];
}

@end
