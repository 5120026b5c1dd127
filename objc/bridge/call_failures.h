#pragma once

// Failures of a call itself rather than of its operation, made on the Objective-C side, and the
// NSError form of failures (core/qor_sdk_errors.h says what the host sees). Internal: the host
// meets these classes as kinds of Qor_sdkThrowable, whose text is the class name, ": " and the
// message.
//
// Main thread, like the objects.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_throwable.h"

NS_ASSUME_NONNULL_BEGIN

// A failure a host object reported as an NSError of its own. Its message is the error's
// localizedDescription; the error is kept, so that the SDK hands it back as that same NSError.
@interface Qor_sdkHostError : Qor_sdkThrowable {
 @private
  NSError *_error;
}
- (instancetype)qor_initWithError:(NSError *)error;
@property(readonly) NSError *error;
@end

// The SDK was used outside its contract: nil for a required argument, or a host object's answer
// that breaks its protocol (a result and an error together, no result or one of another class,
// an error that is no NSError, an exception raised by its method). The message says which.
@interface Qor_sdkMisuseFailure : Qor_sdkThrowable
+ (Qor_sdkMisuseFailure *)failureWithMessage:(NSString *)message;
@end

namespace qor::objc {

// The NSError of `failure`, as a completion handler receives it (autoreleased).
NSError *toNSError(Qor_sdkThrowable *failure);

// The failure an NSError from a host stands for: the failure object of an NSError the SDK made,
// else a Qor_sdkHostError keeping `error`; for an object that is no NSError, a
// Qor_sdkMisuseFailure naming its class.
Qor_sdkThrowable *fromNSError(NSError *error);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
