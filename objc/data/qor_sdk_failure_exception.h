#pragma once

// How a member without a failure channel reports a failure of the SDK's own work: the JSON
// serializers' decoding, and the statements, transactions and column adapters of a database
// object the host built. Such a member raises an NSException named Qor_sdkFailureException whose
// reason is the failure's text and whose user info holds the failure object (a Qor_sdkThrowable)
// under Qor_sdkFailureKey. The text never holds a bound value, a decoded text or a secret.
//
// Misuse (nil where an object is required, an object of the wrong class) raises
// NSInvalidArgumentException instead, and an exception raised by a host object (a block, a
// column adapter) passes unchanged.

#import <Foundation/Foundation.h>

#import "core/qor_sdk_errors.h"

NS_ASSUME_NONNULL_BEGIN

#if defined(__cplusplus)
extern "C" {
#endif

extern NSString *const Qor_sdkFailureException;

#if defined(__cplusplus)
}
#endif

NS_ASSUME_NONNULL_END
