#include "qor/data/repositories/token_repository_impl.h"

#include <utility>

namespace qor {
namespace {

AccessTokenLocal tokenRecord(AccessTokenType kind, std::string token, std::string tokenType,
                             std::string refreshToken, std::string parentToken = {},
                             std::string parentRefreshToken = {},
                             std::string parentTokenType = {}) {
  return AccessTokenLocal{
      std::move(token),       std::move(tokenType),          std::move(refreshToken),   kind,
      std::move(parentToken), std::move(parentRefreshToken), std::move(parentTokenType)};
}

// After replaceTokenForUniversalUser or a JWT import, a child subscriber's record holds one
// refresh token in both slots. Refresh tokens are single-use: once it is spent, the parent slot
// must take the renewed tokens too, or every later subscriber switch and refresh fails.
bool parentSharesSpentRefreshToken(const AccessTokenLocal& stored) {
  return stored.localTokenType == AccessTokenType::JWT_CHILD_SUBSCRIBER &&
         !stored.currentUserRefreshToken.empty() &&
         stored.parentUserRefreshToken == stored.currentUserRefreshToken;
}

// The record a renewal of `stored` leaves, by its kind:
//   BEARER, JWT            the answer's tokens, no parent (a renewed JWT record loses its parent);
//   JWT_CHILD_SUBSCRIBER   the answer's tokens, the stored parent kept, unless the parent slot
//                          held the spent refresh token: then the answer's tokens in both slots.
// The HTTP client's refresh step renews a child subscriber's current tokens by the same rule.
AccessTokenLocal renewedRecord(const AccessTokenLocal& stored, const AuthTokenRemote& answer) {
  switch (stored.localTokenType) {
    case AccessTokenType::BEARER:
    case AccessTokenType::JWT:
      return tokenRecord(stored.localTokenType, answer.token, answer.tokenType,
                         answer.refreshToken);
    case AccessTokenType::JWT_CHILD_SUBSCRIBER:
      if (parentSharesSpentRefreshToken(stored)) {
        return tokenRecord(stored.localTokenType, answer.token, answer.tokenType,
                           answer.refreshToken, answer.token, answer.refreshToken,
                           answer.tokenType);
      }
      return tokenRecord(stored.localTokenType, answer.token, answer.tokenType, answer.refreshToken,
                         stored.parentUserToken, stored.parentUserRefreshToken,
                         stored.parentUserTokenType);
  }
  return stored;  // not reached: every kind is handled above
}

}  // namespace

TokenRepositoryImpl::TokenRepositoryImpl(
    std::shared_ptr<AuthSettings> authSettings,
    std::shared_ptr<RefreshTokenRemoteDataSource> refreshTokenRemoteDataSource,
    std::shared_ptr<TokenRefreshLock> refreshLock)
    : authSettings_(std::move(authSettings)),
      remote_(std::move(refreshTokenRemoteDataSource)),
      refreshLock_(std::move(refreshLock)) {}

asio::awaitable<void> TokenRepositoryImpl::saveParentJwtToken(std::string currentUserToken,
                                                              std::string currentUserTokenType,
                                                              std::string currentUserRefreshToken,
                                                              std::string parentUserToken,
                                                              std::string parentUserRefreshToken,
                                                              std::string parentUserTokenType) {
  authSettings_->updateAccessToken(
      tokenRecord(AccessTokenType::JWT_CHILD_SUBSCRIBER, std::move(currentUserToken),
                  std::move(currentUserTokenType), std::move(currentUserRefreshToken),
                  std::move(parentUserToken), std::move(parentUserRefreshToken),
                  std::move(parentUserTokenType)));
  co_return;
}

asio::awaitable<QorSdkToken> TokenRepositoryImpl::getToken() {
  // The refresh token, not the access token, is what the host calls its token.
  std::string token = authSettings_->refreshToken();
  co_return QorSdkToken{std::move(token), authSettings_->authorization()};
}

asio::awaitable<void> TokenRepositoryImpl::refreshToken(std::string userAgent,
                                                        std::string baseAuthorization) {
  const AccessTokenLocal seen = authSettings_->accessToken();
  auto guard = co_await refreshLock_->lock();
  const AccessTokenLocal stored = authSettings_->accessToken();
  // Renewed by someone else while this call waited: the tokens are fresh, and the refresh token
  // read before is spent.
  if (!(stored == seen)) co_return;

  AuthTokenRemote answer;
  if (stored.localTokenType == AccessTokenType::BEARER) {
    answer = co_await remote_->refreshAccessToken(
        stored.currentUserRefreshToken, std::move(userAgent), std::move(baseAuthorization));
  } else {
    answer = co_await remote_->refreshJwtToken(stored.currentUserRefreshToken);
  }
  authSettings_->updateAccessToken(renewedRecord(stored, answer));
}

asio::awaitable<void> TokenRepositoryImpl::saveJwtToken(std::string token, std::string tokenType,
                                                        std::string refreshToken) {
  authSettings_->updateAccessToken(tokenRecord(AccessTokenType::JWT, std::move(token),
                                               std::move(tokenType), std::move(refreshToken)));
  co_return;
}

asio::awaitable<void> TokenRepositoryImpl::saveAccessToken(std::string token, std::string tokenType,
                                                           std::string refreshToken) {
  authSettings_->updateAccessToken(tokenRecord(AccessTokenType::BEARER, std::move(token),
                                               std::move(tokenType), std::move(refreshToken)));
  co_return;
}

}  // namespace qor
