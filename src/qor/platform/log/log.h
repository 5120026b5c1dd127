#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qor/platform/log/log_level.h"
#include "qor/platform/log/log_writer.h"

namespace qor::log {

// The logging facade. Writers are registered per thread: addWriter appends to
// the list of the calling thread, and a line reaches only the writers of the
// thread that logs it (lines logged on a thread without writers are dropped).
// Registering the same writer twice writes each line twice. With no writer on
// the thread nothing is formatted or written, so a call costs a lookup; build
// costly messages only when hasWriters() is true.
//
// A line's own tag overrides each writer's default tag. Never log a secret.
class Log {
 public:
  Log() = delete;

  static void addWriter(std::shared_ptr<LogWriter> writer);
  // Drops the calling thread's writers.
  static void removeAllWriters();
  // Whether the calling thread has any writer.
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
