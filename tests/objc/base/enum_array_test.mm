#import <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <string>
#include <thread>

#import "objc/support/objc_test.h"
#include "qor/api/features/migration/migration_token_type_params.h"
#include "qor/api/features/user/model/params/app_setting_params.h"
#include "qor/api/features/user/model/params/feature_params.h"
#include "qor/api/features/user/model/params/user_permission_params.h"
#import "qor_sdk.h"

using qor::objc::testing::lowerCamel;
using qor::objc::testing::raised;
using qor::objc::testing::str;

namespace {

class Enumerations : public qor::objc::testing::ObjcTest {
 protected:
  // Every C++ entry has the class method its name gives by the naming rule, returning one
  // object with that name and ordinal; `values` lists those objects in order.
  template <class E>
  void expectEntriesOf(Class cls) {
    Qor_sdkArray* values = [cls performSelector:@selector(values)];
    ASSERT_EQ([values size], static_cast<int32_t>(qor::values<E>().size()));
    for (E value : qor::values<E>()) {
      const std::string name(enumName(value));
      const auto ordinal = static_cast<int32_t>(value);
      SCOPED_TRACE(name);
      SEL selector = sel_registerName(lowerCamel(name).c_str());
      ASSERT_TRUE([cls respondsToSelector:selector]);
      Qor_sdkEnum* entry = [cls performSelector:selector];
      EXPECT_EQ([cls performSelector:selector], entry);
      EXPECT_EQ([values getIndex:ordinal], entry);
      EXPECT_EQ(str([entry name]), name);
      EXPECT_EQ(str([entry description]), name);
      EXPECT_EQ([entry ordinal], ordinal);
      EXPECT_EQ([entry hash], static_cast<NSUInteger>(ordinal));
      EXPECT_TRUE([entry isKindOfClass:cls]);
    }
  }
};

}  // namespace

TEST_F(Enumerations, EveryEntryIsOneObjectNamedByTheRule) {
  expectEntriesOf<qor::FeatureParams>([Qor_sdkFeatureParams class]);
  expectEntriesOf<qor::UserPermissionParams>([Qor_sdkUserPermissionParams class]);
  expectEntriesOf<qor::AppSettingParams>([Qor_sdkAppSettingParams class]);
  expectEntriesOf<qor::MigrationTokenTypeParams>([Qor_sdkMigrationTokenTypeParams class]);
}

TEST_F(Enumerations, FollowDeclarationOrderNotNames) {
  EXPECT_EQ(lowerCamel("SITE_PLANNING_V2"), "sitePlanningV2");
  EXPECT_EQ(lowerCamel("CREATE_WO_BY_ASSET_TAG"), "createWoByAssetTag");
  EXPECT_EQ(lowerCamel("ASSET_FIRST_WORK_ORDER_CREATION"), "assetFirstWorkOrderCreation");

  Qor_sdkArray<Qor_sdkFeatureParams*>* features = [Qor_sdkFeatureParams values];
  EXPECT_EQ([features size], 33);
  EXPECT_EQ([features getIndex:0], [Qor_sdkFeatureParams universal]);
  EXPECT_EQ([features getIndex:32], [Qor_sdkFeatureParams assetFirstMobile]);
  EXPECT_NE([Qor_sdkFeatureParams values], features);
  EXPECT_EQ([[Qor_sdkFeatureParams sitePlanningV2] ordinal], 21);
  EXPECT_EQ(str([[Qor_sdkFeatureParams sitePlanningV2] name]), "SITE_PLANNING_V2");
  EXPECT_EQ([[Qor_sdkFeatureParams universal]
                compareToOther:[Qor_sdkFeatureParams accountPayableManager]],
            -1);
  EXPECT_EQ([[Qor_sdkFeatureParams accountPayableManager]
                compareToOther:[Qor_sdkFeatureParams universal]],
            1);
  EXPECT_EQ([[Qor_sdkFeatureParams badge] compareToOther:[Qor_sdkFeatureParams alerts]], 21);
  EXPECT_EQ([[Qor_sdkUserPermissionParams values] size], 7);
  EXPECT_EQ([[Qor_sdkUserPermissionParams maskMoney] hash], 3u);
  EXPECT_EQ([[Qor_sdkAppSettingParams assetFirstWorkOrderCreation] ordinal], 0);
  EXPECT_EQ([[Qor_sdkMigrationTokenTypeParams jwtToken] ordinal], 1);
  EXPECT_EQ(str([[Qor_sdkMigrationTokenTypeParams jwtToken] description]), "JWT_TOKEN");
  EXPECT_FALSE([[Qor_sdkFeatureParams badge] isEqual:[Qor_sdkFeatureParams alerts]]);
}

TEST_F(Enumerations, CompareOnlyWithinTheirOwnEnumeration) {
  NSException* exception = raised(^{
    [[Qor_sdkFeatureParams universal] compareToOther:[Qor_sdkUserPermissionParams nteChange]];
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), str(NSInvalidArgumentException));
}

TEST_F(Enumerations, EntriesAreTheSameObjectsOnEveryThread) {
  Qor_sdkMigrationTokenTypeParams* onWorker = nil;
  std::thread worker([&onWorker] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    onWorker = [Qor_sdkMigrationTokenTypeParams accessToken];
    [pool drain];
  });
  worker.join();
  EXPECT_EQ(onWorker, [Qor_sdkMigrationTokenTypeParams accessToken]);
}

namespace {

class Arrays : public qor::objc::testing::ObjcTest {};

}  // namespace

TEST_F(Arrays, AreMadeFromABlockAndReadInOrder) {
  Qor_sdkArray<NSString*>* array =
      [Qor_sdkArray arrayWithSize:3
                             init:^id(Qor_sdkInt* index) {
                               return [index intValue] == 1 ? nil : [index stringValue];
                             }];
  EXPECT_EQ([array size], 3);
  EXPECT_EQ(str([array getIndex:0]), "0");
  EXPECT_EQ([array getIndex:1], nil);
  [array setIndex:1 value:@"one"];
  EXPECT_EQ(str([array getIndex:1]), "one");

  id<Qor_sdkIterator> iterator = [array iterator];
  std::string walked;
  while ([iterator hasNext]) walked += str([iterator next]) + ",";
  EXPECT_EQ(walked, "0,one,2,");
  EXPECT_NE(raised(^{
              [iterator next];
            }),
            nil);
}

TEST_F(Arrays, RefuseIndexesOutsideNegativeSizesAndNoBlock) {
  Qor_sdkArray* array = [Qor_sdkArray arrayWithSize:2
                                               init:^id(Qor_sdkInt*) {
                                                 return nil;
                                               }];
  for (int32_t index : {-1, 2}) {
    NSException* read = raised(^{
      [array getIndex:index];
    });
    NSException* write = raised(^{
      [array setIndex:index value:@"x"];
    });
    ASSERT_NE(read, nil);
    ASSERT_NE(write, nil);
    EXPECT_EQ(str([read name]), str(NSRangeException));
    EXPECT_EQ(str([write name]), str(NSRangeException));
  }
  NSException* negative = raised(^{
    [Qor_sdkArray arrayWithSize:-1
                           init:^id(Qor_sdkInt*) {
                             return nil;
                           }];
  });
  ASSERT_NE(negative, nil);
  EXPECT_EQ(str([negative name]), str(NSInvalidArgumentException));
  id (^noBlock)(Qor_sdkInt*) = nullptr;
  NSException* unmade = raised(^{
    [Qor_sdkArray arrayWithSize:2 init:noBlock];
  });
  ASSERT_NE(unmade, nil);
  EXPECT_EQ(str([unmade name]), str(NSInvalidArgumentException));
}

TEST_F(Arrays, CopyIsANewArrayThatLaterChangesDoNotReach) {
  Qor_sdkArray* array = [Qor_sdkFeatureParams values];
  Qor_sdkArray* copy = [[array copy] autorelease];
  EXPECT_NE(copy, array);
  [array setIndex:0 value:[Qor_sdkFeatureParams badge]];
  EXPECT_EQ([copy getIndex:0], [Qor_sdkFeatureParams universal]);
  EXPECT_EQ([copy size], 33);
}
