#pragma once

#include <string_view>

namespace qor {

// The fragments of the service's error messages that name why a user-id sign-in was refused;
// each is looked for inside the whole message, letter case kept.
class ApiUserIdErrorMessage {
 public:
  static const ApiUserIdErrorMessage UserType;
  static const ApiUserIdErrorMessage UserRole;
  static const ApiUserIdErrorMessage UserNotSupport;

  constexpr std::string_view message() const { return message_; }

 private:
  constexpr explicit ApiUserIdErrorMessage(std::string_view message) : message_(message) {}
  std::string_view message_;
};

inline constexpr ApiUserIdErrorMessage ApiUserIdErrorMessage::UserType{"user_type"};
inline constexpr ApiUserIdErrorMessage ApiUserIdErrorMessage::UserRole{"user_roles"};
inline constexpr ApiUserIdErrorMessage ApiUserIdErrorMessage::UserNotSupport{"universal_user"};

}  // namespace qor
