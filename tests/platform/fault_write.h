#pragma once

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "qor/platform/atomic_file.h"

namespace qor::platform::testing {

// A write(2) stand-in that, while armed, writes part of the data and then
// fails as a full disk would, leaving a torn temporary file behind it.
struct FaultyWrite {
  std::shared_ptr<bool> armed = std::make_shared<bool>(false);

  WriteFn fn() const {
    return [armed = armed](int fd, const void* data, std::size_t size) -> ssize_t {
      if (!*armed) return ::write(fd, data, size);
      if (size > 1) {
        const ssize_t n = ::write(fd, data, size / 2);
        if (n > 0) return n;
      }
      errno = ENOSPC;
      return -1;
    };
  }
};

}  // namespace qor::platform::testing
