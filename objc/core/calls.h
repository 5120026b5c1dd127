#pragma once

// How the surface runs one call of the host on a task scope and answers it later: as an
// HvResult handed to a callback block (the interactors), or as (result, error) handed to a
// completion handler (SDK objects answering the API protocols, a stream's collect). Built on
// wrapResult (objc/core/wrap_result.h): the operation starts in a later turn of the main queue,
// and the answer comes exactly once, in a later turn, with the value in object form (a box for
// numbers and Booleans, the unit instance for an operation without a value) or the very failure
// object raised; a cancelled scope answers with the cancellation. Whatever the block raises
// stays in the engine. A nil block is allowed: the operation still runs.
//
// Each start keeps `keep` (the object the call was made on) alive until it has answered.
// For Objective-C++ files; main thread only.

#import <Foundation/Foundation.h>

#include <any>
#include <cstdint>

#import "base/qor_sdk_throwable.h"
#import "bridge/objc_ref.h"
#import "bridge/strings.h"
#import "core/qor_sdk_hv_result.h"
#include "objc/core/task_scope.h"
#include "objc/core/wrap_result.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

typedef void (^ResultBlock)(Qor_sdkHvResult* result);
typedef void (^CompletionBlock)(id _Nullable result, NSError* _Nullable error);

// An operation whose value is already in object form: an ObjcRef in the std::any.
using ObjectOperation = DeferredOperation<std::any>;

// Instantiated for void, bool, int32_t, SsoAuthState, QorSdkToken and std::any (a value already
// in object form).
template <class T>
void startCall(TaskScope& scope, ObjcRef keep, ResultBlock _Nullable callback,
               DeferredOperation<T> operation);
template <class T>
void startCompletion(TaskScope& scope, ObjcRef keep, CompletionBlock _Nullable completion,
                     DeferredOperation<T> operation);

#define QOR_CALLS_FOR(T)                                                                  \
  extern template void startCall<T>(TaskScope&, ObjcRef, ResultBlock _Nullable,           \
                                    DeferredOperation<T>);                                \
  extern template void startCompletion<T>(TaskScope&, ObjcRef, CompletionBlock _Nullable, \
                                          DeferredOperation<T>);
QOR_CALLS_FOR(void)
QOR_CALLS_FOR(bool)
QOR_CALLS_FOR(int32_t)
QOR_CALLS_FOR(SsoAuthState)
QOR_CALLS_FOR(QorSdkToken)
QOR_CALLS_FOR(std::any)
#undef QOR_CALLS_FOR

// An operation that fails with `failure` when it runs.
ObjectOperation failingOperation(Qor_sdkThrowable* failure);

// A failure of ours for a misuse (a Qor_sdkMisuseFailure, autoreleased).
Qor_sdkThrowable* misuse(NSString* message);

// nil when `value` is a `cls`; else the failure of a call of `selector` that got it for its
// argument `name`.
Qor_sdkThrowable* _Nullable refusedArgument(id _Nullable value, Class cls, SEL selector,
                                            const char* name);

// refusedArgument for the `params` of a migration call, also refusing a record without a token
// type entry (its initializer takes nil): nothing could carry it to the core.
Qor_sdkThrowable* _Nullable refusedMigrationParams(id _Nullable params, SEL selector);

// `failure` as the answer of a PendingReply.
Outcome<std::any> failed(Qor_sdkThrowable* failure);

// A std::any holding `object` in object form, and the object a std::any holds (nil for none).
std::any objectValue(id _Nullable object);
id _Nullable objectIn(const std::any& value);

// Whether `object`'s class (or a superclass) adopts the protocol named `protocol`, or a protocol
// adopting it. By name: under this runtime @protocol(P) written in one file is not the protocol
// object a class of another file adopts (and has no name the runtime will read), so
// conformsToProtocol: can answer NO for an object that conforms.
BOOL conformsTo(id _Nullable object, const char* protocol);

// The main-thread rule of completion-handler operations: raises NSGenericException, naming
// `selector`, on any other thread.
void requireMainThread(SEL selector);
// The same rule for the calls of an interactor: the exception names `object`'s class.
void requireMainThreadOf(id object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
