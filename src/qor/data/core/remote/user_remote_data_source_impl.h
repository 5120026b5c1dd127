#pragma once

#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/mapper/app_settings_remote_mapper.h"
#include "qor/data/core/remote/mapper/features_remote_mapper.h"
#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/data/core/remote/mapper/subscriber_remote_mapper.h"
#include "qor/data/core/remote/mapper/user_permissions_remote_mapper.h"
#include "qor/data/core/remote/mapper/user_profile_remote_mapper.h"
#include "qor/data/datasources/remote/user_remote_data_source.h"
#include "qor/http/http_client.h"

namespace qor {

// UserRemoteDataSource over the shared client. One instance for the process; holds only its
// constructor arguments. Requests set no header of their own: the client's default-request hook
// signs them.
class UserRemoteDataSourceImpl final : public UserRemoteDataSource {
 public:
  UserRemoteDataSourceImpl(std::shared_ptr<http::HttpClient> client,
                           std::shared_ptr<const UrlProvider> urlProvider,
                           std::shared_ptr<const HttpExceptionMapper> exceptionMapper,
                           std::shared_ptr<const UserProfileRemoteMapper> userProfileMapper,
                           std::shared_ptr<const UserPermissionsRemoteMapper> permissionsMapper,
                           std::shared_ptr<const FeaturesRemoteMapper> featuresMapper,
                           std::shared_ptr<const SubscriberRemoteMapper> subscriberMapper,
                           std::shared_ptr<const AppSettingsRemoteMapper> appSettingsMapper);

  asio::awaitable<UserPermissionsData> getUserPermissions() override;
  asio::awaitable<std::vector<SubscriberData>> getSubsidiaries() override;
  asio::awaitable<AppSettingsData> getAppSettings(int32_t setupId) override;
  asio::awaitable<bool> isAnsweringCustomQuestionOptional(int32_t setupId) override;
  asio::awaitable<int32_t> getDashboardId(int32_t subscriberId, int32_t setupId) override;
  asio::awaitable<FeaturesData> getFeatures() override;
  asio::awaitable<UserData> getProfile() override;

 private:
  // One GET inside the request wrapper: the URL from `url()`, the body read as Body and turned
  // into the result by `convert`.
  template <class Result, class Body, class UrlFn, class Convert>
  asio::awaitable<Result> get(UrlFn url, std::string_view bodyName, Convert convert);

  std::shared_ptr<http::HttpClient> client_;
  std::shared_ptr<const UrlProvider> urlProvider_;
  std::shared_ptr<const HttpExceptionMapper> exceptionMapper_;
  std::shared_ptr<const UserProfileRemoteMapper> userProfileMapper_;
  std::shared_ptr<const UserPermissionsRemoteMapper> permissionsMapper_;
  std::shared_ptr<const FeaturesRemoteMapper> featuresMapper_;
  std::shared_ptr<const SubscriberRemoteMapper> subscriberMapper_;
  std::shared_ptr<const AppSettingsRemoteMapper> appSettingsMapper_;
};

}  // namespace qor
