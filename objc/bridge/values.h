#pragma once

// Values crossing between the C++ contract (qor/api) and their exported classes, both ways.
// C++ -> Objective-C gives a new autoreleased object (an enumeration entry or a single instance:
// the same immortal object every time). Objective-C -> C++ reads the object through its getters,
// so a host subclass is read as it answers. Strings: see strings.h.
//
// An object of the wrong class, or nil where a value is required, is the caller's error: the
// Objective-C -> C++ functions then raise NSInvalidArgumentException (check the class first where
// the object comes from a host, e.g. the result of a host's API object).
//
// Main thread (the objects belong to it); entries and single instances may be used anywhere.

#import <Foundation/Foundation.h>

#include <cstdint>
#include <vector>

#import "api/qor_sdk_app_setting_params.h"
#import "api/qor_sdk_configuration_base_urls_params.h"
#import "api/qor_sdk_configuration_migration_params.h"
#import "api/qor_sdk_dashboard.h"
#import "api/qor_sdk_feature_params.h"
#import "api/qor_sdk_migration_token_type_params.h"
#import "api/qor_sdk_qor_sdk_token.h"
#import "api/qor_sdk_sso_auth_state.h"
#import "api/qor_sdk_subscriber.h"
#import "api/qor_sdk_user.h"
#import "api/qor_sdk_user_permission_params.h"
#import "base/qor_sdk_number.h"
#import "base/qor_sdk_unit.h"
#import "bridge/strings.h"
#include "qor/api/features/auth/sso_auth_state.h"
#include "qor/api/features/migration/configuration_migration_params.h"
#include "qor/api/features/token/qor_sdk_token.h"
#include "qor/api/features/tools/configuration_base_urls_params.h"
#include "qor/api/features/user/model/params/app_setting_params.h"
#include "qor/api/features/user/model/params/feature_params.h"
#include "qor/api/features/user/model/params/user_permission_params.h"
#include "qor/api/features/user/model/response/dashboard.h"
#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

Qor_sdkDashboard* toObjc(const Dashboard& dashboard);
Qor_sdkSubscriber* toObjc(const Subscriber& subscriber);
// The value of the subsidiaries stream.
NSArray<Qor_sdkSubscriber*>* toObjc(const std::vector<Subscriber>& subscribers);
Qor_sdkUser* toObjc(const User& user);
Qor_sdkQorSdkToken* toObjc(const QorSdkToken& token);
Qor_sdkConfigurationBaseUrlsParams* toObjc(const ConfigurationBaseUrlsParams& params);
Qor_sdkConfigurationMigrationParams* toObjc(const ConfigurationMigrationParams& params);
// A Qor_sdkSsoAuthStateSsoUrl, or the registration's single instance.
Qor_sdkSsoAuthState* toObjc(const SsoAuthState& state);
Qor_sdkFeatureParams* toObjc(FeatureParams entry);
Qor_sdkUserPermissionParams* toObjc(UserPermissionParams entry);
Qor_sdkAppSettingParams* toObjc(AppSettingParams entry);
Qor_sdkMigrationTokenTypeParams* toObjc(MigrationTokenTypeParams entry);

Dashboard toCpp(Qor_sdkDashboard* dashboard);
Subscriber toCpp(Qor_sdkSubscriber* subscriber);
// Every element must be a Qor_sdkSubscriber.
std::vector<Subscriber> toCppSubscribers(NSArray* subscribers);
// Every dashboard must be a Qor_sdkDashboard.
User toCpp(Qor_sdkUser* user);
QorSdkToken toCpp(Qor_sdkQorSdkToken* token);
ConfigurationBaseUrlsParams toCpp(Qor_sdkConfigurationBaseUrlsParams* params);
ConfigurationMigrationParams toCpp(Qor_sdkConfigurationMigrationParams* params);
// A bare Qor_sdkSsoAuthState (neither case) is refused.
SsoAuthState toCpp(Qor_sdkSsoAuthState* state);
FeatureParams toCpp(Qor_sdkFeatureParams* entry);
UserPermissionParams toCpp(Qor_sdkUserPermissionParams* entry);
AppSettingParams toCpp(Qor_sdkAppSettingParams* entry);
MigrationTokenTypeParams toCpp(Qor_sdkMigrationTokenTypeParams* entry);

// Numbers and Booleans in object form: a new box for the host; from the host any NSNumber (a
// box or a plain one), read by its own type.
Qor_sdkInt* box(int32_t value);
Qor_sdkBoolean* box(bool value);
int32_t unboxInt(NSNumber* number);
bool unboxBool(NSNumber* number);

// The value of an operation without a result.
inline Qor_sdkUnit* unit() { return [Qor_sdkUnit unit]; }

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
