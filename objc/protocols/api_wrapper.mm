#import "protocols/api_wrapper.h"

#import "bridge/base_private.h"
#import "bridge/wrapper_registry.h"

@interface Qor_sdkApiWrapper (QorMaking)
- (void)qor_setCore:(qor::objc::ApiWrapperCore *)core;
@end

@implementation Qor_sdkApiWrapper

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (void)dealloc {
  auto *core = static_cast<qor::objc::ApiWrapperCore *>(_qorCore);
  if (core != nullptr) qor::objc::forgetWrapper(core->api.get(), self);
  delete core;
  [super dealloc];
}

- (void)qor_setCore:(qor::objc::ApiWrapperCore *)core {
  _qorCore = core;
}

- (qor::objc::ApiWrapperCore *)qor_core {
  return static_cast<qor::objc::ApiWrapperCore *>(_qorCore);
}

@end

namespace qor::objc {

id wrapApi(Class cls, std::shared_ptr<void> api) {
  id known = findWrapper(api.get());
  if ([known isKindOfClass:cls]) return known;
  Qor_sdkApiWrapper *wrapper = createInstance(cls);
  // Another wrapper may hold the address (one object answering two protocols): it keeps it.
  if (known == nil) rememberWrapper(api.get(), wrapper);
  [wrapper qor_setCore:new ApiWrapperCore{std::move(api), {}}];
  return [wrapper autorelease];
}

}  // namespace qor::objc
