#import "qor_sdk_ios_qor_sdk.h"

#import "adapters/interactor_factory.h"
#import "bridge/base_private.h"
#import "bridge/strings.h"
#include "objc/sdk/sdk_startup.h"
#import "sdk/sdk_private.h"

@implementation Qor_sdkIosQorSdk

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.IosQorSdk";
}

- (instancetype)init {
  qor::objc::refusePlainInit(
      self, "initWithEnableLogging:appVersion:authorizationToken:deviceDescription:");
}

- (instancetype)initWithEnableLogging:(BOOL)enableLogging
                           appVersion:(NSString *)appVersion
                   authorizationToken:(NSString *)authorizationToken
                    deviceDescription:(NSString *)deviceDescription {
  self = [super init];
  if (self) {
    _qorSdk = [[Qor_sdkQorSdk
        qor_facadeWithSdk:qor::objc::startQorSdk(enableLogging != NO, qor::objc::toCpp(appVersion),
                                                 qor::objc::toCpp(authorizationToken),
                                                 qor::objc::toCpp(deviceDescription))] retain];
  }
  return self;
}

- (void)dealloc {
  [_qorSdk release];
  [super dealloc];
}

- (Qor_sdkQorSdk *)qor_facade {
  return _qorSdk;
}

- (Qor_sdkQorAuthInteractor *)provideAuthInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideAuth());
}

- (Qor_sdkQorAuthorizedUserInteractor *)provideAuthorizedUserInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideAuthorizedUser());
}

- (Qor_sdkQorUnauthorizedUserInteractor *)provideUnauthorizedUserInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideUnauthorizedUser());
}

- (Qor_sdkQorUserAccessInteractor *)provideUserAccessInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideUserAccess());
}

- (Qor_sdkQorToolsInteractor *)provideToolsInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideTools());
}

- (Qor_sdkQorMigrationInteractor *)provideMigrationInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideMigration());
}

- (Qor_sdkQorTokenInteractor *)provideTokenInteractor {
  return qor::objc::makeInteractor([_qorSdk qor_sdk]->provideToken());
}

@end
