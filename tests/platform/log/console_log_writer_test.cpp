/*
 * Sends lines through the static Log calls, or straight to the writer, and matches the text that a
 * console writer puts into a string stream by way of an spdlog sink. Registered writers are shared
 * by the whole process, so the fixture clears them before and after each test; one left behind
 * would keep a sink that refers to a destroyed stream.
 */
#include "qor/platform/log/console_log_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>

#include "qor/platform/log/log.h"

namespace qor::log {
namespace {

using ::testing::MatchesRegex;

class ConsoleLogWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::removeAllWriters(); }
  void TearDown() override { Log::removeAllWriters(); }

  std::shared_ptr<ConsoleLogWriter> makeWriter(const std::string& tag = "app",
                                               LogLevel minLevel = LogLevel::Verbose) {
    return std::make_shared<ConsoleLogWriter>(
        tag, minLevel, std::make_shared<spdlog::sinks::ostream_sink_mt>(out_));
  }

  std::ostringstream out_;
};

TEST_F(ConsoleLogWriterTest, LineHasStampLevelTagAndMessage) {
  Log::addWriter(makeWriter());
  Log::v("GET https://host/path");
  // A line's own tag replaces the writer's: the line above has none and prints as "app".
  Log::e("boom", "QorSdkHttpClient");
  EXPECT_THAT(out_.str(),
              MatchesRegex("[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{3} "
                           "V/app: GET https://host/path\n"
                           "[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{3} "
                           "E/QorSdkHttpClient: boom\n"));
}

TEST_F(ConsoleLogWriterTest, DropsLinesBelowItsMinimumLevelEvenWhenCalledDirectly) {
  auto writer = makeWriter("app", LogLevel::Info);
  // This call bypasses Log, so only the writer's own level check can drop the line.
  writer->write(LogLevel::Debug, "", "hidden");
  Log::addWriter(writer);
  Log::v("hidden too");
  Log::i("shown");
  EXPECT_THAT(out_.str(), MatchesRegex(".* I/app: shown\n"));
}

TEST_F(ConsoleLogWriterTest, WritesNothingUnlessRegistered) {
  auto writer = makeWriter();
  Log::i("no writer yet");
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace qor::log
