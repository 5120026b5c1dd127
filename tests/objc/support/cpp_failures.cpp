/*
 * Builds failures as std::exception_ptr values and answers questions about them. The makers wrap
 * an exception without letting it propagate. Two of the inspectors rethrow inside their own try
 * block to learn the type, and let nothing escape. No state is kept between calls.
 */
#include "objc/support/cpp_failures.h"

#include <stdexcept>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/tools/exceptions/failure_text.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor::objc::testing {

std::exception_ptr responseFailure(int32_t httpStatus, int32_t internalCode, std::string message) {
  // make_exception_ptr stores a copy of the argument's static type, so passing the concrete class
  // keeps it from being sliced to a base.
  return std::make_exception_ptr(
      SdkException::NetworkException::ResponseException(httpStatus, internalCode, message));
}

std::exception_ptr httpStatusFailure(int32_t httpStatus) {
  return std::make_exception_ptr(SdkException::NetworkException::HttpStatusException(httpStatus));
}

std::exception_ptr unknownFailure(std::string message, std::exception_ptr throwable) {
  return std::make_exception_ptr(SdkException::UnknownException(message, throwable));
}

std::exception_ptr authNotSuccessfulFailure(int32_t internalCode, std::string message,
                                            std::exception_ptr throwable) {
  return std::make_exception_ptr(
      AuthException::AuthNotSuccessfulException(internalCode, message, throwable));
}

std::exception_ptr ssoProviderNotFoundFailure(int32_t internalCode, std::string message) {
  return std::make_exception_ptr(
      AuthException::SsoException::SsoProviderNotFoundException(internalCode, message));
}

std::exception_ptr runtimeError(std::string what) {
  return std::make_exception_ptr(std::runtime_error(what));
}

std::exception_ptr notImplementedFailure() {
  return std::make_exception_ptr(NotImplementedFailure());
}

std::exception_ptr accountLockedFailure() {
  // instance() already yields an exception_ptr; wrapping it again would throw the pointer itself,
  // which no SdkException handler matches.
  return AuthException::UserIdException::AccountLocked::instance();
}

std::string textOf(const std::exception_ptr& failure) { return failureText(failure); }

bool isSdkException(const std::exception_ptr& failure) {
  try {
    // The pointer must not be null, since rethrowing a null exception_ptr is undefined behaviour.
    std::rethrow_exception(failure);
  } catch (const SdkException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string throwableTextOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SdkException& e) {
    // The nested pointer is not rethrown here, so the text for an absent one comes from
    // failureText.
    return failureText(e.throwable());
  } catch (...) {
    return "null";
  }
}

}  // namespace qor::objc::testing
