#pragma once

#include <string>

#include "qor/http/http_logger.h"

namespace qor::http {

// Hands each message to the logging facade at verbose level under `tag`. With no writer
// registered on the calling thread nothing is written.
class FacadeHttpLogger : public HttpLogger {
 public:
  explicit FacadeHttpLogger(std::string tag = "QorSdkHttpClient") : tag_(std::move(tag)) {}
  void log(const std::string& message) override;

 private:
  std::string tag_;
};

}  // namespace qor::http
