#import "objc/db/db_surface_support.h"

#include <stdlib.h>

#include <string>

@implementation QorTestRolesAdapter

- (id)encodeValue:(id)value {
  ++_encoded;
  NSMutableArray* texts = [NSMutableArray array];
  for (NSNumber* role in static_cast<NSArray*>(value)) [texts addObject:[role stringValue]];
  return [texts componentsJoinedByString:@","];
}

- (id)decodeDatabaseValue:(id)databaseValue {
  ++_decoded;
  NSMutableArray* roles = [NSMutableArray array];
  if ([databaseValue length] == 0) return roles;
  for (NSString* text in [databaseValue componentsSeparatedByString:@","]) {
    [roles addObject:[NSNumber numberWithInt:[text intValue]]];
  }
  return roles;
}

@end

@implementation QorTestDashboardsAdapter

- (id)encodeValue:(id)value {
  NSMutableArray* objects = [NSMutableArray array];
  for (Qor_sdkDashboardDataLocal* entry in static_cast<NSArray*>(value)) {
    [objects addObject:@{@"id" : [NSNumber numberWithInt:[entry id]], @"name" : [entry name]}];
  }
  NSData* data = [NSJSONSerialization dataWithJSONObject:objects options:0 error:NULL];
  return [[[NSString alloc] initWithData:data encoding:NSUTF8StringEncoding] autorelease];
}

- (id)decodeDatabaseValue:(id)databaseValue {
  NSData* data = [databaseValue dataUsingEncoding:NSUTF8StringEncoding];
  NSMutableArray* entries = [NSMutableArray array];
  for (NSDictionary* object in [NSJSONSerialization JSONObjectWithData:data options:0 error:NULL]) {
    [entries addObject:qor::objc::testing::dashboardEntry([[object objectForKey:@"id"] intValue],
                                                          [object objectForKey:@"name"])];
  }
  return entries;
}

@end

namespace qor::objc::testing {

Qor_sdkFeaturesLocal* features(uint32_t bits) {
  return [[[Qor_sdkFeaturesLocal alloc] initWithIsProposalsEnabled:flag(bits, 0)
                                                   isAlertsEnabled:flag(bits, 1)
                                           isDecisionEngineEnabled:flag(bits, 2)
                                                 isFeedbackEnabled:flag(bits, 3)
                                             isAssetTaggingEnabled:flag(bits, 4)
                                       isCreateWObyAssetTagEnabled:flag(bits, 5)
                                     isSiteAuditEmailReportEnabled:flag(bits, 6)
                                    isProposalApproveReasonEnabled:flag(bits, 7)
                                          isVideoCapabilityEnabled:flag(bits, 8)
                                         isDecisionTreeDashEnabled:flag(bits, 9)
                                     isProposalAssignReasonEnabled:flag(bits, 10)
                                         isProviderFeedbackEnabled:flag(bits, 11)
                                       isShowReviewsCounterEnabled:flag(bits, 12)
                                      isInventoryManagementEnabled:flag(bits, 13)
                                                isEulaLoginEnabled:flag(bits, 14)
                                             isSitePlanningEnabled:flag(bits, 15)
                                  isShowAssignedTechniciansEnabled:flag(bits, 16)
                                        isShowInAppTutorialEnabled:flag(bits, 17)
                                           isSitePlanningV2Enabled:flag(bits, 18)
                                            isDoNotDispatchEnabled:flag(bits, 19)
                                  isFeedbackCustomQuestionsEnabled:flag(bits, 20)
                                            isBadgeScanningEnabled:flag(bits, 21)
                                          isShowWeatherTypeEnabled:flag(bits, 22)
                            isSiteAccessRulesAdministrationEnabled:flag(bits, 23)
                                      isChecklistAssetTasksEnabled:flag(bits, 24)
                                        isIgnoreAssetTypeIdEnabled:flag(bits, 25)
                                         isAssetFirstMobileEnabled:flag(bits, 26)] autorelease];
}

Qor_sdkUserPermissionsLocal* permissions(uint32_t bits) {
  return [[[Qor_sdkUserPermissionsLocal alloc] initWithIsEnableCreateWorkOrder:flag(bits, 0)
                                                             isEnableSiteAudit:flag(bits, 1)
                                                                   isSiteAudit:flag(bits, 2)
                                                             isCreateWorkOrder:flag(bits, 3)
                                                               isViewWorkOrder:flag(bits, 4)
                                                               isEditWorkOrder:flag(bits, 5)
                                                       isWorkOrderStatusChange:flag(bits, 6)
                                                               isChangeableNte:flag(bits, 7)
                                                                   isMaskMoney:flag(bits, 8)
                                                               isBadgeReviewer:flag(bits, 9)
                                                             isProposalProcess:flag(bits, 10)
                                                                isProposalRead:flag(bits, 11)
                                                             isProposalEnabled:flag(bits, 12)]
      autorelease];
}

Qor_sdkFeaturesLocal* copyFeatures(Qor_sdkFeaturesLocal* row, uint32_t bits) {
  return [row doCopyIsProposalsEnabled:flag(bits, 0)
                             isAlertsEnabled:flag(bits, 1)
                     isDecisionEngineEnabled:flag(bits, 2)
                           isFeedbackEnabled:flag(bits, 3)
                       isAssetTaggingEnabled:flag(bits, 4)
                 isCreateWObyAssetTagEnabled:flag(bits, 5)
               isSiteAuditEmailReportEnabled:flag(bits, 6)
              isProposalApproveReasonEnabled:flag(bits, 7)
                    isVideoCapabilityEnabled:flag(bits, 8)
                   isDecisionTreeDashEnabled:flag(bits, 9)
               isProposalAssignReasonEnabled:flag(bits, 10)
                   isProviderFeedbackEnabled:flag(bits, 11)
                 isShowReviewsCounterEnabled:flag(bits, 12)
                isInventoryManagementEnabled:flag(bits, 13)
                          isEulaLoginEnabled:flag(bits, 14)
                       isSitePlanningEnabled:flag(bits, 15)
            isShowAssignedTechniciansEnabled:flag(bits, 16)
                  isShowInAppTutorialEnabled:flag(bits, 17)
                     isSitePlanningV2Enabled:flag(bits, 18)
                      isDoNotDispatchEnabled:flag(bits, 19)
            isFeedbackCustomQuestionsEnabled:flag(bits, 20)
                      isBadgeScanningEnabled:flag(bits, 21)
                    isShowWeatherTypeEnabled:flag(bits, 22)
      isSiteAccessRulesAdministrationEnabled:flag(bits, 23)
                isChecklistAssetTasksEnabled:flag(bits, 24)
                  isIgnoreAssetTypeIdEnabled:flag(bits, 25)
                   isAssetFirstMobileEnabled:flag(bits, 26)];
}

const char* const kFeatureNames[] = {"isProposalsEnabled",
                                     "isAlertsEnabled",
                                     "isDecisionEngineEnabled",
                                     "isFeedbackEnabled",
                                     "isAssetTaggingEnabled",
                                     "isCreateWObyAssetTagEnabled",
                                     "isSiteAuditEmailReportEnabled",
                                     "isProposalApproveReasonEnabled",
                                     "isVideoCapabilityEnabled",
                                     "isDecisionTreeDashEnabled",
                                     "isProposalAssignReasonEnabled",
                                     "isProviderFeedbackEnabled",
                                     "isShowReviewsCounterEnabled",
                                     "isInventoryManagementEnabled",
                                     "isEulaLoginEnabled",
                                     "isSitePlanningEnabled",
                                     "isShowAssignedTechniciansEnabled",
                                     "isShowInAppTutorialEnabled",
                                     "isSitePlanningV2Enabled",
                                     "isDoNotDispatchEnabled",
                                     "isFeedbackCustomQuestionsEnabled",
                                     "isBadgeScanningEnabled",
                                     "isShowWeatherTypeEnabled",
                                     "isSiteAccessRulesAdministrationEnabled",
                                     "isChecklistAssetTasksEnabled",
                                     "isIgnoreAssetTypeIdEnabled",
                                     "isAssetFirstMobileEnabled"};
const char* const kPermissionNames[] = {
    "isEnableCreateWorkOrder", "isEnableSiteAudit", "isSiteAudit",
    "isCreateWorkOrder",       "isViewWorkOrder",   "isEditWorkOrder",
    "isWorkOrderStatusChange", "isChangeableNte",   "isMaskMoney",
    "isBadgeReviewer",         "isProposalProcess", "isProposalRead",
    "isProposalEnabled"};

Qor_sdkDashboardDataLocal* dashboardEntry(int32_t identifier, NSString* name) {
  return [[[Qor_sdkDashboardDataLocal alloc] initWithId:identifier name:name] autorelease];
}

Qor_sdkUserLocal* userRow(int32_t identifier, float proposalLimit) {
  return [[[Qor_sdkUserLocal alloc]
                   initWithId:identifier
                         name:@"jdoe"
                     fullName:@"Jane Doe"
                        email:@"jane@example.com"
                        roles:@[ [Qor_sdkInt numberWithInt:3], [Qor_sdkInt numberWithInt:1] ]
                   dashboards:@[ dashboardEntry(7, @"Main"), dashboardEntry(3, @"Ops") ]
                  isDashboard:YES
              isUniversalUser:NO
                proposalLimit:proposalLimit
           proposalCurrencyId:978
      isAccountPayableManager:NO
                    isMlpUser:YES
                   eulaSigned:YES
                 subscriberId:42
         defaultHvUserSetupId:-1] autorelease];
}

Qor_sdkAccountLocal* account(int32_t identifier, BOOL universal) {
  return [[[Qor_sdkAccountLocal alloc] initWithId:identifier
                                  isUniversalUser:universal] autorelease];
}

Qor_sdkUserLocalAdapter* testAdapters() {
  return [[[Qor_sdkUserLocalAdapter alloc]
      initWithRolesAdapter:[[[QorTestRolesAdapter alloc] init] autorelease]
         dashboardsAdapter:[[[QorTestDashboardsAdapter alloc] init] autorelease]] autorelease];
}

void TemporaryHomeTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-objc-db-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  home_ = pattern;
  ::setenv("HOME", pattern.c_str(), 1);
}

void TemporaryHomeTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

std::filesystem::path TemporaryHomeTest::databasesDir() const {
  return home_ / "Library" / "Application Support" / "databases";
}

id<Qor_sdkQorSdkDatabase> TemporaryHomeTest::openDatabase(NSString* name) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  Qor_sdkSqliteDriver* driver = [[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema]
                                                                        name:name] autorelease];
  return [companion invokeDriver:driver UserLocalAdapter:testAdapters()];
}

}  // namespace qor::objc::testing
