/*
 * Reads and refreshes the SDK's token through the repository, with failures passed through
 * failureMapper_. Both public methods tie their body to shared ownership of this object, so a
 * shared_ptr must own it before they are called.
 */
#include "qor/domain/logic/token/token_interactor.h"

#include <utility>

#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"

namespace qor {

TokenInteractor::TokenInteractor(std::shared_ptr<const DeviceProvider> deviceProvider,
                                 std::shared_ptr<const FailureMapper> failureMapper,
                                 std::shared_ptr<TokenRepository> tokenRepository)
    : deviceProvider_(std::move(deviceProvider)),
      failureMapper_(std::move(failureMapper)),
      tokenRepository_(std::move(tokenRepository)) {}

asio::awaitable<QorSdkToken> TokenInteractor::getToken() {
  return holding(shared_from_this(), getTokenHeld());
}

asio::awaitable<QorSdkToken> TokenInteractor::getTokenHeld() {
  return executeCatching([this] { return tokenRepository_->getToken(); }, *failureMapper_);
}

asio::awaitable<QorSdkToken> TokenInteractor::refreshToken() {
  return holding(shared_from_this(), refreshTokenHeld());
}

asio::awaitable<QorSdkToken> TokenInteractor::refreshTokenHeld() {
  return executeCatching(
      [this]() -> asio::awaitable<QorSdkToken> {
        // The refresh must finish first, because the token returned is the one read back from the
        // repository afterwards. If the refresh throws, that read is skipped and the caller gets
        // the mapped failure, not the earlier token.
        co_await tokenRepository_->refreshToken(deviceProvider_->userAgent(),
                                                deviceProvider_->authorization());
        co_return co_await tokenRepository_->getToken();
      },
      *failureMapper_);
}

}  // namespace qor
