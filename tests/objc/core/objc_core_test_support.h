#pragma once

// Shared by the C++ and the Objective-C++ tests of the engine, so it holds no try/catch and no
// coroutine (either would be compiled in both kinds of file).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objc/core/main_loop_dispatcher.h"
#include "qor/platform/log/log.h"
#include "qor/runtime/main_queue.h"

namespace qor::objc::testing {

// Fails a test that would otherwise hang; never a measure of speed.
inline constexpr std::chrono::seconds kWatchdog{10};

class RecordingLogWriter : public log::LogWriter {
 public:
  struct Line {
    log::LogLevel level;
    std::string message;
  };
  void write(log::LogLevel level, const std::string&, const std::string& message) override {
    lines.push_back({level, message});
  }
  std::vector<Line> lines;
};

// A main queue bound to the dispatcher for one test, with the test thread's log lines recorded.
class MainLoopTest : public ::testing::Test {
 protected:
  MainLoopTest() { log::Log::addWriter(logs_); }
  ~MainLoopTest() override { log::Log::removeAllWriters(); }

  bool runUntil(const std::function<bool()>& done) { return queue.runUntil(done, kWatchdog); }

  // The error lines logged so far.
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const auto& line : logs_->lines) {
      if (line.level == log::LogLevel::Error) found.push_back(line.message);
    }
    return found;
  }

  runtime::MainQueue queue;
  MainLoopDispatcher::Binding binding{queue};

 private:
  std::shared_ptr<RecordingLogWriter> logs_ = std::make_shared<RecordingLogWriter>();
};

}  // namespace qor::objc::testing
