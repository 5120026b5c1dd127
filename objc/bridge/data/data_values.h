#pragma once

// The exported wire and column types and their C++ records, both ways. C++ -> Objective-C gives
// a new autoreleased object; Objective-C -> C++ reads the object through its getters. nil or an
// object of another class raises NSInvalidArgumentException. Internal.

#import <Foundation/Foundation.h>

#import "data/qor_sdk_auth_token_remote.h"
#import "data/qor_sdk_dashboard_data_local.h"
#import "data/qor_sdk_sso_client_register_remote_params.h"
#include "qor/data/core/local/models/user/dashboard_data_local.h"
#include "qor/data/core/remote/models/params/sso/sso_client_register_remote_params.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

Qor_sdkDashboardDataLocal* toObjc(const local::DashboardDataLocal& dashboard);
Qor_sdkAuthTokenRemote* toObjc(const AuthTokenRemote& body);
Qor_sdkSsoClientRegisterRemoteParams* toObjc(const SsoClientRegisterRemoteParams& body);

local::DashboardDataLocal toCpp(Qor_sdkDashboardDataLocal* dashboard);
AuthTokenRemote toCpp(Qor_sdkAuthTokenRemote* body);
SsoClientRegisterRemoteParams toCpp(Qor_sdkSsoClientRegisterRemoteParams* body);

// The object itself, after checking that it is a `cls` (nil is refused too).
id expectKind(id _Nullable object, Class cls);

// The object itself, after checking that it is not nil; `what` names it in the reason.
id requireObject(id _Nullable object, const char* what);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
