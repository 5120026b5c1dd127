#pragma once

// The seven interactors made the way the start-up object makes them, each around a C++ fake
// sharing one behaviour and journal (fake_apis.h). Objective-C++ only; make it inside an
// autorelease pool, on the main thread.

#import <Foundation/Foundation.h>

#include <memory>

#import "adapters/interactor_factory.h"
#include "objc/adapters/fake_apis.h"

namespace qor::objc::testing {

struct SdkInteractors {
  std::shared_ptr<FakeBehaviour> behaviour = std::make_shared<FakeBehaviour>();
  std::shared_ptr<FakeQorAuthorizedUser> userApi =
      std::make_shared<FakeQorAuthorizedUser>(behaviour);

  Qor_sdkQorAuthInteractor* auth = makeInteractor(std::make_shared<FakeQorAuth>(behaviour));
  Qor_sdkQorAuthorizedUserInteractor* user = makeInteractor(userApi);
  Qor_sdkQorMigrationInteractor* migration =
      makeInteractor(std::make_shared<FakeQorMigration>(behaviour));
  Qor_sdkQorTokenInteractor* token = makeInteractor(std::make_shared<FakeQorToken>(behaviour));
  Qor_sdkQorToolsInteractor* tools = makeInteractor(std::make_shared<FakeQorTools>(behaviour));
  Qor_sdkQorUnauthorizedUserInteractor* guest =
      makeInteractor(std::make_shared<FakeQorUnauthorizedUser>(behaviour));
  Qor_sdkQorUserAccessInteractor* access =
      makeInteractor(std::make_shared<FakeQorUserAccess>(behaviour));
};

// Parameter records for the calls that take one.
inline Qor_sdkConfigurationMigrationParams* migrationParams() {
  return [[[Qor_sdkConfigurationMigrationParams alloc]
      initWithMigrationType:[Qor_sdkMigrationTokenTypeParams jwtToken]
                      token:@"legacy-token"
                  tokenType:@"Bearer"
               refreshToken:@"legacy-refresh"
         defaultSubscribeId:-1] autorelease];
}

inline Qor_sdkConfigurationBaseUrlsParams* baseUrls() {
  return [[[Qor_sdkConfigurationBaseUrlsParams alloc]
      initWithHvUnAuthorizedUrl:@"https://a.example"
             hvAuthorizationUrl:@"https://b.example"
                hvAuthorizedUrl:@"https://c.example"
            jwtAuthorizationUrl:@"https://d.example"] autorelease];
}

}  // namespace qor::objc::testing
