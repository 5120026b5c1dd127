#import "protocols/qor_sdk_qor_migration_wrapper.h"

#import "bridge/base_private.h"
#import "bridge/values.h"

namespace qor::objc {

id<Qor_sdkQorMigration> toObjc(std::shared_ptr<QorMigration> api) {
  return wrapApi([Qor_sdkQorMigrationWrapper class], std::move(api));
}

std::shared_ptr<QorMigration> sdkQorMigrationOf(id _Nullable object) {
  return wrappedApi<QorMigration>([Qor_sdkQorMigrationWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorMigrationWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.migration.MigrationInteractor";
}

- (void)migrationParams:(Qor_sdkConfigurationMigrationParams *)params
      completionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  if (Qor_sdkThrowable *refused = qor::objc::refusedMigrationParams(params, _cmd)) {
    return qor::objc::answerLater<std::any>(self, completionHandler,
                                            qor::objc::failingOperation(refused));
  }
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorMigrationOf(self), params = qor::objc::toCpp(params)] {
        return api->migration(params);
      });
}

@end
