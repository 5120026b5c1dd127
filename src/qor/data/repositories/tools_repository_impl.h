#pragma once

#include <memory>

#include "qor/data/datasources/settings/url_settings.h"
#include "qor/domain/repositories/tools_repository.h"

namespace qor {

// ToolsRepository over the base-URL store: writes the four URLs unchanged, in the order
// unauthorized, authorization, authorized, JWT authorization. A new instance per tools API
// object. Threads and failures: see ToolsRepository.
class ToolsRepositoryImpl final : public ToolsRepository {
 public:
  explicit ToolsRepositoryImpl(std::shared_ptr<UrlSettings> urlSettings);

  asio::awaitable<void> updateUrls(ConfigurationBaseUrlsParams urls) override;

 private:
  std::shared_ptr<UrlSettings> urlSettings_;
};

}  // namespace qor
