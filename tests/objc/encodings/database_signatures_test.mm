#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The database types: rows, the adapter record, the companion, the database and query protocols
// (checked on the SDK's classes that adopt them) and the typed SQL layer's protocols.

// Hosts alone adopt the listener and column-adapter protocols; the runtime keeps a protocol's
// method types only once a class adopts it, so these probes do.
@interface Qor_sdkEncodingProbeListener : NSObject <Qor_sdkQueryListener>
@end
@implementation Qor_sdkEncodingProbeListener
- (void)queryResultsChanged {
}
@end

@interface Qor_sdkEncodingProbeAdapter : NSObject <Qor_sdkColumnAdapter>
@end
@implementation Qor_sdkEncodingProbeAdapter
- (id)decodeDatabaseValue:(id)databaseValue {
  return databaseValue;
}
- (id)encodeValue:(id)value {
  return value;
}
@end

using qor::objc::testing::dataClassSignatures;
using qor::objc::testing::Signature;

namespace {

// Rows of protocol `protocol` adopted by the SDK's class `owner`.
std::vector<Signature> adopted(const std::string& owner, const std::string& protocol,
                               const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<Signature> rows;
  for (const auto& [selector, types] : members) rows.push_back({owner, selector, types, protocol});
  return rows;
}

}  // namespace

TEST(DatabaseSignatures, RowsAndTheAdapterRecordMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      dataClassSignatures("Qor_sdkAccountLocal", {{"id", "i"}, {"isUniversalUser", "c"}}) +
      dataClassSignatures("Qor_sdkAppSettingsLocal",
                          {{"id", "i"}, {"isAssetFirstWorkOrderCreation", "c"}}) +
      dataClassSignatures("Qor_sdkSubscriberLocal",
                          {{"id", "i"}, {"name", "@"}, {"description", "@"}, {"isCurrent", "c"}}) +
      dataClassSignatures("Qor_sdkUserLocal", {{"id", "i"},
                                               {"name", "@"},
                                               {"fullName", "@"},
                                               {"email", "@"},
                                               {"roles", "@"},
                                               {"dashboards", "@"},
                                               {"isDashboard", "c"},
                                               {"isUniversalUser", "c"},
                                               {"proposalLimit", "f"},
                                               {"proposalCurrencyId", "i"},
                                               {"isAccountPayableManager", "c"},
                                               {"isMlpUser", "c"},
                                               {"eulaSigned", "c"},
                                               {"subscriberId", "i"},
                                               {"defaultHvUserSetupId", "i"}}) +
      dataClassSignatures("Qor_sdkFeaturesLocal", {{"isProposalsEnabled", "c"},
                                                   {"isAlertsEnabled", "c"},
                                                   {"isDecisionEngineEnabled", "c"},
                                                   {"isFeedbackEnabled", "c"},
                                                   {"isAssetTaggingEnabled", "c"},
                                                   {"isCreateWObyAssetTagEnabled", "c"},
                                                   {"isSiteAuditEmailReportEnabled", "c"},
                                                   {"isProposalApproveReasonEnabled", "c"},
                                                   {"isVideoCapabilityEnabled", "c"},
                                                   {"isDecisionTreeDashEnabled", "c"},
                                                   {"isProposalAssignReasonEnabled", "c"},
                                                   {"isProviderFeedbackEnabled", "c"},
                                                   {"isShowReviewsCounterEnabled", "c"},
                                                   {"isInventoryManagementEnabled", "c"},
                                                   {"isEulaLoginEnabled", "c"},
                                                   {"isSitePlanningEnabled", "c"},
                                                   {"isShowAssignedTechniciansEnabled", "c"},
                                                   {"isShowInAppTutorialEnabled", "c"},
                                                   {"isSitePlanningV2Enabled", "c"},
                                                   {"isDoNotDispatchEnabled", "c"},
                                                   {"isFeedbackCustomQuestionsEnabled", "c"},
                                                   {"isBadgeScanningEnabled", "c"},
                                                   {"isShowWeatherTypeEnabled", "c"},
                                                   {"isSiteAccessRulesAdministrationEnabled", "c"},
                                                   {"isChecklistAssetTasksEnabled", "c"},
                                                   {"isIgnoreAssetTypeIdEnabled", "c"},
                                                   {"isAssetFirstMobileEnabled", "c"}}) +
      dataClassSignatures("Qor_sdkUserPermissionsLocal", {{"isEnableCreateWorkOrder", "c"},
                                                          {"isEnableSiteAudit", "c"},
                                                          {"isSiteAudit", "c"},
                                                          {"isCreateWorkOrder", "c"},
                                                          {"isViewWorkOrder", "c"},
                                                          {"isEditWorkOrder", "c"},
                                                          {"isWorkOrderStatusChange", "c"},
                                                          {"isChangeableNte", "c"},
                                                          {"isMaskMoney", "c"},
                                                          {"isBadgeReviewer", "c"},
                                                          {"isProposalProcess", "c"},
                                                          {"isProposalRead", "c"},
                                                          {"isProposalEnabled", "c"}}) +
      std::vector<Signature>{
          {"Qor_sdkUserLocalAdapter", "initWithRolesAdapter:dashboardsAdapter:", "@@@"},
          {"Qor_sdkUserLocalAdapter", "rolesAdapter", "@"},
          {"Qor_sdkUserLocalAdapter", "dashboardsAdapter", "@"},
      };
  qor::objc::testing::ExpectSignatures(table);
}

TEST(DatabaseSignatures, CompanionDatabaseAndQueriesMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      std::vector<Signature>{
          {"Qor_sdkQorSdkDatabaseCompanion", "+companion", "@"},
          {"Qor_sdkQorSdkDatabaseCompanion", "Schema", "@"},
          {"Qor_sdkQorSdkDatabaseCompanion", "invokeDriver:UserLocalAdapter:", "@@@"},
      } +
      adopted("Qor_sdkQorSdkDatabaseImpl", "Qor_sdkQorSdkDatabase",
              {{"accountQueries", "@"},
               {"appSettingsQueries", "@"},
               {"featuresQueries", "@"},
               {"subsidiariesQueries", "@"},
               {"userPermissionsQueries", "@"},
               {"userQueries", "@"}}) +
      adopted("Qor_sdkAccountQueriesImpl", "Qor_sdkAccountQueries",
              {{"getAccount", "@"},
               {"getAccountMapper:", "@@"},
               {"insertAccountAccountLocal:", "v@"},
               {"deleteAll", "v"}}) +
      adopted("Qor_sdkAppSettingsQueriesImpl", "Qor_sdkAppSettingsQueries",
              {{"getAppSettings", "@"},
               {"getAppSettingsMapper:", "@@"},
               {"insertAppSettingsAppSettingsLocal:", "v@"},
               {"delete", "v"}}) +
      adopted("Qor_sdkFeaturesQueriesImpl", "Qor_sdkFeaturesQueries",
              {{"getFeatures", "@"},
               {"getFeaturesMapper:", "@@"},
               {"insertFeaturesFeaturesLocal:", "v@"},
               {"deleteFeatures", "v"}}) +
      adopted("Qor_sdkSubsidiariesQueriesImpl", "Qor_sdkSubsidiariesQueries",
              {{"selectAll", "@"},
               {"selectAllMapper:", "@@"},
               {"insertSubscriberLocal:", "v@"},
               {"deleteAll", "v"},
               {"setCurrentIsCurrent:id:", "vci"},
               {"removeOldCurrentId:", "vi"}}) +
      adopted("Qor_sdkUserPermissionsQueriesImpl", "Qor_sdkUserPermissionsQueries",
              {{"getPermissions", "@"},
               {"getPermissionsMapper:", "@@"},
               {"insertPermissionsUserPermissionsLocal:", "v@"},
               {"deletePermissions", "v"}}) +
      adopted("Qor_sdkUserQueriesImpl", "Qor_sdkUserQueries",
              {{"getUser", "@"},
               {"getUserMapper:", "@@"},
               {"getUserId", "@"},
               {"insertUserUserLocal:", "v@"},
               {"deleteUser", "v"}});
  qor::objc::testing::ExpectSignatures(table);
}

TEST(DatabaseSignatures, SqlLayerProtocolsMatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      adopted("Qor_sdkTransacterImpl", "Qor_sdkTransacter",
              {{"transactionNoEnclosing:body:", "vc@"},
               {"transactionWithResultNoEnclosing:body:", "@c@"}}) +
      adopted("Qor_sdkQueryImpl", "Qor_sdkQuery",
              {{"executeAsList", "@"},
               {"executeAsOne", "@"},
               {"executeAsOneOrNull", "@"},
               {"addListenerListener:", "v@"},
               {"removeListenerListener:", "v@"}}) +
      adopted("Qor_sdkSqlSchemaImpl", "Qor_sdkSqlSchema",
              {{"version", "q"},
               {"createDriver:", "v@"},
               {"migrateDriver:oldVersion:newVersion:", "v@qq"}}) +
      adopted("Qor_sdkEncodingProbeListener", "Qor_sdkQueryListener",
              {{"queryResultsChanged", "v"}}) +
      adopted("Qor_sdkEncodingProbeAdapter", "Qor_sdkColumnAdapter",
              {{"decodeDatabaseValue:", "@@"}, {"encodeValue:", "@@"}}) +
      std::vector<Signature>{{"Qor_sdkSqliteDriver", "initWithSchema:name:", "@@@"}};
  qor::objc::testing::ExpectSignatures(table);
}
