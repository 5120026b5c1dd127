/*
 * Builds each failure's message at construction and keeps the waited time or error code beside it
 * for callers that need more than text.
 */
#include "qor/runtime/cross_process_lock_failures.h"

namespace qor::runtime {

// lockFile is copied, not moved: the message argument reads it too, and the two are evaluated in
// no fixed order.
LockWaitExpiredFailure::LockWaitExpiredFailure(std::filesystem::path lockFile,
                                               std::chrono::milliseconds waited)
    : CrossProcessLockFailure(lockFile, "another process holds the lock file " + lockFile.string() +
                                            " (gave up after waiting " +
                                            std::to_string(waited.count()) + " ms)"),
      waited_(waited) {}

std::string LockWaitExpiredFailure::qualifiedName() const {
  return "com.halvane.qorsdk.runtime.LockWaitExpiredFailure";
}

// failedStep has to fit after "cannot": "create the folder of" gives "cannot create the folder of
// the lock file".
LockFileUnusableFailure::LockFileUnusableFailure(std::filesystem::path lockFile,
                                                 const char* failedStep, std::error_code error)
    : CrossProcessLockFailure(lockFile, std::string("cannot ") + failedStep + " the lock file " +
                                            lockFile.string() + ": " + error.message()),
      error_(error) {}

std::string LockFileUnusableFailure::qualifiedName() const {
  return "com.halvane.qorsdk.runtime.LockFileUnusableFailure";
}

}  // namespace qor::runtime
