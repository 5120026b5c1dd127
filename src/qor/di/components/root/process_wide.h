#pragma once

#include <memory>
#include <mutex>

namespace qor::di {

// The one T of the process while anyone holds it: every caller gets the same object until all
// have let go of it; the next caller then gets a new one. The process keeps only a weak
// reference, so an object lives exactly as long as the composition roots that hold it.
// T must be default-constructible. Thread-safe.
template <class T>
std::shared_ptr<T> processWide() {
  static std::mutex mutex;
  static std::weak_ptr<T> instance;
  std::lock_guard lock(mutex);
  std::shared_ptr<T> held = instance.lock();
  if (!held) {
    held = std::make_shared<T>();
    instance = held;
  }
  return held;
}

}  // namespace qor::di
