#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qor/platform/log/log_level.h"
#include "qor/platform/log/log_writer.h"

namespace qor::log {

// The logging facade. Writers are registered for the whole process: a line logged on any
// thread reaches every registered writer once, in registration order. Registering the same
// writer twice with addWriter writes each line twice; the SDK registers its console writer
// through registerWriterOnce, so a second SDK object adds none. With no writer nothing is
// formatted or written and a call costs one atomic load; build costly messages only when
// hasWriters() is true. Thread-safe; writers are called on the logging thread and must be
// thread-safe themselves.
//
// A line's own tag overrides each writer's default tag. Never log a secret.
class Log {
 public:
  Log() = delete;

  static void addWriter(std::shared_ptr<LogWriter> writer);
  // Registers `writer` if no writer was registered through this call before in the process, and
  // says whether it did. A null writer registers nothing.
  static bool registerWriterOnce(std::shared_ptr<LogWriter> writer);
  // Drops every writer and forgets the registration of registerWriterOnce (for tests).
  static void removeAllWriters();
  // Whether any writer is registered.
  static bool hasWriters();

  static void log(LogLevel level, const std::string& message,
                  const std::optional<std::string>& tag = std::nullopt);
  static void v(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
  static void d(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
  static void i(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
  static void w(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
  static void e(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
  static void a(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
};

}  // namespace qor::log
