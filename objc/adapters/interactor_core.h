#pragma once

// What every callback interactor holds and how it runs a call. Internal; for the interactors'
// Objective-C++ files.
//
// An interactor holds its API object and its task context (core/task_context_private.h): the
// API object is either the SDK's own C++ object (given by the start-up object, or unwrapped from
// an SDK object answering the protocol) or a host's object conforming to the protocol. Each call
// starts one task of the interactor's scope; the task keeps the interactor, the callback and
// the arguments alive until it has answered (core/calls.h):
//  - the SDK's object: the C++ operation runs, its value or failure is converted;
//  - a host's object: the protocol selector is sent in that task with a completion handler of
//    the SDK (core/host_replies.h), its answer checked against the declared type;
//  - a nil argument where an object is required answers with a failure, without calling the API
//    object; strings are passed as they are (nil as the empty string).
//
// Main thread.

#import <Foundation/Foundation.h>

#include <memory>
#include <utility>

#import "bridge/base_private.h"
#import "bridge/objc_ref.h"
#import "core/calls.h"
#import "core/host_replies.h"
#import "core/task_context_private.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkBase (QorInteractor)
// Every interactor's own initializer: from its core (an InteractorCore<Api>*, which it owns).
- (instancetype)qor_initWithCore:(void*)core;
@end

namespace qor::objc {

template <class Api>
class InteractorCore {
 public:
  using SdkApiOf = std::shared_ptr<Api> (*_Nonnull)(id _Nullable object);

  // For an object the host gave an initializer: the SDK's C++ object behind one of its own
  // wrappers (found by `sdkApiOf`), else a host object conforming to the protocol named
  // `protocol`; null for nil or any other object.
  static InteractorCore* _Nullable forObject(id _Nullable object, const char* protocol,
                                             SdkApiOf sdkApiOf) {
    if (auto api = sdkApiOf(object)) return new InteractorCore(std::move(api), ObjcRef());
    if (!conformsTo(object, protocol)) return nullptr;
    return new InteractorCore(nullptr, ObjcRef(object));
  }

  explicit InteractorCore(std::shared_ptr<Api> api) : InteractorCore(std::move(api), ObjcRef()) {}

  // Null for a host's object.
  const std::shared_ptr<Api>& api() const { return api_; }
  id _Nullable host() const { return host_.get(); }
  Qor_sdkTaskContext* context() const { return context_.get(); }

  // Starts a call of `interactor` answering `callback`.
  template <class T>
  void call(id interactor, ResultBlock _Nullable callback, DeferredOperation<T> operation) const {
    // Before the task scope, which belongs to the main thread, is touched.
    requireMainThreadOf(interactor);
    startCall(scopeOf(context()), ObjcRef(interactor), callback, std::move(operation));
  }

  // Starts a call of `interactor` sending `selector` to the host's object through `send`.
  void callHost(id interactor, ResultBlock _Nullable callback, SEL selector, ReplyKind kind,
                HostSend send) const {
    call(interactor, callback, hostOperation(selector, kind, send));
  }

  // Answers `callback` with a failure, and says YES, when `value` is not a `cls` (nil included).
  BOOL refused(id interactor, ResultBlock _Nullable callback, id _Nullable value, Class cls,
               SEL selector, const char* name) const {
    return refused(interactor, callback, refusedArgument(value, cls, selector, name));
  }

  // Answers `callback` with `failure`, and says YES, unless it is nil.
  BOOL refused(id interactor, ResultBlock _Nullable callback,
               Qor_sdkThrowable* _Nullable failure) const {
    if (failure == nil) return NO;
    call(interactor, callback, failingOperation(failure));
    return YES;
  }

 private:
  InteractorCore(std::shared_ptr<Api> api, ObjcRef host)
      : api_(std::move(api)), host_(std::move(host)), context_(makeTaskContext()) {}

  std::shared_ptr<Api> api_;
  ObjcRef host_;
  ObjcRef context_;
};

// A string argument for a host's API object: a copy (nil as the empty string), so that a mutable
// string changed after the call changes nothing.
inline ObjcRef copiedText(NSString* _Nullable text) {
  NSString* copy = text != nil ? [text copy] : [@"" retain];
  ObjcRef held(copy);
  [copy release];
  return held;
}

// What an initializer does with an object that is neither the SDK's nor conforms to the
// protocol named `protocol`: releases `interactor` (the receiver of the failed initializer) and
// raises NSInvalidArgumentException naming `selector`.
[[noreturn]] void refuseApiObject(id interactor, id _Nullable object, const char* protocol,
                                  SEL selector);

// A new interactor of class `cls` (autoreleased) running the SDK's `api`.
template <class Api>
id newInteractor(Class cls, std::shared_ptr<Api> api) {
  return [[[cls alloc] qor_initWithCore:new InteractorCore<Api>(std::move(api))] autorelease];
}

// The core of an interactor initialized with `object`; for a refused object, releases
// `interactor` and raises (refuseApiObject).
template <class Api>
InteractorCore<Api>* _Nonnull coreForObject(id interactor, id _Nullable object,
                                            const char* protocol,
                                            typename InteractorCore<Api>::SdkApiOf sdkApiOf,
                                            SEL selector) {
  InteractorCore<Api>* core = InteractorCore<Api>::forObject(object, protocol, sdkApiOf);
  if (core == nullptr) refuseApiObject(interactor, object, protocol, selector);
  return core;
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END

// In the @implementation of an interactor whose core is InteractorCore<Api> (the C++ API type)
// and whose own initializer is `initializer`: its qualified name, the initializer from its core,
// -init refused, dealloc and the task-scope property.
#define QOR_INTERACTOR(Api, simpleName, initializer)                            \
  +(NSString*)qor_qualifiedName {                                               \
    return @"com.halvane.qorsdk.adapters." simpleName;                          \
  }                                                                             \
  -(instancetype)init {                                                         \
    ::qor::objc::refusePlainInit(self, initializer);                            \
  }                                                                             \
  -(instancetype)qor_initWithCore : (void*)core {                               \
    self = [super init];                                                        \
    if (self) _qorCore = core;                                                  \
    return self;                                                                \
  }                                                                             \
  -(void)dealloc {                                                              \
    delete static_cast<::qor::objc::InteractorCore<Api>*>(_qorCore);            \
    [super dealloc];                                                            \
  }                                                                             \
  -(Qor_sdkTaskContext*)taskContext {                                           \
    return static_cast<::qor::objc::InteractorCore<Api>*>(_qorCore)->context(); \
  }
