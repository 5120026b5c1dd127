#import "bridge/db/row_values.h"

#import "bridge/data/data_values.h"
#import "bridge/db/flag_rows.h"
#import "bridge/strings.h"
#import "bridge/values.h"

// A flag of `checked`, in a C++ row's braced initializer.
#define QOR_FLAG_READ(position, name) [checked name] != NO,

namespace qor::objc {

NSArray<Qor_sdkInt*>* rolesToObjc(const std::vector<int32_t>& roles) {
  NSMutableArray* out = [NSMutableArray arrayWithCapacity:roles.size()];
  for (int32_t role : roles) [out addObject:box(role)];
  return [[out copy] autorelease];
}

NSArray<Qor_sdkDashboardDataLocal*>* dashboardsToObjc(
    const std::vector<local::DashboardDataLocal>& dashboards) {
  NSMutableArray* out = [NSMutableArray arrayWithCapacity:dashboards.size()];
  for (const auto& dashboard : dashboards) [out addObject:toObjc(dashboard)];
  return [[out copy] autorelease];
}

std::vector<int32_t> rolesToCpp(id roles) {
  std::vector<int32_t> out;
  for (id role in static_cast<NSArray*>(expectKind(roles, [NSArray class]))) {
    out.push_back(unboxInt(expectKind(role, [NSNumber class])));
  }
  return out;
}

std::vector<local::DashboardDataLocal> dashboardsToCpp(id dashboards) {
  std::vector<local::DashboardDataLocal> out;
  for (id dashboard in static_cast<NSArray*>(expectKind(dashboards, [NSArray class]))) {
    out.push_back(toCpp(static_cast<Qor_sdkDashboardDataLocal*>(dashboard)));
  }
  return out;
}

Qor_sdkInt* columnObject(int32_t value) { return box(value); }

Qor_sdkBoolean* columnObject(bool value) { return box(value); }

Qor_sdkFloat* columnObject(float value) { return [Qor_sdkFloat numberWithFloat:value]; }

NSString* columnObject(const std::string& value) { return toObjc(value); }

NSArray<Qor_sdkInt*>* columnObject(const std::vector<int32_t>& value) { return rolesToObjc(value); }

NSArray<Qor_sdkDashboardDataLocal*>* columnObject(
    const std::vector<local::DashboardDataLocal>& value) {
  return dashboardsToObjc(value);
}

Qor_sdkAccountLocal* toObjc(const db::AccountLocal& row) {
  return [[[Qor_sdkAccountLocal alloc] initWithId:row.id
                                  isUniversalUser:row.isUniversalUser ? YES : NO] autorelease];
}

Qor_sdkAppSettingsLocal* toObjc(const db::AppSettingsLocal& row) {
  return [[[Qor_sdkAppSettingsLocal alloc] initWithId:row.id
                        isAssetFirstWorkOrderCreation:row.isAssetFirstWorkOrderCreation ? YES : NO]
      autorelease];
}

Qor_sdkSubscriberLocal* toObjc(const db::SubscriberLocal& row) {
  return [[[Qor_sdkSubscriberLocal alloc] initWithId:row.id
                                                name:toObjc(row.name)
                                         description:toObjc(row.description)
                                           isCurrent:row.isCurrent ? YES : NO] autorelease];
}

Qor_sdkUserLocal* toObjc(const db::UserLocal& row) {
  return [[[Qor_sdkUserLocal alloc] initWithId:row.id
                                          name:toObjc(row.name)
                                      fullName:toObjc(row.fullName)
                                         email:toObjc(row.email)
                                         roles:rolesToObjc(row.roles)
                                    dashboards:dashboardsToObjc(row.dashboards)
                                   isDashboard:row.isDashboard ? YES : NO
                               isUniversalUser:row.isUniversalUser ? YES : NO
                                 proposalLimit:row.proposalLimit
                            proposalCurrencyId:row.proposalCurrencyId
                       isAccountPayableManager:row.isAccountPayableManager ? YES : NO
                                     isMlpUser:row.isMlpUser ? YES : NO
                                    eulaSigned:row.eulaSigned ? YES : NO
                                  subscriberId:row.subscriberId
                          defaultHvUserSetupId:row.defaultHvUserSetupId] autorelease];
}

Qor_sdkFeaturesLocal* toObjc(const db::FeaturesLocal& row) {
  return [[[Qor_sdkFeaturesLocal alloc]
                  initWithIsProposalsEnabled:row.isProposalsEnabled ? YES : NO
                             isAlertsEnabled:row.isAlertsEnabled ? YES : NO
                     isDecisionEngineEnabled:row.isDecisionEngineEnabled ? YES : NO
                           isFeedbackEnabled:row.isFeedbackEnabled ? YES : NO
                       isAssetTaggingEnabled:row.isAssetTaggingEnabled ? YES : NO
                 isCreateWObyAssetTagEnabled:row.isCreateWObyAssetTagEnabled ? YES : NO
               isSiteAuditEmailReportEnabled:row.isSiteAuditEmailReportEnabled ? YES : NO
              isProposalApproveReasonEnabled:row.isProposalApproveReasonEnabled ? YES : NO
                    isVideoCapabilityEnabled:row.isVideoCapabilityEnabled ? YES : NO
                   isDecisionTreeDashEnabled:row.isDecisionTreeDashEnabled ? YES : NO
               isProposalAssignReasonEnabled:row.isProposalAssignReasonEnabled ? YES : NO
                   isProviderFeedbackEnabled:row.isProviderFeedbackEnabled ? YES : NO
                 isShowReviewsCounterEnabled:row.isShowReviewsCounterEnabled ? YES : NO
                isInventoryManagementEnabled:row.isInventoryManagementEnabled ? YES : NO
                          isEulaLoginEnabled:row.isEulaLoginEnabled ? YES : NO
                       isSitePlanningEnabled:row.isSitePlanningEnabled ? YES : NO
            isShowAssignedTechniciansEnabled:row.isShowAssignedTechniciansEnabled ? YES : NO
                  isShowInAppTutorialEnabled:row.isShowInAppTutorialEnabled ? YES : NO
                     isSitePlanningV2Enabled:row.isSitePlanningV2Enabled ? YES : NO
                      isDoNotDispatchEnabled:row.isDoNotDispatchEnabled ? YES : NO
            isFeedbackCustomQuestionsEnabled:row.isFeedbackCustomQuestionsEnabled ? YES : NO
                      isBadgeScanningEnabled:row.isBadgeScanningEnabled ? YES : NO
                    isShowWeatherTypeEnabled:row.isShowWeatherTypeEnabled ? YES : NO
      isSiteAccessRulesAdministrationEnabled:row.isSiteAccessRulesAdministrationEnabled ? YES : NO
                isChecklistAssetTasksEnabled:row.isChecklistAssetTasksEnabled ? YES : NO
                  isIgnoreAssetTypeIdEnabled:row.isIgnoreAssetTypeIdEnabled ? YES : NO
                   isAssetFirstMobileEnabled:row.isAssetFirstMobileEnabled ? YES : NO] autorelease];
}

Qor_sdkUserPermissionsLocal* toObjc(const db::UserPermissionsLocal& row) {
  return [[[Qor_sdkUserPermissionsLocal alloc]
      initWithIsEnableCreateWorkOrder:row.isEnableCreateWorkOrder ? YES : NO
                    isEnableSiteAudit:row.isEnableSiteAudit ? YES : NO
                          isSiteAudit:row.isSiteAudit ? YES : NO
                    isCreateWorkOrder:row.isCreateWorkOrder ? YES : NO
                      isViewWorkOrder:row.isViewWorkOrder ? YES : NO
                      isEditWorkOrder:row.isEditWorkOrder ? YES : NO
              isWorkOrderStatusChange:row.isWorkOrderStatusChange ? YES : NO
                      isChangeableNte:row.isChangeableNte ? YES : NO
                          isMaskMoney:row.isMaskMoney ? YES : NO
                      isBadgeReviewer:row.isBadgeReviewer ? YES : NO
                    isProposalProcess:row.isProposalProcess ? YES : NO
                       isProposalRead:row.isProposalRead ? YES : NO
                    isProposalEnabled:row.isProposalEnabled ? YES : NO] autorelease];
}

db::AccountLocal toCpp(Qor_sdkAccountLocal* row) {
  Qor_sdkAccountLocal* checked = expectKind(row, [Qor_sdkAccountLocal class]);
  return db::AccountLocal{[checked id], [checked isUniversalUser] != NO};
}

db::AppSettingsLocal toCpp(Qor_sdkAppSettingsLocal* row) {
  Qor_sdkAppSettingsLocal* checked = expectKind(row, [Qor_sdkAppSettingsLocal class]);
  return db::AppSettingsLocal{[checked id], [checked isAssetFirstWorkOrderCreation] != NO};
}

db::SubscriberLocal toCpp(Qor_sdkSubscriberLocal* row) {
  Qor_sdkSubscriberLocal* checked = expectKind(row, [Qor_sdkSubscriberLocal class]);
  return db::SubscriberLocal{[checked id],
                             toCpp([checked name]),
                             toCpp([checked description_]),
                             [checked isCurrent] != NO};
}

db::UserLocal toCpp(Qor_sdkUserLocal* row) {
  Qor_sdkUserLocal* checked = expectKind(row, [Qor_sdkUserLocal class]);
  return db::UserLocal{[checked id],
                       toCpp([checked name]),
                       toCpp([checked fullName]),
                       toCpp([checked email]),
                       rolesToCpp([checked roles]),
                       dashboardsToCpp([checked dashboards]),
                       [checked isDashboard] != NO,
                       [checked isUniversalUser] != NO,
                       [checked proposalLimit],
                       [checked proposalCurrencyId],
                       [checked isAccountPayableManager] != NO,
                       [checked isMlpUser] != NO,
                       [checked eulaSigned] != NO,
                       [checked subscriberId],
                       [checked defaultHvUserSetupId]};
}

db::FeaturesLocal toCpp(Qor_sdkFeaturesLocal* row) {
  Qor_sdkFeaturesLocal* checked = expectKind(row, [Qor_sdkFeaturesLocal class]);
  return db::FeaturesLocal{QOR_FEATURES_LOCAL_FIELDS(QOR_FLAG_READ)};
}

db::UserPermissionsLocal toCpp(Qor_sdkUserPermissionsLocal* row) {
  Qor_sdkUserPermissionsLocal* checked = expectKind(row, [Qor_sdkUserPermissionsLocal class]);
  return db::UserPermissionsLocal{QOR_USER_PERMISSIONS_LOCAL_FIELDS(QOR_FLAG_READ)};
}

}  // namespace qor::objc
