#pragma once

#include "qor/di/container/tag.h"

namespace qor::di {

// Tags of the failure mappers. Failure tags the general failure mapper of the root; the other
// three the authentication component's mappers of the SSO provider lookup, the SSO client
// registration and the user-id sign-in.
class ExceptionMapperTag : public Tag {
 public:
  static const ExceptionMapperTag& Failure;
  static const ExceptionMapperTag& SsoException;
  static const ExceptionMapperTag& SsoRegistrationException;
  static const ExceptionMapperTag& UserIdException;

 protected:
  using Tag::Tag;
};

}  // namespace qor::di
