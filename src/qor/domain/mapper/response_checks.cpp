/*
 * Answers the mappers' questions about a failure: asResponse first digs the service's Response out
 * of an exception_ptr, then the predicates test that Response by code or by message fragment. They
 * share no state, and several may hold for one Response, so the order in which a mapper asks
 * decides its result.
 */
#include "qor/domain/mapper/response_checks.h"

#include <string_view>

#include "qor/domain/mapper/api_user_id_error_message.h"
#include "qor/tools/exceptions/internal_error_code.h"

namespace qor {
namespace {

using Response = CoreException::Network::Response;

bool hasCode(const Response& response, InternalErrorCode code) {
  return response.hasCode(errorCode(code));
}

bool messageHolds(const Response& response, const ApiUserIdErrorMessage& fragment) {
  return response.receivedMessage().find(fragment.message()) != std::string::npos;
}

}  // namespace

const Response* asResponse(const std::exception_ptr& failure) {
  if (!failure) return nullptr;
  try {
    std::rethrow_exception(failure);
  } catch (const Response& response) {
    // Caught by reference on purpose: a handler taking the Response by value would return the
    // address of a local that dies with the handler.
    return &response;
  } catch (...) {
    return nullptr;
  }
}

bool isDataNotFound(const Response& response) {
  return hasCode(response, InternalErrorCode::DATA_NOT_FOUND);
}

bool isUnauthorized(const Response& response) {
  return hasCode(response, InternalErrorCode::UNAUTHORIZED);
}

bool isBadRequest(const Response& response) {
  return hasCode(response, InternalErrorCode::BAD_REQUEST);
}

bool isAccountLocked(const Response& response) {
  return hasCode(response, InternalErrorCode::ACCOUNT_LOCKED);
}

bool isUserType(const Response& response) {
  return messageHolds(response, ApiUserIdErrorMessage::UserType);
}

bool isUserRole(const Response& response) {
  return messageHolds(response, ApiUserIdErrorMessage::UserRole);
}

bool isUserNotSupport(const Response& response) {
  return messageHolds(response, ApiUserIdErrorMessage::UserNotSupport);
}

}  // namespace qor
