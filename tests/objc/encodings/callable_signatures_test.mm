#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// Results, streams, the interactors and the API protocols. A protocol is read through a class of
// the SDK that adopts it (the runtime shows a protocol's methods only through one).

namespace {

using qor::objc::testing::Signature;

// Rows of `protocol` checked through `owner`, which adopts it.
std::vector<Signature> protocolRows(const std::string& owner, const std::string& protocol,
                                    const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<Signature> table;
  for (const auto& [selector, types] : rows) table.push_back({owner, selector, types, protocol});
  return table;
}

// Rows of an interactor: its initializer, its methods, and the task-scope property.
std::vector<Signature> interactorRows(
    const std::string& owner, const std::string& initializer,
    const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<Signature> table{{owner, initializer, "@@"},
                               {owner, "taskContext", "@", "Qor_sdkTaskScope"}};
  for (const auto& [selector, types] : rows) table.push_back({owner, selector, types});
  return table;
}

}  // namespace

TEST(CallableSignatures, ResultsAndStreamsMatchTheRule) {
  const std::vector<Signature> table{
      {"Qor_sdkHvResult", "isSuccess", "c"},
      {"Qor_sdkHvResult", "isFailure", "c"},
      {"Qor_sdkHvResult", "getOrNull", "@"},
      {"Qor_sdkHvResult", "exceptionOrNull", "@"},
      {"Qor_sdkHvResult", "getOrThrow", "@"},
      {"Qor_sdkHvResult", "getOrDefaultDefaultValue:", "@@"},
      {"Qor_sdkHvResult", "onSuccessAction:", "@@"},
      {"Qor_sdkHvResult", "onFailureAction:", "@@"},
      {"Qor_sdkHvResult", "doCopyValue:", "@@"},
      {"Qor_sdkHvResult", "isEqual:", "c@"},
      {"Qor_sdkHvResult", "hash", "Q"},
      {"Qor_sdkHvResult", "description", "@"},
      {"Qor_sdkHvResultCompanion", "+companion", "@"},
      {"Qor_sdkHvResultCompanion", "successValue:", "@@"},
      {"Qor_sdkHvResultCompanion", "failureException:", "@@"},
      {"Qor_sdkHvFlow", "watchBlock:", "@@"},
      {"Qor_sdkHvFlow", "collectCollector:completionHandler:", "v@@", "Qor_sdkFlow"},
      {"Qor_sdkHvFlowWatch", "close", "v", "Qor_sdkCloseable"},
      {"Qor_sdkFeedCollector", "emitValue:completionHandler:", "v@@", "Qor_sdkFlowCollector"},
      {"Qor_sdkFlowWrapper", "collectCollector:completionHandler:", "v@@", "Qor_sdkFlow"},
  };
  qor::objc::testing::ExpectSignatures(table);
}

TEST(CallableSignatures, InteractorsMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      interactorRows("Qor_sdkQorAuthInteractor", "initWithHvAuth:",
                     {{"authWithSSOIdSsoId:callback:", "v@@"},
                      {"authWithClientIdCallback:", "v@"},
                      {"authWithUserIdUserId:password:callback:", "v@@@"},
                      {"authWithAuthenticationCodeAuthenticationCode:callback:", "v@@"}}) +
      interactorRows("Qor_sdkQorAuthorizedUserInteractor", "initWithHvUser:",
                     {{"subscribeUser", "@"},
                      {"subscribeSubsidiaries", "@"},
                      {"refreshUserProfileCallback:", "v@"},
                      {"getUserIdCallback:", "v@"},
                      {"setCurrentSubscriberSubscriberId:callback:", "vi@"},
                      {"logoutCallback:", "v@"},
                      {"isQuestionOptionalCallback:", "v@"},
                      {"getDefaultUserSetupIdCallback:", "v@"}}) +
      interactorRows("Qor_sdkQorMigrationInteractor",
                     "initWithHvMigration:", {{"migrationParams:callback:", "v@@"}}) +
      interactorRows("Qor_sdkQorTokenInteractor", "initWithHvToken:",
                     {{"refreshTokenCallback:", "v@"}, {"getTokenCallback:", "v@"}}) +
      interactorRows("Qor_sdkQorToolsInteractor",
                     "initWithQorTools:", {{"setupUrlsBaseUrls:callback:", "v@@"}}) +
      interactorRows("Qor_sdkQorUnauthorizedUserInteractor",
                     "initWithHvUser:", {{"isAuthorizedCallback:", "v@"}}) +
      interactorRows("Qor_sdkQorUserAccessInteractor", "initWithQorUserAccess:",
                     {{"isFeatureEnabledFeature:callback:", "v@@"},
                      {"isPermissionGrantedPermission:callback:", "v@@"},
                      {"isAppSettingsEnabledSetting:callback:", "v@@"}});
  qor::objc::testing::ExpectSignatures(table);
}

TEST(CallableSignatures, ApiProtocolsMatchTheRule) {
  using qor::objc::testing::operator+;
  std::vector<std::pair<std::string, std::string>> urls;
  for (const char* name :
       {"provideAuthorizationUrls", "provideDashboardSettings", "provideDashboardUserSettings",
        "provideFeatures", "provideRefreshJwtToken", "provideRefreshToken", "provideRequestSetup",
        "provideRetrieveAccessToken", "provideRetrieveJwtToken", "provideSso",
        "provideSsoClientRegistration", "provideStoreListForSubscriber", "provideSubsidiaries",
        "provideUnAuthorizationUrls", "provideUserPermissions", "provideUserProfile"}) {
    urls.push_back({name, "@"});
  }
  const std::vector<Signature> table =
      protocolRows("Qor_sdkQorAuthWrapper", "Qor_sdkQorAuth",
                   {{"authWithAuthenticationCodeAuthenticationCode:completionHandler:", "v@@"},
                    {"authWithClientIdWithCompletionHandler:", "v@"},
                    {"authWithSSOIdSsoId:completionHandler:", "v@@"},
                    {"authWithUserIdUserId:password:completionHandler:", "v@@@"}}) +
      protocolRows("Qor_sdkQorAuthorizedUserWrapper", "Qor_sdkQorAuthorizedUser",
                   {{"getDefaultUserSetupIdWithCompletionHandler:", "v@"},
                    {"getUserIdWithCompletionHandler:", "v@"},
                    {"isQuestionOptionalWithCompletionHandler:", "v@"},
                    {"logoutWithCompletionHandler:", "v@"},
                    {"refreshUserProfileWithCompletionHandler:", "v@"},
                    {"setCurrentSubscriberSubscriberId:completionHandler:", "vi@"},
                    {"subscribeSubsidiaries", "@"},
                    {"subscribeUser", "@"}}) +
      protocolRows("Qor_sdkQorUnauthorizedUserWrapper", "Qor_sdkQorUnauthorizedUser",
                   {{"isAuthorizedWithCompletionHandler:", "v@"}}) +
      protocolRows("Qor_sdkQorUserAccessWrapper", "Qor_sdkQorUserAccess",
                   {{"isAppSettingsEnabledSetting:completionHandler:", "v@@"},
                    {"isFeatureEnabledFeature:completionHandler:", "v@@"},
                    {"isPermissionGrantedPermission:completionHandler:", "v@@"}}) +
      protocolRows("Qor_sdkQorTokenWrapper", "Qor_sdkQorToken",
                   {{"getTokenWithCompletionHandler:", "v@"},
                    {"refreshTokenWithCompletionHandler:", "v@"}}) +
      protocolRows("Qor_sdkQorMigrationWrapper", "Qor_sdkQorMigration",
                   {{"migrationParams:completionHandler:", "v@@"}}) +
      protocolRows("Qor_sdkQorToolsWrapper", "Qor_sdkQorTools",
                   {{"setupUrlsBaseUrls:completionHandler:", "v@@"}}) +
      protocolRows("Qor_sdkUrlProviderWrapper", "Qor_sdkUrlProvider", urls);
  qor::objc::testing::ExpectSignatures(table);
}
