/*
 * Builds endpoint URLs by reading a base URL from urlSettings_ and handing it to the endpoint
 * function that knows the path. Four similarly named bases are in use: hvUnAuthorizedUrl for the
 * SSO configuration, jwtAuthorizationUrl for the JWT refresh, hvAuthorizationUrl for retrieving
 * tokens and hvAuthorizedUrl for the rest.
 */
#include "qor/data/core/providers/url_provider_impl.h"

#include "qor/data/core/remote/tools/endpoint_paths.h"

namespace qor {

// The pointer must not be null: the methods below dereference it unchecked.
UrlProviderImpl::UrlProviderImpl(std::shared_ptr<UrlSettings> urlSettings)
    : urlSettings_(std::move(urlSettings)) {}

std::string UrlProviderImpl::provideSso() const {
  return endpoint::ssoIdpConfig(urlSettings_->hvUnAuthorizedUrl());
}

std::string UrlProviderImpl::provideRefreshJwtToken() const {
  return endpoint::refreshJwtToken(urlSettings_->jwtAuthorizationUrl());
}

std::string UrlProviderImpl::provideUserProfile() const {
  return endpoint::userProfile(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideSubsidiaries() const {
  return endpoint::subsidiaries(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideRetrieveAccessToken() const {
  return endpoint::retrieveAccessToken(urlSettings_->hvAuthorizationUrl());
}

std::string UrlProviderImpl::provideUserPermissions() const {
  return endpoint::userPermissions(urlSettings_->hvAuthorizedUrl());
}

std::vector<std::string> UrlProviderImpl::provideAuthorizationUrls() const {
  // Asked for on every request by the client's hook: the eight share one read of their base.
  const std::string base = urlSettings_->hvAuthorizedUrl();
  // AuthRefreshTokenFeature matches a request's URL against this list to decide whether its
  // Authorization came from the stored tokens. A new signed-in endpoint therefore belongs here as
  // well as in a method of its own.
  return {endpoint::userProfile(base),
          endpoint::userPermissions(base),
          endpoint::features(base),
          endpoint::dashboardSettings(base),
          endpoint::dashboardSettingsForGeneralUser(base),
          endpoint::subsidiaries(base),
          endpoint::storeListForSubscriber(base),
          endpoint::requestSetup(base)};
}

// Delegating keeps the two URLs from drifting apart.
std::string UrlProviderImpl::provideRefreshToken() const { return provideRetrieveAccessToken(); }

std::string UrlProviderImpl::provideRequestSetup() const {
  return endpoint::requestSetup(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideDashboardUserSettings() const {
  return endpoint::dashboardSettingsForGeneralUser(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideSsoClientRegistration() const {
  return endpoint::ssoClientRegistration(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideFeatures() const {
  return endpoint::features(urlSettings_->hvAuthorizedUrl());
}

std::vector<std::string> UrlProviderImpl::provideUnAuthorizationUrls() const {
  // These entries rest on three different bases, so each comes from its own method with its own
  // settings read.
  return {provideSso(), provideSsoClientRegistration(), provideRetrieveAccessToken()};
}

std::string UrlProviderImpl::provideRetrieveJwtToken() const {
  // Same base as provideRetrieveAccessToken(), but not as provideRefreshJwtToken().
  return endpoint::retrieveJwtToken(urlSettings_->hvAuthorizationUrl());
}

std::string UrlProviderImpl::provideDashboardSettings() const {
  return endpoint::dashboardSettings(urlSettings_->hvAuthorizedUrl());
}

std::string UrlProviderImpl::provideStoreListForSubscriber() const {
  return endpoint::storeListForSubscriber(urlSettings_->hvAuthorizedUrl());
}

}  // namespace qor
