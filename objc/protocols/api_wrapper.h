#pragma once

// The SDK's own objects answering the API protocols: each wraps one C++ object (an API object of
// qor/api, or the URL provider) and forwards every selector to the operation of the same name,
// converting arguments and results by the export rules. Internal: no exported member hands one
// to the host; they exist so that the SDK's objects can be given wherever a protocol is
// expected (an interactor built with one runs the C++ object directly).
//
// One wrapper per C++ object while the wrapper lives: wrapping the same object again gives the
// same wrapper. A completion-handler selector must be sent on the main thread (elsewhere it
// raises NSGenericException); it starts the operation as a task of the wrapper and always
// answers in a later turn, exactly once: (value, nil), or (nil, an NSError) for every failure
// (core/qor_sdk_errors.h), a nil argument included. Stream selectors answer at once with a
// stream object (core/stream_objects.h).
//
// For Objective-C++ files; main thread.

#import <Foundation/Foundation.h>

#include <memory>

#import "base/qor_sdk_base.h"
#import "core/calls.h"
#include "objc/core/task_scope.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkApiWrapper : Qor_sdkBase {
 @private
  void *_qorCore;
}
QOR_SDK_FACTORY_ONLY
@end

namespace qor::objc {

struct ApiWrapperCore {
  std::shared_ptr<void> api;
  // The tasks of its completion-handler selectors.
  TaskScope calls;
};

}  // namespace qor::objc

@interface Qor_sdkApiWrapper (QorPrivate)
- (qor::objc::ApiWrapperCore *)qor_core;
@end

namespace qor::objc {

// The wrapper of class `cls` (a subclass of Qor_sdkApiWrapper) for `api` (autoreleased).
id wrapApi(Class cls, std::shared_ptr<void> api);

// The C++ object behind a wrapper of class `cls`; null for any other object.
template <class Api>
std::shared_ptr<Api> wrappedApi(Class cls, id _Nullable object) {
  if (![object isKindOfClass:cls]) return nullptr;
  return std::static_pointer_cast<Api>([static_cast<Qor_sdkApiWrapper *>(object) qor_core]->api);
}

// Answers `completion` through a task of `wrapper`, for a completion-handler selector.
template <class T>
void answerLater(Qor_sdkApiWrapper *wrapper, CompletionBlock _Nullable completion,
                 DeferredOperation<T> operation) {
  startCompletion([wrapper qor_core]->calls, ObjcRef(wrapper), completion, std::move(operation));
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
