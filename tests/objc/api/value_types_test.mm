#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::fold;
using qor::objc::testing::str;
using qor::objc::testing::textCode;

namespace {

class ValueTypes : public qor::objc::testing::ObjcTest {};

// The data-class hash: 31 * h + code over the property codes, as an NSUInteger.
Qor_sdkDashboard* dashboard(int32_t identifier, NSString* name) {
  return [[[Qor_sdkDashboard alloc] initWithId:identifier name:name] autorelease];
}

Qor_sdkUser* user(float proposalLimit, NSArray* dashboards) {
  return [[[Qor_sdkUser alloc] initWithId:7
                                     name:@"jdoe"
                                 fullName:@"Jane Doe"
                                    email:@"jane@example.com"
                               dashboards:dashboards
                  isAccountPayableManager:YES
                            proposalLimit:proposalLimit
                       proposalCurrencyId:2
                             subscriberId:11
                     defaultHvUserSetupId:-3] autorelease];
}

}  // namespace

TEST_F(ValueTypes, DashboardsCompareHashAndPrintByValue) {
  Qor_sdkDashboard* a = dashboard(1, @"a");
  EXPECT_TRUE([a isEqual:dashboard(1, @"a")]);
  EXPECT_EQ([a hash], 128u);
  EXPECT_EQ([dashboard(1, @"a") hash], 128u);
  EXPECT_EQ(str([a description]), "Dashboard(id=1, name=a)");
  EXPECT_EQ([dashboard(-1, @"") hash], 4294967265u);
  EXPECT_FALSE([a isEqual:dashboard(1, @"b")]);
  EXPECT_FALSE([a isEqual:nil]);
  EXPECT_FALSE([a isEqual:@"Dashboard(id=1, name=a)"]);
  EXPECT_EQ([a component1], 1);
  EXPECT_EQ(str([a component2]), "a");

  Qor_sdkDashboard* b = dashboard(2, @"B");
  Qor_sdkDashboard* copied = [b doCopyId:3 name:@"B"];
  EXPECT_NE(copied, b);
  EXPECT_FALSE([copied isEqual:b]);
  EXPECT_EQ(str([copied description]), "Dashboard(id=3, name=B)");
  EXPECT_EQ(str([b description]), "Dashboard(id=2, name=B)");
}

TEST_F(ValueTypes, TextsHashOverUtf16CodeUnits) {
  // é is one UTF-16 unit (two UTF-8 bytes), the emoji a surrogate pair.
  EXPECT_EQ([dashboard(0, @"\u00e9") hash], 233u);
  NSString* emoji = @"\U0001F600";
  EXPECT_EQ([dashboard(0, emoji) hash], fold({0, 0xD83D * 31 + 0xDE00}));
  EXPECT_EQ(str([dashboard(5, emoji) description]), "Dashboard(id=5, name=\U0001F600)");
}

TEST_F(ValueTypes, SubscribersReadTheirDescriptionPropertyWithDescription_) {
  Qor_sdkSubscriber* north = [[[Qor_sdkSubscriber alloc] initWithId:3
                                                               name:@"North"
                                                        description:@"Main site"
                                                          isCurrent:YES] autorelease];
  EXPECT_EQ(str([north description_]), "Main site");
  EXPECT_EQ(str([north description]),
            "Subscriber(id=3, name=North, description=Main site, isCurrent=true)");
  EXPECT_EQ([north hash], fold({3, textCode(@"North"), textCode(@"Main site"), 1}));
  EXPECT_FALSE([north isEqual:[north doCopyId:3
                                         name:@"North"
                                  description:@"Main site"
                                    isCurrent:NO]]);
  EXPECT_TRUE([north isEqual:[north doCopyId:3
                                        name:@"North"
                                 description:@"Main site"
                                   isCurrent:YES]]);
  EXPECT_EQ([north component4], YES);
  EXPECT_EQ(str([north component3]), "Main site");
}

TEST_F(ValueTypes, UsersCompareTheirLimitByBitPattern) {
  NSArray* dashboards = @[ dashboard(1, @"a"), dashboard(2, @"b") ];
  Qor_sdkUser* jane = user(2500.0f, dashboards);
  EXPECT_EQ(str([jane description]),
            "User(id=7, name=jdoe, fullName=Jane Doe, email=jane@example.com, "
            "dashboards=[Dashboard(id=1, name=a), Dashboard(id=2, name=b)], "
            "isAccountPayableManager=true, proposalLimit=2500.0, proposalCurrencyId=2, "
            "subscriberId=11, defaultHvUserSetupId=-3)");
  const int32_t listCode = static_cast<int32_t>(
      31u * (31u * 1u + static_cast<uint32_t>([[dashboards objectAtIndex:0] hash])) +
      static_cast<uint32_t>([[dashboards objectAtIndex:1] hash]));
  EXPECT_EQ([jane hash],
            fold({7, textCode(@"jdoe"), textCode(@"Jane Doe"), textCode(@"jane@example.com"),
                  listCode, 1, std::bit_cast<int32_t>(2500.0f), 2, 11, -3}));
  EXPECT_TRUE([jane isEqual:user(2500.0f, @[ dashboard(1, @"a"), dashboard(2, @"b") ])]);
  EXPECT_FALSE([jane isEqual:user(2500.0f, @[ dashboard(1, @"a") ])]);

  EXPECT_FALSE([user(0.0f, @[]) isEqual:user(-0.0f, @[])]);
  EXPECT_TRUE([user(NAN, @[]) isEqual:user(NAN, @[])]);
  EXPECT_NE(str([user(NAN, @[]) description]).find("proposalLimit=NaN"), std::string::npos);
  EXPECT_NE(str([user(1e7f, @[]) description]).find("proposalLimit=1.0E7"), std::string::npos);
  EXPECT_EQ([jane component7], 2500.0f);
  EXPECT_EQ([jane component5], [jane dashboards]);
}

TEST_F(ValueTypes, AUserKeepsACopyOfTheHostsArray) {
  NSMutableArray* dashboards = [NSMutableArray arrayWithObject:dashboard(1, @"a")];
  Qor_sdkUser* jane = user(1.0f, dashboards);
  const NSUInteger hash = [jane hash];
  [dashboards addObject:dashboard(2, @"b")];
  EXPECT_EQ([[jane dashboards] count], 1u);
  EXPECT_EQ([jane hash], hash);
  EXPECT_EQ([[jane dashboards] objectAtIndex:0], [dashboards objectAtIndex:0]);
}

TEST_F(ValueTypes, TokenTextsHideTheSecretsButEqualityUsesThem) {
  Qor_sdkQorSdkToken* token =
      [[[Qor_sdkQorSdkToken alloc] initWithToken:@"eyJ.secret.sig"
                                   authorization:@"Bearer xyz"] autorelease];
  const std::string text = str([token description]);
  EXPECT_EQ(text, "QorSdkToken(token=****, authorization=****)");
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("xyz"), std::string::npos);
  EXPECT_EQ([token hash], fold({textCode(@"eyJ.secret.sig"), textCode(@"Bearer xyz")}));
  EXPECT_TRUE([token isEqual:[token doCopyToken:@"eyJ.secret.sig" authorization:@"Bearer xyz"]]);
  EXPECT_FALSE([token isEqual:[token doCopyToken:@"eyJ.other.sig" authorization:@"Bearer xyz"]]);

  Qor_sdkConfigurationMigrationParams* params = [[[Qor_sdkConfigurationMigrationParams alloc]
      initWithMigrationType:[Qor_sdkMigrationTokenTypeParams jwtToken]
                      token:@"old-access"
                  tokenType:@"Bearer"
               refreshToken:@"old-refresh"
         defaultSubscribeId:5] autorelease];
  EXPECT_EQ(str([params description]),
            "ConfigurationMigrationParams(migrationType=JWT_TOKEN, token=****, tokenType=Bearer, "
            "refreshToken=****, defaultSubscribeId=5)");
  EXPECT_EQ([params hash],
            fold({1, textCode(@"old-access"), textCode(@"Bearer"), textCode(@"old-refresh"), 5}));
  EXPECT_FALSE(
      [params isEqual:[params doCopyMigrationType:[Qor_sdkMigrationTokenTypeParams accessToken]
                                            token:@"old-access"
                                        tokenType:@"Bearer"
                                     refreshToken:@"old-refresh"
                               defaultSubscribeId:5]]);
  EXPECT_FALSE([params isEqual:[params doCopyMigrationType:[params migrationType]
                                                     token:@"old-access"
                                                 tokenType:@"Bearer"
                                              refreshToken:@"new-refresh"
                                        defaultSubscribeId:5]]);
}

TEST_F(ValueTypes, BaseUrlsPrintEveryUrl) {
  Qor_sdkConfigurationBaseUrlsParams* urls = [[[Qor_sdkConfigurationBaseUrlsParams alloc]
      initWithHvUnAuthorizedUrl:@"https://a"
             hvAuthorizationUrl:@"https://b"
                hvAuthorizedUrl:@"https://c"
            jwtAuthorizationUrl:@"https://d"] autorelease];
  EXPECT_EQ(
      str([urls description]),
      "ConfigurationBaseUrlsParams(hvUnAuthorizedUrl=https://a, hvAuthorizationUrl=https://b, "
      "hvAuthorizedUrl=https://c, jwtAuthorizationUrl=https://d)");
  EXPECT_EQ([urls hash], fold({textCode(@"https://a"), textCode(@"https://b"),
                               textCode(@"https://c"), textCode(@"https://d")}));
  EXPECT_EQ(str([urls component4]), "https://d");
}

TEST_F(ValueTypes, SsoAnswersAreTwoDistinctCases) {
  Qor_sdkSsoAuthStateSsoUrl* url =
      [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:@"https://idp/login"] autorelease];
  Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful* registered =
      [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful];
  EXPECT_TRUE([url isKindOfClass:[Qor_sdkSsoAuthState class]]);
  EXPECT_TRUE([registered isKindOfClass:[Qor_sdkSsoAuthState class]]);
  EXPECT_FALSE([url isEqual:registered]);
  EXPECT_FALSE([registered isEqual:url]);
  EXPECT_EQ(registered,
            [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful]);
  Qor_sdkSsoAuthStateSsoUrl* same = [url doCopyUrl:@"https://idp/login"];
  EXPECT_TRUE([url isEqual:same]);
  EXPECT_EQ([url hash], [same hash]);
  EXPECT_EQ(str([url description]), "SsoUrl(url=https://idp/login)");
}
