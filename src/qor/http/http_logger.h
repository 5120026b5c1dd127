#pragma once

#include <string>

namespace qor::http {

// Where the client's logging hook writes. The client hands over text whose secrets are already
// masked (log_masking.h). Called on the client's thread.
class HttpLogger {
 public:
  virtual ~HttpLogger() = default;
  HttpLogger() = default;
  HttpLogger(const HttpLogger&) = delete;
  HttpLogger& operator=(const HttpLogger&) = delete;
  virtual void log(const std::string& message) = 0;
};

}  // namespace qor::http
