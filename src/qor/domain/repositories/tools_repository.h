#pragma once

#include <boost/asio.hpp>

#include "qor/api/features/tools/configuration_base_urls_params.h"

namespace qor {

namespace asio = boost::asio;

// Stores the four base URLs of the service; the next request reads them.
// Threads: the main queue. Failures pass unchanged; URLs written before a failure stay.
class ToolsRepository {
 public:
  virtual ~ToolsRepository() = default;
  ToolsRepository() = default;
  ToolsRepository(const ToolsRepository&) = delete;
  ToolsRepository& operator=(const ToolsRepository&) = delete;

  virtual asio::awaitable<void> updateUrls(ConfigurationBaseUrlsParams urls) = 0;
};

}  // namespace qor
