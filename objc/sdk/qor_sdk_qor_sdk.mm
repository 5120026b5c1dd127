#import "sdk/qor_sdk_qor_sdk.h"

#import "bridge/base_private.h"
#import "bridge/objc_ref.h"
#import "di/container_private.h"
#import "protocols/qor_sdk_qor_auth_wrapper.h"
#import "protocols/qor_sdk_qor_authorized_user_wrapper.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"
#import "protocols/qor_sdk_qor_token_wrapper.h"
#import "protocols/qor_sdk_qor_tools_wrapper.h"
#import "protocols/qor_sdk_qor_unauthorized_user_wrapper.h"
#import "protocols/qor_sdk_qor_user_access_wrapper.h"
#import "sdk/sdk_private.h"

namespace {

struct Core {
  std::shared_ptr<qor::QorSdk> sdk;
  // Made at its first request.
  qor::objc::ObjcRef rootScope;
};

}  // namespace

@implementation Qor_sdkQorSdk

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.sdk.QorSdk";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkQorSdk *)qor_facadeWithSdk:(std::shared_ptr<qor::QorSdk>)sdk {
  Qor_sdkQorSdk *facade = qor::objc::createInstance([Qor_sdkQorSdk class]);
  facade->_qorCore = new Core{std::move(sdk), {}};
  return [facade autorelease];
}

- (void)dealloc {
  delete static_cast<Core *>(_qorCore);
  [super dealloc];
}

- (const std::shared_ptr<qor::QorSdk> &)qor_sdk {
  return static_cast<Core *>(_qorCore)->sdk;
}

- (Qor_sdkContainer *)qor_rootScope {
  Core &core = *static_cast<Core *>(_qorCore);
  if (core.rootScope.get() == nil) {
    // The container lives in the facade's composition root: the object holds the facade.
    core.rootScope = qor::objc::ObjcRef(
        [Qor_sdkContainer qor_containerWith:std::shared_ptr<const qor::di::Container>(
                                                core.sdk, &core.sdk->rootComponent().rootScope())]);
  }
  return core.rootScope.get();
}

- (id<Qor_sdkQorAuth>)provideAuth {
  return qor::objc::toObjc([self qor_sdk]->provideAuth());
}

- (id<Qor_sdkQorAuthorizedUser>)provideAuthorizedUser {
  return qor::objc::toObjc([self qor_sdk]->provideAuthorizedUser());
}

- (id<Qor_sdkQorUnauthorizedUser>)provideUnauthorizedUser {
  return qor::objc::toObjc([self qor_sdk]->provideUnauthorizedUser());
}

- (id<Qor_sdkQorUserAccess>)provideUserAccess {
  return qor::objc::toObjc([self qor_sdk]->provideUserAccess());
}

- (id<Qor_sdkQorTools>)provideTools {
  return qor::objc::toObjc([self qor_sdk]->provideTools());
}

- (id<Qor_sdkQorMigration>)provideMigration {
  return qor::objc::toObjc([self qor_sdk]->provideMigration());
}

- (id<Qor_sdkQorToken>)provideToken {
  return qor::objc::toObjc([self qor_sdk]->provideToken());
}

@end

@implementation Qor_sdkQorSdkCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.sdk.QorSdk.Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkQorSdkCompanion *)companion {
  static Qor_sdkQorSdkCompanion *const companion =
      qor::objc::createInstance([Qor_sdkQorSdkCompanion class]);
  return companion;
}

@end
