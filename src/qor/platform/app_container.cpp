/*
 * Finds the home folder and derives the SDK's paths from it. fromHome() tries the environment
 * first and the account database second. The path methods only join names onto home and do not
 * touch the disk.
 */
#include "qor/platform/app_container.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::platform {
namespace {

std::string accountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry is no error to getpwuid_r: it returns 0 and leaves `found` null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into `buffer`, so it is copied out before that goes.
  return found->pw_dir;
}

}  // namespace

AppContainer AppContainer::fromHome() {
  const char* home = std::getenv("HOME");
  std::string path = home != nullptr ? home : "";
  if (path.empty()) path = accountHome();
  if (path.empty()) throw std::runtime_error("no home folder for the app container");
  return AppContainer{path};
}

std::filesystem::path AppContainer::databasesDir() const {
  return home / "Library" / "Application Support" / "databases";
}

std::filesystem::path AppContainer::preferencesDir() const {
  return home / "Library" / "Preferences";
}

std::filesystem::path AppContainer::keychainsDir() const { return home / "Library" / "Keychains"; }

std::filesystem::path AppContainer::settingsFile() const {
  return preferencesDir() / "qorsdk.settings.json";
}

std::filesystem::path AppContainer::secureStoreFile() const {
  return keychainsDir() / "qorsdk.keychain.json";
}

}  // namespace qor::platform
