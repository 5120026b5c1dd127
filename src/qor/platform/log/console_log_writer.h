#pragma once

#include <memory>
#include <string>

#include "qor/platform/log/log_writer.h"

namespace spdlog {
class logger;
namespace sinks {
class sink;
}  // namespace sinks
}  // namespace spdlog

namespace qor::log {

// Writes each line to the console (stderr) as
//   "MM-dd HH:mm:ss.SSS L/tag: message"
// with the local time stamp, the level letter (logLevelLetter) and the line's
// tag or, when it has none, the writer's default tag. Lines below the minimum
// level are dropped. Thread-safe; each line is flushed as it is written.
class ConsoleLogWriter : public LogWriter {
 public:
  explicit ConsoleLogWriter(std::string defaultTag = "app", LogLevel minLevel = LogLevel::Verbose);
  // Writes to `sink` in place of stderr, e.g. an ostream sink in tests.
  ConsoleLogWriter(std::string defaultTag, LogLevel minLevel,
                   std::shared_ptr<spdlog::sinks::sink> sink);
  ~ConsoleLogWriter() override;

  ConsoleLogWriter(const ConsoleLogWriter&) = delete;
  ConsoleLogWriter& operator=(const ConsoleLogWriter&) = delete;

  void write(LogLevel level, const std::string& tag, const std::string& message) override;
  LogLevel minLevel() const override { return minLevel_; }
  const std::string& defaultTag() const { return defaultTag_; }

 private:
  std::string defaultTag_;
  LogLevel minLevel_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace qor::log
