#pragma once

#include <filesystem>
#include <memory>

#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"

namespace qor::di {

// The two platform stores of the root, over the files of the app container at $HOME (read when
// called): the key-value settings store and the secure store. Each is the one store object of
// its file in the process (shared with every other SDK object while held) and touches no file
// when made; the root common module calls each once, at the first lookup of its binding. Throws
// std::runtime_error when no home folder is known.
std::shared_ptr<platform::SettingsStore> openSettingsStore();
std::shared_ptr<platform::SecureStore> openSecureStore();
// The lock file `name` in the secure store's folder at $HOME (read when called), for the locks
// the SDK holds across processes. Throws like the stores.
std::filesystem::path lockFileBesideSecureStore(const char* name);

}  // namespace qor::di
