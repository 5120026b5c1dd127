/*
 * Passes four base URLs to the repository in one call once each has passed the validator. The
 * public method only builds the coroutine and ties this object's lifetime to it; the body does the
 * checks and the write inside executeCatching, so failures of both pass through the failure
 * mapper.
 */
#include "qor/domain/logic/tools/tools_interactor.h"

#include <utility>

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"

namespace qor {

ToolsInteractor::ToolsInteractor(std::shared_ptr<ToolsRepository> toolsRepository,
                                 std::shared_ptr<const FailureMapper> failureMapper,
                                 std::shared_ptr<const Validator> emptyValueValidator)
    : toolsRepository_(std::move(toolsRepository)),
      failureMapper_(std::move(failureMapper)),
      emptyValueValidator_(std::move(emptyValueValidator)) {}

asio::awaitable<void> ToolsInteractor::setupUrls(ConfigurationBaseUrlsParams baseUrls) {
  return holding(shared_from_this(), setupUrlsHeld(std::move(baseUrls)));
}

// Taken by value, so the URLs live in this coroutine's frame and the lambda's reference to them
// holds across its suspension.
asio::awaitable<void> ToolsInteractor::setupUrlsHeld(ConfigurationBaseUrlsParams baseUrls) {
  co_await executeCatching(
      [&]() -> asio::awaitable<void> {
        // The loop ends before updateUrls starts: if the third URL is empty, the third pass raises
        // and nothing is written.
        for (const auto* url : {&baseUrls.hvUnAuthorizedUrl, &baseUrls.hvAuthorizationUrl,
                                &baseUrls.hvAuthorizedUrl, &baseUrls.jwtAuthorizationUrl}) {
          if (!emptyValueValidator_->isValid(*url)) {
            ValidationParamsException::EmptyParamsException::raise();
          }
        }
        co_await toolsRepository_->updateUrls(baseUrls);
      },
      *failureMapper_);
}

}  // namespace qor
