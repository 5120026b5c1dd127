#pragma once

#include <filesystem>

namespace qor::platform {

// Where the SDK keeps its files: the app's container, here the user's home
// folder laid out as an app sandbox. Only $HOME is consulted (tests and the
// demo point it at a temporary folder). Nothing is created here: whoever needs
// a folder creates it (ensureDirectory in atomic_file.h).
struct AppContainer {
  std::filesystem::path home;

  // The container at $HOME, or at the account's home folder when HOME is
  // unset or empty. Throws std::runtime_error when neither is known.
  static AppContainer fromHome();

  // home/"Library/Application Support/databases"
  std::filesystem::path databasesDir() const;
  // home/"Library/Preferences"
  std::filesystem::path preferencesDir() const;
  // home/"Library/Keychains"
  std::filesystem::path keychainsDir() const;

  // The settings file in preferencesDir().
  std::filesystem::path settingsFile() const;
  // The secure-store file in keychainsDir().
  std::filesystem::path secureStoreFile() const;
};

}  // namespace qor::platform
