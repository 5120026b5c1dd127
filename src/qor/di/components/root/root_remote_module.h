#pragma once

#include <chrono>
#include <memory>

#include "qor/di/container/module.h"
#include "qor/di/http/http_engine_factory.h"
#include "qor/domain/device/device_provider.h"
#include "qor/http/http_request.h"

namespace qor::di {

// "rootRemoteModule", the third module of the root: talking to the service. Untagged
// singletons, in this order: the one HTTP client (http::HttpClient, from createHttpClient over
// an engine of `httpConfig`, with the HTTP log when `enableLogging` is on and `deviceProvider`'s
// client values), the six remote mappers (UserProfileRemoteMapper, UserPermissionsRemoteMapper,
// FeaturesRemoteMapper, SubscriberRemoteMapper, AppSettingsRemoteMapper, AccessTokenMapper), the
// three remote data sources (UserRemoteDataSource, AuthRemoteDataSource,
// RefreshTokenRemoteDataSource) and the token-refresh lock (TokenRefreshLock, the one of the
// process while any SDK object holds it, so two SDK objects never spend one refresh token
// twice). The engine is made at the first lookup of the client; nothing here sends a request.
// Every request of the client has `timeouts`. The token-refresh lock also holds its lock file
// against other processes, waiting at most `lockWaitLimit` for it; since the lock is shared,
// each wait has the limit of the SDK object that last began to use it.
Module rootRemoteModule(std::shared_ptr<HttpEngineFactory> httpConfig, bool enableLogging,
                        std::shared_ptr<DeviceProvider> deviceProvider, http::HttpTimeouts timeouts,
                        std::chrono::milliseconds lockWaitLimit);

}  // namespace qor::di
