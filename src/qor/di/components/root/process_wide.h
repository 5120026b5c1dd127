#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace qor::di {

// The one T of `owner` in the process while anyone holds it: every caller gets the same object
// until all have let go of it; the next caller then gets a new one. The process keeps only weak
// references, so an object lives exactly as long as the composition roots that hold it. The
// caller keeps `owner` (the shared database of one file, say) alive while it holds the T, so a
// later object at the same address never finds it. T must be default-constructible.
// Thread-safe.
template <class T>
std::shared_ptr<T> perOwner(const void* owner) {
  static std::mutex mutex;
  static std::map<const void*, std::weak_ptr<T>> instances;
  std::lock_guard lock(mutex);
  std::erase_if(instances, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<T> held = instances[owner].lock();
  if (!held) {
    held = std::make_shared<T>();
    instances[owner] = held;
  }
  return held;
}

// The one T of the process while anyone holds it, as perOwner() with no owner.
template <class T>
std::shared_ptr<T> processWide() {
  return perOwner<T>(nullptr);
}

}  // namespace qor::di
