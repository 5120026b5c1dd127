#pragma once

#include <string>

#include "qor/data/core/providers/url_provider.h"
#include "qor/http/http_request.h"

namespace qor {

// The two requests that exchange a refresh token for new tokens, built in this one place for the
// token refresh step and for the token-refresh data source. Both carry the circuit-breaker
// attribute (AuthRefreshTokenFeature::circuitBreakerKey()): an answer outside 200-299 then fails
// with CoreException::Network::Unauthorized instead of starting a refresh with the very refresh
// token that was just refused. The URL is asked of `urls` at each call. Pure; any thread.

// The form refresh: POST to provideRefreshToken(), the form grant_type=refresh_token,
// refresh_token, user_type=Subscriber, then "Authorization" and "User-Agent" as given.
http::HttpRequest refreshAccessTokenRequest(const UrlProvider& urls,
                                            const std::string& refreshToken, std::string userAgent,
                                            std::string baseAuthorization);

// The JSON refresh: POST to provideRefreshJwtToken() with {"grant_type":"refresh_token",
// "refresh_token":...} and no header of its own.
http::HttpRequest refreshJwtTokenRequest(const UrlProvider& urls, std::string refreshToken);

}  // namespace qor
