// What an SDK object shares with the other SDK objects of its process: the log writer
// (registered once) and the database object of each file (so live queries see every write).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qor/platform/log/log.h"
#include "sdk/fake_service_host.h"
#include "support/log/collecting_log_writer.h"

namespace qor::sdk_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CollectingWriter = qor::testing::CollectingLogWriter;

// The writer list is static and outlives a test, so it is emptied before and after each one. A
// writer left behind would make hasWriters() true and take the lines meant for the next test's
// collector.
class QorSdkLogging : public ::testing::Test {
 protected:
  void SetUp() override { log::Log::removeAllWriters(); }
  void TearDown() override { log::Log::removeAllWriters(); }

  // Every SDK object started in one test gets the same home and engine factory, so it also gets
  // the same database object through startSdk().
  std::unique_ptr<QorSdk> start(bool enableLogging, std::shared_ptr<CollectingWriter> writer) {
    return startSdk(home, engines, testDevice(), enableLogging, std::move(writer));
  }

  TemporaryHome home;
  std::shared_ptr<CountingEngineFactory> engines = std::make_shared<CountingEngineFactory>();
};

TEST_F(QorSdkLogging, ASecondSdkObjectWithLoggingOnWritesNoLineTwice) {
  auto first = std::make_shared<CollectingWriter>();
  auto second = std::make_shared<CollectingWriter>();
  auto a = start(true, first);
  // The order matters: `a` has registered `first` by now, so `second` is left out although logging
  // is on.
  auto b = start(true, second);

  log::Log::i("on the main thread");
  // The join puts the worker's line in the collector before the check and fixes its place after
  // the main thread's line.
  std::thread([] { log::Log::i("on a worker"); }).join();
  EXPECT_THAT(first->lines(), ElementsAre("on the main thread", "on a worker"));
  EXPECT_THAT(second->lines(), IsEmpty());
}

TEST_F(QorSdkLogging, LoggingOffRegistersNothingAndLeavesTheWriterToALaterSdkObject) {
  auto unused = std::make_shared<CollectingWriter>();
  auto quiet = start(false, unused);
  EXPECT_FALSE(log::Log::hasWriters());
  log::Log::i("nobody listens");

  auto writer = std::make_shared<CollectingWriter>();
  auto loud = start(true, writer);
  log::Log::i("heard");
  EXPECT_THAT(unused->lines(), IsEmpty());
  EXPECT_THAT(writer->lines(), ElementsAre("heard"));
}

TEST(SharedDatabase, OneObjectPerFileWhileHeldThenANewOne) {
  TemporaryHome home;
  const auto file = home.databaseFile();
  auto database = sharedDatabase(file);
  const auto folder = file.parent_path();
  // The link stands beside the databases folder and points to it, so linked/qorsdk.db is a second
  // path to the same file.
  std::filesystem::create_directory_symlink(folder, folder.parent_path() / "linked");

  EXPECT_EQ(sharedDatabase(folder / "." / "qorsdk.db"), database);
  EXPECT_EQ(sharedDatabase(folder.parent_path() / "linked" / "qorsdk.db"), database);
  // Another name in the same folder gets its own object, so the match goes by file and not by
  // folder.
  EXPECT_NE(sharedDatabase(folder / "other.db"), database);
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing opened yet

  // The temporaries returned above are gone, so `database` is the last owner. Expiry after the
  // reset shows that sharedDatabase() itself keeps no owning pointer.
  std::weak_ptr<db::QorSdkDatabase> released = database;
  database.reset();
  EXPECT_TRUE(released.expired());
  // Checked for null only: a new object may land at the old one's address, so comparing addresses
  // would prove nothing.
  EXPECT_NE(sharedDatabase(file), nullptr);
}

using TwoSdkObjects = FakeServiceHost;

TEST_F(TwoSdkObjects, ASignInThroughOneReachesTheOthersLiveQueries) {
  auto signingIn = startHostSdk();
  auto watching = startHostSdk();
  run(signingIn->provideTools()->setupUrls(baseUrls()));

  // Both subscriptions start before the sign-in, so the profile and the two subsidiaries have to
  // arrive as updates and not as a first read.
  runtime::testing::Collector<User> users(queue,
                                          watching->provideAuthorizedUser()->subscribeUser());
  runtime::testing::Collector<std::vector<Subscriber>> subsidiaries(
      queue, watching->provideAuthorizedUser()->subscribeSubsidiaries());
  run(signingIn->provideAuth()->authWithUserId("ann", kPassword));

  ASSERT_TRUE(waitForProfile(users, "Ann North"));
  ASSERT_TRUE(queue.runUntil(
      [&] { return !subsidiaries.values.empty() && subsidiaries.values.back().size() == 2; },
      runtime::testing::kWatchdog));
  // Both read the one store object of each file: the other object sees the sign-in at once.
  EXPECT_TRUE(run(watching->provideUnauthorizedUser()->isAuthorized()));

  // The other direction: a logout through the watching object is seen by the one that signed in.
  run(watching->provideAuthorizedUser()->logout());
  EXPECT_FALSE(run(signingIn->provideUnauthorizedUser()->isAuthorized()));
}

}  // namespace
}  // namespace qor::sdk_testing
