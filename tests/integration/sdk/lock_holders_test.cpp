// Another process on the same HOME and the SDK's two cross-process locks (the account lock and
// the token-refresh lock), where the other process does not behave: it took a lock and stopped
// (a suspended app extension, a process under a debugger), or the lock file cannot be opened for
// writing or at all. Every operation ends: past the wait limit with the store failure naming the
// lock file and nothing changed; a lock file that can only be read still keeps the two processes
// apart; one that cannot be opened fails the operation before it sends anything. The other
// process is this test binary again, running only LockHolderChild.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "integration/sdk/child_operations.h"
#include "integration/sdk/child_process.h"
#include "integration/sdk/sdk_fixture.h"
#include "platform/file_modes_enforced.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/di/components/root/platform_stores.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/mapper/failure_mapper_impl.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using std::chrono::milliseconds;
using ::testing::StartsWith;

struct NamedOperation {
  const char* name;
  SdkOperation operation;
};

// What the other process runs: "Hold" takes the lock file and stops itself; an operation must
// succeed, or, when a lock file is named, fail with the store failure naming it.
constexpr char kHoldCase[] = "Hold";
constexpr char kLockChildCaseVariable[] = "QOR_LOCK_CHILD_CASE";
constexpr char kLockChildFileVariable[] = "QOR_LOCK_CHILD_FILE";
constexpr char kLockChildClientTokenVariable[] = "QOR_LOCK_CHILD_CLIENT_TOKEN";

// What follows the store failure's fixed text in the host's message; a description of anything
// else.
std::string storeFailureDetail(const std::exception_ptr& failure) {
  const auto* unknown = failureAs<SdkException::UnknownException>(failure);
  const std::string prefix = std::string(FailureMapperImpl::kStoreFailureMessage) + ": ";
  if (!unknown || !unknown->message() || !unknown->message()->starts_with(prefix)) {
    return "not the store failure: " + describe(failure);
  }
  return unknown->message()->substr(prefix.size());
}

std::string heldElsewhere(const std::filesystem::path& lockFile) {
  return "another process holds the lock file " + lockFile.string();
}
std::string cannotOpen(const std::filesystem::path& lockFile) {
  return "cannot open the lock file " + lockFile.string();
}

TEST(LockHolderChild, RunsItsCase) {
  const char* name = ::getenv(kLockChildCaseVariable);
  if (!name) GTEST_SKIP() << "run by LockHolders and UnopenableLockFiles only";
  const char* lockFile = ::getenv(kLockChildFileVariable);
  if (std::string_view(name) == kHoldCase) {
    const int fd = ::open(lockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ::raise(SIGSTOP);
    return;
  }
  const auto operation = childOperationNamed(name);
  ASSERT_NE(operation, nullptr) << name;
  platform::testing::FileModesEnforced obeyed;
  const auto failure =
      runOnAFreshSdk(operation, ::getenv(kLockChildClientTokenVariable), std::chrono::seconds(30));
  if (lockFile) {
    EXPECT_THAT(storeFailureDetail(failure), StartsWith(cannotOpen(lockFile)));
  } else {
    EXPECT_FALSE(failure) << describe(failure);
  }
}

// The other process: started on this HOME, waited for, and killed at the end at the latest.
class OtherProcess {
 public:
  OtherProcess() = default;
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess() { kill(); }

  bool start(const char* caseName, const std::string& clientToken,
             const std::filesystem::path* lockFile = nullptr) {
    std::vector<std::pair<std::string, std::string>> variables{
        {kLockChildCaseVariable, caseName}, {kLockChildClientTokenVariable, clientToken}};
    if (lockFile) variables.emplace_back(kLockChildFileVariable, lockFile->string());
    pid_ = spawnThisBinary("LockHolderChild.*", variables);
    return pid_ > 0;
  }
  // Waits until it stopped itself; false when it ended instead, or after the watchdog.
  bool stopped() {
    int status = 0;
    return waitForStatus(WUNTRACED, status) && WIFSTOPPED(status);
  }
  // Waits for its end; true when its test passed.
  bool succeeded() {
    int status = 0;
    if (!waitForStatus(0, status)) return false;
    pid_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Gone at once, stopped or not, as a killed app extension.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  bool waitForStatus(int options, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid_, &status, options | WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the other process hung";
        return false;
      }
      std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
  }

  pid_t pid_ = 0;
};

class LockHolders : public SdkTest {
 protected:
  // Short: every operation below waits for a holder that never lets go.
  static constexpr milliseconds kLockWaitLimit{300};

  SdkUnderTestOptions options() const override { return {.lockWaitLimit = kLockWaitLimit}; }

  // The other process takes `lockName` and stops.
  void stopHolderOf(const char* lockName) {
    const auto lockFile = di::lockFileBesideSecureStore(lockName);
    ASSERT_TRUE(other_.start(kHoldCase, device_->authorizationToken, &lockFile));
    ASSERT_TRUE(other_.stopped());
  }

  // Ends with the store failure saying that another process holds `lockFile`, and leaves the
  // account as it was.
  void expectHeldElsewhere(SdkOperation operation, const std::filesystem::path& lockFile,
                           const StoredState& before) {
    EXPECT_THAT(storeFailureDetail(failureOf(operation(*sdk_))),
                StartsWith(heldElsewhere(lockFile)));
    EXPECT_EQ(storedState(), before);
  }

  OtherProcess other_;
};

TEST_F(LockHolders, AStoppedHolderOfTheAccountLockEndsEachAccountOperationAtTheLimit) {
  const NamedOperation operations[] = {{"sign-in", signInAsUniversal},
                                       {"reload", reloadAccount},
                                       {"switch", switchToSecondSubsidiary},
                                       {"the host's renewal", renewTokens},
                                       {"logout", signOut}};
  signInUniversal();
  const auto before = storedState();
  const auto sent = service_.requests().size();
  stopHolderOf(AccountLock::kLockFileName);
  const auto lockFile = di::lockFileBesideSecureStore(AccountLock::kLockFileName);
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    expectHeldElsewhere(operation, lockFile, before);
  }
  EXPECT_EQ(service_.requests().size(), sent) << "sent without the lock";

  other_.kill();
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    run(operation(*sdk_));
  }
  expectSignedOutAndEmpty();
}

// With expired tokens: the renewal of a request answered 401 waits for the refresh lock, and so
// does the logout's wipe; the stopped holder spends no refresh token and neither does this one.
TEST_F(LockHolders, AStoppedHolderOfTheRefreshLockEndsEachRenewalAndLogoutAtTheLimit) {
  signInPlain();
  service_.expireAccessTokens();
  const int refreshes = service_.requestCount(Endpoint::kJwtRefresh);
  const auto before = storedState();
  stopHolderOf(TokenRefreshLock::kLockFileName);
  const auto lockFile = di::lockFileBesideSecureStore(TokenRefreshLock::kLockFileName);
  const NamedOperation operations[] = {{"a request answered 401", reloadAccount},
                                       {"the host's renewal", renewTokens},
                                       {"logout", signOut}};
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    expectHeldElsewhere(operation, lockFile, before);
  }
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes);

  other_.kill();
  run(reloadAccount(*sdk_));
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes + 1);
  run(renewTokens(*sdk_));
  run(signOut(*sdk_));
  expectSignedOutAndEmpty();
}

class UnopenableLockFiles : public LockHolders {
 protected:
  // The default: the other process holds a lock as long as its held answer.
  SdkUnderTestOptions options() const override { return {}; }
};

// The lock files exist but may only be read (their modes, a read-only mount): the other process
// renews under the refresh lock while its refresh answer is held, and the host's renewal here
// waits for it and then finds the tokens renewed. Single-use refresh tokens: presented twice,
// one of the two would be refused and its process signed out.
TEST_F(UnopenableLockFiles, AReadOnlyLockFileStillKeepsTwoProcessesFromSpendingOneRefreshToken) {
  service_.setSingleUseRefreshTokens(true);
  signInPlain();
  for (const char* name : {AccountLock::kLockFileName, TokenRefreshLock::kLockFileName}) {
    const auto lockFile = di::lockFileBesideSecureStore(name);
    std::ofstream(lockFile, std::ios::app).close();
    std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read);
  }
  platform::testing::FileModesEnforced obeyed;
  service_.expireAccessTokens();
  const int refreshes = service_.requestCount(Endpoint::kJwtRefresh);
  service_.holdAnswers(Endpoint::kJwtRefresh);
  ASSERT_TRUE(other_.start("Renew", device_->authorizationToken));
  ASSERT_TRUE(main_.runUntil(
      [&] { return service_.requestCount(Endpoint::kJwtRefresh) > refreshes; }, kWatchdog))
      << "the other process sent no refresh";

  auto renewal = start(renewTokens(*sdk_));
  main_.runUntil([&] { return renewal->done; }, milliseconds(300));
  service_.releaseAnswers();
  ASSERT_TRUE(wait(*renewal));
  EXPECT_FALSE(renewal->failure) << describe(renewal->failure);
  EXPECT_TRUE(other_.succeeded()) << "the other process's renewal failed";
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes + 1)
      << "a refresh token presented twice";
  EXPECT_TRUE(storedState().isAuthorized) << "signed out";
  run(reloadAccount(*sdk_));
}

// A folder stands where a lock file belongs: neither process may run the operation unguarded,
// so both fail with the store failure naming the file, and nothing reaches the service.
TEST_F(UnopenableLockFiles, AFolderAtTheLockPathFailsTheOperationBeforeItSendsAnything) {
  const struct {
    const char* lockName;
    const char* operation;
    SdkOperation run;
  } cases[] = {
      {AccountLock::kLockFileName, "Reload", reloadAccount},
      {TokenRefreshLock::kLockFileName, "Renew", renewTokens},
  };
  signInPlain();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lockName);
    const auto lockFile = di::lockFileBesideSecureStore(c.lockName);
    std::filesystem::remove(lockFile);
    std::filesystem::create_directory(lockFile);
    const auto before = storedState();
    const auto sent = service_.requests().size();

    ASSERT_TRUE(other_.start(c.operation, device_->authorizationToken, &lockFile));
    EXPECT_THAT(storeFailureDetail(failureOf(c.run(*sdk_))), StartsWith(cannotOpen(lockFile)));
    EXPECT_TRUE(other_.succeeded()) << "the other process did not fail alike";
    EXPECT_EQ(service_.requests().size(), sent);
    EXPECT_EQ(storedState(), before);

    std::filesystem::remove(lockFile);
    run(c.run(*sdk_));
  }
}

}  // namespace
}  // namespace qor::testing
