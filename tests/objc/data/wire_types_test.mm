#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::raised;
using qor::objc::testing::fold;
using qor::objc::testing::str;
using qor::objc::testing::textCode;

namespace {

class WireTypes : public qor::objc::testing::ObjcTest {};

Qor_sdkDashboardDataLocal* dashboard(int32_t identifier, NSString* name) {
  return [[[Qor_sdkDashboardDataLocal alloc] initWithId:identifier name:name] autorelease];
}

Qor_sdkSsoClientRegisterRemoteParams* params(NSString* key, NSString* client,
                                             NSString* description) {
  return [[[Qor_sdkSsoClientRegisterRemoteParams alloc] initWithInvitationKey:key
                                                             clientIdentifier:client
                                                            clientDescription:description]
      autorelease];
}

Qor_sdkAuthTokenRemote* tokens(NSString* token) {
  return [[[Qor_sdkAuthTokenRemote alloc] initWithToken:token
                                              tokenType:@"bearer"
                                           refreshToken:@"refresh-secret"] autorelease];
}

TEST_F(WireTypes, DashboardEntriesCompareHashAndPrintByValue) {
  struct Case {
    int32_t id;
    NSString* name;
    NSUInteger hash;
    const char* text;
  };
  const Case cases[] = {
      {0, @"", 0, "DashboardDataLocal(id=0, name=)"},
      {1, @"a", 128, "DashboardDataLocal(id=1, name=a)"},
      {-1, @"", 4294967265u, "DashboardDataLocal(id=-1, name=)"},
      {7, @"Main ✓", fold({7, textCode(@"Main ✓")}), "DashboardDataLocal(id=7, name=Main ✓)"},
  };
  for (const Case& c : cases) {
    Qor_sdkDashboardDataLocal* entry = dashboard(c.id, c.name);
    EXPECT_EQ([entry hash], c.hash) << c.text;
    EXPECT_EQ(str([entry description]), c.text);
    EXPECT_TRUE([entry isEqual:dashboard(c.id, c.name)]) << c.text;
    EXPECT_EQ([entry component1], c.id);
    EXPECT_TRUE([[entry component2] isEqualToString:c.name]);
  }
  EXPECT_FALSE([dashboard(1, @"a") isEqual:dashboard(2, @"a")]);
  EXPECT_FALSE([dashboard(1, @"a") isEqual:dashboard(1, @"b")]);
  EXPECT_FALSE([dashboard(1, @"a") isEqual:nil]);
  // The API's dashboard is another class with the same fields.
  EXPECT_FALSE(
      [dashboard(1, @"a") isEqual:[[[Qor_sdkDashboard alloc] initWithId:1 name:@"a"] autorelease]]);
}

TEST_F(WireTypes, CopiesAreNewEqualObjectsAndLeaveTheReceiver) {
  Qor_sdkDashboardDataLocal* entry = dashboard(1, @"a");
  Qor_sdkDashboardDataLocal* copied = [entry doCopyId:2 name:@"b"];
  EXPECT_NE(copied, entry);
  EXPECT_TRUE([copied isEqual:dashboard(2, @"b")]);
  EXPECT_TRUE([entry isEqual:dashboard(1, @"a")]);

  Qor_sdkSsoClientRegisterRemoteParams* body = params(@"k", @"c", @"d");
  Qor_sdkSsoClientRegisterRemoteParams* same = [body doCopyInvitationKey:@"k"
                                                        clientIdentifier:@"c"
                                                       clientDescription:@"d"];
  EXPECT_NE(same, body);
  EXPECT_TRUE([same isEqual:body]);
  EXPECT_EQ([same hash], [body hash]);
  EXPECT_EQ([body copy], body);
  [body release];
}

TEST_F(WireTypes, RegistrationBodyMasksItsCredentialsInTextOnly) {
  Qor_sdkSsoClientRegisterRemoteParams* body =
      params(@"acme-sso", @"6f1c2a9e-device", @"iPhone 15");
  EXPECT_EQ(str([body description]),
            "SsoClientRegisterRemoteParams(invitationKey=****, clientIdentifier=****, "
            "clientDescription=iPhone 15)");
  EXPECT_EQ([body hash],
            fold({textCode(@"acme-sso"), textCode(@"6f1c2a9e-device"), textCode(@"iPhone 15")}));
  EXPECT_FALSE([body isEqual:params(@"acme-sso", @"other-device", @"iPhone 15")]);
  EXPECT_FALSE([body isEqual:params(@"other-sso", @"6f1c2a9e-device", @"iPhone 15")]);
  EXPECT_TRUE([[body component1] isEqualToString:@"acme-sso"]);
  EXPECT_TRUE([[body component2] isEqualToString:@"6f1c2a9e-device"]);
  EXPECT_TRUE([[body component3] isEqualToString:@"iPhone 15"]);
}

TEST_F(WireTypes, TokenBodyIsAPlainObjectWhoseTextShowsNoToken) {
  Qor_sdkAuthTokenRemote* body = tokens(@"access-secret");
  EXPECT_FALSE([body isEqual:tokens(@"access-secret")]);
  EXPECT_TRUE([body isEqual:body]);
  EXPECT_EQ([body hash],
            static_cast<NSUInteger>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(body))));
  const std::string text = str([body description]);
  EXPECT_EQ(text, str([NSString
                      stringWithFormat:@"com.halvane.qorsdk.data.core.remote.models.response.auth."
                                       @"AuthTokenRemote@%x",
                                       static_cast<unsigned>([body hash])]));
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_TRUE([[body token] isEqualToString:@"access-secret"]);
  EXPECT_TRUE([[body tokenType] isEqualToString:@"bearer"]);
  EXPECT_TRUE([[body refreshToken] isEqualToString:@"refresh-secret"]);
}

TEST_F(WireTypes, CompanionsAndSerializersAreOneObjectEach) {
  id dashboards = [Qor_sdkDashboardDataLocalCompanion companion];
  id tokenBodies = [Qor_sdkAuthTokenRemoteCompanion companion];
  id registrations = [Qor_sdkSsoClientRegisterRemoteParamsCompanion companion];
  EXPECT_EQ(dashboards, [Qor_sdkDashboardDataLocalCompanion companion]);
  EXPECT_EQ(tokenBodies, [Qor_sdkAuthTokenRemoteCompanion companion]);
  EXPECT_EQ(registrations, [Qor_sdkSsoClientRegisterRemoteParamsCompanion companion]);
  id<Qor_sdkJsonSerializer> a = [dashboards serializer];
  id<Qor_sdkJsonSerializer> b = [tokenBodies serializer];
  id<Qor_sdkJsonSerializer> c = [registrations serializer];
  EXPECT_EQ(a, [dashboards serializer]);
  EXPECT_EQ(b, [tokenBodies serializer]);
  EXPECT_EQ(c, [registrations serializer]);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  NSException* refused = raised(^{
    [static_cast<Class>([Qor_sdkAuthTokenRemoteCompanion class]) alloc];
  });
  EXPECT_TRUE([[refused name] isEqualToString:NSGenericException]);
}

TEST_F(WireTypes, SerializersRoundTripTheirBodies) {
  id<Qor_sdkJsonSerializer> dashboards =
      [[Qor_sdkDashboardDataLocalCompanion companion] serializer];
  Qor_sdkDashboardDataLocal* entry = dashboard(7, @"Ops \"west\"\n✓");
  NSString* json = [dashboards encodeJsonValue:entry];
  EXPECT_EQ(str(json), "{\"id\":7,\"name\":\"Ops \\\"west\\\"\\n✓\"}");
  EXPECT_TRUE([[dashboards decodeJsonText:json] isEqual:entry]);

  id<Qor_sdkJsonSerializer> tokenBodies = [[Qor_sdkAuthTokenRemoteCompanion companion] serializer];
  Qor_sdkAuthTokenRemote* read = [tokenBodies
      decodeJsonText:@"{\"token_type\":\"bearer\",\"refresh_token\":\"r\",\"access_token\":\"a\","
                     @"\"expires_in\":3600}"];
  EXPECT_TRUE([read isKindOfClass:[Qor_sdkAuthTokenRemote class]]);
  EXPECT_TRUE([[read token] isEqualToString:@"a"]);
  EXPECT_TRUE([[read tokenType] isEqualToString:@"bearer"]);
  EXPECT_TRUE([[read refreshToken] isEqualToString:@"r"]);
  EXPECT_EQ(str([tokenBodies encodeJsonValue:read]),
            "{\"access_token\":\"a\",\"token_type\":\"bearer\",\"refresh_token\":\"r\"}");

  id<Qor_sdkJsonSerializer> registrations =
      [[Qor_sdkSsoClientRegisterRemoteParamsCompanion companion] serializer];
  Qor_sdkSsoClientRegisterRemoteParams* body = params(@"acme", @"device-1", @"iPhone");
  NSString* sent = [registrations encodeJsonValue:body];
  EXPECT_EQ(str(sent), "{\"InvitationKey\":\"acme\",\"ClientIdentifier\":\"device-1\","
                       "\"ClientDescription\":\"iPhone\"}");
  EXPECT_TRUE([[registrations decodeJsonText:sent] isEqual:body]);
}

TEST_F(WireTypes, DescriptorsNameTheClassAndItsRequiredKeys) {
  struct Case {
    id<Qor_sdkJsonSerializer> serializer;
    const char* serialName;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {[[Qor_sdkDashboardDataLocalCompanion companion] serializer],
       "com.halvane.qorsdk.data.core.local.models.user.DashboardDataLocal",
       {"id", "name"}},
      {[[Qor_sdkAuthTokenRemoteCompanion companion] serializer],
       "com.halvane.qorsdk.data.core.remote.models.response.auth.AuthTokenRemote",
       {"access_token", "token_type", "refresh_token"}},
      {[[Qor_sdkSsoClientRegisterRemoteParamsCompanion companion] serializer],
       "com.halvane.qorsdk.data.core.remote.models.params.sso.SsoClientRegisterRemoteParams",
       {"InvitationKey", "ClientIdentifier", "ClientDescription"}},
  };
  for (const Case& c : cases) {
    Qor_sdkRecordDescriptor* descriptor = [c.serializer descriptor];
    EXPECT_EQ(descriptor, [c.serializer descriptor]);
    EXPECT_EQ(str([descriptor serialName]), c.serialName);
    ASSERT_EQ([descriptor elementCount], static_cast<int32_t>(c.keys.size()));
    for (int32_t i = 0; i < [descriptor elementCount]; ++i) {
      EXPECT_EQ(str([descriptor elementKeyIndex:i]), c.keys[i]);
      EXPECT_FALSE([descriptor isElementOptionalIndex:i]);
    }
    EXPECT_TRUE([[raised(^{
      [descriptor elementKeyIndex:[descriptor elementCount]];
    }) name] isEqualToString:NSRangeException]);
  }
}

TEST_F(WireTypes, BadBodiesRaiseTheFailureWithoutQuotingThem) {
  id<Qor_sdkJsonSerializer> tokenBodies = [[Qor_sdkAuthTokenRemoteCompanion companion] serializer];
  NSString* const bodies[] = {
      @"{\"access_token\":\"secret-a\",\"token_type\":\"bearer\"}",
      @"{\"access_token\":\"secret-a\",\"token_type\":\"bearer\",\"refresh_token\":null}",
      @"not json secret-a",
      @"[]",
  };
  for (NSString* text : bodies) {
    NSException* failure = raised(^{
      [tokenBodies decodeJsonText:text];
    });
    ASSERT_NE(failure, nil) << str(text);
    EXPECT_TRUE([[failure name] isEqualToString:Qor_sdkFailureException]) << str(text);
    EXPECT_TRUE([[[failure userInfo] objectForKey:Qor_sdkFailureKey]
        isKindOfClass:[Qor_sdkThrowable class]]);
    EXPECT_EQ(str([failure reason]).find("secret"), std::string::npos) << str([failure reason]);
  }
  NSString* withoutRefresh = bodies[0];
  NSException* missing = raised(^{
    [tokenBodies decodeJsonText:withoutRefresh];
  });
  EXPECT_NE(str([missing reason]).find("refresh_token"), std::string::npos)
      << str([missing reason]);

  NSException* wrongClass = raised(^{
    [tokenBodies encodeJsonValue:dashboard(1, @"a")];
  });
  EXPECT_TRUE([[wrongClass name] isEqualToString:NSInvalidArgumentException]);
}

}  // namespace
