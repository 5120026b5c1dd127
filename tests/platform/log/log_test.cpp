/*
 * Checks how the static Log calls hand lines to registered writers: which levels pass, from which
 * threads, how often, and what registration and removal change. A recording writer keeps each line
 * as level, tag and message for the tests to compare. The list of writers is shared by the
 * process, so the fixture empties it around each test.
 */
#include "qor/platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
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
  // Lines arrive from the logging threads; the tests read them after joining those.
  void write(LogLevel level, const std::string& tag, const std::string& message) override {
    std::lock_guard lock(mutex_);
    lines.emplace_back(level, tag, message);
  }
  // write() never compares a line with this level, so a line missing from `lines` was held back by
  // Log.
  LogLevel minLevel() const override { return minLevel_; }

  std::vector<Line> lines;

 private:
  std::mutex mutex_;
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
  // A call without a tag gives the writer an empty string, which leaves the choice of a default
  // tag to the writer.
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
  // Lines logged with no writer are not kept for later: the writer added next must still be empty
  // at the end.
  Log::e("dropped");
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  EXPECT_TRUE(Log::hasWriters());
  Log::removeAllWriters();
  EXPECT_FALSE(Log::hasWriters());
  Log::e("dropped too");
  EXPECT_TRUE(writer->lines.empty());
}

TEST_F(LogTest, ALineFromAnotherThreadReachesEveryWriterOnce) {
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  bool otherHasWriters = false;
  std::thread other([&] {
    otherHasWriters = Log::hasWriters();
    Log::i("from the worker");
  });
  // The join makes the flag and the recorded line visible here, and it fixes the order of the two
  // lines compared below.
  other.join();
  Log::i("from the registering thread");
  EXPECT_TRUE(otherHasWriters);
  EXPECT_THAT(writer->lines, ElementsAre(Line{LogLevel::Info, "", "from the worker"},
                                         Line{LogLevel::Info, "", "from the registering thread"}));
}

TEST_F(LogTest, OnlyTheFirstOnceRegistrationOfTheProcessRegisters) {
  auto first = std::make_shared<RecordingWriter>();
  auto second = std::make_shared<RecordingWriter>();
  // Null is refused without using up the single registration, so the next call still succeeds.
  // That call also needs a process in which no earlier once registration took place.
  EXPECT_FALSE(Log::registerWriterOnce(nullptr));
  EXPECT_TRUE(Log::registerWriterOnce(first));
  bool otherRegistered = true;
  std::thread other([&] { otherRegistered = Log::registerWriterOnce(second); });
  other.join();
  EXPECT_FALSE(otherRegistered);
  // Even the writer that won is turned down the second time, so the line below reaches it once,
  // not twice.
  EXPECT_FALSE(Log::registerWriterOnce(first));
  Log::w("once");
  EXPECT_THAT(first->lines, ElementsAre(Line{LogLevel::Warning, "", "once"}));
  EXPECT_TRUE(second->lines.empty());
}

TEST_F(LogTest, AWriterMayLogWhileWriting) {
  class Echo : public LogWriter {
   public:
    void write(LogLevel, const std::string&, const std::string& message) override {
      // The nested call runs to its end before the outer message is stored, hence "inner" comes
      // first. Log must not hold a non-recursive lock while it calls a writer, or this would hang.
      // The test on the message stops the recursion after one level.
      if (message == "outer") Log::i("inner");
      seen.push_back(message);
    }
    std::vector<std::string> seen;
  };
  auto echo = std::make_shared<Echo>();
  Log::addWriter(echo);
  Log::i("outer");
  EXPECT_THAT(echo->seen, ElementsAre("inner", "outer"));
}

TEST_F(LogTest, RegisteringTwiceWritesEachLineTwice) {
  auto writer = std::make_shared<RecordingWriter>();
  Log::addWriter(writer);
  // The same object is not recognised as a duplicate; each registration delivers the line once.
  Log::addWriter(writer);
  Log::i("twice");
  EXPECT_EQ(writer->lines.size(), 2u);
}

}  // namespace
}  // namespace qor::log
