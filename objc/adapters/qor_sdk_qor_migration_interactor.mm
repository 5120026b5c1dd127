#import "adapters/qor_sdk_qor_migration_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/values.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"

namespace {
using Core = qor::objc::InteractorCore<qor::QorMigration>;
}  // namespace

@interface Qor_sdkQorMigrationInteractor (QorMaking)
- (instancetype)qor_initWithCore:(Core *)core;
@end

@implementation Qor_sdkQorMigrationInteractor

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.adapters.QorMigrationInteractor";
}

- (instancetype)initWithHvMigration:(id<Qor_sdkQorMigration>)hvMigration {
  Core *core = Core::forObject(hvMigration, "Qor_sdkQorMigration", &qor::objc::sdkQorMigrationOf);
  if (core == nullptr) {
    qor::objc::refuseApiObject(self, hvMigration, "Qor_sdkQorMigration", _cmd);
  }
  return [self qor_initWithCore:core];
}

- (instancetype)qor_initWithCore:(Core *)core {
  self = [super init];
  if (self) _qorCore = core;
  return self;
}

- (void)dealloc {
  delete static_cast<Core *>(_qorCore);
  [super dealloc];
}

- (Qor_sdkTaskContext *)taskContext {
  return static_cast<Core *>(_qorCore)->context();
}

- (void)migrationParams:(Qor_sdkConfigurationMigrationParams *)params
               callback:(void (^)(Qor_sdkHvResult *))callback {
  const Core &core = *static_cast<Core *>(_qorCore);
  if (core.refused(self, callback, params, [Qor_sdkConfigurationMigrationParams class], _cmd,
                   "params")) {
    return;
  }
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
  return [[[Qor_sdkQorMigrationInteractor alloc] qor_initWithCore:new Core(std::move(api))]
      autorelease];
}

}  // namespace qor::objc
