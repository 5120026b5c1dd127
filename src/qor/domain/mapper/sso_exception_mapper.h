#pragma once

#include <memory>

#include "qor/domain/common/failure_mapper.h"

namespace qor {

// The failures of the SSO lookup. Tested in this order, first match wins:
//   a Response whose internalCodes hold 502  -> SsoProviderNotFoundException(internalCode,
//                                               message) (the caller then registers the device)
//   any other Response                       -> AuthNotSuccessfulException(internalCode, message)
//   anything else                            -> what the general mapper makes of it
// Holds only the general mapper. Never fails; any thread.
class SsoExceptionMapper final : public FailureMapper {
 public:
  explicit SsoExceptionMapper(std::shared_ptr<const FailureMapper> failureMapper);

  std::exception_ptr map(std::exception_ptr failure) const override;

 private:
  std::shared_ptr<const FailureMapper> general_;
};

}  // namespace qor
