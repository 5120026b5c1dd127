#import "bridge/wrapper_registry.h"

#include <mutex>
#include <unordered_map>

namespace qor::objc {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<const void*, id> wrappers;
};

Registry& registry() {
  static Registry* const instance = new Registry();
  return *instance;
}

}  // namespace

id _Nullable findWrapper(const void* key) {
  Registry& r = registry();
  id found = nil;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.wrappers.find(key);
    if (it != r.wrappers.end()) found = [it->second retain];
  }
  return [found autorelease];
}

void rememberWrapper(const void* key, id wrapper) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.wrappers[key] = wrapper;
}

void forgetWrapper(const void* key, id wrapper) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.wrappers.find(key);
  if (it != r.wrappers.end() && it->second == wrapper) r.wrappers.erase(it);
}

}  // namespace qor::objc
