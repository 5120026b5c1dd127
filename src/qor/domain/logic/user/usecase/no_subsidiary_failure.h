#pragma once

#include <string>

#include "qor/tools/failure.h"

namespace qor {

// A universal account has no cached subsidiary to act for, so the profile load cannot switch
// to one. Internal: the general failure mapper hands it to the host as an UnknownException.
class NoSubsidiaryFailure final : public Failure {
 public:
  NoSubsidiaryFailure() : Failure(std::string("The universal account has no subsidiary")) {}
  std::string qualifiedName() const override {
    return "com.halvane.qorsdk.domain.logic.user.usecase.NoSubsidiaryFailure";
  }
};

}  // namespace qor
