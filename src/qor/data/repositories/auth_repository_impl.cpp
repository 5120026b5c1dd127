#include "qor/data/repositories/auth_repository_impl.h"

#include <utility>

namespace qor {

namespace {

struct StoredTokens final : AuthRepository::SavedTokens {
  StoredTokens(AccessTokenLocal record, std::string subscriberId)
      : record(std::move(record)), subscriberId(std::move(subscriberId)) {}

  AccessTokenLocal record;
  std::string subscriberId;
};

}  // namespace

AuthRepositoryImpl::AuthRepositoryImpl(
    std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource,
    std::shared_ptr<AuthSettings> authSettings,
    std::shared_ptr<const UserTokenLocalMapper> userTokenLocalMapper)
    : remote_(std::move(authRemoteDataSource)),
      authSettings_(std::move(authSettings)),
      mapper_(std::move(userTokenLocalMapper)) {}

asio::awaitable<void> AuthRepositoryImpl::replaceTokenForUniversalUser() {
  auto stored = authSettings_->accessToken();
  // A record without parent tokens (a bearer sign-in or import) keeps its own: an empty token
  // would sign nothing.
  if (stored.parentUserToken.empty()) co_return;
  authSettings_->updateAccessToken(stored.withCurrentFromParent());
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

void AuthRepositoryImpl::setAuthorizedAndComplete() { authSettings_->setAuthorizedAndComplete(); }

bool AuthRepositoryImpl::isAccountIncomplete() { return authSettings_->isAccountIncomplete(); }

void AuthRepositoryImpl::setAccountIncomplete(bool isIncomplete) {
  authSettings_->setAccountIncomplete(isIncomplete);
}

std::string AuthRepositoryImpl::currentSubscriberId() {
  return authSettings_->currentSubscriberId();
}

std::unique_ptr<AuthRepository::SavedTokens> AuthRepositoryImpl::saveTokens() {
  return std::make_unique<StoredTokens>(authSettings_->accessToken(),
                                        authSettings_->currentSubscriberId());
}

void AuthRepositoryImpl::restoreTokens(const SavedTokens& saved) {
  const auto& before = dynamic_cast<const StoredTokens&>(saved);
  AccessTokenLocal record = before.record;
  const AccessTokenLocal now = authSettings_->accessToken();
  if (now.parentUserRefreshToken != record.parentUserRefreshToken) {
    const bool shared = !record.currentUserRefreshToken.empty() &&
                        record.currentUserRefreshToken == record.parentUserRefreshToken;
    record.parentUserToken = now.parentUserToken;
    record.parentUserTokenType = now.parentUserTokenType;
    record.parentUserRefreshToken = now.parentUserRefreshToken;
    if (shared) record = record.withCurrentFromParent();
  }
  authSettings_->updateAccessToken(record);
  authSettings_->setCurrentSubscriberId(before.subscriberId);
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
