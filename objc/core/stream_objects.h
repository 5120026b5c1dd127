#pragma once

// Streams crossing the boundary, both ways. Internal.
//
// The SDK's streams travel as object-form streams (objc/core/object_flow.h): for the host they
// are wrapped in a Qor_sdkHvFlow (what interactors hand out) or a plain stream object (what the
// SDK's own API objects answer to subscribeUser and subscribeSubsidiaries); a stream object of
// the SDK handed back gives its own stream again. A host's stream object is collected through
// its protocol: each collection sends it collectCollector:completionHandler: with a collector
// of the SDK, whose values are checked (a value of another class ends the stream with a
// failure) before they are handed on.
//
// For Objective-C++ files; main thread.

#import <Foundation/Foundation.h>

#include <memory>
#include <utility>
#import "base/qor_sdk_base.h"
#import "core/calls.h"
#import "core/qor_sdk_flow.h"
#import "core/qor_sdk_hv_flow.h"

#include "objc/core/object_flow.h"
#include "objc/core/task_scope.h"

NS_ASSUME_NONNULL_BEGIN

// The stream object the SDK's API objects hand out.
@interface Qor_sdkFlowWrapper : Qor_sdkBase <Qor_sdkFlow> {
 @private
  void* _qorCore;
}
QOR_SDK_FACTORY_ONLY
@end

// The collector the SDK hands a host's stream.
@interface Qor_sdkFeedCollector : Qor_sdkBase <Qor_sdkFlowCollector> {
 @private
  void* _qorFeed;
}
QOR_SDK_FACTORY_ONLY
@end

namespace qor::objc {

// What a stream object of the SDK holds: its stream, and the scope of the collections that
// collectCollector:completionHandler: starts (made on first use).
struct StreamCore {
  explicit StreamCore(ObjectFlow flow) : origin(std::move(flow)) {}
  TaskScope& collections() {
    if (!scope) scope = std::make_unique<TaskScope>();
    return *scope;
  }

  ObjectFlow origin;
  std::unique_ptr<TaskScope> scope;
};

}  // namespace qor::objc

@interface Qor_sdkHvFlow (QorPrivate)
- (qor::objc::StreamCore*)qor_stream;
@end

@interface Qor_sdkFlowWrapper (QorPrivate)
- (qor::objc::StreamCore*)qor_stream;
@end

namespace qor::objc {

// What a host's stream must emit: the class named in the failure, and the value to hand on (a
// copy of an array) or nil when the value is refused.
struct ValueCheck {
  NSString* expected;
  id _Nullable (*_Nonnull accept)(id _Nullable value);
};

// Qor_sdkUser values; arrays of Qor_sdkSubscriber (copied).
const ValueCheck& userValues();
const ValueCheck& subscriberListValues();

ObjectFlow objectFlowOf(runtime::Flow<User> flow);
ObjectFlow objectFlowOf(runtime::Flow<std::vector<Subscriber>> flow);

// The stream behind a stream object `source` answered: the SDK's own stream for one of its
// stream objects; for a host's, a stream collecting it checked by `check`; for nil or an object
// that is no stream, a stream that fails at once (the failure names `source`).
ObjectFlow objectFlowOf(id _Nullable stream, const ValueCheck& check, SEL source);

// New wrappers (autoreleased).
Qor_sdkHvFlow* makeHvFlow(ObjectFlow origin);
Qor_sdkFlowWrapper* makeStreamObject(ObjectFlow origin);

// collectCollector:completionHandler: of the SDK's stream objects: one collection of `origin`
// into `collector`, answered through `completion` (unit, or the failure as an NSError), as a
// task of `scope`. A nil collector fails the collection.
void collectInto(TaskScope& scope, ObjcRef keep, const ObjectFlow& origin, id _Nullable collector,
                 CompletionBlock _Nullable completion);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
