#pragma once

#include <memory>

#include "qor/domain/common/failure_mapper.h"

namespace qor {

// The failures of the sign-in with user id and password. Tested in this order, first match
// wins:
//   a Response whose message holds "user_type"       -> UserAccessException
//   one whose message holds "user_roles"             -> NotConfiguredUserRoleException
//   one whose message holds "universal_user"         -> NotSupportLoginException
//   one whose internalCodes hold 40303               -> AccountLocked
//   any other Response (504 included)                -> AuthNotSuccessfulException(internalCode,
//                                                       message)
//   anything else                                    -> what the general mapper makes of it
// Holds only the general mapper. Never fails; any thread.
class UserIdExceptionMapper final : public FailureMapper {
 public:
  explicit UserIdExceptionMapper(std::shared_ptr<const FailureMapper> failureMapper);

  std::exception_ptr map(std::exception_ptr failure) const override;

 private:
  std::shared_ptr<const FailureMapper> general_;
};

}  // namespace qor
