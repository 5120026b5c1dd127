// The device's storage failing under the SDK, end to end through the facade: the database file
// removed or truncated while the SDK runs, and a HOME the SDK can no longer write. The host
// learns that the store failed, and a later account operation writes where the next process
// looks.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_modes_enforced.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "sdk/fake_service_host.h"

namespace qor::sdk_testing {
namespace {

using StorageFaults = FakeServiceHost;

// Makes `home` read-only (folders 0500, files 0400) for the calling thread, whose store and
// database calls the main queue runs, and undoes it at the end.
class ReadOnlyHome {
 public:
  explicit ReadOnlyHome(const std::filesystem::path& home) : home_(home) { setModes(0400, 0500); }
  ~ReadOnlyHome() { setModes(0600, 0700); }
  ReadOnlyHome(const ReadOnlyHome&) = delete;
  ReadOnlyHome& operator=(const ReadOnlyHome&) = delete;

 private:
  void setModes(mode_t file, mode_t folder) {
    std::error_code ignored;
    // Folders last on the way in and first on the way out, so the walk can go on.
    std::vector<std::filesystem::path> folders{home_};
    for (auto it = std::filesystem::recursive_directory_iterator(home_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored)) {
        folders.push_back(it->path());
      } else {
        ::chmod(it->path().c_str(), file);
      }
    }
    for (const auto& f : folders) ::chmod(f.c_str(), folder);
  }

  platform::testing::FileModesEnforced enforced_;
  std::filesystem::path home_;
};

// What the host sees of a failure: the type's name and the message.
std::string seen(const std::exception_ptr& failure) {
  if (!failure) return "success";
  try {
    std::rethrow_exception(failure);
  } catch (const SdkException& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return std::string("not mapped: ") + e.what();
  }
}

template <class T>
std::exception_ptr failureOf(runtime::MainQueue& queue, boost::asio::awaitable<T> work) {
  try {
    runtime::testing::runOn(queue, std::move(work));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The user ids the next process finds in the database file at its path.
std::vector<int32_t> idsInFileAtPath(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return {};
  SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
  SQLite::Statement select(raw, "SELECT id FROM UserLocal ORDER BY id");
  std::vector<int32_t> ids;
  while (select.executeStep()) ids.push_back(select.getColumn(0).getInt());
  return ids;
}

TEST_F(StorageFaults, ADatabaseFileLostWhileRunningIsOpenedAnewByTheNextAccountOperation) {
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
      losses = {
          {"removed", [](const auto& file) { std::filesystem::remove(file); }},
          {"truncated", [](const auto& file) { std::filesystem::resize_file(file, 0); }},
      };
  for (const auto& [name, lose] : losses) {
    SCOPED_TRACE(name);
    auto sdk = startHostSdk();
    run(sdk->provideTools()->setupUrls(baseUrls()));
    run(sdk->provideAuth()->authWithUserId("ann", kPassword));
    auto user = sdk->provideAuthorizedUser();
    ASSERT_EQ(run(user->getUserId()), kNorthUserId);

    lose(home.databaseFile());
    // The next account operation writes into the file at the path, which the next process
    // opens; before, it wrote on into the lost one and the next process found no profile. A
    // reload with no cached account brings the whole account back.
    run(user->refreshUserProfile());
    EXPECT_EQ(run(user->getUserId()), kNorthUserId);
    EXPECT_EQ(idsInFileAtPath(home.databaseFile()), std::vector<int32_t>{kNorthUserId});

    run(user->logout());
  }
}

// A process started on a HOME it can read but not write (its modes, a read-only mount): the
// stores are read as they are, and each operation fails where it must write, saying so. Before,
// the stores could not even be read without writing, so the host heard that nobody was signed
// in (AuthorizedUserOnlyException) or that the URL was unreadable.
TEST_F(StorageFaults, AReadOnlyHomeIsReportedAsAStoreThatCannotBeWritten) {
  using Operation = std::function<boost::asio::awaitable<void>(QorSdk&)>;
  // Each holds its API object for the whole call.
  const std::vector<std::pair<const char*, Operation>> operations = {
      {"sign-in",
       [](QorSdk& sdk) -> boost::asio::awaitable<void> {
         auto auth = sdk.provideAuth();
         co_await auth->authWithUserId("ann", kPassword);
       }},
      {"refresh",
       [](QorSdk& sdk) -> boost::asio::awaitable<void> {
         auto user = sdk.provideAuthorizedUser();
         co_await user->refreshUserProfile();
       }},
      {"switch",
       [](QorSdk& sdk) -> boost::asio::awaitable<void> {
         auto user = sdk.provideAuthorizedUser();
         co_await user->setCurrentSubscriber(kSouthId);
       }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    {
      auto sdk = startHostSdk();
      run(sdk->provideTools()->setupUrls(baseUrls()));
      run(sdk->provideAuth()->authWithUserId("ann", kPassword));
    }
    {
      ReadOnlyHome readOnly(home.container().home);
      auto sdk = startHostSdk();
      // The host sets its URLs up at each start: unchanged, they need no write.
      EXPECT_EQ(seen(failureOf(queue, sdk->provideTools()->setupUrls(baseUrls()))), "success");
      EXPECT_TRUE(run(sdk->provideUnauthorizedUser()->isAuthorized()));

      const auto failure = failureOf(queue, operation(*sdk));
      const auto text = seen(failure);
      EXPECT_NE(text.find(std::string("UnknownException(message=") +
                          std::string(FailureMapperImpl::kStoreFailureMessage)),
                std::string::npos)
          << text;
    }
    run(startHostSdk()->provideAuthorizedUser()->logout());
  }
}

}  // namespace
}  // namespace qor::sdk_testing
