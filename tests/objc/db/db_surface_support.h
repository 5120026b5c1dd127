#pragma once

// Shared pieces of the database surface's tests: row builders, column adapters a host would
// write, and a fixture with a temporary HOME.

#import <Foundation/Foundation.h>

#include <cstdint>
#include <filesystem>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

// Column adapters as a host writes them: roles as "3,1", dashboards as a JSON array. Each counts
// its calls.
@interface QorTestRolesAdapter : NSObject <Qor_sdkColumnAdapter> {
 @public
  int _encoded;
  int _decoded;
}
@end

@interface QorTestDashboardsAdapter : NSObject <Qor_sdkColumnAdapter>
@end

namespace qor::objc::testing {

// Flag n of `bits`.
inline BOOL flag(uint32_t bits, int n) { return ((bits >> n) & 1u) != 0 ? YES : NO; }

// Rows whose flags are the bits of `bits`, field n from bit n.
Qor_sdkFeaturesLocal* features(uint32_t bits);
Qor_sdkUserPermissionsLocal* permissions(uint32_t bits);
// `row` copied with every flag given anew.
Qor_sdkFeaturesLocal* copyFeatures(Qor_sdkFeaturesLocal* row, uint32_t bits);
extern const char* const kFeatureNames[27];
extern const char* const kPermissionNames[13];

Qor_sdkDashboardDataLocal* dashboardEntry(int32_t identifier, NSString* name);
// A user row with the given id and proposal limit, roles [3, 1] and dashboards 7 Main, 3 Ops.
Qor_sdkUserLocal* userRow(int32_t identifier, float proposalLimit);

Qor_sdkAccountLocal* account(int32_t identifier, BOOL universal);

// The adapter record of a test database.
Qor_sdkUserLocalAdapter* testAdapters();

// Each test with HOME at a fresh temporary folder, removed afterwards.
class TemporaryHomeTest : public ObjcTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A database over the file `name` of the container's databases folder.
  id<Qor_sdkQorSdkDatabase> openDatabase(NSString* name = @"host.db");
  std::filesystem::path databasesDir() const;

  std::filesystem::path home_;
};

}  // namespace qor::objc::testing
