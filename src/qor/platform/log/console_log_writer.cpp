#include "qor/platform/log/console_log_writer.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <utility>

namespace qor::log {
namespace {

// Level and tag are part of the message, so the pattern adds only the stamp.
constexpr const char* kPattern = "%m-%d %H:%M:%S.%e %v";

spdlog::level::level_enum spdlogLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Assert:
      break;
  }
  return spdlog::level::critical;
}

}  // namespace

ConsoleLogWriter::ConsoleLogWriter(std::string defaultTag, LogLevel minLevel)
    : ConsoleLogWriter(std::move(defaultTag), minLevel,
                       std::make_shared<spdlog::sinks::stderr_sink_mt>()) {}

ConsoleLogWriter::ConsoleLogWriter(std::string defaultTag, LogLevel minLevel,
                                   std::shared_ptr<spdlog::sinks::sink> sink)
    : defaultTag_(std::move(defaultTag)), minLevel_(minLevel) {
  // Not put in spdlog's registry: writers are owned by whoever made them and
  // several may exist with the same tag.
  logger_ = std::make_shared<spdlog::logger>("qor." + defaultTag_, std::move(sink));
  logger_->set_pattern(kPattern);
  logger_->set_level(spdlog::level::trace);
  logger_->flush_on(spdlog::level::trace);
}

ConsoleLogWriter::~ConsoleLogWriter() = default;

void ConsoleLogWriter::write(LogLevel level, const std::string& tag, const std::string& message) {
  if (level < minLevel_) return;
  std::string line;
  const std::string& shownTag = tag.empty() ? defaultTag_ : tag;
  line.reserve(shownTag.size() + message.size() + 4);
  line += logLevelLetter(level);
  line += '/';
  line += shownTag;
  line += ": ";
  line += message;
  logger_->log(spdlogLevel(level), spdlog::string_view_t(line));
}

}  // namespace qor::log
