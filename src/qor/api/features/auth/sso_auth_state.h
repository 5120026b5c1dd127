#pragma once

// The answer of QorAuth::authWithSSOId, one of exactly two members:
//  - SsoUrl: the identity provider's sign-in URL, which the host opens;
//  - SsoClientRegistrationSuccessful: no identity provider is known for the
//    identifier and the device registered itself as an SSO client instead.
// Immutable value; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "qor/tools/record.h"

namespace qor {

class SsoAuthState {
 public:
  struct SsoUrl {
    std::string url;

    static constexpr std::string_view kTypeName = "SsoUrl";
    static constexpr auto kFields = std::tuple{field("url", &SsoUrl::url)};
    QOR_RECORD(SsoUrl)
  };

  // Fieldless: every value of it is the one shared instance.
  struct SsoClientRegistrationSuccessful {
    friend bool operator==(SsoClientRegistrationSuccessful, SsoClientRegistrationSuccessful) {
      return true;
    }
    int32_t hash() const;
    // Its qualified name; it has no text form of its own.
    std::string toString() const;
  };

  SsoAuthState(SsoUrl url) : state_(std::move(url)) {}  // NOLINT(google-explicit-constructor)
  SsoAuthState(SsoClientRegistrationSuccessful done)    // NOLINT(google-explicit-constructor)
      : state_(done) {}

  // The sign-in URL, or null for a client registration.
  const SsoUrl* ssoUrl() const { return std::get_if<SsoUrl>(&state_); }
  bool isClientRegistrationSuccessful() const {
    return std::holds_alternative<SsoClientRegistrationSuccessful>(state_);
  }
  const std::variant<SsoUrl, SsoClientRegistrationSuccessful>& value() const { return state_; }

  friend bool operator==(const SsoAuthState& a, const SsoAuthState& b) {
    return a.state_ == b.state_;
  }
  int32_t hash() const;
  std::string toString() const;

 private:
  std::variant<SsoUrl, SsoClientRegistrationSuccessful> state_;
};

}  // namespace qor
