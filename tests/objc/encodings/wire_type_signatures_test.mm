#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The exported wire and column types, their companions and the serializer.

using qor::objc::testing::dataClassSignatures;
using qor::objc::testing::Signature;

TEST(WireTypeSignatures, MatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      dataClassSignatures("Qor_sdkDashboardDataLocal", {{"id", "i"}, {"name", "@"}}) +
      dataClassSignatures(
          "Qor_sdkSsoClientRegisterRemoteParams",
          {{"invitationKey", "@"}, {"clientIdentifier", "@"}, {"clientDescription", "@"}}) +
      std::vector<Signature>{
          {"Qor_sdkAuthTokenRemote", "initWithToken:tokenType:refreshToken:", "@@@@"},
          {"Qor_sdkAuthTokenRemote", "token", "@"},
          {"Qor_sdkAuthTokenRemote", "tokenType", "@"},
          {"Qor_sdkAuthTokenRemote", "refreshToken", "@"},
          {"Qor_sdkDashboardDataLocalCompanion", "+companion", "@"},
          {"Qor_sdkDashboardDataLocalCompanion", "serializer", "@"},
          {"Qor_sdkAuthTokenRemoteCompanion", "+companion", "@"},
          {"Qor_sdkAuthTokenRemoteCompanion", "serializer", "@"},
          {"Qor_sdkSsoClientRegisterRemoteParamsCompanion", "+companion", "@"},
          {"Qor_sdkSsoClientRegisterRemoteParamsCompanion", "serializer", "@"},
          {"Qor_sdkJsonSerializerImpl", "descriptor", "@", "Qor_sdkJsonSerializer"},
          {"Qor_sdkJsonSerializerImpl", "encodeJsonValue:", "@@", "Qor_sdkJsonSerializer"},
          {"Qor_sdkJsonSerializerImpl", "decodeJsonText:", "@@", "Qor_sdkJsonSerializer"},
          {"Qor_sdkRecordDescriptor", "serialName", "@"},
          {"Qor_sdkRecordDescriptor", "elementCount", "i"},
          {"Qor_sdkRecordDescriptor", "elementKeyIndex:", "@i"},
          {"Qor_sdkRecordDescriptor", "isElementOptionalIndex:", "ci"},
      };
  qor::objc::testing::ExpectSignatures(table);
}

TEST(WireTypeSignatures, AuthTokenRemoteHasNoDataClassMembers) {
  for (const char* selector : {"component1", "doCopyToken:tokenType:refreshToken:"}) {
    EXPECT_FALSE([Qor_sdkAuthTokenRemote instancesRespondToSelector:sel_registerName(selector)])
        << selector;
  }
}
