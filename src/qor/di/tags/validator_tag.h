#pragma once

#include "qor/di/container/tag.h"

namespace qor::di {

// Tags of the validators. EmptyValue tags the empty-value Validator of the root; SsoId the
// SSO-identifier ResultValidator of the authentication component.
class ValidatorTag : public Tag {
 public:
  static const ValidatorTag& EmptyValue;
  static const ValidatorTag& SsoId;

 protected:
  using Tag::Tag;
};

}  // namespace qor::di
