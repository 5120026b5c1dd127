/*
 * Builds each container failure's message from described keys, a module name or a cycle path, and
 * gives each class a qualified name spelled out as text, so renaming a class does not change what
 * it reports.
 */
#include "qor/di/container/container_exceptions.h"

namespace qor::di {
namespace {

std::string qualified(const char* name) { return std::string("com.halvane.qorsdk.di.") + name; }

}  // namespace

// For a key described as "A" and a `neededBy` of "B" the message is "No binding for A, needed by
// B"; an empty `neededBy` leaves out everything from the comma on.
NotFoundException::NotFoundException(const Key& key, const std::string& neededBy)
    : ContainerException("No binding for " + describe(key) +
                         (neededBy.empty() ? "" : ", needed by " + neededBy)) {}
std::string NotFoundException::qualifiedName() const { return qualified("NotFoundException"); }

OverrideException::OverrideException(const Key& key)
    : ContainerException(describe(key) + " is already bound; overrides are refused") {}
std::string OverrideException::qualifiedName() const { return qualified("OverrideException"); }

ModuleImportedTwiceException::ModuleImportedTwiceException(const std::string& moduleName)
    : ContainerException("Module \"" + moduleName + "\" is already imported") {}
std::string ModuleImportedTwiceException::qualifiedName() const {
  return qualified("ModuleImportedTwiceException");
}

DependencyCycleException::DependencyCycleException(const std::string& path)
    : ContainerException("Dependency cycle: " + path) {}
std::string DependencyCycleException::qualifiedName() const {
  return qualified("DependencyCycleException");
}

}  // namespace qor::di
