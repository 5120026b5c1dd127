#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#import "core/calls.h"
#import "objc/sdk/sdk_host_test.h"
#import "objc/support/objc_test.h"
#include "qor/platform/log/log.h"
#import "sdk/sdk_private.h"

// Start-up: what it builds and leaves behind, the facade behind the start-up object, and the
// migration component over the facade's root container.

namespace qor::objc::testing {
namespace {

using IosQorSdkStartUp = SdkHostTest;

// Every path below `root`, relative to it.
std::set<std::string> treeOf(const std::filesystem::path& root) {
  std::set<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    paths.insert(entry.path().lexically_relative(root).string());
  }
  return paths;
}

TEST_F(IosQorSdkStartUp, AFreshInstallKeepsOnlyTheDatabasesFolderAndSendsNothing) {
  Qor_sdkIosQorSdk* sdk = startSdk();
  // Every interactor, twice: each call makes a new one, and none does any work yet.
  NSArray* made = @[
    [sdk provideAuthInteractor], [sdk provideAuthorizedUserInteractor],
    [sdk provideUnauthorizedUserInteractor], [sdk provideUserAccessInteractor],
    [sdk provideToolsInteractor], [sdk provideMigrationInteractor], [sdk provideTokenInteractor]
  ];
  EXPECT_NE([sdk provideAuthInteractor], [made objectAtIndex:0]);
  EXPECT_NE([sdk provideTokenInteractor], [made objectAtIndex:6]);
  EXPECT_TRUE([[made objectAtIndex:1] isKindOfClass:[Qor_sdkQorAuthorizedUserInteractor class]]);
  EXPECT_TRUE([[made objectAtIndex:3] isKindOfClass:[Qor_sdkQorUserAccessInteractor class]]);
  Qor_sdkRunMainQueueFor(0);

  EXPECT_EQ(treeOf(home.path()), (std::set<std::string>{"Library", "Library/Application Support",
                                                        "Library/Application Support/databases"}));
  EXPECT_TRUE(service.requests().empty());
  // A class that defines no equality, hash or text of its own.
  EXPECT_TRUE([[sdk description] hasPrefix:@"com.halvane.qorsdk.IosQorSdk@"]);
  EXPECT_FALSE([sdk isEqual:startSdk()]);
}

TEST_F(IosQorSdkStartUp, ADatabasesFolderThatCannotBeMadeFailsTheFirstOperationNeedingIt) {
  // "Application Support" taken by a file: the settings folder can be made, the databases
  // folder cannot.
  std::filesystem::create_directories(home.path() / "Library");
  std::ofstream(home.path() / "Library" / "Application Support") << "not a folder";
  Qor_sdkIosQorSdk* sdk = startSdk();
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  NSString* password = [NSString stringWithUTF8String:kPassword];

  EXPECT_EQ(valueOf(answerOf(^(ResultCallback cb) {
              [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
            })),
            [Qor_sdkUnit unit]);
  // The sign-in stores the profile: it fails through its callback.
  Qor_sdkThrowable* failure = failureOf(answerOf(^(ResultCallback cb) {
    [[sdk provideAuthInteractor] authWithUserIdUserId:@"ann" password:password callback:cb];
  }));
  EXPECT_TRUE([failure isKindOfClass:[Qor_sdkSdkException class]]) << str([failure description]);
}

// The switch reaches the SDK: off registers no writer, on registers the console writer once
// per process. Empty texts are accepted.
TEST(IosQorSdkLogging, TheSwitchRegistersTheConsoleWriterOncePerProcess) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  ::qor::testing::TemporaryHome home;
  log::Log::removeAllWriters();
  auto start = [](BOOL enableLogging) {
    [[[Qor_sdkIosQorSdk alloc] initWithEnableLogging:enableLogging
                                          appVersion:@""
                                  authorizationToken:@""
                                   deviceDescription:@""] release];
  };
  start(NO);
  EXPECT_FALSE(log::Log::hasWriters());
  start(YES);
  EXPECT_TRUE(log::Log::hasWriters());
  EXPECT_FALSE(log::Log::registerWriterOnce(std::make_shared<RecordingLogWriter>()));
  log::Log::removeAllWriters();
  [pool drain];
}

TEST_F(IosQorSdkStartUp, TheFacadeHandsOutApiObjectsThroughTheirProtocols) {
  Qor_sdkQorSdk* facade = [startSdk() qor_facade];
  ASSERT_NE(facade, nil);
  // Each prints as a class that defines no text of its own: the qualified name of the SDK's
  // class behind it, "@", and its hash in lower-case hexadecimal.
  const std::tuple<id, const char*, std::string> objects[] = {
      {[facade provideAuth],
       "Qor_sdkQorAuth",
       "com.halvane.qorsdk.domain.logic.auth.AuthInteractor"},
      {[facade provideAuthorizedUser],
       "Qor_sdkQorAuthorizedUser",
       "com.halvane.qorsdk.domain.logic.user.AuthorizedUserInteractor"},
      {[facade provideUnauthorizedUser],
       "Qor_sdkQorUnauthorizedUser",
       "com.halvane.qorsdk.domain.logic.user.UnauthorizedUserInteractor"},
      {[facade provideUserAccess],
       "Qor_sdkQorUserAccess",
       "com.halvane.qorsdk.domain.logic.user.UserAccessInteractor"},
      {[facade provideTools],
       "Qor_sdkQorTools",
       "com.halvane.qorsdk.domain.logic.tools.ToolsInteractor"},
      {[facade provideMigration],
       "Qor_sdkQorMigration",
       "com.halvane.qorsdk.domain.logic.migration.MigrationInteractor"},
      {[facade provideToken],
       "Qor_sdkQorToken",
       "com.halvane.qorsdk.domain.logic.token.TokenInteractor"},
  };
  for (const auto& [object, protocol, qualifiedName] : objects) {
    EXPECT_TRUE(conformsTo(object, protocol)) << protocol;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%x", static_cast<unsigned>([object hash]));
    EXPECT_EQ(str([object description]), qualifiedName + "@" + hash);
  }
  EXPECT_NE([facade provideAuth], std::get<0>(objects[0]));
  EXPECT_TRUE([[facade description] hasPrefix:@"com.halvane.qorsdk.sdk.QorSdk@"]);

  EXPECT_EQ([Qor_sdkQorSdkCompanion companion], [Qor_sdkQorSdkCompanion companion]);
  EXPECT_TRUE([[[Qor_sdkQorSdkCompanion companion] description]
      hasPrefix:@"com.halvane.qorsdk.sdk.QorSdk.Companion@"]);
}

TEST_F(IosQorSdkStartUp, ObjectsOnlyTheSdkMakesAreRefusedToTheHost) {
  const Class factoryOnly[] = {
      [Qor_sdkQorSdk class], [Qor_sdkQorSdkCompanion class], [Qor_sdkContainer class]};
  for (Class cls : factoryOnly) {
    NSException* refusal = raised(^{
      [cls performSelector:@selector(alloc)];
    });
    EXPECT_EQ(str([refusal name]), str(NSGenericException)) << str(NSStringFromClass(cls));
  }
  // init would leave the start-up object without its SDK.
  NSException* refusal = raised(^{
    [[Qor_sdkIosQorSdk alloc] performSelector:@selector(init)];
  });
  EXPECT_EQ(str([refusal name]), str(NSGenericException));
}

using MigrationComponentTest = SdkHostTest;

TEST_F(MigrationComponentTest, RefusesAnythingButTheSdksRootContainer) {
  Qor_sdkIosQorSdk* sdk = startSdk();
  id notContainers[] = {nil, [[[NSObject alloc] init] autorelease], @"root", [sdk qor_facade], sdk};
  for (id object : notContainers) {
    NSException* refusal = raised(^{
      [[Qor_sdkMigrationComponent alloc] initWithRootScope:object];
    });
    EXPECT_EQ(str([refusal name]), str(NSInvalidArgumentException))
        << str(NSStringFromClass([object class]));
    EXPECT_NE(str([refusal reason]).find("initWithRootScope:"), std::string::npos);
  }
}

TEST_F(MigrationComponentTest, BuildsMigrationsOverTheRootContainerAndKeepsItAlive) {
  Qor_sdkIosQorSdk* sdk = [[Qor_sdkIosQorSdk alloc]
      initWithEnableLogging:NO
                 appVersion:@"7.1"
         authorizationToken:[NSString
                                stringWithUTF8String:service.clientAuthorizationToken().c_str()]
          deviceDescription:@"Objective-C test host"];
  Qor_sdkContainer* scope = [[sdk qor_facade] qor_rootScope];
  EXPECT_EQ([[sdk qor_facade] qor_rootScope], scope);
  Qor_sdkMigrationComponent* component =
      [[[Qor_sdkMigrationComponent alloc] initWithRootScope:scope] autorelease];
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  ASSERT_EQ(valueOf(answerOf(^(ResultCallback cb) {
              [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
            })),
            [Qor_sdkUnit unit]);
  [sdk release];  // the component keeps the container, and with it the SDK, alive

  id<Qor_sdkQorMigration> first = [component provideMigration];
  EXPECT_TRUE(conformsTo(first, "Qor_sdkQorMigration"));
  EXPECT_NE([component provideMigration], first);
  Qor_sdkQorMigrationInteractor* migration =
      [[[Qor_sdkQorMigrationInteractor alloc] initWithHvMigration:first] autorelease];
  const auto issued = service.issueTokens(kUserId, fake::TokenKind::kJwt);
  Qor_sdkConfigurationMigrationParams* params = migrationOf(issued, kNorthId);
  EXPECT_EQ(valueOf(answerOf(^(ResultCallback cb) {
              [migration migrationParams:params callback:cb];
            })),
            [Qor_sdkUnit unit]);
  EXPECT_GE(service.requestCount(fake::Endpoint::kUserProfile), 1);
}

}  // namespace
}  // namespace qor::objc::testing
