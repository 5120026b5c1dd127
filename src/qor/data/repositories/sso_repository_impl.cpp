/*
 * Forwards each call to the remote source as a single request, passing its result or exception
 * through unchanged.
 */
#include "qor/data/repositories/sso_repository_impl.h"

#include <utility>

namespace qor {

SSORepositoryImpl::SSORepositoryImpl(std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource)
    : remote_(std::move(authRemoteDataSource)) {}

// By value: an awaitable's body starts only when awaited, and by then the caller's string may be
// gone.
asio::awaitable<std::string> SSORepositoryImpl::auth(std::string ssoId) {
  co_return co_await remote_->getSso(std::move(ssoId));
}

asio::awaitable<void> SSORepositoryImpl::registration(std::string ssoId,
                                                      std::string clientIdentifier,
                                                      std::string clientDescription) {
  // The SSO identifier is the invitation the device registers under.
  co_await remote_->ssoClientRegistration(std::move(ssoId), std::move(clientIdentifier),
                                          std::move(clientDescription));
}

}  // namespace qor
