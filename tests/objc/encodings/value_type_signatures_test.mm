#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The API value types and enumerations.

using qor::objc::testing::dataClassSignatures;
using qor::objc::testing::enumSignatures;
using qor::objc::testing::Signature;

TEST(ValueTypeSignatures, DataClassesMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      dataClassSignatures("Qor_sdkDashboard", {{"id", "i"}, {"name", "@"}}) +
      dataClassSignatures("Qor_sdkSubscriber",
                          {{"id", "i"}, {"name", "@"}, {"description", "@"}, {"isCurrent", "c"}}) +
      dataClassSignatures("Qor_sdkUser", {{"id", "i"},
                                          {"name", "@"},
                                          {"fullName", "@"},
                                          {"email", "@"},
                                          {"dashboards", "@"},
                                          {"isAccountPayableManager", "c"},
                                          {"proposalLimit", "f"},
                                          {"proposalCurrencyId", "i"},
                                          {"subscriberId", "i"},
                                          {"defaultHvUserSetupId", "i"}}) +
      dataClassSignatures("Qor_sdkSsoAuthStateSsoUrl", {{"url", "@"}}) +
      dataClassSignatures("Qor_sdkQorSdkToken", {{"token", "@"}, {"authorization", "@"}}) +
      dataClassSignatures("Qor_sdkConfigurationMigrationParams", {{"migrationType", "@"},
                                                                  {"token", "@"},
                                                                  {"tokenType", "@"},
                                                                  {"refreshToken", "@"},
                                                                  {"defaultSubscribeId", "i"}}) +
      dataClassSignatures("Qor_sdkConfigurationBaseUrlsParams", {{"hvUnAuthorizedUrl", "@"},
                                                                 {"hvAuthorizationUrl", "@"},
                                                                 {"hvAuthorizedUrl", "@"},
                                                                 {"jwtAuthorizationUrl", "@"}}) +
      std::vector<Signature>{
          {"Qor_sdkSsoAuthState", "init", "@"},
          {"Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful", "+ssoClientRegistrationSuccessful",
           "@"},
      };
  qor::objc::testing::ExpectSignatures(table);
}

TEST(ValueTypeSignatures, EnumerationsMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      enumSignatures("Qor_sdkAppSettingParams", {"assetFirstWorkOrderCreation"}) +
      enumSignatures("Qor_sdkMigrationTokenTypeParams", {"accessToken", "jwtToken"}) +
      enumSignatures("Qor_sdkUserPermissionParams",
                     {"workOrderStatusChange", "workOrderChange", "nteChange", "maskMoney",
                      "workOrderCreate", "siteAudit", "proposalProcess"}) +
      enumSignatures("Qor_sdkFeatureParams", {"universal",
                                              "accountPayableManager",
                                              "mlpInfo",
                                              "dashboard",
                                              "proposals",
                                              "alerts",
                                              "decisionEngine",
                                              "feedback",
                                              "assetTagging",
                                              "createWoByAssetTag",
                                              "sendAudit",
                                              "proposalsApproveReason",
                                              "videoCapability",
                                              "decisionTreeDash",
                                              "proposalsAssignReason",
                                              "providerFeedback",
                                              "showReviewsCounter",
                                              "inventoryManagement",
                                              "eulaLogin",
                                              "showAssignedTechnicians",
                                              "appTutorial",
                                              "sitePlanningV2",
                                              "doNotDispatch",
                                              "feedbackCustomQuestions",
                                              "badgeScanning",
                                              "weatherType",
                                              "badge",
                                              "checkListAssetTasks",
                                              "proposalsFunctionality",
                                              "ignoreAssetTypeId",
                                              "powerUserLight",
                                              "eulaSignOff",
                                              "assetFirstMobile"});
  qor::objc::testing::ExpectSignatures(table);
}
