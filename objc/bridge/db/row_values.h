#pragma once

// The six row classes and their C++ rows, both ways, and the column values that mapper blocks
// receive. C++ -> Objective-C gives new autoreleased objects; Objective-C -> C++ reads the object
// through its getters (roles as any NSNumber, dashboards as Qor_sdkDashboardDataLocal). nil or an
// object of another class raises NSInvalidArgumentException. Internal.

#import <Foundation/Foundation.h>

#include <cstdint>
#include <string>
#include <vector>

#import "base/qor_sdk_number.h"
#import "data/qor_sdk_dashboard_data_local.h"
#import "db/qor_sdk_account_local.h"
#import "db/qor_sdk_app_settings_local.h"
#import "db/qor_sdk_features_local.h"
#import "db/qor_sdk_subscriber_local.h"
#import "db/qor_sdk_user_local.h"
#import "db/qor_sdk_user_permissions_local.h"
#include "qor/db/account_local.h"
#include "qor/db/app_settings_local.h"
#include "qor/db/features_local.h"
#include "qor/db/subscriber_local.h"
#include "qor/db/user_local.h"
#include "qor/db/user_permissions_local.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

Qor_sdkAccountLocal* toObjc(const db::AccountLocal& row);
Qor_sdkAppSettingsLocal* toObjc(const db::AppSettingsLocal& row);
Qor_sdkFeaturesLocal* toObjc(const db::FeaturesLocal& row);
Qor_sdkSubscriberLocal* toObjc(const db::SubscriberLocal& row);
Qor_sdkUserLocal* toObjc(const db::UserLocal& row);
Qor_sdkUserPermissionsLocal* toObjc(const db::UserPermissionsLocal& row);

db::AccountLocal toCpp(Qor_sdkAccountLocal* row);
db::AppSettingsLocal toCpp(Qor_sdkAppSettingsLocal* row);
db::FeaturesLocal toCpp(Qor_sdkFeaturesLocal* row);
db::SubscriberLocal toCpp(Qor_sdkSubscriberLocal* row);
db::UserLocal toCpp(Qor_sdkUserLocal* row);
db::UserPermissionsLocal toCpp(Qor_sdkUserPermissionsLocal* row);

// The lists of UserLocal: roles as Qor_sdkInt, dashboards as Qor_sdkDashboardDataLocal.
NSArray<Qor_sdkInt*>* rolesToObjc(const std::vector<int32_t>& roles);
NSArray<Qor_sdkDashboardDataLocal*>* dashboardsToObjc(
    const std::vector<local::DashboardDataLocal>& dashboards);
// Any NSArray of NSNumber, and of Qor_sdkDashboardDataLocal.
std::vector<int32_t> rolesToCpp(id roles);
std::vector<local::DashboardDataLocal> dashboardsToCpp(id dashboards);

// A column value as a mapper block receives it.
Qor_sdkInt* columnObject(int32_t value);
Qor_sdkBoolean* columnObject(bool value);
Qor_sdkFloat* columnObject(float value);
NSString* columnObject(const std::string& value);
NSArray<Qor_sdkInt*>* columnObject(const std::vector<int32_t>& value);
NSArray<Qor_sdkDashboardDataLocal*>* columnObject(
    const std::vector<local::DashboardDataLocal>& value);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
