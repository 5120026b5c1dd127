#include "qor/di/container/binding.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "qor/di/container/container_exceptions.h"

namespace qor::di {
namespace {

// The bindings whose creators run on this thread, outermost first.
thread_local std::vector<const Binding*> tCreating;

// Marks a binding as being created on this thread for the guard's lifetime; refuses to enter
// one that is already being created, which can only be a cycle.
class CreatingGuard {
 public:
  explicit CreatingGuard(const Binding& binding) {
    auto first = std::find(tCreating.begin(), tCreating.end(), &binding);
    if (first != tCreating.end()) {
      std::string path;
      for (auto it = first; it != tCreating.end(); ++it) path += describe((*it)->key()) + " -> ";
      throw DependencyCycleException(path + describe(binding.key()));
    }
    tCreating.push_back(&binding);
  }
  ~CreatingGuard() { tCreating.pop_back(); }
  CreatingGuard(const CreatingGuard&) = delete;
  CreatingGuard& operator=(const CreatingGuard&) = delete;
};

// One lock for every singleton creation in the process: a creation nests the creations of its
// dependencies, and with one recursive lock no two threads can wait on each other.
std::recursive_mutex& creationLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace

Binding::Binding(Key key, Kind kind, Creator create)
    : key_(std::move(key)), kind_(kind), create_(std::move(create)) {}

std::shared_ptr<void> Binding::resolve(Container& resolving) {
  if (kind_ == Kind::Provider) return create(resolving);
  if (made_.load(std::memory_order_acquire)) return object_;
  std::lock_guard lock(creationLock());
  if (!made_.load(std::memory_order_relaxed)) {
    object_ = create(resolving);
    made_.store(true, std::memory_order_release);
  }
  return object_;
}

std::shared_ptr<void> Binding::create(Container& resolving) {
  CreatingGuard guard(*this);
  return create_(resolving);
}

std::string Binding::creating() {
  return tCreating.empty() ? std::string() : describe(tCreating.back()->key());
}

}  // namespace qor::di
