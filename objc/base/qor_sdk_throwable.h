#pragma once

// The base of every failure object the SDK hands to the host (Qor_sdkSdkException and its
// subclasses) and of failures without an exported class of their own. Failures travel as values
// (the failure side of a result, the user info of an NSError); this is not an NSException and is
// never raised.
//
// description: the qualified type name, then ": " and the message when there is one; failure
// records print their fields instead. The call stack is taken when the object is made.
// Equality and hash: identity, unless a subclass says otherwise.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkArray<T>;

@interface Qor_sdkThrowable : Qor_sdkBase {
 @private
  NSString *_qorMessage;
  Qor_sdkThrowable *_qorCause;
  void *_qorTrace;
  void *_qorCore;
}
- (instancetype)init;
- (instancetype)initWithMessage:(NSString *_Nullable)message;
- (instancetype)initWithCause:(Qor_sdkThrowable *_Nullable)cause;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                          cause:(Qor_sdkThrowable *_Nullable)cause;

@property(readonly, nullable) NSString *message;
@property(readonly, nullable) Qor_sdkThrowable *cause;

// One text per frame of the call stack where the object was made, innermost first.
- (Qor_sdkArray<NSString *> *)getStackTrace;
// Writes the description and the stack to the standard error stream.
- (void)printStackTrace;
@end

NS_ASSUME_NONNULL_END
