#pragma once

#include <string>

// The fixed paths of the service's endpoints, each appended to a base URL exactly as given: no
// separator added, no slash removed, nothing encoded.
namespace qor::endpoint {

std::string ssoIdpConfig(const std::string& baseUrl);
std::string ssoClientRegistration(const std::string& baseUrl);
std::string retrieveAccessToken(const std::string& baseUrl);
std::string retrieveJwtToken(const std::string& baseUrl);
std::string refreshJwtToken(const std::string& baseUrl);
std::string userProfile(const std::string& baseUrl);
std::string userPermissions(const std::string& baseUrl);
std::string features(const std::string& baseUrl);
std::string dashboardSettings(const std::string& baseUrl);
std::string dashboardSettingsForGeneralUser(const std::string& baseUrl);
std::string subsidiaries(const std::string& baseUrl);
std::string storeListForSubscriber(const std::string& baseUrl);
std::string requestSetup(const std::string& baseUrl);

}  // namespace qor::endpoint
