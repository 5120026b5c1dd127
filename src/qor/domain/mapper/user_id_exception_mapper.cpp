/*
 * Explains a refused user-id sign-in by looking at the message before the codes, and leaves only
 * failures that are not a Response to the general mapper.
 */
#include "qor/domain/mapper/user_id_exception_mapper.h"

#include <utility>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/mapper/response_checks.h"

namespace qor {

UserIdExceptionMapper::UserIdExceptionMapper(std::shared_ptr<const FailureMapper> failureMapper)
    : general_(std::move(failureMapper)) {}

std::exception_ptr UserIdExceptionMapper::map(std::exception_ptr failure) const {
  using UserId = AuthException::UserIdException;
  const auto* response = asResponse(failure);
  if (!response) return general_->map(std::move(failure));
  // The order settles overlaps: a Response with code 40303 whose message holds "user_roles" gives
  // NotConfiguredUserRoleException, not AccountLocked.
  if (isUserType(*response)) return UserId::UserAccessException::instance();
  if (isUserRole(*response)) return UserId::NotConfiguredUserRoleException::instance();
  if (isUserNotSupport(*response)) return UserId::NotSupportLoginException::instance();
  if (isAccountLocked(*response)) return UserId::AccountLocked::instance();
  return std::make_exception_ptr(AuthException::AuthNotSuccessfulException(
      response->internalCode(), response->message().value_or("")));
}

}  // namespace qor
