#pragma once

#include "qor/di/container/module.h"

namespace qor::di {

// The five modules the root container imports, in import order: common, cache, remote, data,
// logic. Each getter returns the same module object every time.
class RootModulesDelegate {
 public:
  RootModulesDelegate() = default;
  virtual ~RootModulesDelegate() = default;
  RootModulesDelegate(const RootModulesDelegate&) = delete;
  RootModulesDelegate& operator=(const RootModulesDelegate&) = delete;

  virtual const Module& commonModule() const = 0;
  virtual const Module& cacheModule() const = 0;
  virtual const Module& remoteModule() const = 0;
  virtual const Module& dataModule() const = 0;
  virtual const Module& logicModule() const = 0;
};

}  // namespace qor::di
