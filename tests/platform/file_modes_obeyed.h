#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qor::platform::testing {

// File modes bind the calling thread for the object's life, also when it runs as root: root
// reads and writes whatever the modes say, so a root thread drops its capabilities to override
// them for the while (the other threads keep theirs). Nothing changes for any other user.
class FileModesObeyed {
 public:
  FileModesObeyed() {
    if (::geteuid() != 0) return;
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    dropped[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    dropped_ = ::syscall(SYS_capset, &header_, dropped) == 0;
    EXPECT_TRUE(dropped_) << "cannot drop CAP_DAC_OVERRIDE";
  }
  ~FileModesObeyed() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  FileModesObeyed(const FileModesObeyed&) = delete;
  FileModesObeyed& operator=(const FileModesObeyed&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

}  // namespace qor::platform::testing
