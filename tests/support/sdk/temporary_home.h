#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/temp_dir.h"

namespace qor::testing {

// HOME pointed at a fresh folder for the object's life, so the SDK's app container (database,
// settings, secure store) starts empty; the previous value is restored and the folder removed
// afterwards. Not thread-safe: the environment is the process's.
class TemporaryHome {
 public:
  TemporaryHome() {
    if (const char* home = getenv("HOME")) previous_ = home;
    setenv("HOME", folder_.path().c_str(), 1);
  }
  ~TemporaryHome() {
    if (previous_) {
      setenv("HOME", previous_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  platform::testing::TempDir folder_;
  std::optional<std::string> previous_;
};

}  // namespace qor::testing
