#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#import "bridge/values.h"
#import "objc/support/objc_test.h"

using qor::objc::toCpp;
using qor::objc::toObjc;
using qor::objc::testing::raised;
using qor::objc::testing::str;

namespace {

class Values : public qor::objc::testing::ObjcTest {};

}  // namespace

TEST_F(Values, RecordsRoundTripThroughTheirClasses) {
  const qor::User user{
      7, "jdoe", "Jane Doe", "jane@example.com", {{1, "a"}, {2, "Ünïcødé"}}, true, -0.0f, 2, 11, 3};
  Qor_sdkUser* objcUser = toObjc(user);
  EXPECT_EQ([[objcUser dashboards] count], 2u);
  EXPECT_TRUE([[[objcUser dashboards] objectAtIndex:1] isKindOfClass:[Qor_sdkDashboard class]]);
  EXPECT_EQ([objcUser dashboards], [objcUser dashboards]);
  EXPECT_TRUE(toCpp(objcUser) == user);
  EXPECT_TRUE(std::signbit(toCpp(objcUser).proposalLimit));

  const std::vector<qor::Subscriber> subscribers{{3, "North", "Main site", true},
                                                 {4, "South", "", false}};
  NSArray<Qor_sdkSubscriber*>* objcSubscribers = toObjc(subscribers);
  EXPECT_EQ(str([[objcSubscribers objectAtIndex:0] description]),
            "Subscriber(id=3, name=North, description=Main site, isCurrent=true)");
  EXPECT_TRUE(qor::objc::toCppSubscribers(objcSubscribers) == subscribers);

  const qor::QorSdkToken token{"access", "Basic abc"};
  EXPECT_TRUE(toCpp(toObjc(token)) == token);
  const qor::ConfigurationBaseUrlsParams urls{"https://a", "https://b", "https://c", "https://d"};
  EXPECT_TRUE(toCpp(toObjc(urls)) == urls);
  const qor::ConfigurationMigrationParams migration{qor::MigrationTokenTypeParams::JWT_TOKEN, "t",
                                                    "Bearer", "r", -1};
  Qor_sdkConfigurationMigrationParams* objcMigration = toObjc(migration);
  EXPECT_EQ([objcMigration migrationType], [Qor_sdkMigrationTokenTypeParams jwtToken]);
  EXPECT_TRUE(toCpp(objcMigration) == migration);
}

TEST_F(Values, SsoAnswersMapToTheirCases) {
  Qor_sdkSsoAuthState* url = toObjc(qor::SsoAuthState(qor::SsoAuthState::SsoUrl{"https://idp"}));
  ASSERT_TRUE([url isKindOfClass:[Qor_sdkSsoAuthStateSsoUrl class]]);
  EXPECT_EQ(str([static_cast<Qor_sdkSsoAuthStateSsoUrl*>(url) url]), "https://idp");
  EXPECT_EQ(toCpp(url).ssoUrl()->url, "https://idp");

  Qor_sdkSsoAuthState* registered =
      toObjc(qor::SsoAuthState(qor::SsoAuthState::SsoClientRegistrationSuccessful{}));
  EXPECT_EQ(registered,
            [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful]);
  EXPECT_TRUE(toCpp(registered).isClientRegistrationSuccessful());

  NSException* bare = raised(^{
    toCpp([[[Qor_sdkSsoAuthState alloc] init] autorelease]);
  });
  ASSERT_NE(bare, nil);
  EXPECT_EQ(str([bare name]), str(NSInvalidArgumentException));
}

TEST_F(Values, EnumerationEntriesMapToTheSameObjects) {
  EXPECT_EQ(toObjc(qor::FeatureParams::BADGE), [Qor_sdkFeatureParams badge]);
  EXPECT_EQ(toCpp([Qor_sdkFeatureParams badge]), qor::FeatureParams::BADGE);
  EXPECT_EQ(toObjc(qor::UserPermissionParams::SITE_AUDIT), [Qor_sdkUserPermissionParams siteAudit]);
  EXPECT_EQ(toCpp([Qor_sdkAppSettingParams assetFirstWorkOrderCreation]),
            qor::AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION);
  EXPECT_EQ(toCpp([Qor_sdkMigrationTokenTypeParams accessToken]),
            qor::MigrationTokenTypeParams::ACCESS_TOKEN);

  NSException* wrongClass = raised(^{
    toCpp(static_cast<Qor_sdkFeatureParams*>(
        static_cast<id>([Qor_sdkUserPermissionParams nteChange])));
  });
  ASSERT_NE(wrongClass, nil);
  EXPECT_EQ(str([wrongClass name]), str(NSInvalidArgumentException));
  Qor_sdkFeatureParams* _Nullable missing = nil;
  EXPECT_NE(raised(^{
              toCpp(missing);
            }),
            nil);
}

TEST_F(Values, NumbersAndTheUnitCrossInObjectForm) {
  Qor_sdkInt* boxed = qor::objc::box(int32_t{42});
  EXPECT_TRUE([boxed isKindOfClass:[Qor_sdkInt class]]);
  EXPECT_EQ([boxed intValue], 42);
  EXPECT_TRUE([qor::objc::box(true) isKindOfClass:[Qor_sdkBoolean class]]);
  EXPECT_TRUE([qor::objc::box(true) boolValue]);
  EXPECT_EQ(qor::objc::unboxInt([NSNumber numberWithLongLong:-5]), -5);
  EXPECT_EQ(qor::objc::unboxInt([Qor_sdkShort numberWithShort:9]), 9);
  EXPECT_TRUE(qor::objc::unboxBool([NSNumber numberWithBool:YES]));
  EXPECT_EQ(qor::objc::unit(), [Qor_sdkUnit unit]);
}

TEST_F(Values, StringsKeepEveryCharacter) {
  const char bytes[] = "a\0b \xC3\xA9 \xF0\x9F\x98\x80";
  const std::string text(bytes, sizeof bytes - 1);
  NSString* objc = toObjc(text);
  EXPECT_EQ([objc length], 8u);
  EXPECT_EQ(toCpp(objc), text);
  EXPECT_EQ(toCpp(static_cast<NSString*>(nil)), "");
  // Bytes that are not UTF-8 become U+FFFD instead of losing the whole text.
  EXPECT_EQ(toCpp(toObjc(std::string("ok\xFF"))), "ok\xEF\xBF\xBD");
  // So does a lone surrogate in a host's string, high or low (GNUstep builds such a string by
  // format only; its character initialisers refuse one).
  NSString* host = [NSString stringWithFormat:@"a%Cb%C", (unichar)0xD800, (unichar)0xDC00];
  ASSERT_EQ([host length], 4u);
  EXPECT_EQ(toCpp(host), "a\xEF\xBF\xBD"
                         "b\xEF\xBF\xBD");
}
