#pragma once

#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/core/remote/mapper/error_code_mapper.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/domain/device/device_provider.h"
#include "qor/http/http_client.h"
#include "qor/http/http_engine.h"

namespace qor {

// The time-outs of every request of the SDK's client.
inline constexpr http::HttpTimeouts kHttpClientTimeouts{std::chrono::milliseconds(25000),
                                                        std::chrono::milliseconds(10000),
                                                        std::chrono::milliseconds(25000)};

// Builds the SDK's one HTTP client over `httpConfig` (the platform engine). Every request gets
// the time-outs, announces that it accepts JSON, and, when its URL is a signed-in endpoint of
// `urlProvider`, gets "Authorization" (the stored authorization, read at send time) and
// "User-Agent" appended; every response passes the token refresh step and then the client's
// validation (a final status of 300 or more fails). An answer body beyond
// http::kMaxResponseBodyBytes (4 MiB) fails with http::ResponseTooLargeException. With
// `enableLogging` each request and response is logged at verbose level under the tag
// "QorSdkHttpClient", secrets masked; without it nothing is formatted.
//
// `refreshLock` is the lock of every token renewal: the composition root owns one and hands the
// same one to the host's own token refresh.
//
// Bodies are written and read with the wire models' lenient JSON binding (json/json_binding.h).
// Makes no network call and does not fail. The client lives for the process; use it on the main
// queue. `timeouts` exists for tests that need short limits.
std::shared_ptr<http::HttpClient> createHttpClient(
    std::shared_ptr<http::HttpEngine> httpConfig, bool enableLogging,
    std::shared_ptr<const DeviceProvider> deviceProvider,
    std::shared_ptr<AuthSettings> authSettings, std::shared_ptr<const UrlProvider> urlProvider,
    std::shared_ptr<const ErrorCodeMapper> errorCodeMapper,
    std::shared_ptr<TokenRefreshLock> refreshLock,
    http::HttpTimeouts timeouts = kHttpClientTimeouts);

// The default-request hook alone: appends Authorization and User-Agent to requests for the
// signed-in endpoints (see matchesAuthorizationUrl), never replacing a value already there.
http::DefaultRequestHook makeAuthorizationHook(std::shared_ptr<const DeviceProvider> deviceProvider,
                                               std::shared_ptr<AuthSettings> authSettings,
                                               std::shared_ptr<const UrlProvider> urlProvider);

}  // namespace qor
