#pragma once

#include <memory>

#include "qor/http/http_engine.h"

namespace qor {

// Makes the platform's HTTP engine. The host's start-up hands one factory to the SDK object;
// the composition root asks it for an engine once, when the SDK's HTTP client is first needed
// (never at start-up), and the client then owns that engine.
//
// Threads: create() is called on the main thread. It sends nothing and should not fail.
class HttpEngineFactory {
 public:
  HttpEngineFactory() = default;
  virtual ~HttpEngineFactory() = default;
  HttpEngineFactory(const HttpEngineFactory&) = delete;
  HttpEngineFactory& operator=(const HttpEngineFactory&) = delete;

  // A new engine.
  virtual std::shared_ptr<http::HttpEngine> create() = 0;
};

}  // namespace qor
