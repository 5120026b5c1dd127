#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "qor/tools/failure.h"

namespace qor::runtime {

// A lock held across processes could not be had: what guarded by it did not run. The message
// names the lock file (a path, never a value of the stores).
class CrossProcessLockFailure : public Failure {
 public:
  const std::filesystem::path& lockFile() const { return lockFile_; }

 protected:
  CrossProcessLockFailure(std::filesystem::path lockFile, std::string message)
      : Failure(std::move(message)), lockFile_(std::move(lockFile)) {}

 private:
  std::filesystem::path lockFile_;
};

// Another process held the lock file for the whole wait limit (a process stopped while holding
// it, say). The waiter gave up; the holder keeps it.
class LockWaitExpiredFailure final : public CrossProcessLockFailure {
 public:
  LockWaitExpiredFailure(std::filesystem::path lockFile, std::chrono::milliseconds waited);
  std::chrono::milliseconds waited() const { return waited_; }
  std::string qualifiedName() const override;

 private:
  std::chrono::milliseconds waited_;
};

// The lock file cannot serve as a lock at all: it cannot be created or opened (a folder stands
// at its path, an unwritable HOME), it is no regular file (a FIFO, a symbolic link), or the file
// system refuses to lock it. `error` says why the step failed (an errno of the generic category,
// or runtime::notARegularFile()).
class LockFileUnusableFailure final : public CrossProcessLockFailure {
 public:
  LockFileUnusableFailure(std::filesystem::path lockFile, const char* failedStep,
                          std::error_code error);
  LockFileUnusableFailure(std::filesystem::path lockFile, const char* failedStep, int error)
      : LockFileUnusableFailure(std::move(lockFile), failedStep,
                                std::error_code(error, std::generic_category())) {}
  const std::error_code& error() const { return error_; }
  std::string qualifiedName() const override;

 private:
  std::error_code error_;
};

}  // namespace qor::runtime
