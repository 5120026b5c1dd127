/*
 * Fetches the signed-in user's data, with one GET per method. Each public method supplies get()
 * with a URL builder, a body type and a converter; get() sends the request, decodes the JSON and
 * returns the converted value. All of that runs inside requestCatching, so whatever fails is
 * rethrown as the exception mapper's answer. No result is cached, so each call goes to the client
 * again.
 */
#include "qor/data/core/remote/user_remote_data_source_impl.h"

#include "qor/data/core/remote/models/response/user/dashboards/dashboard_settings_remote.h"
#include "qor/data/core/remote/models/response/user/dashboards/dashboard_user_settings_remote.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/data/core/remote/tools/or_false.h"
#include "qor/data/core/remote/tools/request_catching.h"

namespace qor {

// The pointers are stored unchecked and dereferenced on use, so none may be null; a null body
// mapper would show up only when its own endpoint is called.
UserRemoteDataSourceImpl::UserRemoteDataSourceImpl(
    std::shared_ptr<http::HttpClient> client, std::shared_ptr<const UrlProvider> urlProvider,
    std::shared_ptr<const HttpExceptionMapper> exceptionMapper,
    std::shared_ptr<const UserProfileRemoteMapper> userProfileMapper,
    std::shared_ptr<const UserPermissionsRemoteMapper> permissionsMapper,
    std::shared_ptr<const FeaturesRemoteMapper> featuresMapper,
    std::shared_ptr<const SubscriberRemoteMapper> subscriberMapper,
    std::shared_ptr<const AppSettingsRemoteMapper> appSettingsMapper)
    : client_(std::move(client)),
      urlProvider_(std::move(urlProvider)),
      exceptionMapper_(std::move(exceptionMapper)),
      userProfileMapper_(std::move(userProfileMapper)),
      permissionsMapper_(std::move(permissionsMapper)),
      featuresMapper_(std::move(featuresMapper)),
      subscriberMapper_(std::move(subscriberMapper)),
      appSettingsMapper_(std::move(appSettingsMapper)) {}

// Result and Body cannot be deduced from the arguments, so callers name both. The template is
// defined here rather than in the header, which suffices while its callers are all in this source
// file.
template <class Result, class Body, class UrlFn, class Convert>
asio::awaitable<Result> UserRemoteDataSourceImpl::get(UrlFn url, std::string_view bodyName,
                                                      Convert convert) {
  co_return co_await requestCatching<Result>(
      [&]() -> asio::awaitable<Result> {
        http::HttpRequest request;
        request.method = "GET";
        // The URL is built inside the guarded block, so an exception from the URL provider is
        // mapped like a failed transfer.
        request.url = url();
        auto response = co_await client_->send(std::move(request));
        // Conversion is guarded too: an exception from a data mapper also passes through the
        // exception mapper. bodyName only labels the error for an answer that is not JSON.
        co_return convert(receiveJson<Body>(response, bodyName));
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

asio::awaitable<UserPermissionsData> UserRemoteDataSourceImpl::getUserPermissions() {
  co_return co_await get<UserPermissionsData, UserPermissionsRemote>(
      [this] { return urlProvider_->provideUserPermissions(); }, UserPermissionsRemote::kTypeName,
      [this](const UserPermissionsRemote& body) { return permissionsMapper_->map(body); });
}

asio::awaitable<std::vector<SubscriberData>> UserRemoteDataSourceImpl::getSubsidiaries() {
  // A std::vector has no kTypeName of its own, so the name for the error text is written out.
  co_return co_await get<std::vector<SubscriberData>, std::vector<SubscriberRemote>>(
      [this] { return urlProvider_->provideSubsidiaries(); }, "List<SubscriberRemote>",
      [this](const std::vector<SubscriberRemote>& body) {
        std::vector<SubscriberData> out;
        out.reserve(body.size());
        // One output per element, in the service's order; an empty array gives an empty list, and
        // one element that fails to map fails the whole call.
        for (const auto& element : body) out.push_back(subscriberMapper_->map(element));
        return out;
      });
}

asio::awaitable<AppSettingsData> UserRemoteDataSourceImpl::getAppSettings(int32_t setupId) {
  co_return co_await get<AppSettingsData, AppSettingsRemote>(
      [this, setupId] {
        // The id becomes the last path segment: setupId 7 turns the provided URL into that URL
        // plus "/7". It is not range-checked, so zero or a negative number is sent as it is.
        return urlProvider_->provideRequestSetup() + "/" + std::to_string(setupId);
      },
      AppSettingsRemote::kTypeName,
      [this](const AppSettingsRemote& body) { return appSettingsMapper_->map(body); });
}

asio::awaitable<bool> UserRemoteDataSourceImpl::isAnsweringCustomQuestionOptional(int32_t setupId) {
  co_return co_await get<bool, DashboardSettingsRemote>(
      [this, setupId] {
        return urlProvider_->provideDashboardSettings() + "/" + std::to_string(setupId);
      },
      DashboardSettingsRemote::kTypeName,
      [](const DashboardSettingsRemote& body) {
        // A missing or null field reads as false, so the question counts as optional only when the
        // service says so explicitly.
        return orFalse(body.answeringCustomQuestionOptional);
      });
}

asio::awaitable<int32_t> UserRemoteDataSourceImpl::getDashboardId(int32_t subscriberId,
                                                                  int32_t setupId) {
  // The id returned is the setupId found in the answer, not the argument. When the answer has none
  // the result is 0, which a caller cannot tell from a 0 the service sent.
  co_return co_await get<int32_t, DashboardUserSettingsRemote>(
      [this, subscriberId, setupId] {
        // The order of the segments matters: subscriberId 12 with setupId 7 ends in "/12/7".
        return urlProvider_->provideDashboardUserSettings() + "/" + std::to_string(subscriberId) +
               "/" + std::to_string(setupId);
      },
      DashboardUserSettingsRemote::kTypeName,
      [](const DashboardUserSettingsRemote& body) { return body.setupId.value_or(0); });
}

asio::awaitable<FeaturesData> UserRemoteDataSourceImpl::getFeatures() {
  co_return co_await get<FeaturesData, FeaturesRemote>(
      [this] { return urlProvider_->provideFeatures(); }, FeaturesRemote::kTypeName,
      [this](const FeaturesRemote& body) { return featuresMapper_->map(body); });
}

asio::awaitable<UserData> UserRemoteDataSourceImpl::getProfile() {
  // The body is a wrapper: only its profile part reaches the mapper, and anything else decoded
  // with it is dropped.
  co_return co_await get<UserData, UserProfileMainRemote>(
      [this] { return urlProvider_->provideUserProfile(); }, UserProfileMainRemote::kTypeName,
      [this](const UserProfileMainRemote& body) { return userProfileMapper_->map(body.profile); });
}

}  // namespace qor
