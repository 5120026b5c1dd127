#pragma once

// Failures of the signed-in user's operations.

#include <string>

#include "qor/api/exceptions/feature_exception.h"

namespace qor {

class UserFeatureException : public FeatureException {
 public:
  class UniversalUserOnlyException;
  class AuthorizedUserOnlyException;
};

// The operation needs a universal account (one that may switch subscribers).
class UserFeatureException::UniversalUserOnlyException final
    : public UserFeatureException,
      public SingleFailure<UniversalUserOnlyException> {
  friend SingleFailure<UniversalUserOnlyException>;
  UniversalUserOnlyException() = default;
  UniversalUserOnlyException(const UniversalUserOnlyException&) = default;

 public:
  std::string qualifiedName() const override;
};

// The operation needs a signed-in user and none is.
class UserFeatureException::AuthorizedUserOnlyException final
    : public UserFeatureException,
      public SingleFailure<AuthorizedUserOnlyException> {
  friend SingleFailure<AuthorizedUserOnlyException>;
  AuthorizedUserOnlyException() = default;
  AuthorizedUserOnlyException(const AuthorizedUserOnlyException&) = default;

 public:
  std::string qualifiedName() const override;
};

}  // namespace qor
