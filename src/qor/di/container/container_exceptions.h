#pragma once

#include <string>

#include "qor/di/container/key.h"
#include "qor/tools/failure.h"

namespace qor::di {

// Failures of the container. Each is a fault in how the object graph is put together, raised
// while a container is built (override, module imported twice) or at a lookup (not found,
// dependency cycle); the message names the key or the module.
class ContainerException : public Failure {
 protected:
  explicit ContainerException(std::string message) : Failure(std::move(message)) {}
};

// A lookup of a key that the container does not bind.
class NotFoundException final : public ContainerException {
 public:
  // `neededBy` describes the binding whose creator made the lookup; empty for a direct lookup.
  NotFoundException(const Key& key, const std::string& neededBy);
  std::string qualifiedName() const override;
};

// A key bound twice in one container, by a binding, an import or an extension.
class OverrideException final : public ContainerException {
 public:
  explicit OverrideException(const Key& key);
  std::string qualifiedName() const override;
};

// A second import of a module (by name) into one container.
class ModuleImportedTwiceException final : public ContainerException {
 public:
  explicit ModuleImportedTwiceException(const std::string& moduleName);
  std::string qualifiedName() const override;
};

// A creator that needs, directly or through others, the object it is creating.
class DependencyCycleException final : public ContainerException {
 public:
  // `path` lists the keys from the first one of the cycle back to it: "A -> B -> A".
  explicit DependencyCycleException(const std::string& path);
  std::string qualifiedName() const override;
};

}  // namespace qor::di
