#pragma once

#include <string_view>

namespace qor {

// The service's error messages for an SSO client registration it refused; each is compared with
// the whole message, letter case kept.
class ApiSsoRegistrationErrorMessage {
 public:
  static const ApiSsoRegistrationErrorMessage InvalidClientIdentifier;
  static const ApiSsoRegistrationErrorMessage AccessCodeNotFound;
  static const ApiSsoRegistrationErrorMessage ClientRegistered;

  constexpr std::string_view message() const { return message_; }

 private:
  constexpr explicit ApiSsoRegistrationErrorMessage(std::string_view message) : message_(message) {}
  std::string_view message_;
};

inline constexpr ApiSsoRegistrationErrorMessage
    ApiSsoRegistrationErrorMessage::InvalidClientIdentifier{
        "Invalid client identifier: '/' is not allowed"};
inline constexpr ApiSsoRegistrationErrorMessage ApiSsoRegistrationErrorMessage::AccessCodeNotFound{
    "Access Code not found or expired"};
inline constexpr ApiSsoRegistrationErrorMessage ApiSsoRegistrationErrorMessage::ClientRegistered{
    "Client already registered to another user"};

}  // namespace qor
