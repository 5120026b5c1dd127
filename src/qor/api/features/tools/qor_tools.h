#pragma once

// Set-up of the service's base URLs. Implemented by the domain's ToolsInteractor.

#include <boost/asio.hpp>

#include "qor/api/features/tools/configuration_base_urls_params.h"

namespace qor {

namespace asio = boost::asio;

class QorTools {
 public:
  virtual ~QorTools() = default;

  // Stores the four base URLs every remote call uses; call it first. Runs on
  // the main queue; an empty URL throws ValidationParamsException::EmptyParamsException.
  virtual asio::awaitable<void> setupUrls(ConfigurationBaseUrlsParams baseUrls) = 0;
};

}  // namespace qor
