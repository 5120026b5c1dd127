#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The start-up object, the facade with its companion, and the migration component.

using qor::objc::testing::Signature;

TEST(StartupSignatures, StartUpObjectFacadeAndMigrationComponentMatchTheRule) {
  const std::vector<Signature> table{
      {"Qor_sdkIosQorSdk",
       "initWithEnableLogging:appVersion:authorizationToken:deviceDescription:", "@c@@@"},
      {"Qor_sdkIosQorSdk", "provideAuthInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideAuthorizedUserInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideUnauthorizedUserInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideUserAccessInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideToolsInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideMigrationInteractor", "@"},
      {"Qor_sdkIosQorSdk", "provideTokenInteractor", "@"},
      {"Qor_sdkQorSdk", "provideAuth", "@"},
      {"Qor_sdkQorSdk", "provideAuthorizedUser", "@"},
      {"Qor_sdkQorSdk", "provideUnauthorizedUser", "@"},
      {"Qor_sdkQorSdk", "provideUserAccess", "@"},
      {"Qor_sdkQorSdk", "provideTools", "@"},
      {"Qor_sdkQorSdk", "provideMigration", "@"},
      {"Qor_sdkQorSdk", "provideToken", "@"},
      {"Qor_sdkQorSdkCompanion", "+companion", "@"},
      {"Qor_sdkMigrationComponent", "initWithRootScope:", "@@"},
      {"Qor_sdkMigrationComponent", "provideMigration", "@"},
  };
  qor::objc::testing::ExpectSignatures(table);
}
