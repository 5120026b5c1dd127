#pragma once

// Objects that run the work of their calls as tasks of their own (the callback interactors):
// each answers the context its tasks run in, the main queue and a job of its own.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

// The context of a task scope. Opaque: it offers nothing but identity; one per scope.
@interface Qor_sdkTaskContext : Qor_sdkBase {
 @private
  void *_qorScope;
}
QOR_SDK_FACTORY_ONLY
@end

@protocol Qor_sdkTaskScope
@required
@property(readonly) Qor_sdkTaskContext *taskContext;
@end

NS_ASSUME_NONNULL_END
