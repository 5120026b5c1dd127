/*
 * Keeps one map from key to shared binding: adding, importing and extending fill it and refuse a
 * key already there, while lookups only read it.
 */
#include "qor/di/container/container.h"

#include "qor/di/container/container_exceptions.h"

namespace qor::di {

void Container::import(const Module& module) {
  // The name is recorded before the definitions run, so a module that imports itself is refused
  // instead of recursing forever.
  if (!modules_.insert(module.name()).second) throw ModuleImportedTwiceException(module.name());
  module.defineIn(*this);
}

void Container::extend(const Container& parent) {
  // Checked first, so a refused extension adds nothing.
  for (const auto& [key, binding] : parent.bindings_) {
    if (bindings_.contains(key)) throw OverrideException(key);
  }
  bindings_.insert(parent.bindings_.begin(), parent.bindings_.end());
}

void Container::add(std::shared_ptr<Binding> binding) {
  // Copied out first, because `binding` is moved from on the next line and the exception still
  // needs the key.
  const Key key = binding->key();
  if (!bindings_.emplace(key, std::move(binding)).second) throw OverrideException(key);
}

std::size_t Container::createdSingletons() const {
  std::size_t created = 0;
  for (const auto& entry : bindings_) created += entry.second->isCreated() ? 1 : 0;
  return created;
}

Binding& Container::find(const Key& key) const {
  auto found = bindings_.find(key);
  if (found == bindings_.end()) throw NotFoundException(key, Binding::creating());
  return *found->second;
}

}  // namespace qor::di
