#pragma once

// How a failure reaches the host outside a result value.
//
// - A completion-handler operation of an SDK object (an SDK object answering one of the API
//   protocols, a stream's collectCollector:completionHandler:) reports every failure as
//   (nil, error): an NSError of the domain Qor_sdkErrorDomain (code 0) whose user info holds the
//   failure object (a Qor_sdkThrowable) under Qor_sdkFailureKey and whose localizedDescription
//   is the failure's message (its description when it has none). A failure that stands for an
//   NSError a host object reported is handed back as that very NSError.
// - A host object that completes with such an NSError hands the SDK the very failure object it
//   holds.
// - getOrThrow of a failure result raises an NSException named
//   Qor_sdkHvResultFailureException, with the failure object in its user info under
//   Qor_sdkFailureKey and the failure's description as its reason.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

#if defined(__cplusplus)
extern "C" {
#endif

extern NSString *const Qor_sdkErrorDomain;
extern NSString *const Qor_sdkFailureKey;
extern NSString *const Qor_sdkHvResultFailureException;

#if defined(__cplusplus)
}
#endif

NS_ASSUME_NONNULL_END
