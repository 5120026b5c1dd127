#include "qor/platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

namespace qor::log {
namespace {

using ::testing::ElementsAre;
using Line = std::tuple<LogLevel, std::string, std::string>;

class RecordingWriter : public LogWriter {
 public:
  explicit RecordingWriter(LogLevel minLevel = LogLevel::Verbose) : minLevel_(minLevel) {}
  void write(LogLevel level, const std::string& tag, const std::string& message) override {
    lines.emplace_back(level, tag, message);
  }
  LogLevel minLevel() const override { return minLevel_; }

  std::vector<Line> lines;

 private:
  LogLevel minLevel_;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::removeAllWriters(); }
  void TearDown() override { Log::removeAllWriters(); }
};

TEST_F(LogTest, EachLevelReachesTheWriterWithTheLinesOwnTagOrNone) {
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  Log::v("v");
  Log::d("d", "Tag");
  Log::i("i");
  Log::w("w");
  Log::e("e", "QorSdkHttpClient");
  Log::a("a");
  EXPECT_THAT(
      writer->lines,
      ElementsAre(Line{LogLevel::Verbose, "", "v"}, Line{LogLevel::Debug, "Tag", "d"},
                  Line{LogLevel::Info, "", "i"}, Line{LogLevel::Warning, "", "w"},
                  Line{LogLevel::Error, "QorSdkHttpClient", "e"}, Line{LogLevel::Assert, "", "a"}));
}

TEST_F(LogTest, LinesBelowAWritersMinimumLevelSkipOnlyThatWriter) {
  auto all = std::make_shared<RecordingWriter>();
  auto warnings = std::make_shared<RecordingWriter>(LogLevel::Warning);
  Log::addWriter(all);
  Log::addWriter(warnings);
  Log::i("info");
  Log::w("warning");
  EXPECT_EQ(all->lines.size(), 2u);
  EXPECT_THAT(warnings->lines, ElementsAre(Line{LogLevel::Warning, "", "warning"}));
}

TEST_F(LogTest, NothingIsWrittenWithoutWritersAndAfterRemoval) {
  EXPECT_FALSE(Log::hasWriters());
  Log::e("dropped");
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  EXPECT_TRUE(Log::hasWriters());
  Log::removeAllWriters();
  EXPECT_FALSE(Log::hasWriters());
  Log::e("dropped too");
  EXPECT_TRUE(writer->lines.empty());
}

TEST_F(LogTest, WritersBelongToTheThreadThatRegisteredThem) {
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  bool otherHasWriters = true;
  std::thread other([&] {
    otherHasWriters = Log::hasWriters();
    Log::i("from the worker");
  });
  other.join();
  Log::i("from the registering thread");
  EXPECT_FALSE(otherHasWriters);
  EXPECT_THAT(writer->lines, ElementsAre(Line{LogLevel::Info, "", "from the registering thread"}));
}

TEST_F(LogTest, RegisteringTwiceWritesEachLineTwice) {
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  Log::addWriter(writer);
  Log::i("twice");
  EXPECT_EQ(writer->lines.size(), 2u);
}

}  // namespace
}  // namespace qor::log
