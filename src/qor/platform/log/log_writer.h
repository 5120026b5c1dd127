#pragma once

#include <string>

#include "qor/platform/log/log_level.h"

namespace qor::log {

// A destination of log lines, registered with the facade (Log::addWriter).
// write() is called on the thread that logged the line, only for levels at or
// above minLevel(); a writer used from several threads must be thread-safe.
class LogWriter {
 public:
  virtual ~LogWriter() = default;
  LogWriter() = default;
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // `tag` is the line's own tag, or empty when the line brings none and the
  // writer's default tag applies.
  virtual void write(LogLevel level, const std::string& tag, const std::string& message) = 0;
  // Lines below this level are not handed to write().
  virtual LogLevel minLevel() const { return LogLevel::Verbose; }
};

}  // namespace qor::log
