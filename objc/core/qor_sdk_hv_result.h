#pragma once

// The answer of every operation the host calls through an interactor: either the operation's
// value (which may be nil) or the failure that ended it. The SDK hands each one to the call's
// callback on the main thread, exactly once; hosts make their own with the companion.
//
// An immutable record over its one value: equal to another result when both are successes with
// equal values (nil equals nil) or both are failures with equal failure objects; hash is the
// value's hash (0 for nil; for a failure, the failure's); description "HvResult(value=...)",
// for a failure "HvResult(value=Failure(exception=...))". An NSArray value is copied, so a
// mutable array changed afterwards changes neither the result nor its hash.
//
// Only the SDK and the companion make results (+alloc raises). Main thread, like the values.

#import "base/qor_sdk_base.h"
#import "base/qor_sdk_throwable.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkHvResult<T> : Qor_sdkBase {
 @private
  id _qorValue;
  BOOL _qorFailed;
}
QOR_SDK_FACTORY_ONLY

@property(readonly) BOOL isSuccess;
@property(readonly) BOOL isFailure;

// nil for a failure, otherwise the value.
- (T _Nullable)getOrNull;
// The failure object for a failure, otherwise nil.
- (Qor_sdkThrowable *_Nullable)exceptionOrNull;
// The value; for a failure raises an NSException named Qor_sdkHvResultFailureException with the
// failure object in its user info (core/qor_sdk_errors.h). Test isFailure first.
- (T _Nullable)getOrThrow;
// `defaultValue` for a failure, otherwise the value, also when the value is nil.
- (T _Nullable)getOrDefaultDefaultValue:(T _Nullable)defaultValue;
// Calls `action` with the value, inside this call, when the result is a success; returns the
// receiver. A nil action is skipped.
- (Qor_sdkHvResult<T> *)onSuccessAction:(void (^)(T _Nullable value))action;
// Calls `action` with the failure object, inside this call, when the result is a failure;
// returns the receiver. A nil action is skipped.
- (Qor_sdkHvResult<T> *)onFailureAction:(void (^)(Qor_sdkThrowable *exception))action;
// A new success holding `value`.
- (Qor_sdkHvResult<T> *)doCopyValue:(T _Nullable)value;
@end

// The factories of results. One object for the whole process, usable on any thread.
@interface Qor_sdkHvResultCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkHvResultCompanion *)companion;
// A new success holding `value`.
- (Qor_sdkHvResult *)successValue:(id _Nullable)value;
// A new failure holding `exception`. Raises NSInvalidArgumentException for nil.
- (Qor_sdkHvResult *)failureException:(Qor_sdkThrowable *)exception;
@end

NS_ASSUME_NONNULL_END
