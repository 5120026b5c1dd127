#import "core/qor_sdk_hv_flow.h"

#include <optional>
#include <utility>

#import "bridge/base_private.h"
#import "core/stream_objects.h"
#include "objc/core/flow_watch.h"

// The closeable of one watch.
@interface Qor_sdkHvFlowWatch : Qor_sdkBase <Qor_sdkCloseable> {
 @private
  void *_qorCloseable;
}
QOR_SDK_FACTORY_ONLY
@end

@interface Qor_sdkHvFlowWatch (QorPrivate)
// Takes ownership of a qor::objc::Closeable, or none for a watch that never started.
- (void)qor_setCloseable:(void *)closeable;
@end

@implementation Qor_sdkHvFlowWatch

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.core.Closeable";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (void)dealloc {
  delete static_cast<qor::objc::Closeable *>(_qorCloseable);
  [super dealloc];
}

- (void)qor_setCloseable:(void *)closeable {
  _qorCloseable = closeable;
}

- (void)close {
  qor::objc::requireMainThread(_cmd);
  if (_qorCloseable != nullptr) static_cast<qor::objc::Closeable *>(_qorCloseable)->close();
}

@end

@interface Qor_sdkHvFlow (QorMaking)
// Takes ownership of a StreamCore.
- (void)qor_setCore:(void *)core;
@end

@implementation Qor_sdkHvFlow

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.core.HvFlow";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (void)dealloc {
  delete static_cast<qor::objc::StreamCore *>(_qorCore);
  [super dealloc];
}

- (void)qor_setCore:(void *)core {
  _qorCore = core;
}

- (qor::objc::StreamCore *)qor_stream {
  return static_cast<qor::objc::StreamCore *>(_qorCore);
}

- (id<Qor_sdkCloseable>)watchBlock:(void (^)(id))block {
  qor::objc::requireMainThread(_cmd);
  Qor_sdkHvFlowWatch *watch = qor::objc::createInstance([Qor_sdkHvFlowWatch class]);
  if (block != nullptr) {
    qor::objc::HeldBlock<void (^)(id)> held(block);
    [watch qor_setCloseable:new qor::objc::Closeable(qor::objc::watch<std::any>(
                                [self qor_stream]->origin, [held](const std::any &value) {
                                  held.get()(qor::objc::objectIn(value));
                                }))];
  }
  return [watch autorelease];
}

- (void)collectCollector:(id<Qor_sdkFlowCollector>)collector
       completionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::StreamCore *core = [self qor_stream];
  qor::objc::collectInto(core->collections(), qor::objc::ObjcRef(self), core->origin, collector,
                         completionHandler);
}

@end

namespace qor::objc {

Qor_sdkHvFlow *makeHvFlow(ObjectFlow origin) {
  Qor_sdkHvFlow *flow = createInstance([Qor_sdkHvFlow class]);
  [flow qor_setCore:new StreamCore(std::move(origin))];
  return [flow autorelease];
}

}  // namespace qor::objc
