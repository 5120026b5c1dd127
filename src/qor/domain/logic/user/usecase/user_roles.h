#pragma once

#include <cstdint>

namespace qor {

// The roles the feature rules test, each by the id under which the service lists it in the
// user's roles.
enum class UserRoles : int32_t {
  SUPER_ADMIN,
  BADGE,
  POWER_USER_LIGHT,
  EULA_LOGIN,
};

constexpr int32_t roleId(UserRoles role) {
  switch (role) {
    case UserRoles::SUPER_ADMIN:
      return 9;
    case UserRoles::BADGE:
      return 23;
    case UserRoles::POWER_USER_LIGHT:
      return 29;
    case UserRoles::EULA_LOGIN:
      return 37;
  }
  return -1;
}

}  // namespace qor
