/*
 * Copies four base URLs into the settings store, one setter each.
 */
#include "qor/data/repositories/tools_repository_impl.h"

#include <utility>

namespace qor {

ToolsRepositoryImpl::ToolsRepositoryImpl(std::shared_ptr<UrlSettings> urlSettings)
    : urlSettings_(std::move(urlSettings)) {}

asio::awaitable<void> ToolsRepositoryImpl::updateUrls(ConfigurationBaseUrlsParams urls) {
  urlSettings_->setHvUnAuthorizedUrl(urls.hvUnAuthorizedUrl);
  urlSettings_->setHvAuthorizationUrl(urls.hvAuthorizationUrl);
  urlSettings_->setHvAuthorizedUrl(urls.hvAuthorizedUrl);
  urlSettings_->setJwtAuthorizationUrl(urls.jwtAuthorizationUrl);
  // Nothing suspends here, but co_return makes this a coroutine: the setters run only once the
  // result is awaited.
  co_return;
}

}  // namespace qor
