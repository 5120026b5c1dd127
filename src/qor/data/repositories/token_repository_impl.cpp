#include "qor/data/repositories/token_repository_impl.h"

#include <utility>

#include "qor/data/core/remote/feature/token_renewal.h"
#include "qor/data/core/settings/stored_tokens.h"
#include "qor/data/repositories/token_read_out.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/platform/file_watch.h"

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

}  // namespace

TokenRepositoryImpl::TokenRepositoryImpl(
    std::shared_ptr<AuthSettings> authSettings,
    std::shared_ptr<RefreshTokenRemoteDataSource> refreshTokenRemoteDataSource,
    std::shared_ptr<TokenRefreshLock> refreshLock, std::shared_ptr<runtime::AsyncMutex> accountLock,
    std::shared_ptr<HeldAccount> heldAccount)
    : authSettings_(std::move(authSettings)),
      remote_(std::move(refreshTokenRemoteDataSource)),
      refreshLock_(std::move(refreshLock)),
      accountLock_(std::move(accountLock)),
      held_(heldAccount ? std::move(heldAccount) : std::make_shared<HeldAccount>()) {}

asio::awaitable<void> TokenRepositoryImpl::saveParentJwtToken(std::string currentUserToken,
                                                              std::string currentUserTokenType,
                                                              std::string currentUserRefreshToken,
                                                              std::string parentUserToken,
                                                              std::string parentUserRefreshToken,
                                                              std::string parentUserTokenType) {
  // Imported tokens replace the account: see AuthRepositoryImpl::storeSignInTokens.
  authSettings_->setIsAuthorized(false);
  authSettings_->updateAccessToken(
      tokenRecord(AccessTokenType::JWT_CHILD_SUBSCRIBER, std::move(currentUserToken),
                  std::move(currentUserTokenType), std::move(currentUserRefreshToken),
                  std::move(parentUserToken), std::move(parentUserRefreshToken),
                  std::move(parentUserTokenType)));
  co_return;
}

asio::awaitable<QorSdkToken> TokenRepositoryImpl::getToken() {
  // Every value from one view of the stores: never the refresh token of one renewal beside the
  // access token of another process's next one.
  platform::StoreReadScope scope;
  // Signed out, the host reads what an empty store reads as, never a stored token: tokens left
  // by a sign-in that never finished (killed, or wiped after failing) are nobody's.
  if (!authSettings_->isAuthorized()) co_return QorSdkToken{"", " "};
  // While a switch or a reload of this process runs, the tokens of the account the reads answer.
  // Only a marked account's stored tokens may be another's (the parent's, the next subscriber's):
  // the operation marks it before it stores any, and clears the mark in the step that ends its
  // hold. Unmarked, they are the held account's own, which the refresh step may have renewed
  // meanwhile, spending the held refresh token.
  if (auto held = held_->current(); held && authSettings_->isAccountIncomplete()) {
    co_return HeldAccount::answer(held->token);
  }
  co_return signedInTokenReadOut(*authSettings_);
}

asio::awaitable<void> TokenRepositoryImpl::refreshToken(std::string userAgent,
                                                        std::string baseAuthorization) {
  if (!authSettings_->isAuthorized()) CoreException::Network::Unauthorized::raise();
  // No usable record (a secure store lost or emptied) fails as a refused refresh.
  const AccessTokenLocal seen = requireStoredTokens(*authSettings_);
  // A switch or a reload replaces the record step by step: a renewal stored in between would
  // leave one subscriber's token beside another's profile. Always taken before the refresh lock.
  runtime::AsyncMutex::Guard account;
  if (accountLock_) account = co_await accountLock_->lock();
  auto guard = co_await refreshLock_->lock();
  // A logout (here or in another process) while this call waited leaves nothing to renew.
  if (!authSettings_->isAuthorized()) CoreException::Network::Unauthorized::raise();
  const AccessTokenLocal stored = requireStoredTokens(*authSettings_);
  // Renewed by someone else, or replaced by an account operation, while this call waited: the
  // tokens are fresh, and the refresh token read before is spent or no longer the current one.
  if (!(stored == seen)) co_return;
  // The service spends the refresh token it is sent: when the renewed pair could not be stored,
  // the session would end at the next expiry. Nothing is sent then.
  authSettings_->checkTokensWritable();

  AuthTokenRemote answer;
  bool renewedElsewhere = false;
  try {
    if (stored.localTokenType == AccessTokenType::BEARER) {
      answer = co_await remote_->refreshAccessToken(
          stored.currentUserRefreshToken, std::move(userAgent), std::move(baseAuthorization));
    } else {
      answer = co_await remote_->refreshJwtToken(stored.currentUserRefreshToken);
    }
  } catch (...) {
    // Refused because a process outside the lock renewed meanwhile: its tokens are fresh.
    renewedElsewhere = storedRefreshTokenRenewed(*authSettings_, stored.currentUserRefreshToken,
                                                 TokenSlot::kCurrent);
    // Requests of the HTTP client queued behind this attempt learn that it failed.
    if (!renewedElsewhere) {
      refreshLock_->noteFailedRefresh();
      throw;
    }
  }
  if (renewedElsewhere) co_return;
  // A child subscriber's record whose parent set shares the spent refresh token renews both.
  authSettings_->updateAccessToken(renewedAccessToken(stored, TokenSlot::kCurrent, answer));
}

asio::awaitable<void> TokenRepositoryImpl::saveJwtToken(std::string token, std::string tokenType,
                                                        std::string refreshToken) {
  authSettings_->updateAccessToken(tokenRecord(AccessTokenType::JWT, std::move(token),
                                               std::move(tokenType), std::move(refreshToken)));
  co_return;
}

asio::awaitable<void> TokenRepositoryImpl::saveAccessToken(std::string token, std::string tokenType,
                                                           std::string refreshToken) {
  // Imported tokens replace the account: see AuthRepositoryImpl::storeSignInTokens.
  authSettings_->setIsAuthorized(false);
  authSettings_->updateAccessToken(tokenRecord(AccessTokenType::BEARER, std::move(token),
                                               std::move(tokenType), std::move(refreshToken)));
  co_return;
}

}  // namespace qor
