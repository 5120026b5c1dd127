#pragma once

// Failures of members that have no failure channel, both ways (see
// data/qor_sdk_failure_exception.h). Internal.

#import <Foundation/Foundation.h>

#include <exception>

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// Raises Qor_sdkFailureException for the C++ failure `failure` (not null).
[[noreturn]] void raiseFailure(const std::exception_ptr& failure);

// The C++ failure an exception raised on the Objective-C side stands for: the very failure a
// Qor_sdkFailureException carries, or else a failure whose text is the exception's name and
// reason.
std::exception_ptr failureOfException(NSException* exception);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
