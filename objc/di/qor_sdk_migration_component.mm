#import "di/qor_sdk_migration_component.h"

#import "bridge/base_private.h"
#import "bridge/objc_ref.h"
#import "core/calls.h"
#import "di/container_private.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"
#include "qor/di/components/tools/migration_component.h"

namespace {

struct Core {
  // Declared first, so that it outlives the component, which refers to its container.
  qor::objc::ObjcRef rootScope;
  qor::di::MigrationComponent component;

  explicit Core(Qor_sdkContainer *scope) : rootScope(scope), component(*[scope qor_container]) {}
};

}  // namespace

@implementation Qor_sdkMigrationComponent

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.di.components.tools.MigrationComponent";
}

- (instancetype)init {
  qor::objc::refusePlainInit(self, "initWithRootScope:");
}

- (instancetype)initWithRootScope:(Qor_sdkContainer *)rootScope {
  // Only the SDK's own container object carries a container the component can build from.
  if (![rootScope isKindOfClass:[Qor_sdkContainer class]]) {
    [self release];
    [NSException raise:NSInvalidArgumentException
                format:@"initWithRootScope: needs the SDK's root container, got %@",
                       qor::objc::classNameOf(rootScope)];
  }
  self = [super init];
  if (self) _qorCore = new Core(rootScope);
  return self;
}

- (void)dealloc {
  delete static_cast<Core *>(_qorCore);
  [super dealloc];
}

- (id<Qor_sdkQorMigration>)provideMigration {
  return qor::objc::toObjc(static_cast<Core *>(_qorCore)->component.provideMigration());
}

@end
