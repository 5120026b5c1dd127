/*
 * Keeps no reference to an engine it makes; the caller's pointer owns it.
 */
#include "objc/providers/curl_http_engine_factory.h"

#include "qor/platform/curl/curl_http_engine.h"

namespace qor {

std::shared_ptr<http::HttpEngine> CurlHttpEngineFactory::create() {
  return std::make_shared<platform::CurlHttpEngine>();
}

}  // namespace qor
