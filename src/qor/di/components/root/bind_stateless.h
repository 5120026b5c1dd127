#pragma once

#include <memory>

#include "qor/di/container/container.h"

namespace qor::di {

// Binds T, untagged, to a singleton made without arguments: the stateless mappers.
template <class T>
void bindStateless(Container& module) {
  module.singleton<T>([](Container&) { return std::make_shared<T>(); });
}

}  // namespace qor::di
