#import "di/container_private.h"

#import "bridge/base_private.h"

namespace {
using Held = std::shared_ptr<const qor::di::Container>;
}  // namespace

@implementation Qor_sdkContainer

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.di.container.Container";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkContainer *)qor_containerWith:(std::shared_ptr<const qor::di::Container>)container {
  Qor_sdkContainer *object = qor::objc::createInstance([Qor_sdkContainer class]);
  object->_qorCore = new Held(std::move(container));
  return [object autorelease];
}

- (const std::shared_ptr<const qor::di::Container> &)qor_container {
  return *static_cast<Held *>(_qorCore);
}

- (void)dealloc {
  delete static_cast<Held *>(_qorCore);
  [super dealloc];
}

@end
