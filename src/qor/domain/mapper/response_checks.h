#pragma once

#include <exception>

#include "qor/domain/exceptions/core_exception.h"

namespace qor {

// Tests on the service's error document, as the failure mappers read it. The code tests look
// only at internalCodes, never at internalCode; the message tests are plain case-sensitive
// substring tests of the message as received (not the shown one, in which a request's secret
// may stand masked). Pure; any thread.

// The Response held by `failure`, or null when it holds anything else (or nothing). The pointer
// lives as long as `failure` does.
const CoreException::Network::Response* asResponse(const std::exception_ptr& failure);

// internalCodes hold DATA_NOT_FOUND (502).
bool isDataNotFound(const CoreException::Network::Response& response);
// internalCodes hold UNAUTHORIZED (504).
bool isUnauthorized(const CoreException::Network::Response& response);
// internalCodes hold BAD_REQUEST (503).
bool isBadRequest(const CoreException::Network::Response& response);
// internalCodes hold ACCOUNT_LOCKED (40303).
bool isAccountLocked(const CoreException::Network::Response& response);

// The message holds "user_type".
bool isUserType(const CoreException::Network::Response& response);
// The message holds "user_roles".
bool isUserRole(const CoreException::Network::Response& response);
// The message holds "universal_user".
bool isUserNotSupport(const CoreException::Network::Response& response);

}  // namespace qor
