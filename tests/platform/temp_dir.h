/*
 * Gives tests a temporary folder that lives as long as its TempDir object, and helpers that read,
 * write and inspect the files a store leaves on disk.
 */
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qor::platform::testing {

// A fresh folder under the system temp folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the X characters, so it needs a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-platform-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload with an error code reports a failed removal there, where the other would throw
    // out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as "", just like an empty one.
inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  // The stream is a temporary, so the text is flushed and the file closed when this statement
  // ends. An existing file is overwritten in place, not replaced.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline mode_t modeOf(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Drops the file type bits: 0100600 becomes 0600.
  return st.st_mode & 07777;
}

// Temporary files of a replace in `folder` (".<name>.tmp-XXXXXX"): leftovers.
inline int countTemporaryFiles(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
  }
  return count;
}

// The files "<file>.damaged-*" that set `file` aside.
inline std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

}  // namespace qor::platform::testing
