#pragma once

// C++ failures for the bridge's tests, made and looked at in a .cpp file: an Objective-C++ file
// must not catch a C++ exception.

#include <cstdint>
#include <exception>
#include <string>

namespace qor::objc::testing {

std::exception_ptr responseFailure(int32_t httpStatus, int32_t internalCode, std::string message);
std::exception_ptr httpStatusFailure(int32_t httpStatus);
std::exception_ptr unknownFailure(std::string message, std::exception_ptr throwable);
std::exception_ptr authNotSuccessfulFailure(int32_t internalCode, std::string message,
                                            std::exception_ptr throwable);
std::exception_ptr ssoProviderNotFoundFailure(int32_t internalCode, std::string message);
std::exception_ptr runtimeError(std::string what);
std::exception_ptr notImplementedFailure();
std::exception_ptr accountLockedFailure();

// What C++ sees of a failure: its text (failureText), whether it is an SdkException, and the text
// of its throwable ("null" for none or for a failure that is not an SdkException).
std::string textOf(const std::exception_ptr& failure);
bool isSdkException(const std::exception_ptr& failure);
std::string throwableTextOf(const std::exception_ptr& failure);

}  // namespace qor::objc::testing
