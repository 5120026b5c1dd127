#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "qor/di/container/binding.h"
#include "qor/di/container/key.h"
#include "qor/di/container/module.h"
#include "qor/di/container/tag.h"

namespace qor::di {

// A dependency-injection container: bindings found by key (exact type and optional tag), each a
// singleton (created at its first lookup, then kept) or a provider (a new object at every
// lookup). Nothing is created while a container is built. A key is bound at most once: a second
// binding, an import or an extension that brings a bound key throws OverrideException.
//
// A child container imports its modules, extends its parent (sharing the parent's binding
// objects, so the parent's singletons are the same objects in every child), binds what it adds
// and is then looked up. Every lookup a creator makes goes to the container the lookup started
// in, so a parent's provider can depend on a key only the child binds.
//
//   Container child;
//   child.import(authCoreModule);
//   child.extend(root);
//   child.provider<QorAuth>([](Container& c) {
//     return std::make_shared<AuthInteractor>(c.get<SSORepository>(), ...,
//                                             c.get<FailureMapper>(ExceptionMapperTag::Failure));
//   });
//   std::shared_ptr<QorAuth> auth = child.get<QorAuth>();
//
// Building (binding, import, extend) happens on one thread before any lookup; lookups may then
// come from any thread. Creators must not keep the Container& they are given: a child container
// is dropped after its lookup, while the objects live on.
class Container {
 public:
  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // Binds interface I to `create`, a callable taking Container& and returning a shared_ptr to I
  // or to a class derived from it.
  template <class I, class F>
  void singleton(F create) {
    bind<I>(nullptr, Binding::Kind::Singleton, std::move(create));
  }
  template <class I, class F>
  void singleton(const Tag& tag, F create) {
    bind<I>(&tag, Binding::Kind::Singleton, std::move(create));
  }
  template <class I, class F>
  void provider(F create) {
    bind<I>(nullptr, Binding::Kind::Provider, std::move(create));
  }
  template <class I, class F>
  void provider(const Tag& tag, F create) {
    bind<I>(&tag, Binding::Kind::Provider, std::move(create));
  }

  // Runs the module's definitions here. Throws ModuleImportedTwiceException when a module of
  // that name was imported before, and OverrideException when it binds a bound key.
  void import(const Module& module);

  // Adds every binding of `parent` (the same objects, not copies). Throws OverrideException,
  // adding nothing, when this container already binds one of the parent's keys.
  void extend(const Container& parent);

  // The object bound to I (untagged, or with `tag`). Throws NotFoundException when the key has
  // no binding here, DependencyCycleException on a cycle, and whatever a creator throws.
  template <class I>
  std::shared_ptr<I> get() {
    return std::static_pointer_cast<I>(find(keyOf<I>()).resolve(*this));
  }
  template <class I>
  std::shared_ptr<I> get(const Tag& tag) {
    return std::static_pointer_cast<I>(find(keyOf<I>(&tag)).resolve(*this));
  }

  // Number of bindings.
  std::size_t size() const { return bindings_.size(); }
  // Number of singletons whose object exists, the parent's shared ones included. For tests and
  // diagnostics: the composition root creates nothing before the first request.
  std::size_t createdSingletons() const;

 private:
  template <class I, class F>
  void bind(const Tag* tag, Binding::Kind kind, F create) {
    static_assert(std::is_convertible_v<std::invoke_result_t<F&, Container&>, std::shared_ptr<I>>,
                  "a creator takes Container& and returns a shared_ptr to the bound type");
    // Converted to I first, so the erased pointer is the I* that get<I> casts back.
    add(std::make_shared<Binding>(
        keyOf<I>(tag), kind, [create = std::move(create)](Container& c) -> std::shared_ptr<void> {
          std::shared_ptr<I> object = create(c);
          return object;
        }));
  }
  void add(std::shared_ptr<Binding> binding);
  Binding& find(const Key& key) const;

  std::unordered_map<Key, std::shared_ptr<Binding>, KeyHash> bindings_;
  std::unordered_set<std::string> modules_;
};

}  // namespace qor::di
