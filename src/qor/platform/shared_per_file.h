#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace qor::platform {

// One key per file, whatever the spelling: absolute, with "." and ".." and
// symbolic links of the existing part resolved.
inline std::filesystem::path fileKey(const std::filesystem::path& file) {
  std::error_code error;
  auto key = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
  return error ? file.lexically_normal() : key;
}

// The one T of `file` in this process: created as T(fileKey(file)) on first
// use, handed to every later caller while anyone still holds it, created anew
// once nobody does. Two store objects on one file would each keep a view and
// serialise only through the file lock; one object per file shares its view
// and its mutex. Thread-safe.
template <class T>
std::shared_ptr<T> sharedPerFile(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::weak_ptr<T>> objects;
  const std::filesystem::path key = fileKey(file);
  std::lock_guard lock(mutex);
  std::erase_if(objects, [](const auto& entry) { return entry.second.expired(); });
  if (auto existing = objects[key].lock()) return existing;
  auto created = std::make_shared<T>(key);
  objects[key] = created;
  return created;
}

}  // namespace qor::platform
