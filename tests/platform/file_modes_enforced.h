#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qor::platform::testing {

// While it lives, the calling thread is held to the file modes: root reads, writes and changes
// whatever the modes say, so a root thread drops its capabilities to override them (and to
// change another's file) for the while, and gets them back at the end. Nothing to do for a user
// who is not root. Capabilities are the thread's: the store calls must run on this thread (the
// main queue a test runs on it, say).
class FileModesEnforced {
 public:
  FileModesEnforced() {
    if (::geteuid() != 0) return;
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    dropped[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    dropped_ = ::syscall(SYS_capset, &header_, dropped) == 0;
    EXPECT_TRUE(dropped_) << "cannot drop CAP_DAC_OVERRIDE";
  }
  ~FileModesEnforced() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  FileModesEnforced(const FileModesEnforced&) = delete;
  FileModesEnforced& operator=(const FileModesEnforced&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

}  // namespace qor::platform::testing
