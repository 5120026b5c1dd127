#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>

#include "qor/di/container/tag.h"

namespace qor::di {

// What a binding is found by: the exact bound type (type arguments included; an interface and
// its implementation are different keys) and an optional tag, compared by address.
struct Key {
  std::type_index type;
  const Tag* tag = nullptr;

  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const noexcept {
    return key.type.hash_code() ^ (std::hash<const Tag*>{}(key.tag) << 1);
  }
};

template <class T>
Key keyOf(const Tag* tag = nullptr) {
  return Key{typeid(T), tag};
}

// The type's readable name, then the tag's: "qor::FailureMapper tagged ExceptionMapperTag.Failure".
std::string describe(const Key& key);

}  // namespace qor::di
