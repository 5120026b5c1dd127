#include "qor/data/repositories/auth_repository_impl.h"

#include <utility>

namespace qor {

AuthRepositoryImpl::AuthRepositoryImpl(
    std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource,
    std::shared_ptr<AuthSettings> authSettings,
    std::shared_ptr<const UserTokenLocalMapper> userTokenLocalMapper)
    : remote_(std::move(authRemoteDataSource)),
      authSettings_(std::move(authSettings)),
      mapper_(std::move(userTokenLocalMapper)) {}

asio::awaitable<void> AuthRepositoryImpl::replaceTokenForUniversalUser() {
  authSettings_->updateAccessToken(authSettings_->accessToken().withCurrentFromParent());
  co_return;
}

void AuthRepositoryImpl::storeSignInTokens(const AccessTokenLocal& tokens) {
  // The earlier user counts as signed out before the new user's tokens are stored: a process
  // killed before the new profile is in must not come back signed in as the earlier user with
  // the new user's tokens. The flag is set again once the account is loaded.
  authSettings_->setIsAuthorized(false);
  authSettings_->updateAccessToken(tokens);
}

bool AuthRepositoryImpl::isAuthorized() { return authSettings_->isAuthorized(); }

asio::awaitable<void> AuthRepositoryImpl::clear() {
  authSettings_->clear();
  co_return;
}

void AuthRepositoryImpl::setIsAuthorized(bool isAuthorized) {
  authSettings_->setIsAuthorized(isAuthorized);
}

asio::awaitable<void> AuthRepositoryImpl::authWithAccessToken(FormFields params,
                                                              std::string userAgent,
                                                              std::string baseAuthorization) {
  auto answer = co_await remote_->retrieveAccessToken(std::move(params), std::move(userAgent),
                                                      std::move(baseAuthorization));
  storeSignInTokens(mapper_->map(answer, AccessTokenType::BEARER));
}

asio::awaitable<void> AuthRepositoryImpl::authWithChildSubscriberJwtToken(std::string subscriberId,
                                                                          std::string userAgent) {
  auto answer =
      co_await remote_->retrieveChildSubscriberJwtToken(subscriberId, std::move(userAgent));
  // Mapped only now: the parent tokens are those stored when the answer came, a renewal made
  // while the request was out included.
  authSettings_->updateAccessToken(mapper_->map(answer, AccessTokenType::JWT_CHILD_SUBSCRIBER));
  authSettings_->setCurrentSubscriberId(subscriberId);
}

asio::awaitable<void> AuthRepositoryImpl::authWithJwtToken(std::string userId, std::string password,
                                                           std::string baseAuthorization) {
  auto answer = co_await remote_->retrieveJwtToken(std::move(userId), std::move(password),
                                                   std::move(baseAuthorization));
  storeSignInTokens(mapper_->map(answer, AccessTokenType::JWT));
}

}  // namespace qor
