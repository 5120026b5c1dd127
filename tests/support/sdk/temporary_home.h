#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qor::testing {

// HOME pointed at a fresh folder for the object's life, so the SDK's app container (database,
// settings, secure store) starts empty; the previous value is restored and the folder removed
// afterwards. Not thread-safe: the environment is the process's.
class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (const char* home = getenv("HOME")) previous_ = home;
    setenv("HOME", path_.c_str(), 1);
  }
  ~TemporaryHome() {
    if (previous_) {
      setenv("HOME", previous_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

}  // namespace qor::testing
