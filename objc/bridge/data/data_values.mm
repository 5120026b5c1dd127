#import "bridge/data/data_values.h"

#import "bridge/strings.h"

namespace qor::objc {

id expectKind(id _Nullable object, Class cls) {
  if (![object isKindOfClass:cls]) {
    [NSException raise:NSInvalidArgumentException
                format:@"expected a %@, got %@", NSStringFromClass(cls), classNameOf(object)];
  }
  return object;
}

id requireObject(id _Nullable object, const char* what) {
  if (object == nil) [NSException raise:NSInvalidArgumentException format:@"%s is nil", what];
  return object;
}

Qor_sdkDashboardDataLocal* toObjc(const local::DashboardDataLocal& dashboard) {
  return [[[Qor_sdkDashboardDataLocal alloc] initWithId:dashboard.id
                                                   name:toObjc(dashboard.name)] autorelease];
}

Qor_sdkAuthTokenRemote* toObjc(const AuthTokenRemote& body) {
  return [[[Qor_sdkAuthTokenRemote alloc] initWithToken:toObjc(body.token)
                                              tokenType:toObjc(body.tokenType)
                                           refreshToken:toObjc(body.refreshToken)] autorelease];
}

Qor_sdkSsoClientRegisterRemoteParams* toObjc(const SsoClientRegisterRemoteParams& body) {
  return [[[Qor_sdkSsoClientRegisterRemoteParams alloc]
      initWithInvitationKey:toObjc(body.invitationKey)
           clientIdentifier:toObjc(body.clientIdentifier)
          clientDescription:toObjc(body.clientDescription)] autorelease];
}

local::DashboardDataLocal toCpp(Qor_sdkDashboardDataLocal* dashboard) {
  Qor_sdkDashboardDataLocal* checked = expectKind(dashboard, [Qor_sdkDashboardDataLocal class]);
  return {[checked id], toCpp([checked name])};
}

AuthTokenRemote toCpp(Qor_sdkAuthTokenRemote* body) {
  Qor_sdkAuthTokenRemote* checked = expectKind(body, [Qor_sdkAuthTokenRemote class]);
  return {toCpp([checked token]), toCpp([checked tokenType]), toCpp([checked refreshToken])};
}

SsoClientRegisterRemoteParams toCpp(Qor_sdkSsoClientRegisterRemoteParams* body) {
  Qor_sdkSsoClientRegisterRemoteParams* checked =
      expectKind(body, [Qor_sdkSsoClientRegisterRemoteParams class]);
  return {toCpp([checked invitationKey]), toCpp([checked clientIdentifier]),
          toCpp([checked clientDescription])};
}

}  // namespace qor::objc
