/*
 * Builds the form and JSON variants of the refresh POST without sending them, each with its
 * endpoint, body and circuit-breaker marker already in place.
 */
#include "qor/data/core/remote/feature/refresh_token_requests.h"

#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/remote/models/params/token/refresh_jwt_token_remote_params.h"
#include "qor/json/json_binding.h"

namespace qor {

http::HttpRequest refreshAccessTokenRequest(const UrlProvider& urls,
                                            const std::string& refreshToken, std::string userAgent,
                                            std::string baseAuthorization) {
  http::HttpRequest request;
  request.method = "POST";
  request.url = urls.provideRefreshToken();
  request.setFormBody({{"grant_type", "refresh_token"},
                       {"refresh_token", refreshToken},
                       {"user_type", "Subscriber"}});
  // Both strings arrive by value and are moved into the headers, while the refresh token above is
  // copied into the form and the caller keeps its own.
  request.appendHeader("Authorization", std::move(baseAuthorization));
  request.appendHeader("User-Agent", std::move(userAgent));
  // Attributes compare by key identity, so the marker has to come from this accessor; with a key
  // merely of the same name, a refused refresh could start another one.
  request.attributes.put(AuthRefreshTokenFeature::circuitBreakerKey());
  return request;
}

http::HttpRequest refreshJwtTokenRequest(const UrlProvider& urls, std::string refreshToken) {
  http::HttpRequest request;
  request.method = "POST";
  request.url = urls.provideRefreshJwtToken();
  request.setJsonBody(json::encodeJson(RefreshJwtTokenRemoteParams{
      std::string(RefreshJwtTokenRemoteParams::kRefreshTokenGrantType), std::move(refreshToken)}));
  request.attributes.put(AuthRefreshTokenFeature::circuitBreakerKey());
  return request;
}

}  // namespace qor
