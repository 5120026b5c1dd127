#include "qor/data/core/remote/tools/endpoint_paths.h"

namespace qor::endpoint {

std::string ssoIdpConfig(const std::string& baseUrl) { return baseUrl + "/saml/idpConfig"; }
std::string ssoClientRegistration(const std::string& baseUrl) {
  return baseUrl + "/sso/clients/register";
}
std::string retrieveAccessToken(const std::string& baseUrl) { return baseUrl + "/oauth/token"; }
std::string retrieveJwtToken(const std::string& baseUrl) { return baseUrl + "/jwt/token"; }
// Refreshing uses a different path from retrieveJwtToken's "/jwt/token", so the two functions are
// not interchangeable.
std::string refreshJwtToken(const std::string& baseUrl) {
  return baseUrl + "/auth/api/mobile/token";
}
std::string userProfile(const std::string& baseUrl) { return baseUrl + "/users/current/profile"; }
std::string userPermissions(const std::string& baseUrl) { return baseUrl + "/applicationaccess"; }
std::string features(const std::string& baseUrl) { return baseUrl + "/users/features"; }
std::string dashboardSettings(const std::string& baseUrl) {
  return baseUrl + "/dashboardsettings/feedbacksetup";
}
std::string dashboardSettingsForGeneralUser(const std::string& baseUrl) {
  return baseUrl + "/dashboardsettings/setupgeneral";
}
std::string subsidiaries(const std::string& baseUrl) {
  return baseUrl + "/subscribers/current/subsidiaries";
}
// The parentheses belong to the path and go into the URL literally, as OData writes a function
// call.
std::string storeListForSubscriber(const std::string& baseUrl) {
  return baseUrl + "/odata/locations/Service.All()";
}
std::string requestSetup(const std::string& baseUrl) {
  return baseUrl + "/dashboardsettings/requestsetup";
}

}  // namespace qor::endpoint
