#import "core/calls.h"

#include <objc/runtime.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#import "api/qor_sdk_configuration_migration_params.h"
#import "api/qor_sdk_migration_token_type_params.h"
#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "bridge/values.h"
#import "core/hv_result_private.h"
#include "objc/core/pending_reply.h"

namespace qor::objc {
namespace {

id objectForm(bool value) { return box(value); }
id objectForm(int32_t value) { return box(value); }
id objectForm(const SsoAuthState& state) { return toObjc(state); }
id objectForm(const QorSdkToken& token) { return toObjc(token); }
id objectForm(const std::any& value) { return objectIn(value); }

// The answer's value in object form, or nil with the failure object set.
template <class T>
id answerOf(const Outcome<T>& outcome, Qor_sdkThrowable** failure) {
  if (!outcome.isSuccess()) {
    *failure = toObjcFailure(outcome.failure());
    return nil;
  }
  if constexpr (std::is_void_v<T>) {
    return unit();
  } else {
    return objectForm(outcome.value());
  }
}

}  // namespace

template <class T>
void startCall(TaskScope& scope, ObjcRef keep, ResultBlock _Nullable callback,
               DeferredOperation<T> operation) {
  wrapResult<T>(
      scope,
      [callback = HeldBlock<ResultBlock>(callback), keep = std::move(keep)](Outcome<T> outcome) {
        if (callback.get() == nullptr) return;
        // Named once: each class named in code is a lookup by name under this runtime.
        static Class const results = [Qor_sdkHvResult class];
        Qor_sdkThrowable* failure = nil;
        id value = answerOf(outcome, &failure);
        callback.get()(failure != nil ? [results qor_failureWithException:failure]
                                      : [results qor_successWithValue:value]);
      },
      std::move(operation));
}

template <class T>
void startCompletion(TaskScope& scope, ObjcRef keep, CompletionBlock _Nullable completion,
                     DeferredOperation<T> operation) {
  wrapResult<T>(
      scope,
      [completion = HeldBlock<CompletionBlock>(completion),
       keep = std::move(keep)](Outcome<T> outcome) {
        if (completion.get() == nullptr) return;
        Qor_sdkThrowable* failure = nil;
        id value = answerOf(outcome, &failure);
        completion.get()(value, failure != nil ? toNSError(failure) : nil);
      },
      std::move(operation));
}

#define QOR_CALLS_FOR(T)                                                                        \
  template void startCall<T>(TaskScope&, ObjcRef, ResultBlock _Nullable, DeferredOperation<T>); \
  template void startCompletion<T>(TaskScope&, ObjcRef, CompletionBlock _Nullable,              \
                                   DeferredOperation<T>);
QOR_CALLS_FOR(void)
QOR_CALLS_FOR(bool)
QOR_CALLS_FOR(int32_t)
QOR_CALLS_FOR(SsoAuthState)
QOR_CALLS_FOR(QorSdkToken)
QOR_CALLS_FOR(std::any)
#undef QOR_CALLS_FOR

ObjectOperation failingOperation(Qor_sdkThrowable* failure) {
  return [failure = toCppFailure(failure)] {
    // Answered as soon as it is asked: the failure reaches the caller like any operation's.
    return awaitReply([failure](const std::shared_ptr<PendingReply>& reply) {
      reply->complete(Outcome<std::any>::failure(failure));
    });
  };
}

Qor_sdkThrowable* misuse(NSString* message) {
  return [Qor_sdkMisuseFailure failureWithMessage:message];
}

Qor_sdkThrowable* _Nullable refusedArgument(id _Nullable value, Class cls, SEL selector,
                                            const char* name) {
  if ([value isKindOfClass:cls]) return nil;
  return misuse([NSString stringWithFormat:@"%s needs a %@ for %s, got %@", sel_getName(selector),
                                           NSStringFromClass(cls), name, classNameOf(value)]);
}

Qor_sdkThrowable* _Nullable refusedMigrationParams(id _Nullable params, SEL selector) {
  if (Qor_sdkThrowable* refused = refusedArgument(
          params, [Qor_sdkConfigurationMigrationParams class], selector, "params")) {
    return refused;
  }
  return refusedArgument([params migrationType], [Qor_sdkMigrationTokenTypeParams class], selector,
                         "params.migrationType");
}

Outcome<std::any> failed(Qor_sdkThrowable* failure) {
  return Outcome<std::any>::failure(toCppFailure(failure));
}

std::any objectValue(id _Nullable object) { return std::any(ObjcRef(object)); }

id _Nullable objectIn(const std::any& value) {
  const auto* held = std::any_cast<ObjcRef>(&value);
  return held != nullptr ? held->get() : nil;
}

namespace {

BOOL listNames(Protocol* __unsafe_unretained* list, unsigned count, const char* name);

BOOL adopts(Protocol* candidate, const char* name) {
  const char* candidateName = protocol_getName(candidate);
  if (candidateName != nullptr && std::strcmp(candidateName, name) == 0) return YES;
  unsigned count = 0;
  Protocol* __unsafe_unretained* adopted = protocol_copyProtocolList(candidate, &count);
  const BOOL found = listNames(adopted, count, name);
  std::free(adopted);
  return found;
}

BOOL listNames(Protocol* __unsafe_unretained* list, unsigned count, const char* name) {
  for (unsigned i = 0; i < count; ++i) {
    if (adopts(list[i], name)) return YES;
  }
  return NO;
}

}  // namespace

BOOL conformsTo(id _Nullable object, const char* name) {
  for (Class cls = object_getClass(object); cls != Nil; cls = class_getSuperclass(cls)) {
    unsigned count = 0;
    Protocol* __unsafe_unretained* adopted = class_copyProtocolList(cls, &count);
    const BOOL found = listNames(adopted, count, name);
    std::free(adopted);
    if (found) return YES;
  }
  return NO;
}

void requireMainThread(SEL selector) {
  if (![NSThread isMainThread]) {
    [NSException raise:NSGenericException
                format:@"%s is supported only on the main thread", sel_getName(selector)];
  }
}

void requireMainThreadOf(id object) {
  if (![NSThread isMainThread]) {
    [NSException raise:NSGenericException
                format:@"%@ is supported only on the main thread", classNameOf(object)];
  }
}

}  // namespace qor::objc
