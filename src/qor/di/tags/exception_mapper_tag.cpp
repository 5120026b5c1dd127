/*
 * Defines one constant object per leaf class and binds the family's public references to them.
 * Container keys compare tags by address, so two tags differ even if their texts match, and a
 * second instance of a leaf would be a different key.
 */
#include "qor/di/tags/exception_mapper_tag.h"

namespace qor::di {
namespace {

class FailureTag final : public ExceptionMapperTag {
 public:
  constexpr FailureTag() : ExceptionMapperTag("ExceptionMapperTag.Failure") {}
};
class SsoExceptionTag final : public ExceptionMapperTag {
 public:
  constexpr SsoExceptionTag() : ExceptionMapperTag("ExceptionMapperTag.SsoException") {}
};
class SsoRegistrationExceptionTag final : public ExceptionMapperTag {
 public:
  constexpr SsoRegistrationExceptionTag()
      : ExceptionMapperTag("ExceptionMapperTag.SsoRegistrationException") {}
};
class UserIdExceptionTag final : public ExceptionMapperTag {
 public:
  constexpr UserIdExceptionTag() : ExceptionMapperTag("ExceptionMapperTag.UserIdException") {}
};

// constinit makes the build fail unless the object is initialized at compile time, so static
// initializers elsewhere can use the tags in any order.
constinit const FailureTag kFailure;
constinit const SsoExceptionTag kSsoException;
constinit const SsoRegistrationExceptionTag kSsoRegistrationException;
constinit const UserIdExceptionTag kUserIdException;

}  // namespace

const ExceptionMapperTag& ExceptionMapperTag::Failure = kFailure;
const ExceptionMapperTag& ExceptionMapperTag::SsoException = kSsoException;
const ExceptionMapperTag& ExceptionMapperTag::SsoRegistrationException = kSsoRegistrationException;
const ExceptionMapperTag& ExceptionMapperTag::UserIdException = kUserIdException;

}  // namespace qor::di
