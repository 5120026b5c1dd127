#pragma once

#include <memory>

#include "qor/domain/common/failure_mapper.h"

namespace qor {

// The failures of the SSO client registration. Tested in this order, first match wins:
//   a Response whose internalCodes hold 502          -> SsoAccessCodeNotFoundOrExpiredException
//   one holding 503 whose whole message is
//     "Access Code not found or expired"             -> SsoAccessCodeNotFoundOrExpiredException
//     "Invalid client identifier: '/' is not allowed"-> InvalidClientIdentifierException
//     "Client already registered to another user"    -> ClientRegisteredException
//   any other Response holding 503                   -> AuthNotSuccessfulException(internalCode,
//                                                       message)
//   anything else, other Responses included          -> what the general mapper makes of it
// Holds only the general mapper. Never fails; any thread.
class SsoRegistrationExceptionMapper final : public FailureMapper {
 public:
  explicit SsoRegistrationExceptionMapper(std::shared_ptr<const FailureMapper> failureMapper);

  std::exception_ptr map(std::exception_ptr failure) const override;

 private:
  std::shared_ptr<const FailureMapper> general_;
};

}  // namespace qor
