/*
 * Appends the message text of each log call to a list under a mutex and drops the level and the
 * other string.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "qor/platform/log/log_writer.h"

namespace qor::testing {

// Keeps every line it is given, for assertions. Thread-safe.
class CollectingLogWriter final : public log::LogWriter {
 public:
  void write(log::LogLevel, const std::string&, const std::string& message) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(message);
  }
  // Returns a copy, so assertions can read it while other threads log on.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace qor::testing
