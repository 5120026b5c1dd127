#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "qor/di/container/key.h"

namespace qor::di {

class Container;

// One binding of a key: its creator and, for a singleton, the object the creator made. A root
// container and every child that extends it hold the same Binding objects, so they share the
// singleton by identity.
//
// Thread-safe. Singletons are created under one process-wide lock, so concurrent first lookups
// yield one object and a dependency cycle entered from two threads is reported, never a
// deadlock. Creators only gather and store their arguments; one must never wait for a lookup
// made on another thread.
class Binding {
 public:
  enum class Kind { Singleton, Provider };
  // Builds the object, making its own lookups in the container it is given. The pointer it
  // returns already points at the bound type (see Container::singleton).
  using Creator = std::function<std::shared_ptr<void>(Container&)>;

  Binding(Key key, Kind kind, Creator create);
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  const Key& key() const { return key_; }
  // Whether this is a singleton whose object exists.
  bool isCreated() const { return made_.load(std::memory_order_acquire); }

  // A singleton's object, created by the first call, or a provider's new object. The creator's
  // lookups go to `resolving`. A creator that throws leaves nothing stored: the failure
  // propagates unchanged and the next call tries again. Throws DependencyCycleException when
  // the calling thread is already creating this binding.
  std::shared_ptr<void> resolve(Container& resolving);

  // The key whose creator runs on the calling thread, innermost, or "" outside any creator.
  static std::string creating();

 private:
  std::shared_ptr<void> create(Container& resolving);

  const Key key_;
  const Kind kind_;
  const Creator create_;
  std::atomic<bool> made_{false};
  std::shared_ptr<void> object_;  // written once, before made_ is set
};

}  // namespace qor::di
