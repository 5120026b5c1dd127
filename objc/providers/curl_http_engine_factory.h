#pragma once

#include <memory>

#include "qor/di/http/http_engine_factory.h"

namespace qor {

// The platform's engine factory on this system: every engine it makes is a libcurl engine with
// its own transfer thread. Stateless; one object may serve every SDK object of the process.
class CurlHttpEngineFactory final : public HttpEngineFactory {
 public:
  std::shared_ptr<http::HttpEngine> create() override;
};

}  // namespace qor
