/*
 * Sends the SSO registration, the SSO lookup and three kinds of token request. Each request is
 * built, sent and read inside requestCatching, whose second argument turns a caught failure into
 * the one exceptionMapper_ returns. The token methods differ only in the request they build: they
 * give a builder to requestToken(), which does the sending, parsing and mapping. The closures
 * capture this, so the object must outlive a pending call.
 */
#include "qor/data/core/remote/auth_remote_data_source_impl.h"

#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/remote/models/params/sso/sso_client_register_remote_params.h"
#include "qor/data/core/remote/models/params/token/retrieve_jwt_access_token_remote_params.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/core/remote/models/response/auth/retrieve_child_subscriber_jwt_token_remote_params.h"
#include "qor/data/core/remote/models/response/auth/sso_remote.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/data/core/remote/tools/request_catching.h"
#include "qor/data/core/remote/tools/token_answer.h"

namespace qor {

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(
    std::shared_ptr<const UrlProvider> urlProvider, std::shared_ptr<http::HttpClient> client,
    std::shared_ptr<const HttpExceptionMapper> exceptionMapper,
    std::shared_ptr<const AccessTokenMapper> accessTokenMapper,
    std::shared_ptr<AuthSettings> authSettings)
    : urlProvider_(std::move(urlProvider)),
      client_(std::move(client)),
      exceptionMapper_(std::move(exceptionMapper)),
      accessTokenMapper_(std::move(accessTokenMapper)),
      authSettings_(std::move(authSettings)) {}

asio::awaitable<void> AuthRemoteDataSourceImpl::ssoClientRegistration(
    std::string invitationKey, std::string clientIdentifier, std::string clientDescription) {
  // Filled by position from three strings: a swapped pair would still compile, so the order must
  // follow the struct.
  SsoClientRegisterRemoteParams body{std::move(invitationKey), std::move(clientIdentifier),
                                     std::move(clientDescription)};
  // The coroutine lambda reaches body through its closure object, not through its own frame.
  // Awaiting the call right here, instead of storing the awaitable, keeps that closure alive until
  // the request has ended.
  co_await requestCatching<void>(
      [this, body = std::move(body)]() -> asio::awaitable<void> {
        http::HttpRequest request;
        request.method = "POST";
        request.url = urlProvider_->provideSsoClientRegistration();
        request.setJsonBody(json::encodeJson(body));
        // Any 2xx answer will do; its body is not read.
        co_await client_->send(std::move(request));
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

asio::awaitable<std::string> AuthRemoteDataSourceImpl::getSso(std::string ssoId) {
  co_return co_await requestCatching<std::string>(
      [this, ssoId = std::move(ssoId)]() -> asio::awaitable<std::string> {
        http::HttpRequest request;
        request.method = "GET";
        request.url = urlProvider_->provideSso();
        request.addQueryParameter("key", ssoId);
        auto response = co_await client_->send(std::move(request));
        // Parsing sits inside the lambda too, so an unreadable answer is mapped just like a failed
        // send. Only the sso field goes on to the caller.
        co_return receiveJson<SsoRemote>(response, SsoRemote::kTypeName).sso;
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

asio::awaitable<AccessTokenData> AuthRemoteDataSourceImpl::retrieveChildSubscriberJwtToken(
    std::string subscriberId, std::string userAgent) {
  // The builder borrows the parameters by reference; they live in this coroutine's frame, which
  // waits for requestToken() to finish.
  co_return co_await requestToken([&] {
    http::HttpRequest request;
    request.method = "POST";
    request.url = urlProvider_->provideRetrieveJwtToken();
    request.setJsonBody(
        json::encodeJson(RetrieveChildSubscriberJwtTokenRemoteParams{subscriberId}));
    request.appendHeader("Authorization", authSettings_->parentAuthorization());
    request.appendHeader("User-Agent", userAgent);
    // On a rejected answer the marker makes the refresh step compare this Authorization with the
    // stored parent one, and write the parent authorization into the repeat. Without it,
    // buildRepeat() would remove the header instead.
    request.attributes.put(AuthRefreshTokenFeature::authChildSubscriberKey());
    return request;
  });
}

asio::awaitable<AccessTokenData> AuthRemoteDataSourceImpl::retrieveJwtToken(
    std::string userId, std::string password, std::string baseAuthorization) {
  co_return co_await requestToken([&] {
    http::HttpRequest request;
    request.method = "POST";
    request.url = urlProvider_->provideRetrieveJwtToken();
    request.setJsonBody(json::encodeJson(RetrieveJwtAccessTokenRemoteParams{userId, password}));
    // The value comes from the caller, not from authSettings_, and no child-subscriber marker is
    // set, so the refresh step does not take this header for the parent's.
    request.appendHeader("Authorization", baseAuthorization);
    return request;
  });
}

asio::awaitable<AccessTokenData> AuthRemoteDataSourceImpl::retrieveAccessToken(
    http::FormFields params, std::string userAgent, std::string baseAuthorization) {
  co_return co_await requestToken([&] {
    http::HttpRequest request;
    request.method = "POST";
    request.url = urlProvider_->provideRetrieveAccessToken();
    // This token request carries form fields, while the other two send JSON to the JWT endpoint.
    request.setFormBody(params);
    request.appendHeader("Authorization", baseAuthorization);
    request.appendHeader("User-Agent", userAgent);
    return request;
  });
}

asio::awaitable<AccessTokenData> AuthRemoteDataSourceImpl::requestToken(
    std::function<http::HttpRequest()> build) {
  // `build` runs inside the wrapper, so a failure while building is mapped like any other.
  co_return co_await requestCatching<AccessTokenData>(
      [this, build = std::move(build)]() -> asio::awaitable<AccessTokenData> {
        // build() runs before the send, so if it throws, nothing goes out.
        auto response = co_await client_->send(build());
        auto answer = receiveTokenAnswer(response);
        co_return accessTokenMapper_->map(answer);
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

}  // namespace qor
