#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#import "objc/db/db_surface_support.h"

using qor::objc::testing::account;
using qor::objc::testing::dashboardEntry;
using qor::objc::testing::features;
using qor::objc::testing::fold;
using qor::objc::testing::permissions;
using qor::objc::testing::str;
using qor::objc::testing::textCode;
using qor::objc::testing::userRow;

namespace {

class Rows : public qor::objc::testing::ObjcTest {};

Qor_sdkAppSettingsLocal* settings(int32_t identifier, BOOL assetFirst) {
  return [[[Qor_sdkAppSettingsLocal alloc] initWithId:identifier
                        isAssetFirstWorkOrderCreation:assetFirst] autorelease];
}

Qor_sdkSubscriberLocal* subscriber(int32_t identifier, NSString* name, NSString* description,
                                   BOOL current) {
  return [[[Qor_sdkSubscriberLocal alloc] initWithId:identifier
                                                name:name
                                         description:description
                                           isCurrent:current] autorelease];
}

int32_t bits(float value) { return std::bit_cast<int32_t>(value); }

// The flag rows' text: one "  name: true|false" line per flag.
std::string flagText(const char* table, const char* const* names, int count, uint32_t bits) {
  std::string text = std::string(table) + " [";
  for (int n = 0; n < count; ++n) {
    text += std::string("\n  ") + names[n] + ": " + (((bits >> n) & 1u) ? "true" : "false");
  }
  return text + "\n]";
}

NSUInteger flagHash(int count, uint32_t bits) {
  uint32_t h = 0;
  for (int n = 0; n < count; ++n) h = 31u * h + ((bits >> n) & 1u);
  return h;
}

TEST_F(Rows, TextsAndHashesFollowTheRowRules) {
  struct Case {
    id row;
    std::string text;
    NSUInteger hash;
  };
  const uint32_t someFlags = 0x5A5A5A5u & ((1u << 27) - 1);
  const Case cases[] = {
      {account(5, NO), "AccountLocal [\n  id: 5\n  isUniversalUser: false\n]", 5 * 31},
      {account(7, YES), "AccountLocal [\n  id: 7\n  isUniversalUser: true\n]", 218},
      {account(-1, NO), "AccountLocal [\n  id: -1\n  isUniversalUser: false\n]", 4294967265u},
      {settings(2, YES), "AppSettingsLocal [\n  id: 2\n  isAssetFirstWorkOrderCreation: true\n]",
       2 * 31 + 1},
      {subscriber(3, @"North", @"Main site", YES),
       "SubscriberLocal [\n  id: 3\n  name: North\n  description: Main site\n  isCurrent: true\n]",
       fold({3, textCode(@"North"), textCode(@"Main site"), 1})},
      // Texts are written as they are, line breaks included.
      {subscriber(4, @"two\nlines", @"", NO),
       "SubscriberLocal [\n  id: 4\n  name: two\nlines\n  description: \n  isCurrent: false\n]",
       fold({4, textCode(@"two\nlines"), 0, 0})},
      {userRow(9, 2500.0f),
       "UserLocal [\n  id: 9\n  name: jdoe\n  fullName: Jane Doe\n  email: jane@example.com\n"
       "  roles: [3, 1]\n"
       "  dashboards: [DashboardDataLocal(id=7, name=Main), DashboardDataLocal(id=3, name=Ops)]\n"
       "  isDashboard: true\n  isUniversalUser: false\n  proposalLimit: 2500.0\n"
       "  proposalCurrencyId: 978\n  isAccountPayableManager: false\n  isMlpUser: true\n"
       "  eulaSigned: true\n  subscriberId: 42\n  defaultHvUserSetupId: -1\n]",
       fold({9, textCode(@"jdoe"), textCode(@"Jane Doe"), textCode(@"jane@example.com"),
             static_cast<int32_t>(fold({1, 3, 1})),
             static_cast<int32_t>(fold({1, static_cast<int32_t>(fold({7, textCode(@"Main")})),
                                        static_cast<int32_t>(fold({3, textCode(@"Ops")}))})),
             1, 0, bits(2500.0f), 978, 0, 1, 1, 42, -1})},
      {features(someFlags),
       flagText("FeaturesLocal", qor::objc::testing::kFeatureNames, 27, someFlags),
       flagHash(27, someFlags)},
      {permissions(0x1FFF),
       flagText("UserPermissionsLocal", qor::objc::testing::kPermissionNames, 13, 0x1FFF),
       flagHash(13, 0x1FFF)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str([c.row description]), c.text);
    EXPECT_EQ([c.row hash], c.hash) << c.text;
  }
  EXPECT_NE(str([userRow(1, 1.0e7f) description]).find("\n  proposalLimit: 1.0E7\n"),
            std::string::npos);
}

TEST_F(Rows, EqualityComparesClassAndEveryField) {
  EXPECT_TRUE([account(1, YES) isEqual:account(1, YES)]);
  EXPECT_FALSE([account(1, YES) isEqual:account(1, NO)]);
  EXPECT_FALSE([account(1, YES) isEqual:settings(1, YES)]);
  EXPECT_FALSE([account(1, YES) isEqual:nil]);
  EXPECT_TRUE([subscriber(1, @"a", @"b", NO) isEqual:subscriber(1, @"a", @"b", NO)]);
  EXPECT_FALSE([subscriber(1, @"a", @"b", NO) isEqual:subscriber(1, @"a", @"c", NO)]);
  EXPECT_TRUE([features(1u << 26) isEqual:features(1u << 26)]);
  EXPECT_FALSE([features(1u << 26) isEqual:features(1u << 25)]);
  EXPECT_FALSE([permissions(1u << 12) isEqual:permissions(0)]);

  // proposalLimit by bit pattern.
  EXPECT_FALSE([userRow(1, 0.0f) isEqual:userRow(1, -0.0f)]);
  EXPECT_TRUE([userRow(1, std::nanf("")) isEqual:userRow(1, std::nanf(""))]);
  EXPECT_NE(str([userRow(1, std::nanf("")) description]).find("proposalLimit: NaN"),
            std::string::npos);
  // Lists element by element; any NSNumber stands for an Int.
  Qor_sdkUserLocal* plainNumbers = [userRow(1, 1.5f)
                     doCopyId:1
                         name:@"jdoe"
                     fullName:@"Jane Doe"
                        email:@"jane@example.com"
                        roles:(NSArray*)@[ [NSNumber numberWithInt:3], [NSNumber numberWithInt:1] ]
                   dashboards:@[ dashboardEntry(7, @"Main"), dashboardEntry(3, @"Ops") ]
                  isDashboard:YES
              isUniversalUser:NO
                proposalLimit:1.5f
           proposalCurrencyId:978
      isAccountPayableManager:NO
                    isMlpUser:YES
                   eulaSigned:YES
                 subscriberId:42
         defaultHvUserSetupId:-1];
  EXPECT_TRUE([plainNumbers isEqual:userRow(1, 1.5f)]);
  EXPECT_EQ([plainNumbers hash], [userRow(1, 1.5f) hash]);
}

TEST_F(Rows, CopiesAreNewObjectsAndTheReceiverKeepsItsValues) {
  Qor_sdkAccountLocal* row = account(7, YES);
  Qor_sdkAccountLocal* same = [row doCopyId:7 isUniversalUser:YES];
  EXPECT_NE(same, row);
  EXPECT_TRUE([same isEqual:row]);
  EXPECT_EQ([same hash], [row hash]);
  Qor_sdkAccountLocal* other = [row doCopyId:8 isUniversalUser:NO];
  EXPECT_EQ([other id], 8);
  EXPECT_EQ([row id], 7);
  EXPECT_TRUE([row isUniversalUser]);
  EXPECT_EQ([row copy], row);
  [row release];

  Qor_sdkFeaturesLocal* flags = features(0);
  Qor_sdkFeaturesLocal* changed = qor::objc::testing::copyFeatures(flags, 1u << 26);
  EXPECT_TRUE([changed isAssetFirstMobileEnabled]);
  EXPECT_FALSE([flags isAssetFirstMobileEnabled]);
  EXPECT_TRUE([changed component27]);

  // The arrays are copied in: changing the host's array later changes nothing.
  NSMutableArray* roles = [NSMutableArray arrayWithObject:[Qor_sdkInt numberWithInt:1]];
  Qor_sdkUserLocal* user = [userRow(1, 0.5f) doCopyId:1
                                                 name:@"n"
                                             fullName:@"f"
                                                email:@"e"
                                                roles:roles
                                           dashboards:@[]
                                          isDashboard:NO
                                      isUniversalUser:NO
                                        proposalLimit:0.5f
                                   proposalCurrencyId:1
                              isAccountPayableManager:NO
                                            isMlpUser:NO
                                           eulaSigned:NO
                                         subscriberId:1
                                 defaultHvUserSetupId:1];
  const NSUInteger hash = [user hash];
  [roles addObject:[Qor_sdkInt numberWithInt:2]];
  EXPECT_EQ([[user roles] count], 1u);
  EXPECT_EQ([user hash], hash);
}

TEST_F(Rows, ComponentsAndTheDescriptionGetter) {
  Qor_sdkSubscriberLocal* row = subscriber(3, @"North", @"Main site", YES);
  EXPECT_TRUE([[row description_] isEqualToString:@"Main site"]);
  EXPECT_TRUE([[row description] hasPrefix:@"SubscriberLocal ["]);
  EXPECT_EQ([row component1], 3);
  EXPECT_TRUE([[row component2] isEqualToString:@"North"]);
  EXPECT_TRUE([[row component3] isEqualToString:@"Main site"]);
  EXPECT_TRUE([row component4]);

  Qor_sdkUserLocal* user = userRow(9, 2.5f);
  EXPECT_EQ([user component9], 2.5f);
  EXPECT_EQ([user component15], -1);
  EXPECT_TRUE([[user component6] isEqual:[user dashboards]]);
  EXPECT_TRUE([permissions(1) component1]);
  EXPECT_FALSE([permissions(1) component13]);
}

TEST_F(Rows, AdapterRecordsKeepTheirAdaptersAndCompareByIdentity) {
  QorTestRolesAdapter* roles = [[[QorTestRolesAdapter alloc] init] autorelease];
  QorTestDashboardsAdapter* dashboards = [[[QorTestDashboardsAdapter alloc] init] autorelease];
  Qor_sdkUserLocalAdapter* first =
      [[[Qor_sdkUserLocalAdapter alloc] initWithRolesAdapter:roles
                                           dashboardsAdapter:dashboards] autorelease];
  Qor_sdkUserLocalAdapter* second =
      [[[Qor_sdkUserLocalAdapter alloc] initWithRolesAdapter:roles
                                           dashboardsAdapter:dashboards] autorelease];
  EXPECT_EQ([first rolesAdapter], roles);
  EXPECT_EQ([first dashboardsAdapter], dashboards);
  EXPECT_FALSE([first isEqual:second]);
  EXPECT_TRUE([first isEqual:first]);
  EXPECT_EQ(str([first description]),
            str([NSString stringWithFormat:@"com.halvane.qorsdk.db.UserLocal.Adapter@%x",
                                           static_cast<unsigned>([first hash])]));
}

}  // namespace
