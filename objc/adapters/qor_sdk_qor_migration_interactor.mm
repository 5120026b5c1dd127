#import "adapters/qor_sdk_qor_migration_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/values.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"

namespace {
using MigrationCore = qor::objc::InteractorCore<qor::QorMigration>;
}  // namespace

@implementation Qor_sdkQorMigrationInteractor

QOR_INTERACTOR(qor::QorMigration, "QorMigrationInteractor", "initWithHvMigration:")

- (instancetype)initWithHvMigration:(id<Qor_sdkQorMigration>)hvMigration {
  return [self qor_initWithCore:qor::objc::coreForObject<qor::QorMigration>(
                                    self, hvMigration, "Qor_sdkQorMigration",
                                    &qor::objc::sdkQorMigrationOf, _cmd)];
}

- (void)migrationParams:(Qor_sdkConfigurationMigrationParams *)params
               callback:(void (^)(Qor_sdkHvResult *))callback {
  const MigrationCore &core = *static_cast<MigrationCore *>(_qorCore);
  if (core.refused(self, callback, qor::objc::refusedMigrationParams(params, _cmd))) return;
  if (core.api()) {
    return core.call<void>(self, callback, [api = core.api(), params = qor::objc::toCpp(params)] {
      return api->migration(params);
    });
  }
  qor::objc::ObjcRef host(core.host()), record(params);
  core.callHost(self, callback, @selector(migrationParams:completionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorMigration> api = host.get();
                  [api migrationParams:record.get() completionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorMigrationInteractor *makeInteractor(std::shared_ptr<QorMigration> api) {
  return newInteractor([Qor_sdkQorMigrationInteractor class], std::move(api));
}

}  // namespace qor::objc
